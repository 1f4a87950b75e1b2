// The lists of the registries (Form7, Form14, Form11, Form21): what each lists, the empty row, the
// hand-over of the selected record to its registry window, the reload when that window saves, deletes or closes,
// "Ricerca", sorting, and the prints they start.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>

#include "FakeWindowHost.h"
#include "GridDriver.h"
#include "PdfPages.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "registries/ClientWindow.h"
#include "registries/FirmWindow.h"
#include "registries/RegistryListWindow.h"
#include "registries/RegistryLists.h"
#include "registries/SubcontractorWindow.h"
#include "registries/WorkerWindow.h"
#include "store/DataStore.h"
#include "util/ProgramState.h"

using registries::RegistryLists;
using registries::RegistryListWindow;
using Mode = registries::RegistryWindow::Mode;

namespace {

// addClient passes eliminato as -1 for a deleted client and 0 otherwise.
const char* const kAddClient =
    "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_COMUNE, PART_IVA, eliminato) VALUES (?, ?, ?, ?)";
// Firms are always inserted as not deleted.
const char* const kAddFirm = "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES (?, ?, 0)";
// Self-employed records carry their qualifica as text, and the tests pass -1 in eliminato for a
// deleted one.
const char* const kAddSubcontractor = "INSERT INTO ANAFORNITORI (RAG_SOCIALE, qualifica, eliminato) VALUES (?, ?, ?)";
// A job role; addRole returns its id so a worker row can point to it through ID_Q.
const char* const kAddRole = "INSERT INTO QUALIFICA (QUALIFICA) VALUES (?)";
// A worker with the columns the lists and prints read; addWorker fixes the comune, street, CAP and
// phone.
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_CESSAZIONE, COMUNE, PROV, VIA, CAP, TEL1) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// All helpers write to the work database opened by the store in init.
store::Database& work() {
    return store::DataStore::work();
}

// The lists leave out clients stored with eliminato -1.
void addClient(const QString& name, const QString& comune = QString(), const QString& vat = QString(),
               bool deleted = false) {
    work().execute(kAddClient, {name, comune, vat, deleted ? -1 : 0});
}

// Returns the new role's id from lastInsertId, for use as a worker's role.
qint64 addRole(const QString& role) {
    work().execute(kAddRole, {role});
    return work().lastInsertId();
}

// The lists leave out a worker whose end date is before today but still show one ending today. A
// null QDate is stored as an empty string.
void addWorker(const QString& staffNumber, const QString& surname, const QString& name, const QVariant& role,
               const QDate& end, const QString& province = QStringLiteral("MI")) {
    work().execute(kAddWorker,
                   {staffNumber, surname, name, role, end.toString(Qt::ISODate), QStringLiteral("MILANO"), province,
                    QStringLiteral("VIA ROMA 1"), QStringLiteral("20100"), QStringLiteral("02 1234567")});
}

using Show = RegistryListWindow* (*)();

}  // namespace

// Qt Test fixture for the four registry lists. Each test opens lists in a fake window host and
// drives them with clicks, keys and actions.
class RegistryListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void listsShowTheStoredRecords_data();
    void listsShowTheStoredRecords();
    void openSelectionHandsTheRecordOver_data();
    void openSelectionHandsTheRecordOver();
    void headerAndEmptyRowOpenNothing();
    void anOpenWindowShowsTheRecordHandedOver();
    void listFollowsItsRegistryWindow();
    void newRecordOpensTheWindowInNewState();
    void emptyRowOfTheFirmsOffersANewFirm();
    void searchNarrowsTheGrid_data();
    void searchNarrowsTheGrid();
    void headerClickSorts();
    void mainWindowCommandsOpenEachListOnce();
    void workerListsPrintEveryWorker();
    void subcontractorSelectionPrintsToPdf();

