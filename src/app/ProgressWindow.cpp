/*
 * A strip holding one progress bar, which loading windows drive through util::LoadingProgress.
 * start, step and finish move the bar and emit the signals its host uses to place the band.
 */
#include "app/ProgressWindow.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include "util/Twips.h"

namespace app {

ProgressWindow::ProgressWindow(QWidget* parent)
    // Hosted by the band it is given; on its own, a borderless window outside the taskbar.
    : QWidget(parent, parent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint), bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("attendere"));
    setFixedSize(util::twipsToPixels(6570), util::twipsToPixels(255));

    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::start() {
    Q_EMIT started();
    setValue(10);
}

void ProgressWindow::step(int done, int total) {
    setValue(stepValue(done, total));
}

void ProgressWindow::finish() {
    bar_->setMinimum(0);
    bar_->setValue(0);
    Q_EMIT finished();
}

void ProgressWindow::setValue(int value) {
    // Out-of-range values are clamped, so setValue(150) shows 100.
    bar_->setValue(qBound(bar_->minimum(), value, bar_->maximum()));
}

int ProgressWindow::value() const {
    return bar_->value();
}

int ProgressWindow::minimum() const {
    return bar_->minimum();
}

// For example, 3 of 12 rows gives 10 + 22.5 = 32.5, which rounds to 33; a done greater than total
// is capped at 100.
int ProgressWindow::stepValue(int done, int total) {
    if (total <= 0) {
        return 100;
    }
    const double value = 10.0 + 90.0 * done / total;
    return qBound(0, qRound(value), 100);
}

QPoint ProgressWindow::bandPosition(const QRect& screen, int progressWidth) {
    // With a 1920 × 1080 screen at the origin and a width of 400, the corner goes to (760, 540).
    return {screen.left() + screen.width() / 2 - progressWidth / 2, screen.top() + screen.height() / 2};
}

void ProgressWindow::setActive(ProgressWindow* window) {
    util::LoadingProgress::install(window);
}

ProgressWindow* ProgressWindow::active() {
    // Null when nothing is installed or when the installed progress is not a ProgressWindow.
    return dynamic_cast<ProgressWindow*>(util::LoadingProgress::installed());
}

}  // namespace app
