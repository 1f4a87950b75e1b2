/*
 * Qt Test suite that drives the POS editor window through real mouse and key events against a
 * fresh work store for every test function, then checks the widgets, the prompts raised and the
 * rows written. init builds a temporary data root, opens the store and seeds one firm with
 * work-code prefix "EA" and two clients; cleanup checks that every scripted prompt was asked, then
 * drops the window, the prompts, the store and the root in that order. The helpers open a new or a
 * stored POS by setting the ProgramState mode flags before building the window, and they type and
 * click the way a user does. The code() helper builds the expected work codes from the same
 * numbering functions, so the expectations follow the current year. The tests cover numbering,
 * creation and its refusals, saving, text limits, tabs, opening, printing, closing, and the main
 * window's commands.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "FakeWindowHost.h"
#include "GridDriver.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/SideBar.h"
#include "app/WorksTreeWindow.h"
#include "pos/AttachmentsTab.h"
#include "pos/GeneralTab.h"
#include "pos/PosCopyDialog.h"
#include "pos/PosWidgets.h"
#include "pos/PosWindow.h"
#include "pos/ProceduresTab.h"
#include "pos/RevisionDialog.h"
#include "pos/VibrationTab.h"
#include "registries/ClientWindow.h"
#include "registries/ListReloadRequests.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/PosRecord.h"
#include "store/PosRevisions.h"
#include "store/WorkCodeNumbering.h"
#include "util/AppPaths.h"
#include "util/ProgramState.h"
#include "util/RecordFile.h"
#include "util/widgets/BalloonTip.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/HintIcon.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

using pos::PosWindow;
using store::WorkCodeNumbering;

namespace {

// Seeds the firm with fixed Istat, RSPP, Rls and Medico values; the tests later expect these
// literals in the window's read-only fields and in the created POS row, for example "41.20.00" and
// "Ing. Neri".
const char* const kAddFirm =
    "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, Istat, RSPP, Rls, Medico, eliminato) "
    "VALUES (?, ?, '41.20.00', 'Ing. Neri', 'Gino Blu', 'Dott.ssa Gialli', 0)";
// A client with eliminato 0; openingAPosWithoutItsClient sets it to -1 to mark the client as
// deleted.
const char* const kAddClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, eliminato) VALUES (?, 0)";
// Adds only a generali row, with no POS, which is enough for the numbering tests because they
// count the works.
const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione, Cod_cli) VALUES (?, ?, ?)";
// The firm name is fixed in the SQL and must match kFirm; only the work code and the client name
// are bound.
const char* const kAddPos = "INSERT INTO POS (pos, azienda, committente) VALUES (?, 'Edil Alfa S.r.l.', ?)";
// The work and POS rows are both looked up by the work code, which the POS table keeps in its pos
// column.
const char* const kWorkRow = "SELECT * FROM generali WHERE Cod_Lavoro = ?";
const char* const kPosRow = "SELECT * FROM POS WHERE pos = ?";
// Used after every refused or failed save to prove that no work row was written.
const char* const kWorkCount = "SELECT count(*) FROM generali";
// Links the first activity with COD_AT 1 as number '1', so newPosFromThisOne can check that the
// copy carries one activity.
const char* const kAddFirstActivity =
    "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) SELECT ?, ID, '1' FROM ATTIVITA WHERE COD_AT = 1 LIMIT 1";
const char* const kActivityCount = "SELECT count(*) FROM POS_ATTIVITA WHERE ID_POS = ?";
// The mandatory attachments of the catalogue; a new POS is expected to be linked to every one of
// them.
const char* const kMandatoryCount = "SELECT count(*) FROM ALLEGATI WHERE obbligatorio = 1";
const char* const kLinkedMandatory =
    "SELECT count(*) FROM POS_ALLEGATI P INNER JOIN ALLEGATI A ON P.ID_ALLEGATO = A.ID "
    "WHERE P.ID_POS = ? AND A.obbligatorio = 1";
// One group per side (cod_at), with the number of special risks and how many are present;
// saveNewCreatesTheWholeRecord expects two groups of 12 with none present.
const char* const kRisks =
    "SELECT cod_at, count(*) AS n, sum(presente) AS present FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ? "
    "GROUP BY cod_at ORDER BY cod_at";
// Each card linked to the POS, with its number and its Lavorazioni text ("Tutte" or "Nessuna").
const char* const kCardLinks =
    "SELECT S.NUM_S, L.Lavorazioni FROM POS_SCHEDE_LAVORAZIONI L INNER JOIN SCHEDE S ON L.ID_SCHEDA = S.ID "
    "WHERE L.ID_POS = ?";
// Counts the distinct (NUM_S, Scheda) pairs, which is how many card links a new POS must get.
const char* const kCardCount = "SELECT count(*) FROM (SELECT NUM_S, Scheda FROM SCHEDE GROUP BY NUM_S, Scheda)";
// The optional attachment with the lowest ID, linked by hand in mandatoryAttachmentsStay.
const char* const kOptionalAttachment = "SELECT ID FROM ALLEGATI WHERE obbligatorio = 0 ORDER BY ID LIMIT 1";
const char* const kLinkAttachment = "INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) VALUES (?, ?)";
const char* const kAttachmentCount = "SELECT count(*) FROM POS_ALLEGATI WHERE ID_POS = ?";
// A trigger that aborts every POS insert with the message 'disco pieno', which the test then
// expects to see in the error prompt; kAllowPosInsert drops it so the same window can retry.
const char* const kFailPosInsert =
    "CREATE TRIGGER refuse_pos BEFORE INSERT ON POS BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
const char* const kAllowPosInsert = "DROP TRIGGER refuse_pos";

// Must equal the name bound in init and the literal written by kAddPos.
const QString kFirm = QStringLiteral("Edil Alfa S.r.l.");
// The message texts below are compared verbatim, including the \r\n line break.
const QString kTabRefusal =
    QStringLiteral("Prima di Compilare il POS è necessario salvare i dati generali del Lavoro!");
const QString kDeletedClient = QStringLiteral(
    "Attenzione! Il committente del POS è stato eliminato.\r\n"
    "Selezionare il committente e salvare le modifiche al preventivo per continuare.");

// The work database of the DataStore; it is usable only between init's openStore and cleanup's
// close.
store::Database& db() {
    return store::DataStore::work();
}

// Read on every call, so the codes and years built from it always follow the clock.
int thisYear() {
    return QDate::currentDate().year();
}

// A work code of the test firm ("EA") for a year offset from this one.
QString code(int sequence, int yearsBack = 0, const QString& prefix = QStringLiteral("EA")) {
    // The code is the prefix, the two year digits, a dot and the sequence text; numberingRules
    // shows the form, so in 2011 code(9) would be "EA11.009" and code(7, 1) "EA10.007".
    return prefix + store::WorkCodeNumbering::yearDigits(thisYear() - yearsBack) + u'.' +
           store::WorkCodeNumbering::sequenceText(sequence);
}

// The first action registered under the key in the window's bands, or nullptr when there is none;
// most callers use the result directly, so the key must exist.
QAction* tool(const PosWindow* window, const QString& key) {
    const QList<QAction*> found = window->bands()->tools(key);
    return found.isEmpty() ? nullptr : found.first();
}

// Clicks a tool of the window's main band, as the user does.
void clickTool(PosWindow* window, const QString& key) {
    // "Azienda" is the name of the window's main tool bar.
    QToolBar* bar = window->bands()->toolBar(QStringLiteral("Azienda"));
    // A failed QVERIFY in this helper returns from the helper only; QTest still records the
    // failure.
    QCoreApplication::processEvents();  // the tool bar lays out the tools shown or hidden since
    QWidget* button = bar->widgetForAction(tool(window, key));
    QVERIFY(button && button->isVisible());
    // A real click on the tool's button, so a hidden or disabled tool does not act, unlike
    // QAction::trigger.
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickTab(PosWindow* window, int tab) {
    QTabBar* bar = window->tabs()->tabBar();
    // Clicking the centre of the tab's rectangle goes through the tab bar's own handling, so a
    // refusal of the change can take effect, which setCurrentIndex would skip.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

// Select all and Delete come first, so the text replaces whatever was there; with an empty text
// the field ends up empty, which saveChangesStoresBlanksAndShifts relies on.
void typeInto(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Selects the works tree's node whose text starts with `text`, as a click does.
void selectTreeNode(app::MainWindow& main, const QString& text) {
    QTreeWidget* tree = main.worksTree()->tree();
    // The match is a recursive starts-with, because a node's text may carry more than the code or
    // name it starts with; the first match is taken.
    const auto found = tree->findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    // Only makes the node current, as a single click does; opening it is left to the caller.
    tree->setCurrentItem(found.first());
}

}  // namespace

// QTest runs the private slots in the order they are declared, calls init before and cleanup after
// each one, and runs every slot once per row of its matching _data function.
class PosWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void numberingRules_data();
    void numberingRules();
    void newPosIsNumbered_data();
    void newPosIsNumbered();
    void yearChoiceRenumbersOnlyAPosStillToCreate();
    void thousandthWorkIsRefused();
    void newPosStartsWithTheDefaults();
    void saveNewCreatesTheWholeRecord();
    void saveNewRefusals_data();
    void newPosWithoutClientsOffersTheClientWindow();
    void saveNewRefusals();
    void failedCreationKeepsTheWindowAsItWas();
    void saveChangesStoresBlanksAndShifts();
    void textLimits();
    void otherTabsNeedTheSavedPos();
    void helpFollowsTheTab_data();
    void helpFollowsTheTab();
    void mandatoryAttachmentsStay();
    void openingShowsTheStoredPos();
    void openingAPosWithoutItsClient_data();
    void openingAPosWithoutItsClient();
    void refreshFirmFieldsAsks();
    void theClientListFollowsTheClientWindow();
    void theFirmSavedMeanwhileNumbersTheNewPos();
    void printSavesFirst();
    void printGoesWhereTheUserChose();
    void closingSavesAndKeepsUnsavedWork();
    void closingANewPosAsksOnlyOnceSomethingWasTyped();
    void mainWindowCommandsKeepOnePosWindow();
    void deletingThePosInTheEditorClosesTheEditorFirst();
    void newPosFromThisOne();
    void newRevision();

private:
    PosWindow* openNew();
    PosWindow* openWork(const QString& workCode);
    PosWindow* show(PosWindow* window);
    void chooseClient(PosWindow* window, const QString& typed);
    qint64 addPos(const QString& workCode, const QString& description, qint64 client);
    PosWindow* createdPos();

    // root_ owns the temporary data folder; prompts_ holds the scripted answers; window_ owns the
    // last window passed to show; rossi_ and bianchi_ are the client IDs set in init.
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<PosWindow> window_;
    qint64 rossi_ = 0;
    qint64 bianchi_ = 0;
};

// The store must be open before anything is seeded; ProgramState is reset so the flags of the
// previous test do not carry over.
void PosWindowTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    util::ProgramState::instance().reset();
    // The firm's prefix "EA" is the default prefix of code(), so a first new POS is numbered
    // code(1).
    db().execute(kAddFirm, {kFirm, QStringLiteral("EA")});
    // Bianchi is inserted before Rossi; the client box of a new POS therefore holds two entries.
    db().execute(kAddClient, {QStringLiteral("Bianchi Costruzioni")});
    bianchi_ = db().lastInsertId();
    db().execute(kAddClient, {QStringLiteral("Rossi Immobiliare d'Epoca")});
    rossi_ = db().lastInsertId();
}

void PosWindowTest::cleanup() {
    // Checked while the window still exists, so a prompt expected but never raised fails the test
    // that expected it.
    prompts_->verifyAllAsked();
    // The window goes before the store it was opened on is closed and the root is removed.
    window_.reset();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

PosWindow* PosWindowTest::show(PosWindow* window) {
    // Taking ownership deletes any window a previous helper call showed, so a test that opens a
    // second window closes the first.
    window_.reset(window);
    window->show();
    window->activateWindow();
    // The window must be active, since the key events sent by typeInto go to the focused widget.
    if (!QTest::qWaitForWindowActive(window)) {
        QTest::qFail("the POS window did not become active", __FILE__, __LINE__);
    }
    return window;
}

PosWindow* PosWindowTest::openNew() {
    // The mode flags are set before the window is built with an empty argument list.
    util::ProgramState::instance().newPos = true;
    util::ProgramState::instance().openPos = false;
    return show(new PosWindow({}));
}

PosWindow* PosWindowTest::openWork(const QString& workCode) {
    util::ProgramState::instance().newPos = false;
    util::ProgramState::instance().openPos = true;
    // The argument carries the work code followed by " - lavoro".
    return show(new PosWindow({workCode + QStringLiteral(" - lavoro")}));
}

void PosWindowTest::chooseClient(PosWindow* window, const QString& typed) {
    QComboBox* client = window->generalTab()->clientBox();
    // Typing the start of a name into the editable box must end with a client chosen: "Ros" picks
    // Rossi, "Bia" picks Bianchi.
    typeInto(client, typed);
    QVERIFY(window->generalTab()->hasClient());
}

qint64 PosWindowTest::addPos(const QString& workCode, const QString& description, qint64 client) {
    // Writes both rows straight to the store, bypassing the window, so none of the attachments,
    // risks or card links of a created POS exist yet.
    db().execute(kAddWork, {workCode, description, client});
    // The POS row always names Rossi as client, whatever client ID the work row gets.
    db().execute(kAddPos, {workCode, QStringLiteral("Rossi Immobiliare d'Epoca")});
    // The ID of the POS row, the last row inserted.
    return db().lastInsertId();
}

// A new POS created through the window, for Rossi.
PosWindow* PosWindowTest::createdPos() {
    // With no other works of this year in the store, the created POS gets code(1).
    PosWindow* window = openNew();
    chooseClient(window, QStringLiteral("Ros"));
    typeInto(window->generalTab()->descriptionField(), QStringLiteral("Scuola media"));
    clickTool(window, QStringLiteral("asalva"));
    // Without this check a refused save would let the calling test go on against a POS that does
    // not exist.
    if (window->state() != PosWindow::State::Existing) {
        QTest::qFail("Salva Nuovo did not create the POS", __FILE__, __LINE__);
    }
    return window;
}

// Numbering ---------------------------------------------------------------------------------------

void PosWindowTest::numberingRules_data() {
    // highest is the highest code already used for that year, empty when there is none.
    QTest::addColumn<QString>("highest");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first of the year") << QString() << 2011 << QStringLiteral("AB11.001");
    QTest::newRow("9 to 10") << QStringLiteral("AB11.009") << 2011 << QStringLiteral("AB11.010");
    QTest::newRow("99 to 100") << QStringLiteral("AB11.099") << 2011 << QStringLiteral("AB11.100");
    QTest::newRow("998 to 999") << QStringLiteral("AB11.998") << 2011 << QStringLiteral("AB11.999");
    // 1999 gives the two digits "99", and the sequence 041 moves on to 042.
    QTest::newRow("1999") << QStringLiteral("AB99.041") << 1999 << QStringLiteral("AB99.042");
    // After 999 there is no following code: the code is empty and a refusal text is set.
    QTest::newRow("thousandth refused") << QStringLiteral("AB11.999") << 2011 << QString();
}

void PosWindowTest::numberingRules() {
    QFETCH(QString, highest);
    QFETCH(int, year);
    QFETCH(QString, expected);
    const auto result = store::WorkCodeNumbering::following(QStringLiteral("AB"), year, highest);
    QCOMPARE(result.code, expected);
    // ok() holds exactly when a code was produced, and exactly when the refusal text is empty.
    QCOMPARE(result.ok(), !expected.isEmpty());
    QCOMPARE(result.refusal.isEmpty(), result.ok());
    if (result.ok()) {
        // The year read back from the code must be the year it was made for.
        QCOMPARE(store::WorkCodeNumbering::yearOfCode(result.code), year);
    }
    // Two digits above 70 are the 1900s.
    QCOMPARE(store::WorkCodeNumbering::yearOfCode(QStringLiteral("AB70.001")), 2070);
    // So 70 is still read as a year of the 2000s, and 71 is the first read as one of the 1900s.
    QCOMPARE(store::WorkCodeNumbering::yearOfCode(QStringLiteral("AB71.001")), 1971);
}

void PosWindowTest::newPosIsNumbered_data() {
    // existing lists the works already stored, and expected the code a new POS must get.
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none yet") << QStringList{} << code(1);
    // The highest sequence counts, not the last one stored: 009 and 003 give 010.
    QTest::newRow("after 009") << QStringList{code(9), code(3)} << code(10);
    QTest::newRow("after 099") << QStringList{code(99)} << code(100);
    // Last year's 007 and the other prefix's 004 are ignored, so only this year's 002 counts and
    // the new POS gets 003.
    QTest::newRow("other years and firms do not count")
        << QStringList{code(7, 1), code(4, 0, QStringLiteral("EB")), code(2)} << code(3);
    // A stored code with a lower-case prefix still counts, so 011 gives 012.
    QTest::newRow("prefix typed in lower case") << QStringList{code(11).toLower()} << code(12);
}

void PosWindowTest::newPosIsNumbered() {
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    // Each work gets only a generali row, for Bianchi, with description "x".
    for (const QString& work : existing) {
        db().execute(kAddWork, {work, QStringLiteral("x"), bianchi_});
    }
    PosWindow* window = openNew();
    QCOMPARE(window->workCode(), expected);
    QCOMPARE(window->state(), PosWindow::State::New);
}

// A work of last year with sequence 41 is stored first, so that year and this one give different
// codes.
void PosWindowTest::yearChoiceRenumbersOnlyAPosStillToCreate() {
    db().execute(kAddWork, {code(41, 1), QStringLiteral("x"), bianchi_});
    PosWindow* window = openNew();
    QComboBox* year = window->generalTab()->yearBox();
    // Eleven years with this year + 5 on top, so the box runs from five years ahead down to five
    // years back.
    QCOMPARE(year->count(), 11);
    QCOMPARE(year->itemText(0), QString::number(thisYear() + 5));
    QCOMPARE(year->currentText(), QString::number(thisYear()));

    year->setFocus();
    // Down moves to last year, where 041 is the highest, so the code becomes 042.
    QTest::keyClick(year, Qt::Key_Down);  // last year
    QCOMPARE(window->workCode(), code(42, 1));
    // Back to this year, which has no works yet, so the sequence starts again at 001.
    QTest::keyClick(year, Qt::Key_Up);
    QCOMPARE(window->workCode(), code(1));

    // Once created, the work keeps its code whatever year is chosen.
    chooseClient(window, QStringLiteral("Bia"));
    clickTool(window, QStringLiteral("asalva"));
    QCOMPARE(window->state(), PosWindow::State::Existing);
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(window->workCode(), code(1));

    // An opened POS shows its year and is never renumbered.
    addPos(code(5, 8), QStringLiteral("Vecchio lavoro"), bianchi_);
    window = openWork(code(5, 8));
    year = window->generalTab()->yearBox();
    QCOMPARE(year->currentText(), QString::number(thisYear() - 8));
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Up);
    // Changing the year of an opened POS leaves its code as stored.
    QCOMPARE(window->workCode(), code(5, 8));
}

void PosWindowTest::thousandthWorkIsRefused() {
    // With 999 already used this year, no code is left; the warning is expected before the window
    // is built because it comes while opening.
    db().execute(kAddWork, {code(999), QStringLiteral("x"), bianchi_});
    prompts_->expect(QStringLiteral("warning"));
    PosWindow* window = openNew();
    QVERIFY(window->workCode().isEmpty());
    // The warning names the 999 limit.
    QVERIFY(prompts_->last().text.contains(QStringLiteral("999")));

    chooseClient(window, QStringLiteral("Ros"));
    prompts_->expect(QStringLiteral("warning"));
    clickTool(window, QStringLiteral("asalva"));
    QVERIFY(prompts_->last().text.contains(QStringLiteral("999")));
    QCOMPARE(window->state(), PosWindow::State::New);
    // The single work is the one seeded above; the refused save added nothing.
    QCOMPARE(db().scalar(kWorkCount).toInt(), 1);
}

// Creating ----------------------------------------------------------------------------------------

void PosWindowTest::newPosStartsWithTheDefaults() {
    PosWindow* window = openNew();
    pos::GeneralTab* general = window->generalTab();
    // The window's name, caption and icon name mark a POS still to create.
    QCOMPARE(window->objectName(), QStringLiteral("Pos"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Inserimento Nuovo Pos"));
    QCOMPARE(window->iconName(), QStringLiteral("nuovo"));
    // The open-window flag is set by building the window.
    QVERIFY(util::ProgramState::instance().posWindowOpen);

    const QStringList captions{QStringLiteral("1 Dati Generali"),
                               QStringLiteral("2 Attività dell'Impresa"),
                               QStringLiteral("2a Attività Subaffidatari"),
                               QStringLiteral("3 Lavoratori Dipendenti ed Autonomi"),
                               QStringLiteral("4 Attività di Cantiere"),
                               QStringLiteral("5 Opere Provvisionali/Attrezzature/Impianti"),
                               QStringLiteral("6 Sostanze Pericolose"),
                               QStringLiteral("7 Rumore"),
                               QStringLiteral("8 Vibrazioni"),
                               QStringLiteral("9 Misure Preventive, Protettive, Integrative"),
                               QStringLiteral("10 Procedure Complementari o di Dettaglio"),
                               QStringLiteral("11 Allegati"),
                               QStringLiteral("12 Cantiere ed Emergenze")};
    QTabWidget* tabs = child<QTabWidget>(window, QStringLiteral("SSTab1"));
    // Thirteen tabs, numbered with captions from 1 to 12 plus "2a"; both the count and every
    // caption are checked.
    QCOMPARE(tabs->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(tabs->tabText(i), captions.at(i));
    }
    QCOMPARE(tabs->currentIndex(), 0);

    // Tool bar of a POS still to create.
    QVERIFY(tool(window, QStringLiteral("asalva"))->isVisible());
    QVERIFY(!tool(window, QStringLiteral("asalvab"))->isVisible());
    QVERIFY(!tool(window, QStringLiteral("stampa"))->isEnabled());
    QCOMPARE(window->bands()->toolBar(QStringLiteral("Azienda"))->windowTitle(),
             QStringLiteral("Azienda Barra Principale"));
    // The Band3 popup menu holds three actions.
    QCOMPARE(window->bands()->popupMenu(QStringLiteral("Band3"))->actions().size(), 3);

    // The firm with its safety fields; no client yet; frames hidden until the POS exists.
    QCOMPARE(general->firmBox()->currentText(), kFirm);
    // Both seeded clients are offered, and none is chosen yet.
    QCOMPARE(general->clientBox()->count(), 2);
    QVERIFY(!general->hasClient());
    // The firm's safety fields are copied from the firm row and cannot be edited here.
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("istatField"))->text(), QStringLiteral("41.20.00"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("doctorField"))->text(), QStringLiteral("Dott.ssa Gialli"));
    QVERIFY(child<QLineEdit>(window, QStringLiteral("istatField"))->isReadOnly());
    // The work and staff frames stay hidden until the POS is created.
    QVERIFY(general->workFrame()->isHidden());
    QVERIFY(general->staffFrame()->isHidden());
    QCOMPARE(general->staffFrame()->title(), QStringLiteral("Addetti SPP - Antincendio - Pronto Soccorso"));

    // The first shift starts from a full working day, the other three from an empty time pattern.
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("shift1Field"))->text(),
             QStringLiteral("dalle 08:00 alle 12:00 e dalle 13:00 alle 17:00"));
    for (const char* name : {"shift2Field", "shift3Field", "nightShiftField"}) {
        QCOMPARE(child<QLineEdit>(window, QString::fromLatin1(name))->text(), QStringLiteral("dalle --:-- alle --:--"));
    }
    // All four date pickers start from today.
    for (const char* name : {"startDate", "draftedDate", "noiseAssessmentDate", "vibrationAssessmentDate"}) {
        QCOMPARE(child<util::DatePicker>(window, QString::fromLatin1(name))->dateOrEmpty(), QDate::currentDate());
    }
    // The procedures option 3 is checked by default, which saveChangesStoresBlanksAndShifts later
    // expects stored as procedure2 = 3.
    QVERIFY(window->proceduresTab()->optionButton(3)->isChecked());

    // The hints of the general tab.
    auto* shifts = child<QLabel>(window, QStringLiteral("hintTurni"));
    // The hint icon beside the shifts gives a title and a text for the label it is attached to.
    QCOMPARE(util::hintOf(shifts)->title(), QStringLiteral("ORARI LAVORATIVI"));
    QCOMPARE(util::hintOf(shifts)->textFor(shifts),
             QStringLiteral("Inserire gli orari dei turni con questo formato 'hh:mm/hh:mm'\r\n"
                            "ad esempio un turno che inizia alle 8 e finisce a mezzogiorno sarà:\r\n08:00/12:00"));
}

void PosWindowTest::saveNewCreatesTheWholeRecord() {
    // createdPos chose Rossi, typed "Scuola media" and pressed Salva Nuovo.
    PosWindow* window = createdPos();
    const QString workCode = code(1);
    QCOMPARE(window->workCode(), workCode);

    const auto work = db().selectOne(kWorkRow, {workCode});
    QVERIFY(work);
    QCOMPARE(work->text(QStringLiteral("Descrizione")), QStringLiteral("Scuola media"));
    QCOMPARE(work->integer(QStringLiteral("Cod_cli")), rossi_);
    const auto pos = db().selectOne(kPosRow, {workCode});
    QVERIFY(pos);
    // idpos is the key of the new POS row; the window and ProgramState must both point at it.
    const qint64 posId = pos->integer(QStringLiteral("idpos"));
    QCOMPARE(window->posId(), posId);
    QCOMPARE(util::ProgramState::instance().currentPosId, posId);
    // The firm's name and safety fields are copied into the POS row when it is created.
    QCOMPARE(pos->text(QStringLiteral("azienda")), kFirm);
    QCOMPARE(pos->text(QStringLiteral("committente")), QStringLiteral("Rossi Immobiliare d'Epoca"));
    QCOMPARE(pos->text(QStringLiteral("Istat")), QStringLiteral("41.20.00"));
    QCOMPARE(pos->text(QStringLiteral("RSPP")), QStringLiteral("Ing. Neri"));
    QCOMPARE(pos->text(QStringLiteral("Rls")), QStringLiteral("Gino Blu"));
    QCOMPARE(pos->text(QStringLiteral("Medico")), QStringLiteral("Dott.ssa Gialli"));
    // Only the data of a new POS: the work's own fields come with Salva Modifiche.
    QVERIFY(pos->isNull(QStringLiteral("Turno1")));
    QVERIFY(work->isNull(QStringLiteral("Oggetto")));

    // Mandatory attachments, shown on tab 11.
    const int mandatory = db().scalar(kMandatoryCount).toInt();
    QVERIFY(mandatory > 0);
    // Every mandatory attachment is linked to the new POS, and tab 11 lists exactly these.
    QCOMPARE(db().scalar(kLinkedMandatory, {posId}).toInt(), mandatory);
    QCOMPARE(window->attachmentsTab()->attachmentsList()->rowCount(), mandatory);

    // The twelve special risks of each side, none present.
    const auto risks = db().select(kRisks, {posId});
    QCOMPARE(risks.size(), 2);
    for (int side = 0; side < 2; ++side) {
        QCOMPARE(risks.at(side).integer(QStringLiteral("cod_at")), side + 1);
        QCOMPARE(risks.at(side).integer(QStringLiteral("n")), 12);
        QCOMPARE(risks.at(side).integer(QStringLiteral("present")), 0);
    }

    // One link per card, "Tutte" exactly for the default numbers.
    const auto links = db().select(kCardLinks, {posId});
    QCOMPARE(links.size(), db().scalar(kCardCount).toInt());
    QVERIFY(!links.isEmpty());
    // The card numbers whose link must read "Tutte"; every other card's link must read "Nessuna".
    const QList<int> defaults{1, 5, 7, 8, 14, 15, 16, 17, 23, 35, 37, 42, 47, 69, 78, 81};
    for (const store::DbRow& link : links) {
        // NUM_S comes back as a 64-bit integer and is narrowed to look it up in the list.
        const int number = static_cast<int>(link.integer(QStringLiteral("NUM_S")));
        QCOMPARE(link.text(QStringLiteral("Lavorazioni")),
                 defaults.contains(number) ? QStringLiteral("Tutte") : QStringLiteral("Nessuna"));
    }

    // The window now edits an existing POS.
    QVERIFY(!tool(window, QStringLiteral("asalva"))->isVisible());
    QVERIFY(tool(window, QStringLiteral("asalvab"))->isVisible());
    QVERIFY(tool(window, QStringLiteral("stampa"))->isEnabled());
    QVERIFY(!window->generalTab()->workFrame()->isHidden());
    QVERIFY(!window->generalTab()->staffFrame()->isHidden());
    // The caption becomes "description - work code".
    QCOMPARE(window->windowTitle(), QStringLiteral("Scuola media - ") + workCode);
}

void PosWindowTest::saveNewRefusals_data() {
    // firmHasPrefix false clears the firm's work-code prefix, which is refused before a missing
    // client is.
    QTest::addColumn<bool>("firmHasPrefix");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no client") << true << QStringLiteral("Selezionare il committente");
    QTest::newRow("firm without work-code prefix") << false << QStringLiteral("Selezionare l'azienda");
}

void PosWindowTest::newPosWithoutClientsOffersTheClientWindow() {
    // With every client gone, nothing can be chosen in the client box.
    db().execute("DELETE FROM ANACLIENTI");
    {
        // "Nuovo Pos" says at once that a client must be created first; Yes opens the client window.
        FakeWindowHost host;
        // The question is answered Yes, which must open the client window in the host's child
        // area.
        prompts_->expectQuestion(true);
        QVERIFY(PosWindow::openNew({}));
        QVERIFY2(prompts_->seen().first().text.contains(QStringLiteral("non c'è ancora nessun committente")),
                 qPrintable(prompts_->seen().first().text));
        // QTRY_VERIFY keeps processing events until the client window appears, since it may open
        // after openNew returns.
        QTRY_VERIFY(host.childArea()->findChild<registries::ClientWindow*>());
        QVERIFY(PosWindow::closeCurrent());
    }
    // Checks that the answer scripted above was used.
    QVERIFY(prompts_->allAnswered());

    // Saving says what is missing and where to make it; nothing is stored.
    PosWindow* window = openNew();
    // Saving with no client in the list warns and points to the client window.
    prompts_->expect(QStringLiteral("warning"));
    clickTool(window, QStringLiteral("asalva"));
    QVERIFY2(prompts_->last().text.contains(QStringLiteral("finestra Committenti")), qPrintable(prompts_->last().text));
    QCOMPARE(window->state(), PosWindow::State::New);
    QCOMPARE(db().scalar(kWorkCount).toInt(), 0);

    // Once a client is saved, the next save finds it in the list and asks to choose it.
    db().execute(kAddClient, {QStringLiteral("Verdi Costruzioni")});
    prompts_->expect(QStringLiteral("warning"));
    clickTool(window, QStringLiteral("asalva"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Selezionare il committente"));
    QCOMPARE(window->generalTab()->clientBox()->count(), 1);
}

void PosWindowTest::saveNewRefusals() {
    QFETCH(bool, firmHasPrefix);
    QFETCH(QString, refusal);
    if (!firmHasPrefix) {
        // Clearing the prefix before the window is built makes opening warn, so the warning is
        // expected here.
        db().execute("UPDATE ANAAZIENDE SET COD_LAVORI = NULL");
        prompts_->expect(QStringLiteral("warning"));
    }
    PosWindow* window = openNew();
    if (!firmHasPrefix) {
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Attenzione bisogna inserire il Codice dei Lavori per le Aziende!"));
        // Without a usable firm the client list stays empty and no firm is chosen.
        QCOMPARE(window->generalTab()->clientBox()->count(), 0);
        QVERIFY(!window->generalTab()->hasFirm());
    }
    prompts_->expect(QStringLiteral("warning"));
    // In both rows the save is refused with that row's text, the window stays new and no work is
    // written.
    clickTool(window, QStringLiteral("asalva"));
    QCOMPARE(prompts_->last().text, refusal);
    QCOMPARE(window->state(), PosWindow::State::New);
    QCOMPARE(db().scalar(kWorkCount).toInt(), 0);
}

void PosWindowTest::failedCreationKeepsTheWindowAsItWas() {
    // Once the trigger is installed, every POS insert fails until it is dropped.
    db().executeScript(QString::fromLatin1(kFailPosInsert));
    PosWindow* window = openNew();
    chooseClient(window, QStringLiteral("Ros"));
    typeInto(window->generalTab()->descriptionField(), QStringLiteral("Capannone"));
    prompts_->expect(QStringLiteral("error"));
    clickTool(window, QStringLiteral("asalva"));
    // The database's own message reaches the user in the error prompt.
    QVERIFY(prompts_->last().text.contains(QStringLiteral("disco pieno")));
    // Nothing half-written, and nothing the user typed is lost.
    QCOMPARE(db().scalar(kWorkCount).toInt(), 0);
    QCOMPARE(window->state(), PosWindow::State::New);
    QVERIFY(tool(window, QStringLiteral("asalva"))->isVisible());
    QCOMPARE(window->generalTab()->descriptionField()->text(), QStringLiteral("Capannone"));

    db().executeScript(QString::fromLatin1(kAllowPosInsert));
    // The same window retries with no prompt expected and gets code(1), because the failed attempt
    // used no number.
    clickTool(window, QStringLiteral("asalva"));
    QCOMPARE(window->state(), PosWindow::State::Existing);
    QVERIFY(db().selectOne(kPosRow, {code(1)}));
}

// Saving ------------------------------------------------------------------------------------------

void PosWindowTest::saveChangesStoresBlanksAndShifts() {
    PosWindow* window = createdPos();
    // Emptying the description, the phone and the design coordinator checks how blanks are stored.
    typeInto(window->generalTab()->descriptionField(), QString());
    typeInto(window->generalTab()->objectField(), QStringLiteral("Ristrutturazione dell'ala est"));
    typeInto(child<QLineEdit>(window, QStringLiteral("phoneField")), QString());
    typeInto(child<QLineEdit>(window, QStringLiteral("designCoordinatorField")), QString());
    typeInto(child<QLineEdit>(window, QStringLiteral("executionCoordinatorField")), QStringLiteral("Ing. Verdi"));
    typeInto(child<QLineEdit>(window, QStringLiteral("shift1Field")), QString());
    typeInto(child<QLineEdit>(window, QStringLiteral("shift3Field")), QStringLiteral("dalle 20:00 alle 23:00"));
    typeInto(child<QLineEdit>(window, QStringLiteral("noiseAssessorField")), QStringLiteral("Studio Sicurezza"));
    // The date is set directly on the picker rather than typed.
    child<util::DatePicker>(window, QStringLiteral("noiseAssessmentDate"))->setDate(QDate(2024, 3, 1));
    // Salva Modifiche, the save tool of an existing POS.
    clickTool(window, QStringLiteral("asalvab"));

    const auto work = db().selectOne(kWorkRow, {window->workCode()});
    const auto pos = db().selectOne(kPosRow, {window->workCode()});
    QVERIFY(work && pos);
    // A blank text is stored as a single space, even for fields left untouched such as Indirizzo;
    // a shift still at its empty time pattern, Turno2 and Turnon here, is stored as a blank too.
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("Descrizione"), QStringLiteral(" ")},
        {QStringLiteral("Oggetto"), QStringLiteral("Ristrutturazione dell'ala est")},
        {QStringLiteral("Indirizzo"), QStringLiteral(" ")},
        {QStringLiteral("Data_Inizio"), QDate::currentDate().toString(Qt::ISODate)},
        {QStringLiteral("Telefono"), QStringLiteral(" ")},
        {QStringLiteral("Coordinatore"), QStringLiteral(" ")},
        {QStringLiteral("CoordinatoreE"), QStringLiteral("Ing. Verdi")},
        {QStringLiteral("Turno1"), QStringLiteral(" ")},
        {QStringLiteral("Turno2"), QStringLiteral(" ")},
        {QStringLiteral("Turno3"), QStringLiteral("dalle 20:00 alle 23:00")},
        {QStringLiteral("Turnon"), QStringLiteral(" ")},
        {QStringLiteral("procedure2"), QStringLiteral("3")},
        {QStringLiteral("procedure1"), store::PosRecord::proceduresSentence(3)},
        {QStringLiteral("Rischio_rumore"), QStringLiteral("Studio Sicurezza")},
        {QStringLiteral("Rischio_data"), QStringLiteral("2024-03-01")},
        {QStringLiteral("Rischio_vibrazione"), QStringLiteral(" ")},
        {QStringLiteral("azienda"), kFirm},
    };
    // A column is read from the work row when that row has it, otherwise from the POS row; azienda
    // therefore comes from the POS row.
    for (const auto& [column, value] : expected) {
        const store::DbRow& row = work->has(column) ? *work : *pos;
        // The message shows the column and the value actually stored, so a failure names its
        // field.
        QVERIFY2(row.text(column) == value, qPrintable(column + QStringLiteral(": ") + row.text(column)));
    }
    // With the description blank the caption keeps only the separator and the code.
    QCOMPARE(window->windowTitle(), QStringLiteral(" - ") + window->workCode());
}

void PosWindowTest::textLimits() {
    PosWindow* window = createdPos();
    QLineEdit* description = window->generalTab()->descriptionField();
    // The description takes at most 50 characters.
    typeInto(description, QString(50, u'a'));
    QCOMPARE(description->text().size(), 50);
    prompts_->expect(QStringLiteral("information"));
    // A 51st character is refused with an information prompt and the text is left as it was.
    QTest::keyClick(description, Qt::Key_B);
    QCOMPARE(prompts_->last().text,
             QStringLiteral("È stato raggiunto il limite di caratteri per la Descrizione Sintetica"));
    QCOMPARE(description->text(), QString(50, u'a'));

    QPlainTextEdit* object = window->generalTab()->objectField();
    object->setFocus();
    // The clipboard is shared with the whole system; 300 characters are pasted into a field that
    // keeps 255.
    QGuiApplication::clipboard()->setText(QString(300, u'x'));
    prompts_->expect(QStringLiteral("warning"));
    QTest::keyClick(object, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione è stato superato il limite massimo di caratteri!"));
    // The paste is cut to the first 255 characters after the warning.
    QCOMPARE(object->toPlainText(), QString(255, u'x'));
}

// Tabs and help -----------------------------------------------------------------------------------

void PosWindowTest::otherTabsNeedTheSavedPos() {
    PosWindow* window = openNew();
    // Before the POS is saved, leaving the general tab is refused with kTabRefusal.
    prompts_->expect(QStringLiteral("information"));
    clickTab(window, 3);
    QCOMPARE(prompts_->last().text, kTabRefusal);
    QCOMPARE(window->tabs()->currentIndex(), 0);
    QVERIFY(window->generalTab()->workFrame()->isHidden());
    // The tab kept in ProgramState is not moved by a refused change.
    QCOMPARE(util::ProgramState::instance().posTab, 0);

    chooseClient(window, QStringLiteral("Ros"));
    // Once the POS is created, the same click is accepted and the tab is recorded.
    clickTool(window, QStringLiteral("asalva"));
    clickTab(window, 3);
    QCOMPARE(window->tabs()->currentIndex(), 3);
    QCOMPARE(util::ProgramState::instance().posTab, 3);
}

void PosWindowTest::helpFollowsTheTab_data() {
    QTest::addColumn<int>("tab");
    // stem is the help page name expected for the tab at that index.
    QTest::addColumn<QString>("stem");
    QTest::newRow("general") << 0 << QStringLiteral("STEP1");
    QTest::newRow("firm's activities") << 1 << QStringLiteral("STEP2");
    // Tabs 1 and 2 share STEP2; in the other rows the number in the stem equals the tab's index.
    QTest::newRow("self-employed activities") << 2 << QStringLiteral("STEP2");
    QTest::newRow("workers") << 3 << QStringLiteral("STEP3");
    QTest::newRow("attachments") << 11 << QStringLiteral("STEP11");
    QTest::newRow("site and emergencies") << 12 << QStringLiteral("STEP12");
}

void PosWindowTest::helpFollowsTheTab() {
    QFETCH(int, tab);
    QFETCH(QString, stem);
    QCOMPARE(PosWindow::helpStem(tab), stem);
}

void PosWindowTest::mandatoryAttachmentsStay() {
    PosWindow* window = createdPos();
    // An optional attachment is linked straight in the store, after the POS was created.
    const qint64 optional = db().scalar(kOptionalAttachment).toLongLong();
    db().execute(kLinkAttachment, {window->posId(), optional});
    // Showing tab 11 lists every linked attachment, the one added by hand included.
    clickTab(window, 11);
    util::QueryGrid* list = window->attachmentsTab()->attachmentsList();
    const int linked = db().scalar(kAttachmentCount, {window->posId()}).toInt();
    QCOMPARE(list->rowCount(), linked);

    int mandatoryRow = -1;
    int optionalRow = -1;
    for (int row = 0; row < list->rowCount(); ++row) {
        (list->rows().at(row).integer(QStringLiteral("obbligatorio")) == 1 ? mandatoryRow : optionalRow) = row;
    }
    // Both kinds must be present for the two deletions that follow.
    QVERIFY(mandatoryRow >= 0 && optionalRow >= 0);
    util::RowDeletionMenu* menu = window->rowDeletionMenu();

    // Clicking a row shows the deletion band with the tool to remove the selected attachment.
    clickRow(list, mandatoryRow);
    QVERIFY(menu->band()->isVisible());
    QCOMPARE(menu->tool()->text(), QStringLiteral("Elimina Allegato Selezionato"));
    // The band is hidden before the tool is triggered directly.
    menu->band()->hide();
    prompts_->expect(QStringLiteral("warning"));  // and no question
    menu->tool()->trigger();
    QCOMPARE(prompts_->last().text, QStringLiteral("Impossibile eliminare gli allegati obbligatori!"));
    // The refused deletion leaves every link in place.
    QCOMPARE(db().scalar(kAttachmentCount, {window->posId()}).toInt(), linked);

    clickRow(list, optionalRow);
    menu->band()->hide();
    // For an optional attachment a question is asked first; Yes removes the link from the store
    // and the row from the list.
    prompts_->expectQuestion(true);
    menu->tool()->trigger();
    QCOMPARE(prompts_->last().text, QStringLiteral("Eliminare l'allegato selezionato dal POS?"));
    QCOMPARE(db().scalar(kAttachmentCount, {window->posId()}).toInt(), linked - 1);
    QCOMPARE(list->rowCount(), linked - 1);
}

// Opening -----------------------------------------------------------------------------------------

void PosWindowTest::openingShowsTheStoredPos() {
    const qint64 posId = addPos(code(7, 2), QStringLiteral("Palestra comunale"), rossi_);
    // Stored values for the fields checked below: a blank Turno2, a noise assessor without a date,
    // a vibration assessment with a date and procedures option 5.
    db().execute(
        "UPDATE POS SET Telefono = '0511234567', Turno1 = 'dalle 07:00 alle 15:00', Turno2 = ' ', Istat = '43.99', "
        "procedure2 = 5, Rischio_rumore = 'Studio Alfa', Rischio_vibrazione = 'Studio Beta', "
        "Rischio_vibrazione_data = '2023-05-04' WHERE idpos = ?",
        {posId});
    db().execute("UPDATE generali SET Comune = 'BOLOGNA', Data_Inizio = '2023-04-01' WHERE Cod_Lavoro = ?",
                 {code(7, 2)});
    // One vibration row, which the vibration tab must list.
    db().execute("INSERT INTO POS_vibrazioni (ID_POS, MANSIONE) VALUES (?, 'Carpentiere')", {posId});
    PosWindow* window = openWork(code(7, 2));
    pos::GeneralTab* general = window->generalTab();

    QVERIFY(window->opened());
    QCOMPARE(window->state(), PosWindow::State::Existing);
    QCOMPARE(window->posId(), posId);
    QCOMPARE(util::ProgramState::instance().currentPosId, posId);
    // The icon name marks the editing of a stored POS.
    QCOMPARE(window->iconName(), QStringLiteral("modifica"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Palestra comunale - ") + code(7, 2));
    QVERIFY(!tool(window, QStringLiteral("asalva"))->isVisible());
    QVERIFY(tool(window, QStringLiteral("stampa"))->isEnabled());
    QCOMPARE(general->firmBox()->currentText(), kFirm);
    QCOMPARE(general->clientName(), QStringLiteral("Rossi Immobiliare d'Epoca"));
    // The year box follows the year of the stored code, two years back here.
    QCOMPARE(general->yearBox()->currentText(), QString::number(thisYear() - 2));
    QCOMPARE(child<QComboBox>(window, QStringLiteral("comuneBox"))->currentText(), QStringLiteral("BOLOGNA"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("phoneField"))->text(), QStringLiteral("0511234567"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("istatField"))->text(), QStringLiteral("43.99"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("shift1Field"))->text(), QStringLiteral("dalle 07:00 alle 15:00"));
    // A stored single space shows as an empty field.
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("shift2Field"))->text(), QString());
    // A shift that was never stored shows the empty time pattern.
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("shift3Field"))->text(), QStringLiteral("dalle --:-- alle --:--"));
    QCOMPARE(child<util::DatePicker>(window, QStringLiteral("startDate"))->dateOrEmpty(), QDate(2023, 4, 1));
    // The drafted date was never stored and shows today.
    QCOMPARE(child<util::DatePicker>(window, QStringLiteral("draftedDate"))->dateOrEmpty(), QDate::currentDate());
    // A noise assessment without a date shows an empty picker.
    QVERIFY(child<util::DatePicker>(window, QStringLiteral("noiseAssessmentDate"))->isEmpty());
    QCOMPARE(child<util::DatePicker>(window, QStringLiteral("vibrationAssessmentDate"))->dateOrEmpty(),
             QDate(2023, 5, 4));
    QVERIFY(window->proceduresTab()->optionButton(5)->isChecked());
    // With the vibration data stored above, the tab's switch is on and its list holds the one row.
    QVERIFY(window->vibrationTab()->switchBox()->isChecked());
    QCOMPARE(window->vibrationTab()->bandList()->rowCount(), 1);
    // An older POS without its special risks gets them on opening.
    QCOMPARE(db().select(kRisks, {posId}).size(), 2);
    QCOMPARE(util::ProgramState::instance().posTab, 0);
}

void PosWindowTest::openingAPosWithoutItsClient_data() {
    // Two ways to lose the client: marked deleted with eliminato -1, or its row removed.
    QTest::addColumn<QByteArray>("removal");
    QTest::newRow("client marked deleted") << QByteArray("UPDATE ANACLIENTI SET eliminato = -1 WHERE COD_CLI = ?");
    QTest::newRow("client row gone") << QByteArray("DELETE FROM ANACLIENTI WHERE COD_CLI = ?");
}

void PosWindowTest::openingAPosWithoutItsClient() {
    QFETCH(QByteArray, removal);
    addPos(code(3), QStringLiteral("Villetta"), rossi_);
    // The statement is bound to Rossi, the client of the POS added above.
    db().execute(removal.constData(), {rossi_});
    // Opening reports the deleted client with an error prompt and still opens the POS.
    prompts_->expect(QStringLiteral("error"));
    PosWindow* window = openWork(code(3));
    QCOMPARE(prompts_->last().text, kDeletedClient);
    QVERIFY(window->opened());
    QVERIFY(!window->generalTab()->hasClient());
    // No client is chosen, so the box has no current entry.
    QCOMPARE(window->generalTab()->clientBox()->currentIndex(), -1);

    // The next save asks for a client.
    prompts_->expect(QStringLiteral("warning"));
    // Salva Modifiche with no client is refused in the same words as Salva Nuovo.
    clickTool(window, QStringLiteral("asalvab"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Selezionare il committente"));
    chooseClient(window, QStringLiteral("Bia"));
    clickTool(window, QStringLiteral("asalvab"));
    // Choosing Bianchi and saving again stores the client's ID in the work row and its name in the
    // POS row.
    QCOMPARE(db().selectOne(kWorkRow, {code(3)})->integer(QStringLiteral("Cod_cli")), bianchi_);
    QCOMPARE(db().selectOne(kPosRow, {code(3)})->text(QStringLiteral("committente")),
             QStringLiteral("Bianchi Costruzioni"));
}

void PosWindowTest::refreshFirmFieldsAsks() {
    PosWindow* window = createdPos();
    // The firm changes after the POS was created; the POS keeps its copied values until asked.
    db().execute("UPDATE ANAAZIENDE SET Istat = '42.11', Medico = 'Dott. Viola'");
    QPushButton* refresh = child<QPushButton>(window, QStringLiteral("refreshFirmFields"));
    QCOMPARE(refresh->text(), QStringLiteral("AGGIORNA CAMPI"));
    // Answering No leaves the fields as they were.
    prompts_->expectQuestion(false);
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("istatField"))->text(), QStringLiteral("41.20.00"));
    prompts_->expectQuestion(true);
    QTest::mouseClick(refresh, Qt::LeftButton);
    QVERIFY(
        prompts_->last().text.startsWith(QStringLiteral("Attenzione! Questa procedura sostituirà DEFINITIVAMENTE")));
    // Answering Yes copies the firm's current values into the fields.
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("istatField"))->text(), QStringLiteral("42.11"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("doctorField"))->text(), QStringLiteral("Dott. Viola"));
    // Stored by the next Salva Modifiche.
    clickTool(window, QStringLiteral("asalvab"));
    QCOMPARE(db().selectOne(kPosRow, {window->workCode()})->text(QStringLiteral("Istat")), QStringLiteral("42.11"));
}

void PosWindowTest::printSavesFirst() {
    PosWindow* window = createdPos();
    // The spy counts printRequested emissions and keeps their arguments.
    QSignalSpy printed(window, &PosWindow::printRequested);
    typeInto(child<QLineEdit>(window, QStringLiteral("phoneField")), QStringLiteral("02 555 1234"));
    // Saved before the user is asked where the print goes (cancelled here).
    QString asked;
    // The handler gets the next modal dialog and only records its name without accepting it, so
    // the print choice is cancelled; it also handles a null dialog.
    whenModal([&asked](QDialog* dialog) { asked = dialog ? dialog->objectName() : QString(); });
    tool(window, QStringLiteral("bstampa"))->trigger();
    QCOMPARE(asked, QStringLiteral("SceltaStampa"));
    // The request is emitted once, with the tool's key, even though the choice was cancelled; the
    // phone typed before is already stored.
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().first().toString(), QStringLiteral("bstampa"));
    QCOMPARE(db().selectOne(kPosRow, {window->workCode()})->text(QStringLiteral("Telefono")),
             QStringLiteral("02 555 1234"));

    // A refused save stops the print.
    typeInto(window->generalTab()->clientBox(), QStringLiteral("Zzz"));
    prompts_->expect(QStringLiteral("warning"));
    tool(window, QStringLiteral("astampa"))->trigger();
    // The refused save raises a warning and emits no print request.
    QCOMPARE(printed.size(), 1);
}

void PosWindowTest::printGoesWhereTheUserChose() {
    // The scripted mail, file and desktop objects exist only for this test and record what the
    // window sends, proposes and opens.
    ScriptedMail mail;
    ScriptedFiles files;
    ScriptedDesktop desktop;
    PosWindow* window = createdPos();
    // The first eight characters of the caption, "Scuola m" for the POS createdPos makes; the file
    // names are expected to start with them.
    const QString stem = window->windowTitle().left(8);

    // POS and cards in one e-mail; the POS lacks mandatory data and the user prints all the same.
    whenModal([](QDialog* dialog) {
        dialog->findChild<QRadioButton*>(QStringLiteral("modoMail"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("allegaSchede"))->setChecked(true);
        dialog->accept();
    });
    // The question lists the mandatory data still missing; Yes prints anyway.
    prompts_->expectQuestion(true);
    tool(window, QStringLiteral("astampa"))->trigger();
    QVERIFY(prompts_->last().text.startsWith(QStringLiteral("Attenzione i seguenti dati sono obbligatori:")));
    QCOMPARE(mail.messages.size(), 1);
    QCOMPARE(mail.messages.first().subject, QStringLiteral("POS e Schede"));
    // Both files, the POS and the cards, existed when the message was sent.
    QCOMPARE(mail.attachmentsExisted.first().size(), 2);
    QVERIFY(QFileInfo(mail.messages.first().attachments.first()).fileName().startsWith(stem));
    for (const QString& file : mail.messages.first().attachments) {
        // The temporary files are removed once the message has been handed over.
        QVERIFY(!QFile::exists(file));
    }

    // The dialog opens on the last choice; the cards alone go to a PDF file.
    bool mailWasChosen = false;
    whenModal([&mailWasChosen](QDialog* dialog) {
        // The dialog opens on mail, the last choice; the option to attach the cards is hidden when
        // only the cards are printed.
        mailWasChosen = dialog->findChild<QRadioButton*>(QStringLiteral("modoMail"))->isChecked();
        QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("allegaSchede"))->isVisible());
        dialog->findChild<QRadioButton*>(QStringLiteral("modoPdf"))->setChecked(true);
        dialog->accept();
    });
    const QString path = QDir(root_->userFolder()).filePath(QStringLiteral("schede.pdf"));
    // The scripted save dialog answers with this path.
    files.answer(path);
    tool(window, QStringLiteral("cstampa"))->trigger();
    QVERIFY(mailWasChosen);
    // The proposed name is the stem followed by " - Schede.PDF".
    QCOMPARE(QFileInfo(files.lastProposed).fileName(), stem + QStringLiteral(" - Schede.PDF"));
    QCOMPARE(desktop.openedFiles, QStringList{path});
    // The PDF is opened on the desktop and no further mail is sent.
    QCOMPARE(mail.messages.size(), 1);
}

void PosWindowTest::closingSavesAndKeepsUnsavedWork() {
    PosWindow* window = createdPos();
    typeInto(child<QLineEdit>(window, QStringLiteral("designCoordinatorField")), QStringLiteral("Arch. Rosa"));
    // The client text matches no client, so the save made on closing is refused.
    typeInto(window->generalTab()->clientBox(), QStringLiteral("Zzz"));

    // A save refused at closing: the user may keep the window and its data.
    prompts_->expect(QStringLiteral("warning"));
    // The refusal's warning comes first, then the question whether to close anyway; No keeps the
    // window.
    prompts_->expectQuestion(false);
    // close returns false, the window stays visible and the open flag stays set.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QVERIFY(util::ProgramState::instance().posWindowOpen);

    chooseClient(window, QStringLiteral("Bia"));
    // With a client chosen, closing saves and then clears the open-window flag; the design
    // coordinator typed before is stored.
    QVERIFY(window->close());
    QVERIFY(!util::ProgramState::instance().posWindowOpen);
    QCOMPARE(db().selectOne(kPosRow, {window->workCode()})->text(QStringLiteral("Coordinatore")),
             QStringLiteral("Arch. Rosa"));
}

void PosWindowTest::closingANewPosAsksOnlyOnceSomethingWasTyped() {
    // Nothing typed: it closes without a word.
    QVERIFY(openNew()->close());

    PosWindow* window = openNew();
    typeInto(window->generalTab()->descriptionField(), QStringLiteral("Capannone"));
    // With a description typed, closing asks first; No keeps the window and what was typed.
    prompts_->expectQuestion(false);
    QVERIFY(!window->close());
    QVERIFY(prompts_->last().text.contains(QStringLiteral("non è stato salvato")));
    QCOMPARE(window->generalTab()->descriptionField()->text(), QStringLiteral("Capannone"));
    // Yes closes without saving, so no work is written.
    prompts_->expectQuestion(true);
    QVERIFY(window->close());
    QCOMPARE(db().scalar(kWorkCount).toInt(), 0);
}

// Main window -------------------------------------------------------------------------------------

void PosWindowTest::mainWindowCommandsKeepOnePosWindow() {
    acceptDisclaimer();
    addPos(code(1), QStringLiteral("Asilo"), rossi_);
    addPos(code(2), QStringLiteral("Biblioteca"), bianchi_);
    // The main window shows the works tree in its side bar.
    app::MainWindow main(false);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The spy records every caption the main window takes.
    QSignalSpy captions(&main, &QWidget::windowTitleChanged);
    // The tree is rebuilt each time a POS window gives the side bar back.
    const auto tree = [&main] { return main.worksTree()->tree(); };
    const auto selectNode = [&main](const QString& text) { selectTreeNode(main, text); };
    const auto openPosWindows = [&main] {
        // Closed POS windows are deleted later; the deferred deletes are run first so that they
        // are not counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return main.mdiArea()->findChildren<PosWindow*>().size();
    };

    // A double click on a work opens its POS.
    selectNode(code(1));
    // The double click is emitted directly on the current node.
    Q_EMIT tree()->itemDoubleClicked(tree()->currentItem(), 0);
    QVERIFY(PosWindow::current());
    QCOMPARE(PosWindow::current()->workCode(), code(1));
    QVERIFY(util::ProgramState::instance().posWindowOpen);
    QVERIFY(util::ProgramState::instance().openPos);
    // Loading, then loaded; the frame then shows the maximised child's caption after its own.
    QVERIFY(captions.size() >= 2);
    QCOMPARE(captions.at(0).first().toString(), QStringLiteral("Vellaro V2  - Caricamento in corso..."));
    QCOMPARE(captions.at(1).first().toString(), QStringLiteral("Vellaro"));
    // While a POS window is open the side bar hosts the help window.
    QCOMPARE(main.sideBar()->hosted(), static_cast<QWidget*>(main.helpWindow()));

    // Another work: the open window closes (saving) and the other one opens.
    selectNode(code(2));
    // apriPos with another work selected must close the open POS, saving it, and open the selected
    // one in a maximised subwindow.
    main.dispatch(QStringLiteral("apriPos"));
    QCOMPARE(PosWindow::current()->workCode(), code(2));
    QCOMPARE(openPosWindows(), 1);
    QVERIFY(PosWindow::current()->parentWidget()->isMaximized());

    // A new POS replaces it too, from the tool bar or from a company of the tree.
    main.dispatch(QStringLiteral("pos"));
    QVERIFY(util::ProgramState::instance().newPos);
    QCOMPARE(PosWindow::current()->state(), PosWindow::State::New);
    QCOMPARE(PosWindow::current()->workCode(), code(3));
    QCOMPARE(openPosWindows(), 1);
    // With the firm's node selected, nuovoPos opens a new POS with that firm chosen.
    selectNode(kFirm);
    main.dispatch(QStringLiteral("nuovoPos"));
    QCOMPARE(PosWindow::current()->state(), PosWindow::State::New);
    QCOMPARE(PosWindow::current()->generalTab()->firmName(), kFirm);
    QCOMPARE(openPosWindows(), 1);

    // Closing a POS never created, with nothing typed, writes nothing, asks nothing and gives the
    // tree back.
    QVERIFY(PosWindow::closeCurrent());
    QVERIFY(!util::ProgramState::instance().posWindowOpen);
    QCOMPARE(main.sideBar()->hosted(), static_cast<QWidget*>(main.worksTree()));
    QCOMPARE(openPosWindows(), 0);
}

// Deleting the POS that the editor shows closes the editor first, by its closing rules; an editor
// that stays open keeps its POS.
void PosWindowTest::deletingThePosInTheEditorClosesTheEditorFirst() {
    acceptDisclaimer();
    addPos(code(1), QStringLiteral("Asilo"), rossi_);
    addPos(code(2), QStringLiteral("Biblioteca"), bianchi_);
    app::MainWindow main(false);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const auto selectNode = [&main](const QString& text) { selectTreeNode(main, text); };
    selectNode(code(1));
    main.dispatch(QStringLiteral("apriPos"));
    PosWindow* editor = PosWindow::current();
    QVERIFY(editor);

    // Another work's POS: the editor stays as it is.
    selectNode(code(2));
    // Deleting another work's POS asks once; Yes deletes it and the editor keeps its POS.
    prompts_->expectQuestion(true);
    main.dispatch(QStringLiteral("elimina"));
    QCOMPARE(PosWindow::current(), editor);
    QVERIFY(!db().selectOne(kPosRow, {code(2)}));

    // Its own POS, whose save is refused and which the user keeps open: nothing is deleted.
    typeInto(editor->generalTab()->clientBox(), QStringLiteral("Zzz"));
    selectNode(code(1));
    prompts_->expectQuestion(true);
    prompts_->expect(QStringLiteral("warning"));
    // Expected in order: the delete question (Yes), the refused save's warning, then keep-open
    // question (No).
    prompts_->expectQuestion(false);
    main.dispatch(QStringLiteral("elimina"));
    // Four prompts across the test: the first deletion's question, then the three above, so the
    // warning is at index 2.
    QCOMPARE(prompts_->seen().size(), 4);
    QCOMPARE(prompts_->seen().at(2).text, QStringLiteral("Selezionare il committente"));
    QCOMPARE(PosWindow::current(), editor);
    QVERIFY(editor->isVisible());
    QVERIFY(db().selectOne(kPosRow, {code(1)}));

    // Saved and closed, then deleted.
    chooseClient(editor, QStringLiteral("Ros"));
    selectNode(code(1));
    prompts_->expectQuestion(true);
    main.dispatch(QStringLiteral("elimina"));
    QVERIFY(!PosWindow::current());
    QVERIFY(!util::ProgramState::instance().posWindowOpen);
    QVERIFY(!db().selectOne(kPosRow, {code(1)}));
    // Both works are gone, so deleting a POS removes its work row as well, and the tree has no
    // top-level nodes left.
    QCOMPARE(db().scalar(kWorkCount).toInt(), 0);
    QCOMPARE(main.sideBar()->hosted(), static_cast<QWidget*>(main.worksTree()));
    QCOMPARE(main.worksTree()->tree()->topLevelItemCount(), 0);
}

// "Nuovo POS da questo", from the works tree and from the POS window: the year chosen numbers the
// new work, the new POS opens in the editor in place of the open one.
void PosWindowTest::newPosFromThisOne() {
    acceptDisclaimer();
    const qint64 source = addPos(code(1), QStringLiteral("Asilo"), rossi_);
    // The source POS gets one activity, which the copy must carry.
    db().execute(kAddFirstActivity, {source});
    app::MainWindow main(false);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const auto openPosWindows = [&main] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return main.mdiArea()->findChildren<PosWindow*>().size();
    };
    // The count before any copy; each copy must add exactly one work.
    const int works = db().scalar(kWorkCount).toInt();

    // Cancelled: nothing is made.
    selectTreeNode(main, code(1));
    // The handler checks the dialog's type and does not accept it, so the copy is cancelled.
    whenModal([](QDialog* dialog) { QVERIFY(qobject_cast<pos::PosCopyDialog*>(dialog)); });
    main.dispatch(QStringLiteral("posda"));
    QCOMPARE(db().scalar(kWorkCount).toInt(), works);
    QVERIFY(!PosWindow::current());

    // From the works tree, into last year: the dialog shows the code the year gives.
    QString shown;
    whenModal([&shown](QDialog* dialog) {
        auto* copy = qobject_cast<pos::PosCopyDialog*>(dialog);
        QVERIFY(copy);
        // The dialog proposes code(2) for this year, where 001 is taken.
        QCOMPARE(copy->code()->text(), code(2));
        // The year is chosen by its item data, last year.
        copy->year()->setCurrentIndex(copy->year()->findData(thisYear() - 1));
        shown = copy->code()->text();
        QTest::mouseClick(copy->createButton(), Qt::LeftButton);
    });
    // An information prompt reports the new POS and the one it was made from.
    prompts_->expect(QStringLiteral("information"));
    main.dispatch(QStringLiteral("posda"));
    // Last year has no works, so the shown code is code(1, 1).
    QCOMPARE(shown, code(1, 1));
    QVERIFY(
        prompts_->last().text.startsWith(QStringLiteral("Il nuovo POS %1 è stato creato da %2.").arg(shown, code(1))));
    PosWindow* copy = PosWindow::current();
    QVERIFY(copy);
    QCOMPARE(copy->workCode(), code(1, 1));
    QCOMPARE(copy->state(), PosWindow::State::Existing);
    QVERIFY(!copy->generalTab()->hasClient());  // left to choose, without the message of a deleted one
    QCOMPARE(db().scalar(kActivityCount, {copy->posId()}).toInt(), 1);

    // From the POS window: it saves first, so the client is asked for before anything is made.
    prompts_->expect(QStringLiteral("warning"));
    clickTool(copy, QStringLiteral("posda"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Selezionare il committente"));
    chooseClient(copy, QStringLiteral("Bia"));
    whenModal([](QDialog* dialog) {
        auto* copy = qobject_cast<pos::PosCopyDialog*>(dialog);
        QVERIFY(copy);
        QTest::mouseClick(copy->createButton(), Qt::LeftButton);
    });
    prompts_->expect(QStringLiteral("information"));
    clickTool(copy, QStringLiteral("posda"));
    // The copy was saved with Bianchi before the new one was made.
    QCOMPARE(db().selectOne(kWorkRow, {code(1, 1)})->integer(QStringLiteral("Cod_cli")), bianchi_);
    QVERIFY(PosWindow::current());
    // The new POS takes this year's next code, 002, and replaces the copy as the only POS window.
    QCOMPARE(PosWindow::current()->workCode(), code(2));
    QCOMPARE(openPosWindows(), 1);
    QCOMPARE(db().scalar(kWorkCount).toInt(), works + 2);

    // A client is chosen so that closing saves without a refusal.
    chooseClient(PosWindow::current(), QStringLiteral("Ros"));
    QVERIFY(PosWindow::closeCurrent());
}

// "Nuova Revisione": only for a stored POS; the revision needs a description, and the dialog
// proposes the POS's RSPP as its author.
void PosWindowTest::newRevision() {
    PosWindow* window = openNew();
    // A POS still to create can neither be revised nor copied.
    QVERIFY(!tool(window, QStringLiteral("revisione"))->isEnabled());
    QVERIFY(!tool(window, QStringLiteral("posda"))->isEnabled());
    // createdPos shows a new window, which deletes the first one.
    window = createdPos();
    QVERIFY(tool(window, QStringLiteral("revisione"))->isEnabled());

    bool recorded = false;
    whenModal([this, &recorded](QDialog* dialog) {
        auto* revision = qobject_cast<pos::RevisionDialog*>(dialog);
        QVERIFY(revision);
        // A created POS already holds one revision, "Rev. 00"; the dialog proposes "Rev. 01" and
        // the RSPP as its author.
        QCOMPARE(revision->revisions()->rows().size(), 1);
        QCOMPARE(revision->revisions()->rows().first().text(QStringLiteral("revisione")), QStringLiteral("Rev. 00"));
        QCOMPARE(child<QLabel>(revision, QStringLiteral("numero"))->text(), QStringLiteral("Rev. 01"));
        QCOMPARE(revision->author()->text(), QStringLiteral("Ing. Neri"));
        prompts_->expect(QStringLiteral("warning"));
        // Recording without a description warns and leaves the dialog open.
        QTest::mouseClick(revision->recordButton(), Qt::LeftButton);
        QVERIFY(prompts_->last().text.contains(QStringLiteral("Descrivere")));
        QVERIFY(revision->isVisible());
        typeInto(revision->description(), QStringLiteral("Montaggio del ponteggio sul lato nord"));
        QTest::mouseClick(revision->recordButton(), Qt::LeftButton);
        // With a description the dialog closes accepted.
        recorded = !revision->isVisible() && revision->result() == QDialog::Accepted;
    });
    clickTool(window, QStringLiteral("revisione"));
    QVERIFY(recorded);
    const QList<store::PosRevision> revisions = store::PosRevisions::list(db(), window->posId());
    // Two revisions: the first one and the one just recorded, with number 1, today's date, the
    // description and the author.
    QCOMPARE(revisions.size(), 2);
    QCOMPARE(revisions.last().number, 1);
    QCOMPARE(revisions.last().date, QDate::currentDate());
    QCOMPARE(revisions.last().description, QStringLiteral("Montaggio del ponteggio sul lato nord"));
    QCOMPARE(revisions.last().author, QStringLiteral("Ing. Neri"));
}

// A client stored in the client window while a new POS is open is offered at once; the client
// chosen stays chosen.
void PosWindowTest::theClientListFollowsTheClientWindow() {
    PosWindow* window = openNew();
    chooseClient(window, QStringLiteral("Ros"));
    // Both seeded clients are offered, and Rossi is chosen.
    QCOMPARE(window->generalTab()->clientBox()->count(), 2);

    registries::ClientWindow clients;
    showActive(&clients);
    child<QAction>(&clients, QStringLiteral("cnuovo"))->trigger();
    typeInto(clients.nameBox(), QStringLiteral("Verdi Srl"));
    // Tab moves the focus out of the name box before the new client is saved.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    child<QAction>(&clients, QStringLiteral("csalva"))->trigger();

    // The saved client appears in the POS window's list, which grows to three, while Rossi stays
    // chosen.
    QCOMPARE(window->generalTab()->clientBox()->count(), 3);
    QVERIFY(window->generalTab()->clientBox()->findText(QStringLiteral("Verdi Srl")) >= 0);
    QCOMPARE(window->generalTab()->clientCode().toLongLong(), rossi_);
}

// A new POS opened before the firm had its work code prefix takes up the firm once it is saved:
// numbered, its clients offered, without reopening.
void PosWindowTest::theFirmSavedMeanwhileNumbersTheNewPos() {
    // The firm loses its prefix before the window opens, so opening warns and leaves the POS
    // without firm or code.
    db().execute("UPDATE ANAAZIENDE SET COD_LAVORI = NULL");
    prompts_->expect(QStringLiteral("warning"));
    PosWindow* window = openNew();
    QVERIFY(!window->generalTab()->hasFirm());
    QVERIFY(window->workCode().isEmpty());

    // Another registry saved changes nothing yet; the firm without a prefix neither.
    registries::ListReloadRequests::instance().tellChanged(registries::ListReloadRequests::kClients);
    registries::ListReloadRequests::instance().tellChanged(registries::ListReloadRequests::kFirm);
    QVERIFY(!window->generalTab()->hasFirm());

    db().execute("UPDATE ANAAZIENDE SET COD_LAVORI = 'EA'");
    // Once the prefix is stored, a firm notice gives the open window its firm, the code 001 and
    // both clients.
    registries::ListReloadRequests::instance().tellChanged(registries::ListReloadRequests::kFirm);
    QVERIFY(window->generalTab()->hasFirm());
    QCOMPARE(window->workCode(), code(1));
    QCOMPARE(window->generalTab()->clientBox()->count(), 2);
}

// QTEST_MAIN builds the application object and runs the test object; the moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PosWindowTest)
#include "tst_poswindow.moc"
