// The client registry (Form4) and its printout: every field of ANACLIENTI, the bank slots, namesakes,
// soft deletion, apostrophes, the messages, the client report and the main window's commands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "PdfPages.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/MainWindow.h"
#include "output/ClientReport.h"
#include "output/widgets/ReportOutput.h"
#include "registries/ClientWindow.h"
#include "store/DataStore.h"
#include "util/AppPaths.h"
#include "util/BankCoordinates.h"
#include "util/ProgramState.h"
#include "util/RecordFile.h"

using registries::ClientWindow;
using Mode = registries::RegistryWindow::Mode;

namespace {

// Inserts a client with a name and a tax code, not deleted; addClient passes an empty QString when
// no tax code is given.
const char* const kAddClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_FISCALE, eliminato) VALUES (?, ?, 0)";
// Reads one client by key, used to reread a row after the window writes it.
const char* const kClient = "SELECT * FROM ANACLIENTI WHERE COD_CLI = ?";
// Reads every client with one name in key order, so duplicates can be counted and the
// first-inserted one picked.
const char* const kClientsNamed = "SELECT * FROM ANACLIENTI WHERE RAG_SOCIALE = ? ORDER BY COD_CLI";

store::Database& work() {
    return store::DataStore::work();
}

// Returns the key the database assigned to the new row, read right after the insert; tests use it
// to reread or mark the row.
qint64 addClient(const QString& name, const QString& taxCode = QString()) {
    work().execute(kAddClient, {name, taxCode});
    return work().lastInsertId();
}

// Sets a field of the window by its objectName, whatever kind of field it is.
void setField(QWidget* window, const QString& name, const QString& text) {
    QWidget* widget = child(window, name);
    // A combo box takes the text as its edit text rather than picking an item, so a value not in
    // its list can be set. Widgets of any other kind are left as they are.
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        box->setEditText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    }
}

// Reads a field back the way setField writes it: a combo box gives its current text, and any other
// widget is taken to be a line edit.
QString fieldText(QWidget* window, const QString& name) {
    QWidget* widget = child(window, name);
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        return box->currentText();
    }
    return static_cast<QLineEdit*>(widget)->text();
}

}  // namespace

// Each slot runs between init and cleanup. window_ is a QPointer so that cleanup can tell whether
// the window is already gone, as it is when deletionOnlyMarksTheClient deletes it before opening a
// second one.
class ClientWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void everyFieldIsStoredAndShown();
    void bankSlotsTravelInTheirCoordinateText();
    void twoClientsWithOneName();
    void deletionOnlyMarksTheClient();
    void deletingTheClientOpenedFromAListOffersNothing();
    void anApostropheIsLookedUpSavedAndPrinted();
    void clientReportPrintsOneClientPerPage();
    void printShowsThePreview();
    void mainWindowCommands();

private:
    ClientWindow* openWindow();
    void lookUp(const QString& name);
    void click(const char* key);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<QTemporaryDir> dir_;
    QPointer<ClientWindow> window_;
};

void ClientWindowTest::init() {
    // The report header prints this name: clientReportPrintsOneClientPerPage looks for 'Vellaro V2
    // - Anagrafica Committenti' on every page.
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    // Resetting clears a clientToOpen left by one test, so the next window does not open already
    // loaded.
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    dir_ = std::make_unique<QTemporaryDir>();
}