private:
    // Opens a list through one of the RegistryLists show functions and waits until it is exposed
    // and the host area is active.
    RegistryListWindow* show(Show show);
    // Triggers the action with that object name after checking it is visible and enabled, as a
    // user could only reach it then.
    void click(QWidget* window, const QString& key);
    // Returns the first sub-window widget of type Window in the host, or null.
    template <typename Window>
    Window* openRegistry() const;

    std::unique_ptr<TestDataRoot> root_;
    // Scripted answers to questions; cleanup checks that every scripted answer was asked for.
    std::unique_ptr<ScriptedPrompts> prompts_;
    // Supplies the file path returned when a print asks where to save.
    std::unique_ptr<ScriptedFiles> files_;
    // Records the files handed to the desktop to open, read back as openedFiles.
    std::unique_ptr<ScriptedDesktop> desktop_;
    // Its child area holds the sub-windows that lists and registry windows open in.
    std::unique_ptr<FakeWindowHost> host_;
    // Folder for the PDFs written by the print tests.
    std::unique_ptr<QTemporaryDir> dir_;
};

void RegistryListsTest::init() {
    // The footers expected in the print tests begin with this application name.
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    // Clears shared program state, such as list-open flags and pending hand-overs, left by an
    // earlier test.
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    files_ = std::make_unique<ScriptedFiles>();
    desktop_ = std::make_unique<ScriptedDesktop>();
    host_ = std::make_unique<FakeWindowHost>();
    // A large area so that the lists and registry windows fit side by side.
    host_->childArea()->resize(1500, 1000);
    dir_ = std::make_unique<QTemporaryDir>();
}

void RegistryListsTest::cleanup() {
    // Any print preview is closed before the windows are deleted.
    closePreviews();
    // The windows go without their closing questions: each test says what it expects of them.
    for (QMdiSubWindow* child : host_->childArea()->subWindowList()) {
        delete child;
    }
    // Runs events still pending from the deleted windows before the host is destroyed.
    QCoreApplication::processEvents();
    host_.reset();
    // Fails the test if a scripted answer was set up but never asked for.
    prompts_->verifyAllAsked();
    prompts_.reset();
    files_.reset();
    desktop_.reset();
    // Closes the work database before the data root that holds its file is removed.
    store::DataStore::close();
    root_.reset();
}

RegistryListWindow* RegistryListsTest::show(Show show) {
    RegistryListWindow* list = show();
    host_->childArea()->activateWindow();
    // A list that never appears fails the test here, reported with this helper's file and line.
    if (!list || !QTest::qWaitForWindowExposed(list) || !QTest::qWaitForWindowActive(host_->childArea())) {
        QTest::qFail("list not shown", __FILE__, __LINE__);
    }
    return list;
}

void RegistryListsTest::click(QWidget* window, const QString& key) {
    // child looks the action up by its object name under the window.
    auto* action = child<QAction>(window, key);
    // The key is printed when the check fails.
    QVERIFY2(action->isVisible() && action->isEnabled(), qPrintable(key));
    action->trigger();
}

template <typename Window>
Window* RegistryListsTest::openRegistry() const {
    // Checks sub-windows in the host's order; qobject_cast gives null for widgets of other types.
    for (QMdiSubWindow* child : host_->childArea()->subWindowList()) {
        if (auto* window = qobject_cast<Window*>(child->widget())) {
            return window;
        }
    }
    return nullptr;
}

// Rows: the show function, the list's object name, column 0 from top to bottom, and the first
// header captions.
void RegistryListsTest::listsShowTheStoredRecords_data() {
    QTest::addColumn<Show>("list");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("header");

    // Clients are listed in name order with the deleted one left out; every list ends with one
    // empty row, written here as {}.
    QTest::newRow("clients without the deleted one")
        << &RegistryLists::showClients << QStringLiteral("Form14")
        << QStringList{QStringLiteral("Bianchi & Figli"),
                       QStringLiteral("D'Amico Srl"),
                       QStringLiteral("Perché Sì Spa"),
                       {}}
        << QStringList{QStringLiteral("Committente"), QStringLiteral("Telefono")};
    // Verdi left yesterday and is hidden; Neri ends today and is still listed. Workers are shown
    // as surname then name.
    QTest::newRow("workers without the one who left")
        << &RegistryLists::showWorkers << QStringLiteral("Form21")
        << QStringList{QStringLiteral("Neri Anna"), QStringLiteral("Rossi Mario"), {}}
        << QStringList{QStringLiteral("Lavoratore"), QStringLiteral("Matricola")};
    QTest::newRow("self-employed without the deleted one")
        << &RegistryLists::showSubcontractors << QStringLiteral("Form11")
        << QStringList{QStringLiteral("Elettricista Uno"), QStringLiteral("Idraulico Due"), {}}
        << QStringList{QStringLiteral("Autonomo"), QStringLiteral("Telefono")};
    // The firm list's second header caption is empty.
    QTest::newRow("firms") << &RegistryLists::showCompanies << QStringLiteral("Form7")
                           << QStringList{QStringLiteral("Impresa Alfa"), {}}
                           << QStringList{QStringLiteral("Azienda"), QString()};
}

