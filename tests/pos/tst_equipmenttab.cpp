// Tab 5 of the POS window: the three lists of equipment, their "Aggiungi" dialogs with the
// refusals, the row-deletion menu of every list, and section d) of the printed POS.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "GridDriver.h"
#include "PdfPages.h"
#include "PosFixture.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "output/PdfExporter.h"
#include "output/PosReport.h"
#include "output/ReportDocument.h"
#include "pos/EquipmentDialog.h"
#include "pos/EquipmentTab.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/EquipmentRegistry.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

using pos::EquipmentDialog;
using Group = store::EquipmentRegistry::Group;

Q_DECLARE_METATYPE(Group)

namespace {

// The fifth value is always derived by `add` from the typology through
// `EquipmentRegistry::codeOf`, so a registry row's code cannot disagree with its typology text.
const char* const kAdd =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A) VALUES (?, ?, ?, ?, ?)";
// Each POS needs a work row to hang on; `Cod_cli` is fixed at 1 for every work made here.
const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione, Cod_cli) VALUES (?, ?, 1)";
const char* const kAddPos = "INSERT INTO POS (pos, azienda, committente) VALUES (?, 'Edil Rossi S.r.l.', 'Comune')";
// Counts the POS's stored equipment links straight from the table, so the tests check what was
// saved and not only what the tab's grids show.
const char* const kLinks = "SELECT count(*) FROM POS_ATTREZZATURE WHERE IDPOS = ?";

// Every query, tab and report in this file works on this one store, which
// `TestDataRoot::openStore` opens once in `initTestCase`.
store::Database& db() {
    return store::DataStore::work();
}

// Returns the id of the inserted registry row from `lastInsertId`; `fillRegistry` ignores it.
qint64 add(const QString& name, const QString& maker, const QString& model, const QString& typology) {
    db().execute(kAdd, {name, maker, model, typology, store::EquipmentRegistry::codeOf(typology)});
    return db().lastInsertId();
}

// The registry of every test: an item of each typology, an apostrophe, and two scaffolds that are
// the same but for the letter case of their name.
void fillRegistry() {
    add(QStringLiteral("Ponteggio metallico fisso"), QStringLiteral("Pilosio"), QStringLiteral("MP 105"),
        QStringLiteral("Opere Provvisionali"));
    // Same maker and model as the row above, with only the letter case of the name changed; the "a
    // scaffold recorded twice" row expects this pair to count as one item.
    add(QStringLiteral("PONTEGGIO METALLICO FISSO"), QStringLiteral("Pilosio"), QStringLiteral("MP 105"),
        QStringLiteral("Opere Provvisionali"));
    add(QStringLiteral("Trabattello"), QStringLiteral("Svelt"), QStringLiteral("T3"),
        QStringLiteral("Opere Provvisionali"));
    // The apostrophe must survive the dialog's lookup and the insert; the machines row of
    // `eachButtonOffersItsGroup` adds exactly this item.
    add(QStringLiteral("Martello demolitore d'urto"), QStringLiteral("Hilti"), QStringLiteral("TE 1000"),
        QStringLiteral("Attrezzature"));
    // Although its typology is `Veicoli`, the machines row of `eachButtonOffersItsGroup` expects
    // it in the Machines dialog, between the hammer and the excavator.
    add(QStringLiteral("Autocarro ribaltabile"), QStringLiteral("Iveco"), QStringLiteral("AB 123 CD"),
        QStringLiteral("Veicoli"));
    add(QStringLiteral("Escavatore"), QStringLiteral("Kubota"), QStringLiteral("KX 019"),
        QStringLiteral("Macchine Operatrici"));
    // The only item of its typology, so the Installations dialog offers one row and row 0 in
    // `nothingChosenIsRefused` is this one.
    add(QStringLiteral("Quadro elettrico di cantiere"), QStringLiteral("Gewiss"), QStringLiteral("ASC 63A"),
        QStringLiteral("Impianti"));
}

// Double-clicks the dialog's row showing the name and presses "Aggiungi e Continua".
void chooseAndAdd(QDialog* dialog, const QString& name) {
    auto* list = child<util::QueryGrid>(dialog, QStringLiteral("elenco"));
    const int row = rowWithText(list, 0, name);
    // A failed `QVERIFY2` returns from this helper only: the calling test is marked failed but
    // keeps running, and the double-click and add are skipped.
    QVERIFY2(row >= 0, qPrintable(name));
    // A double-click is what makes the choice; a single click only selects, and
    // `nothingChosenIsRefused` shows that adding then is refused.
    doubleClickRow(list, row);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("aggiungi")), Qt::LeftButton);
}

}  // namespace

class EquipmentTabTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eachButtonOffersItsGroup_data();
    void eachButtonOffersItsGroup();
    void sameNameMakeAndModelIsRefused_data();
    void sameNameMakeAndModelIsRefused();
    void nothingChosenIsRefused();
    void everyListHasItsDeletionMenu_data();
    void everyListHasItsDeletionMenu();
    void thePrintListsTheThreeGroups();

private:
    void showTab();
    // Opens the group's dialog with the tab's button and runs action in it.
    void inDialog(Group group, const std::function<void(QDialog*)>& action);

    // Owns the data store for the whole run; `initTestCase` creates it and `cleanupTestCase`
    // resets it.
    std::unique_ptr<TestDataRoot> root_;
    // Made afresh for each test so that answers expected in one test cannot be used up by another.
    std::unique_ptr<ScriptedPrompts> prompts_;
    // Parent of `menu_` and `tab_`, so resetting it in `cleanup` deletes both and leaves their raw
    // pointers dangling until the next `init`.
    std::unique_ptr<QWidget> host_;
    util::RowDeletionMenu* menu_ = nullptr;
    pos::EquipmentTab* tab_ = nullptr;
    qint64 idpos_ = 0;
    // Numbers the work codes so that each test, and each data row, gets its own work and POS, for
    // example ER24.001, ER24.002.
    int works_ = 0;
};

void EquipmentTabTest::initTestCase() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    // The registry is filled once and shared by all tests; the tests only link its items to a POS
    // or unlink them, so it stays the same between tests.
    fillRegistry();
}

void EquipmentTabTest::cleanupTestCase() {
    root_.reset();
}

void EquipmentTabTest::init() {
    prompts_ = std::make_unique<ScriptedPrompts>();
    host_ = std::make_unique<QWidget>();
    host_->resize(900, 800);
    // Built before the tab because the tab takes the menu by reference.
    menu_ = new util::RowDeletionMenu(host_.get());
    // The counter is padded to three digits with zeros: the third call gives "ER24.003".
    const QString code = QStringLiteral("ER24.%1").arg(++works_, 3, 10, QLatin1Char('0'));
    db().execute(kAddWork, {code, QStringLiteral("Ristrutturazione scuola")});
    db().execute(kAddPos, {code});
    idpos_ = db().lastInsertId();
    tab_ = new pos::EquipmentTab(db(), *menu_, host_.get());
    tab_->resize(host_->size());
    // Ties the tab to the POS made just above, so all three lists start empty.
    tab_->load(idpos_);
}

void EquipmentTabTest::cleanup() {
    // Runs before the widgets are deleted; a prompt that was expected but never raised fails the
    // test here.
    prompts_->verifyAllAsked();
    host_.reset();
    prompts_.reset();
}

void EquipmentTabTest::showTab() {
    showActive(host_.get());
}

// The modal dialog runs its own event loop inside the click, so the handler has to be registered
// with `whenModal` before the button is pressed.
void EquipmentTabTest::inDialog(Group group, const std::function<void(QDialog*)>& action) {
    bool ran = false;
    whenModal([&](QDialog* dialog) {
        // A failed check here only returns from the handler; `ran` then stays false and the check
        // after the click fails too.
        QVERIFY(dialog);
        ran = true;
        action(dialog);
    });
    QTest::mouseClick(tab_->addButton(group), Qt::LeftButton);
    // Fails if the button opened no modal dialog, because the handler never ran.
    QVERIFY(ran);
}

void EquipmentTabTest::eachButtonOffersItsGroup_data() {
    QTest::addColumn<Group>("group");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nameHeader");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("added");
    // The dialog offers both case variants of the scaffold, so it lists registry rows as they are,
    // without merging names that differ only in case.
    QTest::newRow("provisional works") << Group::ProvisionalWorks << "Pos_Ponteggi"
                                       << "Opere Provvisionali"
                                       << "Attrezzatura"
                                       << QStringList{"Ponteggio metallico fisso", "PONTEGGIO METALLICO FISSO",
                                                      "Trabattello"}
                                       << "Trabattello";
    // A vehicle (code 3) is among machines and equipment; an apostrophe is found and added.
    QTest::newRow("machines and equipment")
        << Group::Machines << "Pos_Attrezzature"
        << "Aggiungi Attrezzatura"
        << "Macchina" << QStringList{"Martello demolitore d'urto", "Autocarro ribaltabile", "Escavatore"}
        << "Martello demolitore d'urto";
    // One item only: the installations dialog leaves out every other typology.
    QTest::newRow("installations") << Group::Installations << "Pos_Impianti"
                                   << "Aggiungi Impianto"
                                   << "Impianti" << QStringList{"Quadro elettrico di cantiere"}
                                   << "Quadro elettrico di cantiere";
}

