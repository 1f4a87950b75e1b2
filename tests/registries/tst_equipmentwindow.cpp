// The equipment registry window (Attrezzature): the grouped grid, the entry frame and its states,
// the typology codes, the choice lists, deletion, store errors and the main window's command.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "FakeWindowHost.h"
#include "GridDriver.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "registries/EquipmentEntryFrame.h"
#include "registries/EquipmentGridModel.h"
#include "registries/EquipmentWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/EquipmentRegistry.h"
#include "util/ProgramState.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/DatePicker.h"

using registries::EquipmentGridModel;
using registries::EquipmentWindow;
using State = EquipmentWindow::State;

namespace {

// Rows are seeded straight into the store rather than through the window, so each test opens the
// window on a known grid; add fills the five placeholders and supplies COD_A itself.
const char* const kAdd =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A) VALUES (?, ?, ?, ?, ?)";
// Finds one item by the id add returned; tests read COD_A, Tipologia or Modello from it to see
// what a save changed, and an empty result shows that a deletion happened.
const char* const kItem = "SELECT * FROM ATTREZZATURE WHERE id_a = ?";
// Used when the window, not add, created the row, so no id is known and the row is found by its
// name.
const char* const kItemNamed = "SELECT * FROM ATTREZZATURE WHERE Attrezzatura = ?";
const char* const kCount = "SELECT count(*) FROM ATTREZZATURE";
const char* const kLink = "INSERT INTO POS_ATTREZZATURE (IDPOS, id_a) VALUES (?, ?)";
// A trigger that aborts every insert into ATTREZZATURE with the message 'disco pieno';
// aStoreErrorKeepsTheData installs it after the window is open and then checks that this message
// reaches the error prompt.
const char* const kRefuseInsert =
    "CREATE TRIGGER refuse_equipment BEFORE INSERT ON ATTREZZATURE BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
// LIKE with a trailing % matches any check type whose name begins with that text; the id read from
// it is written into the items by kSetCheck.
const char* const kCheckKind = "SELECT ID FROM VERIFICHE_TIPI WHERE NOME LIKE 'Ponti sospesi%'";
// Writes the check type and the last check date directly, so the grid shows a next check derived
// from them as soon as the window opens.
const char* const kSetCheck = "UPDATE ATTREZZATURE SET ID_VERIFICA_TIPO = ?, DATA_VERIFICA = ? WHERE id_a = ?";

// The exact warning the window must show when a field is missing; it is compared whole, so any
// change to the wording breaks missingDataIsRefusedAndKept.
const QString kMissing = QStringLiteral("Attenzione è necessario inserire tutti i dati!");

// Every helper and test works on DataStore::work(), which init opens through root_ and cleanup
// closes, so it is only used inside a test function.
store::Database& db() {
    return store::DataStore::work();
}

// Stores the typology as text and, through EquipmentRegistry::codeOf, its numeric code in COD_A;
// the id returned is what itemRow and kItem take.
qint64 add(const QString& name, const QString& maker, const QString& model, const QString& typology) {
    db().execute(kAdd, {name, maker, model, typology, store::EquipmentRegistry::codeOf(typology)});
    return db().lastInsertId();
}

}  // namespace

// QtTest runs each private slot as a test, with init before it and cleanup after it, so every test
// gets a fresh store, prompts and host.
class EquipmentWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void openingShowsTheGroupsTheToolsAndTheHelp();
    void anInstallationIsStoredWithCodeFive();
    void aTypologyChangeMovesTheRowAndItsCode();
    void aHeadingOpensAnEmptyFrameWithoutEditMode();
    void newWhileEditingSavesANewRow();
    void anApostropheInANameListsItsBrands();
    void missingDataIsRefusedAndKept_data();
    void missingDataIsRefusedAndKept();
    void aStoreErrorKeepsTheData();
    void deletingAsksFirst();
    void theNextCheckShowsWhereItStands();
    void theMainWindowCommandOpensOneWindowMaximised();