void RegistryListsTest::listsShowTheStoredRecords() {
    QFETCH(Show, list);
    QFETCH(QString, objectName);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, header);
    // Every row sets up data for all four registries, but only the list under test is opened.
    addClient(QStringLiteral("Perché Sì Spa"));
    addClient(QStringLiteral("D'Amico Srl"));
    addClient(QStringLiteral("Cancellato Srl"), {}, {}, true);
    addClient(QStringLiteral("Bianchi & Figli"));
    const qint64 mason = addRole(QStringLiteral("Muratore"));
    // An end date far in the future: still employed.
    addWorker(QStringLiteral("2"), QStringLiteral("Rossi"), QStringLiteral("Mario"), mason, QDate(2100, 1, 1));
    addWorker(QStringLiteral("3"), QStringLiteral("Verdi"), QStringLiteral("Luca"), mason,
              QDate::currentDate().addDays(-1));
    // Neri has no role and her end date is today.
    addWorker(QStringLiteral("10"), QStringLiteral("Neri"), QStringLiteral("Anna"), {}, QDate::currentDate());
    work().execute(kAddSubcontractor, {QStringLiteral("Idraulico Due"), QStringLiteral("Idraulico"), 0});
    work().execute(kAddSubcontractor, {QStringLiteral("Elettricista Uno"), QStringLiteral("Elettricista"), 0});
    work().execute(kAddSubcontractor, {QStringLiteral("Tolto Tre"), QStringLiteral("Idraulico"), -1});
    work().execute(kAddFirm, {QStringLiteral("Impresa Alfa"), QStringLiteral("IA")});

    RegistryListWindow* window = show(list);
    QVERIFY(window);
    QCOMPARE(window->objectName(), objectName);
    // Picks the ProgramState flag for this list through a pointer to member and checks it is
    // raised while the list is open.
    QVERIFY(util::ProgramState::instance().*
            (objectName == QStringLiteral("Form14")   ? &util::ProgramState::clientListOpen
             : objectName == QStringLiteral("Form21") ? &util::ProgramState::workerListOpen
             : objectName == QStringLiteral("Form11") ? &util::ProgramState::subcontractorListOpen
                                                      : &util::ProgramState::companyListOpen));
    // The records in name order, then one empty row.
    QCOMPARE(column(window->grid(), 0), listed);
    // Only as many captions are checked as the row names.
    for (int i = 0; i < header.size(); ++i) {
        QCOMPARE(window->grid()->model()->headerData(i, Qt::Horizontal).toString(), header.at(i));
    }
    if (objectName == QStringLiteral("Form21")) {
        // A worker without a job role is listed with an empty "Qualifica".
        QCOMPARE(window->grid()->cellText(0, 4), QString());
        // Row 1 is Rossi, linked to the Muratore role; row 0, Neri, has none.
        QCOMPARE(window->grid()->cellText(1, 4), QStringLiteral("Muratore"));
    }
    // Closing the list lowers its flag.
    window->parentWidget()->close();
    QVERIFY(!util::ProgramState::instance().clientListOpen);
    QVERIFY(!util::ProgramState::instance().workerListOpen);
}

