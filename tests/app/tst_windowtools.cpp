// The tools and fields of every window as the user and a screen reader meet them: each captioned
// tool has an icon of the program's set, each field, grid, tab and button has a name.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include "PosFixture.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "app/MainWindow.h"
#include "pos/PosWindow.h"
#include "store/DataStore.h"
#include "util/ProgramState.h"
#include "util/widgets/ToolIcons.h"

namespace {

// The tools a window offers with a caption: every action of its tool bars and menus, but not the
// entries of the menu bar itself, which only open the menus.
QStringList toolsWithoutIcon(QWidget* window) {
    QStringList missing;
    QSet<QAction*> seen;
    const auto check = [&](QWidget* holder) {
        for (QAction* action : holder->actions()) {
            if (seen.contains(action) || action->isSeparator() || action->text().remove(u'&').trimmed().isEmpty()) {
                continue;
            }
            seen.insert(action);
            if (action->icon().isNull() || action->icon().pixmap(24).isNull()) {
                missing
                    << QStringLiteral("%1/%2 \"%3\"").arg(holder->objectName(), action->objectName(), action->text());
            }
        }
    };
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        check(bar);
    }
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (!qobject_cast<QMenuBar*>(menu->parentWidget())) {
            check(menu);
        }
    }
    return missing;
}

// Whether the user can ever see the widget: it, and each widget holding it, is hidden only as a
// page that its stack (a tab control) does not show at the moment.
bool everShown(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) {
            return false;
        }
    }
    return true;
}

QString nameOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The controls a screen reader must name, as Qt hands them to it: fields to fill, grids, tabs
// and the buttons of tool bars. Widgets inside another control (a combo box's own line edit,
// a grid's cell editor) are named by that control.
QStringList unnamedControls(QWidget* window) {
    QStringList missing;
    const auto describe = [](QWidget* widget) {
        return QStringLiteral("%1 %2 in %3")
            .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                 widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!everShown(widget, window)) {
            continue;
        }
        const bool field = (qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget->parentWidget()) &&
                            !qobject_cast<QLineEdit*>(widget)->isReadOnly() &&
                            !qobject_cast<QAbstractItemView*>(widget->parentWidget()->parentWidget())) ||
                           qobject_cast<QComboBox*>(widget) || qobject_cast<QTextEdit*>(widget) ||
                           qobject_cast<QPlainTextEdit*>(widget) ||
                           (qobject_cast<QAbstractItemView*>(widget) && !qobject_cast<QHeaderView*>(widget));
        if (field && widget->objectName() != QStringLiteral("qt_spinbox_lineedit") && nameOf(widget).isEmpty()) {
            missing << describe(widget);
        }
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabText(i).remove(u'&').trimmed().isEmpty()) {
                    missing << QStringLiteral("tab %1 of %2").arg(i).arg(describe(tabs));
                }
            }
        }
    }
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            QWidget* button = bar->widgetForAction(action);
            if (button && action->isVisible() && !action->isSeparator() && nameOf(button).isEmpty()) {
                missing << QStringLiteral("tool %1 of %2").arg(action->objectName(), bar->objectName());
            }
        }
    }
    return missing;
}

}  // namespace

class WindowToolsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyCaptionedToolHasAnIcon_data() { windows(); }
    void everyCaptionedToolHasAnIcon();
    void everyFieldGridTabAndToolIsNamed_data() { windows(); }
    void everyFieldGridTabAndToolIsNamed();
    void aBandsOwnEntryComesFirst();
    void programIconIsDrawn();

private:
    void windows();
    // The window the main window's command opens (none: the main window), checked by check.
    void inWindow(const QString& command, const std::function<QStringList(QWidget*)>& check);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void WindowToolsTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    acceptDisclaimer();
    prompts_ = std::make_unique<ScriptedPrompts>();
    util::ProgramState::instance().reset();
    PosFixture::build(store::DataStore::work());
}

void WindowToolsTest::cleanup() {
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

void WindowToolsTest::windows() {
    // The main window's command that opens the window; none: the main window itself.
    QTest::addColumn<QString>("command");
    QTest::newRow("main window") << QString();
    for (const char* command : {"azienda", "clienti", "fornitori", "dipendenti", "attrezzature", "sostanze",
                                "scadenzario", "eazienda", "eclienti", "elencof", "eldipendenti"}) {
        QTest::newRow(command) << QString::fromLatin1(command);
    }
    QTest::newRow("POS") << QStringLiteral("apriPos");
}

void WindowToolsTest::inWindow(const QString& command, const std::function<QStringList(QWidget*)>& check) {
    auto* frame = new app::MainWindow(false);
    frame->show();
    QWidget* window = frame;
    if (!command.isEmpty()) {
        if (command == QStringLiteral("apriPos")) {
            pos::PosWindow::openWork(QStringLiteral("ES24.001 - lavoro"));  // the fixture's POS, as the tree opens it
        } else {
            frame->dispatch(command);
        }
        QMdiSubWindow* child = frame->mdiArea()->activeSubWindow();
        QVERIFY(child);
        window = child->widget();
    }
    const QStringList missing = check(window);
    frame->close();
    delete frame;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

void WindowToolsTest::everyCaptionedToolHasAnIcon() {
    QFETCH(QString, command);
    inWindow(command, &toolsWithoutIcon);
}

void WindowToolsTest::everyFieldGridTabAndToolIsNamed() {
    QFETCH(QString, command);
    inWindow(command, [](QWidget* window) {
        // Every tab, once, as the user goes through them.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int i = tabs->count() - 1; i >= 0; --i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
            }
        }
        return unnamedControls(window);
    });
}

void WindowToolsTest::aBandsOwnEntryComesFirst() {
    // "Elimina" of the works tree's menu deletes a whole POS: a picture of its own.
    const QString record = util::ToolIcons::fileFor(QString(), QStringLiteral("elimina"));
    QVERIFY(!record.isEmpty());
    QCOMPARE(util::ToolIcons::fileFor(QStringLiteral("Band3"), QStringLiteral("elimina")), record);
    const QString pos = util::ToolIcons::fileFor(QStringLiteral("lavoridx"), QStringLiteral("elimina"));
    QVERIFY(!pos.isEmpty() && pos != record);
    QVERIFY(util::ToolIcons::forTool(QString(), QStringLiteral("nessuno")).isNull());
}

void WindowToolsTest::programIconIsDrawn() {
    QVERIFY(!util::ToolIcons::programIcon().pixmap(48).isNull());
}

QTEST_MAIN(WindowToolsTest)
#include "tst_windowtools.moc"
