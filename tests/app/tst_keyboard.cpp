// The program from the keyboard alone: every command of every band has a keyboard path (a menu
// entry with an accelerator, reached from the menu bar or from a pop-up the keyboard opens, or a
// shortcut), the works tree answers Enter, the Menu key and Shift+F10 and stays reachable beside a
// registry window, Esc closes a window with its closing rules, and the windows fit a 1366x768
// screen.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/SideBar.h"
#include "app/WorksTreeBuilder.h"
#include "app/WorksTreeWindow.h"
#include "registries/ClientWindow.h"
#include "registries/EquipmentGridModel.h"
#include "store/DataStore.h"
#include "util/AppPaths.h"
#include "util/ProgramState.h"
#include "util/RecordFile.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/QueryGrid.h"

using app::WorksTreeBuilder;

namespace {

// init adds the company Alfa with code 01 through this statement. The eazienda row later expects
// that name in the first cell of its grid.
const char* const kAddCompany = "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES (?, ?, 0)";
// This adds a client named Beta Immobiliare before the nuovoPos command is dispatched.
const char* const kAddClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, eliminato) VALUES (?, 0)";
// registryToolsByTheirShortcuts counts rows with a given name: 1 proves that Ctrl+S saved the
// record, and 0 proves that answering "No" to the closing question discarded the edit.
const char* const kClientCount = "SELECT count(*) FROM ANACLIENTI WHERE RAG_SOCIALE = ?";

// The menus the keyboard opens in a window: those of the menu bar through their accelerators,
// those of tools with a shortcut, and the pop-ups given (opened by a key elsewhere).
QList<QMenu*> keyboardMenus(const QMainWindow* window, const QList<QMenu*>& popups) {
    // The pop-ups come first because some other key opens them. Duplicates are harmless, since
    // keyboardKeys walks each menu once.
    QList<QMenu*> menus = popups;
    // Only the window's own menu bar is searched, not the bars of windows nested inside it. A
    // menu-bar entry counts only if it is visible and its text carries an '&' accelerator.
    if (const auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (QAction* entry : bar->actions()) {
            if (entry->menu() && entry->isVisible() && entry->text().contains(u'&')) {
                menus << entry->menu();
            }
        }
    }
    // This search is recursive, so it finds any action in the window that holds a menu and has a
    // shortcut, not only those on tool bars.
    for (QAction* tool : window->findChildren<QAction*>()) {
        if (tool->menu() && !tool->shortcut().isEmpty()) {
            menus << tool->menu();
        }
    }
    return menus;
}

// The tool keys the keyboard reaches: tools with a shortcut, and entries with an accelerator of the
// menus the keyboard opens (and of their submenus reached the same way).
QSet<QString> keyboardKeys(const QMainWindow* window, const QList<QMenu*>& popups) {
    // Keys are object names, so commandsWithoutKeyboardPath can match a command reached by the
    // mouse against one reached by the keyboard, even when they are different QAction objects.
    QSet<QString> keys;
    for (QAction* tool : window->findChildren<QAction*>()) {
        if (!tool->shortcut().isEmpty()) {
            keys << tool->objectName();
        }
    }
    // The seen set stops the walk from entering the same menu twice, for example one reached both
    // as a given pop-up and from the menu bar. It also makes a menu that contains itself
    // terminate.
    QSet<QMenu*> seen;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        if (seen.contains(menu)) {
            return;
        }
        seen << menu;
        for (QAction* entry : menu->actions()) {
            // An entry without an accelerator cannot be picked from the keyboard inside an open
            // menu. So neither the entry nor any submenu behind it adds keys.
            if (!entry->text().contains(u'&')) {
                continue;
            }
            if (entry->menu()) {
                walk(entry->menu());
            } else {
                keys << entry->objectName();
            }
        }
    };
    for (QMenu* menu : keyboardMenus(window, popups)) {
        walk(menu);
    }
    return keys;
}