// Rows: the show function, the object name of its open action, the text listed in column 0, and
// what the registry window's name box then shows.
void RegistryListsTest::openSelectionHandsTheRecordOver_data() {
    QTest::addColumn<Show>("list");
    QTest::addColumn<QString>("openKey");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("shown");  // what the registry window's first box shows

    QTest::newRow("client") << &RegistryLists::showClients << QStringLiteral("elclapri")
                            << QStringLiteral("D'Amico Srl") << QStringLiteral("D'Amico Srl");
    QTest::newRow("self-employed") << &RegistryLists::showSubcontractors << QStringLiteral("elazapri")
                                   << QStringLiteral("Elettricista Uno") << QStringLiteral("Elettricista Uno");
    // A worker is listed as surname plus name, but the worker window's name box shows the surname
    // alone.
    QTest::newRow("worker") << &RegistryLists::showWorkers << QStringLiteral("elazapri")
                            << QStringLiteral("Rossi Mario") << QStringLiteral("Rossi");
    QTest::newRow("firm") << &RegistryLists::showCompanies << QStringLiteral("elazapri")
                          << QStringLiteral("Impresa Alfa") << QStringLiteral("Impresa Alfa");
}

void RegistryListsTest::openSelectionHandsTheRecordOver() {
    QFETCH(Show, list);
    QFETCH(QString, openKey);
    QFETCH(QString, listed);
    QFETCH(QString, shown);
    addClient(QStringLiteral("Alfa Srl"));
    addClient(QStringLiteral("D'Amico Srl"));
    work().execute(kAddSubcontractor, {QStringLiteral("Elettricista Uno"), QStringLiteral("Elettricista"), 0});
    addWorker(QStringLiteral("7"), QStringLiteral("Bruni"), QStringLiteral("Ada"), addRole(QStringLiteral("Autista")),
              QDate(2100, 1, 1));
    // Rossi has no role; Bruni, who has one, sorts before him in the list.
    addWorker(QStringLiteral("8"), QStringLiteral("Rossi"), QStringLiteral("Mario"), {}, QDate(2100, 1, 1));
    work().execute(kAddFirm, {QStringLiteral("Impresa Alfa"), QStringLiteral("IA")});

    RegistryListWindow* window = show(list);
    // Finds the row by its column 0 text; a negative row means the record is not listed.
    const int row = rowWithText(window->grid(), 0, listed);
    QVERIFY(row >= 0);
    QVERIFY(!child<QAction>(window, openKey)->isEnabled());  // nothing selected yet
    clickRow(window->grid(), row);
    click(window, openKey);
    // Waits until the registry window has opened next to the list, making two sub-windows.
    QTRY_VERIFY(host_->childArea()->subWindowList().size() == 2);
    auto* registry = qobject_cast<registries::RegistryWindow*>(host_->childArea()->activeSubWindow()->widget());
    QVERIFY(registry);
    // The window opens loaded with the handed-over record rather than empty.
    QCOMPARE(registry->mode(), Mode::Loaded);
    QCOMPARE(registry->nameBox()->currentText(), shown);
    if (auto* worker = qobject_cast<registries::WorkerWindow*>(registry)) {
        // Staff number 8 and the given name show the window loaded Rossi's record, not Bruni's.
        QCOMPARE(worker->staffNumberField()->text(), QStringLiteral("8"));
        QCOMPARE(worker->givenNameBox()->currentText(), QStringLiteral("Mario"));
    }
}

void RegistryListsTest::headerAndEmptyRowOpenNothing() {
    addClient(QStringLiteral("Alfa Srl"));
    RegistryListWindow* window = show(&RegistryLists::showClients);
    // A click on the header sorts; it selects no record.
    QHeaderView* header = window->grid()->horizontalHeader();
    // Clicks 5 pixels into the first header section.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, 5));
    QVERIFY(!window->selectedRecord());
    QVERIFY(!child<QAction>(window, QStringLiteral("elclapri"))->isEnabled());
    // The empty row after the last: no record, nothing opens (also by a double click or Enter).
    clickRow(window->grid(), 1);
    // The empty row is index 1, after the only client.
    QVERIFY(!window->selectedRecord());
    // Dispatching the open action, a double click and Enter on the empty row all leave the list as
    // the only sub-window.
    window->dispatch(QStringLiteral("elclapri"));
    doubleClickRow(window->grid(), 1);
    QTest::keyClick(window->grid(), Qt::Key_Return);
    QCOMPARE(host_->childArea()->subWindowList().size(), 1);
    // The elclstampa action stays disabled while no record is selected.
    QVERIFY(!child<QAction>(window, QStringLiteral("elclstampa"))->isEnabled());
    // The record row: a double click opens it.
    doubleClickRow(window->grid(), 0);
    // Waits for the registry window opened by the double click on row 0.
    QTRY_COMPARE(host_->childArea()->subWindowList().size(), 2);
}

