/*
 * Checks the full POS report printed from a fixture POS. Each test builds a POS with PosFixture,
 * renders it through PosReport to a PDF or an editable ODT document in a temporary folder, and
 * inspects the result as text. The PDF path goes through print, which keeps the report in report_,
 * so its sub-reports and labels can be examined after the text is taken. The ODT path goes through
 * writeOdt and is read with the odt2txt and unzip programs. Helpers find headings on the laid-out
 * pages and in the contents, so the tests can check section order, page numbers, revision labels,
 * empty-section sentences and site data.
 */
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "PdfPages.h"
#include "PosFixture.h"
#include "TestDataRoot.h"
#include "output/OdtExporter.h"
#include "output/PdfExporter.h"
#include "output/PosCompletenessCheck.h"
#include "output/PosReport.h"
#include "output/ReportDocument.h"
#include "output/SiteDrawing.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/PosRevisions.h"
#include "store/PosSiteData.h"

using output::PosReport;

namespace {

// The level-1 headings in printed order; the text between two consecutive entries is taken as a
// section's body, so order and spelling must match the report exactly.
const QStringList kSections{QStringLiteral("a) Dati identificativi dell'impresa esecutrice"),
                            QStringLiteral("b) Mansioni inerenti la sicurezza"),
                            QStringLiteral("c) Attività di cantiere, modalità organizzative e turni di lavoro"),
                            QStringLiteral("d) Opere provvisionali, macchine e impianti"),
                            QStringLiteral("e) Sostanze e miscele pericolose"),
                            QStringLiteral("f) Esito della valutazione del rumore"),
                            QStringLiteral("g) Misure preventive e protettive"),
                            QStringLiteral("h) Procedure complementari e di dettaglio"),
                            QStringLiteral("i) Dispositivi di protezione individuale"),
                            QStringLiteral("l) Informazione e formazione dei lavoratori"),
                            QStringLiteral("Allegati")};
// The vibration heading, printed between the noise section and section g only when vibrations are
// included.
const QString kVibrations = QStringLiteral("Esito della valutazione delle vibrazioni");

// A printed POS: its whole text on one line, and the text of each page as laid out.
struct Printed {
    QString text;
    QStringList pages;

    // The text from the printed heading `from` (not its contents line) to the heading `to`.
    QString between(const QString& from, const QString& to) const {
        // lastIndexOf skips the contents entry of the same heading, which comes earlier; an empty
        // string comes back when either heading is missing or they are out of order.
        const qsizetype start = text.lastIndexOf(from);
        const qsizetype end = text.lastIndexOf(to);
        return start >= 0 && end > start ? text.mid(start, end - start) : QString();
    }
};

// Turns a heading into a pattern matching its words with any run of whitespace between them, since
// extracted PDF text may break or widen spaces. Each word is escaped, so "a) Dati" gives
// "a\)\s+Dati".
QString wordsPattern(const QString& text) {
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words) {
        word = QRegularExpression::escape(word);
    }
    return words.join(QStringLiteral("\\s+"));
}

// The page (from 1) of the first line matching, 0 when none does; captured: the line's first group.
int pageOfLine(const QStringList& pages, const QString& pattern, int* captured = nullptr) {
    // Anchors the pattern to the whole line, allowing leading and trailing whitespace, then hands
    // it to the pageOfLine from PdfPages.h.
    return ::pageOfLine(pages, QRegularExpression(QStringLiteral("^\\s*") + pattern + QStringLiteral("\\s*$")),
                        captured);
}

// The page the contents give for a heading; 0 when they do not list it or it is not printed there.
int listedPage(const Printed& printed, const QString& heading) {
    int listed = 0;
    // First the contents line: the heading followed by a number, captured as the listed page.
    if (pageOfLine(printed.pages, wordsPattern(heading) + QStringLiteral("\\s+(\\d+)"), &listed) == 0) {
        return 0;
    }
    // Then the first line holding the heading alone; if it is on another page the listed page
    // comes back negated, so callers requiring a positive result catch a wrong entry. E.g. listed
    // 5 but printed on page 6 gives -5.
    return pageOfLine(printed.pages, wordsPattern(heading)) == listed ? listed : -listed;
}

