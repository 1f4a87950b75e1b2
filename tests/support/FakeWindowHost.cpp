/*
 * Stands in for the main window in widget tests. It keeps an MDI area that holds the child
 * windows, and records the help, side-bar and title calls in log as short strings. It also tracks
 * the help stem on show, for showsHelp().
 */
#include "FakeWindowHost.h"

#include <QMdiSubWindow>

FakeWindowHost::FakeWindowHost() : area_(std::make_unique<QMdiArea>()) {
    area_->resize(1200, 900);
    area_->show();
}

FakeWindowHost::~FakeWindowHost() {
    // The children close first, while the host can still hear them giving the side bar back.
    area_->closeAllSubWindows();
    area_.reset();
}

QMdiSubWindow* FakeWindowHost::addChild(QWidget* window) {
    QMdiSubWindow* child = area_->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return child;
}

void FakeWindowHost::showHelp(const QString& stem) {
    shownHelp_ = stem;
    log.append(QStringLiteral("help ") + stem);
}

void FakeWindowHost::setHelpText(const QString& stem) {
    // New help text replaces the stem only while help is on show, but it is logged either way.
    if (!shownHelp_.isEmpty()) {
        shownHelp_ = stem;
    }
    log.append(QStringLiteral("text ") + stem);
}

bool FakeWindowHost::showsHelp(const QString& stem) const {
    return !shownHelp_.isEmpty() && shownHelp_ == stem;
}

void FakeWindowHost::giveBackSideBar() {
    shownHelp_.clear();
    log.append(QStringLiteral("back"));
}

void FakeWindowHost::setFrameTitle(const QString& title) {
    log.append(QStringLiteral("title ") + title);
}