void RegistryListsTest::anOpenWindowShowsTheRecordHandedOver() {
    addClient(QStringLiteral("Alfa Srl"));
    addClient(QStringLiteral("Beta Srl"));
    RegistryListWindow* list = show(&RegistryLists::showClients);
    clickRow(list->grid(), 0);
    click(list, QStringLiteral("elclapri"));
    auto* client = openRegistry<registries::ClientWindow>();
    QVERIFY(client);
    QCOMPARE(client->nameBox()->currentText(), QStringLiteral("Alfa Srl"));
    // An unsaved edit to Alfa's cf field, which the next hand-over must write.
    child<QLineEdit>(client, QStringLiteral("cf"))->setText(QStringLiteral("ALFCF"));
    // Beta from the list: the window already open saves Alfa and shows Beta.
    host_->childArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
    clickRow(list->grid(), 1);
    click(list, QStringLiteral("elclapri"));
    QCOMPARE(host_->childArea()->subWindowList().size(), 2);
    QCOMPARE(client->mode(), Mode::Loaded);
    QCOMPARE(client->nameBox()->currentText(), QStringLiteral("Beta Srl"));
    // Reads the database to prove the edit was written, not only shown.
    QCOMPARE(work().scalar("SELECT COD_FISCALE FROM ANACLIENTI WHERE RAG_SOCIALE = 'Alfa Srl'").toString(),
             QStringLiteral("ALFCF"));
}

void RegistryListsTest::listFollowsItsRegistryWindow() {
    addClient(QStringLiteral("Alfa Srl"));
    addClient(QStringLiteral("Beta Srl"));
    RegistryListWindow* list = show(&RegistryLists::showClients);
    // A search set before the changes, so the test can show that the reloads keep it.
    list->searchBox()->setText(QStringLiteral("srl"));
    // Row 1 is Beta Srl, the second of the two matches.
    clickRow(list->grid(), 1);
    click(list, QStringLiteral("elclapri"));
    auto* client = openRegistry<registries::ClientWindow>();
    QVERIFY(client);
    // Deleted in the client window: gone from the open list at once.
    prompts_->expectQuestion(true);
    client->dispatch(QStringLiteral("celimina"));
    QTRY_COMPARE(column(list->grid(), 0), (QStringList{QStringLiteral("Alfa Srl"), {}}));
    // Saved in the client window: in the list at once, and still there once the window closes.
    client->dispatch(QStringLiteral("cnuovo"));
    // A new client, Gamma Srl, is typed and saved in the same window.
    typeInto(client->nameBox(), QStringLiteral("Gamma Srl"));
    client->dispatch(QStringLiteral("csalva"));
    QTRY_COMPARE(column(list->grid(), 0), (QStringList{QStringLiteral("Alfa Srl"), QStringLiteral("Gamma Srl"), {}}));
    // After cuscita, the list still shows Gamma.
    client->dispatch(QStringLiteral("cuscita"));
    QTRY_COMPARE(column(list->grid(), 0), (QStringList{QStringLiteral("Alfa Srl"), QStringLiteral("Gamma Srl"), {}}));
    QCOMPARE(list->searchBox()->text(), QStringLiteral("srl"));  // the search stays
}

