// The registry-window pattern, driven through the client window (the registry it was first told on):
// states and tool bar, the name box as search box, silent saves, the closing question, the blank
// and telephone rules, learnt typologies, store failures, the shared values and the help pane.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTabWidget>
#include <QTest>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/SideBar.h"
#include "app/WorksTreeWindow.h"
#include "registries/ClientWindow.h"
#include "registries/ListReloadRequests.h"
#include "store/DataStore.h"
#include "util/AppPaths.h"
#include "util/BlankRule.h"
#include "util/ProgramState.h"
#include "util/RecordFile.h"
#include "util/Twips.h"

using registries::ClientWindow;
using registries::RegistryWindow;
using Mode = RegistryWindow::Mode;

namespace {

// Inserts a live client (eliminato 0) with four bound values; columns not listed get the table's
// defaults, which is why blankRuleRoundTrip saves through the window rather than using this
// helper.
const char* const kAddClient =
    "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_TIPOLOGIA, N_TEL_1, EMAIL_1, eliminato) VALUES (?, ?, ?, ?, 0)";
// Ordered by key, so first() on the result is the earliest row with that name, and size() counts
// duplicates that a double save would leave.
const char* const kClientsNamed = "SELECT * FROM ANACLIENTI WHERE RAG_SOCIALE = ? ORDER BY COD_CLI";
const char* const kClientCount = "SELECT count(*) FROM ANACLIENTI";
const char* const kTypology = "SELECT COD_TIPOLOGIA FROM TIPOLOGIE WHERE DESCRIZIONE = ?";
// A temporary trigger that aborts every insert into ANACLIENTI with its own message, so a test can
// make the store fail on demand and check that this message reaches the error the user sees.
const char* const kFailingInsert =
    "CREATE TEMP TRIGGER registry_test_failure BEFORE INSERT ON ANACLIENTI "
    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
// Same trigger name as kFailingInsert, so the single kNoFailure statement removes whichever of the
// two was created.
const char* const kFailingUpdate =
    "CREATE TEMP TRIGGER registry_test_failure BEFORE UPDATE ON ANACLIENTI "
    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
// IF EXISTS lets this run whether or not a failure trigger was created.
const char* const kNoFailure = "DROP TRIGGER IF EXISTS registry_test_failure";

// The work database that init opens through root_; it is only usable between init and cleanup,
// which closes the store.
store::Database& work() {
    return store::DataStore::work();
}

// Returns lastInsertId, the new row's key, so a test can address the row by COD_CLI later; omitted
// arguments bind null strings.
qint64 addClient(const QString& name, const QString& typology = QString(), const QString& phone = QString(),
                 const QString& mail = QString()) {
    work().execute(kAddClient, {name, typology, phone, mail});
    return work().lastInsertId();
}

QList<store::DbRow> clientsNamed(const QString& name) {
    return work().select(kClientsNamed, {name});
}

QLineEdit* field(QWidget* window, const QString& name) {
    return child<QLineEdit>(window, name);
}

// Item texts in display order, so a comparison checks the order of the list as well as its
// content.
QStringList entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) {
        list.append(box->itemText(i));
    }
    return list;
}

// What the tool bar shows: for each tool "key:" then v/h (visible, hidden) and e/d (enabled, disabled).
QString toolStates(QWidget* window) {
    QStringList states;
    // The six tools are always read in this order, so the joined string can be compared with the
    // fixed constants below; for example, a hidden and disabled update button gives "csalvab:hd".
    for (const char* key : {"cnuovo", "csalva", "csalvab", "cstampa", "celimina", "cuscita"}) {
        const auto* action = child<QAction>(window, QLatin1String(key));
        states << QLatin1String(key) + u':' + (action->isVisible() ? u'v' : u'h') + (action->isEnabled() ? u'e' : u'd');
    }
    return states.join(u' ');
}

// Idle: only New and Esci can be used; the insert save is shown but disabled and the update save
// is hidden.
const QString kIdleTools = QStringLiteral("cnuovo:ve csalva:vd csalvab:hd cstampa:vd celimina:vd cuscita:ve");
// New differs from idle only in that the insert save (csalva) is enabled.
const QString kNewTools = QStringLiteral("cnuovo:ve csalva:ve csalvab:hd cstampa:vd celimina:vd cuscita:ve");
// Loaded swaps the insert save for the update save and enables print and delete.
const QString kLoadedTools = QStringLiteral("cnuovo:ve csalva:hd csalvab:ve cstampa:ve celimina:ve cuscita:ve");

}  // namespace

