#pragma once

#include <QDockWidget>

class QAction;
class QStackedWidget;
class QToolBar;

namespace app {

// The main window's side bar (band `barralato`): an "Aggiorna" tool and the host `albero`, which
// shows one window at a time - the works tree, the help pane or the placeholder.
class SideBar : public QDockWidget {
    Q_OBJECT
public:
    explicit SideBar(QWidget* parent = nullptr);

    // Shows the window in the host; the previously hosted window stays owned by the bar until
    // it is replaced for good with release().
    void host(QWidget* window);
    QWidget* hosted() const;
    // Removes a window from the host and deletes it.
    void release(QWidget* window);
    QAction* refreshTool() const { return refresh_; }
    // A further tool beside "Refresh".
    void addTool(QAction* tool);

private:
    QStackedWidget* albero_;
    QAction* refresh_;
    QToolBar* tools_;
};

}  // namespace app
