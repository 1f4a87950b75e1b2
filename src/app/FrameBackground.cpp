/*
 * Keeps an MDI area's background filled with an SVG picture scaled to cover the viewport. The
 * constructor paints once for the current size and then watches the viewport's resize events.
 * paintFor skips empty sizes and the size already drawn, so each real change renders the picture
 * once into a pixmap that becomes the area's brush.
 */
#include "app/FrameBackground.h"

#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace app {

namespace {

const QColor kBehind(77, 95, 123);

}  // namespace

FrameBackground::FrameBackground(QMdiArea* area) : QObject(area), area_(area) {
    area_->setBackground(kBehind);
    area_->viewport()->installEventFilter(this);
    paintFor(area_->viewport()->size());
}

bool FrameBackground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_->viewport() && event->type() == QEvent::Resize) {
        paintFor(area_->viewport()->size());
    }
    return QObject::eventFilter(watched, event);
}

void FrameBackground::paintFor(const QSize& size) {
    if (size.isEmpty() || size == drawn_) {
        return;
    }
    drawn_ = size;
    const qreal ratio = area_->devicePixelRatioF();
    // The pixmap is sized in device pixels, and the ratio maps painting back to logical units, so
    // the picture stays sharp on high-density screens.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(kBehind);
    QPainter painter(&picture);
    QSvgRenderer renderer(QStringLiteral(":/icons/sfondo.svg"));
    // Expanding keeps the picture's proportions and covers the whole area, letting the overflow
    // fall outside; the plain colour shows only where the picture leaves gaps.
    renderer.setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    area_->setBackground(QBrush(picture));
}

}  // namespace app