// Returns the program's standard output, or an empty string after logging its errors when it
// cannot start, runs past 30 seconds, crashes or exits non-zero.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The revisions the tests record after the first issue.
const QList<std::pair<QDate, QString>> kRevisions{
    {QDate(2024, 4, 9), QStringLiteral("Nuova gru a torre e montaggio del ponteggio")},
    {QDate(2024, 7, 1), QStringLiteral("Subentra l'impresa Bellè per gli impianti")}};

// Records the first count entries of kRevisions in order; count must not exceed the two entries
// there.
void recordRevisions(qint64 idpos, int count) {
    for (int i = 0; i < count; ++i) {
        store::PosRevisions::record(store::DataStore::work(), idpos, kRevisions.at(i).first, kRevisions.at(i).second,
                                    QStringLiteral("Ing. Paolo Mancuso"));
    }
}

// The lines of the revision table, as a reader finds them in order in a text.
QStringList revisionLines(int count) {
    // Starts with the first issue, then each recorded revision's label, date as dd/MM/yyyy and
    // description; count must match what recordRevisions recorded.
    QStringList lines{QStringLiteral("Rev. 00"), QStringLiteral("20/02/2024"), store::PosRevisions::kFirstIssue};
    for (int i = 0; i < count; ++i) {
        lines << store::PosRevisions::label(i + 1) << kRevisions.at(i).first.toString(QStringLiteral("dd/MM/yyyy"))
              << kRevisions.at(i).second;
    }
    return lines;
}

// Whether the texts come in this order in the text; the first missing one otherwise.
QString missingInOrder(const QString& text, const QStringList& texts) {
    qsizetype from = 0;
    for (const QString& expected : texts) {
        const qsizetype at = text.indexOf(expected, from);
        if (at < 0) {
            return expected;
        }
        // The search resumes after each match: in a text reading "Rev. 01 Rev. 00", looking for
        // "Rev. 00" then "Rev. 01" finds the first and returns "Rev. 01".
        from = at + expected.size();
    }
    return {};
}

}  // namespace

// report_ keeps the last built report alive, so the raw pointer print hands out stays valid until
// the next print or writeOdt, or until cleanup.
class PosReportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sectionsFollowTheLettersWithTheirPagesInTheContents();
    void vibrationsArePrintedOnlyWhenIncluded_data();
    void vibrationsArePrintedOnlyWhenIncluded();
    void theSiteDirectorIsOptional_data();
    void theSiteDirectorIsOptional();
    void emptySectionsSaySo_data();
    void emptySectionsSaySo();
    void revisionsOnTheCoverAndInTheFooter_data();
    void revisionsOnTheCoverAndInTheFooter();
    void theEditableDocumentHoldsEverySectionAndTheRevisions();
    void theEditableDocumentHasHeadingStylesAndNumberedPages();
    void siteDataIsPrintedInItsSections_data();
    void siteDataIsPrintedInItsSections();

private:
    // The POS with two revisions as an editable document; empty when it was not written.
    QString writeOdt(const PosFixture& pos);

    // Builds the report, writes it as a PDF and returns its text; report receives a pointer owned
    // by report_.
    Printed print(const PosFixture& pos, bool vibrations, PosReport** report = nullptr);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<PosReport> report_;
};

void PosReportTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    // Each test writes its outputs into its own temporary folder, deleted when the next init
    // replaces it.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void PosReportTest::cleanup() {
    // The report goes before the data root, so nothing built from the store outlives it.
    report_.reset();
    root_.reset();
}

Printed PosReportTest::print(const PosFixture& pos, bool vibrations, PosReport** report) {
    // vibrations fills the first member of the options, the choice of including the vibration
    // section.
    report_ = PosReport::forPos(store::DataStore::work(), pos.idpos, output::PosReportOptions{vibrations});
    if (report) {
        *report = report_.get();
    }
    const QString path = dir_->filePath(pos.workCode + QStringLiteral(".pdf"));
    // build lays out the whole document, which the exporter writes to a file named after the work
    // code.
    const output::OutputResult result = output::PdfExporter::write(*report_->build(), path);
    if (!result.ok()) {
        qWarning("%s", qPrintable(result.error));
        // On failure an empty Printed comes back, which the tests catch through its empty pages.
        return {};
    }
    // The whole text is simplified to single spaces for contains checks, while pages keep their
    // lines for the line-anchored patterns.
    return {pdfText(path).simplified(), pdfPages(path)};
}