// Previews are closed first. The window's delete-on-close flag is cleared and the window is
// deleted directly rather than closed. verifyAllAsked then checks that every scripted answer was
// used before the seams go, and the store closes before the data root is removed.
void ClientWindowTest::cleanup() {
    closePreviews();
    if (window_) {
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window_.data();
    }
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

// The window reads the store when it is built, so clients added before this call appear in its
// name box, as twoClientsWithOneName counts.
ClientWindow* ClientWindowTest::openWindow() {
    window_ = new ClientWindow();
    showActive(window_);
    return window_;
}

// Typing the name and pressing Return starts the lookup. Depending on the mode, this loads a known
// client, takes the name for a new one after New, or asks whether to add an unknown name.
void ClientWindowTest::lookUp(const QString& name) {
    typeInto(window_->nameBox(), name);
    QTest::keyClick(window_->nameBox(), Qt::Key_Return);
}

// Actions are found by objectName and must be visible and enabled, as they would have to be for a
// user to reach them.
void ClientWindowTest::click(const char* key) {
    auto* action = child<QAction>(window_, QLatin1String(key));
    QVERIFY2(action->isVisible() && action->isEnabled(), key);
    action->trigger();
}

void ClientWindowTest::everyFieldIsStoredAndShown() {
    // Field, column, text: every column the window writes, each with its own text.
    const QList<QStringList> fields = {
        {"Tipologia", "COD_TIPOLOGIA", "Privato"},
        {"cf", "COD_FISCALE", "RSSMRA85T10A562S"},
        {"piva", "PART_IVA", "00743110157"},
        {"provincia", "COD_PROVINCIA", "MI"},
        {"Comune", "COD_COMUNE", "MILANO"},
        {"Indirizzo", "VIA", "VIA DANTE 7"},
        {"cap", "CAP", "20121"},
        {"tel1", "N_TEL_1", "02 1234567"},
        {"tel2", "N_TEL_2", "02 7654321"},
        {"fax1", "N_FAX_1", "02 1111111"},
        {"fax2", "N_FAX_2", "02 2222222"},
        {"email1", "EMAIL_1", "info@rossi.it"},
        {"email2", "EMAIL_2", "amministrazione@rossi.it"},
        {"web", "SITO_WEB", "www.rossi.it"},
        {"Banca(0)", "BANCA0", "BANCA DI PROVA"},
        {"SportelloBanca(0)", "SPORTELLO0", "AGENZIA 1"},
        {"ComuneBanca(0)", "COMUNE_B0", "MILANO"},
        {"CapBanca(0)", "CAP_B0", "20121"},
        {"ProvinciaBanca(0)", "PROV_B0", "MI"},
        {"Banca1", "BANCA1", "BANCA TERZA"},
        {"SportelloBanca1", "SPORTELLO1", "SEDE"},
        {"ComuneBanca1", "COMUNE_B1", "ROMA"},
        {"CapBanca1", "CAP_B1", "00118"},
        {"ProvinciaBanca1", "PROV_B1", "RM"},
    };
    openWindow();
    click("cnuovo");
    lookUp(QStringLiteral("Rossi Mario"));  // after New, taken without asking
    // Slot 0 bank fields carry '(0)' in their objectNames while slot 1 fields do not; the list
    // uses each name as it stands.
    for (const QStringList& f : fields) {
        setField(window_, f.at(0), f.at(2));
    }
    // csalva stores a new row and returns the window to Idle.
    click("csalva");
    QCOMPARE(window_->mode(), Mode::Idle);
    // Exactly one row holds the name, and every listed column must hold its own text; the failure
    // message names the column.
    const QList<store::DbRow> rows = work().select(kClientsNamed, {QStringLiteral("Rossi Mario")});
    QCOMPARE(rows.size(), 1);
    for (const QStringList& f : fields) {
        QVERIFY2(rows.first().text(f.at(1)) == f.at(2), qPrintable(f.at(1)));
    }
    QVERIFY(!rows.first().flag(QStringLiteral("eliminato")));

    // Looked up again, the saved client loads: the shown key is its COD_CLI, the key field stays
    // hidden, and every field shows what was typed.
    lookUp(QStringLiteral("Rossi Mario"));
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(window_->shownKey(), rows.first().text(QStringLiteral("COD_CLI")));
    QCOMPARE(child<QLineEdit>(window_, QStringLiteral("Cod_cli"))->isHidden(), true);
    for (const QStringList& f : fields) {
        QVERIFY2(fieldText(window_, f.at(0)) == f.at(2), qPrintable(f.at(0)));
    }

    // Salva Modifiche writes the name box too (a rename), then the window goes idle.
    lookUp(QStringLiteral("Rossi Mario"));
    window_->nameBox()->setEditText(QStringLiteral("Rossi Mario S.r.l."));
    setField(window_, QStringLiteral("web"), QStringLiteral("www.rossisrl.it"));
    click("csalvab");
    // The row is reread by the key found before the rename, which proves the same row was updated
    // rather than a new one added.
    const store::DbRow renamed = *work().selectOne(kClient, {rows.first().integer(QStringLiteral("COD_CLI"))});
    QCOMPARE(renamed.text(QStringLiteral("RAG_SOCIALE")), QStringLiteral("Rossi Mario S.r.l."));
    QCOMPARE(renamed.text(QStringLiteral("SITO_WEB")), QStringLiteral("www.rossisrl.it"));
    // The name box now lists the new name and no longer the old one.
    QVERIFY(window_->nameBox()->findText(QStringLiteral("Rossi Mario S.r.l.")) >= 0);
    QCOMPARE(window_->nameBox()->findText(QStringLiteral("Rossi Mario")), -1);
}

void ClientWindowTest::bankSlotsTravelInTheirCoordinateText() {
    openWindow();
    click("cnuovo");
    lookUp(QStringLiteral("Banche Srl"));
    window_->tabs()->setCurrentIndex(1);
    // All five parts of slot 0 are set. They are stored joined by single spaces in NUM_CONTO0:
    // 'IT60', 'X', '03069', '01600' and '000000001234' give 'IT60 X 03069 01600 000000001234'.
    setField(window_, QStringLiteral("Inter(0)"), QStringLiteral("IT60"));
    setField(window_, QStringLiteral("Cin(0)"), QStringLiteral("X"));
    setField(window_, QStringLiteral("ComboAbi(0)"), QStringLiteral("03069"));
    setField(window_, QStringLiteral("ComboCab(0)"), QStringLiteral("01600"));
    setField(window_, QStringLiteral("ContoBanca(0)"), QStringLiteral("000000001234"));
    // The second slot with only its account number.
    setField(window_, QStringLiteral("ContoBanca1"), QStringLiteral("000000005678"));
    click("csalva");
    const store::DbRow row = work().select(kClientsNamed, {QStringLiteral("Banche Srl")}).first();
    // Slot 1 has only its account, so its text is what BankCoordinates gives for four empty parts
    // plus that account. It still has length kFullLength, so empty parts keep their room instead
    // of being dropped.
    QCOMPARE(row.text(QStringLiteral("NUM_CONTO0")), QStringLiteral("IT60 X 03069 01600 000000001234"));
    QCOMPARE(row.text(QStringLiteral("NUM_CONTO1")),
             (util::BankCoordinates{{}, {}, {}, {}, QStringLiteral("000000005678")}.toText()));
    QCOMPARE(row.text(QStringLiteral("NUM_CONTO1")).size(), util::BankCoordinates::kFullLength);
    QVERIFY(row.isNull(QStringLiteral("ABI0")));  // the codes live in the coordinate text only

    // Loading splits the stored text back into the fields. Slot 1's first part comes back empty,
    // so any padding in the text does not reach the fields.
    lookUp(QStringLiteral("Banche Srl"));
    QCOMPARE(fieldText(window_, QStringLiteral("Inter(0)")), QStringLiteral("IT60"));
    QCOMPARE(fieldText(window_, QStringLiteral("Cin(0)")), QStringLiteral("X"));
    QCOMPARE(fieldText(window_, QStringLiteral("ComboAbi(0)")), QStringLiteral("03069"));
    QCOMPARE(fieldText(window_, QStringLiteral("ComboCab(0)")), QStringLiteral("01600"));
    QCOMPARE(fieldText(window_, QStringLiteral("ContoBanca(0)")), QStringLiteral("000000001234"));
    QCOMPARE(fieldText(window_, QStringLiteral("ContoBanca1")), QStringLiteral("000000005678"));
    QCOMPARE(fieldText(window_, QStringLiteral("Inter1")), QString());
}

void ClientWindowTest::twoClientsWithOneName() {
    // Two clients share a name; the tax codes PRIMO and SECONDO tell the rows apart.
    const qint64 first = addClient(QStringLiteral("Condominio Aurora"), QStringLiteral("PRIMO"));
    addClient(QStringLiteral("Condominio Aurora"), QStringLiteral("SECONDO"));
    openWindow();
    // Both rows appear in the name box, each under the same text.
    QCOMPARE(window_->nameBox()->count(), 2);
    QCOMPARE(window_->nameBox()->itemText(0), QStringLiteral("Condominio Aurora"));
    QCOMPARE(window_->nameBox()->itemText(1), QStringLiteral("Condominio Aurora"));
    lookUp(QStringLiteral("Condominio Aurora"));
    // The lookup loads the first-inserted client, and flags().record is 1 after it.
    QCOMPARE(window_->shownKey().toLongLong(), first);
    QCOMPARE(fieldText(window_, QStringLiteral("cf")), QStringLiteral("PRIMO"));
    QCOMPARE(window_->flags().record, 1);
}

void ClientWindowTest::deletionOnlyMarksTheClient() {
    const qint64 key = addClient(QStringLiteral("Da Cancellare Srl"));
    addClient(QStringLiteral("Resta Srl"));
    openWindow();
    lookUp(QStringLiteral("Da Cancellare Srl"));

    // The first confirmation is answered no: the window stays Loaded and the row keeps eliminato
    // false.
    prompts_->expectQuestion(false);
    click("celimina");
    QCOMPARE(prompts_->last().title, QStringLiteral("Conferma eliminazione dati"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Eliminare il committente Da Cancellare Srl?\r\n \r\n"
                                                   "Sarà possibile recuperare il committente tramite l'utilità di "
                                                   "recupero!"));
    QCOMPARE(window_->mode(), Mode::Loaded);
    QVERIFY(!work().selectOne(kClient, {key})->flag(QStringLiteral("eliminato")));

    // Answered yes, the window goes Idle. The row is kept with eliminato set to -1, and its name
    // leaves the name box while other clients stay.
    prompts_->expectQuestion(true);
    click("celimina");
    QCOMPARE(window_->mode(), Mode::Idle);
    const auto row = work().selectOne(kClient, {key});
    QVERIFY(row);  // the row stays
    QCOMPARE(row->integer(QStringLiteral("eliminato")), -1);
    QCOMPARE(window_->nameBox()->findText(QStringLiteral("Da Cancellare Srl")), -1);
    QVERIFY(window_->nameBox()->findText(QStringLiteral("Resta Srl")) >= 0);
    // Not in the printout of every client, nor in a new window's list.
    const QList<store::DbRow> printed = output::ClientReport::readAll(work());
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().text(QStringLiteral("RAG_SOCIALE")), QStringLiteral("Resta Srl"));
    QVERIFY(output::ClientReport::readNamed(work(), QStringLiteral("Da Cancellare Srl")).isEmpty());
    // A fresh window reads the list again and still lacks the deleted name.
    delete window_.data();
    openWindow();
    QCOMPARE(window_->nameBox()->findText(QStringLiteral("Da Cancellare Srl")), -1);
    // Typed again, the name is unknown: a new client would be asked for.
    prompts_->expectQuestion(false);
    lookUp(QStringLiteral("Da Cancellare Srl"));
    QCOMPARE(prompts_->last().title, QStringLiteral("Committente inesistente"));
}

