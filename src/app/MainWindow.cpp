#include "app/MainWindow.h"

#include <QMdiArea>

namespace app {

const QString MainWindow::kCaption = QStringLiteral("Vellaro V2");

MainWindow::MainWindow(bool helpTextsUpdated, QWidget* parent)
    : QMainWindow(parent), mdi_(new QMdiArea(this)), helpTextsUpdated_(helpTextsUpdated) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
}

}  // namespace app