void PosReportTest::sectionsFollowTheLettersWithTheirPagesInTheContents() {
    const PosFixture pos = PosFixture::build(store::DataStore::work());
    // The fixture lacks no mandatory data, so the report is printed in full.
    QCOMPARE(output::PosCompletenessCheck::missing(store::DataStore::work(), pos.idpos), QStringList());
    PosReport* report = nullptr;
    const Printed printed = print(pos, true, &report);
    QVERIFY(!printed.pages.isEmpty());

    // The contents list every section with the page it is printed on, in the order of the letters.
    int previous = 2;
    for (const QString& heading : kSections) {
        const int page = listedPage(printed, heading);
        QVERIFY2(page > 0, qPrintable(QStringLiteral("%1: pagina %2").arg(heading).arg(page)));
        QVERIFY2(page > previous, qPrintable(heading));  // each on a page of its own
        previous = page;
    }
    QCOMPARE(report->documentName(), QStringLiteral("POS ") + pos.workCode);

    // The cover carries the firm and the work, and no page band; the other pages carry both.
    const QString cover = printed.pages.first();
    for (const QString& expected : {PosFixture::kFirm, pos.workCode, QStringLiteral("PIANO OPERATIVO DI SICUREZZA"),
                                    QStringLiteral("Comune di Forlì"), QStringLiteral("04/03/2024")}) {
        QVERIFY2(cover.contains(expected), qPrintable(expected));
    }
    // The page band's "Pagina N di M" text must not appear on the cover.
    QVERIFY(!cover.contains(QStringLiteral("Pagina 1 di")));
    const QString last = printed.pages.last();
    QVERIFY(last.contains(QStringLiteral("POS - ") + pos.workCode));
    // The last page states it is the final one, e.g. "Pagina 12 di 12" for a 12-page print.
    QVERIFY(last.contains(QStringLiteral("Pagina %1 di %1").arg(printed.pages.size())));

    // What the POS is made of reaches the page.
    QStringList expected = pos.workers + pos.cards;
    expected << pos.phrase << pos.dpi << pos.course;
    for (const QString& text : expected) {
        // Fixture texts are simplified too, since the printed text has single spaces.
        QVERIFY2(printed.text.contains(text.simplified()), qPrintable(text));
    }
    // The duties are those of this POS's people, written just before their section.
    const QString duties = printed.between(kSections.at(1), kSections.at(2));
    QVERIFY(duties.contains(QStringLiteral("Addetti al primo soccorso")));
    // Every duty of a first-aid member, the last one of the catalogue's text too.
    QVERIFY(duties.contains(QStringLiteral("riferisce l'accaduto al preposto")));
    // The third fixture worker appears among the duties.
    QVERIFY(duties.contains(pos.workers.at(2)));
    // The sentence printed when nobody has a duty must be absent.
    QVERIFY(!duties.contains(QStringLiteral("Nessuna mansione")));
}

void PosReportTest::vibrationsArePrintedOnlyWhenIncluded_data() {
    QTest::addColumn<bool>("included");
    QTest::newRow("incluse") << true;
    QTest::newRow("escluse") << false;
}

