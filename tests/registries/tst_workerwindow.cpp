// The worker registry (Dipendenti): every column kept, the end-date convention, surname and name
// searches with namesakes, the required data, deletion with everything tied to the worker, the
// learnt lists, the closing questions, the lists with their deadlines and the worker to open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "GridDriver.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "registries/TrainingDialog.h"
#include "registries/WorkerListPage.h"
#include "registries/WorkerWindow.h"
#include "store/DataStore.h"
#include "util/ProgramState.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/RowDeletionMenu.h"

using registries::TrainingDialog;
using registries::WorkerWindow;
using Mode = registries::RegistryWindow::Mode;

namespace {

// Gives every seeded worker the lowest ID_Q in QUALIFICA as role, so no test has to choose one;
// end and birth dates are bound as given, and a null QVariant stores NULL.
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_CESSAZIONE, DATA_NASCITA) "
    "VALUES (?, ?, ?, (SELECT MIN(ID_Q) FROM QUALIFICA), ?, ?)";
const char* const kWorker = "SELECT * FROM ANAPERSONALE WHERE CODICE_PERS = ?";
// Ordered by key, so namesakes come back in insertion order and a size of 1 proves a single stored
// row.
const char* const kWorkersNamed = "SELECT * FROM ANAPERSONALE WHERE COGNOME = ? ORDER BY CODICE_PERS";
const char* const kAddCourse = "INSERT INTO FORMAZIONE (codice_pers, Argomento, data_corso) VALUES (?, ?, ?)";
const char* const kAddDpi = "INSERT INTO PROTEZIONE (codice_pers, DPI, data_dpi) VALUES (?, ?, ?)";
// The judgement is fixed in the SQL; only the worker, the visit date and the expiry are bound.
const char* const kAddVisit =
    "INSERT INTO SORVEGLIANZA_SANITARIA (codice_pers, DATA_VISITA, GIUDIZIO, SCADENZA) VALUES (?, ?, 'idoneo', ?)";
// Sums the worker's own row and its courses, DPI and visits, all bound through the one parameter
// ?1: a worker seeded with one of each gives 4, and a full deletion gives 0.
const char* const kCount =
    "SELECT (SELECT COUNT(*) FROM ANAPERSONALE WHERE CODICE_PERS = ?1) + "
    "(SELECT COUNT(*) FROM FORMAZIONE WHERE codice_pers = ?1) + (SELECT COUNT(*) FROM PROTEZIONE WHERE codice_pers = "
    "?1) "
    "+ (SELECT COUNT(*) FROM SORVEGLIANZA_SANITARIA WHERE codice_pers = ?1)";
// A temporary trigger that aborts every update of ANAPERSONALE with 'disco pieno'; selects still
// work, so a worker can be loaded but not saved, and the message is expected in the error prompt.
const char* const kFailingUpdate =
    "CREATE TEMP TRIGGER worker_test_failure BEFORE UPDATE ON ANAPERSONALE "
    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";

store::Database& work() {
    return store::DataStore::work();
}

// Defaults to an end date of 2100-01-01, the value a new worker is stored with while still
// employed; returns the new key through lastInsertId, so no other insert may run in between.
qint64 addWorker(const QString& staffNumber, const QString& surname, const QString& name,
                 const QVariant& endDate = QStringLiteral("2100-01-01"), const QVariant& born = QVariant()) {
    work().execute(kAddWorker, {staffNumber, surname, name, endDate, born});
    return work().lastInsertId();
}

// Returns every entry in order, duplicates included, so whole picker contents can be compared.
QStringList entries(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items.append(box->itemText(i));
    }
    return items;
}

}  // namespace

// Each slot starts from a reset program state, a fresh data root and fresh prompts; most tests
// open one window, while closingQuestions opens several in turn.
class WorkerWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void everyColumnIsStoredShownAndWrittenBack();
    void endedWorkersLeaveThePickersButStillLoad();
    void namesakesAreToldApartByStaffNumber();
    void requiredData_data();
    void requiredData();
    void anUnknownNameOffersANewWorker();
    void deletionTakesEverythingTiedToTheWorker();
    void aWorkerOnAPosIsNotDeleted();
    void aStoreFailureKeepsWhatWasTyped();
    void learntListsGrowOnce();
    void closingQuestions();
    void theNewestRoleFollowsTheRoleDialog();
    void listsShowDeadlinesInColour();
    void rowMenuDeletesAndChangesDates();
    void theWorkerToOpenIsShownByStaffNumber();
    void clickingTheSurnameSavesAndStartsANewSearch();
    void theSheetIsPrintedThroughThePrintChoice();

private:
    WorkerWindow* openWindow();
    void search(const QString& surname, const QString& name);
    void click(const char* key);
    void fillNew(const QString& surname, const QString& name, const QString& staffNumber, bool withRole = true);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    // A QPointer clears itself when the window is deleted, for instance by a close with
    // delete-on-close set, so cleanup deletes only a window still alive.
    QPointer<WorkerWindow> window_;
};