// Every command the mouse reaches in the window's menu bar, tool bars and the pop-ups given that
// the keyboard does not reach: "holder/key" each.
QStringList commandsWithoutKeyboardPath(const QMainWindow* window, const QList<QMenu*>& popups) {
    // Every command the mouse can click is compared, by object name, with the keys reached from
    // the keyboard. A tool named "x" on a bar named "T" that the keyboard cannot reach is reported
    // as "T/x".
    const QSet<QString> keys = keyboardKeys(window, popups);
    QStringList missing;
    QSet<QWidget*> seen;
    std::function<void(QWidget*)> visit = [&](QWidget* holder) {
        if (seen.contains(holder)) {
            return;
        }
        seen << holder;
        for (QAction* tool : holder->actions()) {
            // Separators and hidden actions cannot be clicked, so they are never reported.
            if (tool->isSeparator() || !tool->isVisible()) {
                continue;
            }
            // A submenu is visited as a holder of its own, so its missing entries are reported
            // under the submenu's object name rather than the parent's.
            if (tool->menu()) {
                visit(tool->menu());
            } else if (!tool->objectName().isEmpty() && !keys.contains(tool->objectName())) {
                missing << holder->objectName() + u'/' + tool->objectName();
            }
        }
    };
    if (auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        visit(bar);
    }
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        visit(bar);
    }
    for (QMenu* menu : popups) {
        visit(menu);
    }
    return missing;
}

// This is a depth-first, pre-order search that also tests the starting item itself. It returns the
// first node of the requested level, or nullptr if the subtree has none.
QTreeWidgetItem* firstOfLevel(QTreeWidgetItem* item, WorksTreeBuilder::Level level) {
    if (app::WorksTreeWindow::levelOf(item) == level) {
        return item;
    }
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = firstOfLevel(item->child(i), level)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyCommandHasAKeyboardPath_data();
    void everyCommandHasAKeyboardPath();
    void worksTreeAnswersTheKeyboard_data();
    void worksTreeAnswersTheKeyboard();
    void worksTreeStaysReachableBesideARegistryWindow();
    void registryToolsByTheirShortcuts();
    void aWindowOpenedOverAMaximisedOneFillsTheFrame();
    void listsAndDeadlinesFillTheFrameAndCloseWithEscape_data();
    void listsAndDeadlinesFillTheFrameAndCloseWithEscape();

private:
    std::unique_ptr<app::MainWindow> openFrame();
    // Each test gets a fresh data root with its store opened. It is created in init and destroyed
    // in cleanup.
    std::unique_ptr<TestDataRoot> root_;
    // These are the scripted answers to prompts. cleanup verifies that every expected prompt was
    // actually asked.
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void KeyboardTest::init() {
    // The program state is reset before the new data root is made, so nothing from the previous
    // test leaks into this one.
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("accetta.ini")),
                                   QStringLiteral("Accettato"));
    store::DataStore::work().execute(kAddCompany, {QStringLiteral("Alfa"), QStringLiteral("01")});
}

void KeyboardTest::cleanup() {
    // Unanswered expectations are checked before the data root goes away, while the test's windows
    // and store are still the ones that should have asked.
    prompts_->verifyAllAsked();
    prompts_.reset();
    root_.reset();
}

std::unique_ptr<app::MainWindow> KeyboardTest::openFrame() {
    // The unique_ptr owns the frame. Turning off delete-on-close keeps a close from deleting it a
    // second time. The size matches the 1366x768 screen the windows must fit.
    auto window = std::make_unique<app::MainWindow>(false);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1366, 768);
    showActive(window.get());
    return window;
}

void KeyboardTest::everyCommandHasAKeyboardPath_data() {
    QTest::addColumn<QString>("command");
    // An empty command stands for the main window itself rather than a window opened by dispatch.
    QTest::newRow("main window") << QString();
    for (const char* command : {"azienda", "dipendenti", "clienti", "fornitori", "attrezzature", "sostanze", "eazienda",
                                "eclienti", "elencof", "eldipendenti", "nuovoPos"}) {
        QTest::newRow(command) << QString::fromLatin1(command);
    }
}