void PosReportTest::vibrationsArePrintedOnlyWhenIncluded() {
    QFETCH(bool, included);
    const PosFixture pos = PosFixture::build(store::DataStore::work());  // the POS has vibration rows
    PosReport* report = nullptr;
    const Printed printed = print(pos, included, &report);
    QVERIFY(!printed.pages.isEmpty());

    // With vibrations excluded, the heading appears nowhere, not even in the contents.
    QCOMPARE(printed.text.contains(kVibrations), included);
    QCOMPARE(listedPage(printed, kVibrations) > 0, included);
    if (included) {
        const int noise = listedPage(printed, kSections.at(5));
        const int vibrations = listedPage(printed, kVibrations);
        // The <= comparisons let the vibration heading share a page with the noise section or with
        // section g.
        QVERIFY(noise <= vibrations && vibrations <= listedPage(printed, kSections.at(6)));
    }

    // Every slot is filled except the vibration slot, which is empty exactly when vibrations are
    // left out.
    for (const QString& slot : PosReport::slotNames()) {
        QVERIFY2((report->subReport(slot) != nullptr) == (included || slot != PosReport::kVibrationSlot),
                 qPrintable(slot));
    }
    output::Report* contents = report->subReport(PosReport::kContentsSlot);
    QVERIFY(contents);
    // The vibration entry of the contents is kept but shown only when included.
    QCOMPARE(contents->labels({PosReport::kVibrationLabel}).value(0).visible, included);
    // The contents labels below the vibration entry are expected at these tops only when
    // vibrations are included, and at other tops otherwise.
    const QList<int> moved{6236, 6661, 7087, 7512, 7937};
    const QList<output::Label> below = contents->labels(PosReport::contentsLabelsBelowVibrations());
    QCOMPARE(below.size(), moved.size());
    for (int i = 0; i < below.size(); ++i) {
        QCOMPARE(below.at(i).top == moved.at(i), included);
    }
}

void PosReportTest::theSiteDirectorIsOptional_data() {
    QTest::addColumn<bool>("withDirector");
    QTest::newRow("con direttore di cantiere") << true;
    QTest::newRow("senza direttore di cantiere") << false;
}

void PosReportTest::theSiteDirectorIsOptional() {
    QFETCH(bool, withDirector);
    PosFixture::Options options;
    options.withSiteDirector = withDirector;
    const PosFixture pos = PosFixture::build(store::DataStore::work(), options);
    const Printed printed = print(pos, false);
    QVERIFY(!printed.pages.isEmpty());

    // The header row is read either way: the cover names the firm, the client and the work.
    for (const QString& expected : {PosFixture::kFirm, QStringLiteral("Comune di Forlì"), pos.workCode}) {
        QVERIFY2(printed.pages.first().contains(expected), qPrintable(expected));
    }
    // Section a) names the director, or says there is none.
    const int firmPage = listedPage(printed, kSections.at(0));
    // The director is the fixture's first worker, on a line holding the label followed by his
    // name.
    const int director =
        pageOfLine(printed.pages, QStringLiteral("Direttore di cantiere\\s+") + wordsPattern(pos.workers.first()));
    QCOMPARE(director > 0, withDirector);
    // When present, the director is printed within section a, from its page up to section b's
    // page.
    QVERIFY(!withDirector || (director >= firmPage && director <= listedPage(printed, kSections.at(1))));
    QCOMPARE(printed.between(kSections.at(0), kSections.at(1))
                 .contains(QStringLiteral("Il direttore di cantiere non è indicato tra i lavoratori del cantiere.")),
             !withDirector);
    // The rest of the POS prints all the same.
    for (const QString& heading : kSections) {
        QVERIFY2(listedPage(printed, heading) > 0, qPrintable(heading));
    }
    // Section l, the last lettered one, still holds the fixture's course.
    QVERIFY(printed.between(kSections.at(9), kSections.at(10)).contains(pos.course));
}

void PosReportTest::emptySectionsSaySo_data() {
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("substances");
    QTest::addColumn<QStringList>("sentences");  // each: "section letter|sentence"

    // Each row empties one kind of fixture data; zero workers empties several sections at once.
    QTest::newRow("nessuna sostanza") << 3 << 2 << 0
                                      << QStringList{
                                             QStringLiteral("e|Nessuna sostanza pericolosa prevista in cantiere.")};
    QTest::newRow("nessuna scheda")
        << 3 << 0 << 1
        << QStringList{QStringLiteral("g|Nessuna scheda di rischio è associata alle lavorazioni di questo cantiere.")};
    QTest::newRow("nessun lavoratore")
        << 0 << 2 << 1
        << QStringList{QStringLiteral("a|Nessun lavoratore dipendente è indicato per questo cantiere."),
                       QStringLiteral("a|Nessun addetto alla gestione delle emergenze è indicato per questo cantiere."),
                       QStringLiteral("i|Nessun dispositivo di protezione individuale risulta consegnato ai lavoratori "
                                      "del cantiere."),
                       QStringLiteral("l|Nessun corso di informazione o formazione risulta registrato per i lavoratori "
                                      "del cantiere.")};
}