// Opened on a client chosen in a list, the window deletes it and goes idle: it does not look the
// deleted name up again and ask whether to store it as a new client.
void ClientWindowTest::deletingTheClientOpenedFromAListOffersNothing() {
    addClient(QStringLiteral("Dall'Elenco Srl"));
    // Set before the window is built, clientToOpen makes the window open Loaded on that name.
    util::ProgramState::instance().clientToOpen = QStringLiteral("Dall'Elenco Srl");
    openWindow();
    QCOMPARE(window_->mode(), Mode::Loaded);
    prompts_->expectQuestion(true);
    click("celimina");
    QCOMPARE(window_->mode(), Mode::Idle);
    QCOMPARE(window_->nameBox()->currentText(), QString());
    // Only the deletion confirmation was shown; there was no prompt offering to add the deleted
    // name.
    QCOMPARE(prompts_->seen().size(), 1);
    // Deleting also clears clientToOpen, so the name is not handed to another window.
    QCOMPARE(util::ProgramState::instance().clientToOpen, QString());
}

void ClientWindowTest::anApostropheIsLookedUpSavedAndPrinted() {
    const QString name = QStringLiteral("L'Edile dell'Arco");
    openWindow();
    // An unknown name raises a question about adding it. Answered yes, the window goes to New with
    // the typed name, apostrophes included.
    prompts_->expectQuestion(true);
    lookUp(name);
    QCOMPARE(prompts_->last().text, QStringLiteral("Inserire il nuovo committente L'Edile dell'Arco?"));
    QCOMPARE(window_->mode(), Mode::New);
    setField(window_, QStringLiteral("Indirizzo"), QStringLiteral("VIA DELL'ORSO 1"));
    click("csalva");
    // The test's own query binds the name as a parameter, so the apostrophes are matched literally
    // and exactly one row is found.
    QCOMPARE(work().select(kClientsNamed, {name}).size(), 1);

    lookUp(name);
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(fieldText(window_, QStringLiteral("Indirizzo")), QStringLiteral("VIA DELL'ORSO 1"));
    // The report gets just this client's rows and is run to a PDF in the temporary directory. The
    // extracted text must hold the name and the address unchanged.
    output::ClientReport report;
    report.setRows(output::ClientReport::readNamed(work(), name));
    const QString path = dir_->filePath(QStringLiteral("apostrofo.pdf"));
    QVERIFY(output::ReportOutput::run(report, output::OutputMode::Pdf, path).ok());
    const QString text = pdfText(path);
    QVERIFY(text.contains(name));
    QVERIFY(text.contains(QStringLiteral("VIA DELL'ORSO 1")));
}