void KeyboardTest::everyCommandHasAKeyboardPath() {
    QFETCH(QString, command);
    std::unique_ptr<app::MainWindow> frame = openFrame();
    if (command.isEmpty()) {
        // The works tree's pop-ups open from the keyboard (see below).
        const QList<QMenu*> popups{frame->bands()->popupMenu(QStringLiteral("lavoridx")),
                                   frame->bands()->popupMenu(QStringLiteral("ana"))};
        // Both tree pop-ups count as keyboard-reachable, because the tree opens them with the Menu
        // key and Shift+F10, as worksTreeAnswersTheKeyboard checks.
        QCOMPARE(commandsWithoutKeyboardPath(frame.get(), popups), QStringList());
        // The commands of the tool bar are all in the menus of the menu bar, and at 1366 pixels
        // none of them hides behind the bar's extension arrow.
        const QSet<QString> menus = keyboardKeys(frame.get(), {});
        QToolBar* bar = frame->bands()->toolBar(QStringLiteral("menupulsanti"));
        for (QAction* tool : bar->actions()) {
            // A named tool passes if the menu bar's accelerators reach it or if it holds a menu,
            // whose entries are checked separately above.
            QVERIFY2(tool->objectName().isEmpty() || menus.contains(tool->objectName()) || tool->menu(),
                     qPrintable(tool->objectName()));
            QWidget* button = bar->widgetForAction(tool);
            // A tool pushed into the bar's extension arrow has no visible button, so this fails
            // for any visible tool that does not fit.
            QVERIFY2(!tool->isVisible() || (button && button->isVisible()), qPrintable(tool->objectName()));
        }
        return;
    }
    if (command == QStringLiteral("nuovoPos")) {
        // Beta Immobiliare is added to the store before nuovoPos is dispatched.
        store::DataStore::work().execute(kAddClient, {QStringLiteral("Beta Immobiliare")});
    }
    frame->dispatch(command);
    // The window the command opened is taken to be the active sub-window, and it must be a
    // QMainWindow for its menu bar and tool bars to be searched.
    QMdiSubWindow* sub = frame->mdiArea()->activeSubWindow();
    QVERIFY(sub);
    auto* window = qobject_cast<QMainWindow*>(sub->widget());
    QVERIFY(window);
    QCOMPARE(commandsWithoutKeyboardPath(window, {}), QStringList());
    // At its default size the window fits the frame of a 1366x768 screen.
    const QSize area = frame->mdiArea()->viewport()->size();
    // On failure the message reads like "900x700 in 1300x650": the sub-window's width and height,
    // then the viewport's.
    QVERIFY2(sub->width() <= area.width() && sub->height() <= area.height(), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                                                            .arg(sub->width())
                                                                                            .arg(sub->height())
                                                                                            .arg(area.width())
                                                                                            .arg(area.height())));
    if (command == QStringLiteral("attrezzature")) {
        // The next periodic check is in sight without scrolling.
        auto* grid = child<QTreeView>(window, QStringLiteral("griglia"));
        const QHeaderView* header = grid->header();
        const int column = registries::EquipmentGridModel::NextCheck;
        // The NextCheck column's right edge must fall inside the grid's viewport at the window's
        // default size.
        QVERIFY(header->sectionViewportPosition(column) + header->sectionSize(column) <= grid->viewport()->width());
    }
    // Esc closes it (nothing was typed: no question).
    focusOn(window);
    // The key goes to whatever widget focusOn left focused, as a user's key press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // QTRY_VERIFY polls, so a close that takes effect after the key event returns still passes.
    QTRY_VERIFY(frame->mdiArea()->subWindowList().isEmpty());
}

void KeyboardTest::worksTreeAnswersTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("signal");
    // Levels travel through the test data as ints and are cast back to WorksTreeBuilder::Level
    // when fetched.
    const int work = static_cast<int>(WorksTreeBuilder::Level::Work);
    const int company = static_cast<int>(WorksTreeBuilder::Level::Company);
    QTest::newRow("Enter on a work") << int(Qt::Key_Return) << int(Qt::NoModifier) << work << "open";
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << work << "open";
    QTest::newRow("Menu key on a work") << int(Qt::Key_Menu) << int(Qt::NoModifier) << work << "workMenu";
    QTest::newRow("Shift+F10 on a work") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << work << "workMenu";
    QTest::newRow("Menu key on a company") << int(Qt::Key_Menu) << int(Qt::NoModifier) << company << "companyMenu";
    // An empty signal name expects all three spies to stay at zero: Enter on a company emits
    // nothing.
    QTest::newRow("Enter on a company") << int(Qt::Key_Return) << int(Qt::NoModifier) << company << "";
}

