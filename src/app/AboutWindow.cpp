/*
 * Draws a fixed-size about dialog. The constructor sizes the window and places a single child
 * label with the version line near the bottom. paintEvent paints everything else on each repaint:
 * a gradient band over the upper 62%, a yellow stripe under it, the hard hat, three lines of text
 * and a credit line. showOnce keeps at most one dialog alive through a static QPointer, which
 * turns null once the dialog deletes itself on close. versionText reads the label's text back.
 */
#include "app/AboutWindow.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "util/ProgramName.h"
#include "util/Twips.h"

namespace app {

namespace {

const QColor kBlue(31, 78, 140);
const QColor kDarkBlue(18, 48, 92);
const QColor kYellow(244, 180, 0);

// A builder's hard hat, centred on `centre`, `width` wide.
void drawHelmet(QPainter& painter, const QPointF& centre, qreal width) {
    // h scales the helmet's height. At width 100, h is 55 and the dome is 76 wide and 71.5 tall,
    // with its top 41.25 above centre.
    const qreal h = width * 0.55;
    const QRectF dome(centre.x() - width * 0.38, centre.y() - h * 0.75, width * 0.76, h * 1.3);
    QPainterPath shell;
    shell.moveTo(dome.left(), centre.y());
    // Start 180 with sweep -180 traces the ellipse's upper half from left to right; closeSubpath
    // then draws the straight base.
    shell.arcTo(dome, 180, -180);
    shell.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kYellow);
    painter.drawPath(shell);
    // The ridge along the top.
    painter.setBrush(kYellow.darker(115));
    const qreal ridge = width * 0.09;
    // The ridge is 9% of width, drawn after the shell so it lies on top, and runs from one pixel
    // above the dome's top down to centre.y.
    painter.drawRoundedRect(QRectF(centre.x() - ridge / 2, dome.top() - 1, ridge, centre.y() - dome.top()), ridge / 3,
                            ridge / 3);
    // The brim.
    painter.setBrush(kYellow);
    // The brim spans the full width, from 4% of h above centre to 12% below; at width 100 that is
    // y -2.2 to +6.6.
    painter.drawRoundedRect(QRectF(centre.x() - width / 2, centre.y() - h * 0.04, width, h * 0.16), h * 0.08, h * 0.08);
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      version_(new QLabel(this)) {
    setObjectName(QStringLiteral("AboutVellaro"));
    setWindowTitle(util::programTitle());
    // This must come before the label's geometry below, which is computed from height() and
    // width().
    setFixedSize(util::twipsToPixels(5550), util::twipsToPixels(5565));

    version_->setObjectName(QStringLiteral("lblVersion"));
    QFont font(QStringLiteral("Arial Black"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    version_->setFont(font);
    version_->setAttribute(Qt::WA_TranslucentBackground);
    version_->setAutoFillBackground(false);
    QPalette palette = version_->palette();
    palette.setColor(QPalette::WindowText, kDarkBlue);
    version_->setPalette(palette);
    version_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Set once here; versionText() returns this text.
    version_->setText(versionLine());
    // The label starts at 78% of the height (y 312 for a 400 px window), below both the band and
    // the credit line.
    version_->setGeometry(0, height() * 78 / 100, width(), util::twipsToPixels(330));
}

// The static pointer becomes null when WA_DeleteOnClose destroys the dialog, so the next call
// builds a new one. parent is used only at creation; while a dialog exists, it is reused whatever
// parent is passed.
AboutWindow* AboutWindow::showOnce(QWidget* parent) {
    static QPointer<AboutWindow> open;
    if (!open) {
        open = new AboutWindow(parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Show, raise and activate together bring an already open dialog to the front.
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

QString AboutWindow::versionLine() {
    return QStringLiteral("Versione ") + util::programVersion();
}

QString AboutWindow::versionText() const {
    return version_->text();
}

void AboutWindow::paintEvent(QPaintEvent* event) {
    // The base class paints first; everything below is drawn over it, starting with white for the
    // lower part.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);

    // Upper part: the firm's blue with the hard hat, the name and what the program is for.
    const QRect band(0, 0, width(), height() * 62 / 100);
    // The gradient runs vertically from the band's top (kBlue) to its bottom (kDarkBlue).
    QLinearGradient gradient(band.topLeft(), band.bottomLeft());
    gradient.setColorAt(0.0, kBlue);
    gradient.setColorAt(1.0, kDarkBlue);
    painter.fillRect(band, gradient);
    // QRect::bottom() is the band's last row, so the stripe begins on the first row under it.
    painter.fillRect(QRect(0, band.bottom() + 1, width(), util::twipsToPixels(90)), kYellow);

    // The helmet is centred horizontally at 36% of the band's height and is 30% of the window
    // wide.
    drawHelmet(painter, QPointF(width() / 2.0, band.height() * 0.36), width() * 0.3);

    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"));
    // Pixel sizes are fractions of the band's height, so the texts follow the window's fixed size.
    title.setPixelSize(qRound(band.height() * 0.17));
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, qRound(band.height() * 0.45), width(), qRound(band.height() * 0.25)),
                     Qt::AlignHCenter | Qt::AlignVCenter, util::programTitle());
    QFont subtitle(QStringLiteral("Arial"));
    subtitle.setPixelSize(qRound(band.height() * 0.065));
    painter.setFont(subtitle);
    painter.drawText(QRect(0, qRound(band.height() * 0.72), width(), qRound(band.height() * 0.12)),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Piano Operativo di Sicurezza"));
    subtitle.setPixelSize(qRound(band.height() * 0.05));
    painter.setFont(subtitle);
    painter.setPen(QColor(200, 214, 235));
    painter.drawText(QRect(0, qRound(band.height() * 0.83), width(), qRound(band.height() * 0.1)),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("D.Lgs. 81/2008 - Allegato XV"));

    // Lower part: the makers.
    QFont makers(QStringLiteral("Arial"));
    makers.setPixelSize(qRound(height() * 0.036));
    painter.setFont(makers);
    painter.setPen(QColor(90, 90, 90));
    // The credit line sits between 68% and 76% of the height, just above the version label at 78%.
    painter.drawText(QRect(0, height() * 68 / 100, width(), height() * 8 / 100), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("\u00A9 QMT - Borea54"));
}

}  // namespace app