// Each slot starts from a fresh data root, a fresh store and fresh scripted prompts made by init;
// cleanup deletes any window still open and then checks the prompts.
class RegistryPatternTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void openingLeavesTheWindowIdle();
    void stateTable_data();
    void stateTable();
    void unknownNamesAskUnlessNewWasChosen();
    void salvaNuovoTakesTheNameOnScreen_data();
    void salvaNuovoTakesTheNameOnScreen();
    void aLoadedRecordCountsAsEditedAndIsSavedSilently_data();
    void aLoadedRecordCountsAsEditedAndIsSavedSilently();
    void switchingSavesTheShownRecordUnderItsStoredName();
    void closingQuestion_data();
    void closingQuestion();
    void closingAsksOnlyAfterAChange_data();
    void closingAsksOnlyAfterAChange();
    void aRefusedSaveChangesNoState();
    void telephoneRule_data();
    void telephoneRule();
    void phoneFieldsPutTheCaretAfterThePrefix();
    void blankRuleRoundTrip();
    void aNewTypologyIsLearntAtTheEnd();
    void storeFailuresAreReportedAndTheDataKept_data();
    void storeFailuresAreReportedAndTheDataKept();
    void recordToOpenIsShownAndClearedOnClosing();
    void helpPaneAndSharedValuesInTheFrame();
    void sizeRules();

private:
    ClientWindow* openWindow();
    void typeName(const QString& name);
    void press(Qt::Key key);
    void click(const char* key);
    void lookUp(const QString& name);
    void play(const QStringList& script);

    // Owns the test's data directory; reset last in cleanup, after the store that reads from it is
    // closed.
    std::unique_ptr<TestDataRoot> root_;
    // Scripted answers and errors; each expected prompt must be queued before the step that raises
    // it.
    std::unique_ptr<ScriptedPrompts> prompts_;
    // A QPointer, so it becomes null once the window deletes itself on closing; tests use isNull
    // to tell a closed window from one left open.
    QPointer<ClientWindow> window_;
};

