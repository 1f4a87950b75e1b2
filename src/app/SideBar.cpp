/*
 * A dock band with a tool bar above a stacked host that shows one window at a time. host() adds a
 * window once and brings it to the front, and release() takes it out and deletes it.
 */
#include "app/SideBar.h"

#include <QAction>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "util/widgets/ToolIcons.h"

namespace app {

SideBar::SideBar(QWidget* parent)
    : QDockWidget(QStringLiteral("Lavori"), parent),
      albero_(new QStackedWidget(this)),
      refresh_(new QAction(QStringLiteral("Aggiorna"), this)) {
    setObjectName(QStringLiteral("barralato"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    albero_->setObjectName(QStringLiteral("albero"));
    refresh_->setObjectName(QStringLiteral("refresh"));
    util::ToolIcons::decorate(refresh_, objectName());

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tools_ = new QToolBar(content);
    tools_->setIconSize(QSize(16, 16));
    tools_->addAction(refresh_);
    layout->addWidget(tools_);
    layout->addWidget(albero_, 1);
    setWidget(content);
}

void SideBar::addTool(QAction* tool) {
    if (tool) {
        tools_->addAction(tool);
    }
}

void SideBar::host(QWidget* window) {
    // The index check keeps a window from being added twice, however many times it is hosted
    // again.
    if (albero_->indexOf(window) < 0) {
        albero_->addWidget(window);
    }
    albero_->setCurrentWidget(window);
    window->show();
}

QWidget* SideBar::hosted() const {
    return albero_->currentWidget();
}

void SideBar::release(QWidget* window) {
    if (window && albero_->indexOf(window) >= 0) {
        // deleteLater waits until control returns to the event loop, so code still running inside
        // that window is not left with a deleted object. A null or unhosted window is ignored.
        albero_->removeWidget(window);
        window->deleteLater();
    }
}

}  // namespace app
