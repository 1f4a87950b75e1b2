/*
 * Tests the risk-card tab of a POS and the dialogs it opens, driving real widgets against the work
 * store. The covered behaviour is: the default card links seeded for each new POS, the band tools
 * and their enabled state, the work-phase dialog, pruning of card phases when an activity is
 * deleted, card versions made by editing, choosing another version, adding a new card, preview,
 * the PDF report and opening the sample-cards file. The store is opened once for the whole run and
 * is never reset, so POS, cards and versions pile up across test functions. For that reason the
 * tests compare against counts read at run time rather than fixed totals. Each test function
 * builds its own POS through addPos and gets fresh scripted prompts, a fresh scripted desktop and
 * a fresh host widget from init. cleanup checks that every queued prompt was asked before it tears
 * these down.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "GridDriver.h"
#include "PdfPages.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "output/RiskCardReport.h"
#include "output/widgets/ReportOutput.h"
#include "output/widgets/ReportPreview.h"
#include "pos/ActivitiesTab.h"
#include "pos/CardEditorDialog.h"
#include "pos/RiskCardsTab.h"
#include "pos/SelfEmployedActivitiesTab.h"
#include "pos/WorkPhaseDialog.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/RiskCardDefaults.h"
#include "store/RiskCardLibrary.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

using store::RiskCardLibrary;

namespace {

// Run once in initTestCase; the parameters are the firm name and its VAT number, and the work-code
// field is fixed.
const char* const kAddFirm = "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, PART_IVA) VALUES (?, 'ER', ?)";
// Parameters are the work code and its description; the client is always 1.
const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione, Cod_cli) VALUES (?, ?, 1)";
// Links a POS to a work code and a firm name; its lastInsertId is the new POS ID.
const char* const kAddPos = "INSERT INTO POS (pos, azienda, committente) VALUES (?, ?, 'Comune di Bassano')";
// COD_AT tells the two kinds of activity apart: addPos passes 1 for the firm's activities and 2
// for the self-employed ones.
const char* const kAddCatalogue = "INSERT INTO ATTIVITA (ATTIVITA, COD_AT) VALUES (?, ?)";
// NUM is the text the activity lists and the cards' phase strings show, such as "1" or "b".
const char* const kAddActivity = "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) VALUES (?, ?, ?)";
// Returns one row per card number linked to the POS, in number order, so its size is the count of
// linked card numbers.
const char* const kLinks =
    "SELECT L.ID_SCHEDA, L.Lavorazioni, S.NUM_S FROM POS_SCHEDE_LAVORAZIONI L INNER JOIN SCHEDE S "
    "ON L.ID_SCHEDA = S.ID WHERE L.ID_POS = ? ORDER BY S.NUM_S";
// Every caller dereferences selectOne on this query, so the POS must have a link for that card
// number.
const char* const kLinkOf =
    "SELECT L.ID_SCHEDA, L.Lavorazioni FROM POS_SCHEDE_LAVORAZIONI L INNER JOIN SCHEDE S ON L.ID_SCHEDA = S.ID "
    "WHERE L.ID_POS = ? AND S.NUM_S = ?";
// Ordered by activity ID, so activities inserted earlier come first: "1" before "b" in the
// fixture.
const char* const kPhaseRows =
    "SELECT ID_SCHEDA, ID_Lavorazione FROM POS_SCHEDE WHERE ID_POS = ? ORDER BY ID_Lavorazione";
// Used to check that an activity no longer appears, or still appears, in any card phase of the
// POS.
const char* const kPhaseRowsOf = "SELECT count(*) FROM POS_SCHEDE WHERE ID_POS = ? AND ID_Lavorazione = ?";
// Any delete from POS_ATTIVITA then aborts with this message, which the error prompt must later
// contain.
const char* const kRefuseActivityDeletion =
    "CREATE TRIGGER keep_activity BEFORE DELETE ON POS_ATTIVITA BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
const char* const kAllowActivityDeletion = "DROP TRIGGER keep_activity";
// Versions of one card number, oldest first, so last() is the newest version.
const char* const kVersionsOf = "SELECT ID, Scheda FROM SCHEDE WHERE NUM_S = ? ORDER BY ID";
const char* const kEntryCount = "SELECT count(*) FROM SCHEDE_VOCI WHERE ID_SCHEDA = ?";

// Shared by the firm row, every POS and the report's header check.
const QString kFirm = QStringLiteral("Edil Rossi S.r.l.");

// Every query in these tests goes to the work store opened by root_->openStore().
store::Database& db() {
    return store::DataStore::work();
}

// What addPos returns: the POS ID and the POS_ATTIVITA IDs keyed by NUM. A test may add extra keys
// such as "2'".
struct PosFixture {
    qint64 id = 0;
    QHash<QString, qint64> activities;  // by NUM
};

}  // namespace

// QtTest runs the private slots in declaration order, with init and cleanup around each and
// initTestCase and cleanupTestCase around the whole run; data slots feed one row at a time to
// their test.
class RiskCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void defaultsAreAllOnlyForTheListedCards();
    void defaultsLinkTheCurrentVersion();
    void bandToolsFollowTheCardsPhases_data();
    void bandToolsFollowTheCardsPhases();
    void chosenActivitiesAreStoredInNumberOrder();
    void workPhaseOptionsReplaceTheCardsLinks_data();
    void workPhaseOptionsReplaceTheCardsLinks();
    void deletingAnActivityTakesItOutOfTheCards_data();
    void deletingAnActivityTakesItOutOfTheCards();
    void aFailedActivityDeletionLeavesTheCardsAlone();
    void editingACardLeavesOtherPosOnTheirVersion();
    void anUnchangedCardMakesNoVersion();
    void closingTheCardEditorAsksToSaveChanges_data();
    void closingTheCardEditorAsksToSaveChanges();
    void aNewCardThatCannotBeSavedStaysOpen();
    void anotherVersionCanBeChosenForThisPos();
    void aNewCardJoinsTheLibraryAndEveryPos();
    void oneCardIsShownInPreview();
    void theCardReportPrintsTheCardsSections();
    void sampleCardsOpenThroughTheDesktop_data();
    void sampleCardsOpenThroughTheDesktop();

private:
    // Each call makes a new work and POS, so tests never share a POS.
    PosFixture addPos();
    // Opens the tab for one POS inside host_ and waits until it is the active window.
    pos::RiskCardsTab* showTab(qint64 idpos);
    // Clicks the card of that number in the tab's list, which pops up the band `schede`.
    void clickCard(pos::RiskCardsTab* tab, int number);
    // Runs a tool of the band for the card of that number.
    void runTool(pos::RiskCardsTab* tab, int number, const char* key);

    // Lives for the whole run; its store stays open until cleanupTestCase.
    std::unique_ptr<TestDataRoot> root_;
    // Answers message boxes from a queue filled with expect and expectQuestion; seen() and last()
    // return what was shown.
    std::unique_ptr<ScriptedPrompts> prompts_;
    // Collects the files the code asks the desktop to open in openedFiles.
    std::unique_ptr<ScriptedDesktop> desktop_;
    // Parent of every tab, dialog and preview a test makes, so deleting it in cleanup removes them
    // all.
    std::unique_ptr<QWidget> host_;
    // Owned by host_ and passed to each tab; activity deletion is driven through its band and
    // tool.
    util::RowDeletionMenu* menu_ = nullptr;
    // Counter that makes each work code unique across the run.
    int works_ = 0;
};

void RiskCardsTest::initTestCase() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    // Added once; every POS made later refers to this firm by name.
    db().execute(kAddFirm, {kFirm, QStringLiteral("01234567890")});
}

void RiskCardsTest::cleanupTestCase() {
    root_.reset();
}

void RiskCardsTest::init() {
    prompts_ = std::make_unique<ScriptedPrompts>();
    desktop_ = std::make_unique<ScriptedDesktop>();
    host_ = std::make_unique<QWidget>();
    host_->resize(1000, 720);
    menu_ = new util::RowDeletionMenu(host_.get());
}

void RiskCardsTest::cleanup() {
    // Checked before the widgets go, so a prompt that was queued but never asked fails the test
    // that queued it.
    prompts_->verifyAllAsked();
    // Deleting host_ also deletes the menu, tabs and dialogs parented to it.
    host_.reset();
    desktop_.reset();
    prompts_.reset();
}

// A new POS with its default cards, two activities of the firm ("1", "2") and two of the
// self-employed ("a", "b").
PosFixture RiskCardsTest::addPos() {
    PosFixture fixture;
    // Pads the counter to three digits: the first call gives "ER24.001" and the twelfth gives
    // "ER24.012".
    const QString code = QStringLiteral("ER24.%1").arg(++works_, 3, 10, QLatin1Char('0'));
    db().execute(kAddWork, {code, QStringLiteral("Rifacimento copertura palestra")});
    db().execute(kAddPos, {code, kFirm});
    // Read right after the POS insert, before any other insert changes lastInsertId.
    fixture.id = db().lastInsertId();
    // Seeds the card links of the new POS; later tests check which cards get "Tutte" and which
    // version is linked.
    store::RiskCardDefaults::seed(db(), fixture.id);
    // Numbered activities are the firm's (kind 1); lettered ones are the self-employed's (kind 2).
    const QList<std::pair<QString, int>> activities{
        {QStringLiteral("1"), 1}, {QStringLiteral("2"), 1}, {QStringLiteral("a"), 2}, {QStringLiteral("b"), 2}};
    for (const auto& [number, kind] : activities) {
        // The description names both the number and the work code, which the PDF check relies on
        // through "2 - Lavorazione 2 del lavoro ".
        db().execute(kAddCatalogue, {QStringLiteral("Lavorazione %1 del lavoro %2").arg(number, code), kind});
        // lastInsertId here is the catalogue row just inserted; the next line reads it again and
        // gets the POS activity instead, so the order of these calls matters.
        db().execute(kAddActivity, {fixture.id, db().lastInsertId(), number});
        fixture.activities.insert(number, db().lastInsertId());
    }
    return fixture;
}

pos::RiskCardsTab* RiskCardsTest::showTab(qint64 idpos) {
    // Parented to host_, so cleanup deletes it; it shares menu_ with any other tab the test makes.
    auto* tab = new pos::RiskCardsTab(db(), *menu_, host_.get());
    tab->resize(host_->size());
    tab->load(idpos);
    host_->show();
    host_->activateWindow();
    // Clicks and key presses need an active window. On timeout qFail records the failure, but the
    // tab is still returned.
    if (!QTest::qWaitForWindowActive(host_.get())) {
        QTest::qFail("the tab's window did not show", __FILE__, __LINE__);
    }
    return tab;
}

void RiskCardsTest::clickCard(pos::RiskCardsTab* tab, int number) {
    // Finds the row whose column 0 shows the card number; a result below zero means the card is
    // not listed.
    const int row = rowWithText(tab->list(), 0, QString::number(number));
    QVERIFY(row >= 0);
    clickRow(tab->list(), row);
    // Clicking a row must pop up the band, and the clicked card must be the one that was asked
    // for.
    QVERIFY(tab->band()->isVisible());
    QCOMPARE(tab->clickedCard()->integer("NUM_S"), number);
}

void RiskCardsTest::runTool(pos::RiskCardsTab* tab, int number, const char* key) {
    clickCard(tab, number);
    // The band is closed before the tool is triggered straight from the tab by its object name.
    tab->band()->hide();
    QAction* tool = tab->tool(QLatin1String(key));
    // A disabled tool fails here instead of being triggered without effect.
    QVERIFY(tool->isEnabled());
    tool->trigger();
}

void RiskCardsTest::defaultsAreAllOnlyForTheListedCards() {
    const PosFixture pos = addPos();
    // A second seed on the same POS must not add links; the count check below proves it.
    store::RiskCardDefaults::seed(db(), pos.id);  // a second run adds nothing
    const QList<store::DbRow> links = db().select(kLinks, {pos.id});
    // One link per distinct card number, whatever cards earlier tests added.
    QCOMPARE(links.size(), db().scalar("SELECT count(DISTINCT NUM_S) FROM SCHEDE").toInt());
    // The card numbers whose default phases are "Tutte"; every other card must default to
    // "Nessuna".
    const QList<int> all{1, 5, 7, 8, 14, 15, 16, 17, 23, 35, 37, 42, 47, 69, 78, 81};
    for (const store::DbRow& link : links) {
        const int number = static_cast<int>(link.integer("NUM_S"));
        QCOMPARE(link.text("Lavorazioni"), all.contains(number) ? QStringLiteral("Tutte") : QStringLiteral("Nessuna"));
    }
    // The tab lists them by number, as numbers.
    pos::RiskCardsTab* tab = showTab(pos.id);
    const QStringList numbers = column(tab->list(), 0);
    // The sort is numeric, not by text: "10" sits at index 9 instead of right after "1".
    QCOMPARE(numbers.mid(0, 3), (QStringList{"1", "2", "3"}));
    QCOMPARE(numbers.at(9), QStringLiteral("10"));
    // Column 2 holds the phase text; rows 0 and 1 are cards 1 and 2.
    QCOMPARE(tab->list()->cellText(0, 2), QStringLiteral("Tutte"));
    QCOMPARE(tab->list()->cellText(1, 2), QStringLiteral("Nessuna"));
}

void RiskCardsTest::defaultsLinkTheCurrentVersion() {
    // Takes the newest version of card 7 before the POS exists, then makes a newer one, so the
    // seed must choose between them.
    const qint64 older = db().select(kVersionsOf, {7}).last().integer("ID");
    const qint64 newer = RiskCardLibrary::newVersion(db(), older);
    const PosFixture pos = addPos();
    const store::DbRow link = *db().selectOne(kLinkOf, {pos.id, 7});
    // The seed links the newest version and keeps the default phases of card 7.
    QCOMPARE(link.integer("ID_SCHEDA"), newer);
    QCOMPARE(link.text("Lavorazioni"), QStringLiteral("Tutte"));
    // Only one link per number: the older version is not linked as well.
    QCOMPARE(db().select(kLinks, {pos.id}).size(), db().scalar("SELECT count(DISTINCT NUM_S) FROM SCHEDE").toInt());
}

// Each row sets the phase text of card 3; only "Nessuna" should disable the tools that need
// phases.
void RiskCardsTest::bandToolsFollowTheCardsPhases_data() {
    QTest::addColumn<QString>("phases");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << QStringLiteral("Nessuna") << false;
    QTest::newRow("all") << QStringLiteral("Tutte") << true;
    QTest::newRow("some") << QStringLiteral("1, b") << true;
}

void RiskCardsTest::bandToolsFollowTheCardsPhases() {
    QFETCH(QString, phases);
    QFETCH(bool, enabled);
    const PosFixture pos = addPos();
    const qint64 card = db().selectOne(kLinkOf, {pos.id, 3})->integer("ID_SCHEDA");
    RiskCardLibrary::setPhases(db(), pos.id, card, phases);
    pos::RiskCardsTab* tab = showTab(pos.id);
    // Row 2 is card 3, because the list is ordered by card number from 1.
    QCOMPARE(tab->list()->cellText(2, 2), phases);

    clickCard(tab, 3);
    QCOMPARE(tab->band()->objectName(), QStringLiteral("schede"));
    const QList<QAction*> tools = tab->band()->actions();
    // Exactly four tools, in this order, with these object names and captions.
    QCOMPARE(tools.size(), 4);
    const QStringList keys{"lavorazioni", "modifica", "ripristina", "visualizza"};
    const QStringList captions{"Aggiungi Fase Lavorativa", "Modifica Scheda", "Scegli altra Versione",
                               "Visualizza/Stampa Scheda"};
    for (int i = 0; i < tools.size(); ++i) {
        QCOMPARE(tools.at(i)->objectName(), keys.at(i));
        QCOMPARE(tools.at(i)->text(), captions.at(i));
        // The first tool (adding work phases) is always enabled; the other three need phases other
        // than "Nessuna".
        QCOMPARE(tools.at(i)->isEnabled(), i == 0 || enabled);
    }
    // Closes the band so it is not left open when host_ is deleted.
    tab->band()->hide();
}

// Activities "b" and "1" chosen in the dialog are stored as "1, b"; the Delete key takes one out.
void RiskCardsTest::chosenActivitiesAreStoredInNumberOrder() {
    const PosFixture pos = addPos();
    pos::RiskCardsTab* tab = showTab(pos.id);
    const qint64 card = db().selectOne(kLinkOf, {pos.id, 1})->integer("ID_SCHEDA");

    QString caption;
    QString heading;
    QStringList chosen;
    // The lambda drives the dialog opened by the runTool call below, and its results are checked
    // after that call returns.
    whenModal([&](QDialog* dialog) {
        auto* phases = qobject_cast<pos::WorkPhaseDialog*>(dialog);
        QVERIFY(phases);
        caption = phases->windowTitle();
        heading = phases->findChild<QLabel*>(QStringLiteral("titolo"))->text();
        // Card 1 defaults to "Tutte", so the dialog starts on that option with the lists disabled
        // and the selection hidden.
        QVERIFY(phases->findChild<QRadioButton*>(QStringLiteral("tutte"))->isChecked());
        QVERIFY(!phases->firmActivities()->isEnabled());
        QVERIFY(!phases->selection()->isVisible());

        // Choosing "seleziona" enables the activity lists and shows the selection.
        QTest::mouseClick(phases->findChild<QRadioButton*>(QStringLiteral("seleziona")), Qt::LeftButton);
        QVERIFY(phases->firmActivities()->isEnabled());
        QVERIFY(phases->selection()->isVisible());
        // Picked in the order b, 1, 2, yet the selection holds them by number: "1", "2", "b".
        doubleClickRow(phases->selfEmployedActivities(), 1);  // "b"
        doubleClickRow(phases->firmActivities(), 0);          // "1"
        doubleClickRow(phases->firmActivities(), 1);          // "2"
        chosen = column(phases->selection(), 0);
        // Selects row 1, which is "2", so Delete leaves "1" and "b".
        clickRow(phases->selection(), 1);
        QTest::keyClick(phases->selection(), Qt::Key_Delete);
        QCOMPARE(column(phases->selection(), 0), (QStringList{"1", "b"}));
        QTest::mouseClick(phases->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    runTool(tab, 1, "lavorazioni");
    QCOMPARE(caption, QStringLiteral("Aggiungi Lavorazione"));
    QCOMPARE(heading, QStringLiteral("1 - Scivolamenti, inciampi e cadute in piano"));
    QCOMPARE(chosen, (QStringList{"1", "2", "b"}));

    // Chosen numbers are joined with ", " into the link's phase text.
    QCOMPARE(db().selectOne(kLinkOf, {pos.id, 1})->text("Lavorazioni"), QStringLiteral("1, b"));
    const QList<store::DbRow> phases = db().select(kPhaseRows, {pos.id});
    // One POS_SCHEDE row per chosen activity, all pointing at the card's linked version.
    QCOMPARE(phases.size(), 2);
    for (const store::DbRow& row : phases) {
        QCOMPARE(row.integer("ID_SCHEDA"), card);
    }
    // Ordered by activity ID: "1" was inserted before "b", so it comes first.
    QCOMPARE(phases.at(0).integer("ID_Lavorazione"), pos.activities.value(QStringLiteral("1")));
    QCOMPARE(phases.at(1).integer("ID_Lavorazione"), pos.activities.value(QStringLiteral("b")));
    // The tab's list shows the new phase text without being reloaded.
    QCOMPARE(tab->list()->cellText(0, 2), QStringLiteral("1, b"));

    // Opened again, the dialog shows the choice.
    QStringList shown;
    bool selecting = false;
    whenModal([&](QDialog* dialog) {
        auto* phasesDialog = qobject_cast<pos::WorkPhaseDialog*>(dialog);
        // Reopened, the dialog starts on the Selected option and lists the stored choice.
        selecting = phasesDialog->option() == pos::WorkPhaseDialog::Option::Selected;
        shown = column(phasesDialog->selection(), 0);
    });
    runTool(tab, 1, "lavorazioni");
    QVERIFY(selecting);
    QCOMPARE(shown, (QStringList{"1", "b"}));
}

// option is the object name of the radio button to click; stored and phaseRows are the expected
// link text and number of phase rows for the POS.
void RiskCardsTest::workPhaseOptionsReplaceTheCardsLinks_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("phaseRows");
    QTest::newRow("NESSUNA") << QStringLiteral("nessuna") << QStringLiteral("Nessuna") << 0;
    QTest::newRow("TUTTE") << QStringLiteral("tutte") << QStringLiteral("Tutte") << 0;
    // An emptied selection is refused, so the "1, b" set up below and its two phase rows must
    // stay.
    QTest::newRow("empty selection refused") << QStringLiteral("seleziona") << QStringLiteral("1, b") << 2;
}

void RiskCardsTest::workPhaseOptionsReplaceTheCardsLinks() {
    QFETCH(QString, option);
    QFETCH(QString, stored);
    QFETCH(int, phaseRows);
    const PosFixture pos = addPos();
    const qint64 card = db().selectOne(kLinkOf, {pos.id, 2})->integer("ID_SCHEDA");
    // Gives card 2 both the phase text and the matching phase rows for activities "1" and "b".
    RiskCardLibrary::setPhases(db(), pos.id, card, QStringLiteral("1, b"),
                               {pos.activities.value(QStringLiteral("1")), pos.activities.value(QStringLiteral("b"))});
    pos::WorkPhaseDialog dialog(db(), pos.id, card, host_.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog reads the stored choice back: option Selected, rows "1" and "b".
    QCOMPARE(dialog.option(), pos::WorkPhaseDialog::Option::Selected);
    QCOMPARE(column(dialog.selection(), 0), (QStringList{"1", "b"}));

    QTest::mouseClick(dialog.findChild<QRadioButton*>(option), Qt::LeftButton);
    if (option == QLatin1String("seleziona")) {
        clickRow(dialog.selection(), 0);
        // Two Deletes empty the two-row selection, as the row count check shows.
        QTest::keyClick(dialog.selection(), Qt::Key_Delete);
        QTest::keyClick(dialog.selection(), Qt::Key_Delete);
        QCOMPARE(dialog.selection()->rowCount(), 0);
        // Queued before OK, since confirming an empty selection raises this warning.
        prompts_->expect(QStringLiteral("warning"));
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    if (option == QLatin1String("seleziona")) {
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Attenzione è necessario selezionare un'attività dalle tabelle"));
        // After the warning the dialog stays open and nothing is written.
        QVERIFY(dialog.isVisible());
    } else {
        QVERIFY(!dialog.isVisible());
    }
    // The option replaces the card's link; it never adds a second one.
    QCOMPARE(db().select(kLinkOf, {pos.id, 2}).size(), 1);
    QCOMPARE(db().selectOne(kLinkOf, {pos.id, 2})->text("Lavorazioni"), stored);
    // "Nessuna" and "Tutte" remove the card's phase rows (0 left); a refused selection keeps both.
    QCOMPARE(db().select(kPhaseRows, {pos.id}).size(), phaseRows);
}

void RiskCardsTest::deletingAnActivityTakesItOutOfTheCards_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("chosen");  // activities of the fixture; "2'" is a second "2"
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("after");
    // Adds one data row; before is the phase text, chosen lists the activity keys that get phase
    // rows, deleted is the key of the activity to delete and after is the phase text expected
    // afterwards.
    const auto row = [](const char* name, const char* before, const QStringList& chosen, const char* deleted,
                        const char* after) {
        QTest::newRow(name) << QString::fromUtf8(before) << chosen << QString::fromUtf8(deleted)
                            << QString::fromUtf8(after);
    };
    row("the only phase", "2", {"2"}, "2", "Nessuna");
    row("the first of three", "1, 2, b", {"1", "2", "b"}, "1", "2, b");
    row("in the middle", "1, 2, b", {"1", "2", "b"}, "2", "1, b");
    row("a letter at the end", "1, a, b", {"1", "a", "b"}, "b", "1, a");
    // Both copies of "1" are removed: "1, 1, 2" becomes "2".
    row("chosen twice", "1, 1, 2", {"1", "1", "2"}, "1", "2");
    row("not chosen", "1, b", {"1", "b"}, "a", "1, b");
    // The text holds "2" twice, from two different activities; deleting one removes one copy and
    // leaves "2".
    row("its number on another activity too", "2, 2", {"2", "2'"}, "2", "2");
    // The text "2" comes only from the other activity "2'", so deleting activity "2" leaves it
    // alone.
    row("only the other activity of its number", "2", {"2'"}, "2", "2");
    // "Tutte" and "Nessuna" name no activity, so a deletion never changes them.
    row("all phases", "Tutte", {}, "1", "Tutte");
    row("no phase", "Nessuna", {}, "a", "Nessuna");
}

// Deleting an activity from its tab takes its number out of the cards that chose it, so that no
// printed card names a deleted activity; the other activities keep their numbers.
void RiskCardsTest::deletingAnActivityTakesItOutOfTheCards() {
    QFETCH(QString, before);
    QFETCH(QStringList, chosen);
    QFETCH(QString, deleted);
    QFETCH(QString, after);
    PosFixture pos = addPos();
    // A second "2", as deleting an activity and adding another leaves.
    db().execute(kAddCatalogue, {QStringLiteral("Seconda lavorazione numerata 2"), 1});
    db().execute(kAddActivity, {pos.id, db().lastInsertId(), QStringLiteral("2")});
    pos.activities.insert(QStringLiteral("2'"), db().lastInsertId());
    const qint64 card = db().selectOne(kLinkOf, {pos.id, 3})->integer("ID_SCHEDA");
    QList<qint64> ids;
    for (const QString& key : chosen) {
        ids.append(pos.activities.value(key));
    }
    RiskCardLibrary::setPhases(db(), pos.id, card, before, ids);
    const qint64 activity = pos.activities.value(deleted);

    pos::ActivityListTab* tab = nullptr;
    // Numbers belong to the firm's activities tab and letters to the self-employed one.
    if (deleted.front().isDigit()) {
        tab = new pos::ActivitiesTab(db(), *menu_, host_.get());
    } else {
        tab = new pos::SelfEmployedActivitiesTab(db(), *menu_, host_.get());
    }
    tab->resize(host_->size());
    tab->load(pos.id);
    showActive(host_.get());
    int row = -1;
    const QList<store::DbRow>& rows = tab->activityList()->rows();
    // Searches by activity ID rather than text, since two rows may both show "2".
    for (int i = 0; i < rows.size(); ++i) {
        row = rows.at(i).integer("ID") == activity ? i : row;
    }
    QVERIFY(row >= 0);
    // Expected list afterwards: the current one with the deleted row removed.
    QStringList numbers = column(tab->activityList(), 0);
    numbers.removeAt(row);
    // Yes to the confirmation question that the deletion tool asks.
    prompts_->expectQuestion(true);
    clickRow(tab->activityList(), row);
    // The shared menu_'s band is closed and its tool triggered, which deletes the clicked row.
    menu_->band()->hide();
    menu_->tool()->trigger();

    QCOMPARE(db().scalar("SELECT count(*) FROM POS_ATTIVITA WHERE ID = ?", {activity}).toInt(), 0);
    QCOMPARE(db().selectOne(kLinkOf, {pos.id, 3})->text("Lavorazioni"), after);
    QCOMPARE(db().scalar(kPhaseRowsOf, {pos.id, activity}).toInt(), 0);
    // Phase rows drop by the number of times the deleted ID was chosen. In "chosen twice" the IDs
    // are [1, 1, 2]; deleting "1" leaves 3 - 2 = 1.
    QCOMPARE(db().select(kPhaseRows, {pos.id}).size(), ids.size() - ids.count(activity));
    QCOMPARE(column(tab->activityList(), 0), numbers);
}

// A deletion that the store refuses leaves the activity and the cards' phases as they were.
void RiskCardsTest::aFailedActivityDeletionLeavesTheCardsAlone() {
    const PosFixture pos = addPos();
    const qint64 card = db().selectOne(kLinkOf, {pos.id, 3})->integer("ID_SCHEDA");
    const qint64 activity = pos.activities.value(QStringLiteral("1"));
    RiskCardLibrary::setPhases(db(), pos.id, card, QStringLiteral("1, b"),
                               {activity, pos.activities.value(QStringLiteral("b"))});
    auto* tab = new pos::ActivitiesTab(db(), *menu_, host_.get());
    tab->resize(host_->size());
    tab->load(pos.id);
    showActive(host_.get());

    // The trigger is dropped again before any check, so a failed check cannot leave it active for
    // later tests.
    db().execute(kRefuseActivityDeletion);
    prompts_->expectQuestion(true);
    // The deletion prompts a question (answered Yes) and then an error.
    prompts_->expect(QStringLiteral("error"));
    clickRow(tab->activityList(), rowWithText(tab->activityList(), 0, QStringLiteral("1")));
    menu_->band()->hide();
    menu_->tool()->trigger();
    db().execute(kAllowActivityDeletion);

    // The error shown carries the store's abort message.
    QVERIFY(prompts_->last().text.contains(QStringLiteral("disco pieno")));
    QCOMPARE(db().scalar("SELECT count(*) FROM POS_ATTIVITA WHERE ID = ?", {activity}).toInt(), 1);
    QCOMPARE(db().selectOne(kLinkOf, {pos.id, 3})->text("Lavorazioni"), QStringLiteral("1, b"));
    QCOMPARE(db().scalar(kPhaseRowsOf, {pos.id, activity}).toInt(), 1);
    // The list still shows both firm activities after the refused deletion.
    QCOMPARE(column(tab->activityList(), 0), (QStringList{"1", "2"}));
}

// "Modifica Scheda": a new version with the edited entries for this POS, which takes its chosen
// phases along; another POS keeps the old version, and a POS created afterwards gets the new one.
void RiskCardsTest::editingACardLeavesOtherPosOnTheirVersion() {
    const PosFixture edited = addPos();
    const PosFixture other = addPos();
    const qint64 old = db().selectOne(kLinkOf, {edited.id, 5})->integer("ID_SCHEDA");
    // Only the edited POS has a phase on card 5, so the test can see whether the phase moves with
    // the version.
    RiskCardLibrary::setPhases(db(), edited.id, old, QStringLiteral("a"),
                               {edited.activities.value(QStringLiteral("a"))});
    const store::CardContent before = RiskCardLibrary::content(db(), old);
    // Guards the check on the integrative text after the edit, which would mean little if this
    // were empty.
    QVERIFY(!before.integrative.isEmpty());
    pos::RiskCardsTab* tab = showTab(edited.id);

    const QString added = QStringLiteral("Pause di recupero ogni due ore nella movimentazione dei sacchi di malta");
    bool titleLocked = false;
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Modifica Scheda"));
        // In edit mode the title box is read-only.
        titleLocked = dialog->findChild<QLineEdit*>(QStringLiteral("titolo"))->isReadOnly();
        auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("sezioni"));
        auto* measures = dialog->findChild<QTextEdit*>(QStringLiteral("misure"));
        // Moves to the end of the "misure" section; Return then typing adds the text as one new
        // last entry.
        tabs->setCurrentWidget(measures);
        measures->setFocus();
        measures->moveCursor(QTextCursor::End);
        QTest::keyClick(measures, Qt::Key_Return);
        QTest::keyClicks(measures, added);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    runTool(tab, 5, "modifica");
    QVERIFY(titleLocked);

    const QList<store::DbRow> versions = db().select(kVersionsOf, {5});
    // Two versions of card 5: the one read at the start of this test and the new one made by the
    // edit.
    QCOMPARE(versions.size(), 2);
    const qint64 fresh = versions.last().integer("ID");
    QVERIFY(fresh > old);
    // The new version keeps the card's title.
    QCOMPARE(versions.last().text("Scheda"), versions.first().text("Scheda"));
    const store::CardContent after = RiskCardLibrary::content(db(), fresh);
    // Only "misure" changes, by the added entry at the end; the other sections and the integrative
    // text are copied.
    QCOMPARE(after.entries(QStringLiteral("misure")), before.entries(QStringLiteral("misure")) << added);
    QCOMPARE(after.entries(QStringLiteral("effetti")), before.entries(QStringLiteral("effetti")));
    QCOMPARE(after.integrative, before.integrative);
    // The old version's entries are untouched.
    QCOMPARE(RiskCardLibrary::content(db(), old).entries(QStringLiteral("misure")),
             before.entries(QStringLiteral("misure")));

    const store::DbRow link = *db().selectOne(kLinkOf, {edited.id, 5});
    QCOMPARE(link.integer("ID_SCHEDA"), fresh);
    QCOMPARE(link.text("Lavorazioni"), QStringLiteral("a"));
    // The POS's phase rows now point at the new version too.
    QCOMPARE(db().selectOne(kPhaseRows, {edited.id})->integer("ID_SCHEDA"), fresh);
    // The other POS stays linked to the old version.
    QCOMPARE(db().selectOne(kLinkOf, {other.id, 5})->integer("ID_SCHEDA"), old);
    // Both POS still have the same number of links: the edited one moved its link and did not gain
    // one.
    QCOMPARE(db().select(kLinks, {edited.id}).size(), db().select(kLinks, {other.id}).size());
    const PosFixture later = addPos();
    // A POS made after the edit is seeded with the newest version.
    QCOMPARE(db().selectOne(kLinkOf, {later.id, 5})->integer("ID_SCHEDA"), fresh);
    // The tab's clicked card follows the new version.
    QCOMPARE(tab->clickedCard()->integer("ID_SCHEDA"), fresh);
}

void RiskCardsTest::anUnchangedCardMakesNoVersion() {
    const PosFixture pos = addPos();
    pos::RiskCardsTab* tab = showTab(pos.id);
    const int cards = db().scalar("SELECT count(*) FROM SCHEDE").toInt();
    // Pressing OK without typing anything must leave the SCHEDE row count unchanged.
    whenModal([](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    runTool(tab, 8, "modifica");
    QCOMPARE(db().scalar("SELECT count(*) FROM SCHEDE").toInt(), cards);
}

void RiskCardsTest::closingTheCardEditorAsksToSaveChanges_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("escape");  // Esc instead of "Chiudi"
    // Answer 1 means Yes and 0 means No.
    QTest::addColumn<int>("answer");   // -1: no question
    QTest::addColumn<bool>("saved");
    QTest::newRow("nothing typed: no question") << false << false << -1 << false;
    QTest::newRow("typed, Yes saves") << true << false << 1 << true;
    QTest::newRow("typed, No discards") << true << false << 0 << false;
    QTest::newRow("typed, Esc asks too") << true << true << 1 << true;
}

// "Chiudi" on an edited card asks whether to save what was typed; Yes saves as "OK" does.
void RiskCardsTest::closingTheCardEditorAsksToSaveChanges() {
    QFETCH(bool, typed);
    QFETCH(bool, escape);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    const PosFixture pos = addPos();
    pos::RiskCardsTab* tab = showTab(pos.id);
    // Number of versions before the edit, to count what closing adds.
    const int versions = static_cast<int>(db().select(kVersionsOf, {8}).size());
    // Entries of the currently linked version, to compare after closing.
    const QStringList entriesBefore =
        RiskCardLibrary::content(db(), db().selectOne(kLinkOf, {pos.id, 8})->integer("ID_SCHEDA"))
            .entries(QStringLiteral("misure"));
    const QString added = QStringLiteral("Controllo dei parapetti all'inizio di ogni turno");

    bool closed = false;
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        auto* measures = child<QTextEdit>(dialog, QStringLiteral("misure"));
        child<QTabWidget>(dialog, QStringLiteral("sezioni"))->setCurrentWidget(measures);
        focusOn(measures);
        if (typed) {
            measures->moveCursor(QTextCursor::End);
            QTest::keyClick(measures, Qt::Key_Return);
            QTest::keyClicks(measures, added);
        }
        // The question is queued only when the row expects one; a question that is not queued, or
        // queued but never asked, fails the test.
        if (answer >= 0) {
            prompts_->expectQuestion(answer == 1);
        }
        if (escape) {
            QTest::keyClick(measures, Qt::Key_Escape);
        } else {
            QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("chiudi")), Qt::LeftButton);
        }
        // Read after the click, so a dialog left open by the question is seen.
        closed = !dialog->isVisible();
    });
    runTool(tab, 8, "modifica");
    QVERIFY(closed);
    if (answer >= 0) {
        // A question was expected, so the last prompt must be the unsaved-changes question with
        // that title.
        QCOMPARE(prompts_->last().title, QStringLiteral("Vellaro V2"));
        QCOMPARE(prompts_->last().text, pos::CardEditorDialog::kUnsavedQuestion);
    }
    const QList<store::DbRow> after = db().select(kVersionsOf, {8});
    QCOMPARE(after.size(), versions + (saved ? 1 : 0));
    const qint64 linked = db().selectOne(kLinkOf, {pos.id, 8})->integer("ID_SCHEDA");
    // The link always points at the newest version: the new one after Yes, the old one when
    // nothing was saved.
    QCOMPARE(linked, after.last().integer("ID"));
    QCOMPARE(RiskCardLibrary::content(db(), linked).entries(QStringLiteral("misure")),
             saved ? entriesBefore + QStringList{added} : entriesBefore);
}

// Yes on a new card that lacks its entries keeps the editor open with what was typed.
void RiskCardsTest::aNewCardThatCannotBeSavedStaysOpen() {
    const PosFixture pos = addPos();
    pos::RiskCardsTab* tab = showTab(pos.id);
    const int cards = db().scalar("SELECT count(*) FROM SCHEDE").toInt();
    const QString title = QStringLiteral("Lavori in quota su piattaforma aerea");

    QString kept;
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        auto* titleBox = child<QLineEdit>(dialog, QStringLiteral("titolo"));
        // Only a title is typed; the new card has no entries.
        QTest::keyClicks(titleBox, title);
        // Yes to saving leads to a warning about the missing entries, and the dialog stays open.
        prompts_->expectQuestion(true);
        prompts_->expect(QStringLiteral("warning"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("chiudi")), Qt::LeftButton);
        // The title is kept only if the dialog is still showing.
        kept = dialog->isVisible() ? titleBox->text() : QString();
        // The second close is answered No, which discards and closes.
        prompts_->expectQuestion(false);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("chiudi")), Qt::LeftButton);
    });
    QTest::mouseClick(tab->newCardButton(), Qt::LeftButton);
    QCOMPARE(kept, title);
    // Three prompts in order: question, warning, question; index 1 is the warning.
    QCOMPARE(prompts_->seen().size(), 3);
    QCOMPARE(prompts_->seen().at(1).text,
             QStringLiteral("Attenzione è necessario inserire almeno una voce nella scheda!"));
    QCOMPARE(db().scalar("SELECT count(*) FROM SCHEDE").toInt(), cards);
}

// "Scegli altra Versione" lists the versions with their IDs and text and moves only this POS's link.
void RiskCardsTest::anotherVersionCanBeChosenForThisPos() {
    // The newest version of card 14 is read before either POS exists, so both are seeded with it.
    const qint64 first = db().select(kVersionsOf, {14}).last().integer("ID");
    const PosFixture chooser = addPos();
    const PosFixture bystander = addPos();
    // The second version is made after seeding, so both links are moved to it explicitly below.
    const qint64 second = RiskCardLibrary::newVersion(db(), first);
    store::CardContent content = RiskCardLibrary::content(db(), second);
    // A section entry found only in the second version tells the two previews apart.
    content.sections[QStringLiteral("effetti")] = {QStringLiteral("Voce propria della seconda versione")};
    RiskCardLibrary::writeContent(db(), second, content);
    for (const qint64 idpos : {chooser.id, bystander.id}) {
        RiskCardLibrary::moveLink(db(), idpos, first, second);
    }
    pos::RiskCardsTab* tab = showTab(chooser.id);

    QStringList ids;
    QStringList states;
    QString shownFirst;
    QString shownSecond;
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Scegli altra Versione"));
        auto* versions = dialog->findChild<util::QueryGrid*>(QStringLiteral("versioni"));
        auto* preview = dialog->findChild<QTextBrowser*>(QStringLiteral("anteprima"));
        // Column 1 holds the version IDs and column 3 the state text.
        ids = column(versions, 1);
        states = column(versions, 3);
        // Read before any click, so it is the preview shown when the dialog opens, which must be
        // the second version.
        shownSecond = preview->toPlainText();
        // Clicking row 0, the first version, switches the preview.
        clickRow(versions, 0);
        shownFirst = preview->toPlainText();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("usa")), Qt::LeftButton);
    });
    runTool(tab, 14, "ripristina");
    QCOMPARE(ids, (QStringList{QString::number(first), QString::number(second)}));
    // The state column marks only the second version, as current and in use in this POS.
    QCOMPARE(states, (QStringList{QString(), QStringLiteral("attuale, in uso in questo POS")}));
    QVERIFY(shownSecond.contains(QStringLiteral("Voce propria della seconda versione")));
    QVERIFY(!shownFirst.contains(QStringLiteral("Voce propria della seconda versione")));
    QVERIFY(shownFirst.contains(RiskCardLibrary::content(db(), first).entries(QStringLiteral("effetti")).first()));

    // "usa" moves only the chooser's link back to the first version; the bystander keeps the
    // second.
    QCOMPARE(db().selectOne(kLinkOf, {chooser.id, 14})->integer("ID_SCHEDA"), first);
    QCOMPARE(db().selectOne(kLinkOf, {bystander.id, 14})->integer("ID_SCHEDA"), second);
}

// "Aggiungi Nuova Scheda": the next number, a title and entries; every POS lists it as "Nessuna".
void RiskCardsTest::aNewCardJoinsTheLibraryAndEveryPos() {
    const PosFixture pos = addPos();
    pos::RiskCardsTab* tab = showTab(pos.id);
    // A new card gets the next number after the highest in SCHEDE, whatever earlier tests added.
    const int number = db().scalar("SELECT max(NUM_S) FROM SCHEDE").toInt() + 1;
    const QString title = QStringLiteral("Posa di pannelli fotovoltaici in copertura");
    const QString entry = QStringLiteral("Caduta dall'alto durante il sollevamento dei pannelli sul tetto");

    QString shownNumber;
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Aggiungi Nuova Scheda"));
        shownNumber = dialog->findChild<QLabel*>(QStringLiteral("numero"))->text();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
        // Queued before each OK: the first click has no title yet, the second has no entry yet.
        prompts_->expect(QStringLiteral("warning"));
        QTest::mouseClick(ok, Qt::LeftButton);  // no title yet
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("titolo")), title);
        prompts_->expect(QStringLiteral("warning"));
        QTest::mouseClick(ok, Qt::LeftButton);  // no entry yet
        auto* effects = dialog->findChild<QTextEdit*>(QStringLiteral("effetti"));
        // Focus goes to the "effetti" box before typing, so the entry lands in that section.
        effects->setFocus();
        QTest::keyClicks(effects, entry);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTest::mouseClick(tab->newCardButton(), Qt::LeftButton);
    QCOMPARE(shownNumber, QString::number(number));
    QCOMPARE(prompts_->seen().at(0).text, QStringLiteral("Attenzione è necessario inserire il titolo della scheda!"));

    const QList<store::DbRow> added = db().select(kVersionsOf, {number});
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().text("Scheda"), title);
    const qint64 id = added.first().integer("ID");
    QCOMPARE(RiskCardLibrary::content(db(), id).entries(QStringLiteral("effetti")), QStringList{entry});
    // Every POS in the store, including those made by earlier tests, gets a "Nessuna" link to the
    // new card.
    QCOMPARE(
        db().scalar("SELECT count(*) FROM POS_SCHEDE_LAVORAZIONI WHERE ID_SCHEDA = ? AND Lavorazioni = 'Nessuna'", {id})
            .toInt(),
        db().scalar("SELECT count(*) FROM POS").toInt());
    // The tab selects the new card's row, which shows its number, title and "Nessuna".
    const int row = tab->list()->currentIndex().row();
    QCOMPARE(tab->list()->cellText(row, 0), QString::number(number));
    QCOMPARE(tab->list()->cellText(row, 1), title);
    QCOMPARE(tab->list()->cellText(row, 2), QStringLiteral("Nessuna"));
}

void RiskCardsTest::oneCardIsShownInPreview() {
    const PosFixture pos = addPos();
    pos::RiskCardsTab* tab = showTab(pos.id);
    runTool(tab, 1, "visualizza");
    // The tool opens exactly one preview, parented under host_, titled with the card's number and
    // title.
    const QList<output::ReportPreview*> previews = host_->findChildren<output::ReportPreview*>();
    QCOMPARE(previews.size(), 1);
    QVERIFY(previews.first()->isVisible());
    QCOMPARE(previews.first()->windowTitle(), QStringLiteral("Scheda 1 - Scivolamenti, inciampi e cadute in piano"));
    // Closed before cleanup deletes host_.
    previews.first()->close();
}

void RiskCardsTest::theCardReportPrintsTheCardsSections() {
    const PosFixture pos = addPos();
    const qint64 card = db().selectOne(kLinkOf, {pos.id, 2})->integer("ID_SCHEDA");
    // Card 2 defaults to "Nessuna"; phases "2, a" bring it into the report.
    RiskCardLibrary::setPhases(db(), pos.id, card, QStringLiteral("2, a"));
    const store::CardContent content = RiskCardLibrary::content(db(), card);

    // The POS's cards: those that concern some phase, by number.
    const QList<store::DbRow> cards = output::RiskCardReport::readCards(db(), pos.id);
    // 17 cards: the 16 numbers listed in the defaults test are "Tutte", plus card 2.
    QCOMPARE(cards.size(), 17);
    QCOMPARE(cards.at(0).integer("NUM_S"), 1);
    // Cards come in number order, so card 2 is second; each row also carries the firm name and the
    // integrative text.
    QCOMPARE(cards.at(1).integer("NUM_S"), 2);
    QCOMPARE(cards.at(1).text("RAG_SOCIALE"), kFirm);
    QCOMPARE(cards.at(1).text("INTEGRATIVE"), content.integrative);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scheda.pdf"));
    auto report = output::RiskCardReport::forCard(db(), pos.id, card);
    QVERIFY(output::ReportOutput::run(*report, output::OutputMode::Pdf, path).ok());
    // simplified collapses the line breaks and spacing of the extracted text, so phrases that wrap
    // in the PDF still match.
    const QString text = pdfText(path).simplified();
    const QStringList expected{
        QStringLiteral("Scheda 2 - Caduta dall'alto"),
        kFirm,
        // The work phases by their activities.
        QStringLiteral("2 - Lavorazione 2 del lavoro "),
        QStringLiteral("a - Lavorazione a del lavoro "),
        QStringLiteral("Rischi e relativi effetti"),
        QStringLiteral("Dispositivi di protezione collettiva"),
        QStringLiteral("Dispositivi di protezione individuale"),
        QStringLiteral("Misure preventive e procedure"),
        QStringLiteral("Misure protettive e istruzioni per gli addetti"),
        QStringLiteral("Misure integrative"),
        content.entries(QStringLiteral("dispositivi_I")).first().section(QLatin1Char(' '), 0, 3),
        content.entries(QStringLiteral("protettive")).last().section(QLatin1Char(' '), 0, 3),
    };
    for (const QString& part : expected) {
        // On failure the message names the part that was not found.
        QVERIFY2(text.contains(part), qPrintable(part));
    }
}

void RiskCardsTest::sampleCardsOpenThroughTheDesktop_data() {
    QTest::addColumn<bool>("present");
    QTest::newRow("file present") << true;
    QTest::newRow("file missing") << false;
}

void RiskCardsTest::sampleCardsOpenThroughTheDesktop() {
    QFETCH(bool, present);
    // The file must sit beside the test executable, under this fixed name.
    const QString path = pos::RiskCardsTab::samplesPath();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Vellaro2 - Schede Esempio.pdf"));
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    const bool existed = QFile::exists(path);
    // Brings the disk to the state the row wants. An installed file that should be missing skips
    // the row; otherwise a minimal PDF header is written.
    if (present != existed) {
        if (existed) {
            QSKIP("a sample-cards file is installed beside the tests");
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    const PosFixture pos = addPos();
    pos::RiskCardsTab* tab = showTab(pos.id);
    if (!present) {
        // A missing file gives a warning and opens nothing.
        prompts_->expect(QStringLiteral("warning"));
    }
    QTest::mouseClick(tab->samplesButton(), Qt::LeftButton);
    // Removes only the file this test wrote, never one that was already there.
    if (present && !existed) {
        QFile::remove(path);
    }
    // The desktop is asked to open the path only when the file exists.
    QCOMPARE(desktop_->openedFiles, present ? QStringList{path} : QStringList{});
}

// Creates the application, runs the slots and needs the moc include, since the Q_OBJECT class
// lives in this file.
QTEST_MAIN(RiskCardsTest)
#include "tst_riskcards.moc"