void RegistryPatternTest::init() {
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    // Cleared so that flags such as clientWindowOpen, clientToOpen and clientTab do not carry over
    // from the previous test.
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    // The store must be open before any window is built, since the window fills its lists from it
    // when it opens.
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void RegistryPatternTest::cleanup() {
    if (window_) {
        // Whatever the test left typed is not saved.
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window_.data();
    }
    // Checked after the window is gone and before the prompts are dropped; the store is closed
    // before root_ removes its files.
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

ClientWindow* RegistryPatternTest::openWindow() {
    window_ = new ClientWindow();
    // The window is shown and made active so that key presses sent to the focus widget reach it.
    showActive(window_);
    return window_;
}

void RegistryPatternTest::typeName(const QString& name) {
    typeInto(window_->nameBox(), name);
}

void RegistryPatternTest::press(Qt::Key key) {
    // Keys go to whichever widget has focus, so an earlier setFocus or Tab decides which field
    // receives the key.
    QTest::keyClick(QApplication::focusWidget(), key);
}

void RegistryPatternTest::click(const char* key) {
    // Fails with the tool's key if the tool is hidden or disabled, so a script can only trigger
    // what a user could reach; trigger() then runs the action without a button click.
    auto* action = child<QAction>(window_, QLatin1String(key));
    QVERIFY2(action->isVisible() && action->isEnabled(), key);
    action->trigger();
}

void RegistryPatternTest::lookUp(const QString& name) {
    typeName(name);
    // Checked before Return so that completion in the name box cannot silently replace the typed
    // name with another entry.
    QCOMPARE(window_->nameBox()->currentText(), name);
    press(Qt::Key_Return);
}

// --------------------------------------------------------------------------------------------------

void RegistryPatternTest::openingLeavesTheWindowIdle() {
    addClient(QStringLiteral("Verdi Costruzioni"));
    addClient(QStringLiteral("Alfa Immobiliare"));
    const qint64 deleted = addClient(QStringLiteral("Cancellato Srl"));
    // A row marked eliminato -1 must not be listed; the expected list is sorted, although the
    // clients were inserted in a different order.
    work().execute("UPDATE ANACLIENTI SET eliminato = -1 WHERE COD_CLI = ?", {deleted});
    openWindow();

    QCOMPARE(window_->mode(), Mode::Idle);
    QCOMPARE(toolStates(window_), kIdleTools);
    QCOMPARE(entries(window_->nameBox()),
             QStringList({QStringLiteral("Alfa Immobiliare"), QStringLiteral("Verdi Costruzioni")}));
    QVERIFY(window_->nameBox()->isEnabled());
    // In the idle state every data field is disabled and only the name box is usable.
    for (const char* name : {"Tipologia", "cf", "piva", "tel1", "Inter(0)", "ContoBanca1", "Frame1"}) {
        QVERIFY2(!child(window_, QLatin1String(name))->isEnabled(), name);
    }
    // The province box is filled from reference data when the window opens, even with no record
    // shown.
    QVERIFY(child<QComboBox>(window_, QStringLiteral("provincia"))->count() > 100);
    QCOMPARE(child<QComboBox>(window_, QStringLiteral("Tipologia"))->itemText(0), QStringLiteral("Condominio"));
    QVERIFY(util::ProgramState::instance().clientWindowOpen);
    // Nothing was looked up, so the name does not count as edited yet.
    QVERIFY(!window_->flags().nameEdited);
}

void RegistryPatternTest::play(const QStringList& script) {
    // Steps run in order; "yes" and "no" only queue the answer, so in the scripts they come before
    // the step that asks the question.
    for (const QString& step : script) {
        if (step.startsWith(QStringLiteral("type:"))) {
            typeName(step.mid(5));
        } else if (step == QStringLiteral("enter")) {
            press(Qt::Key_Return);
        } else if (step == QStringLiteral("tab")) {
            press(Qt::Key_Tab);
        } else if (step == QStringLiteral("yes") || step == QStringLiteral("no")) {
            prompts_->expectQuestion(step == QStringLiteral("yes"));
        } else {
            click(qPrintable(step));
        }
    }
}

// For example, "new to idle by Salva Nuovo" runs New, types a name, confirms it with Tab and
// saves, ending idle with two rows: the seeded client and the new one.
void RegistryPatternTest::stateTable_data() {
    // A script of user actions: "type:<name>", "enter", "tab", a tool key, "yes"/"no" (the answer to
    // the next question), "fill:<field>=<text>".
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("tools");
    // The count includes rows marked deleted, since the query has no filter; this is why a
    // confirmed delete still leaves one row.
    QTest::addColumn<int>("clients");  // rows of ANACLIENTI at the end

    QTest::newRow("idle to new by New") << QStringList{"cnuovo"} << Mode::New << kNewTools << 1;
    QTest::newRow("idle to loaded by a lookup")
        << QStringList{"type:Rossi Mario", "enter"} << Mode::Loaded << kLoadedTools << 1;
    QTest::newRow("idle to new by Yes to an unknown name")
        << QStringList{"yes", "type:Bianchi Luca", "enter"} << Mode::New << kNewTools << 1;
    QTest::newRow("No to an unknown name stays idle")
        << QStringList{"no", "type:Bianchi Luca", "enter"} << Mode::Idle << kIdleTools << 1;
    QTest::newRow("new to idle by Salva Nuovo")
        << QStringList{"cnuovo", "type:Bianchi Luca", "tab", "csalva"} << Mode::Idle << kIdleTools << 2;
    // Looking up another name while a new record is pending stores the pending one first, so there
    // are two rows at the end.
    QTest::newRow("new to loaded by a lookup, the new one saved first")
        << QStringList{"cnuovo", "type:Bianchi Luca", "tab", "type:Rossi Mario", "enter"} << Mode::Loaded
        << kLoadedTools << 2;
    QTest::newRow("loaded to idle by Salva Modifiche")
        << QStringList{"type:Rossi Mario", "enter", "csalvab"} << Mode::Idle << kIdleTools << 1;
    QTest::newRow("loaded to new by New")
        << QStringList{"type:Rossi Mario", "enter", "cnuovo"} << Mode::New << kNewTools << 1;
    QTest::newRow("loaded to idle by a confirmed delete")
        << QStringList{"type:Rossi Mario", "enter", "yes", "celimina"} << Mode::Idle << kIdleTools << 1;
    QTest::newRow("a delete answered No stays loaded")
        << QStringList{"type:Rossi Mario", "enter", "no", "celimina"} << Mode::Loaded << kLoadedTools << 1;
    QTest::newRow("loaded to loaded by another lookup")
        << QStringList{"type:Rossi Mario", "enter", "type:Verdi Anna", "enter"} << Mode::Loaded << kLoadedTools << 1;
}

void RegistryPatternTest::stateTable() {
    QFETCH(QStringList, script);
    QFETCH(Mode, mode);
    QFETCH(QString, tools);
    QFETCH(int, clients);
    addClient(QStringLiteral("Rossi Mario"));
    // Only the "another lookup" row needs a second client; it is chosen by data tag and the
    // expected count is raised by one to match.
    if (QString(QTest::currentDataTag()).contains(QStringLiteral("another lookup"))) {
        addClient(QStringLiteral("Verdi Anna"));
        ++clients;
    }
    openWindow();
    play(script);
    QCOMPARE(window_->mode(), mode);
    QCOMPARE(toolStates(window_), tools);
    QCOMPARE(work().scalar(kClientCount).toInt(), clients);
    // Data fields follow the state: they are enabled in New and Loaded and disabled when idle.
    const bool fieldsEnabled = mode != Mode::Idle;
    QCOMPARE(field(window_, QStringLiteral("cf"))->isEnabled(), fieldsEnabled);
    QCOMPARE(child(window_, QStringLiteral("FrameBanca1"))->isEnabled(), fieldsEnabled);
}

void RegistryPatternTest::unknownNamesAskUnlessNewWasChosen() {
    openWindow();
    // In the idle state an unknown name asks.
    prompts_->expectQuestion(false);
    lookUp(QStringLiteral("Neri & Figli"));
    // The first unknown name was answered No, so the window stays idle and only this one question
    // has been asked.
    QCOMPARE(prompts_->last().title, QStringLiteral("Committente inesistente"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Inserire il nuovo committente Neri & Figli?"));
    QCOMPARE(window_->mode(), Mode::Idle);

    // After New the name is taken without asking, once; the next Enter asks again.
    click("cnuovo");
    QCOMPARE(window_->nameBox()->currentText(), QString());
    QCOMPARE(QApplication::focusWidget(), window_->nameBox());
    lookUp(QStringLiteral("Neri & Figli"));
    // Still one question: after New, the unknown name was taken without asking.
    QCOMPARE(prompts_->seen().size(), 1);
    // The name taken after New is held as pending rather than stored.
    QCOMPARE(window_->flags().pendingName, QStringLiteral("Neri & Figli"));
    field(window_, QStringLiteral("cf"))->setText(QStringLiteral("NREGNN70A01H501X"));
    // The second Return with a name already pending asks again; Yes is queued so the window stays
    // in New.
    prompts_->expectQuestion(true);
    window_->nameBox()->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(prompts_->seen().size(), 2);
    // Yes while the record is being started keeps what was typed into it.
    QCOMPARE(window_->mode(), Mode::New);
    QCOMPARE(field(window_, QStringLiteral("cf"))->text(), QStringLiteral("NREGNN70A01H501X"));

    // Enter or Tab on an empty or blank name does nothing.
    click("cnuovo");
    // Both an empty name and a single space count as blank, and neither raises a question.
    for (const QString& blank : {QString(), QStringLiteral(" ")}) {
        window_->nameBox()->setEditText(blank);
        window_->nameBox()->setFocus();
        press(Qt::Key_Return);
    }
    QCOMPARE(prompts_->seen().size(), 2);
}

// Each script ends with csalva and no Enter or Tab after the last name, so the save has to read
// the name box as it stands; a row named only with the first, shorter name would make the checks
// fail.
void RegistryPatternTest::salvaNuovoTakesTheNameOnScreen_data() {
    QTest::addColumn<QStringList>("script");  // as in stateTable
    QTest::newRow("typed without Enter or Tab") << QStringList{"cnuovo", "type:Bianchi Luca", "csalva"};
    QTest::newRow("changed after Tab") << QStringList{"cnuovo", "type:Bianchi", "tab", "type:Bianchi Luca", "csalva"};
    QTest::newRow("changed after Yes to an unknown name")
        << QStringList{"yes", "type:Bianchi", "enter", "type:Bianchi Luca", "csalva"};
}

void RegistryPatternTest::salvaNuovoTakesTheNameOnScreen() {
    QFETCH(QStringList, script);
    openWindow();
    play(script);
    QCOMPARE(window_->mode(), Mode::Idle);
    // Exactly one row: the shorter name confirmed earlier must not have been stored as a second
    // client.
    QCOMPARE(work().scalar(kClientCount).toInt(), 1);
    QCOMPARE(clientsNamed(QStringLiteral("Bianchi Luca")).size(), 1);
}

void RegistryPatternTest::aLoadedRecordCountsAsEditedAndIsSavedSilently_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("New") << QStringLiteral("cnuovo");
    QTest::newRow("Esci") << QStringLiteral("cuscita");
    QTest::newRow("closing, Yes") << QStringLiteral("close");
}

void RegistryPatternTest::aLoadedRecordCountsAsEditedAndIsSavedSilently() {
    QFETCH(QString, action);
    addClient(QStringLiteral("Rossi Mario"));
    openWindow();
    lookUp(QStringLiteral("Rossi Mario"));
    QCOMPARE(window_->mode(), Mode::Loaded);
    // A lookup alone sets nameEdited, so the loaded record counts as edited from the start and is
    // saved on leaving it.
    QVERIFY(window_->flags().nameEdited);
    field(window_, QStringLiteral("email1"))->setText(QStringLiteral("rossi@example.it"));
    // Only closing asks; New and Esci save the edited record without any question.
    if (action == QStringLiteral("close")) {
        prompts_->expectQuestion(true);
        window_->close();
        QCOMPARE(prompts_->last().title, QStringLiteral("Committenti"));
        QCOMPARE(prompts_->last().text, QStringLiteral("I dati non sono stati salvati: salvarli?"));
    } else {
        click(qPrintable(action));
    }
    // No message, and the change is stored.
    QCOMPARE(clientsNamed(QStringLiteral("Rossi Mario")).first().text("EMAIL_1"), QStringLiteral("rossi@example.it"));
    if (action != QStringLiteral("cnuovo")) {
        // QTRY polls while processing events, because the window's deletion after Esci or a close
        // is deferred.
        QTRY_VERIFY(window_.isNull());
    } else {
        QCOMPARE(window_->mode(), Mode::New);
    }
}

void RegistryPatternTest::switchingSavesTheShownRecordUnderItsStoredName() {
    // The first client's key is kept so that its row can be read back after the window has moved
    // on to the second client.
    const qint64 first = addClient(QStringLiteral("Rossi Mario"));
    addClient(QStringLiteral("Verdi Anna"), QStringLiteral("Privato"));
    openWindow();
    lookUp(QStringLiteral("Rossi Mario"));
    field(window_, QStringLiteral("web"))->setText(QStringLiteral("www.rossi.it"));
    // Looking up another name saves the shown record under the name it was stored with, then fills
    // the fields from the second row.
    lookUp(QStringLiteral("Verdi Anna"));

    const store::DbRow saved = *work().selectOne("SELECT * FROM ANACLIENTI WHERE COD_CLI = ?", {first});
    QCOMPARE(saved.text("RAG_SOCIALE"), QStringLiteral("Rossi Mario"));
    QCOMPARE(saved.text("SITO_WEB"), QStringLiteral("www.rossi.it"));
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(child<QComboBox>(window_, QStringLiteral("Tipologia"))->currentText(), QStringLiteral("Privato"));
    QCOMPARE(field(window_, QStringLiteral("web"))->text(), QString());  // Null shows as empty
    // The flags now point at the second client added.
    QCOMPARE(window_->flags().record, 2);
    // Switching saves silently: no question and no message.
    QCOMPARE(prompts_->seen().size(), 0);
}

// For example, "new without name, Yes": Yes tries to save, the save is refused for the empty name,
// the window stays open and only the seeded row exists.
void RegistryPatternTest::closingQuestion_data() {
    QTest::addColumn<bool>("newRecord");  // the record is being inserted (else: a loaded one is updated)
    QTest::addColumn<bool>("nameGiven");  // the save has a name to write
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("clients");
    QTest::newRow("new, Yes saves and closes") << true << true << true << true << 2;
    QTest::newRow("new, No closes without saving") << true << true << false << true << 1;
    QTest::newRow("new without name, Yes keeps the window open") << true << false << true << false << 1;
    QTest::newRow("loaded, name emptied, Yes keeps the window open") << false << false << true << false << 1;
    QTest::newRow("loaded, name emptied, No closes") << false << false << false << true << 1;
}

void RegistryPatternTest::closingQuestion() {
    QFETCH(bool, newRecord);
    QFETCH(bool, nameGiven);
    QFETCH(bool, yes);
    QFETCH(bool, closes);
    QFETCH(int, clients);
    addClient(QStringLiteral("Rossi Mario"));
    openWindow();
    if (newRecord) {
        click("cnuovo");
        typeName(QStringLiteral("Bianchi Luca"));
        if (nameGiven) {
            press(Qt::Key_Tab);  // the name is confirmed
        } else {
            window_->nameBox()->setEditText(QString());  // the name on screen is emptied again
        }
    } else {
        lookUp(QStringLiteral("Rossi Mario"));
        window_->nameBox()->setEditText(QString());
    }
    field(window_, QStringLiteral("cf"))->setText(QStringLiteral("BNCLCU80A01F205M"));
    prompts_->expectQuestion(yes);
    // A Yes with no name to write is followed by a refusal message, which has to be queued as well
    // and is then the last prompt seen.
    if (yes && !nameGiven) {
        prompts_->expect(QStringLiteral("error"));
    }
    window_->close();
    if (yes && !nameGiven) {
        QCOMPARE(prompts_->last().title, QStringLiteral("Impossibile salvare!"));
        QCOMPARE(prompts_->last().text, QStringLiteral("Campo Ragione Sociale vuoto"));
    }
    // Either deleted or merely hidden counts as closed.
    QCOMPARE(window_.isNull() || !window_->isVisible(), closes);
    QCOMPARE(work().scalar(kClientCount).toInt(), clients);
    // clientWindowOpen follows the outcome: it is cleared only when the window really closes.
    QCOMPARE(util::ProgramState::instance().clientWindowOpen, !closes);
    if (!closes) {
        // What was typed is still there, and a later explicit save can still insert it.
        QCOMPARE(field(window_, QStringLiteral("cf"))->text(), QStringLiteral("BNCLCU80A01F205M"));
        // A refused close does not leave the closing flag set.
        QVERIFY(!window_->flags().closing);
    }
}

// The closing question compares what is on screen with what was loaded, started or saved: looking a
// record up (typing its name) is no change, nor is a change typed back.
void RegistryPatternTest::closingAsksOnlyAfterAChange_data() {
    QTest::addColumn<QString>("start");  // "lookup" or "new"
    QTest::addColumn<QString>("typed");  // into the web field; "=" types back what was there
    QTest::addColumn<bool>("asked");
    QTest::newRow("loaded, nothing typed") << "lookup" << QString() << false;
    QTest::newRow("loaded, a field changed") << "lookup"
                                             << "www.rossi.it" << true;
    QTest::newRow("loaded, a change typed back") << "lookup"
                                                 << "=" << false;
    QTest::newRow("new, nothing typed") << "new" << QString() << false;
    QTest::newRow("new, a field typed") << "new"
                                        << "www.nuovo.it" << true;
}

void RegistryPatternTest::closingAsksOnlyAfterAChange() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    addClient(QStringLiteral("Rossi Mario"));
    openWindow();
    QLineEdit* web = field(window_, QStringLiteral("web"));
    if (start == QStringLiteral("new")) {
        click("cnuovo");
    } else {
        lookUp(QStringLiteral("Rossi Mario"));
        QCOMPARE(window_->mode(), Mode::Loaded);
    }
    // Right after a lookup or New nothing counts as changed; looking up a name is not a change.
    QVERIFY(!window_->changedSinceShown());
    // The "=" case shows that the comparison is by content: a field changed and then set back to
    // its earlier text counts as unchanged.
    if (typed == QStringLiteral("=")) {
        const QString before = web->text();
        web->setText(QStringLiteral("www.diverso.it"));
        QVERIFY(window_->changedSinceShown());
        web->setText(before);
    } else if (!typed.isEmpty()) {
        web->setText(typed);
    }
    // The No answer is queued only when a question is expected; the count check below shows that
    // none was asked otherwise.
    if (asked) {
        prompts_->expectQuestion(false);
    }
    window_->close();
    QCOMPARE(prompts_->seen().size(), asked ? 1 : 0);
    // The window may be deleted later in the event loop rather than at once, hence the polling
    // check.
    QTRY_VERIFY(window_.isNull() || !window_->isVisible());
}

void RegistryPatternTest::aRefusedSaveChangesNoState() {
    openWindow();
    click("cnuovo");
    typeName(QStringLiteral("Senza Nome"));
    window_->nameBox()->setEditText(QString());  // typed, then emptied: no name to write
    // A copy of the flags taken before the refused save, compared field by field afterwards.
    const registries::RegistryFlags before = window_->flags();
    prompts_->expect(QStringLiteral("error"));
    click("csalva");
    QCOMPARE(window_->mode(), Mode::New);
    QCOMPARE(window_->flags().newRecord, before.newRecord);
    QCOMPARE(window_->flags().inserted, before.inserted);
    QCOMPARE(window_->flags().nameEdited, before.nameEdited);
    // Nothing was stored by the refused save.
    QCOMPARE(work().scalar(kClientCount).toInt(), 0);
    // Esci with the same refusal keeps the window and what it holds.
    prompts_->expect(QStringLiteral("error"));
    click("cuscita");
    // After the refusal the window is neither deleted nor hidden.
    QVERIFY(!window_.isNull() && window_->isVisible());
}

void RegistryPatternTest::telephoneRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString() << QStringLiteral(" ");
    QTest::newRow("2-digit prefix") << QStringLiteral("02") << QStringLiteral(" ");
    QTest::newRow("3-digit prefix") << QStringLiteral("011") << QStringLiteral(" ");
    QTest::newRow("4-digit prefix") << QStringLiteral("0564") << QStringLiteral(" ");
    QTest::newRow("placeholder") << QStringLiteral("???") << QStringLiteral(" ");
    QTest::newRow("5 characters") << QStringLiteral("02123") << QStringLiteral("02123");
    QTest::newRow("a number") << QStringLiteral("02 1234567") << QStringLiteral("02 1234567");
}

void RegistryPatternTest::telephoneRule() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    openWindow();
    click("cnuovo");
    typeName(QStringLiteral("Telefoni Srl"));
    press(Qt::Key_Tab);
    // The same text goes into all four phone and fax fields, and all four columns are then checked
    // against the one expected value.
    for (const char* name : {"tel1", "tel2", "fax1", "fax2"}) {
        field(window_, QLatin1String(name))->setText(typed);
    }
    click("csalva");
    const store::DbRow row = clientsNamed(QStringLiteral("Telefoni Srl")).first();
    for (const char* column : {"N_TEL_1", "N_TEL_2", "N_FAX_1", "N_FAX_2"}) {
        QCOMPARE(row.text(QLatin1String(column)), stored);
    }
}