void EquipmentTabTest::eachButtonOffersItsGroup() {
    QFETCH(Group, group);
    QFETCH(QString, dialogName);
    QFETCH(QString, caption);
    QFETCH(QString, nameHeader);
    QFETCH(QStringList, offered);
    QFETCH(QString, added);
    showTab();
    // The POS made by `init` has no equipment yet.
    QCOMPARE(tab_->list(group)->rowCount(), 0);

    inDialog(group, [&](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), dialogName);
        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(dialog->isModal());
        auto* list = child<util::QueryGrid>(dialog, QStringLiteral("elenco"));
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), nameHeader);
        // Compared as an ordered list, so the dialog's row order is part of what is checked.
        QCOMPARE(column(list, 0), offered);
        const int row = rowWithText(list, 0, added);
        doubleClickRow(list, row);
        // The label joins name, maker and model: choosing "Trabattello" shows "Trabattello - Svelt
        // T3".
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("scelta"))->text(),
                 added + QStringLiteral(" - ") + list->cellText(row, 1) + u' ' + list->cellText(row, 2));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("aggiungi")), Qt::LeftButton);
        // The dialog stays open with its label emptied, and the tab's list shows the item at once.
        QVERIFY(dialog->isVisible());
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("scelta"))->text(), QString());
        QCOMPARE(column(tab_->list(group), 0), QStringList{added});
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("chiudi")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    });
    // After the dialog closes, exactly one link is stored, the one added above.
    QCOMPARE(db().scalar(kLinks, {idpos_}).toInt(), 1);
    // The other two lists stay empty, so an item reaches only the list of its own group.
    for (const Group other : {Group::ProvisionalWorks, Group::Machines, Group::Installations}) {
        QCOMPARE(tab_->list(other)->rowCount(), other == group ? 1 : 0);
    }
}

void EquipmentTabTest::sameNameMakeAndModelIsRefused_data() {
    QTest::addColumn<Group>("group");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("the same scaffold twice") << Group::ProvisionalWorks << "Trabattello"
                                             << "Trabattello";
    // The case-only pair is still refused, so the duplicate check ignores letter case when maker
    // and model match.
    QTest::newRow("a scaffold recorded twice") << Group::ProvisionalWorks << "Ponteggio metallico fisso"
                                               << "PONTEGGIO METALLICO FISSO";
    QTest::newRow("the same machine twice") << Group::Machines << "Escavatore"
                                            << "Escavatore";
}

void EquipmentTabTest::sameNameMakeAndModelIsRefused() {
    QFETCH(Group, group);
    QFETCH(QString, first);
    QFETCH(QString, second);
    showTab();
    inDialog(group, [&](QDialog* dialog) {
        chooseAndAdd(dialog, first);
        // Expected before the second add because the warning is raised during the click.
        prompts_->expect(QStringLiteral("warning"));
        chooseAndAdd(dialog, second);
        QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione questa Opera Provvisionale è già stata inserita!"));
    });
    // Only the first add reached the table, and the tab lists one row.
    QCOMPARE(db().scalar(kLinks, {idpos_}).toInt(), 1);
    QCOMPARE(tab_->list(group)->rowCount(), 1);
}

void EquipmentTabTest::nothingChosenIsRefused() {
    showTab();
    inDialog(Group::Installations, [&](QDialog* dialog) {
        // A row only selected is not chosen.
        clickRow(child<util::QueryGrid>(dialog, QStringLiteral("elenco")), 0);
        prompts_->expect(QStringLiteral("warning"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("aggiungi")), Qt::LeftButton);
        QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione è necessario selezionare un'attrezzatura!"));
    });
    // Nothing is linked: the refused add wrote no row.
    QCOMPARE(db().scalar(kLinks, {idpos_}).toInt(), 0);
}