void RegistryListsTest::newRecordOpensTheWindowInNewState() {
    addClient(QStringLiteral("Alfa Srl"));
    RegistryListWindow* list = show(&RegistryLists::showSubcontractors);
    // The list's elaznuovaanagrafica action opens the self-employed window without a record.
    click(list, QStringLiteral("elaznuovaanagrafica"));
    auto* window = openRegistry<registries::SubcontractorWindow>();
    QVERIFY(window);
    QCOMPARE(window->mode(), Mode::New);
    // Nothing is left waiting in shared state to be handed over.
    QVERIFY(util::ProgramState::instance().subcontractorToOpen.isEmpty());
    // A worker list's "Nuova Anagrafica" on the worker window already open, loaded: saved, then New.
    addWorker(QStringLiteral("5"), QStringLiteral("Rossi"), QStringLiteral("Mario"), {}, QDate(2100, 1, 1));
    RegistryListWindow* workers = show(&RegistryLists::showWorkers);
    clickRow(workers->grid(), 0);
    click(workers, QStringLiteral("elazapri"));
    auto* worker = openRegistry<registries::WorkerWindow>();
    QVERIFY(worker);
    QCOMPARE(worker->mode(), Mode::Loaded);
    // The worker list is made active again before its action is triggered.
    host_->childArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(workers->parentWidget()));
    click(workers, QStringLiteral("elaznuovaanagrafica"));
    // The window already open, not a new one, switches to New.
    QCOMPARE(worker->mode(), Mode::New);
}