void RegistryPatternTest::phoneFieldsPutTheCaretAfterThePrefix() {
    openWindow();
    click("cnuovo");
    QLineEdit* phone = field(window_, QStringLiteral("tel1"));
    // Only a prefix, put in directly as the address lookup would leave it.
    phone->setText(QStringLiteral("02"));  // as the address lookup leaves it
    field(window_, QStringLiteral("cap"))->setFocus(Qt::MouseFocusReason);
    // Focus arrives through events, so the test waits for it before pressing Tab.
    QTRY_VERIFY(field(window_, QStringLiteral("cap"))->hasFocus());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), phone);
    // Tab would normally select a line edit's whole text, so typing would replace the prefix; here
    // the caret must sit after the prefix with nothing selected, so the typed digits are appended.
    QCOMPARE(phone->cursorPosition(), 2);
    QVERIFY(!phone->hasSelectedText());
    QTest::keyClicks(phone, QStringLiteral(" 1234567"));
    QCOMPARE(phone->text(), QStringLiteral("02 1234567"));
}

void RegistryPatternTest::blankRuleRoundTrip() {
    openWindow();
    click("cnuovo");
    typeName(QStringLiteral("Vuoto Spa"));
    press(Qt::Key_Tab);
    click("csalva");
    const store::DbRow row = clientsNamed(QStringLiteral("Vuoto Spa")).first();
    // Apart from the key, the deleted flag, the name and the bank abi/cab columns, every column of
    // a record saved with empty fields must hold a single blank.
    for (int i = 0; i < row.columnCount(); ++i) {
        const QString column = row.columnName(i);
        if (column == QStringLiteral("cod_cli") || column == QStringLiteral("eliminato") ||
            column == QStringLiteral("rag_sociale") || column.startsWith(QStringLiteral("abi")) ||
            column.startsWith(QStringLiteral("cab"))) {
            continue;
        }
        QVERIFY2(row.at(i).toString() == QStringLiteral(" "), qPrintable(column));
    }
    // Read back, an empty field shows its single blank; the bank slots come back empty.
    lookUp(QStringLiteral("Vuoto Spa"));
    QCOMPARE(field(window_, QStringLiteral("cf"))->text(), QStringLiteral(" "));
    QCOMPARE(child<QComboBox>(window_, QStringLiteral("provincia"))->currentText(), QStringLiteral(" "));
    QCOMPARE(field(window_, QStringLiteral("Inter(0)"))->text(), QString());
    QCOMPARE(field(window_, QStringLiteral("ContoBanca1"))->text(), QString());
    // The phone field is checked with BlankRule rather than against an exact text.
    QVERIFY(util::BlankRule::isBlank(field(window_, QStringLiteral("tel1"))->text()));
}