private:
    EquipmentWindow* openWindow();
    QAction* tool(const QString& key) const;
    void click(const QString& key);
    QModelIndex headingOf(const QString& typology) const;
    QModelIndex itemRow(qint64 id) const;
    void doubleClickIndex(const QModelIndex& index);
    void fill(const QString& name, const QString& maker, const QString& model, const QString& typology);
    QStringList groupTexts() const;

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<FakeWindowHost> host_;
    QPointer<EquipmentWindow> window_;
};

// ProgramState is reset first so flags such as equipmentWindowOpen left by an earlier test do not
// leak in; then a new data root opens the work store the tests write into.
void EquipmentWindowTest::init() {
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    host_ = std::make_unique<FakeWindowHost>();
}

// Steps run in the reverse order of init: the host goes first, the scripted prompts are checked
// for expectations left unasked, and the store is closed before its data root is destroyed.
void EquipmentWindowTest::cleanup() {
    host_.reset();
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

// showInFrame can return null, and then nothing is shown; otherwise the host's child area is made
// active and qWait(0) lets queued events run before the test inspects the window.
EquipmentWindow* EquipmentWindowTest::openWindow() {
    window_ = EquipmentWindow::showInFrame();
    if (window_) {
        showActive(host_->childArea());
        QTest::qWait(0);
    }
    return window_;
}

// Every command the tests press lives in the band named Azienda and is found there by its key; a
// key that is not there gives null, which click rejects.
QAction* EquipmentWindowTest::tool(const QString& key) const {
    return window_->bands()->tool(QStringLiteral("Azienda"), key);
}

// A command is pressed only if it exists and is visible and enabled, as it would be for a user; a
// failed QVERIFY2 returns from click only, so the failure is recorded but the calling test goes
// on.
void EquipmentWindowTest::click(const QString& key) {
    QAction* action = tool(key);
    QVERIFY2(action && action->isVisible() && action->isEnabled(), qPrintable(key));
    action->trigger();
}

// Scans the top-level rows, which are the group headings, for the typology; when no group matches
// it returns an invalid index, which doubleClickIndex refuses.
QModelIndex EquipmentWindowTest::headingOf(const QString& typology) const {
    EquipmentGridModel* model = window_->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->headingOf(model->index(row, 0)) == typology) {
            return model->index(row, 0);
        }
    }
    return {};
}

QModelIndex EquipmentWindowTest::itemRow(qint64 id) const {
    return window_->model()->indexOfItem(id);
}

// scrollTo comes first so visualRect lies inside the viewport and the double-click lands on the
// row rather than on empty space.
void EquipmentWindowTest::doubleClickIndex(const QModelIndex& index) {
    QVERIFY(index.isValid());
    window_->grid()->scrollTo(index);
    doubleClick(window_->grid()->viewport(), window_->grid()->visualRect(index).center());
}

// The typology is chosen by index; one not in the list gives findText -1, and setCurrentIndex(-1)
// leaves no typology chosen, which is how the first row of missingDataIsRefusedAndKept leaves it
// missing.
void EquipmentWindowTest::fill(const QString& name, const QString& maker, const QString& model,
                               const QString& typology) {
    registries::EquipmentEntryFrame* frame = window_->frame();
    typeInto(frame->nameBox(), name);
    typeInto(frame->makerBox(), maker);
    typeInto(frame->modelBox(), model);
    frame->typologyBox()->setCurrentIndex(frame->typologyBox()->findText(typology));
}

// The headings of the groups with the names under each, in the grid's order.
QStringList EquipmentWindowTest::groupTexts() const {
    QStringList texts;
    EquipmentGridModel* model = window_->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex heading = model->index(row, 0);
        QStringList names;
        for (int child = 0; child < model->rowCount(heading); ++child) {
            names << model->index(child, 0, heading).data().toString();
        }
        // Each heading becomes one string such as "Veicoli: Autocarro"; a heading without children
        // would give "Veicoli: ".
        texts << model->headingOf(heading) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return texts;
}