void PosReportTest::emptySectionsSaySo() {
    QFETCH(int, workers);
    QFETCH(int, cards);
    QFETCH(int, substances);
    QFETCH(QStringList, sentences);
    PosFixture::Options options;
    options.workers = workers;
    options.cards = cards;
    options.substances = substances;
    const PosFixture pos = PosFixture::build(store::DataStore::work(), options);
    const Printed printed = print(pos, false);
    QVERIFY(!printed.pages.isEmpty());

    for (const QString& heading : kSections) {
        QVERIFY2(listedPage(printed, heading) > 0, qPrintable(heading));
    }
    for (const QString& entry : sentences) {
        const QString letter = entry.section(QLatin1Char('|'), 0, 0);
        const QString sentence = entry.section(QLatin1Char('|'), 1);
        qsizetype index = 0;
        // Looks up the section whose heading starts with the letter followed by ')'.
        while (index < kSections.size() && !kSections.at(index).startsWith(letter + QLatin1Char(')'))) {
            ++index;
        }
        // The section found must have a following heading to end its body, so Allegati cannot be
        // the one.
        QVERIFY(index + 1 < kSections.size());
        QVERIFY2(printed.between(kSections.at(index), kSections.at(index + 1)).contains(sentence),
                 qPrintable(sentence));
    }
}

void PosReportTest::revisionsOnTheCoverAndInTheFooter_data() {
    QTest::addColumn<int>("revisions");
    QTest::newRow("prima emissione") << 0;
    QTest::newRow("due revisioni") << 2;
}

void PosReportTest::revisionsOnTheCoverAndInTheFooter() {
    QFETCH(int, revisions);
    const PosFixture pos = PosFixture::build(store::DataStore::work());
    recordRevisions(pos.idpos, revisions);
    const Printed printed = print(pos, false);
    // More than two pages leaves at least two pages after the cover whose footers are checked.
    QVERIFY(printed.pages.size() > 2);

    // The cover holds every issue in order, each on its line.
    const QString cover = printed.pages.first();
    const QString missing = missingInOrder(cover, revisionLines(revisions));
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // No label beyond the last recorded revision may appear, e.g. none for a third after two
    // revisions.
    QVERIFY(!cover.contains(store::PosRevisions::label(revisions + 1)));
    // Every other page names the revision in force in its footer.
    const QString current = store::PosRevisions::label(revisions);
    // The pattern ties together the work code, the label in force and the total page count,
    // capturing the page number.
    const QRegularExpression footer(
        QStringLiteral("POS - %1\\s+%2\\s+Pagina (\\d+) di %3")
            .arg(QRegularExpression::escape(pos.workCode), QRegularExpression::escape(current))
            .arg(printed.pages.size()));
    // Pages are counted from 1, and each page from 2 on must carry its own number.
    for (int page = 2; page <= printed.pages.size(); ++page) {
        const QRegularExpressionMatch match = footer.match(printed.pages.at(page - 1));
        QVERIFY2(match.hasMatch() && match.captured(1).toInt() == page, qPrintable(QString::number(page)));
    }
}

QString PosReportTest::writeOdt(const PosFixture& pos) {
    // Vibrations are always included here, so the document holds every section and the vibration
    // heading.
    report_ = PosReport::forPos(store::DataStore::work(), pos.idpos, output::PosReportOptions{true});
    const QString path = dir_->filePath(pos.workCode + QStringLiteral(".odt"));
    const output::OutputResult result = output::OdtExporter::write(*report_->build(), path);
    if (!result.ok()) {
        qWarning("%s", qPrintable(result.error));
        return {};
    }
    return path;
}