void EquipmentTabTest::everyListHasItsDeletionMenu_data() {
    QTest::addColumn<Group>("group");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("question");
    QTest::newRow("provisional works") << Group::ProvisionalWorks << "Trabattello"
                                       << "Elimina Ponteggio Selezionato"
                                       << "Eliminare il Ponteggio selezionato?";
    QTest::newRow("machines") << Group::Machines << "Escavatore"
                              << "Elimina Attrezzatura Selezionata"
                              << "Eliminare l'Attrezzatura selezionata?";
    QTest::newRow("installations") << Group::Installations << "Quadro elettrico di cantiere"
                                   << "Elimina Impianto Selezionato"
                                   << "Eliminare l'Impianto selezionato?";
}

void EquipmentTabTest::everyListHasItsDeletionMenu() {
    QFETCH(Group, group);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, question);
    showTab();
    inDialog(group, [&](QDialog* dialog) { chooseAndAdd(dialog, item); });
    QCOMPARE(tab_->list(group)->rowCount(), 1);

    // Selecting a row sets the text of the menu's tool to the caption of that row's group.
    clickRow(tab_->list(group), 0);
    QCOMPARE(menu_->tool()->text(), caption);
    menu_->band()->hide();
    // Answers yes to the confirmation that the trigger raises.
    prompts_->expectQuestion(true);
    menu_->tool()->trigger();

    QCOMPARE(prompts_->last().text, question);
    // A yes removes the row from both the grid and the link table.
    QCOMPARE(tab_->list(group)->rowCount(), 0);
    QCOMPARE(db().scalar(kLinks, {idpos_}).toInt(), 0);
}

// Section d) of the printed POS shows the POS's equipment in the three groups of the tab.
void EquipmentTabTest::thePrintListsTheThreeGroups() {
    PosFixture::Options options;
    // Uses a prefix unlike the ER24 codes of `init`, so the fixture's work cannot take a code that
    // `init` has used.
    options.workCode = QStringLiteral("ES24.050");
    const PosFixture pos = PosFixture::build(db(), options);
    // Switches the tab to the fixture's POS; the POS made by `init` is left unused in this test.
    tab_->load(pos.idpos);
    showTab();
    // Adds to the fixture's items, so the print must show both the POS's earlier equipment and
    // these two.
    inDialog(Group::Machines, [&](QDialog* dialog) { chooseAndAdd(dialog, QStringLiteral("Autocarro ribaltabile")); });
    inDialog(Group::Installations,
             [&](QDialog* dialog) { chooseAndAdd(dialog, QStringLiteral("Quadro elettrico di cantiere")); });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pos.pdf"));
    const auto report = output::PosReport::forPos(db(), pos.idpos, output::PosReportOptions{true});
    QVERIFY(output::PdfExporter::write(*report->build(), path).ok());
    // As laid out on the page: a heading comes before its table.
    const QString text = pdfPages(path).join(u' ').simplified();
    // `lastIndexOf` skips any earlier text that repeats the heading and takes the section heading
    // itself; the next heading closes the section.
    const qsizetype from = text.lastIndexOf(QStringLiteral("d) Opere provvisionali, macchine e impianti"));
    const qsizetype to = text.lastIndexOf(QStringLiteral("e) Sostanze e miscele pericolose"));
    QVERIFY(from >= 0 && to > from);
    const QString section = text.mid(from, to - from);

    // The groups in order, each with its items.
    const QStringList inOrder{QStringLiteral("Opere provvisionali"),
                              QStringLiteral("Ponteggio metallico fisso a telai"),
                              QStringLiteral("Macchine e attrezzature"),
                              QStringLiteral("Betoniera a bicchiere"),
                              QStringLiteral("Autocarro ribaltabile"),
                              QStringLiteral("Autogrù"),
                              QStringLiteral("Impianti"),
                              QStringLiteral("Impianto elettrico di cantiere"),
                              QStringLiteral("Quadro elettrico di cantiere")};
    // The search starts past the heading because the heading itself contains "Opere
    // provvisionali", which would otherwise match the first expected string.
    qsizetype at = QStringLiteral("d) Opere provvisionali, macchine e impianti").size();
    for (const QString& expected : inOrder) {
        // Each search starts after the previous match, so the groups and their items must appear
        // in this order.
        const qsizetype found = section.indexOf(expected, at);
        QVERIFY2(found >= 0, qPrintable(expected));
        at = found + expected.size();
    }
    // One heading for machines even though the group holds items of several typologies, such as
    // the vehicle added here.
    QCOMPARE(section.count(QStringLiteral("Macchine e attrezzature")), 1);
}

QTEST_MAIN(EquipmentTabTest)
#include "tst_equipmenttab.moc"