void KeyboardTest::worksTreeAnswersTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, level);
    QFETCH(QString, signal);
    app::WorksTreeWindow window;
    // The tree holds one work, 0126.001, and the lookup maps every key to the company Alfa. This
    // gives both a company node and a work node for firstOfLevel to find.
    window.showTree(WorksTreeBuilder::build({{QStringLiteral("0126.001"), QStringLiteral("Scuola")}},
                                            [](const QString&) { return QStringLiteral("Alfa"); }));
    showActive(&window);
    QSignalSpy opened(&window, &app::WorksTreeWindow::openWorkRequested);
    QSignalSpy workMenu(&window, &app::WorksTreeWindow::workMenuRequested);
    QSignalSpy companyMenu(&window, &app::WorksTreeWindow::companyMenuRequested);
    QTreeWidgetItem* item = firstOfLevel(window.tree()->topLevelItem(0), static_cast<WorksTreeBuilder::Level>(level));
    QVERIFY(item);
    window.tree()->setCurrentItem(item);
    focusOn(window.tree());
    QTest::keyClick(window.tree(), static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    // Exactly the named spy must count 1 and the other two 0, so a key that emits an extra signal
    // also fails.
    QCOMPARE(opened.count(), signal == QStringLiteral("open") ? 1 : 0);
    QCOMPARE(workMenu.count(), signal == QStringLiteral("workMenu") ? 1 : 0);
    QCOMPARE(companyMenu.count(), signal == QStringLiteral("companyMenu") ? 1 : 0);
    if (!opened.isEmpty()) {
        // The first argument of openWorkRequested is the work's code.
        QCOMPARE(opened.first().first().toString(), QStringLiteral("0126.001"));
    }
    if (!workMenu.isEmpty()) {
        // The menu comes at the node, not wherever the mouse happens to be.
        const QRect node = window.tree()->visualItemRect(item);
        const QPoint at = workMenu.first().first().toPoint();
        // The point carried by the signal must lie inside the tree's viewport and not above the
        // node's top edge.
        QVERIFY(window.tree()->viewport()->rect().contains(window.tree()->viewport()->mapFromGlobal(at)));
        QVERIFY(at.y() >= window.tree()->viewport()->mapToGlobal(node.topLeft()).y());
    }
    // The key press must leave the same node selected.
    QCOMPARE(window.selectedText(), item->text(0));
}

void KeyboardTest::worksTreeStaysReachableBesideARegistryWindow() {
    std::unique_ptr<app::MainWindow> frame = openFrame();
    frame->dispatch(QStringLiteral("clienti"));
    // After clienti opens, the side bar hosts the help window, not the works tree.
    QCOMPARE(frame->sideBar()->hosted(), frame->helpWindow());

    // F6 (or the side bar's tool) brings the works tree back, with the focus, the window staying.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(frame->sideBar()->hosted(), frame->worksTree());
    QTRY_VERIFY(frame->worksTree()->tree()->hasFocus());
    // Bringing the tree back leaves exactly one sub-window, the client registry still open.
    QCOMPARE(frame->mdiArea()->subWindowList().size(), 1);
    QAction* treeTool = frame->bands()->tool(QStringLiteral("subbande"), QStringLiteral("albero"));
    // The tree tool also sits on the side bar's own tool bar.
    QVERIFY(frame->sideBar()->findChild<QToolBar*>()->actions().contains(treeTool));

    // F1 gives the window's help back; F5 with the tree shown refreshes the tree.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(frame->sideBar()->hosted(), frame->helpWindow());
    // The help shown belongs to the client window: only the first 11 characters of its stem are
    // compared.
    QCOMPARE(frame->helpWindow()->currentStem().left(11), QStringLiteral("COMMITTENTI"));
    treeTool->trigger();
    QCOMPARE(frame->sideBar()->hosted(), frame->worksTree());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(frame->sideBar()->hosted(), frame->worksTree());
}