void PosReportTest::theEditableDocumentHoldsEverySectionAndTheRevisions() {
    const PosFixture pos = PosFixture::build(store::DataStore::work());
    recordRevisions(pos.idpos, 2);
    const QString odt = writeOdt(pos);
    QVERIFY(!odt.isEmpty());
    // A reader of the format, not ours.
    const QString text = run(QStringLiteral("odt2txt"), {QStringLiteral("--width=-1"), odt}).simplified();
    QVERIFY2(!text.isEmpty(), "odt2txt read nothing: scripts/setup installs it");

    // The cover with its revisions, then every section in the order of the letters, after the
    // contents that list them too.
    QString missing = missingInOrder(text, revisionLines(2));
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // "Indice" marks the contents, which must follow the last revision line of the cover.
    const qsizetype contents = text.indexOf(QStringLiteral("Indice"));
    QVERIFY(contents > text.indexOf(revisionLines(2).constLast()));
    // lastIndexOf skips the contents entry of the first section and reaches its heading in the
    // body.
    const qsizetype body = text.lastIndexOf(kSections.first());
    QVERIFY(body > contents);
    missing = missingInOrder(text.mid(body), kSections);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QVERIFY(text.mid(body).contains(kVibrations));
    // What the sections hold reaches the document.
    for (const QString& expected : pos.workers + pos.cards + QStringList{pos.phrase, pos.dpi, pos.course}) {
        QVERIFY2(text.contains(expected.simplified()), qPrintable(expected));
    }
}