void WorkerWindowTest::init() {
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    // ProgramState is process-wide; the reset clears values such as workerWindowOpen and
    // workerToOpen that an earlier test may have left.
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void WorkerWindowTest::cleanup() {
    if (window_) {
        // Deleting directly instead of closing skips the closing questions the window can ask, and
        // the window is gone before the store it uses is closed.
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window_.data();
    }
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

WorkerWindow* WorkerWindowTest::openWindow() {
    window_ = new WorkerWindow();
    showActive(window_);
    return window_;
}

// Follows the user's order: the surname is typed, listNames fills the name picker for it, then the
// name is typed and loadNamed loads the match.
void WorkerWindowTest::search(const QString& surname, const QString& name) {
    window_->surnameBox()->setEditText(surname);
    window_->listNames();
    window_->givenNameBox()->setEditText(name);
    window_->loadNamed();
}

void WorkerWindowTest::click(const char* key) {
    // Commands go by key: the tests use "cnuovo" to start a new worker, "csalva" to store it,
    // "csalvab" to save a loaded one, "celimina" to delete and "cstampa" to print.
    window_->dispatch(QLatin1String(key));
}

void WorkerWindowTest::fillNew(const QString& surname, const QString& name, const QString& staffNumber, bool withRole) {
    click("cnuovo");
    window_->surnameBox()->setEditText(surname);
    window_->givenNameBox()->setEditText(name);
    window_->staffNumberField()->setText(staffNumber);
    // Index -1 leaves no role chosen, which the required-data checks expect to be refused.
    window_->roleBox()->setCurrentIndex(withRole ? window_->roleBox()->findText(QStringLiteral("Dirigente")) : -1);
}

void WorkerWindowTest::everyColumnIsStoredShownAndWrittenBack() {
    openWindow();
    fillNew(QStringLiteral("D'Angelo"), QStringLiteral("Nicolò"), QStringLiteral("M-01"));
    // Every kind of field: texts, learnt lists, dates, tick boxes, the hidden ones; a 300-character
    // paste is cut at the field's end.
    const QStringList texts = {"CodiceFiscale", "cap",       "Cellulare", "Figli",     "FigliMinori", "Scarpe",
                               "Pantaloni",     "Camicie",   "Magliette", "Salopette", "Guanti",      "Libretto",
                               "Protocollo",    "Anzianita", "Livello",   "Costo"};
    // Each text field gets the first two letters of its own object name, so a stored value shows
    // which field filled it: "Guanti" becomes "Gu" in MAGLIONI, "Costo" becomes "Co" in costo.
    for (const QString& name : texts) {
        child<QLineEdit>(window_, name)->setText(name.left(2));
    }
    // 300 nines are pasted; the stored CAP is "99999", five characters.
    child<QLineEdit>(window_, QStringLiteral("cap"))->setText(QString(300, u'9'));
    child<QComboBox>(window_, QStringLiteral("Indirizzo"))->setEditText(QStringLiteral("Via dell'Orto 3"));
    child<QComboBox>(window_, QStringLiteral("TipoAssunzione"))->setEditText(QStringLiteral("Tempo Determinato"));
    child<QComboBox>(window_, QStringLiteral("Ufficio"))->setEditText(QStringLiteral("Ufficio di Forlì"));
    // A leap day, to check that 29 February 1980 is stored and shown unchanged.
    child<util::DatePicker>(window_, QStringLiteral("DataNascita"))->setDateOrEmpty(QDate(1980, 2, 29));
    child<util::DatePicker>(window_, QStringLiteral("DataRilascio"))->setDateOrEmpty(QDate(2001, 5, 4));
    child<QCheckBox>(window_, QStringLiteral("Coniuge"))->setChecked(true);
    child<QCheckBox>(window_, QStringLiteral("Conferma"))->setChecked(true);
    child<QLineEdit>(window_, QStringLiteral("TelefonoFisso"))->setText(QStringLiteral("02"));
    click("csalva");

    // Stored once, shown loaded with its lists open.
    const QList<store::DbRow> rows = work().select(kWorkersNamed, {QStringLiteral("D'Angelo")});
    QCOMPARE(rows.size(), 1);
    const store::DbRow row = rows.first();
    // After storing a new worker the window is Loaded and the Courses page is enabled.
    QCOMPARE(window_->mode(), Mode::Loaded);
    QVERIFY(window_->tabs()->isTabEnabled(WorkerWindow::Courses));
    QCOMPARE(row.text("NOME"), QStringLiteral("Nicolò"));
    QCOMPARE(row.text("CAP"), QStringLiteral("99999"));
    QCOMPARE(row.text("TEL1"), QStringLiteral(" "));  // a prefix alone is no number
    QCOMPARE(row.text("COD_FISCALE"), QStringLiteral("Co"));
    QCOMPARE(row.text("MAGLIONI"), QStringLiteral("Gu"));
    QCOMPARE(row.text("costo"), QStringLiteral("Co"));
    QCOMPARE(row.text("LIVELLO"), QStringLiteral("Li"));
    QCOMPARE(row.text("UFFICIO"), QStringLiteral("Ufficio di Forlì"));
    QCOMPARE(row.text("VIA"), QStringLiteral("Via dell'Orto 3"));
    QCOMPARE(row.text("SALOPETTE"), QStringLiteral("Sa"));
    QCOMPARE(row.text("CELLULARE"), QStringLiteral("Ce"));
    QCOMPARE(row.text("TIT_STUDIO"), QStringLiteral(" "));  // an empty text is a single blank
    QCOMPARE(row.date("DATA_NASCITA"), QDate(1980, 2, 29));
    QCOMPARE(row.date("data_rilascio"), QDate(2001, 5, 4));
    // A date left empty is stored as NULL, except the end date, which is stored as 2100-01-01.
    QVERIFY(row.isNull("DATA_ASSUNZIONE"));
    QCOMPARE(row.text("DATA_CESSAZIONE"), QStringLiteral("2100-01-01"));  // still employed
    // A ticked box is stored as -1; after unticking and saving, moglie becomes 0.
    QCOMPARE(row.integer("moglie"), -1);
    QCOMPARE(row.integer("CONFERMA"), -1);
    QVERIFY(row.integer("ID_Q") > 0);

    // Shown as stored: the far end date as an empty picker; the worker is in the pickers.
    QVERIFY(child<util::DatePicker>(window_, QStringLiteral("DataCessazione"))->isEmpty());
    QCOMPARE(child<util::DatePicker>(window_, QStringLiteral("DataNascita"))->dateOrEmpty(), QDate(1980, 2, 29));
    QCOMPARE(child<QLineEdit>(window_, QStringLiteral("Libretto"))->text(), QStringLiteral("Li"));
    QVERIFY(entries(window_->surnameBox()).contains(QStringLiteral("D'Angelo")));

    // A save of changes writes back what was loaded, hidden columns included.
    child<QCheckBox>(window_, QStringLiteral("Coniuge"))->setChecked(false);
    // Saving a loaded worker puts the window back to Idle; each listed column, whether or not it
    // has a field on screen, must come back as first stored.
    click("csalvab");
    const store::DbRow saved = *work().selectOne(kWorker, {row.integer("CODICE_PERS")});
    for (const char* column : {"NOME", "MATRICOLA", "CAP", "COD_FISCALE", "LIBRETTO", "data_rilascio", "UFFICIO",
                               "costo", "CONFERMA", "DATA_CESSAZIONE", "ID_Q", "DATA_NASCITA", "ASSUNZIONE"}) {
        QCOMPARE(saved.text(QLatin1String(column)), row.text(QLatin1String(column)));
    }
    QCOMPARE(saved.integer("moglie"), 0);
    QCOMPARE(window_->mode(), Mode::Idle);

    // The apostrophe and the accent find the worker again.
    search(QStringLiteral("D'Angelo"), QStringLiteral("Nicolò"));
    QCOMPARE(window_->staffNumberField()->text(), QStringLiteral("M-01"));
}

void WorkerWindowTest::endedWorkersLeaveThePickersButStillLoad() {
    // An end date of yesterday makes Anna an ended worker.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    addWorker(QStringLiteral("1"), QStringLiteral("Bianchi"), QStringLiteral("Anna"), yesterday);
    addWorker(QStringLiteral("2"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    // An end date of today also leaves the pickers: Verdi is not listed.
    addWorker(QStringLiteral("3"), QStringLiteral("Verdi"), QStringLiteral("Ugo"),
              QDate::currentDate().toString(Qt::ISODate));
    addWorker(QStringLiteral("4"), QStringLiteral("Neri"), QStringLiteral("Eva"), QVariant());  // no end date
    openWindow();
    // Bianchi appears once for two workers, Verdi is missing, and Neri, who has no end date,
    // stays.
    QCOMPARE(entries(window_->surnameBox()), (QStringList{"Bianchi", "Neri"}));
    window_->surnameBox()->setEditText(QStringLiteral("Bianchi"));
    window_->listNames();
    // Anna, ended yesterday, is missing from the names, yet typing her name still loads her.
    QCOMPARE(entries(window_->givenNameBox()), QStringList{QStringLiteral("Luca")});
    window_->givenNameBox()->setEditText(QStringLiteral("Anna"));
    window_->loadNamed();
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(window_->staffNumberField()->text(), QStringLiteral("1"));
    // An end date in the past is shown as is, unlike the far date, which shows as an empty picker.
    QCOMPARE(child<util::DatePicker>(window_, QStringLiteral("DataCessazione"))->dateOrEmpty(),
             QDate::currentDate().addDays(-1));
}

void WorkerWindowTest::namesakesAreToldApartByStaffNumber() {
    addWorker(QStringLiteral("10"), QStringLiteral("Rossi"), QStringLiteral("Mario"), QStringLiteral("2100-01-01"),
              QStringLiteral("1970-01-01"));
    addWorker(QStringLiteral("11"), QStringLiteral("Rossi"), QStringLiteral("Mario"), QStringLiteral("2100-01-01"),
              QStringLiteral("1990-06-15"));
    openWindow();
    window_->surnameBox()->setEditText(QStringLiteral("Rossi"));
    window_->listNames();
    // Namesakes are both listed under the same name.
    QCOMPARE(entries(window_->givenNameBox()), (QStringList{"Mario", "Mario"}));

    // Choice 1 is the second entry, the worker with staff number 11.
    prompts_->expectChoice(1);
    window_->givenNameBox()->setEditText(QStringLiteral("Mario"));
    window_->loadNamed();
    // Each choice shows staff number and birth date as dd/MM/yyyy, in key order.
    QCOMPARE(prompts_->lastChoices,
             (QStringList{"Matricola 10 - nato il 01/01/1970", "Matricola 11 - nato il 15/06/1990"}));
    QCOMPARE(window_->staffNumberField()->text(), QStringLiteral("11"));

    prompts_->expectChoice(-1);  // cancelled: nothing else is shown
    // Cancelling the choice leaves the worker already shown on screen.
    window_->loadNamed();
    QCOMPARE(window_->staffNumberField()->text(), QStringLiteral("11"));
}

void WorkerWindowTest::requiredData_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("staffNumber");
    QTest::addColumn<bool>("withRole");
    QTest::addColumn<QString>("message");
    QTest::newRow("no staff number") << "Gialli"
                                     << "" << true << WorkerWindow::kRequired;
    QTest::newRow("blank staff number") << "Gialli"
                                        << "  " << true << WorkerWindow::kRequired;
    // A missing role gives the same kRequired message as a missing staff number.
    QTest::newRow("no role") << "Gialli"
                             << "7" << false << WorkerWindow::kRequired;
    // A missing surname has its own message.
    QTest::newRow("no surname") << ""
                                << "7" << true << "Attenzione, il cognome del lavoratore è necessario!";
}

void WorkerWindowTest::requiredData() {
    QFETCH(QString, surname);
    QFETCH(QString, staffNumber);
    QFETCH(bool, withRole);
    QFETCH(QString, message);
    openWindow();
    fillNew(surname, QStringLiteral("Pia"), staffNumber, withRole);
    prompts_->expect(QStringLiteral("warning"));
    click("csalva");
    QCOMPARE(prompts_->last().text, message);
    // Nothing stored, nothing lost: the new worker is still on screen.
    QCOMPARE(work().scalar("SELECT COUNT(*) FROM ANAPERSONALE").toInt(), 0);
    QCOMPARE(window_->mode(), Mode::New);
    QCOMPARE(window_->givenNameBox()->currentText(), QStringLiteral("Pia"));

    // A loaded worker whose staff number is emptied is not saved either.
    if (!withRole || !surname.isEmpty()) {
        // Only the "no surname" row, which has a role and an empty surname, goes on to the
        // loaded-worker check.
        return;
    }
    const qint64 key = addWorker(QStringLiteral("8"), QStringLiteral("Blu"), QStringLiteral("Ada"));
    search(QStringLiteral("Blu"), QStringLiteral("Ada"));
    window_->staffNumberField()->clear();
    prompts_->expect(QStringLiteral("warning"));
    click("csalvab");
    // A loaded worker with an emptied staff number gets kStaffNumberNeeded, not kRequired, and the
    // stored "8" is kept.
    QCOMPARE(prompts_->last().text, WorkerWindow::kStaffNumberNeeded);
    QCOMPARE(work().selectOne(kWorker, {key})->text("MATRICOLA"), QStringLiteral("8"));
    QCOMPARE(window_->mode(), Mode::Loaded);
}

void WorkerWindowTest::anUnknownNameOffersANewWorker() {
    openWindow();
    typeInto(window_->surnameBox(), QStringLiteral("Nuovi"));
    // Return after the surname moves on to the names; Return after an unknown name asks whether to
    // add a new worker.
    pressKey(Qt::Key_Return);
    focusOn(window_->givenNameBox());
    typeInto(window_->givenNameBox(), QStringLiteral("Ida"));
    prompts_->expectQuestion(true);
    pressKey(Qt::Key_Return);
    QCOMPARE(prompts_->last().title, QStringLiteral("Lavoratore Inesistente"));
    // The question names only the surname, while the typed name is kept in the New form.
    QCOMPARE(prompts_->last().text, QStringLiteral("Inserire il nuovo lavoratore Nuovi?"));
    QCOMPARE(window_->mode(), Mode::New);
    QCOMPARE(window_->givenNameBox()->currentText(), QStringLiteral("Ida"));
    QVERIFY(window_->staffNumberField()->hasFocus());
    window_->staffNumberField()->setText(QStringLiteral("99"));
    window_->roleBox()->setCurrentIndex(0);
    click("csalva");
    const QList<store::DbRow> rows = work().select(kWorkersNamed, {QStringLiteral("Nuovi")});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text("NOME"), QStringLiteral("Ida"));
    // After storing, the window holds the new row's key.
    QCOMPARE(window_->workerKey(), rows.first().integer("CODICE_PERS"));
}

void WorkerWindowTest::deletionTakesEverythingTiedToTheWorker() {
    const qint64 key = addWorker(QStringLiteral("5"), QStringLiteral("Unico"), QStringLiteral("Ivo"));
    const qint64 other = addWorker(QStringLiteral("6"), QStringLiteral("Altro"), QStringLiteral("Eli"));
    // Both workers get one course, DPI and visit each, so kCount is 4 for each of them.
    for (qint64 worker : {key, other}) {
        work().execute(kAddCourse, {worker, QStringLiteral("Preposto"), QDate(2025, 1, 1)});
        work().execute(kAddDpi, {worker, QStringLiteral("Elmetto"), QDate(2025, 1, 1)});
        work().execute(kAddVisit, {worker, QDate(2025, 1, 1), QDate(2026, 1, 1)});
    }
    openWindow();
    search(QStringLiteral("Unico"), QStringLiteral("Ivo"));
    // Answering No keeps all four rows and the loaded worker.
    prompts_->expectQuestion(false);
    click("celimina");
    QCOMPARE(work().scalar(kCount, {key}).toInt(), 4);
    QCOMPARE(window_->mode(), Mode::Loaded);

    prompts_->expectQuestion(true);
    click("celimina");
    QCOMPARE(prompts_->last().text, QStringLiteral("Eliminare il Lavoratore Unico Ivo?\r\n"));
    QCOMPARE(work().scalar(kCount, {key}).toInt(), 0);
    // Only the deleted worker's rows go; the other worker still counts 4.
    QCOMPARE(work().scalar(kCount, {other}).toInt(), 4);
    QVERIFY(!entries(window_->surnameBox()).contains(QStringLiteral("Unico")));
    QCOMPARE(window_->mode(), Mode::Idle);
}

void WorkerWindowTest::aWorkerOnAPosIsNotDeleted() {
    const qint64 key = addWorker(QStringLiteral("5"), QStringLiteral("Cantiere"), QStringLiteral("Ivo"));
    work().execute("INSERT INTO POS (pos) VALUES ('00042026')");
    // The POS row's key, read through lastInsertId, ties the worker to that POS.
    work().execute("INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, 'Dirigente')",
                   {work().lastInsertId(), key});
    openWindow();
    search(QStringLiteral("Cantiere"), QStringLiteral("Ivo"));
    prompts_->expect(QStringLiteral("warning"));
    click("celimina");
    // The warning names the POS code, and the worker's own row stays: the count is 1.
    QVERIFY(prompts_->last().text.contains(QStringLiteral("00042026")));
    QCOMPARE(work().scalar(kCount, {key}).toInt(), 1);
    QCOMPARE(window_->mode(), Mode::Loaded);
}

void WorkerWindowTest::aStoreFailureKeepsWhatWasTyped() {
    const qint64 key = addWorker(QStringLiteral("5"), QStringLiteral("Guasto"), QStringLiteral("Ivo"));
    openWindow();
    search(QStringLiteral("Guasto"), QStringLiteral("Ivo"));
    // Installed after loading, so only the save's update fails.
    work().execute(kFailingUpdate);
    child<QLineEdit>(window_, QStringLiteral("Scarpe"))->setText(QStringLiteral("43"));
    prompts_->expect(QStringLiteral("error"));
    click("csalvab");
    QVERIFY(prompts_->last().text.contains(QStringLiteral("disco pieno")));
    QCOMPARE(window_->mode(), Mode::Loaded);
    // The typed "43" stays on screen while SCARPE stays NULL in the store.
    QCOMPARE(child<QLineEdit>(window_, QStringLiteral("Scarpe"))->text(), QStringLiteral("43"));
    QVERIFY(work().selectOne(kWorker, {key})->isNull("SCARPE"));
}

void WorkerWindowTest::learntListsGrowOnce() {
    openWindow();
    click("cnuovo");
    auto* hiring = child<QComboBox>(window_, QStringLiteral("TipoAssunzione"));
    const int before = hiring->count();
    // Focuses the list, sets the text and moves the focus away, so that leaving the field is what
    // adds the entry.
    const auto leaveWith = [&](const QString& text) {
        focusOn(hiring);
        hiring->setEditText(text);
        focusOn(window_->staffNumberField());
    };
    leaveWith(QStringLiteral("Stagionale"));
    leaveWith(QStringLiteral("Stagionale"));
    leaveWith(QStringLiteral("STAGIONALE"));  // another letter case is another entry
    // A single blank adds nothing.
    leaveWith(QStringLiteral(" "));
    // "Stagionale" and "STAGIONALE" are the two new entries; the repeated "Stagionale" adds
    // nothing.
    QCOMPARE(hiring->count(), before + 2);
    QCOMPARE(work().scalar("SELECT COUNT(*) FROM assunzione WHERE assunzione = 'Stagionale'").toInt(), 2);
    // The test expects MAX(ID) of the table to equal the picker's count after the additions.
    QCOMPARE(work().scalar("SELECT MAX(ID) FROM assunzione").toInt(), before + 2);
}

void WorkerWindowTest::closingQuestions() {
    // A surname without staff number: "No" keeps the window, "Yes" closes it without saving.
    openWindow();
    fillNew(QStringLiteral("Incompleto"), QStringLiteral("Al"), QString());
    prompts_->expectQuestion(false);
    // Answering No refuses the close, and the window is still marked open in ProgramState.
    QVERIFY(!window_->close());
    QCOMPARE(prompts_->last().text, WorkerWindow::kIncomplete);
    QVERIFY(util::ProgramState::instance().workerWindowOpen);
    prompts_->expectQuestion(true);
    QVERIFY(window_->close());
    QCOMPARE(work().scalar("SELECT COUNT(*) FROM ANAPERSONALE").toInt(), 0);

    // Complete data: "Salvarli?" saves, and a refused save keeps the window open.
    openWindow();
    fillNew(QStringLiteral("Completo"), QStringLiteral("Al"), QStringLiteral("3"), false);
    // Yes to saving, then the warning for the missing role: the close is refused and the window
    // stays.
    prompts_->expectQuestion(true);
    prompts_->expect(QStringLiteral("warning"));
    QVERIFY(!window_->close());
    QCOMPARE(prompts_->last().text, WorkerWindow::kRequired);
    window_->roleBox()->setCurrentIndex(0);
    // With a role chosen, the same Yes saves and closes.
    prompts_->expectQuestion(true);
    QVERIFY(window_->close());
    QCOMPARE(work().select(kWorkersNamed, {QStringLiteral("Completo")}).size(), 1);

    // Saved, then a course added: nothing changed since, nothing to ask.
    const auto asked = prompts_->seen().size();
    openWindow();
    fillNew(QStringLiteral("Salvato"), QStringLiteral("Ugo"), QStringLiteral("4"));
    click("csalva");
    QCOMPARE(window_->mode(), Mode::Loaded);
    // Scripts the course dialog that AggiungiCorso opens: today's date, then add.
    whenModal([](QDialog* dialog) {
        auto* course = qobject_cast<TrainingDialog*>(dialog);
        course->dateField()->setDateOrEmpty(QDate::currentDate());
        course->addButton()->click();
    });
    child<QPushButton>(window_, QStringLiteral("AggiungiCorso"))->click();
    QCOMPARE(window_->page(WorkerWindow::Courses)->list()->rowCount(), 1);
    QVERIFY(window_->close());
    QCOMPARE(prompts_->seen().size(), asked);

    // A birth date typed wrong: the save refuses it and says why, and the text stays.
    openWindow();
    fillNew(QStringLiteral("Datasbagliata"), QStringLiteral("Ivo"), QStringLiteral("5"));
    auto* born = child<util::DatePicker>(window_, QStringLiteral("DataNascita"));
    // 31 February does not exist; the message explains that February 1980 has 29 days.
    born->setText(QStringLiteral("31/02/1980"));
    prompts_->expect(QStringLiteral("warning"));
    click("csalva");
    QCOMPARE(prompts_->last().text,
             QStringLiteral("Data di Nascita: Il giorno 31 non esiste: febbraio 1980 ha 29 giorni."));
    QCOMPARE(born->text(), QStringLiteral("31/02/1980"));
    QCOMPARE(window_->mode(), Mode::New);
    QCOMPARE(work().select(kWorkersNamed, {QStringLiteral("Datasbagliata")}).size(), 0);
    // A two-digit year is accepted: "29/02/80" is stored as 29 February 1980.
    born->setText(QStringLiteral("29/02/80"));
    click("csalva");
    QCOMPARE(work().select(kWorkersNamed, {QStringLiteral("Datasbagliata")}).first().date("DATA_NASCITA"),
             QDate(1980, 2, 29));
}

void WorkerWindowTest::theNewestRoleFollowsTheRoleDialog() {
    // The role inserted last; even though the role dialog is cancelled, the role box selects it.
    work().execute("INSERT INTO QUALIFICA (QUALIFICA, MANSIONE) VALUES ('Zz ultimo ruolo', 'Liv3')");
    openWindow();
    click("cnuovo");
    whenModal([](QDialog* dialog) { dialog->reject(); });
    child<QPushButton>(window_, QStringLiteral("AggiungiQualifica"))->click();
    QCOMPARE(window_->roleBox()->currentText(), QStringLiteral("Zz ultimo ruolo"));
    QVERIFY(!window_->roleBox()->isEditable());
}

void WorkerWindowTest::listsShowDeadlinesInColour() {
    const QDate today = QDate::currentDate();
    const qint64 key = addWorker(QStringLiteral("5"), QStringLiteral("Scadenze"), QStringLiteral("Ivo"));
    // A supervisor's course lasts two years: renewed once, the old one no longer counts.
    work().execute(kAddCourse, {key, QStringLiteral("preposto "), today.addYears(-5)});
    // Renewed 2 years and 1 day ago; with a two-year validity it expired yesterday.
    work().execute(kAddCourse, {key, QStringLiteral("Preposto"), today.addYears(-2).addDays(-1)});
    // First aid lasts three years: expiring within 60 days.
    work().execute(kAddCourse,
                   {key, QStringLiteral("Addetto primo soccorso gruppi B e C"), today.addYears(-3).addDays(30)});
    work().execute(kAddCourse, {key, QStringLiteral("Corso interno"), today});
    // Handed out 11 months ago; its periodic check falls a month from today, 12 months after the
    // hand-out.
    work().execute(kAddDpi, {key, QStringLiteral("Imbracatura anticaduta"), today.addMonths(-11)});
    // The visit's expiry was yesterday.
    work().execute(kAddVisit, {key, today.addYears(-1), today.addDays(-1)});
    openWindow();
    search(QStringLiteral("Scadenze"), QStringLiteral("Ivo"));

    util::QueryGrid* courses = window_->page(WorkerWindow::Courses)->list();
    QCOMPARE(courses->rowCount(), 4);
    const auto background = [](util::QueryGrid* grid, int row) {
        return grid->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    };
    // Rows run by date: the old supervisor course (renewed, no colour), first aid, the renewal,
    // then today's course.
    QCOMPARE(courses->cellText(0, 4),
             QStringLiteral("rinnovato il ") + today.addYears(-2).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(!background(courses, 0).isValid());
    // By date: the first-aid course comes before the supervisor's renewal.
    QCOMPARE(courses->cellText(1, 4),
             QStringLiteral("valido fino al ") + today.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    const QColor expiring = background(courses, 1);
    QCOMPARE(courses->cellText(2, 4),
             QStringLiteral("scaduto il ") + today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    const QColor expired = background(courses, 2);
    // Expired and expiring rows each have a colour, and the two differ.
    QVERIFY(expired.isValid() && expiring.isValid() && expired != expiring);
    QCOMPARE(courses->cellText(3, 4), QString());  // a course of no type has no expiry
    // Column 3 holds the course date as dd/MM/yyyy.
    QCOMPARE(courses->cellText(3, 3), today.toString(QStringLiteral("dd/MM/yyyy")));

    util::QueryGrid* dpi = window_->page(WorkerWindow::Dpi)->list();
    QCOMPARE(dpi->cellText(0, 4), QStringLiteral("verifica periodica entro il ") +
                                      today.addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
    // The DPI check due within a month has the same colour as the expiring course.
    QCOMPARE(background(dpi, 0), expiring);

    util::QueryGrid* visits = window_->page(WorkerWindow::Health)->list();
    // The visit list marks its expiry in column 5 and uses the expired colour.
    QCOMPARE(visits->cellText(0, 5), QStringLiteral("scaduto"));
    QCOMPARE(background(visits, 0), expired);
}

void WorkerWindowTest::rowMenuDeletesAndChangesDates() {
    const qint64 key = addWorker(QStringLiteral("5"), QStringLiteral("Menu"), QStringLiteral("Ivo"));
    work().execute(kAddCourse, {key, QStringLiteral("Preposto"), QDate(2025, 1, 1)});
    work().execute(kAddDpi, {key, QStringLiteral("Elmetto"), QDate(2025, 1, 1)});
    openWindow();
    search(QStringLiteral("Menu"), QStringLiteral("Ivo"));
    util::RowDeletionMenu* menu = window_->rowMenu();

    QCOMPARE(window_->mode(), Mode::Loaded);
    util::QueryGrid* dpi = window_->page(WorkerWindow::Dpi)->list();
    QCOMPARE(dpi->rowCount(), 1);
    // The page is made current before a row is clicked, so the menu offers the tools for that
    // list.
    window_->tabs()->setCurrentIndex(WorkerWindow::Dpi);
    clickRow(dpi, 0);
    QCOMPARE(menu->tool()->text(), QStringLiteral("Elimina DPI"));
    // The date-change tool is shown for DPI rows but not for course rows.
    QVERIFY(menu->tool(QStringLiteral("modificadata"))->isVisible());
    menu->band()->hide();
    // Scripts the date dialog: the "data" picker set to 2 March 2026, then "modifica" clicked.
    whenModal([](QDialog* dialog) {
        child<util::DatePicker>(dialog, QStringLiteral("data"))->setDateOrEmpty(QDate(2026, 3, 2));
        child<QPushButton>(dialog, QStringLiteral("modifica"))->click();
    });
    menu->tool(QStringLiteral("modificadata"))->trigger();
    // The list shows the new date at once.
    QCOMPARE(dpi->cellText(0, 3), QStringLiteral("02/03/2026"));

    util::QueryGrid* courses = window_->page(WorkerWindow::Courses)->list();
    window_->tabs()->setCurrentIndex(WorkerWindow::Courses);
    clickRow(courses, 0);
    QCOMPARE(menu->tool()->text(), QStringLiteral("Elimina Corso di Formazione"));
    QVERIFY(!menu->tool(QStringLiteral("modificadata"))->isVisible());
    menu->band()->hide();
    // Yes to the deletion question removes both the grid row and the stored course.
    prompts_->expectQuestion(true);
    menu->tool()->trigger();
    QCOMPARE(courses->rowCount(), 0);
    QCOMPARE(work().scalar("SELECT COUNT(*) FROM FORMAZIONE").toInt(), 0);
}

void WorkerWindowTest::theWorkerToOpenIsShownByStaffNumber() {
    addWorker(QStringLiteral("A7"), QStringLiteral("Lista"), QStringLiteral("Ivo"));
    // Set before the window opens: the window loads the worker with that staff number, then clears
    // the value.
    util::ProgramState::instance().workerToOpen = QStringLiteral("A7");
    openWindow();
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(window_->surnameBox()->currentText(), QStringLiteral("Lista"));
    QCOMPARE(window_->givenNameBox()->currentText(), QStringLiteral("Ivo"));
    QVERIFY(window_->close());  // nothing changed since it was shown: nothing asked
    QVERIFY(util::ProgramState::instance().workerToOpen.isEmpty());
}

void WorkerWindowTest::clickingTheSurnameSavesAndStartsANewSearch() {
    const qint64 key = addWorker(QStringLiteral("5"), QStringLiteral("Clic"), QStringLiteral("Ivo"));
    openWindow();
    search(QStringLiteral("Clic"), QStringLiteral("Ivo"));
    // Switching pages moves the focus, and is no new search.
    window_->tabs()->setCurrentIndex(WorkerWindow::Dpi);
    window_->tabs()->setCurrentIndex(WorkerWindow::General);
    QCOMPARE(window_->mode(), Mode::Loaded);
    // Typed at the focus, as a user would, into the shoe-size field.
    typeAtFocus(child<QLineEdit>(window_, QStringLiteral("Scarpe")), QStringLiteral("44"));
    // Clicking the surname saves the pending change and starts a new search: "44" is stored, the
    // window is Idle and the surname is empty.
    QTest::mouseClick(window_->surnameBox()->lineEdit(), Qt::LeftButton);
    QCOMPARE(work().selectOne(kWorker, {key})->text("SCARPE"), QStringLiteral("44"));
    QCOMPARE(window_->mode(), Mode::Idle);
    QVERIFY(window_->surnameBox()->currentText().isEmpty());
}

void WorkerWindowTest::theSheetIsPrintedThroughThePrintChoice() {
    const qint64 key = addWorker(QStringLiteral("5"), QStringLiteral("Stampa"), QStringLiteral("Ivo"));
    work().execute(kAddCourse, {key, QStringLiteral("Preposto"), QDate::currentDate().addYears(-1)});
    openWindow();
    // Printing stays disabled until a worker is loaded.
    QVERIFY(!window_->bands()->tool(QStringLiteral("Clienti"), QStringLiteral("cstampa"))->isEnabled());
    search(QStringLiteral("Stampa"), QStringLiteral("Ivo"));
    // Scripts the print choice as a preview; QTRY_COMPARE waits for the preview window, which is
    // then closed.
    answerPrintChoice(QStringLiteral("modoAnteprima"));
    click("cstampa");
    QTRY_COMPARE(shownPreviews().size(), 1);
    closePreviews();
}

QTEST_MAIN(WorkerWindowTest)
#include "tst_workerwindow.moc"
