#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>

class QWidget;

namespace util {

// What the program's windows need of the frame that hosts them: a place among its children, the
// side bar's help pane and the frame's title. The main window is the host; registry windows and
// the POS editor reach it only through this interface, so they can be tested with a fake host or
// with none (then they open nowhere and show no help).
class WindowHost {
public:
    virtual ~WindowHost();

    // The host of the running program; none while no frame is up.
    static WindowHost* current();

    // The area holding the frame's child windows.
    virtual QMdiArea* childArea() const = 0;
    // Adds the window as a child of the frame, shown; the child frame is deleted when it closes.
    virtual QMdiSubWindow* addChild(QWidget* window) = 0;

    // A window takes the side bar for its help text when it opens or gains the focus, changes
    // the text on a tab change, and gives the bar back to the works tree when it closes.
    virtual void showHelp(const QString& stem) = 0;
    virtual void setHelpText(const QString& stem) = 0;
    // Whether the side bar shows the help pane with this text.
    virtual bool showsHelp(const QString& stem) const = 0;
    virtual void giveBackSideBar() = 0;

    virtual void setFrameTitle(const QString& title) = 0;

    // Frame hosting shared by the windows. The open child of this kind, brought forward; none
    // when no such window is open.
    template <typename Window>
    Window* raiseOpen();
    // The window at the frame's top left, as large as it asks within the frame and never smaller
    // than its least size.
    QMdiSubWindow* addAtTopLeft(QWidget* window);
    // The window filling the frame.
    QMdiSubWindow* addMaximised(QWidget* window);
    // The window covering the frame's whole area, not maximised: the other windows keep their
    // own sizes when they come forward.
    QMdiSubWindow* addFilling(QWidget* window);

protected:
    WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;
};

template <typename Window>
Window* WindowHost::raiseOpen() {
    for (QMdiSubWindow* child : childArea()->subWindowList()) {
        if (auto* open = qobject_cast<Window*>(child->widget())) {
            childArea()->setActiveSubWindow(child);
            return open;
        }
    }
    return nullptr;
}

// The window of that class already in the frame, brought to the front; else the one make() gives,
// added filling the frame or at its top left. Nothing without a frame.
template <typename Window, typename Make>
Window* showOnce(bool maximised, Make make) {
    WindowHost* host = WindowHost::current();
    if (!host) {
        return nullptr;
    }
    if (Window* open = host->raiseOpen<Window>()) {
        return open;
    }
    Window* window = make();
    if (maximised) {
        host->addMaximised(window);
    } else {
        host->addAtTopLeft(window);
    }
    return window;
}

// The help calls of a hosted window: forwarded to the current host, nothing without one.
namespace hostHelp {
void show(const QString& stem);
void setText(const QString& stem);
bool shows(const QString& stem);
void giveBackSideBar();
}  // namespace hostHelp

}  // namespace util