void ClientWindowTest::clientReportPrintsOneClientPerPage() {
    // One client has every printed column filled, with NUM_CONTO1 set to a single space.
    work().execute(
        "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_TIPOLOGIA, PART_IVA, COD_FISCALE, COD_COMUNE, COD_PROVINCIA, VIA, "
        "CAP, "
        "N_TEL_1, N_TEL_2, N_FAX_1, EMAIL_1, SITO_WEB, NUM_CONTO0, BANCA0, SPORTELLO0, COMUNE_B0, PROV_B0, CAP_B0, "
        "NUM_CONTO1, eliminato) VALUES ('Zeta Costruzioni', 'Impresa Edile', '00743110157', 'ZTACST', 'MILANO', 'MI', "
        "'VIA ROMA 1', '20121', '02 1234567', '02 7654321', '02 5555555', 'zeta@example.it', 'www.zeta.it', "
        "'IT60 X 03069 01600 000000001234', 'BANCA DI PROVA', 'AGENZIA 1', 'MILANO', 'MI', '20121', ' ', 0)");
    addClient(QStringLiteral("Alfa Immobiliare"));
    // A third client is marked with -1, the value the window writes on deletion, so the report
    // must leave it out.
    const qint64 deleted = addClient(QStringLiteral("Beta Cancellata"));
    work().execute("UPDATE ANACLIENTI SET eliminato = -1 WHERE COD_CLI = ?", {deleted});

    output::ClientReport report;
    // The preview caption is also the title printShowsThePreview and mainWindowCommands expect on
    // the preview.
    QCOMPARE(report.name(), QStringLiteral("StampaClienti"));
    QCOMPARE(report.previewCaption(), QStringLiteral("Stampa Anagrafica Committenti"));
    report.setRows(output::ClientReport::readAll(work()));
    const QString path = dir_->filePath(QStringLiteral("clienti.pdf"));
    const output::OutputResult result = output::ReportOutput::run(report, output::OutputMode::Pdf, path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);  // one client per page, in name order, the deleted one left out
    QVERIFY(pages.at(0).contains(QStringLiteral("Alfa Immobiliare")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Zeta Costruzioni")));
    QVERIFY(!pages.join(QString()).contains(QStringLiteral("Beta Cancellata")));
    // Each page carries the header built from the application name set in init, and each ends with
    // its own page number. The pattern anchors 'Pagina 1' or 'Pagina 2' at the end of a line.
    for (int page = 1; page <= 2; ++page) {
        QVERIFY(pages.at(page - 1).contains(QStringLiteral("Vellaro V2 - Anagrafica Committenti")));
        QVERIFY(pages.at(page - 1).contains(
            QRegularExpression(QStringLiteral("Pagina %1\\s*$").arg(page), QRegularExpression::MultilineOption)));
    }
    // Zeta's page is the second, and each label is checked next to the value stored for it.
    const QString zeta = pages.at(1);
    for (const char* expected : {"Tipologia",
                                 "Impresa Edile",
                                 "Partita IVA",
                                 "00743110157",
                                 "Codice Fiscale",
                                 "ZTACST",
                                 "Sede Legale / Residenza Anagrafica",
                                 "Comune",
                                 "MILANO",
                                 "Provincia",
                                 "Indirizzo",
                                 "VIA ROMA 1",
                                 "CAP",
                                 "20121",
                                 "Telefono",
                                 "02 1234567",
                                 "02 7654321",
                                 "Fax",
                                 "02 5555555",
                                 "E-mail",
                                 "zeta@example.it",
                                 "Sito Web",
                                 "www.zeta.it",
                                 "Dati Bancari",
                                 "BANCA DI PROVA",
                                 "N. Conto",
                                 "IT60 X 03069 01600 000000001234",
                                 "Sportello",
                                 "AGENZIA 1",
                                 "C.A.P."}) {
        // The failure message names the missing text.
        QVERIFY2(zeta.contains(QString::fromUtf8(expected)), expected);
    }
    // The bank codes of a slot come from its coordinate text.
    QVERIFY(zeta.contains(QRegularExpression(QStringLiteral("ABI\\s+03069"))));
    QVERIFY(zeta.contains(QRegularExpression(QStringLiteral("CAB\\s+01600"))));
}

// Printing is disabled until a client is loaded.
void ClientWindowTest::printShowsThePreview() {
    addClient(QStringLiteral("Gamma Srl"));
    openWindow();
    QVERIFY(!child<QAction>(window_, QStringLiteral("cstampa"))->isEnabled());
    lookUp(QStringLiteral("Gamma Srl"));
    // The print choice is scripted before cstampa is clicked. The preview is awaited with QTRY
    // because it may appear after the click returns.
    answerPrintChoice(QStringLiteral("modoAnteprima"));
    click("cstampa");
    QTRY_COMPARE(shownPreviews().size(), 1);
    QCOMPARE(shownPreviews().first()->windowTitle(), QStringLiteral("Stampa Anagrafica Committenti"));
}

void ClientWindowTest::mainWindowCommands() {
    // The disclaimer is accepted before the main window is built.
    acceptDisclaimer();
    addClient(QStringLiteral("Delta Srl"));
    addClient(QStringLiteral("Epsilon Spa"));
    auto* main = new app::MainWindow(false);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    answerPrintChoice(QStringLiteral("modoAnteprima"));
    // 'ctutto' prints every client to a preview with no registry window open.
    main->dispatch(QStringLiteral("ctutto"));
    QTRY_COMPARE(shownPreviews().size(), 1);
    QCOMPARE(shownPreviews().first()->windowTitle(), QStringLiteral("Stampa Anagrafica Committenti"));
    closePreviews();

    // 'clienti' opens the registry as the only MDI subwindow, and its name box lists both clients.
    main->dispatch(QStringLiteral("clienti"));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    auto* client = qobject_cast<ClientWindow*>(main->mdiArea()->subWindowList().first()->widget());
    QVERIFY(client);
    QCOMPARE(client->nameBox()->count(), 2);
    // Another window's record to open is shown when the window opens.
    main->mdiArea()->subWindowList().first()->close();
    util::ProgramState::instance().clientToOpen = QStringLiteral("Epsilon Spa");
    main->dispatch(QStringLiteral("clienti"));
    client = qobject_cast<ClientWindow*>(main->mdiArea()->subWindowList().first()->widget());
    QCOMPARE(client->mode(), Mode::Loaded);
    QCOMPARE(client->nameBox()->currentText(), QStringLiteral("Epsilon Spa"));
    // Closing the frame closes the window; loaded and not changed since: nothing asked.
    QPointer<app::MainWindow> frame(main);
    main->close();
    QTRY_VERIFY(frame.isNull());
    QCOMPARE(util::ProgramState::instance().clientToOpen, QString());
}

QTEST_MAIN(ClientWindowTest)
#include "tst_clientwindow.moc"