void PosReportTest::theEditableDocumentHasHeadingStylesAndNumberedPages() {
    const PosFixture pos = PosFixture::build(store::DataStore::work());
    recordRevisions(pos.idpos, 2);
    const QString odt = writeOdt(pos);
    QVERIFY(!odt.isEmpty());
    // content.xml holds the body and styles.xml the common and master-page styles; unzip -p reads
    // each out of the ODT package.
    const QString content = run(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
    const QString styles = run(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("styles.xml")});
    QVERIFY(!content.isEmpty() && !styles.isEmpty());

    // The common styles: each heading level's style, known to word processors by its name, carries
    // its outline level.
    QHash<QString, QString> parents;  // style -> the style it builds on
    QHash<QString, QString> masterPages;
    QHash<QString, int> outlineLevels;
    QHash<QString, QString> shownNames;
    // Both parts fill the same maps, so a style used in the body can be followed to the one it
    // builds on wherever that is defined.
    for (const QString& xml : {styles, content}) {
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == u"style:style") {
                const QXmlStreamAttributes a = reader.attributes();
                const QString name = a.value(QStringLiteral("style:name")).toString();
                parents.insert(name, a.value(QStringLiteral("style:parent-style-name")).toString());
                masterPages.insert(name, a.value(QStringLiteral("style:master-page-name")).toString());
                // Attributes that are absent give 0 or an empty string.
                outlineLevels.insert(name, a.value(QStringLiteral("style:default-outline-level")).toInt());
                shownNames.insert(name, a.value(QStringLiteral("style:display-name")).toString());
            }
        }
    }
    // Every heading of the body is in the heading style of its level; the sections are level 1.
    QStringList sections;
    QString firstStyle;
    QXmlStreamReader body(content);
    bool inBody = false;
    while (!body.atEnd()) {
        if (body.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        // The body starts at office:text; once reached, the flag stays set.
        inBody = inBody || body.qualifiedName() == u"office:text";
        const QString style = body.attributes().value(QStringLiteral("text:style-name")).toString();
        // The first styled element of the body belongs to the cover, whose style names the cover's
        // page style.
        if (inBody && firstStyle.isEmpty() && !style.isEmpty()) {
            firstStyle = style;
        }
        if (body.qualifiedName() == u"text:h") {
            const int level = body.attributes().value(QStringLiteral("text:outline-level")).toInt();
            // A heading's own style builds on the heading style of its level: level N needs a
            // parent with outline level N, shown as "Heading N".
            const QString heading = parents.value(style);
            QCOMPARE(outlineLevels.value(heading), level);
            QCOMPARE(shownNames.value(heading), QStringLiteral("Heading %1").arg(level));
            // readElementText consumes the whole heading, so the loop resumes after it.
            const QString text = body.readElementText(QXmlStreamReader::IncludeChildElements);
            if (level == 1) {
                sections << text;
            }
        }
    }
    for (const QString& section : kSections) {
        QVERIFY2(sections.contains(section), qPrintable(section));
    }

    // The footer of the pages after the cover: work code, revision in force, the page number and
    // the count as fields; the cover has its own page style without bands.
    QXmlStreamReader master(styles);
    QString footer;
    bool standard = false;
    while (!master.atEnd()) {
        master.readNext();
        if (master.isStartElement() && master.qualifiedName() == u"style:master-page") {
            // Only the footer inside the Standard master page is kept.
            standard = master.attributes().value(QStringLiteral("style:name")) == u"Standard";
        } else if (standard && master.isStartElement() && master.qualifiedName() == u"style:footer") {
            footer = master.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    QVERIFY2(footer.contains(QStringLiteral("POS - ") + pos.workCode), qPrintable(footer));
    QVERIFY2(footer.contains(QStringLiteral("Rev. 02")), qPrintable(footer));
    QVERIFY(footer.contains(QStringLiteral("Pagina")));
    // The page number and the page count must be fields that the word processor fills in, not
    // fixed text.
    QVERIFY(styles.contains(QStringLiteral("<text:page-number text:select-page=\"current\">")));
    QVERIFY(styles.contains(QStringLiteral("<text:page-count>")));
    // The cover's style points at a master page other than Standard, defined in styles.xml.
    const QString cover = masterPages.value(firstStyle);
    QVERIFY(!cover.isEmpty() && cover != QStringLiteral("Standard"));
    QVERIFY(styles.contains(QStringLiteral("style:name=\"%1\"").arg(cover)));
}

void PosReportTest::siteDataIsPrintedInItsSections_data() {
    QTest::addColumn<QString>("drawingFile");
    QTest::newRow("planimetria in PNG") << QStringLiteral("layout.png");
    QTest::newRow("planimetria in PDF") << QStringLiteral("layout.pdf");
}

void PosReportTest::siteDataIsPrintedInItsSections() {
    QFETCH(QString, drawingFile);
    if (drawingFile.endsWith(QStringLiteral(".pdf")) && !output::SiteDrawing::drawsPdf()) {
        QSKIP("built without Qt PDF: a PDF drawing is named, not drawn");
    }
    const PosFixture pos = PosFixture::build(store::DataStore::work());
    // The drawing is made in memory, as a PDF with a filled rectangle or as a PNG, and its bytes
    // are saved with the site data.
    QByteArray drawing;
    QBuffer buffer(&drawing);
    buffer.open(QIODevice::WriteOnly);
    if (drawingFile.endsWith(QStringLiteral(".pdf"))) {
        // The painter and then the writer end the PDF as they go out of scope, before the buffer
        // is closed.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.fillRect(QRect(500, 500, 6000, 4000), Qt::darkBlue);
    } else {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(&buffer, "PNG");
    }
    buffer.close();
    store::PosSiteData site;
    site.firmRole = QStringLiteral("Impresa subappaltatrice");
    site.leadContractor = QStringLiteral("Costruzioni D'Angelo S.p.A.");
    site.pscTitle = QStringLiteral("PSC rev. 2 dell'Arch. Donà");
    site.pscDate = QDate(2024, 1, 10);
    site.pscAccepted = true;
    site.pscAdditions = QStringLiteral("Uso dell'autogrù nell'area nord del cortile.");
    site.endDate = QDate(2024, 9, 30);
    site.duration = QStringLiteral("120 giorni naturali e consecutivi");
    // The European emergency number comes first, then one contact of the site's own.
    site.emergencyNumbers = {store::PosSiteRecord::europeanEmergencyNumber(),
                             {QStringLiteral("Coordinatore per l'esecuzione"), QStringLiteral("333 1234567")}};
    site.emergencyRoom = QStringLiteral("Ospedale Morgagni-Pierantoni");
    site.emergencyRoomAddress = QStringLiteral("Via Carlo Forlanini 34, Forlì");
    site.emergencyRoomDirections = QStringLiteral("Uscire su Via Carducci e seguire le indicazioni per l'ospedale.");
    site.roleDuties = {{QStringLiteral("RSPP"), QStringLiteral("Sopralluogo settimanale con il CSE.")},
                       {QStringLiteral("Gruista"), QStringLiteral("Verifica giornaliera dei finecorsa.")}};
    site.drawingTitle = QStringLiteral("Planimetria dell'area di cantiere");
    site.drawingFileName = drawingFile;
    site.drawingChange = store::PosSiteData::DrawingChange::Replace;
    site.drawingData = drawing;
    // Saved after the fixture is built, so the report reads the POS's site record at print time.
    store::PosSiteRecord::save(store::DataStore::work(), pos.idpos, site);

    const Printed printed = print(pos, false);
    QVERIFY(!printed.pages.isEmpty());
    // The text between consecutive headings gives the bodies of sections a, b, c and g.
    const QString a = printed.between(kSections.at(0), kSections.at(1));
    const QString b = printed.between(kSections.at(1), kSections.at(2));
    const QString c = printed.between(kSections.at(2), kSections.at(3));
    const QString g = printed.between(kSections.at(6), kSections.at(7));
    // The emergency numbers, the emergency room, its address and its directions all print in
    // section a.
    for (const QString& text :
         {QStringLiteral("Impresa subappaltatrice"), QStringLiteral("Costruzioni D'Angelo S.p.A."),
          QStringLiteral("FO-271828"), QStringLiteral("112"), QStringLiteral("Coordinatore per l'esecuzione"),
          QStringLiteral("333 1234567"), QStringLiteral("Ospedale Morgagni-Pierantoni"),
          QStringLiteral("Via Carlo Forlanini 34, Forlì"), QStringLiteral("seguire le indicazioni per l'ospedale.")}) {
        QVERIFY2(a.contains(text), qPrintable(text));
    }
    // The prevention service is printed with the figures for prevention, not among the emergency teams.
    const QString figures = printed.between(QStringLiteral("Figure per la prevenzione"),
                                            QStringLiteral("Addetti alla gestione delle emergenze"));
    QVERIFY2(figures.contains(QStringLiteral("Servizio di prevenzione e protezione ")) &&
                 figures.contains(pos.workers.first()),
             qPrintable(figures));
    const QString teams =
        printed.between(QStringLiteral("Addetti alla gestione delle emergenze"), QStringLiteral("Direttore tecnico"));
    QVERIFY2(!teams.contains(QStringLiteral("Servizio di prevenzione")), qPrintable(teams));
    // The site duties of a role come after its legal duties; a role without them gets its own heading.
    const qsizetype rspp = b.indexOf(QStringLiteral("Responsabile del servizio di prevenzione e protezione (RSPP)"));
    const qsizetype rsppDuties = b.indexOf(QStringLiteral("Sopralluogo settimanale con il CSE."));
    QVERIFY(rspp >= 0 && rsppDuties > rspp);
    const qsizetype crane = b.indexOf(QStringLiteral("Compiti specifici in questo cantiere (Gruista)"));
    QVERIFY(crane > rsppDuties && b.indexOf(QStringLiteral("Verifica giornaliera dei finecorsa.")) > crane);
    // The end date, duration, and the drawing's title and file name print in section c.
    for (const QString& text : {QStringLiteral("Fine prevista dei lavori dell'impresa"), QStringLiteral("30/09/2024"),
                                QStringLiteral("120 giorni naturali e consecutivi"),
                                QStringLiteral("Planimetria dell'area di cantiere"), drawingFile}) {
        QVERIFY2(c.contains(text), qPrintable(text));
    }
    // The drawing itself is printed, not only named.
    QVERIFY(!c.contains(QStringLiteral("non può riprodurre")));
    // The saved bytes decode to a picture.
    QVERIFY(!output::SiteDrawing::picture(drawing).isNull());
    // The PSC title, its date, its acceptance and the additions print in section g.
    for (const QString& text : {QStringLiteral("PSC rev. 2 dell'Arch. Donà"), QStringLiteral("10/01/2024"),
                                QStringLiteral("PSC accettato dall'impresa"),
                                QStringLiteral("Uso dell'autogrù nell'area nord del cortile.")}) {
        QVERIFY2(g.contains(text), qPrintable(text));
    }
    // Risk cards name their work phases by the activity.
    QVERIFY2(g.contains(QStringLiteral("1 - Allestimento del cantiere")), qPrintable(g));
    // The generic "Attività n." form must not be used for a card's phase.
    QVERIFY(!g.contains(QStringLiteral("Attività n. 1")));
}

QTEST_MAIN(PosReportTest)
#include "tst_posreport.moc"
