#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace util {

// A window's bands (menu bar, tool bars, pop-up menus) built from one table. Every tool is a
// QAction whose objectName is its key; a click on any of them is reported once, by key, through
// toolClicked, so that the window has one dispatch slot.
class BandSet : public QObject {
    Q_OBJECT
public:
    enum class Kind { MenuBar, ToolBar, SideToolBar, Popup };

    struct Tool {
        QString key;      // the tool's key (objectName); empty for headings and separators
        QString caption;  // for a heading: the heading's text
        QString subBand;  // a band this tool opens
        enum class Role { Command, Heading, Separator } role = Role::Command;

        static Tool command(const QString& key, const QString& caption) { return {key, caption, {}, Role::Command}; }
        static Tool opens(const QString& band, const QString& caption) { return {{}, caption, band, Role::Command}; }
        static Tool opens(const QString& key, const QString& band, const QString& caption) {
            return {key, caption, band, Role::Command};
        }
        static Tool heading(const QString& caption) { return {{}, caption, {}, Role::Heading}; }
        static Tool separator() { return {{}, {}, {}, Role::Separator}; }
    };

    struct Band {
        QString name;
        QString caption;
        Kind kind;
        QList<Tool> tools;
    };

    // Builds the bands into the window: the menu bar, tool bars at the top (side tool bars on
    // the left), pop-up menus kept for popUp() and for tools that open them.
    BandSet(QMainWindow* window, const QList<Band>& bands);

    QAction* tool(const QString& band, const QString& key) const;
    QList<QAction*> tools(const QString& key) const;
    QMenu* popupMenu(const QString& band) const;
    QToolBar* toolBar(const QString& band) const;
    QStringList bandNames() const;

    void popUp(const QString& band, const QPoint& globalPosition);
    bool isBandVisible(const QString& band) const;
    void setBandVisible(const QString& band, bool visible);
    // Check marks and visibility of every tool with this key.
    void setChecked(const QString& key, bool checked);
    bool isChecked(const QString& key) const;
    void setToolVisible(const QString& key, bool visible);
    void setCaption(const QString& band, const QString& key, const QString& caption);

    // The layout file: band visibility, check marks and the positions of the bars.
    bool saveLayout(const QString& path) const;
    bool restoreLayout(const QString& path);

Q_SIGNALS:
    void toolClicked(const QString& key);

private:
    QAction* makeAction(const QString& band, const Tool& tool, QObject* parent);
    void fill(QWidget* container, const Band& band);

    QMainWindow* window_;
    QList<Band> bands_;
    QHash<QString, QMenu*> popups_;
    QHash<QString, QToolBar*> toolBars_;
    QHash<QString, QAction*> actions_;  // "band/key"
    QList<QAction*> allActions_;
};

}  // namespace util
