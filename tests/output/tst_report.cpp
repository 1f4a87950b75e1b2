/*
 * Tests the report output layer end to end. Fixture reports derive from Report and fill their
 * pages through ReportComposer hooks: a report header, one detail per data row, group headers and
 * footers, and a report footer. Their rows are built by the local helpers. Each fixture is then
 * either built into a ReportDocument to check layout directly, or run through ReportOutput in an
 * OutputMode to write a PDF or ODT file, open a preview or print. Written files are checked
 * through their extracted page text and through the output of command-line tools such as pdffonts,
 * pdfimages, pdfinfo and unzip. init runs before every test function, so each test writes into its
 * own fresh temporary directory.
 */
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "PdfPages.h"
#include "TestDataRoot.h"
#include "output/OutputMode.h"
#include "output/Report.h"
#include "output/ReportComposer.h"
#include "output/ReportDocument.h"
#include "output/TableReport.h"
#include "output/widgets/ReportOutput.h"
#include "output/widgets/ReportPreview.h"

using output::OutputMode;
using output::Report;
using output::ReportComposer;
using output::ReportDocument;
using output::TextStyle;

namespace {

// Builds one row from parallel name and value lists. Names are stored lower-cased, and the tests
// then look fields up in upper and lower case alike (for example "COGNOME" and "cognome" on rows
// of the same report).
store::DbRow makeRow(const QStringList& names, const QVariantList& values) {
    QStringList lower;
    for (const QString& name : names) {
        lower << name.toLower();
    }
    // Each call makes its own shared name list. The values are copied in column order, so the
    // value at index i belongs to the name at index i.
    return store::DbRow(QSharedPointer<const QStringList>::create(lower),
                        QVector<QVariant>(values.begin(), values.end()));
}

// One row per inner list, all with the same column names and in the given order.
QList<store::DbRow> makeRows(const QStringList& names, const QList<QVariantList>& values) {
    QList<store::DbRow> rows;
    for (const QVariantList& row : values) {
        rows << makeRow(names, row);
    }
    return rows;
}

// Waits at most 30 seconds and returns only standard output decoded as UTF-8. A program that fails
// to start or is still running yields empty or partial text, which the callers' assertions then
// reject.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A small report with all a printout uses: data rows, a sub-report in a slot, labels, an image,
// a table of contents, page header and footer. Its second heading starts the second page.
class SampleReport : public Report {
public:
    // Each label is given a caption, a visible flag and a top position. The tops 0, 425, 850 and
    // 1275 set the band's order, and preparedSample later hides one label and moves another.
    SampleReport() : Report(QStringLiteral("StampaProva")) {
        setPreviewCaption(QStringLiteral("Stampa di Prova"));
        setDocumentName(QStringLiteral("Documento di prova"));
        setPageHeader({QStringLiteral("Impresa Edile Bianchi"), {}, QStringLiteral("BI24.001")});
        label(QStringLiteral("LabelUno")) = {QStringLiteral("Voce uno"), true, 0};
        label(QStringLiteral("LabelDue")) = {QStringLiteral("Voce due"), true, 425};
        label(QStringLiteral("LabelTre")) = {QStringLiteral("Voce tre"), true, 850};
        label(QStringLiteral("LabelRiservata")) = {QStringLiteral("Voce riservata"), true, 1275};
    }

protected:
    // Lays out the report header in this order: title, logo, table of contents, the label band,
    // then the first level-1 heading, which the contents list on page 1.
    void reportHeader(ReportComposer& c) override {
        c.paragraph(QStringLiteral("Piano di prova"), TextStyle::Title, Qt::AlignHCenter);
        // Asks for "Image1", while preparedSample stores the logo as "image1". The pdfimages count
        // in pdfCarriesTheReportContent still expects the logo in the file.
        c.image(image(QStringLiteral("Image1")), QSizeF(60, 30), Qt::AlignHCenter);
        c.tableOfContents();
        // All four labels are passed, including the one preparedSample hides. The PDF and ODT
        // tests check that it is left out and that the band follows the labels' top positions.
        c.labelBand(labels({QStringLiteral("LabelUno"), QStringLiteral("LabelDue"), QStringLiteral("LabelTre"),
                            QStringLiteral("LabelRiservata")}));
        c.heading(QStringLiteral("Committenti"), 1);
    }
    // Runs once per data row, so the two sample rows give two pairs of fields.
    void formatDetail(ReportComposer& c, const store::DbRow& row) override {
        c.fields({{QStringLiteral("Ragione sociale"), row.text("RAG_SOCIALE")},
                  {QStringLiteral("Partita IVA"), row.text("PART_IVA")}},
                 2);
    }
    void reportFooter(ReportComposer& c) override {
        // The break makes the second heading and the staff table open page 2, which gives the
        // sample its two pages.
        c.pageBreak();
        c.heading(QStringLiteral("Addetti all'emergenza"), 1);
        composeSlot(c, QStringLiteral("subaddetti"));  // slots are named in any case
    }
};

// The report as the program would prepare it before running it.
std::unique_ptr<SampleReport> preparedSample() {
    // Two detail rows for the main report, plus a staff sub-report registered under "SubAddetti",
    // which fills the "subaddetti" slot in the footer.
    auto report = std::make_unique<SampleReport>();
    report->setRows(makeRows({QStringLiteral("RAG_SOCIALE"), QStringLiteral("PART_IVA")},
                             {{QStringLiteral("Costruzioni Rossi S.r.l."), QStringLiteral("01234567890")},
                              {QStringLiteral("L'Edile di Verdi & C."), QStringLiteral("09876543210")}}));
    // Each column gives a title, a field name and a width. The second column has no field; its
    // lambda joins the surname and first name with a space.
    auto staff = std::make_unique<output::TableReport>(
        QStringLiteral("SubAddetti"),
        QList<output::BoundColumn>{
            {QStringLiteral("Matricola"), QStringLiteral("MATRICOLA"), 20},
            {QStringLiteral("Cognome e nome"), QString(), 50, Qt::AlignLeft,
             [](const store::DbRow& row) { return row.text("COGNOME") + QLatin1Char(' ') + row.text("NOME"); }},
            {QStringLiteral("Incarico"), QStringLiteral("COD_I"), 30}});
    staff->setRows(makeRows(
        {QStringLiteral("MATRICOLA"), QStringLiteral("COGNOME"), QStringLiteral("NOME"), QStringLiteral("COD_I")},
        {{QStringLiteral("M001"), QStringLiteral("Esposito"), QStringLiteral("Gennaro"), QStringLiteral("Antincendio")},
         {QStringLiteral("M002"), QStringLiteral("Russo"), QStringLiteral("Anna"),
          QStringLiteral("Pronto Soccorso")}}));
    // The unique_ptr is moved, so the main report owns the sub-report from here on.
    report->setSubReport(QStringLiteral("SubAddetti"), std::move(staff));
    // Hiding is done after construction, and the output tests check that the hidden caption never
    // appears.
    report->label(QStringLiteral("LabelRiservata")).visible = false;
    report->label(QStringLiteral("LabelTre")).top = 200;  // moved above "Voce due"
    // A 300×150 image, so it is twice as wide as high. It is filled with one solid colour and
    // later counted by pdfimages.
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    report->setImage(QStringLiteral("image1"), logo);
    return report;
}

// Filler paragraphs, then a heading and its text, then a heading and a box: enough filler puts a
// heading or the box where a page ends.
class FillerReport : public Report {
public:
    // lines sets how many filler paragraphs come before the first heading, and so how far down the
    // page the headings and box land.
    explicit FillerReport(int lines) : Report(QStringLiteral("Riempitivo")), lines_(lines) {}

protected:
    void reportHeader(ReportComposer& c) override {
        for (int i = 0; i < lines_; ++i) {
            c.paragraph(QStringLiteral("Riga di riempimento %1").arg(i));
        }
        c.heading(QStringLiteral("Titolo da non lasciare solo"), 2);
        c.paragraph(QStringLiteral("Il testo che segue il titolo."));
        // lines_ % 7 adds 0 to 6 extra paragraphs between the two headings. For example, 20 lines
        // give 6 extra paragraphs and 21 give none, so the box heading moves independently of the
        // first heading.
        for (int i = 0; i < lines_ % 7; ++i) {
            c.paragraph(QStringLiteral("Altra riga %1").arg(i));
        }
        c.heading(QStringLiteral("Titolo del riquadro"), 3);
        // Six fields inside one box. The test checks that the box title "Riquadro" and the last
        // value "Valore 5" stay on one page.
        c.beginBox(QStringLiteral("Riquadro"));
        for (int i = 0; i < 6; ++i) {
            c.field(QStringLiteral("Voce %1").arg(i), QStringLiteral("Valore %1").arg(i));
        }
        c.endBox();
    }

private:
    int lines_;
};

// Walks every chunk block by block and returns the first block whose whole text equals text. If
// none matches, it returns an invalid QTextBlock, which callers must test with isValid.
QTextBlock blockWithText(const ReportDocument& document, const QString& text) {
    for (int chunk = 0; chunk < document.chunkCount(); ++chunk) {
        for (QTextBlock block = document.chunk(chunk).begin(); block.isValid(); block = block.next()) {
            if (block.text() == text) {
                return block;
            }
        }
    }
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test function. Slots ending in _data supply the rows for the
// slot of the same name.
class ReportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void pdfCarriesTheReportContent();
    void contentsShowThePagesOfTheHeadingsWhenTheyFillPages();
    void headingsAndBoxesAreNotSplitFromWhatFollows();
    void groupsFrameTheirDetails();
    void tablesRepeatTheirTitlesOnEveryPage();
    void imagesKeepTheirProportions();
    void pageBandsFollowTheReport_data();
    void pageBandsFollowTheReport();
    void odtCarriesTheSameContent();
    void unwritableFilesGiveAnItalianMessage_data();
    void unwritableFilesGiveAnItalianMessage();
    void aFaultyReportGivesAMessage();
    void modesFollowThePrintSettings_data();
    void modesFollowThePrintSettings();
    void previewOpensWithTheCaption();
    void printerWithoutPrintersGivesAMessage();

private:
    // Replaced in every init, and the previous directory is removed with its files when the old
    // QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
};

void ReportTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void ReportTest::pdfCarriesTheReportContent() {
    auto report = preparedSample();
    const QString path = dir_->filePath(QStringLiteral("prova.pdf"));
    const output::OutputResult result = output::ReportOutput::run(*report, OutputMode::Pdf, path);
    QVERIFY2(result.ok(), qPrintable(result.error));

    // Text of the whole file. The page-by-page checks below use pdfPages instead.
    const QString text = pdfText(path);
    for (const char* expected : {"Piano di prova", "Costruzioni Rossi S.r.l.", "01234567890", "L'Edile di Verdi & C.",
                                 "Esposito Gennaro", "Pronto Soccorso", "Voce uno", "Voce due", "Voce tre"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
    // The label hidden in preparedSample must not be printed.
    QVERIFY(!text.contains(QStringLiteral("Voce riservata")));
    // LabelTre was moved to top 200, above LabelDue at 425, so its caption must come first in the
    // text.
    QVERIFY(text.indexOf(QStringLiteral("Voce tre")) < text.indexOf(QStringLiteral("Voce due")));

    const QStringList pages = pdfPages(path);
    // Two pages: the header, details and label band fill the first, and the footer's page break
    // starts the second.
    QCOMPARE(pages.size(), 2);
    for (int page = 1; page <= 2; ++page) {
        // SampleReport sets no page footer, yet the test expects "Pagina n di 2" on both pages
        // along with both parts of the page header.
        QVERIFY(pages.at(page - 1).contains(QStringLiteral("Pagina %1 di 2").arg(page)));
        QVERIFY(pages.at(page - 1).contains(QStringLiteral("Impresa Edile Bianchi")));
        QVERIFY(pages.at(page - 1).contains(QStringLiteral("BI24.001")));
    }
    // The staff table comes after the page break in the footer, so its rows belong on page 2.
    QVERIFY(pages.at(1).contains(QStringLiteral("Esposito Gennaro")));
    // The contents show each heading with the page it is printed on.
    QCOMPARE(pageOfLine(pages, QRegularExpression(QStringLiteral("^\\s*Committenti\\s+1\\s*$"))), 1);
    // The contents entry for the second heading sits on page 1 and ends with the page number 2.
    QCOMPARE(pageOfLine(pages, QRegularExpression(QStringLiteral("^\\s*Addetti all'emergenza\\s+2\\s*$"))), 1);
    // The heading itself, alone on its line without a number, must be on page 2.
    QCOMPARE(pageOfLine(pages, QRegularExpression(QStringLiteral("^\\s*Addetti all'emergenza\\s*$"))), 2);

    // Fonts travel with the file, and so does the image.
    const QStringList fonts = runTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdffonts prints two header lines before the font rows, so more than two lines means at least
    // one font was listed.
    QVERIFY(fonts.size() > 2);
    for (const QString& font : fonts.mid(2)) {
        // The pattern needs "yes" in the emb column, any value in the sub column and "yes" in the
        // uni column. Every font must therefore be embedded and have a Unicode mapping.
        QVERIFY2(font.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+\\S+\\s+yes\\s"))), qPrintable(font));
    }
    const QStringList images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 3);  // two title lines and the logo

    // The file names the program that made it.
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // MultilineOption lets ^ and $ anchor on each line of the pdfinfo output, so only the Creator
    // line is matched.
    QVERIFY2(info.contains(
                 QRegularExpression(QStringLiteral("^Creator:\\s+Vellaro V2$"), QRegularExpression::MultilineOption)),
             qPrintable(info));
}

void ReportTest::contentsShowThePagesOfTheHeadingsWhenTheyFillPages() {
    // So many headings that the contents take more than a page and push every heading on.
    class LongReport : public Report {
    public:
        LongReport() : Report(QStringLiteral("Lungo")) {}

    protected:
        void reportHeader(ReportComposer& c) override {
            c.tableOfContents();
            for (int i = 1; i <= 60; ++i) {
                // Titles are padded to two digits, so 7 becomes "Capitolo 07". Every third chapter
                // is a level-2 heading and the others are level 1.
                c.heading(QStringLiteral("Capitolo %1").arg(i, 2, 10, QLatin1Char('0')), i % 3 == 0 ? 2 : 1);
                // 30 to 49 repetitions of the sentence, varying with i % 20, so chapters take
                // different lengths.
                c.paragraph(QString(QStringLiteral("Testo del capitolo. ")).repeated(30 + i % 20));
            }
        }
    } report;
    const QString path = dir_->filePath(QStringLiteral("lungo.pdf"));
    QVERIFY(output::ReportOutput::run(report, OutputMode::Pdf, path).ok());
    const QStringList pages = pdfPages(path);
    // More than 12 pages shows that the text really spreads over many pages.
    QVERIFY(pages.size() > 12);
    // The page holding the last contents entry, "Capitolo 60" followed by a number, marks where
    // the contents end. If that is page 2 or later, the contents spilled over a page and pushed
    // every heading on.
    const int contentsEnd = pageOfLine(pages, QRegularExpression(QStringLiteral("^\\s*Capitolo 60\\s+\\d+\\s*$")));
    QVERIFY(contentsEnd >= 2);
    for (int i = 1; i <= 60; ++i) {
        const QString title = QStringLiteral("Capitolo %1").arg(i, 2, 10, QLatin1Char('0'));
        const QRegularExpression entry(QStringLiteral("^\\s*%1\\s+(\\d+)\\s*$").arg(title));
        int listed = 0;
        // Scans only the contents pages, from page 1 to contentsEnd. It stops after the first page
        // holding the entry, so a heading line on a later page cannot be taken for it.
        for (int p = 0; p < contentsEnd && !listed; ++p) {
            for (const QString& line : pages.at(p).split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch match = entry.match(line);
                if (match.hasMatch()) {
                    // The number printed after the title is the page the contents claim for it.
                    listed = match.captured(1).toInt();
                }
            }
        }
        // The heading's own line has no trailing number, so this pattern skips the contents entry.
        const int printed = pageOfLine(pages, QRegularExpression(QStringLiteral("^\\s*%1\\s*$").arg(title)));
        // listed > 0 also catches a title missing from the contents. The message shows both page
        // numbers.
        QVERIFY2(listed > 0 && listed == printed,
                 qPrintable(QStringLiteral("%1: indice %2, pagina %3").arg(title).arg(listed).arg(printed)));
    }
}

void ReportTest::headingsAndBoxesAreNotSplitFromWhatFollows() {
    // Over a page's worth of filler lengths, the headings and the box land at every height of the
    // first page.
    for (int lines = 20; lines <= 62; ++lines) {
        FillerReport report(lines);
        // Builds only the document, without writing a file, so pageOf can be asked for each block.
        const std::unique_ptr<ReportDocument> document = report.build();
        const QTextBlock heading = blockWithText(*document, QStringLiteral("Titolo da non lasciare solo"));
        const QTextBlock next = blockWithText(*document, QStringLiteral("Il testo che segue il titolo."));
        QVERIFY(heading.isValid() && next.isValid());
        // A heading must never be the last thing on a page with its text on the next. The failing
        // line count is shown.
        QVERIFY2(document->pageOf(heading) == document->pageOf(next), qPrintable(QString::number(lines)));
        const QTextBlock boxHeading = blockWithText(*document, QStringLiteral("Titolo del riquadro"));
        const QTextBlock boxTitle = blockWithText(*document, QStringLiteral("Riquadro"));
        const QTextBlock boxEnd = blockWithText(*document, QStringLiteral("Valore 5"));
        // The box heading, the box title and the box's last field must share one page.
        QVERIFY2(document->pageOf(boxHeading) == document->pageOf(boxTitle), qPrintable(QString::number(lines)));
        QVERIFY2(document->pageOf(boxTitle) == document->pageOf(boxEnd), qPrintable(QString::number(lines)));
        if (lines == 20) {
            QCOMPARE(document->pageCount(), 1);  // what fits on a page is not moved
        }
    }
}

void ReportTest::groupsFrameTheirDetails() {
    class GroupedReport : public Report {
    public:
        GroupedReport() : Report(QStringLiteral("Raggruppato")) {}

    protected:
        // Runs before the header is composed, so the caption set here is the one the header
        // prints.
        void reportStart() override { label(QStringLiteral("Titolo")).caption = QStringLiteral("Dotazioni"); }
        void reportHeader(ReportComposer& c) override { c.label(label(QStringLiteral("Titolo"))); }
        // A new group starts when this key changes between consecutive rows. The expected output
        // gives two groups for the two surnames, with the two matching rows in one group.
        QString groupKey(const store::DbRow& row) const override { return row.text("cognome"); }
        void groupHeader(ReportComposer& c, const store::DbRow& row) override {
            c.paragraph(QStringLiteral("Lavoratore ") + row.text("COGNOME"));
        }
        // Each detail adds one table row holding only the protective equipment field.
        void formatDetail(ReportComposer& c, const store::DbRow& row) override { c.addRow({row.text("DPI")}); }
        void groupFooter(ReportComposer& c, const store::DbRow& row) override {
            c.paragraph(QStringLiteral("Fine ") + row.text("COGNOME"));
        }
        void reportFooter(ReportComposer& c) override { c.paragraph(QStringLiteral("Totale")); }
    };
    // Builds the document and joins the plain text of every chunk, one entry per line. Empty lines
    // are dropped, so blank blocks and spacing do not affect the comparison.
    const auto lines = [](Report& report) {
        const std::unique_ptr<ReportDocument> document = report.build();
        QStringList text;
        for (int chunk = 0; chunk < document->chunkCount(); ++chunk) {
            text << document->chunk(chunk).toPlainText().split(QLatin1Char('\n'));
        }
        text.removeAll(QString());
        return text;
    };

    GroupedReport report;
    report.setRows(makeRows({QStringLiteral("COGNOME"), QStringLiteral("DPI")},
                            {{QStringLiteral("Bruno"), QStringLiteral("Casco")},
                             {QStringLiteral("Bruno"), QStringLiteral("Guanti")},
                             {QStringLiteral("Conti"), QStringLiteral("Scarpe")}}));
    // Expected order: the report header, then for each group its header, its details and its
    // footer, then the report footer once at the end.
    QCOMPARE(lines(report),
             QStringList({QStringLiteral("Dotazioni"), QStringLiteral("Lavoratore Bruno"), QStringLiteral("Casco"),
                          QStringLiteral("Guanti"), QStringLiteral("Fine Bruno"), QStringLiteral("Lavoratore Conti"),
                          QStringLiteral("Scarpe"), QStringLiteral("Fine Conti"), QStringLiteral("Totale")}));

    // Without rows: no group, only the report's own header and footer.
    GroupedReport empty;
    QCOMPARE(lines(empty), QStringList({QStringLiteral("Dotazioni"), QStringLiteral("Totale")}));
}

void ReportTest::tablesRepeatTheirTitlesOnEveryPage() {
    // Two columns with widths 60 and 40, each with a title and a field name.
    output::TableReport report(QStringLiteral("Attrezzature"),
                               {{QStringLiteral("Attrezzatura"), QStringLiteral("ATTREZZATURA"), 60},
                                {QStringLiteral("Marca"), QStringLiteral("MARCA"), 40}});
    QList<QVariantList> values;
    // 90 rows are enough to run over more than one page.
    for (int i = 1; i <= 90; ++i) {
        values.append({QStringLiteral("Betoniera n. %1").arg(i), QStringLiteral("Marca %1").arg(i)});
    }
    report.setRows(makeRows({QStringLiteral("ATTREZZATURA"), QStringLiteral("MARCA")}, values));
    const QString path = dir_->filePath(QStringLiteral("tabella.pdf"));
    QVERIFY(output::ReportOutput::run(report, OutputMode::Pdf, path).ok());
    const QStringList pages = pdfPages(path);
    QVERIFY(pages.size() >= 2);
    for (const QString& page : pages) {
        // The column titles must appear together on every page, not only the first.
        QVERIFY(page.contains(QRegularExpression(QStringLiteral("Attrezzatura\\s+Marca"))));
    }
    // The last row must reach the last page, so no row is lost at the page breaks.
    QVERIFY(pages.last().contains(QStringLiteral("Betoniera n. 90")));
}

void ReportTest::imagesKeepTheirProportions() {
    struct Case {
        QSize image;
        QSizeF box;
        QSizeF expected;  // millimetres
    };
    // Worked cases. 400×200 is twice as wide as high, so in a 60×60 box it is 60 wide and 30 high.
    // 100×400 is four times as high as wide, so it is 60 high and 15 wide. 20×10 in 100×30 is
    // limited by the height, giving 30 high and 60 wide. 8000×4000 in 50×50 gives 50×25.
    const QList<Case> cases = {
        {QSize(400, 200), QSizeF(60, 60), QSizeF(60, 30)},    // wide: as wide as the box
        {QSize(100, 400), QSizeF(60, 60), QSizeF(15, 60)},    // tall: as high as the box
        {QSize(20, 10), QSizeF(100, 30), QSizeF(60, 30)},     // small: enlarged to the box
        {QSize(8000, 4000), QSizeF(50, 50), QSizeF(50, 25)},  // huge: stored at print resolution
    };
    for (const Case& test : cases) {
        ReportDocument document;
        ReportComposer composer(document);
        QImage image(test.image, QImage::Format_RGB32);
        image.fill(Qt::gray);
        // image reports success for a real image, and the null QImage on the next line must be
        // refused.
        QVERIFY(composer.image(image, test.box));
        QVERIFY(!composer.image(QImage(), test.box));
        // finish completes the document before the image format is read back.
        composer.finish();
        QTextImageFormat format;
        QImage stored;
        // Only chunk 0 is searched. The last image fragment found wins, and only the gray image
        // can have been added.
        for (QTextBlock block = document.chunk(0).begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isImageFormat()) {
                    format = it.fragment().charFormat().toImageFormat();
                    stored =
                        document.chunk(0).resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
                }
            }
        }
        QVERIFY(format.isValid());
        // Sizes are compared in document units, rounded to tenths, after converting the expected
        // millimetres with fromMm.
        QCOMPARE(qRound(format.width() * 10), qRound(document.fromMm(test.expected.width()) * 10));
        QCOMPARE(qRound(format.height() * 10), qRound(document.fromMm(test.expected.height()) * 10));
        // The stored pixels must not exceed the printed width at 300 dpi: 50 mm / 25.4 × 300 =
        // 590.6, so 591 for the huge case. A small image may instead keep its own width, as 20
        // pixels does.
        QVERIFY(stored.width() <= qCeil(test.expected.width() / 25.4 * 300) || stored.width() == test.image.width());
    }
}

void ReportTest::pageBandsFollowTheReport_data() {
    // footerRight holds the right part of the page footer, with {page} and {pages} as the
    // placeholders for the page number and page count.
    QTest::addColumn<QString>("footerRight");
    QTest::addColumn<bool>("onFirstPage");
    QTest::addColumn<QStringList>("firstPage");
    QTest::addColumn<QStringList>("secondPage");
    QTest::addColumn<QString>("absent");
    QTest::newRow("pagina n di m") << QStringLiteral("Pagina {page} di {pages}") << true
                                   << QStringList{QStringLiteral("Vellaro V2 - Anagrafica Committenti"),
                                                  QStringLiteral("Pagina 1 di 2")}
                                   << QStringList{QStringLiteral("Pagina 2 di 2")} << QString();
    QTest::newRow("pagina n") << QStringLiteral("Pagina {page}") << true
                              << QStringList{QStringLiteral("Vellaro V2 - Anagrafica Committenti"),
                                             QStringLiteral("Pagina 1")}
                              << QStringList{QStringLiteral("Pagina 2")} << QStringLiteral(" di ");
    // With bands off the first page, the footer text and "Pagina 1" appear nowhere, and page 2
    // still counts 2 pages.
    QTest::newRow("cover without bands") << QStringLiteral("Pagina {page} di {pages}") << false << QStringList{}
                                         << QStringList{QStringLiteral("Vellaro V2 - Anagrafica Committenti"),
                                                        QStringLiteral("Pagina 2 di 2")}
                                         << QStringLiteral("Pagina 1");
}

void ReportTest::pageBandsFollowTheReport() {
    QFETCH(QString, footerRight);
    QFETCH(bool, onFirstPage);
    QFETCH(QStringList, firstPage);
    QFETCH(QStringList, secondPage);
    QFETCH(QString, absent);

    class TwoPages : public Report {
    public:
        TwoPages() : Report(QStringLiteral("StampaClienti")) {}

    protected:
        // Each row prints its name as a heading and then breaks the page, so two rows give two
        // pages.
        void formatDetail(ReportComposer& c, const store::DbRow& row) override {
            c.heading(row.text("rag_sociale"));
            c.pageBreak();
        }
    } report;
    report.setRows(makeRows({QStringLiteral("RAG_SOCIALE")}, {{QStringLiteral("Alfa")}, {QStringLiteral("Beta")}}));
    report.setPageFooter({QStringLiteral("Vellaro V2 - Anagrafica Committenti"), {}, footerRight});
    report.setBandsOnFirstPage(onFirstPage);
    const QString path = dir_->filePath(QStringLiteral("fasce.pdf"));
    QVERIFY(output::ReportOutput::run(report, OutputMode::Pdf, path).ok());
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);  // a page break after the last detail adds no empty page
    QVERIFY(pages.at(0).contains(QStringLiteral("Alfa")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Beta")));
    for (const QString& text : firstPage) {
        QVERIFY2(pages.at(0).contains(text), qPrintable(text));
    }
    for (const QString& text : secondPage) {
        QVERIFY2(pages.at(1).contains(text), qPrintable(text));
    }
    // absent is checked over the text of all pages together. For example, " di " must vanish when
    // the footer has no {pages}.
    if (!absent.isEmpty()) {
        QVERIFY(!pages.join(QString()).contains(absent));
    }
}

void ReportTest::odtCarriesTheSameContent() {
    auto report = preparedSample();
    const QString path = dir_->filePath(QStringLiteral("prova.odt"));
    const output::OutputResult result = output::ReportOutput::run(*report, OutputMode::Odt, path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An ODT file is a zip archive, so it must begin with the zip local-file signature.
    QCOMPARE(file.read(4), QByteArray("PK\x03\x04"));
    // Without unzip the test ends here and passes on the signature check alone.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        return;
    }
    const QString content =
        runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
    // "Addetti all" stops before the apostrophe, which the XML may write as an entity.
    for (const char* expected : {"Costruzioni Rossi S.r.l.", "Esposito Gennaro", "Voce tre", "Addetti all"}) {
        QVERIFY2(content.contains(QString::fromUtf8(expected)), expected);
    }
    QVERIFY(!content.contains(QStringLiteral("Voce riservata")));
    // Every heading stays a heading of its level, the one that starts a page too.
    for (const char* heading : {"Committenti", "Addetti all"}) {
        // Each heading must be a text:h element of outline level 1, with the heading text starting
        // its first span. This holds even for the heading right after the page break.
        const QRegularExpression element(QStringLiteral("<text:h [^>]*text:outline-level=\"1\"><text:span [^>]*>") +
                                         QString::fromUtf8(heading));
        QVERIFY2(content.contains(element), heading);
    }
    const QString listing = runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
    // The Pictures/ folder in the archive holds the embedded logo.
    QVERIFY(listing.contains(QStringLiteral("Pictures/")));
}

void ReportTest::unwritableFilesGiveAnItalianMessage_data() {
    QTest::addColumn<OutputMode>("mode");
    QTest::newRow("pdf") << OutputMode::Pdf;
    QTest::newRow("odt") << OutputMode::Odt;
    // Mail mode is given a file path too and must fail the same way.
    QTest::newRow("mail") << OutputMode::Mail;
}

void ReportTest::unwritableFilesGiveAnItalianMessage() {
    QFETCH(OutputMode, mode);
    auto report = preparedSample();
    // The folder does not exist, so the file cannot be created in any mode.
    const QString path = dir_->filePath(QStringLiteral("cartella-mancante/prova.out"));
    const output::OutputResult result = output::ReportOutput::run(*report, mode, path);
    QVERIFY(!result.ok());
    QVERIFY(result.error.startsWith(QStringLiteral("Impossibile scrivere")));
    QVERIFY(result.error.contains(QStringLiteral("prova.out")));
    // A failed run must leave no file behind.
    QVERIFY(!QFile::exists(path));
}

void ReportTest::aFaultyReportGivesAMessage() {
    class MisspeltReport : public Report {
    public:
        MisspeltReport() : Report(QStringLiteral("Errata")) {}

    protected:
        // Asks for a field the row lacks, because the column is named RAG_SOCIALE.
        void formatDetail(ReportComposer& c, const store::DbRow& row) override { c.paragraph(row.text("RAGSOCIALE")); }
    } report;
    report.setRows(makeRows({QStringLiteral("RAG_SOCIALE")}, {{QStringLiteral("Alfa")}}));
    const QString path = dir_->filePath(QStringLiteral("errata.pdf"));
    const output::OutputResult result = output::ReportOutput::run(report, OutputMode::Pdf, path);
    QVERIFY(!result.ok());
    // The message must name the missing field, and no PDF may be written.
    QVERIFY(result.error.contains(QStringLiteral("RAGSOCIALE")));
    QVERIFY(!QFile::exists(path));
}

void ReportTest::modesFollowThePrintSettings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<OutputMode>("mode");
    QTest::addColumn<QString>("back");
    QTest::newRow("ANTE") << QStringLiteral("ANTE") << OutputMode::Preview << QStringLiteral("ANTE");
    QTest::newRow("STAMPA") << QStringLiteral("STAMPA") << OutputMode::Printer << QStringLiteral("STAMPA");
    QTest::newRow("PDF") << QStringLiteral("PDF") << OutputMode::Pdf << QStringLiteral("PDF");
    QTest::newRow("ODT") << QStringLiteral("ODT") << OutputMode::Odt << QStringLiteral("ODT");
    // Empty text, unknown text and lower-case text all map to Mail, and Mail maps back to an empty
    // string. So the match is case-sensitive, and only the four names on the rows above
    // round-trip.
    QTest::newRow("empty") << QString() << OutputMode::Mail << QString();
    QTest::newRow("other") << QStringLiteral("MAIL") << OutputMode::Mail << QString();
    QTest::newRow("lower case") << QStringLiteral("pdf") << OutputMode::Mail << QString();
}

void ReportTest::modesFollowThePrintSettings() {
    QFETCH(QString, text);
    QFETCH(OutputMode, mode);
    QFETCH(QString, back);
    QCOMPARE(output::outputModeFromText(text), mode);
    QCOMPARE(output::outputModeText(mode), back);
}

void ReportTest::previewOpensWithTheCaption() {
    auto report = preparedSample();
    // run returns once the preview is open, without waiting for it to close.
    QVERIFY(output::ReportOutput::run(*report, OutputMode::Preview).ok());
    report.reset();  // the preview keeps what it shows

    output::ReportPreview* preview = nullptr;
    // Searches the top-level widgets for a ReportPreview and keeps the last one found.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<output::ReportPreview*>(widget)) {
            preview = candidate;
        }
    }
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QCOMPARE(preview->windowTitle(), QStringLiteral("Stampa di Prova"));
    QVERIFY(!preview->isModal());
    QVERIFY(preview->windowState() & Qt::WindowMaximized);
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    // QTRY_COMPARE keeps processing events until the preview widget reports two pages or the
    // timeout runs out.
    QTRY_COMPARE(pages->pageCount(), 2);

    // QPointer turns null when the widget is deleted, and the test expects closing the preview to
    // delete it.
    QPointer<output::ReportPreview> closing(preview);
    preview->close();
    QTRY_VERIFY(closing.isNull());
}

void ReportTest::printerWithoutPrintersGivesAMessage() {
    // Runs only without a default printer, so nothing is ever sent to a real printer.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        QSKIP("This machine has a default printer; nothing is printed on a real one.");
    }
    auto report = preparedSample();
    const output::OutputResult result = output::ReportOutput::run(*report, OutputMode::Printer);
    QVERIFY(!result.ok());
    // The message must start with the Italian "Nessuna stampante predefinita".
    QVERIFY(result.error.startsWith(QStringLiteral("Nessuna stampante predefinita")));
}

// Creates the application object that the preview window needs and runs every private slot of
// ReportTest.
QTEST_MAIN(ReportTest)
#include "tst_report.moc"
