/*
 * A frameless splash window that stays on top, is deleted when closed and is centred on the
 * primary screen. Its labels are placed with fixed twip geometry and the picture is painted in
 * paintEvent. showEvent takes the keyboard focus, so any key closes the window, and it also starts
 * the optional fade.
 */
#include "app/SplashWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSequentialAnimationGroup>

#include "util/ProgramName.h"
#include "util/Twips.h"

namespace app {

SplashWindow::SplashWindow(bool fade, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      fade_(fade),
      status_(new QLabel(this)),
      version_(new QLabel(this)) {
    setObjectName(QStringLiteral("SplashVellaro"));
    // Closing the window deletes it, whether it is closed by a key or by the start-up code.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(util::twipsToPixels(5520), util::twipsToPixels(5535));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Together with activateWindow and setFocus in showEvent, this lets the window receive the key
    // that closes it.
    setFocusPolicy(Qt::StrongFocus);

    status_->setObjectName(QStringLiteral("Label1"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    const int statusWidth = util::twipsToPixels(4575);
    // Centred horizontally: the left edge is half of the width left over beside the label.
    status_->setGeometry((width() - statusWidth) / 2, util::twipsToPixels(240), statusWidth, util::twipsToPixels(360));

    version_->setObjectName(QStringLiteral("lblVersion"));
    QFont versionFont(QStringLiteral("Arial Black"));
    versionFont.setPointSizeF(9.75);
    versionFont.setBold(true);
    version_->setFont(versionFont);
    version_->setText(versionLine());
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The text is right-aligned and its right edge stops 300 twips short of the window's edge, in
    // a row whose top is 600 twips above the bottom.
    version_->setGeometry(0, height() - util::twipsToPixels(600), width() - util::twipsToPixels(300),
                          util::twipsToPixels(300));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

QString SplashWindow::versionLine() {
    return QStringLiteral("Versione ") + util::programVersion();
}

void SplashWindow::setStatus(const QString& text) {
    status_->setText(text);
    // repaint() draws at once instead of on the next pass of the event loop, so each status shows
    // even while the caller is busy with long steps.
    status_->repaint();
}

QString SplashWindow::status() const {
    return status_->text();
}

QString SplashWindow::versionText() const {
    return version_->text();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow();
    setFocus();
    // The fade starts on every show, but only when it was requested at construction.
    if (fade_) {
        startFade();
    }
}

void SplashWindow::startFade() {
    // In to 85 % opacity, a hold of 0.8 seconds, then out: driven by the event loop.
    setWindowOpacity(0.0);
    // The group owns both animations and deletes itself once it stops, after 1.4 seconds in all.
    auto* group = new QSequentialAnimationGroup(this);
    auto* in = new QPropertyAnimation(this, "windowOpacity", group);
    in->setStartValue(0.0);
    in->setEndValue(0.85);
    in->setDuration(300);
    group->addAnimation(in);
    group->addPause(800);
    auto* out = new QPropertyAnimation(this, "windowOpacity", group);
    out->setStartValue(0.85);
    out->setEndValue(0.0);
    out->setDuration(300);
    group->addAnimation(out);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The product's picture: a band in the firm's blue with the name, on white.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The band is the window's middle third: for a window 300 pixels high it runs from 100 to 200,
    // and the 6-pixel strip lies inside its bottom edge.
    const QRect band(0, height() / 3, width(), height() / 3);
    QLinearGradient gradient(band.topLeft(), band.bottomLeft());
    gradient.setColorAt(0.0, QColor(31, 78, 140));
    gradient.setColorAt(1.0, QColor(18, 48, 92));
    painter.fillRect(band, gradient);
    painter.fillRect(QRect(0, band.bottom() - 6, width(), 6), QColor(244, 180, 0));
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 30, QFont::Bold);
    painter.setFont(title);
    // The title sits at the bottom of the band's upper two thirds; the subtitle starts 4 pixels
    // above the band's last third.
    painter.drawText(band.adjusted(0, 0, 0, -band.height() / 3), Qt::AlignHCenter | Qt::AlignBottom,
                     util::programTitle());
    QFont subtitle(QStringLiteral("Arial"), 10);
    painter.setFont(subtitle);
    painter.drawText(band.adjusted(0, band.height() * 2 / 3 - 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Piano Operativo di Sicurezza - D.Lgs. 81/2008"));
}

}  // namespace app