void RegistryPatternTest::aNewTypologyIsLearntAtTheEnd() {
    openWindow();
    auto* typology = child<QComboBox>(window_, QStringLiteral("Tipologia"));
    // The count before learning; the new entry is expected at this index.
    const int before = typology->count();
    click("cnuovo");
    typeName(QStringLiteral("Parrocchia San Rocco"));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), typology);
    QTest::keyClicks(typology, QStringLiteral("Zzz Nuova Tipologia"));
    press(Qt::Key_Tab);  // leaving the box learns it
    QCOMPARE(typology->count(), before + 1);
    QCOMPARE(typology->itemText(before), QStringLiteral("Zzz Nuova Tipologia"));
    // The learnt typology's code is expected to be the old item count plus one: with 10 entries
    // the new one gets code 11 and sits at index 10.
    QCOMPARE(work().scalar(kTypology, {QStringLiteral("Zzz Nuova Tipologia")}).toInt(), before + 1);

    // An existing one is not added again; a new one typed and saved directly is learnt by the save.
    typology->setEditText(QStringLiteral("Ente Religioso"));
    typology->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(typology->count(), before + 1);
    // Typed but not left with Tab, so the save has to learn it; it is appended after the earlier
    // one, not sorted in.
    typology->setEditText(QStringLiteral("Associazione"));
    click("csalva");
    QCOMPARE(typology->count(), before + 2);
    QCOMPARE(typology->itemText(before + 1), QStringLiteral("Associazione"));  // appended, not sorted
    QCOMPARE(work().scalar(kTypology, {QStringLiteral("Associazione")}).toInt(), before + 2);
    // The client row holds the typology's description, not its code.
    QCOMPARE(clientsNamed(QStringLiteral("Parrocchia San Rocco")).first().text("COD_TIPOLOGIA"),
             QStringLiteral("Associazione"));
}

