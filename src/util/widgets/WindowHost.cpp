/*
 * Keeps one process-wide pointer to the most recently constructed host, cleared only by that same
 * host's destructor, and builds the placement helpers and the hostHelp calls on it. Each add
 * helper first gives the window to addChild, then sets the child's least size and its place. Each
 * help call does nothing, or answers false, while no host exists.
 */
#include "util/widgets/WindowHost.h"

#include <QWidget>

namespace util {

namespace {

WindowHost*& currentHost() {
    static WindowHost* host = nullptr;
    return host;
}

}  // namespace

WindowHost::WindowHost() {
    // A newer host replaces an older one that is still alive.
    currentHost() = this;
}

WindowHost::~WindowHost() {
    // Destroying an older, replaced host leaves the newer one current.
    if (currentHost() == this) {
        currentHost() = nullptr;
    }
}

WindowHost* WindowHost::current() {
    return currentHost();
}

QMdiSubWindow* WindowHost::addAtTopLeft(QWidget* window) {
    QMdiSubWindow* child = addChild(window);
    child->setMinimumSize(child->minimumSizeHint());
    if (child->isMaximized()) {
        return child;  // shown maximised as the window it replaces in front: a size would shrink it
    }
    // The child gets its size hint, capped by the visible area, then raised to its least size. A
    // hint of 900x700 in an 800x600 area gives 800x600, but a least size of 850x400 makes it
    // 850x600.
    child->resize(child->sizeHint().boundedTo(childArea()->viewport()->size()).expandedTo(child->minimumSize()));
    child->move(0, 0);
    return child;
}

QMdiSubWindow* WindowHost::addMaximised(QWidget* window) {
    QMdiSubWindow* child = addChild(window);
    child->setMinimumSize(child->minimumSizeHint());
    child->showMaximized();
    return child;
}

QMdiSubWindow* WindowHost::addFilling(QWidget* window) {
    QMdiSubWindow* child = addChild(window);
    child->setMinimumSize(child->minimumSizeHint().boundedTo(childArea()->viewport()->size()));
    if (child->isMaximized()) {
        return child;
    }
    child->setGeometry(QRect(QPoint(0, 0), childArea()->viewport()->size().expandedTo(child->minimumSize())));
    return child;
}

namespace hostHelp {

void show(const QString& stem) {
    if (WindowHost* host = WindowHost::current()) {
        host->showHelp(stem);
    }
}

void setText(const QString& stem) {
    if (WindowHost* host = WindowHost::current()) {
        host->setHelpText(stem);
    }
}

bool shows(const QString& stem) {
    const WindowHost* host = WindowHost::current();
    return host && host->showsHelp(stem);
}

void giveBackSideBar() {
    if (WindowHost* host = WindowHost::current()) {
        host->giveBackSideBar();
    }
}

}  // namespace hostHelp

}  // namespace util
