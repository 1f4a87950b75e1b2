/*
 * Exports the fixture POS and its risk cards as .odt files, has LibreOffice convert each to PDF,
 * and reads the PDFs back with the poppler command-line tools. init builds a new data store,
 * temporary folder and fixture POS, then assembles the print source that both tests use. convert
 * writes one report through OdtExporter and passes the file to LibreOffice. The POS test checks
 * the cover text, the dark fill behind a table heading, and the footers of the second and last
 * pages. The cards test checks that every entry of the linked cards appears.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "PdfPages.h"
#include "PosFixture.h"
#include "TestDataRoot.h"
#include "output/OdtExporter.h"
#include "output/PosPrintAssembly.h"
#include "output/Report.h"
#include "output/ReportDocument.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/RiskCardLibrary.h"

// The editable documents as a word processor shows them: LibreOffice turns each into a PDF, which
// is read like our own printouts. A conversion takes seconds: one for the POS, one for the cards.

namespace {

// The entries of every card linked to the POS, leaving out links whose phases equal the second
// parameter; coalesce makes a null phases value count as linked.
const char* const kEntries =
    "SELECT V.SEZIONE, V.TESTO FROM SCHEDE_VOCI V INNER JOIN POS_SCHEDE_LAVORAZIONI L ON L.ID_SCHEDA = V.ID_SCHEDA "
    "WHERE L.ID_POS = ? AND coalesce(L.Lavorazioni, '') <> ? ORDER BY V.ID_SCHEDA, V.ORDINE, V.ID";
// Pages are rendered at this resolution; boxes from pdftotext are in points (1/72 inch) and are
// scaled by 50/72.
constexpr int kRenderDpi = 50;

// Returns standard output as UTF-8. A timeout, crash or nonzero exit logs standard error and
// returns an empty string, which callers treat as no result.
QString run(const QString& program, const QStringList& arguments, int timeoutMs = 30000) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF LibreOffice makes of an .odt, in the same folder; empty when it cannot.
QString convertedByLibreOffice(const QString& odt) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        qWarning("soffice is missing: scripts/setup installs it");
        return {};
    }
    const QTemporaryDir profile;  // its own profile, so that runs side by side do not share one
    const QString folder = QFileInfo(odt).absolutePath();
    // The run's result is ignored; whether the conversion worked is judged only by the PDF
    // existing afterwards.
    run(soffice,
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
         QStringLiteral("--outdir"), folder, odt},
        180000);
    // The output is named after the input's complete base name, so pos.odt becomes pos.pdf in the
    // same folder.
    const QString pdf = QDir(folder).filePath(QFileInfo(odt).completeBaseName() + QStringLiteral(".pdf"));
    return QFileInfo::exists(pdf) ? pdf : QString();
}

QString pageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    // -f and -l name the same page, so only that page's text is returned; "-" sends it to standard
    // output.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
}

// The first page holding a word, and the word's box there in points; page 0 when none does.
std::pair<int, QRectF> findWord(const QString& pdf, const QString& word) {
    // The -bbox output wraps each word in a word element with its box in points.
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The word is escaped so characters such as '.' match literally, and it must be the element's
    // whole text.
    const QRegularExpression box(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">%1</word>")
            .arg(QRegularExpression::escape(word)));
    // Splitting on "<page " leaves the preamble at index 0, so index i is page i counted from 1.
    const QStringList pages = boxes.split(QStringLiteral("<page "));
    for (int i = 1; i < pages.size(); ++i) {
        const QRegularExpressionMatch match = box.match(pages.at(i));
        if (match.hasMatch()) {
            return {i, QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                              QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))};
        }
    }
    return {0, {}};
}

// The share of a page's pixels under a box (points) that are not white.
qreal inkUnder(const QString& pdf, int page, const QRectF& box, const QString& folder) {
    const QString stem = QDir(folder).filePath(QStringLiteral("pagina"));
    const QString number = QString::number(page);
    // -singlefile writes stem.png without a page-number suffix, which is the name read back below.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    const QImage image(stem + QStringLiteral(".png"));
    if (image.isNull()) {
        return 0;
    }
    // For example, a box from 72 to 144 points becomes pixels 50 to 100 at 50 dpi.
    const qreal scale = kRenderDpi / 72.0;
    // Clipped to the image so that a box reaching past the page never reads outside it.
    const QRect pixels = QRectF(box.topLeft() * scale, box.bottomRight() * scale).toRect() & image.rect();
    int inked = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // Gray below 230 counts as ink, so near-white anti-aliasing does not count.
            inked += qGray(image.pixel(x, y)) < 230 ? 1 : 0;
        }
    }
    // An empty box yields 0 instead of dividing by zero.
    return pixels.isEmpty() ? 0 : qreal(inked) / (pixels.width() * pixels.height());
}

}  // namespace

class OdtInWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void posShowsItsCoverAndTableHeadings();
    void cardsKeepEveryEntryOfTheirSections();

private:
    QString convert(std::unique_ptr<output::Report> report, const QString& name);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<QTemporaryDir> dir_;
    PosFixture pos_;
    output::PosPrintSource source_;
};

void OdtInWriterTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Both tests work on this fixture POS; its work code selects the POS for the print assembly
    // below.
    pos_ = PosFixture::build(store::DataStore::work());
    const auto source = output::PosPrintAssembly::forWork(store::DataStore::work(), pos_.workCode);
    // forWork returns an empty result when the work cannot be assembled, and init then fails.
    QVERIFY(source);
    source_ = *source;
}

void OdtInWriterTest::cleanup() {
    // dir_ is not reset here; the next init replaces it, and the unique_ptr deletes the previous
    // folder.
    root_.reset();
}

QString OdtInWriterTest::convert(std::unique_ptr<output::Report> report, const QString& name) {
    const QString odt = dir_->filePath(name + QStringLiteral(".odt"));
    // A write error is logged and an empty path returned, so the calling test fails at its own
    // QVERIFY2.
    const output::OutputResult written = output::OdtExporter::write(*report->build(), odt);
    if (!written.ok()) {
        qWarning("%s", qPrintable(written.error));
        return {};
    }
    return convertedByLibreOffice(odt);
}

void OdtInWriterTest::posShowsItsCoverAndTableHeadings() {
    const QString pdf =
        convert(output::PosPrintAssembly::posReport(store::DataStore::work(), source_), QStringLiteral("pos"));
    QVERIFY2(!pdf.isEmpty(), "LibreOffice did not convert the POS");

    // The cover's boxes hold the firm, the client and the work.
    const QString cover = pageText(pdf, 1).simplified();
    for (const QString& expected : {PosFixture::kFirm, QStringLiteral("Comune di Forlì"), pos_.workCode}) {
        QVERIFY2(cover.contains(expected), qPrintable(expected));
    }

    // A table's heading row: its titles are there, on the dark fill that makes their white readable.
    const auto [page, box] = findWord(pdf, QStringLiteral("Incarico"));
    QVERIFY2(page > 0, "the heading Incarico is missing");
    const QString text = pageText(pdf, page).simplified();
    QVERIFY(text.contains(QStringLiteral("Cognome e nome")));
    QVERIFY(text.contains(QStringLiteral("Matricola")));
    // White text on a dark cell leaves most pixels under the word dark; more than half must be.
    QVERIFY2(inkUnder(pdf, page, box, dir_->path()) > 0.5, "the heading row has no fill behind its white text");

    // The word processor numbers the pages after the cover in their footer, with the revision in
    // force; the cover has no bands.
    QVERIFY(!cover.contains(QStringLiteral("Pagina")));
    // Takes the text after pdfinfo's "Pages:" label; its first token is the page count.
    const QString pages = run(QStringLiteral("pdfinfo"), {pdf}).section(QStringLiteral("Pages:"), 1).simplified();
    const int count = pages.section(QLatin1Char(' '), 0, 0).toInt();
    // More than three pages ensures that page 2 and the last page are distinct pages after the
    // cover.
    QVERIFY(count > 3);
    for (const int number : {2, count}) {
        const QString footer = pageText(pdf, number).simplified();
        QVERIFY2(footer.contains(QStringLiteral("Pagina %1 di %2").arg(number).arg(count)), qPrintable(footer));
        QVERIFY2(footer.contains(QStringLiteral("POS - ") + pos_.workCode), qPrintable(footer));
        QVERIFY2(footer.contains(QStringLiteral("Rev. 00")), qPrintable(footer));
    }
}

void OdtInWriterTest::cardsKeepEveryEntryOfTheirSections() {
    const QString pdf =
        convert(output::PosPrintAssembly::cardsReport(store::DataStore::work(), source_), QStringLiteral("schede"));
    QVERIFY2(!pdf.isEmpty(), "LibreOffice did not convert the cards");
    const QString text = pdfText(pdf).simplified();
    const QList<store::DbRow> entries =
        store::DataStore::work().select(kEntries, {pos_.idpos, store::RiskCardLibrary::kNone});
    // At least two entries, so that the loop checks more than one card line.
    QVERIFY(entries.size() > 1);
    for (const store::DbRow& entry : entries) {
        // Both texts are simplified, because the PDF breaks lines and spaces words differently
        // from the stored text.
        const QString expected = entry.text(QStringLiteral("TESTO")).simplified();
        QVERIFY2(text.contains(expected),
                 qPrintable(entry.text(QStringLiteral("SEZIONE")) + QStringLiteral(": ") + expected));
    }
}

QTEST_MAIN(OdtInWriterTest)
#include "tst_odtinwriter.moc"