void RegistryPatternTest::storeFailuresAreReportedAndTheDataKept_data() {
    QTest::addColumn<QString>("save");
    QTest::newRow("insert") << QStringLiteral("csalva");
    QTest::newRow("update") << QStringLiteral("csalvab");
}

void RegistryPatternTest::storeFailuresAreReportedAndTheDataKept() {
    QFETCH(QString, save);
    addClient(QStringLiteral("Rossi Mario"));
    openWindow();
    if (save == QStringLiteral("csalva")) {
        click("cnuovo");
        typeName(QStringLiteral("Guasto Srl"));
        press(Qt::Key_Tab);
        // The trigger is created after the record is started, so only the save itself fails.
        work().execute(kFailingInsert);
    } else {
        lookUp(QStringLiteral("Rossi Mario"));
        // Created after the lookup, so the record loads and only the update fails.
        work().execute(kFailingUpdate);
    }
    field(window_, QStringLiteral("cf"))->setText(QStringLiteral("DATO DA TENERE"));
    // The state before the failing save; the failure must leave it as it was.
    const Mode mode = window_->mode();
    prompts_->expect(QStringLiteral("error"));
    click(qPrintable(save));
    QCOMPARE(prompts_->last().title, QStringLiteral("Committenti"));
    QVERIFY(prompts_->last().text.contains(QStringLiteral("disco pieno")));
    QCOMPARE(window_->mode(), mode);
    QCOMPARE(field(window_, QStringLiteral("cf"))->text(), QStringLiteral("DATO DA TENERE"));
    // Neither flag is set after the failure, so the same save can be repeated.
    QVERIFY(!window_->flags().inserted && !window_->flags().updated);

    // Once the store works again the same save goes through.
    work().execute(kNoFailure);
    click(qPrintable(save));
    QCOMPARE(window_->mode(), Mode::Idle);
    QCOMPARE(work()
                 .scalar("SELECT count(*) FROM ANACLIENTI WHERE COD_FISCALE = ?", {QStringLiteral("DATO DA TENERE")})
                 .toInt(),
             1);
}