void RegistryListsTest::emptyRowOfTheFirmsOffersANewFirm() {
    RegistryListWindow* list = show(&RegistryLists::showCompanies);
    QCOMPARE(list->grid()->rowCount(), 1);  // no firm: the empty row only
    // The first click on the empty row is answered no, so nothing opens.
    prompts_->expectQuestion(false);
    clickRow(list->grid(), 0);
    // The scripted prompts record the title and text of the question asked.
    QCOMPARE(prompts_->last().title, QStringLiteral("Azienda Inesistente"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Inserire nuova Azienda?"));
    QCOMPARE(host_->childArea()->subWindowList().size(), 1);
    // Answered yes, the second click opens the firm window in New mode.
    prompts_->expectQuestion(true);
    clickRow(list->grid(), 0);
    auto* firm = openRegistry<registries::FirmWindow>();
    QVERIFY(firm);
    QCOMPARE(firm->mode(), Mode::New);
}

// Column 0 after typing; a search that finds nothing leaves only the empty row.
void RegistryListsTest::searchNarrowsTheGrid_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");

    // The four clients in name order, then the empty row.
    const QStringList all{QStringLiteral("Bianchi Mario"),
                          QStringLiteral("Città Nuova Spa"),
                          QStringLiteral("D'Angelo Srl"),
                          QStringLiteral("Rossi Costruzioni"),
                          {}};
    QTest::newRow("nothing typed") << QString() << all;
    QTest::newRow("part of a name, any case")
        << QStringLiteral("ROSS") << QStringList{QStringLiteral("Rossi Costruzioni"), {}};
    // citta matches Città: accents are ignored when comparing.
    QTest::newRow("accent not typed") << QStringLiteral("citta") << QStringList{QStringLiteral("Città Nuova Spa"), {}};
    // A typed right single quote matches the plain apostrophe stored in D'Angelo.
    QTest::newRow("typographic apostrophe")
        << QStringLiteral("d’ang") << QStringList{QStringLiteral("D'Angelo Srl"), {}};
    // Digits match the VAT number; only Bianchi's contains 0123.
    QTest::newRow("VAT number") << QStringLiteral("0123") << QStringList{QStringLiteral("Bianchi Mario"), {}};
    // Each word must match some column: milano matches the comune and srl the name, so only
    // D'Angelo has both.
    QTest::newRow("comune and name, two words")
        << QStringLiteral("milano srl") << QStringList{QStringLiteral("D'Angelo Srl"), {}};
    QTest::newRow("comune") << QStringLiteral("milano")
                            << QStringList{QStringLiteral("Bianchi Mario"), QStringLiteral("D'Angelo Srl"), {}};
    QTest::newRow("nothing found") << QStringLiteral("zzz") << QStringList{QString()};
}

void RegistryListsTest::searchNarrowsTheGrid() {
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    addClient(QStringLiteral("Rossi Costruzioni"), QStringLiteral("TORINO"), QStringLiteral("09876543210"));
    addClient(QStringLiteral("Bianchi Mario"), QStringLiteral("MILANO"), QStringLiteral("01234567890"));
    addClient(QStringLiteral("D'Angelo Srl"), QStringLiteral("MILANO"), QStringLiteral("11111111111"));
    addClient(QStringLiteral("Città Nuova Spa"), QStringLiteral("FORLI'"), QStringLiteral("22222222222"));
    RegistryListWindow* list = show(&RegistryLists::showClients);
    clickRow(list->grid(), 2);  // D'Angelo Srl
    // After elazcerca, the search box must have focus before typing starts.
    click(list, QStringLiteral("elazcerca"));
    QTRY_VERIFY(list->searchBox()->hasFocus());
    // ASCII characters go in as key clicks; others are inserted directly, since keyClick takes a
    // Latin-1 char.
    for (const QChar c : typed) {
        if (c.unicode() < 128) {
            QTest::keyClick(list->searchBox(), c.toLatin1());
        } else {
            list->searchBox()->insert(c);  // as a keyboard layout or a paste gives it
        }
    }
    QCOMPARE(column(list->grid(), 0), found);
    // The record selected stays selected while shown; hidden, no other takes its place.
    QCOMPARE(list->selectedRecord().has_value(), found.contains(QStringLiteral("D'Angelo Srl")));
    // Two entries means one record plus the empty row.
    if (found.size() == 2) {
        // Enter on the one record found opens it.
        QTest::keyClick(list->searchBox(), Qt::Key_Return);
        auto* client = openRegistry<registries::ClientWindow>();
        QVERIFY(client);
        QCOMPARE(client->nameBox()->currentText(), found.first());
    }
}

void RegistryListsTest::headerClickSorts() {
    // Staff numbers chosen so that text order (10, 100, 9) differs from number order (9, 10, 100).
    for (const char* staff : {"10", "9", "100"}) {
        addWorker(QString::fromLatin1(staff), QStringLiteral("Nome%1").arg(QString::fromLatin1(staff)),
                  QStringLiteral("X"), {}, QDate(2100, 1, 1));
    }
    RegistryListWindow* list = show(&RegistryLists::showWorkers);
    QHeaderView* header = list->grid()->horizontalHeader();
    // Column 1 is the staff number; the click lands 5 pixels into its section.
    const QPoint staffHeader(header->sectionViewportPosition(1) + 5, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, staffHeader);
    // The first click sorts by number ascending, and the empty row stays last.
    QCOMPARE(column(list->grid(), 1),
             (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100"), {}}));
    // A second click on the same header reverses the order; the empty row still ends the list.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, staffHeader);
    QCOMPARE(column(list->grid(), 1),
             (QStringList{QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9"), {}}));
    // The selected worker is the one opened, whatever the order.
    clickRow(list->grid(), 0);
    // The selection follows the sorted rows, so row 0 gives staff number 100.
    QCOMPARE(list->selectedRecord()->text(QStringLiteral("MATRICOLA")), QStringLiteral("100"));
}

void RegistryListsTest::mainWindowCommandsOpenEachListOnce() {
    // The commands are the main window's; the lists they show are raised, never doubled.
    for (Show show : {&RegistryLists::showCompanies, &RegistryLists::showClients, &RegistryLists::showSubcontractors,
                      &RegistryLists::showWorkers}) {
        // Calling a show function twice returns the same window.
        QCOMPARE(show(), show());
    }
    // Four lists, one sub-window each.
    QCOMPARE(host_->childArea()->subWindowList().size(), 4);
    QVERIFY(host_->childArea()->activeSubWindow()->isMaximized());  // the worker list fills the frame
}

void RegistryListsTest::workerListsPrintEveryWorker() {
    const qint64 mason = addRole(QStringLiteral("Muratore"));
    addWorker(QStringLiteral("1"), QStringLiteral("D'Alessio"), QStringLiteral("Niccolò"), mason, QDate(2100, 1, 1));
    // Verdi left yesterday and has no province; the grid hides him, but the full print includes
    // him.
    addWorker(QStringLiteral("2"), QStringLiteral("Verdi"), QStringLiteral("Luca"), {},
              QDate::currentDate().addDays(-1), QString());
    RegistryListWindow* list = show(&RegistryLists::showWorkers);
    QCOMPARE(column(list->grid(), 0), (QStringList{QStringLiteral("D'Alessio Niccolò"), {}}));

    const QString complete = dir_->filePath(QStringLiteral("elenco.pdf"));
    // The save path the full print is written to.
    files_->answer(complete);
    // Answers the print choice with the modoPdf option.
    answerPrintChoice(QStringLiteral("modoPdf"));
    // elazstampa2 writes the full list to the chosen path, and the PDF is then handed to the
    // desktop to open.
    list->dispatch(QStringLiteral("elazstampa2"));
    QCOMPARE(desktop_->openedFiles, QStringList{complete});
    const QString text = pdfText(complete).simplified();  // a long address wraps in its cell
    // Heading, columns, both workers with role and address, the footer and the page number.
    for (const char* expected : {"ELENCO DIPENDENTI", "Nome", "Matricola", "Telefono", "Cellulare", "Indirizzo",
                                 "D'Alessio Niccolò", "Muratore", "VIA ROMA 1 - 20100 MILANO (MI)", "Verdi Luca",
                                 "VIA ROMA 1 - 20100 MILANO", "Vellaro V2 - Elenco Lavoratori", "Pagina 1"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
    QVERIFY(!text.contains(QStringLiteral("()")));  // no province: no empty brackets

    const QString reduced = dir_->filePath(QStringLiteral("ridotto.pdf"));
    files_->answer(reduced);
    answerPrintChoice(QStringLiteral("modoPdf"));
    // elazstampa3 gives the reduced print, which still lists Verdi and the Matricola column.
    list->dispatch(QStringLiteral("elazstampa3"));
    const QString plain = pdfText(reduced);
    QVERIFY(plain.contains(QStringLiteral("Verdi Luca")));
    QVERIFY(plain.contains(QStringLiteral("Matricola")));
    // No phone, address or role appears in the reduced print.
    for (const char* personal : {"Telefono", "02 1234567", "VIA ROMA", "Muratore"}) {
        QVERIFY2(!plain.contains(QString::fromUtf8(personal)), personal);
    }
}

void RegistryListsTest::subcontractorSelectionPrintsToPdf() {
    work().execute(kAddSubcontractor, {QStringLiteral("Dell'Acqua Giò"), QStringLiteral("Idraulico"), 0});
    RegistryListWindow* list = show(&RegistryLists::showSubcontractors);
    // Printing needs a selected record.
    QVERIFY(!child<QAction>(list, QStringLiteral("elazstampa"))->isEnabled());
    clickRow(list->grid(), 0);
    const QString path = dir_->filePath(QStringLiteral("autonomo.pdf"));
    files_->answer(path);
    answerPrintChoice(QStringLiteral("modoPdf"));
    // Prints the selected record to path; the PDF holds its name, qualifica, the extra sections
    // and the footer.
    click(list, QStringLiteral("elazstampa"));
    const QString text = pdfText(path);
    for (const char* expected : {"Dell'Acqua Giò", "Idraulico", "Informazioni Aggiuntive", "Dati Bancari",
                                 "Nessun conto corrente registrato.", "Vellaro V2 - Anagrafica Fornitori"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
    // A cancelled choice prints nothing.
    whenModal([](QDialog* dialog) { dialog->reject(); });
    // whenModal rejects the next dialog, so this second print writes nothing.
    click(list, QStringLiteral("elazstampa"));
    // openedFiles still holds only the first PDF.
    QCOMPARE(desktop_->openedFiles.size(), 1);
}

// Builds a full application object, since these tests show widgets.
QTEST_MAIN(RegistryListsTest)
#include "tst_registrylists.moc"
