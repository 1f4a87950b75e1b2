/*
 * Exercises the POS printing path against a fresh store. Each test starts from one fully filled-in
 * POS built by addCompletePos, with scripted objects answering the prompts, the file dialog, the
 * desktop opener and the mail client. The tests cover several parts: the completeness check that
 * lists missing mandatory data, the rebuild of the printable duties table, PDF and ODT output to a
 * chosen file, and the logo, caption and vibration choices of the report assembly. They also cover
 * risk-card printing, mailing of temporary attachments, and the command-line print job. init
 * reopens the store and resets the shared print settings before every test. cleanup requires every
 * scripted prompt to be answered and no temporary file named after the work code to remain.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include "PdfPages.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "app/CommandLineJobs.h"
#include "output/PosCompletenessCheck.h"
#include "output/PosPrintAssembly.h"
#include "output/PrintSettings.h"
#include "output/Report.h"
#include "output/ReportDocument.h"
#include "output/widgets/PosPrinting.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/PrintDuties.h"
#include "util/UserSettings.h"

using output::PosPrinting;
using output::PrintSettings;

namespace {

// The firm and work code that tie together every row addCompletePos creates: the POS row names
// both, and the printed file names tested below start with the work code.
const QString kFirm = QStringLiteral("Edil Sant'Anna S.r.l.");
const QString kWorkCode = QStringLiteral("ES26.001");

// A firm registry row with its name, work-code prefix and owner, never marked deleted; the tests
// also reuse it to add a second firm with its own owner.
const char* const kAddFirm =
    "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, Titolare, eliminato) VALUES (?, ?, ?, 0)";
// The work's object, address and comune are fixed here, so the completeness check finds the site
// filled in until a test blanks them.
const char* const kAddWork =
    "INSERT INTO generali (Cod_Lavoro, Descrizione, Data_Inizio, Oggetto, Indirizzo, Comune) "
    "VALUES (?, ?, ?, 'Ampliamento della scuola media', 'Via Roma 1', 'BOLOGNA')";
// Links the POS to the catalogue's lowest activity id, so the row is made without knowing which
// activities the store holds.
const char* const kAddActivity =
    "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) SELECT ?, min(ID), '1' FROM ATTIVITA";
// Fills every POS field the completeness check requires, which is why the "complete" data row
// expects nothing missing; the other rows blank these fields to make them missing.
const char* const kAddPos =
    "INSERT INTO POS (pos, azienda, DataR, Rischio_data, Medico, RSPP, Rls, Coordinatore, CoordinatoreE, Turno1) "
    "VALUES (?, ?, '2026-02-20', '2026-02-10', 'Dott. Bruni', 'Ing. Neri', 'Luca Verdi', 'Arch. Rosa', "
    "'Geom. Gialli', '08:00 - 12:00')";
const char* const kAddPerson = "INSERT INTO ANAPERSONALE (COGNOME, NOME) VALUES (?, ?)";
// Cod_I takes the emergency team code, either PrintDuties::kFireTeam or kFirstAidTeam, deciding
// which team's duties the member gets.
const char* const kAddTeamMember = "INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I) VALUES (?, ?, ?)";
// COD_Q is the worker's qualification; dutiesForPrint uses it to give a worker the site director's
// printed duties.
const char* const kAddWorker = "INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, ?)";
// A noise row counts as complete only with its band, given here as the second bound value.
const char* const kAddNoise = "INSERT INTO POS_ACUSTICA (ID_POS, MANSIONE, FASCIA) VALUES (?, 'Carpentiere', ?)";
// The Lavorazioni text decides whether a card prints: a card set to "Nessuna" is left out of the
// cards printout.
const char* const kLinkCard = "INSERT INTO POS_SCHEDE_LAVORAZIONI (ID_SCHEDA, ID_POS, Lavorazioni) VALUES (?, ?, ?)";
const char* const kCardTitle = "SELECT Scheda FROM SCHEDE WHERE ID = ?";
// Reads back the rows that PrintDuties::rebuild writes, one per person and duty text, filtered by
// the printed qualification.
const char* const kDuties = "SELECT cognomenome, Qualifica, Descrizione FROM MANSIONI_STAMPA WHERE Qualifica = ?";
// The catalogue's duty texts for one code, in id order; their count is how many printed rows each
// person of that code is expected to get.
const char* const kDutyTexts = "SELECT DESCRIZIONE FROM MANSIONI WHERE MANSIONE = ? ORDER BY id";

// Every helper and test goes through the work database that init opens through
// TestDataRoot::openStore and cleanup closes again.
store::Database& db() {
    return store::DataStore::work();
}

// The new person's id is read with lastInsertId right after the insert, so no other statement may
// run between the two calls.
qint64 addPerson(const QString& surname, const QString& name) {
    db().execute(kAddPerson, {surname, name});
    return db().lastInsertId();
}

// A team member who attended the course of his team a month ago.
qint64 withCourse(qint64 person, const char* course) {
    // The course date is relative to today, so the data keep the same age whatever day the suite
    // runs.
    db().execute("INSERT INTO FORMAZIONE (codice_pers, Argomento, data_corso) VALUES (?, ?, ?)",
                 {person, QString::fromLatin1(course), QDate::currentDate().addMonths(-1)});
    // Returning the person's id lets a call wrap addPerson inline, as addCompletePos does.
    return person;
}

// A POS lacking none of the mandatory data, with its object and address, one activity, the
// fire-fighter also on the site as worker, one first-aider, a noise row with its band, and two
// cards: one for a work phase, one set to "Nessuna".
qint64 addCompletePos() {
    db().execute(kAddFirm, {kFirm, QStringLiteral("ES"), QStringLiteral("Mario Rossi")});
    db().execute(kAddWork, {kWorkCode, QStringLiteral("Scuola media"), QStringLiteral("2026-03-01")});
    db().execute(kAddPos, {kWorkCode, kFirm});
    // The POS id must be read here, before the activity and people inserts move lastInsertId on.
    const qint64 id = db().lastInsertId();
    db().execute(kAddActivity, {id});
    const qint64 fireFighter =
        withCourse(addPerson(QStringLiteral("D'Amico"), QStringLiteral("Niccolò")), "Addetto antincendio livello 1");
    // The fire-fighter is also a site worker, which gives the POS the at least one worker the
    // completeness check demands.
    db().execute(kAddWorker, {id, fireFighter, QStringLiteral("Carpentiere")});
    // With one fire-fighter and one first-aider both teams are present, so neither "Addetti
    // Antincendio" nor "Addetti Primo Soccorso" is reported missing.
    db().execute(kAddTeamMember, {id, fireFighter, QString::fromLatin1(store::PrintDuties::kFireTeam)});
    db().execute(kAddTeamMember, {id,
                                  withCourse(addPerson(QStringLiteral("Bassi"), QStringLiteral("Anna")),
                                             "Addetto primo soccorso gruppi B e C"),
                                  QString::fromLatin1(store::PrintDuties::kFirstAidTeam)});
    db().execute(kAddNoise, {id, QStringLiteral("Fascia 1")});
    // Cards 34 and 35 are catalogue rows whose titles the card tests read back with cardTitle to
    // look for them in the printout.
    db().execute(kLinkCard, {34, id, QStringLiteral("Scavi")});
    db().execute(kLinkCard, {35, id, QStringLiteral("Nessuna")});
    return id;
}

// The title of a catalogue card, used to look for that card's text in a printed PDF.
QString cardTitle(int id) {
    return db().scalar(kCardTitle, {id}).toString();
}

// Builds the print request for the complete POS: its id, its work code and the file stem derived
// by PosPrinting::stemOf from the code and the work's description.
output::PosPrintRequest requestFor(qint64 id) {
    output::PosPrintRequest request;
    request.source.idpos = id;
    request.source.workCode = kWorkCode;
    request.stem = PosPrinting::stemOf(kWorkCode + QStringLiteral(" - Scuola media"));
    return request;
}

// Lists files in the system temporary folder whose names begin with the work code and " - ", as
// the mailed attachments do; cleanup and the mail failure test require it to be empty.
QStringList leftInTemp() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("ES26.001 - *")}, QDir::Files);
}

}  // namespace

// Each field is recreated in init and released in cleanup; pos_ is the id of the complete POS each
// test starts from.
class PosPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void completenessList_data();
    void completenessList();
    void ownerOfTheFirmTheWindowNames();
    void dutiesForPrint();
    void answeringNoEndsThePrint();
    void pdfReplacesAnExistingFile();
    void odtGoesToTheChosenFile();
    void logoAndCaption();
    void cardsPdfLeavesOutCardsOfNoPhase();
    void mail_data();
    void mail();
    void mailFailureIsShownAndCancelIsSilent();
    void commandLinePrint();

private:
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<ScriptedFiles> files_;
    std::unique_ptr<ScriptedDesktop> desktop_;
    std::unique_ptr<ScriptedMail> mail_;
    qint64 pos_ = 0;
};

void PosPrintTest::init() {
    // A new data root per test keeps each test's database and user folder apart from the others.
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    files_ = std::make_unique<ScriptedFiles>();
    desktop_ = std::make_unique<ScriptedDesktop>();
    mail_ = std::make_unique<ScriptedMail>();
    // PrintSettings is one shared instance that outlives a test, so it is reset to defaults before
    // each test changes its output mode or mail choices.
    PrintSettings::instance() = PrintSettings();
    pos_ = addCompletePos();
    // The settings are loaded, changed and saved before any print, so that the mail test finds the
    // web site as every message's body.
    util::UserSettings settings = util::UserSettings::load();
    settings.webSite = QStringLiteral("https://www.vellaro.example/");  // the mail's body
    QVERIFY(settings.save(nullptr));
}

void PosPrintTest::cleanup() {
    // The checks come first, so a test fails when a scripted answer went unused or a print left a
    // temporary file; then the seams, the store and last the data root are released, the reverse
    // of their creation in init.
    QVERIFY(prompts_->allAnswered());
    QCOMPARE(leftInTemp(), QStringList());
    mail_.reset();
    desktop_.reset();
    files_.reset();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

void PosPrintTest::completenessList_data() {
    // Each row lists SQL statements applied to the complete POS and the labels the check should
    // then report, in the check's own order.
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("complete") << QStringList() << QStringList();
    QTest::newRow("drawing-up date") << QStringList{QStringLiteral("UPDATE POS SET DataR = NULL")}
                                     << QStringList{QStringLiteral("Data Redazione POS")};
    QTest::newRow("owner and start date")
        << QStringList{QStringLiteral("UPDATE ANAAZIENDE SET Titolare = '  '"),
                       QStringLiteral("UPDATE generali SET Data_Inizio = NULL")}
        << QStringList{QStringLiteral("Titolare"), QStringLiteral("Data Inizio Lavori")};
    // The fixture's row keeps its band, so one added row without a band is enough to make the
    // assessment incomplete.
    QTest::newRow("noise row without band")
        << QStringList{QStringLiteral("INSERT INTO POS_ACUSTICA (ID_POS, MANSIONE) SELECT idpos, 'Muratore' FROM POS")}
        << QStringList{QStringLiteral("Valutazione Rumore Incompleta")};
    // With no noise rows at all nothing is reported: only a row lacking its band makes the noise
    // assessment incomplete.
    QTest::newRow("no noise rows") << QStringList{QStringLiteral("DELETE FROM POS_ACUSTICA")} << QStringList();
    // What the plan is about comes before everything else: a POS just created lacks it first.
    QTest::newRow("nothing about the site")
        << QStringList{QStringLiteral("UPDATE generali SET Oggetto = ' ', Indirizzo = NULL"),
                       QStringLiteral("DELETE FROM POS_ATTIVITA"), QStringLiteral("DELETE FROM POS_DIPENDENTI"),
                       QStringLiteral("UPDATE POS SET DataR = NULL, Medico = ''"),
                       QStringLiteral("UPDATE ANAAZIENDE SET Titolare = NULL")}
        << QStringList{QStringLiteral("Oggetto dei Lavori"),
                       QStringLiteral("Indirizzo del Cantiere"),
                       QStringLiteral("Almeno un'Attività del Cantiere"),
                       QStringLiteral("Almeno un Lavoratore del Cantiere"),
                       QStringLiteral("Titolare"),
                       QStringLiteral("Data Redazione POS"),
                       QStringLiteral("Medico")};
    // A street without its comune is not a full site address: an empty comune alone reports the
    // address missing.
    QTest::newRow("street without comune") << QStringList{QStringLiteral("UPDATE generali SET Comune = ''")}
                                           << QStringList{QStringLiteral("Indirizzo del Cantiere")};
    // Every other mandatory field cleared at once shows the whole order: owner, start date, noise
    // date, the POS fields, the two emergency teams, then the incomplete noise rows.
    QTest::newRow("everything")
        << QStringList{QStringLiteral("UPDATE ANAAZIENDE SET Titolare = NULL"),
                       QStringLiteral("UPDATE generali SET Data_Inizio = NULL"),
                       QStringLiteral("UPDATE POS SET DataR = NULL, Rischio_data = NULL, Medico = '', RSPP = ' ', "
                                      "Rls = NULL, Coordinatore = '', CoordinatoreE = ' ', Turno1 = ''"),
                       QStringLiteral("DELETE FROM POS_ADDETTI"),
                       QStringLiteral("UPDATE POS_ACUSTICA SET FASCIA = NULL")}
        << QStringList{QStringLiteral("Titolare"),
                       QStringLiteral("Data Inizio Lavori"),
                       QStringLiteral("Data Valutazione Rumore"),
                       QStringLiteral("Data Redazione POS"),
                       QStringLiteral("Medico"),
                       QStringLiteral("RSPP"),
                       QStringLiteral("RLS"),
                       QStringLiteral("Coordinatore della Sicurezza Progettazione"),
                       QStringLiteral("Coordinatore della Sicurezza Esecutivo"),
                       QStringLiteral("Turno 1"),
                       QStringLiteral("Addetti Antincendio"),
                       QStringLiteral("Addetti Primo Soccorso"),
                       QStringLiteral("Valutazione Rumore Incompleta")};
}

void PosPrintTest::completenessList() {
    QFETCH(QStringList, changes);
    QFETCH(QStringList, missing);
    for (const QString& change : changes) {
        // Each change runs as plain SQL with no bound values, before the check reads the POS back.
        db().execute(change.toUtf8().constData());
    }
    QCOMPARE(output::PosCompletenessCheck::missing(db(), pos_), missing);
}

void PosPrintTest::ownerOfTheFirmTheWindowNames() {
    // The second firm's owner is a single space, which the check treats as missing just as it does
    // a NULL owner.
    db().execute(kAddFirm, {QStringLiteral("Altra Ditta"), QStringLiteral("AD"), QStringLiteral(" ")});
    // Passing a firm name makes the check read that firm's owner instead of the owner of the POS's
    // own firm.
    QCOMPARE(output::PosCompletenessCheck::missing(db(), pos_, QStringLiteral("Altra Ditta")),
             QStringList{QStringLiteral("Titolare")});
    // A firm no longer in the registry has no owner either; the check does not fail on it.
    QCOMPARE(output::PosCompletenessCheck::missing(db(), pos_, QStringLiteral("Ditta Cancellata")),
             QStringList{QStringLiteral("Titolare")});
    // question joins the labels with ", " inside a fixed prompt that uses CRLF line breaks.
    QCOMPARE(output::PosCompletenessCheck::question({QStringLiteral("Titolare"), QStringLiteral("Medico")}),
             QStringLiteral("Attenzione i seguenti dati sono obbligatori:\r\n\r\nTitolare, Medico\r\nProseguire con la "
                            "stampa?"));
}

void PosPrintTest::dutiesForPrint() {
    // Three fire-fighting duties, two members of each team, a site director among the workers.
    db().execute("DELETE FROM MANSIONI WHERE MANSIONE = 'AI'");
    for (const char* duty : {"Intervenire sui principi d'incendio", "Controllare gli estintori", "Guidare l'esodo"}) {
        db().execute("INSERT INTO MANSIONI (MANSIONE, DESCRIZIONE) VALUES ('AI', ?)", {QString::fromUtf8(duty)});
    }
    db().execute(kAddTeamMember, {pos_, addPerson(QStringLiteral("Conti"), QStringLiteral("Pia")),
                                  QString::fromLatin1(store::PrintDuties::kFireTeam)});
    db().execute(kAddTeamMember, {pos_, addPerson(QStringLiteral("Galli"), QStringLiteral("Ugo")),
                                  QString::fromLatin1(store::PrintDuties::kFirstAidTeam)});
    const QString director = QStringLiteral("Preposto A - Direttore di Cantiere");
    db().execute(kAddWorker, {pos_, addPerson(QStringLiteral("Rossi"), QStringLiteral("Mario")), director});

    // rebuild fills MANSIONI_STAMPA from this POS's team members, its workers and the people named
    // in its fields.
    store::PrintDuties::rebuild(db(), pos_);
    store::PrintDuties::rebuild(db(), pos_);  // emptied first: nothing doubles

    const QList<store::DbRow> fire = db().select(kDuties, {QStringLiteral("Antincendio")});
    // Two fire-team members times three texts give 6 rows: rows 0 to 2 belong to the member added
    // by addCompletePos and rows 3 to 5 to the one added here, each in the catalogue's order.
    QCOMPARE(fire.size(), 6);
    QCOMPARE(fire.at(0).text("cognomenome"), QStringLiteral("D'Amico Niccolò"));
    QCOMPARE(fire.at(2).text("Descrizione"), QStringLiteral("Guidare l'esodo"));
    QCOMPARE(fire.at(3).text("cognomenome"), QStringLiteral("Conti Pia"));

    // The first-aid duties are one text of several lines, printed whole.
    const QList<store::DbRow> firstAidTexts = db().select(kDutyTexts, {QStringLiteral("PS")});
    QCOMPARE(firstAidTexts.size(), 1);
    const QString firstAidDuty = firstAidTexts.first().text("DESCRIZIONE");
    // Six line breaks mean seven lines held in one row, so each first-aid member gets that single
    // row.
    QCOMPARE(firstAidDuty.count(u'\n'), 6);
    const QList<store::DbRow> firstAid = db().select(kDuties, {QStringLiteral("Primo Soccorso")});
    QCOMPARE(firstAid.size(), 2);
    QCOMPARE(firstAid.at(0).text("cognomenome"), QStringLiteral("Bassi Anna"));
    QCOMPARE(firstAid.at(1).text("cognomenome"), QStringLiteral("Galli Ugo"));
    QCOMPARE(firstAid.at(1).text("Descrizione"), firstAidDuty);

    // The RSPP and RLS names come from the POS fields filled by kAddPos, each with one row per
    // catalogue text of its code.
    const QList<store::DbRow> rspp = db().select(kDuties, {QStringLiteral("RSPP")});
    QCOMPARE(rspp.size(), db().select(kDutyTexts, {QStringLiteral("RSPP")}).size());
    QCOMPARE(rspp.first().text("cognomenome"), QStringLiteral("Ing. Neri"));
    QCOMPARE(db().select(kDuties, {QStringLiteral("RLS")}).first().text("cognomenome"), QStringLiteral("Luca Verdi"));
    // The worker with the director's qualification is expected to get as many rows as the
    // catalogue has Liv2 texts.
    const QList<store::DbRow> directorDuties = db().select(kDuties, {director});
    QCOMPARE(directorDuties.size(), db().select(kDutyTexts, {QStringLiteral("Liv2")}).size());
    QCOMPARE(directorDuties.first().text("cognomenome"), QStringLiteral("Rossi Mario"));
}

void PosPrintTest::answeringNoEndsThePrint() {
    // Two cleared fields make printPos ask whether to go on; the scripted answer is no.
    db().execute("UPDATE POS SET DataR = NULL, Medico = ''");
    PrintSettings::instance().outputMode = QStringLiteral("PDF");
    prompts_->expectQuestion(false);
    PosPrinting::printPos(requestFor(pos_));
    QCOMPARE(prompts_->last().text,
             output::PosCompletenessCheck::question({QStringLiteral("Data Redazione POS"), QStringLiteral("Medico")}));
    QVERIFY(files_->lastTitle.isEmpty());  // no save dialog
    // The mode stays as chosen when the print is abandoned, unlike a finished POS print, which
    // clears it.
    QCOMPARE(PrintSettings::instance().outputMode, QStringLiteral("PDF"));
}

void PosPrintTest::pdfReplacesAnExistingFile() {
    // A file already at the chosen path is overwritten, not refused: the result is a readable PDF
    // with the work's description, opened on the desktop.
    const QString path = QDir(root_->userFolder()).filePath(QStringLiteral("lavoro.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("not a pdf");
    old.close();
    files_->answer(path);
    PrintSettings::instance().outputMode = QStringLiteral("PDF");

    PosPrinting::printPos(requestFor(pos_));
    QCOMPARE(files_->lastTitle, QStringLiteral("Salva POS"));
    QCOMPARE(files_->lastFilter, QStringLiteral("File PDF (*.pdf)"));
    // The proposed name carries the revision label and an upper-case PDF suffix, inside
    // PosPrinting::saveFolder.
    QCOMPARE(files_->lastProposed,
             QDir(PosPrinting::saveFolder()).filePath(QStringLiteral("ES26.001 - POS Rev. 00.PDF")));
    QVERIFY(files_->lastProposed.contains(QStringLiteral("VellaroD2/POS/")));
    QCOMPARE(desktop_->openedFiles, QStringList{path});
    QVERIFY(pdfText(path).contains(QStringLiteral("Scuola media")));
    // Once the POS print has finished, the chosen output mode is cleared.
    QCOMPARE(PrintSettings::instance().outputMode, QString());  // reset after the print
}

void PosPrintTest::odtGoesToTheChosenFile() {
    const QString path = QDir(root_->userFolder()).filePath(QStringLiteral("lavoro.odt"));
    files_->answer(path);
    PrintSettings::instance().outputMode = QStringLiteral("ODT");
    PosPrinting::printPos(requestFor(pos_));
    // Unlike the PDF, the proposed ODT name ends in a lower-case suffix.
    QCOMPARE(QFileInfo(files_->lastProposed).fileName(), QStringLiteral("ES26.001 - POS Rev. 00.odt"));
    QCOMPARE(files_->lastFilter, QStringLiteral("Documento ODT (*.odt)"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.read(2), QByteArray("PK"));  // an OpenDocument package
    QCOMPARE(desktop_->openedFiles, QStringList{path});
}

void PosPrintTest::logoAndCaption() {
    // The logo's folder and file name are stored in two columns; the folder keeps a trailing
    // separator.
    const QString folder = root_->userFolder() + QLatin1Char('/');
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(logo.save(folder + QStringLiteral("logo.png")));
    db().execute("UPDATE ANAAZIENDE SET immaginedir = ?, Immagine = 'logo.png'", {folder});
    // The main window finds the firm by the work code's prefix, the POS window by the name it shows.
    db().execute(kAddFirm, {QStringLiteral("Altra Ditta"), QStringLiteral("AD"), QStringLiteral("Ugo Neri")});

    // forWork builds the source as the main window would, from the work code alone; the
    // dereference relies on the work existing.
    output::PosPrintSource fromTree = *output::PosPrintAssembly::forWork(db(), kWorkCode);
    std::unique_ptr<output::Report> report = output::PosPrintAssembly::posReport(db(), fromTree);
    // The logo reaches the report at its 40x20 size through the firm whose prefix matches the work
    // code.
    QCOMPARE(report->image(QStringLiteral("Image1")).size(), QSize(40, 20));
    QCOMPARE(report->documentName(), QStringLiteral("POS ES26.001"));

    // The window's source names the firm and caption explicitly; the caption then becomes both the
    // document name and the preview caption.
    output::PosPrintSource fromWindow = fromTree;
    fromWindow.firm = kFirm;
    fromWindow.caption = QStringLiteral("Scuola media - ES26.001");
    report = output::PosPrintAssembly::posReport(db(), fromWindow);
    QVERIFY(!report->image(QStringLiteral("Image1")).isNull());
    QCOMPARE(report->documentName(), fromWindow.caption);
    QCOMPARE(report->previewCaption(), fromWindow.caption);
    // Naming the second firm, which has no logo, leaves Image1 empty even though the POS's own
    // firm has one.
    fromWindow.firm = QStringLiteral("Altra Ditta");
    QVERIFY(output::PosPrintAssembly::posReport(db(), fromWindow)->image(QStringLiteral("Image1")).isNull());

    // Vibrations: the POS window's check box decides; elsewhere the POS's vibration rows do.
    QVERIFY(!output::PosPrintAssembly::includesVibrations(db(), fromTree));
    // Adding one vibration row turns the tree source's answer to true.
    db().execute("INSERT INTO POS_vibrazioni (ID_POS, MANSIONE) VALUES (?, 'Escavatorista')", {pos_});
    QVERIFY(output::PosPrintAssembly::includesVibrations(db(), fromTree));
    // An unticked check box in the window wins over the vibration rows now present.
    fromWindow.vibrations = false;
    QVERIFY(!output::PosPrintAssembly::includesVibrations(db(), fromWindow));

    // A missing file or an empty part of the path: no logo, and the POS prints all the same.
    db().execute("UPDATE ANAAZIENDE SET Immagine = 'manca.png'");
    QVERIFY(output::PosPrintAssembly::posReport(db(), fromTree)->image(QStringLiteral("Image1")).isNull());
    db().execute("UPDATE ANAAZIENDE SET immaginedir = NULL, Immagine = 'logo.png'");
    report = output::PosPrintAssembly::posReport(db(), fromTree);
    QVERIFY(report->image(QStringLiteral("Image1")).isNull());
    // Even without a logo the report builds to more than one page.
    QVERIFY(report->build()->pageCount() > 1);
}

void PosPrintTest::cardsPdfLeavesOutCardsOfNoPhase() {
    const QString path = QDir(root_->userFolder()).filePath(QStringLiteral("schede.pdf"));
    files_->answer(path);
    PrintSettings::instance().outputMode = QStringLiteral("PDF");
    // printCards leaves out cards whose phase is "Nessuna": card 34 appears in the text and card
    // 35 does not.
    PosPrinting::printCards(requestFor(pos_));
    QVERIFY(files_->lastProposed.endsWith(QStringLiteral("ES26.001 - Schede.PDF")));
    const QString text = pdfText(path);
    QVERIFY(text.contains(cardTitle(34)));
    QVERIFY(!text.contains(cardTitle(35)));
    QCOMPARE(PrintSettings::instance().outputMode, QStringLiteral("PDF"));  // only the POS print resets it

    // Every card set to "Nessuna": the printout says there is none.
    db().execute("UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = 'Nessuna'");
    // Each print asks for the file again, so a second answer is scripted before printing again.
    files_->answer(path);
    PosPrinting::printCards(requestFor(pos_));
    QVERIFY(pdfText(path).simplified().contains(QStringLiteral("Nessuna scheda di rischio è collegata")));
}

void PosPrintTest::mail_data() {
    // how picks the entry point, oneMail sets whether the POS and cards go together, and subjects
    // and attachments give the expected messages in the order they are sent.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("oneMail");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QList<QStringList>>("attachments");
    const QString pos = QStringLiteral("ES26.001 - POS.PDF");
    const QString cards = QStringLiteral("ES26.001 - Schede.PDF");
    // printPos from outside the POS window mails only the POS, whatever oneMail says.
    QTest::newRow("POS alone") << QStringLiteral("pos") << false << QStringList{QStringLiteral("POS")}
                               << QList<QStringList>{{pos}};
    // The cards alone go in one mail of their own even when one mail for both is chosen.
    QTest::newRow("cards alone") << QStringLiteral("cards") << true << QStringList{QStringLiteral("Schede")}
                                 << QList<QStringList>{{cards}};
    QTest::newRow("POS window, one mail")
        << QStringLiteral("window") << true << QStringList{QStringLiteral("POS e Schede")}
        << QList<QStringList>{{pos, cards}};
    // When the POS and cards go separately, the cards are mailed first and the POS second.
    QTest::newRow("POS window, two mails")
        << QStringLiteral("window") << false << QStringList{QStringLiteral("Schede"), QStringLiteral("POS")}
        << QList<QStringList>{{cards}, {pos}};
    QTest::newRow("main window, one mail")
        << QStringLiteral("main") << true << QStringList{QStringLiteral("POS e Schede")}
        << QList<QStringList>{{pos, cards}};
    QTest::newRow("main window, two mails")
        << QStringLiteral("main") << false << QStringList{QStringLiteral("Schede"), QStringLiteral("POS")}
        << QList<QStringList>{{cards}, {pos}};
}

void PosPrintTest::mail() {
    QFETCH(QString, how);
    QFETCH(bool, oneMail);
    QFETCH(QStringList, subjects);
    QFETCH(QList<QStringList>, attachments);
    PrintSettings& settings = PrintSettings::instance();
    // With no output mode chosen the print goes to the mail client, as the messages checked below
    // show.
    settings.outputMode.clear();
    // "POSSCHEDE" asks for one mail holding both files; an empty value sends them as separate
    // mails.
    settings.mailWithCards = oneMail ? QStringLiteral("POSSCHEDE") : QString();
    output::PosPrintRequest request = requestFor(pos_);
    if (how == QStringLiteral("pos")) {
        PosPrinting::printPos(request);
    } else if (how == QStringLiteral("cards")) {
        PosPrinting::printCards(request);  // alone, the cards never wait for a POS
    } else if (how == QStringLiteral("window")) {
        // From the POS window, withCards adds the cards to the POS print.
        request.fromPosWindow = true;
        settings.withCards = true;
        PosPrinting::printPos(request);
    } else {
        settings.withCards = true;  // ignored by the main window's POS print
        PosPrinting::printCardsThenPos(request);
    }

    QCOMPARE(mail_->messages.size(), subjects.size());
    for (int i = 0; i < subjects.size(); ++i) {
        const util::MailMessage& message = mail_->messages.at(i);
        QCOMPARE(message.subject, subjects.at(i));
        QStringList names;
        for (const QString& file : message.attachments) {
            names << QFileInfo(file).fileName();
            // Each attachment lies directly in the system temporary folder.
            QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        }
        QCOMPARE(names, attachments.at(i));
        // attachmentsExisted records which files were present when each mail was handed over, so
        // the attachments must be removed only afterwards.
        QCOMPARE(mail_->attachmentsExisted.at(i), message.attachments);
        QCOMPARE(message.body, QStringLiteral("https://www.vellaro.example/"));
        QVERIFY(message.recipients.isEmpty());
    }
    // cleanup() checks that no temporary file is left.
}

void PosPrintTest::mailFailureIsShownAndCancelIsSilent() {
    // A failed send shows an error whose title carries the code and whose text is the mail
    // client's message, and the temporary files are still removed.
    mail_->result = {util::MailResult::Status::Failed, 2, QStringLiteral("Nessun programma di posta")};
    prompts_->expect(QStringLiteral("error"));
    PosPrinting::printPos(requestFor(pos_));
    QCOMPARE(prompts_->last().title, QStringLiteral("Errore nell'invio della posta (codice 2)"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Nessun programma di posta"));
    QCOMPARE(leftInTemp(), QStringList());

    // A cancelled send and a failure with code 32001 stay silent: only the first failure showed a
    // prompt, though all three messages reached the mail client.
    mail_->result = {util::MailResult::Status::Cancelled, 32001, QString()};
    PosPrinting::printPos(requestFor(pos_));
    mail_->result = {util::MailResult::Status::Failed, 32001, QStringLiteral("Annullato")};
    PosPrinting::printCards(requestFor(pos_));
    QCOMPARE(prompts_->seen().size(), 1);
    QCOMPARE(mail_->messages.size(), 3);
}

void PosPrintTest::commandLinePrint() {
    const QDir out(root_->userFolder());
    // The work code comes first, then one path for each output option.
    const QStringList arguments{kWorkCode,
                                QStringLiteral("--pdf"),
                                out.filePath(QStringLiteral("pos.pdf")),
                                QStringLiteral("--cards"),
                                out.filePath(QStringLiteral("schede.pdf")),
                                QStringLiteral("--odt"),
                                out.filePath(QStringLiteral("pos.odt"))};
    // One run prints the POS as PDF, the cards as PDF and the POS as ODT, and returns 0.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("print-pos"), arguments), 0);
    QVERIFY(pdfText(out.filePath(QStringLiteral("pos.pdf"))).contains(QStringLiteral("Scuola media")));
    QVERIFY(pdfText(out.filePath(QStringLiteral("schede.pdf"))).contains(cardTitle(34)));
    QVERIFY(QFileInfo(out.filePath(QStringLiteral("pos.odt"))).size() > 0);

    // Without any output option, or with an unknown work code, the job returns 1; in the second
    // case nothing is written.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("print-pos"), {kWorkCode}), 1);
    QCOMPARE(
        app::CommandLineJobs::run(QStringLiteral("print-pos"), {QStringLiteral("ZZ26.999"), QStringLiteral("--pdf"),
                                                                out.filePath(QStringLiteral("x.pdf"))}),
        1);
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("x.pdf"))));
}

// QTEST_MAIN creates the application object and runs each private slot as a test, with init before
// and cleanup after each.
QTEST_MAIN(PosPrintTest)
#include "tst_posprint.moc"