void RegistryPatternTest::recordToOpenIsShownAndClearedOnClosing() {
    addClient(QStringLiteral("L'Edile Srl"), QStringLiteral("Impresa Edile"));
    util::ProgramState& state = util::ProgramState::instance();
    // Set before the window opens, so the window starts Loaded on that client instead of idle.
    state.clientToOpen = QStringLiteral("L'Edile Srl");
    state.clientListOpen = true;
    // Recorded from before the window opens, so that reload requests from both the save and the
    // closing are caught.
    QSignalSpy reloads(&registries::ListReloadRequests::instance(), &registries::ListReloadRequests::reloadRequested);
    openWindow();
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(child<QComboBox>(window_, QStringLiteral("Tipologia"))->currentText(), QStringLiteral("Impresa Edile"));
    // A loaded record counts as edited: Esci saves it silently, and the list is asked to reload
    // (by the save and by the closing; the list reads once for requests that arrive together).
    click("cuscita");
    QTRY_VERIFY(window_.isNull());
    // Cleared on closing, so the next window opens idle.
    QCOMPARE(state.clientToOpen, QString());
    QVERIFY(!state.clientWindowOpen);
    QVERIFY(!reloads.isEmpty());
    for (const QList<QVariant>& reload : reloads) {
        // Every request carries the same first argument, whether it came from the save or from the
        // closing.
        QCOMPARE(reload.first().toString(), QStringLiteral("Form14"));
    }
}