void KeyboardTest::registryToolsByTheirShortcuts() {
    std::unique_ptr<app::MainWindow> frame = openFrame();
    frame->dispatch(QStringLiteral("clienti"));
    auto* window = qobject_cast<registries::ClientWindow*>(frame->mdiArea()->activeSubWindow()->widget());
    QVERIFY(window);
    // This returns the comma-joined names of the Clienti bar's tools whose shortcut equals keys.
    // "csalva" alone proves that exactly one tool holds Ctrl+S at that moment.
    const auto holder = [window](const QKeySequence& keys) {
        QStringList holders;
        for (QAction* tool : window->bands()->toolBar(QStringLiteral("Clienti"))->actions()) {
            if (tool->shortcut() == keys) {
                holders << tool->objectName();
            }
        }
        return holders.join(u',');
    };
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    QCOMPARE(holder(save), QStringLiteral("csalva"));

    // Ctrl+N starts a record, Ctrl+S saves it; then Ctrl+S is the save of changes.
    focusOn(window->nameBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(window->mode(), registries::RegistryWindow::Mode::New);
    typeInto(window->nameBox(), QStringLiteral("Bianchi Luca"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // One row with the typed name proves that Ctrl+S went to the save of a new record.
    QCOMPARE(store::DataStore::work().scalar(kClientCount, {QStringLiteral("Bianchi Luca")}).toInt(), 1);
    typeInto(window->nameBox(), QStringLiteral("Bianchi Luca"));
    // Typing an existing name and pressing Return loads that record, which moves Ctrl+S to a
    // different tool.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(window->mode(), registries::RegistryWindow::Mode::Loaded);
    QCOMPARE(holder(save), QStringLiteral("csalvab"));
    // The tool tip must show the shortcut as the platform writes it.
    QVERIFY(window->bands()
                ->tool(QStringLiteral("Clienti"), QStringLiteral("csalvab"))
                ->toolTip()
                .contains(save.toString(QKeySequence::NativeText)));

    // Esc after a change asks the closing question; "No" closes without saving.
    typeInto(window->nameBox(), QStringLiteral("Bianchi Luca e figli"));
    // The closing question is scripted to be answered false, which is the "No" answer.
    prompts_->expect(QStringLiteral("question"), false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(frame->mdiArea()->subWindowList().isEmpty());
    // Zero rows with the edited name show that closing discarded the change.
    QCOMPARE(store::DataStore::work().scalar(kClientCount, {QStringLiteral("Bianchi Luca e figli")}).toInt(), 0);
}

void KeyboardTest::aWindowOpenedOverAMaximisedOneFillsTheFrame() {
    std::unique_ptr<app::MainWindow> frame = openFrame();
    frame->dispatch(QStringLiteral("dipendenti"));
    // The first window must open maximised, so the loop below checks windows opened while a
    // maximised one is active.
    QVERIFY(frame->mdiArea()->activeSubWindow()->isMaximized());
    for (const char* command : {"clienti", "scadenzario"}) {
        frame->dispatch(QLatin1String(command));
        QMdiSubWindow* sub = frame->mdiArea()->activeSubWindow();
        QVERIFY2(sub->isMaximized(), command);
        // Each later window must also be maximised and exactly the size of the area's viewport.
        QCOMPARE(sub->size(), frame->mdiArea()->viewport()->size());
    }
}

void KeyboardTest::listsAndDeadlinesFillTheFrameAndCloseWithEscape_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"scadenzario", "eclienti", "eazienda", "elencof"}) {
        QTest::newRow(command) << QString::fromLatin1(command);
    }
}

void KeyboardTest::listsAndDeadlinesFillTheFrameAndCloseWithEscape() {
    QFETCH(QString, command);
    std::unique_ptr<app::MainWindow> frame = openFrame();
    if (command == QStringLiteral("nuovoPos")) {
        store::DataStore::work().execute(kAddClient, {QStringLiteral("Beta Immobiliare")});
    }
    frame->dispatch(command);
    QMdiSubWindow* sub = frame->mdiArea()->activeSubWindow();
    QVERIFY(sub);
    // These windows fill the viewport exactly but through their geometry, not by being maximised.
    QCOMPARE(sub->geometry(), frame->mdiArea()->viewport()->rect());
    QVERIFY(!sub->isMaximized());
    if (command == QStringLiteral("eazienda")) {
        // The firm has no fax and no web site: those columns narrow to their headings, and the
        // firm's name, with room to spare, is shown whole.
        auto* grid = child<util::QueryGrid>(sub->widget(), QStringLiteral("MSFlexGrid1"));
        const QFontMetrics metrics(grid->horizontalHeader()->font());
        QCOMPARE(grid->cellText(0, 0), QStringLiteral("Alfa"));
        // Columns 3 and 5 must stay narrower than their heading text plus 40 pixels in the
        // header's font.
        QVERIFY(grid->columnWidth(3) < metrics.horizontalAdvance(QStringLiteral("Fax")) + 40);
        QVERIFY(grid->columnWidth(5) < metrics.horizontalAdvance(QStringLiteral("Sito Web")) + 40);
    }
    focusOn(sub->widget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(frame->mdiArea()->subWindowList().isEmpty());
}

// QTEST_MAIN builds the application with the process's own environment, with no forced locale as
// in tst_italian.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
