// The substance registry window and its phrase dialog, driven as a user would.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "GridDriver.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "registries/SubstancePhraseDialog.h"
#include "registries/SubstanceWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/QueryGrid.h"

using registries::SubstancePhraseDialog;
using registries::SubstanceWindow;

namespace {

// Exercises the substance window and its phrase dialog mostly through public calls: dispatch with
// action names, choose, addChosen and deletePhrase, plus one real mouse click on the phrase grid.
// Each test gets a fresh data root and scripted prompts. Every prompt a step should raise is
// declared just before that step, and cleanup fails the test if one was not asked. Counts from
// FRASI_RISCHIO and SOSTANZEPER check what linking and deleting leave in the store.
const char* const kCatalogueRows = "SELECT count(*) FROM FRASI_RISCHIO WHERE COD_F = ?";
const char* const kSubstances = "SELECT count(*) FROM SOSTANZEPER";

store::Database& db() {
    return store::DataStore::work();
}

// Searches only the second level of the tree, codes inside their groups, and compares column 0. It
// returns the first match, or nullptr when no phrase has that code; group items themselves are
// never matched.
QTreeWidgetItem* phraseItem(QTreeWidget* tree, const QString& code) {
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i) {
            if (tree->topLevelItem(g)->child(i)->text(0) == code) {
                return tree->topLevelItem(g)->child(i);
            }
        }
    }
    return nullptr;
}

}  // namespace

class SubstanceWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void savesOneSubstancePerProducer();
    void aPhraseWithDotsIsLinkedOnlyOnceCompleted();
    void deletingAPhraseOrASubstanceAsksAndKeepsTheCatalogue();