void RegistryPatternTest::helpPaneAndSharedValuesInTheFrame() {
    // Done before the main window is built.
    acceptDisclaimer();
    // With a firm the frame loads its works tree (without one the side bar shows the first steps).
    store::DataStore::work().execute(
        "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES ('Alfa', 'AA', 0)");
    auto* main = new app::MainWindow(false);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // Opens the client window as the only MDI sub-window, with the help pane hosted in the side
    // bar.
    main->dispatch(QStringLiteral("clienti"));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    window_ = qobject_cast<ClientWindow*>(main->mdiArea()->subWindowList().first()->widget());
    QVERIFY(window_);
    QCOMPARE(window_->objectName(), QStringLiteral("Form4"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Committenti"));
    QCOMPARE(main->sideBar()->hosted(), main->helpWindow());
    // The help text follows the current tab: COMMITTENTI1 for the first tab, COMMITTENTI2 after
    // moving to the second.
    QCOMPARE(main->helpWindow()->currentStem(), QStringLiteral("COMMITTENTI1"));
    QVERIFY(util::ProgramState::instance().clientWindowOpen);

    // The tab change loads the tab's text; the frame's refresh follows the tab.
    window_->tabs()->setCurrentIndex(1);
    QCOMPARE(main->helpWindow()->currentStem(), QStringLiteral("COMMITTENTI2"));
    // The tab index is also kept in the shared program state.
    QCOMPARE(util::ProgramState::instance().clientTab, 1);
    main->dispatch(QStringLiteral("refresh"));
    // The refresh keeps the help text of the current tab rather than going back to the first.
    QCOMPARE(main->helpWindow()->currentStem(), QStringLiteral("COMMITTENTI2"));

    // A second "clienti" brings the same window forward.
    main->dispatch(QStringLiteral("clienti"));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);

    // Closing gives the side bar back to the works tree.
    main->mdiArea()->subWindowList().first()->close();
    QTRY_VERIFY(window_.isNull());
    QVERIFY(!util::ProgramState::instance().clientWindowOpen);
    QCOMPARE(main->sideBar()->hosted(), main->worksTree());
    // Deleted only after the client window has gone.
    delete main;
}

void RegistryPatternTest::sizeRules() {
    acceptDisclaimer();
    auto* main = new app::MainWindow(false);
    main->resize(1200, 900);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->dispatch(QStringLiteral("clienti"));
    QMdiSubWindow* frame = main->mdiArea()->subWindowList().first();
    window_ = qobject_cast<ClientWindow*>(frame->widget());
    // The least size is given in twips and converted with util::twipsToPixels, so the expected
    // value depends on the screen's resolution.
    const QSize least(util::twipsToPixels(8565), util::twipsToPixels(7770));
    QCOMPARE(window_->minimumSize(), least);
    // The sub-window opens at the top left corner of the MDI area.
    QCOMPARE(frame->pos(), QPoint(0, 0));
    QVERIFY(window_->width() >= least.width() && window_->height() >= least.height());
    // The frame cannot be made smaller than the window's least size.
    frame->resize(100, 100);
    QVERIFY(window_->width() >= least.width() && window_->height() >= least.height());

    // The long fields stretch with the window.
    QLineEdit* web = field(window_, QStringLiteral("web"));
    const int narrow = web->width();
    frame->resize(frame->width() + 200, frame->height());
    // Layout happens later, so the test polls; an exact gain of 200 means the field takes all of
    // the extra width.
    QTRY_COMPARE(web->width(), narrow + 200);

    // The grip sits in the bottom right corner and hides while the window is maximised.
    auto* grip = child<QSizeGrip>(window_, QStringLiteral("SizeGrip"));
    QVERIFY(grip->isVisible());
    // The grip's bottom right corner meets the window's own bottom right corner.
    QCOMPARE(grip->geometry().bottomRight(), window_->rect().bottomRight());
    frame->showMaximized();
    QTRY_VERIFY(!grip->isVisible());
    frame->showNormal();
    QTRY_VERIFY(grip->isVisible());
    delete main;
}

// Builds the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(RegistryPatternTest)
#include "tst_registrypattern.moc"
