/*
 * Gives a window's tool actions keyboard shortcuts that work while the focus is inside the window,
 * and decides which tool holds a sequence that several tools share. Each window has one
 * ToolShortcuts object, found by its object name among the window's direct children. assign
 * records each tool with its sequence and its tooltip at that moment. It then reruns distribute
 * whenever a recorded tool changes, so a shared sequence moves to the tool currently shown and
 * enabled. command and closeOnEscape add window actions that belong to no band.
 */
#include "util/widgets/ToolShortcuts.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include "util/widgets/BandSet.h"

namespace util {

ToolShortcuts::ToolShortcuts(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("scorciatoie"));
}

ToolShortcuts* ToolShortcuts::of(QWidget* window) {
    // The lookup depends on the object name set in the constructor; FindDirectChildrenOnly skips
    // objects of the window's child widgets.
    if (auto* found = window->findChild<ToolShortcuts*>(QStringLiteral("scorciatoie"), Qt::FindDirectChildrenOnly)) {
        return found;
    }
    return new ToolShortcuts(window);
}

void ToolShortcuts::assignRegistryTools(const BandSet* bands, const RegistryTools& tools) {
    // insert and update both take Ctrl+S, and distribute then gives it to only one of them; empty
    // keys are skipped below.
    const QList<std::pair<QString, QKeySequence>> shortcuts{
        {tools.newRecord, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {tools.insert, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {tools.update, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {tools.print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {tools.remove, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
        {tools.exit, QKeySequence(Qt::CTRL | Qt::Key_W)}};
    for (const auto& [key, sequence] : shortcuts) {
        if (!key.isEmpty()) {
            assign(bands, key, sequence);
        }
    }
    closeOnEscape();
}

void ToolShortcuts::assign(const BandSet* bands, const QString& key, const QKeySequence& keys) {
    for (QAction* tool : bands->tools(key)) {
        assign(tool, keys);
    }
}

void ToolShortcuts::assign(QAction* tool, const QKeySequence& keys) {
    if (!tool) {
        return;
    }
    tool->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the window makes its WidgetWithChildrenShortcut live even when the
    // action otherwise sits only in a menu or tool bar.
    if (!window_->actions().contains(tool)) {
        window_->addAction(tool);
    }
    // The tooltip is stored at assign time, so distribute can rebuild it with or without the key
    // suffix without the suffix piling up.
    entries_.append({tool, keys, tool->toolTip()});
    if (tool->menu()) {
        // The shortcut of a tool that opens a menu shows the menu, under the tool's button.
        connect(tool, &QAction::triggered, this, [tool] {
            for (QObject* holder : tool->associatedObjects()) {
                // Only a visible tool button associated with the action anchors the menu; when
                // none is visible, nothing pops up.
                if (auto* button = qobject_cast<QToolButton*>(holder); button && button->isVisible()) {
                    tool->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
                    return;
                }
            }
        });
    }
    // changed also fires when distribute itself sets a shortcut or tooltip; the distributing_ flag
    // stops that recursion.
    connect(tool, &QAction::changed, this, &ToolShortcuts::distribute);
    distribute();
}

QAction* ToolShortcuts::command(const QString& name, const QKeySequence& keys, const std::function<void()>& run) {
    auto* action = new QAction(window_);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window_->addAction(action);
    connect(action, &QAction::triggered, this, run);
    return action;
}

void ToolShortcuts::closeOnEscape() {
    command(QStringLiteral("chiudi"), QKeySequence(Qt::Key_Escape), [this] { closeWindow(window_); });
}

void ToolShortcuts::closeWindow(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        frame->close();
    } else {
        window->close();
    }
}

void ToolShortcuts::distribute() {
    if (distributing_) {
        return;
    }
    distributing_ = true;
    // For each shortcut, the tool that holds it: the first one shown and enabled, else the first
    // one shown, else the first.
    QList<QKeySequence> done;
    // For example, with Ctrl+S on a hidden insert and a visible, enabled update: update holds the
    // sequence and insert gets an empty shortcut and a plain tip. done makes each sequence handled
    // once.
    for (const Entry& entry : entries_) {
        if (!entry.tool || done.contains(entry.keys)) {
            continue;
        }
        done.append(entry.keys);
        QAction* holder = nullptr;
        QAction* shown = nullptr;
        QAction* first = nullptr;
        for (const Entry& other : entries_) {
            if (!other.tool || other.keys != entry.keys) {
                continue;
            }
            first = first ? first : other.tool.data();
            if (other.tool->isVisible()) {
                shown = shown ? shown : other.tool.data();
                if (other.tool->isEnabled() && !holder) {
                    holder = other.tool;
                }
            }
        }
        holder = holder ? holder : (shown ? shown : first);
        for (const Entry& other : entries_) {
            if (!other.tool || other.keys != entry.keys) {
                continue;
            }
            const bool holds = other.tool == holder;
            other.tool->setShortcut(holds ? other.keys : QKeySequence());
            // An empty stored tip falls back to the text without & markers, so "&Salva" held with
            // Ctrl+S shows "Salva (Ctrl+S)".
            const QString tip = other.tip.isEmpty() ? other.tool->text().remove(u'&') : other.tip;
            other.tool->setToolTip(
                holds ? tip + QStringLiteral(" (") + other.keys.toString(QKeySequence::NativeText) + u')' : tip);
        }
    }
    distributing_ = false;
}

}  // namespace util
