/*
 * Runs GUI tests of the POS activity tabs and dialogs against the work database that DataStore
 * opens once in initTestCase and that persists for the whole run. Before each test, init creates a
 * new work and POS row with a sequential code and seeds its special risks. It also gives the test
 * a host widget and a RowDeletionMenu; every tab and most dialogs are parented to the host, so
 * cleanup destroys them after checking that every scripted prompt was consumed. Tests drive the
 * widgets with QTest keys and clicks and the grid helpers, then check both the visible grids and
 * the rows read back through the SQL constants below. Because data accumulates across tests, codes
 * and activity texts are made unique per test or data row.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "GridDriver.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "pos/ActivitiesTab.h"
#include "pos/ActivityDialog.h"
#include "pos/SelfEmployedActivitiesTab.h"
#include "pos/SelfEmployedActivityDialog.h"
#include "pos/SiteActivitiesTab.h"
#include "pos/SiteActivityDialog.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/SpecialRisks.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

using store::SpecialRisks;

namespace {

// Creates the work row for a given code and description, always under client 1.
const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione, Cod_cli) VALUES (?, ?, 1)";
// Only the POS code is bound; firm and client are fixed literals.
const char* const kAddPos = "INSERT INTO POS (pos, azienda, committente) VALUES (?, 'Edil Rossi S.r.l.', 'Comune')";
// Ordered by id, so index i matches the order in which seed inserted the risks; binds the POS id
// and the side code stored in cod_at.
const char* const kRisksOf =
    "SELECT num, Descrizione, presente FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ? AND cod_at = ? ORDER BY id";
// The POS row only holds ID_ATTIVITA, so the join to ATTIVITA is what lets rows be filtered by
// kind (COD_AT); ordered by insertion.
const char* const kActivitiesOf =
    "SELECT P.ID, P.NUM, A.ATTIVITA, A.COD_AT FROM POS_ATTIVITA P INNER JOIN ATTIVITA A ON P.ID_ATTIVITA = A.ID "
    "WHERE P.ID_POS = ? AND A.COD_AT = ? ORDER BY P.ID";
// Used to prove that a catalogue text exists exactly once under one kind, neither missing nor
// duplicated.
const char* const kCatalogueCount = "SELECT count(*) FROM ATTIVITA WHERE ATTIVITA = ? AND COD_AT = ?";
const char* const kSiteCatalogueCount = "SELECT count(*) FROM ATTIVITA_CANTIERE WHERE Attivita = ? AND Tipo = ?";
// Counts all site activity rows of a POS, whatever their type.
const char* const kSiteRows = "SELECT count(*) FROM POS_ATTIVITA_CANTIERE WHERE ID_POS = ?";

// Expected text of the duplicate warning, shared by the firm, self-employed and site dialogs.
const QString kDuplicate = QStringLiteral("Attenzione! Questa attività è già stata inserita!");

// Every helper and test reads and writes through this one database, so state from earlier tests
// remains visible.
store::Database& db() {
    return store::DataStore::work();
}

// A work and its POS row, as Salva Nuovo leaves them before the POS's own rows are seeded.
qint64 addPos(const QString& code) {
    // The work must exist before its POS row, which refers to it by the same code.
    db().execute(kAddWork, {code, QStringLiteral("Ristrutturazione scuola")});
    db().execute(kAddPos, {code});
    // Read right after the POS insert, so it returns the POS id rather than the work id.
    return db().lastInsertId();
}

// Types an activity into a dialog's text box and presses "Aggiungi e Continua".
void typeAndAdd(QDialog* dialog, const QString& text) {
    // Relies on each dialog naming its text box "attivita" and its add button "aggiungi"; the site
    // dialog uses the same names.
    auto* box = dialog->findChild<QPlainTextEdit*>(QStringLiteral("attivita"));
    box->setFocus();
    QTest::keyClicks(box, text);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("aggiungi")), Qt::LeftButton);
}

}  // namespace

// QtTest calls init before and cleanup after every test slot and every data row, so each gets its
// own POS and host.
class ActivitiesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void seedGivesEachSideItsTwelveRisks();
    void openingAnOlderPosAddsOnlyTheMissingRisks_data();
    void openingAnOlderPosAddsOnlyTheMissingRisks();
    void doubleClickTogglesASpecialRisk_data();
    void doubleClickTogglesASpecialRisk();
    void addButtonsOpenTheirDialogs_data();
    void addButtonsOpenTheirDialogs();
    void firmNumbersSortAsTextAndFollowTheHighest();
    void selfEmployedAreLetteredUpToZ();
    void typedActivitiesJoinTheCatalogueOfTheirKind_data();
    void typedActivitiesJoinTheCatalogueOfTheirKind();
    void refusalsWriteNothingToThePos_data();
    void refusalsWriteNothingToThePos();
    void siteActivitiesComeFromTheGroupedCatalogue();

private:
    void showHost();

    // Lives for the whole run and keeps the opened store behind db().
    std::unique_ptr<TestDataRoot> root_;
    // Recreated per test; tests queue expected answers and warnings on it before the action that
    // raises them.
    std::unique_ptr<ScriptedPrompts> prompts_;
    // Parent of the tabs and of the dialogs built on it, so resetting it in cleanup deletes them.
    std::unique_ptr<QWidget> host_;
    // Owned by host_; the tabs receive it by reference to offer their row deletion action.
    util::RowDeletionMenu* menu_ = nullptr;
    // POS created by the current init.
    qint64 idpos_ = 0;
    // Counter that makes each init's POS code unique.
    int works_ = 0;
};

void ActivitiesTest::initTestCase() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
}

void ActivitiesTest::cleanupTestCase() {
    root_.reset();
}

void ActivitiesTest::init() {
    prompts_ = std::make_unique<ScriptedPrompts>();
    host_ = std::make_unique<QWidget>();
    host_->resize(900, 700);
    menu_ = new util::RowDeletionMenu(host_.get());
    // The counter is padded to three digits, so the third init gives "ER24.003".
    idpos_ = addPos(QStringLiteral("ER24.%1").arg(++works_, 3, 10, QLatin1Char('0')));
    // Seeding here gives both sides of the fresh POS their risk rows, which the tab tests count
    // on.
    store::SpecialRisks::seed(db(), idpos_);
}

void ActivitiesTest::cleanup() {
    // Fails the test if a queued prompt was never raised, before the widgets that would raise it
    // are destroyed.
    prompts_->verifyAllAsked();
    host_.reset();
    prompts_.reset();
}

// Clicks and double clicks below need the host shown and active, so tests call this after sizing
// their tab.
void ActivitiesTest::showHost() {
    host_->show();
    host_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host_.get()));
}

void ActivitiesTest::seedGivesEachSideItsTwelveRisks() {
    // Uses its own POS, apart from the one init seeded, so the count covers only the two seed
    // calls here.
    const qint64 fresh = addPos(QStringLiteral("ER24.900"));
    store::SpecialRisks::seed(db(), fresh);
    store::SpecialRisks::seed(db(), fresh);  // a second run adds nothing
    // 24 is 12 risks for each of the two sides; a second seed that inserted again would give 48.
    QCOMPARE(db().scalar("SELECT count(*) FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ?", {fresh}).toInt(), 24);
    // Expected num sequence, in the order given by kRisksOf.
    const QStringList numbers{"1A", "1B", "2A", "2B", "3", "4", "5", "6", "7", "8", "9", "10"};
    for (const int side : {store::SpecialRisks::kFirm, store::SpecialRisks::kSelfEmployed}) {
        const QList<store::DbRow> rows = db().select(kRisksOf, {fresh, side});
        QCOMPARE(rows.size(), 12);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).text("num"), numbers.at(i));
            QCOMPARE(rows.at(i).text("Descrizione"), store::SpecialRisks::list().at(i).description);
            QCOMPARE(rows.at(i).integer("presente"), 0);
        }
    }
    // Row 5 of side 1 is the one numbered "4" in the list above.
    QCOMPARE(db().select(kRisksOf, {fresh, 1}).at(5).text("Descrizione"),
             QStringLiteral("Lavori in prossimità di linee elettriche aree a conduttori nudi in tensione."));
}

void ActivitiesTest::openingAnOlderPosAddsOnlyTheMissingRisks_data() {
    // A value of 0 means neither side starts with risks; otherwise only that side starts with a
    // single row.
    QTest::addColumn<int>("sideBefore");  // 0: neither side has its risks
    QTest::newRow("no risks at all") << 0;
    QTest::newRow("only the firm's") << store::SpecialRisks::kFirm;
    QTest::newRow("only the self-employed's") << store::SpecialRisks::kSelfEmployed;
}

void ActivitiesTest::openingAnOlderPosAddsOnlyTheMissingRisks() {
    QFETCH(int, sideBefore);
    // Each data row gets a distinct "ER23." code because the side values differ.
    const qint64 older = addPos(QStringLiteral("ER23.%1").arg(100 + sideBefore));
    if (sideBefore != 0) {
        // The side that exists has one risk marked present, which must survive.
        db().execute(
            "INSERT INTO POS_ATTIVITA_RISCHIO (ID_POS, cod_at, num, Descrizione, presente) "
            "VALUES (?, ?, '1A', 'Seppellimento', -1)",
            {older, sideBefore});
    }
    // ensure must leave an existing side alone: it keeps its one marked row instead of being
    // topped up to 12, while a side with no rows gets the full list ending in "10".
    store::SpecialRisks::ensure(db(), older);
    for (const int side : {store::SpecialRisks::kFirm, store::SpecialRisks::kSelfEmployed}) {
        const QList<store::DbRow> rows = db().select(kRisksOf, {older, side});
        if (side == sideBefore) {
            QCOMPARE(rows.size(), 1);
            QVERIFY(rows.first().flag("presente"));
        } else {
            QCOMPARE(rows.size(), 12);
            QCOMPARE(rows.last().text("num"), QStringLiteral("10"));
        }
    }
}

void ActivitiesTest::doubleClickTogglesASpecialRisk_data() {
    QTest::addColumn<int>("side");
    QTest::newRow("firm") << store::SpecialRisks::kFirm;
    QTest::newRow("self-employed") << store::SpecialRisks::kSelfEmployed;
}

// A double click flips presente between 0 and -1 in the database, refreshes the grid and keeps the
// clicked row selected.
void ActivitiesTest::doubleClickTogglesASpecialRisk() {
    QFETCH(int, side);
    pos::ActivityListTab* tab = nullptr;
    if (side == store::SpecialRisks::kFirm) {
        tab = new pos::ActivitiesTab(db(), *menu_, host_.get());
    } else {
        tab = new pos::SelfEmployedActivitiesTab(db(), *menu_, host_.get());
    }
    // Sized to the host so that row 5 is visible for the double click.
    tab->resize(host_->size());
    tab->load(idpos_);
    showHost();
    util::QueryGrid* risks = tab->riskList();
    QCOMPARE(risks->rowCount(), 12);
    QCOMPARE(column(risks, 0).mid(0, 4), (QStringList{"1A", "1B", "2A", "2B"}));

    doubleClickRow(risks, 5);
    QCOMPARE(db().select(kRisksOf, {idpos_, side}).at(5).integer("presente"), -1);
    QCOMPARE(risks->cellText(5, 2), QStringLiteral("-1"));
    QCOMPARE(risks->currentIndex().row(), 5);  // the same row stays selected
    // The other side is untouched.
    QCOMPARE(db().select(kRisksOf, {idpos_, 3 - side}).at(5).integer("presente"), 0);

    doubleClickRow(risks, 5);
    QCOMPARE(db().select(kRisksOf, {idpos_, side}).at(5).integer("presente"), 0);
    QCOMPARE(risks->cellText(5, 2), QStringLiteral("0"));
    QCOMPARE(risks->currentIndex().row(), 5);
}

void ActivitiesTest::addButtonsOpenTheirDialogs_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("tab 1") << 1 << QStringLiteral("Pos_Attivita") << QStringLiteral("Aggiungi Attività");
    QTest::newRow("tab 2") << 2 << QStringLiteral("Pos_Attivita_auto") << QStringLiteral("Aggiungi Attività");
    QTest::newRow("tab 4") << 4 << QStringLiteral("Pos_Attivita_Cantiere")
                           << QStringLiteral("Aggiungi Attività di Cantiere");
}

// Each "Aggiungi Attività" opens its modal dialog; what is added there shows in the tab's list.
void ActivitiesTest::addButtonsOpenTheirDialogs() {
    QFETCH(int, tab);
    QFETCH(QString, dialogName);
    QFETCH(QString, caption);
    QWidget* page = nullptr;
    // Hides the difference between the site tab's list() and the activity tabs' activityList().
    std::function<int()> rows;
    if (tab == 4) {
        auto* site = new pos::SiteActivitiesTab(db(), *menu_, host_.get());
        site->load(idpos_);
        page = site;
        rows = [site] { return site->list()->rowCount(); };
    } else {
        // The cast gives both branches of the conditional a common pointer type.
        pos::ActivityListTab* list =
            tab == 1 ? static_cast<pos::ActivityListTab*>(new pos::ActivitiesTab(db(), *menu_, host_.get()))
                     : new pos::SelfEmployedActivitiesTab(db(), *menu_, host_.get());
        list->load(idpos_);
        page = list;
        rows = [list] { return list->activityList()->rowCount(); };
    }
    page->resize(host_->size());
    showHost();
    QCOMPARE(rows(), 0);

    QString seenName;
    QString seenCaption;
    bool wasModal = false;
    // The handler records the dialog's name, caption and modality into locals and then closes it
    // with "chiudi"; the checks run only after the click at 264 returns.
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        seenName = dialog->objectName();
        seenCaption = dialog->windowTitle();
        wasModal = dialog->isModal();
        if (tab == 4) {
            auto* type = dialog->findChild<QComboBox*>(QStringLiteral("tipo"));
            // A site activity needs a type as well as its text.
            type->setEditText(QStringLiteral("Organizzazione del cantiere"));
        }
        typeAndAdd(dialog, QStringLiteral("Posa di segnaletica provvisoria"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("chiudi")), Qt::LeftButton);
    });
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("aggiungiAttivita")), Qt::LeftButton);
    QCOMPARE(seenName, dialogName);
    QCOMPARE(seenCaption, caption);
    QVERIFY(wasModal);
    QCOMPARE(rows(), 1);
}

// "1" to "11" are listed as text sorts them; deleting "2" and adding one gives "4", never a second "3".
void ActivitiesTest::firmNumbersSortAsTextAndFollowTheHighest() {
    auto* tab = new pos::ActivitiesTab(db(), *menu_, host_.get());
    tab->resize(host_->size());
    tab->load(idpos_);
    showHost();
    // The dialog is parented to the tab, and activityAdded reloads the tab's list after each add
    // so the grid reflects the new numbers.
    pos::ActivityDialog dialog(db(), idpos_, tab);
    connect(&dialog, &pos::ActivityDialog::activityAdded, tab, &pos::ActivityListTab::reloadActivities);
    dialog.show();
    for (int i = 1; i <= 3; ++i) {
        typeAndAdd(&dialog, QStringLiteral("Lavorazione di prova %1").arg(i));
    }
    dialog.hide();

    util::QueryGrid* list = tab->activityList();
    QCOMPARE(column(list, 0), (QStringList{"1", "2", "3"}));
    // Answers yes to the deletion confirmation raised by the menu's tool.
    prompts_->expectQuestion(true);
    clickRow(list, 1);
    QCOMPARE(menu_->tool()->text(), QStringLiteral("Elimina Attività Selezionata"));
    // The band is hidden and the tool's action triggered directly, after clickRow selected row 1
    // ("2").
    menu_->band()->hide();
    menu_->tool()->trigger();
    QCOMPARE(prompts_->last().text, QStringLiteral("Eliminare l'attività selezionata?"));
    QCOMPARE(column(list, 0), (QStringList{"1", "3"}));

    dialog.show();
    typeAndAdd(&dialog, QStringLiteral("Lavorazione di prova 4"));
    // The new number follows the highest one present (3 + 1 = 4); counting rows would give 2 + 1 =
    // 3 and repeat "3".
    QCOMPARE(column(list, 0), (QStringList{"1", "3", "4"}));
    for (int i = 5; i <= 11; ++i) {
        typeAndAdd(&dialog, QStringLiteral("Lavorazione di prova %1").arg(i));
    }
    // Numbers are compared as text, so "10" and "11" fall between "1" and "3".
    QCOMPARE(column(list, 0), (QStringList{"1", "10", "11", "3", "4", "5", "6", "7", "8", "9"}));
    // Row 1 after the text sort is number "10", the tenth activity added.
    QCOMPARE(list->cellText(1, 1), QStringLiteral("Lavorazione di prova 10"));
}

// The self-employed's activities are lettered from "a"; the 26th is "z" and the 27th is refused.
void ActivitiesTest::selfEmployedAreLetteredUpToZ() {
    auto* tab = new pos::SelfEmployedActivitiesTab(db(), *menu_, host_.get());
    tab->load(idpos_);
    // The dialog is shown on its own, and the tab never needs to be, because only the grids' row
    // counts are read.
    pos::SelfEmployedActivityDialog dialog(db(), idpos_, host_.get());
    connect(&dialog, &pos::ActivityDialog::activityAdded, tab, &pos::ActivityListTab::reloadActivities);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.objectName(), QStringLiteral("Pos_Attivita_auto"));
    for (int i = 1; i <= 26; ++i) {
        typeAndAdd(&dialog, QStringLiteral("Opera autonoma %1").arg(i));
    }
    const QStringList letters = column(tab->activityList(), 0);
    QCOMPARE(letters.size(), 26);
    QCOMPARE(letters.first(), QStringLiteral("a"));
    QCOMPARE(letters.at(1), QStringLiteral("b"));
    QCOMPARE(letters.last(), QStringLiteral("z"));

    // The 27th add must raise a warning, since the letters "a" to "z" are all used.
    prompts_->expect(QStringLiteral("warning"));
    typeAndAdd(&dialog, QStringLiteral("Opera autonoma 27"));
    QCOMPARE(prompts_->last().text,
             QStringLiteral("Attenzione! È stato raggiunto il limite di inserimenti non è possibile aggiungere "
                            "questa attività!"));
    // The text box is emptied even though the activity was refused.
    QCOMPARE(dialog.textBox()->toPlainText(), QString());
    QCOMPARE(db().select(kActivitiesOf, {idpos_, store::SpecialRisks::kSelfEmployed}).size(), 26);
    QCOMPARE(tab->activityList()->rowCount(), 26);
}

void ActivitiesTest::typedActivitiesJoinTheCatalogueOfTheirKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("alreadyUnder");  // the kind the text is already catalogued under, 0: none
    QTest::newRow("new firm activity") << 1 << 0;
    QTest::newRow("new self-employed activity") << 2 << 0;
    QTest::newRow("known to the self-employed, typed for the firm") << 1 << 2;
    QTest::newRow("known to the firm, typed for the self-employed") << 2 << 1;
    QTest::newRow("already in the firm's catalogue") << 1 << 1;
}

void ActivitiesTest::typedActivitiesJoinTheCatalogueOfTheirKind() {
    QFETCH(int, kind);
    QFETCH(int, alreadyUnder);
    // Kind and prior kind are appended so each data row types a new text; kind 1 already under 2
    // gives a text ending in "n. 12".
    const QString text = QStringLiteral("Posa dell'impianto fotovoltaico n. %1%2").arg(kind).arg(alreadyUnder);
    // Places the text in the catalogue beforehand, either under the other kind or under the same
    // kind.
    if (alreadyUnder != 0) {
        db().execute("INSERT INTO ATTIVITA (ATTIVITA, COD_AT) VALUES (?, ?)", {text, alreadyUnder});
    }
    std::unique_ptr<pos::ActivityDialog> dialog;
    if (kind == 1) {
        dialog = std::make_unique<pos::ActivityDialog>(db(), idpos_, host_.get());
    } else {
        dialog = std::make_unique<pos::SelfEmployedActivityDialog>(db(), idpos_, host_.get());
    }
    dialog->show();
    typeAndAdd(dialog.get(), text);

    // Exactly one entry under the typed kind: added when it was missing, and not added again when
    // it was already there; entries under the other kind are not counted.
    QCOMPARE(db().scalar(kCatalogueCount, {text, kind}).toInt(), 1);
    const QList<store::DbRow> added = db().select(kActivitiesOf, {idpos_, kind});
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().text("ATTIVITA"), text);
    // The first activity of a POS is "1" for the firm and "a" for the self-employed.
    QCOMPARE(added.first().text("NUM"), kind == 1 ? QStringLiteral("1") : QStringLiteral("a"));
    // The dialog's own catalogue grid is refreshed to include the text.
    QVERIFY(column(dialog->catalogue(), 0).contains(text));
    QCOMPARE(dialog->textBox()->toPlainText(), QString());
}

void ActivitiesTest::refusalsWriteNothingToThePos_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("second");  // what is typed the second time
    QTest::addColumn<QString>("warning");
    // Warning for an empty or blank activity.
    const QString empty =
        QStringLiteral("Attenzione è necessario selezionare un'attività dalla tabella o scriverla nel campo di testo!");
    QTest::newRow("firm: same activity again") << 1 << QStringLiteral("same") << kDuplicate;
    QTest::newRow("firm: other letter case") << 1 << QStringLiteral("upper") << kDuplicate;
    QTest::newRow("self-employed: same again") << 2 << QStringLiteral("same") << kDuplicate;
    QTest::newRow("blank text") << 1 << QStringLiteral("blank") << empty;
}

// A refused activity leaves the POS as it was, and a catalogue entry is never written twice.
void ActivitiesTest::refusalsWriteNothingToThePos() {
    QFETCH(int, kind);
    QFETCH(QString, second);
    QFETCH(QString, warning);
    // The data tag makes each row's catalogue text distinct, since the store outlives each test.
    const QString first = QStringLiteral("Montaggio del ponteggio (%1)").arg(QLatin1String(QTest::currentDataTag()));
    if (second == QLatin1String("same")) {
        second = first;
    } else if (second == QLatin1String("upper")) {
        second = first.toUpper();
    } else {
        // The blank case types a single space, so whitespace-only text must count as empty.
        second = QStringLiteral(" ");
    }
    db().execute("INSERT INTO ATTIVITA (ATTIVITA, COD_AT) VALUES (?, ?)", {first, kind});
    std::unique_ptr<pos::ActivityDialog> dialog;
    if (kind == 1) {
        dialog = std::make_unique<pos::ActivityDialog>(db(), idpos_, host_.get());
    } else {
        dialog = std::make_unique<pos::SelfEmployedActivityDialog>(db(), idpos_, host_.get());
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The first time it is chosen from the catalogue with a double click.
    util::QueryGrid* catalogue = dialog->catalogue();
    // Finds the seeded entry among the catalogue grid's first column; scrolling makes it visible
    // for the double click.
    const int row = static_cast<int>(column(catalogue, 0).indexOf(first));
    QVERIFY(row >= 0);
    catalogue->scrollTo(catalogue->model()->index(row, 0));
    doubleClickRow(catalogue, row);
    QCOMPARE(dialog->textBox()->toPlainText(), first);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("aggiungi")), Qt::LeftButton);
    QCOMPARE(db().select(kActivitiesOf, {idpos_, kind}).size(), 1);
    // Taken after the first add, so any catalogue write made by the refused second add would
    // change it.
    const int catalogueSize = db().scalar("SELECT count(*) FROM ATTIVITA").toInt();

    prompts_->expect(QStringLiteral("warning"));
    typeAndAdd(dialog.get(), second);
    QCOMPARE(prompts_->last().text, warning);
    QCOMPARE(db().select(kActivitiesOf, {idpos_, kind}).size(), 1);
    QCOMPARE(db().scalar("SELECT count(*) FROM ATTIVITA").toInt(), catalogueSize);
    // Also covers the upper-case case: the differing letter case must neither be accepted nor join
    // the catalogue.
    QCOMPARE(db().scalar(kCatalogueCount, {first, kind}).toInt(), 1);
}

// Site activities: a double click copies type and activity; a new one typed under a new type joins
// the catalogue and the type list; the same one twice is refused; the tab lists them by type.
void ActivitiesTest::siteActivitiesComeFromTheGroupedCatalogue() {
    auto* tab = new pos::SiteActivitiesTab(db(), *menu_, host_.get());
    tab->resize(host_->size());
    tab->load(idpos_);
    showHost();
    // The dialog is parented to the tab and refreshes it through reload after each add.
    pos::SiteActivityDialog dialog(db(), idpos_, tab);
    connect(&dialog, &pos::SiteActivityDialog::activityAdded, tab, &pos::SiteActivitiesTab::reload);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTreeWidget* catalogue = dialog.catalogue();
    // Needs at least one group with a child to pick from.
    QVERIFY(catalogue->topLevelItemCount() > 1);
    QTreeWidgetItem* group = catalogue->topLevelItem(0);
    QTreeWidgetItem* entry = group->child(0);
    const QString type = group->text(0);
    const QString activity = entry->text(0);
    catalogue->scrollToItem(entry);
    doubleClick(catalogue->viewport(), catalogue->visualItemRect(entry).center());
    QCOMPARE(dialog.typeBox()->currentText(), type);
    QCOMPARE(dialog.textBox()->toPlainText(), activity);
    // Adding an entry picked from the catalogue must not add it to the catalogue again.
    const int catalogueSize = db().scalar("SELECT count(*) FROM ATTIVITA_CANTIERE").toInt();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("aggiungi")), Qt::LeftButton);
    QCOMPARE(db().scalar("SELECT count(*) FROM ATTIVITA_CANTIERE").toInt(), catalogueSize);
    QCOMPARE(dialog.typeBox()->currentText(), QString());  // the type is cleared for the next one

    // A new type and activity typed in.
    dialog.typeBox()->setFocus();
    QTest::keyClicks(dialog.typeBox(), QStringLiteral("Accessi e turni"));
    typeAndAdd(&dialog, QStringLiteral("Turno unico dalle 7:00 alle 15:00"));
    QCOMPARE(db().scalar(kSiteCatalogueCount,
                         {QStringLiteral("Turno unico dalle 7:00 alle 15:00"), QStringLiteral("Accessi e turni")})
                 .toInt(),
             1);
    int listed = 0;
    // Counts occurrences of the new type in the combo box, so a type added twice would fail.
    for (int i = 0; i < dialog.typeBox()->count(); ++i) {
        listed += dialog.typeBox()->itemText(i) == QStringLiteral("Accessi e turni") ? 1 : 0;
    }
    QCOMPARE(listed, 1);
    // The new type's group becomes the first top-level item of the tree.
    QCOMPARE(catalogue->topLevelItem(0)->text(0), QStringLiteral("Accessi e turni"));

    // The same activity again is refused and the text box emptied.
    doubleClick(catalogue->viewport(), catalogue->visualItemRect(catalogue->topLevelItem(0)->child(0)).center());
    prompts_->expect(QStringLiteral("warning"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("aggiungi")), Qt::LeftButton);
    QCOMPARE(prompts_->last().text, kDuplicate);
    QCOMPARE(dialog.textBox()->toPlainText(), QString());
    // Two rows: the one picked from the catalogue and the one typed in.
    QCOMPARE(db().scalar(kSiteRows, {idpos_}).toInt(), 2);
    dialog.hide();

    // The tab lists them by type, and its rows have their deletion menu.
    util::QueryGrid* list = tab->list();
    // The first column holds the type, with the new type listed before the picked one.
    QCOMPARE(column(list, 0), (QStringList{QStringLiteral("Accessi e turni"), type}));
    // Declines the confirmation, so the row count stays at 2.
    prompts_->expectQuestion(false);
    clickRow(list, 0);
    QCOMPARE(menu_->tool()->text(), QStringLiteral("Elimina Attività di Cantiere Selezionata"));
    menu_->band()->hide();
    menu_->tool()->trigger();
    QCOMPARE(db().scalar(kSiteRows, {idpos_}).toInt(), 2);
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(ActivitiesTest)
#include "tst_activities.moc"