// Four items over three typologies; the expected list fixes both the order of the groups and the
// order of the names under each.
void EquipmentWindowTest::openingShowsTheGroupsTheToolsAndTheHelp() {
    add(QStringLiteral("Ponteggio metallico fisso"), QStringLiteral("Pilosio"), QStringLiteral("MP 105"),
        QStringLiteral("Opere Provvisionali"));
    add(QStringLiteral("Betoniera a bicchiere"), QStringLiteral("Imer"), QStringLiteral("Syntesi 250"),
        QStringLiteral("Attrezzature"));
    add(QStringLiteral("Autocarro"), QStringLiteral("Iveco"), QStringLiteral("AB 123 CD"), QStringLiteral("Veicoli"));
    add(QStringLiteral("Flessibile"), QStringLiteral("Bosch"), QStringLiteral("GWS 22"),
        QStringLiteral("Attrezzature"));
    QVERIFY(openWindow());

    QCOMPARE(window_->objectName(), QStringLiteral("Attrezzature"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Opere Provvisionali e Macchine"));
    // The window sits in an MDI subwindow, its parent, and it is that subwindow that is maximised.
    QVERIFY(window_->parentWidget()->isMaximized());
    QCOMPARE(groupTexts(), QStringList({QStringLiteral("Attrezzature: Betoniera a bicchiere, Flessibile"),
                                        QStringLiteral("Opere Provvisionali: Ponteggio metallico fisso"),
                                        QStringLiteral("Veicoli: Autocarro")}));
    // A group is shown expanded at opening, so its rows can be double-clicked without opening the
    // group first.
    QVERIFY(window_->grid()->isExpanded(headingOf(QStringLiteral("Veicoli"))));
    QVERIFY(!window_->frame()->isVisible());
    QVERIFY(tool(QStringLiteral("nuovo"))->isEnabled());
    // In Browse only nuovo is usable; the save, save-changes and delete commands stay hidden until
    // the frame opens.
    for (const char* hidden : {"salva", "salvab", "elimina"}) {
        QVERIFY2(!tool(QLatin1String(hidden))->isVisible(), hidden);
    }
    // The typology is picked from five fixed entries and cannot be typed, so only listed
    // typologies reach the store.
    QCOMPARE(window_->frame()->typologyBox()->count(), 5);
    QVERIFY(!window_->frame()->typologyBox()->isEditable());
    QVERIFY(util::ProgramState::instance().equipmentWindowOpen);
    // The host records what the window asked of it; at opening the only request is the help page
    // for this window.
    QCOMPARE(host_->log, QStringList({QStringLiteral("help OPEREPMACCHINE")}));

    // uscita destroys the window, which nulls the QPointer, clears the open flag in ProgramState
    // and asks the host to go back.
    click(QStringLiteral("uscita"));
    QTRY_VERIFY(!window_);
    QVERIFY(!util::ProgramState::instance().equipmentWindowOpen);
    QCOMPARE(host_->log.last(), QStringLiteral("back"));
}

// nuovo opens the frame in insert mode, with only salva shown and the focus on the name.
void EquipmentWindowTest::anInstallationIsStoredWithCodeFive() {
    QVERIFY(openWindow());
    click(QStringLiteral("nuovo"));
    QVERIFY(window_->frame()->isVisible());
    QVERIFY(tool(QStringLiteral("salva"))->isVisible());
    QVERIFY(!tool(QStringLiteral("salvab"))->isVisible());
    QVERIFY(!tool(QStringLiteral("elimina"))->isVisible());
    QVERIFY(window_->frame()->nameBox()->hasFocus());
    fill(QStringLiteral("Quadro elettrico di cantiere"), QStringLiteral("Gewiss"), QStringLiteral("ASC 63A"),
         QStringLiteral("Impianti"));

    // Saving an item of typology Impianti stores 5 in COD_A; the new row becomes the only group in
    // the grid and the window returns to Browse.
    click(QStringLiteral("salva"));

    const auto row = db().selectOne(kItemNamed, {QStringLiteral("Quadro elettrico di cantiere")});
    QVERIFY(row);
    QCOMPARE(row->integer(QStringLiteral("COD_A")), 5);
    QCOMPARE(row->text(QStringLiteral("Tipologia")), QStringLiteral("Impianti"));
    QCOMPARE(groupTexts(), QStringList({QStringLiteral("Impianti: Quadro elettrico di cantiere")}));
    QVERIFY(!window_->frame()->isVisible());
    // The frame keeps its insert title even after it is hidden.
    QCOMPARE(window_->frame()->title(), QStringLiteral("Inserimento Nuova Attrezzatura"));
    QCOMPARE(window_->state(), State::Browse);
    for (const char* hidden : {"salva", "salvab", "elimina"}) {
        QVERIFY2(!tool(QLatin1String(hidden))->isVisible(), hidden);
    }
    // The new name is offered at once.
    QVERIFY(window_->frame()->nameBox()->findText(QStringLiteral("Quadro elettrico di cantiere")) >= 0);
}

// Two items in different groups; the first is edited and given the second's typology, which must
// update it in place rather than add a row.
void EquipmentWindowTest::aTypologyChangeMovesTheRowAndItsCode() {
    const qint64 crane = add(QStringLiteral("Gru a torre"), QStringLiteral("Potain"), QStringLiteral("MDT 219"),
                             QStringLiteral("Attrezzature"));
    add(QStringLiteral("Argano"), QStringLiteral("Fervi"), QStringLiteral("0579"), QStringLiteral("Impianti"));
    QVERIFY(openWindow());

    doubleClickIndex(itemRow(crane));
    // Double-clicking an item enters Edit: the frame title joins name, maker and model, and salvab
    // replaces salva.
    QCOMPARE(window_->state(), State::Edit);
    QCOMPARE(window_->frame()->title(), QStringLiteral("Modifica Attrezzatura Gru a torre Potain MDT 219"));
    QCOMPARE(window_->frame()->typologyBox()->currentText(), QStringLiteral("Attrezzature"));
    QVERIFY(tool(QStringLiteral("salvab"))->isVisible());
    QVERIFY(!tool(QStringLiteral("salva"))->isVisible());
    window_->frame()->typologyBox()->setCurrentIndex(window_->frame()->typologyBox()->findText("Impianti"));
    click(QStringLiteral("salvab"));

    // Still two rows, so the save updated the item; its COD_A follows the new typology to 5.
    QCOMPARE(db().scalar(kCount).toInt(), 2);
    QCOMPARE(db().selectOne(kItem, {crane})->integer(QStringLiteral("COD_A")), 5);
    // The edited item, stored first, is listed before the other, so names under a heading are not
    // in alphabetical order; the grid's current row follows the moved item.
    QCOMPARE(groupTexts(), QStringList({QStringLiteral("Impianti: Gru a torre, Argano")}));
    QCOMPARE(window_->grid()->currentIndex().data().toString(), QStringLiteral("Gru a torre"));
}

// The frame is first filled from an item, then a heading double-click must empty it and leave
// Edit, so a later save cannot overwrite that item.
void EquipmentWindowTest::aHeadingOpensAnEmptyFrameWithoutEditMode() {
    const qint64 mixer = add(QStringLiteral("Betoniera a bicchiere"), QStringLiteral("Imer"),
                             QStringLiteral("Syntesi 250"), QStringLiteral("Attrezzature"));
    QVERIFY(openWindow());
    doubleClickIndex(itemRow(mixer));
    QCOMPARE(window_->frame()->nameBox()->currentText(), QStringLiteral("Betoniera a bicchiere"));

    doubleClickIndex(headingOf(QStringLiteral("Attrezzature")));

    QVERIFY(window_->frame()->isVisible());
    QVERIFY(window_->state() != State::Edit);
    QCOMPARE(window_->frame()->nameBox()->currentText(), QString());
    QCOMPARE(window_->frame()->makerBox()->currentText(), QString());
    // What is saved from there is a new row: the item edited before is left as it was.
    fill(QStringLiteral("Betoniera a bicchiere"), QStringLiteral("Imer"), QStringLiteral("Syntesi 350"),
         QStringLiteral("Attrezzature"));
    click(QStringLiteral("salva"));
    // A second row exists and the first item keeps its old model.
    QCOMPARE(db().scalar(kCount).toInt(), 2);
    QCOMPARE(db().selectOne(kItem, {mixer})->text(QStringLiteral("Modello")), QStringLiteral("Syntesi 250"));
}

// nuovo pressed while an item is being edited switches to Insert and clears the frame, typology
// included (index -1).
void EquipmentWindowTest::newWhileEditingSavesANewRow() {
    const qint64 saw = add(QStringLiteral("Sega circolare"), QStringLiteral("Femi"), QStringLiteral("SC 315"),
                           QStringLiteral("Attrezzature"));
    QVERIFY(openWindow());
    doubleClickIndex(itemRow(saw));
    click(QStringLiteral("nuovo"));

    QCOMPARE(window_->state(), State::Insert);
    QCOMPARE(window_->frame()->nameBox()->currentText(), QString());
    QCOMPARE(window_->frame()->typologyBox()->currentIndex(), -1);
    QVERIFY(tool(QStringLiteral("salva"))->isVisible());
    QVERIFY(!tool(QStringLiteral("elimina"))->isVisible());
    fill(QStringLiteral("Sega circolare"), QStringLiteral("Femi"), QStringLiteral("SC 400"),
         QStringLiteral("Attrezzature"));
    click(QStringLiteral("salva"));

    // The save added a row; the item that was being edited keeps its old model.
    QCOMPARE(db().scalar(kCount).toInt(), 2);
    QCOMPARE(db().selectOne(kItem, {saw})->text(QStringLiteral("Modello")), QStringLiteral("SC 315"));
}

// Two items share a name holding an apostrophe, and a third has a shorter name that only starts
// the same way; only the makers of the exact name must be offered.
void EquipmentWindowTest::anApostropheInANameListsItsBrands() {
    const QString hammer = QStringLiteral("Martello demolitore d'urto");
    add(hammer, QStringLiteral("Hilti"), QStringLiteral("TE 1000"), QStringLiteral("Attrezzature"));
    add(hammer, QStringLiteral("Bosch"), QStringLiteral("GSH 11"), QStringLiteral("Attrezzature"));
    add(QStringLiteral("Martello"), QStringLiteral("Makita"), QStringLiteral("HM1812"), QStringLiteral("Attrezzature"));
    QVERIFY(openWindow());
    click(QStringLiteral("nuovo"));
    registries::EquipmentEntryFrame* frame = window_->frame();

    typeInto(frame->nameBox(), hammer);
    // Tab leaves the name box, which fills the maker list; QTRY waits until the focus has reached
    // the maker box.
    QTest::keyClick(frame->nameBox(), Qt::Key_Tab);

    QTRY_VERIFY(frame->makerBox()->hasFocus());
    QStringList makers;
    for (int i = 0; i < frame->makerBox()->count(); ++i) {
        makers << frame->makerBox()->itemText(i);
    }
    // The two makers come out sorted, not in the order they were stored, and the maker of the
    // shorter name is absent.
    QCOMPARE(makers, QStringList({QStringLiteral("Bosch"), QStringLiteral("Hilti")}));
    QTest::keyClicks(frame->makerBox(), QStringLiteral("Hilti"));
    QTest::keyClick(frame->makerBox(), Qt::Key_Tab);
    // With both name and maker given, the model list holds only the model of that pair.
    QTRY_COMPARE(frame->modelBox()->count(), 1);
    QCOMPARE(frame->modelBox()->itemText(0), QStringLiteral("TE 1000"));
}

// Two cases: no typology chosen, and a model of a single blank, which counts as missing just as an
// empty one would.
void EquipmentWindowTest::missingDataIsRefusedAndKept_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("typology");
    QTest::newRow("only the typology missing") << "TE 1000" << QString();
    QTest::newRow("a blank model") << " "
                                   << "Attrezzature";
}

void EquipmentWindowTest::missingDataIsRefusedAndKept() {
    QFETCH(QString, model);
    QFETCH(QString, typology);
    QVERIFY(openWindow());
    click(QStringLiteral("nuovo"));
    fill(QStringLiteral("Martello demolitore"), QStringLiteral("Hilti"), model, typology);
    // The warning is scripted before the click because it is asked while the save runs.
    prompts_->expect(QStringLiteral("warning"));

    click(QStringLiteral("salva"));

    // Nothing is stored and the frame stays open in Insert with what was typed, so the user can
    // complete it.
    QCOMPARE(prompts_->last().text, kMissing);
    QCOMPARE(db().scalar(kCount).toInt(), 0);
    QVERIFY(window_->frame()->isVisible());
    QCOMPARE(window_->frame()->nameBox()->currentText(), QStringLiteral("Martello demolitore"));
    QCOMPARE(window_->state(), State::Insert);
}

void EquipmentWindowTest::aStoreErrorKeepsTheData() {
    QVERIFY(openWindow());
    // The trigger is created after openWindow, so only the save below meets it.
    db().execute(kRefuseInsert);
    click(QStringLiteral("nuovo"));
    fill(QStringLiteral("Piattaforma aerea"), QStringLiteral("Genie"), QStringLiteral("Z-45/25J"),
         QStringLiteral("Macchine Operatrici"));
    // A last check date is set as well, to show that the date picker also keeps its value after
    // the failure.
    window_->frame()->lastCheckPicker()->setDateOrEmpty(QDate::currentDate().addMonths(-2));
    prompts_->expect(QStringLiteral("error"));

    click(QStringLiteral("salva"));

    // The error prompt carries the window's title; its text starts with the fixed message and a
    // CRLF and then carries the store's own message.
    QCOMPARE(prompts_->last().title, QStringLiteral("Opere Provvisionali e Macchine"));
    QVERIFY2(prompts_->last().text.startsWith(
                 QStringLiteral("Impossibile salvare l'attrezzatura: i dati restano nella finestra.\r\n")),
             qPrintable(prompts_->last().text));
    QVERIFY(prompts_->last().text.contains(QStringLiteral("disco pieno")));
    // No row is stored, the frame is still visible in Insert, and both the typed model and the
    // picked date are kept.
    QCOMPARE(db().scalar(kCount).toInt(), 0);
    QVERIFY(window_->frame()->isVisible());
    QCOMPARE(window_->state(), State::Insert);
    QCOMPARE(window_->frame()->modelBox()->currentText(), QStringLiteral("Z-45/25J"));
    QCOMPARE(window_->frame()->lastCheckPicker()->dateOrEmpty(), QDate::currentDate().addMonths(-2));
}

// The first item is linked to two POS through POS_ATTREZZATURE; the second has no links.
void EquipmentWindowTest::deletingAsksFirst() {
    const qint64 scaffold = add(QStringLiteral("Ponteggio metallico fisso"), QStringLiteral("Pilosio"),
                                QStringLiteral("MP 105"), QStringLiteral("Opere Provvisionali"));
    const qint64 hoist = add(QStringLiteral("Montacarichi"), QStringLiteral("Saeclimber"), QStringLiteral("SC 45"),
                             QStringLiteral("Impianti"));
    db().execute(kLink, {1, scaffold});
    db().execute(kLink, {2, scaffold});
    QVERIFY(openWindow());

    // The Del key in the grid, answered No, then Yes.
    window_->grid()->setCurrentIndex(itemRow(scaffold));
    window_->grid()->setFocus();
    QTRY_VERIFY(window_->grid()->hasFocus());
    // Answering No must leave the row; the question names the item by name, maker and model and
    // says in how many POS it appears.
    prompts_->expectQuestion(false);
    QTest::keyClick(window_->grid(), Qt::Key_Delete);
    QCOMPARE(prompts_->last().title, QStringLiteral("Conferma eliminazione dati"));
    QCOMPARE(prompts_->last().text,
             QStringLiteral("Eliminare l'attrezzatura Ponteggio metallico fisso Pilosio MP 105?\r\n \r\n"
                            "L'attrezzatura è inserita in 2 POS e non comparirà più nei loro elenchi."));
    QVERIFY(db().selectOne(kItem, {scaffold}));
    // The same key answered Yes deletes the row from the store and from the grid.
    prompts_->expectQuestion(true);
    QTest::keyClick(window_->grid(), Qt::Key_Delete);
    QVERIFY(!db().selectOne(kItem, {scaffold}));
    QVERIFY(!itemRow(scaffold).isValid());

    // "Elimina" deletes the item being edited.
    doubleClickIndex(itemRow(hoist));
    // With no POS links the question holds only its first sentence.
    prompts_->expectQuestion(true);
    click(QStringLiteral("elimina"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Eliminare l'attrezzatura Montacarichi Saeclimber SC 45?"));
    QCOMPARE(db().scalar(kCount).toInt(), 0);
    // Deleting the item being edited closes the frame and returns the window to Browse.
    QVERIFY(!window_->frame()->isVisible());
    QCOMPARE(window_->state(), State::Browse);
}

// Three items get one check type with different last checks; the expected values show a next check
// 24 months after the last: 24 months and a day ago gives yesterday (overdue), 24 months less 30
// days ago gives 30 days ahead (near), 12 months ago gives a year ahead (no colour).
void EquipmentWindowTest::theNextCheckShowsWhereItStands() {
    const qint64 kind = db().scalar(kCheckKind).toLongLong();
    const QDate today = QDate::currentDate();
    const qint64 overdue = add(QStringLiteral("Ponte sospeso"), QStringLiteral("Fraco"), QStringLiteral("A"),
                               QStringLiteral("Opere Provvisionali"));
    const qint64 soon = add(QStringLiteral("Ponte sospeso"), QStringLiteral("Fraco"), QStringLiteral("B"),
                            QStringLiteral("Opere Provvisionali"));
    const qint64 later = add(QStringLiteral("Ponte sospeso"), QStringLiteral("Fraco"), QStringLiteral("C"),
                             QStringLiteral("Opere Provvisionali"));
    db().execute(kSetCheck, {kind, today.addMonths(-24).addDays(-1), overdue});
    db().execute(kSetCheck, {kind, today.addMonths(-24).addDays(30), soon});
    db().execute(kSetCheck, {kind, today.addMonths(-12), later});
    QVERIFY(openWindow());

    const auto nextCheck = [this](qint64 id) {
        const QModelIndex row = itemRow(id);
        return row.siblingAtColumn(EquipmentGridModel::NextCheck);
    };
    // The next check is shown as dd/MM/yyyy; an overdue one gets its own background colour and the
    // tooltip scaduto.
    QCOMPARE(nextCheck(overdue).data().toString(), today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(nextCheck(overdue).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 190, 190));
    QCOMPARE(nextCheck(overdue).data(Qt::ToolTipRole).toString(), QStringLiteral("scaduto"));
    QCOMPARE(nextCheck(soon).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 220, 150));
    QCOMPARE(nextCheck(soon).data(Qt::ToolTipRole).toString(), QStringLiteral("in scadenza"));
    // A next check a year away gets no background role at all.
    QVERIFY(!nextCheck(later).data(Qt::BackgroundRole).isValid());

    // The frame works the date out as the user changes the last check.
    doubleClickIndex(itemRow(later));
    // The label is recomputed on each picker change: a future date adds (valido), a past one
    // (scaduto), and an empty date replaces the whole text.
    QLabel* label = window_->frame()->nextCheckLabel();
    QCOMPARE(label->text(), today.addMonths(12).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" (valido)"));
    window_->frame()->lastCheckPicker()->setDateOrEmpty(today.addMonths(-24).addDays(-1));
    QCOMPARE(label->text(), today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" (scaduto)"));
    window_->frame()->lastCheckPicker()->setDateOrEmpty(QDate());
    QCOMPARE(label->text(), QStringLiteral("manca l'ultima verifica"));
}

// A second showInFrame returns the window already open instead of making another, so the MDI area
// still holds one maximised subwindow.
void EquipmentWindowTest::theMainWindowCommandOpensOneWindowMaximised() {
    QVERIFY(openWindow());
    QCOMPARE(EquipmentWindow::showInFrame(), window_.data());
    QCOMPARE(host_->childArea()->subWindowList().size(), 1);
    QVERIFY(host_->childArea()->subWindowList().first()->isMaximized());
}

QTEST_MAIN(EquipmentWindowTest)
#include "tst_equipmentwindow.moc"