private:
    // Whether the substance is actually saved is up to the window: a duplicate name and producer
    // pair, or a missing field, raises a prompt instead.
    void saveNew(SubstanceWindow& window, const QString& name, const QString& producer);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void SubstanceWindowTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void SubstanceWindowTest::cleanup() {
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

void SubstanceWindowTest::saveNew(SubstanceWindow& window, const QString& name, const QString& producer) {
    window.dispatch(QStringLiteral("nuovo"));
    window.nameBox()->setEditText(name);
    window.producerBox()->setEditText(producer);
    window.dispatch(QStringLiteral("salva"));
}

void SubstanceWindowTest::savesOneSubstancePerProducer() {
    SubstanceWindow window(db());
    // The phrases tab stays disabled until a substance is saved; a successful save gives it an id
    // and enables the phrase button.
    QVERIFY(!window.tabs()->isTabEnabled(1));
    saveNew(window, QStringLiteral("Disarmante"), QStringLiteral("Mapei"));
    QVERIFY(window.currentId() > 0);
    QVERIFY(window.phraseButton()->isEnabled());
    // The same name is accepted with another producer, but the repeated pair is refused with
    // kDuplicate. An empty producer gets kMissingFields as an information prompt, so only two
    // substances are stored.
    saveNew(window, QStringLiteral("Disarmante"), QStringLiteral("Kerakoll"));
    prompts_->expect(QStringLiteral("warning"));
    saveNew(window, QStringLiteral("Disarmante"), QStringLiteral("Mapei"));
    QCOMPARE(prompts_->last().text, SubstanceWindow::kDuplicate);
    prompts_->expect(QStringLiteral("information"));
    saveNew(window, QStringLiteral("Primer"), QString());
    QCOMPARE(prompts_->last().text, SubstanceWindow::kMissingFields);
    QCOMPARE(db().scalar(kSubstances).toInt(), 2);
    window.tabs()->setCurrentIndex(0);
    QCOMPARE(window.list()->rowCount(), 2);
    QVERIFY(!window.tabs()->isTabEnabled(1));
}

void SubstanceWindowTest::aPhraseWithDotsIsLinkedOnlyOnceCompleted() {
    SubstanceWindow window(db());
    saveNew(window, QStringLiteral("Olio disarmante"), QStringLiteral("Mapei"));
    // Taken before linking, so that completing S5 can be shown to add exactly one catalogue row.
    const int before = db().scalar(kCatalogueRows, {QStringLiteral("S5")}).toInt();
    SubstancePhraseDialog dialog(db(), window.currentId());
    // Typing before choosing is undone.
    prompts_->expect(QStringLiteral("warning"));
    dialog.textBox()->setPlainText(QStringLiteral("x"));
    QCOMPARE(prompts_->last().text, SubstancePhraseDialog::kChooseFirst);
    QVERIFY(dialog.textBox()->toPlainText().isEmpty());

    dialog.choose(phraseItem(dialog.catalogue(), QStringLiteral("S5")));
    QCOMPARE(dialog.codeLabel()->text(), QStringLiteral("S5"));
    prompts_->expect(QStringLiteral("warning"));
    // The S5 text still has its dots. addChosen refuses it and selects the dots, so insertText on
    // that cursor replaces just them.
    QVERIFY(!dialog.addChosen());
    QCOMPARE(prompts_->last().text, SubstancePhraseDialog::kFillDots);
    QVERIFY(dialog.textBox()->textCursor().selectedText().startsWith(QStringLiteral("...")));
    dialog.textBox()->textCursor().insertText(QStringLiteral("olio di vaselina"));
    QVERIFY(dialog.addChosen());
    QCOMPARE(db().scalar(kCatalogueRows, {QStringLiteral("S5")}).toInt(), before + 1);

    // An official H text with its instruction in brackets is not linked either.
    dialog.choose(phraseItem(dialog.catalogue(), QStringLiteral("H350")));
    prompts_->expect(QStringLiteral("warning"));
    QVERIFY(!dialog.addChosen());
    QCOMPARE(prompts_->last().text, SubstancePhraseDialog::kFillInstruction);

    // The completed text, chosen again, is the same phrase.
    QTreeWidgetItem* completed = nullptr;
    // The completed text is searched for in S5's group. If more than one matches, the loop keeps
    // the last.
    QTreeWidgetItem* group = phraseItem(dialog.catalogue(), QStringLiteral("S5"))->parent();
    for (int i = 0; i < group->childCount(); ++i) {
        if (group->child(i)->text(1).startsWith(QStringLiteral("Conservare sotto olio di vaselina"))) {
            completed = group->child(i);
        }
    }
    QVERIFY(completed);
    dialog.choose(completed);
    prompts_->expect(QStringLiteral("information"));
    QVERIFY(!dialog.addChosen());
    QCOMPARE(prompts_->last().text, SubstancePhraseDialog::kDuplicate);
}

void SubstanceWindowTest::deletingAPhraseOrASubstanceAsksAndKeepsTheCatalogue() {
    SubstanceWindow window(db());
    saveNew(window, QStringLiteral("Acetone"), QStringLiteral("Carlo Erba"));
    {
        SubstancePhraseDialog dialog(db(), window.currentId());
        dialog.choose(phraseItem(dialog.catalogue(), QStringLiteral("R11")));
        QVERIFY(dialog.addChosen());
    }
    window.dispatch(QStringLiteral("salvab"));  // shows the phrases again
    QTreeWidgetItem* linked = phraseItem(window.phraseGrid(), QStringLiteral("R11"));
    QVERIFY(linked);
    const int catalogue = db().scalar(kCatalogueRows, {QStringLiteral("R11")}).toInt();
    // The window is shown so that the viewport can take the click. The click selects the linked
    // row, and the phrase menu is hidden again before deletePhrase acts on that selection.
    const QRect at = window.phraseGrid()->visualItemRect(linked);
    window.show();
    QTest::mouseClick(window.phraseGrid()->viewport(), Qt::LeftButton, {}, at.center());
    window.phraseMenu()->hide();
    prompts_->expectQuestion(true);
    window.deletePhrase();
    QCOMPARE(prompts_->last().text, SubstanceWindow::kDeletePhrase);
    QVERIFY(!phraseItem(window.phraseGrid(), QStringLiteral("R11")));
    // Removing the link leaves the R11 catalogue count unchanged.
    QCOMPARE(db().scalar(kCatalogueRows, {QStringLiteral("R11")}).toInt(), catalogue);

    window.tabs()->setCurrentIndex(0);
    clickRow(window.list(), 0);
    // Answering no leaves the one saved substance in place; answering yes removes it and empties
    // the name box.
    prompts_->expectQuestion(false);
    window.dispatch(QStringLiteral("elimina"));
    QCOMPARE(db().scalar(kSubstances).toInt(), 1);
    prompts_->expectQuestion(true);
    window.dispatch(QStringLiteral("elimina"));
    QCOMPARE(prompts_->last().text, SubstanceWindow::kDeleteQuestion);
    QCOMPARE(db().scalar(kSubstances).toInt(), 0);
    QCOMPARE(window.nameBox()->count(), 0);
}

QTEST_MAIN(SubstanceWindowTest)
#include "tst_substancewindow.moc"
