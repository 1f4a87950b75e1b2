#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace util {

class BandSet;

// The keyboard shortcuts of a window's tools. A shortcut works while the focus is anywhere in the
// window (so that two windows of the frame may both use Ctrl+S) and is named in the tool's tip.
// Tools that share a shortcut (Salva Nuovo and Salva Modifiche, one shown at a time) pass it to
// whichever of them is shown and enabled. A shortcut of a tool that opens a menu pops the menu up
// under its button.
class ToolShortcuts : public QObject {
    Q_OBJECT
public:
    // The shortcuts of this window, made on first use.
    static ToolShortcuts* of(QWidget* window);

    // The tools of a registry window by their keys, and the band that holds them; an empty key is
    // a tool the registry does not have. The shortcuts go to every tool with the key, in any band.
    struct RegistryTools {
        QString band;
        QString newRecord;
        QString insert;
        QString update;
        QString print;
        QString remove;
        QString exit;
    };
    // The habits of office programs for a registry's tools: Ctrl+N new, Ctrl+S save (new or
    // changes), Ctrl+P print, Ctrl+Shift+Canc delete, Ctrl+W exit; and Esc closing the window.
    void assignRegistryTools(const BandSet* bands, const RegistryTools& tools);
    // Every tool of the bands with this key gets the shortcut.
    void assign(const BandSet* bands, const QString& key, const QKeySequence& keys);
    void assign(QAction* tool, const QKeySequence& keys);
    // A command of the window without a tool (Esc closing it); the action is returned.
    QAction* command(const QString& name, const QKeySequence& keys, const std::function<void()>& run);
    // Esc closes the window as its frame's close button does, with its closing question.
    void closeOnEscape();

    // Closes the window's frame child (or the window itself when it has no frame).
    static void closeWindow(QWidget* window);

private:
    explicit ToolShortcuts(QWidget* window);
    void distribute();

    struct Entry {
        QPointer<QAction> tool;
        QKeySequence keys;
        QString tip;
    };
    QWidget* window_;
    QList<Entry> entries_;
    bool distributing_ = false;
};

}  // namespace util
