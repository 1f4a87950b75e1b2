#include "app/TreeIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace app {

namespace {

constexpr int kSize = 32;

QPixmap calendar() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 26, 24), 3, 3);
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(3, 5, 26, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            p.drawRect(QRectF(7 + col * 5.5, 15 + row * 4.5, 3, 3));
        }
    }
    return pixmap;
}

QPixmap folder() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(176, 120, 20), 1.5));
    p.setBrush(QColor(240, 190, 70));
    QPainterPath path;
    path.moveTo(3, 9);
    path.lineTo(12, 9);
    path.lineTo(15, 6);
    path.lineTo(29, 6);
    path.lineTo(29, 27);
    path.lineTo(3, 27);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor(252, 214, 110));
    p.drawRect(QRectF(3, 12, 26, 15));
    return pixmap;
}

QPixmap factory() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 60, 110), 1.5));
    p.setBrush(QColor(150, 135, 200));
    QPainterPath path;
    path.moveTo(3, 28);
    path.lineTo(3, 14);
    path.lineTo(10, 18);
    path.lineTo(10, 14);
    path.lineTo(17, 18);
    path.lineTo(17, 14);
    path.lineTo(22, 17);
    path.lineTo(22, 4);
    path.lineTo(27, 4);
    path.lineTo(27, 28);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor(255, 240, 150));
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(5 + i * 6, 21, 3, 4));
    }
    return pixmap;
}

QPixmap document() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 90, 140), 1.5));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(QColor(60, 90, 140), 1.2));
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(10, 13 + i * 4), QPointF(23, 13 + i * 4));
    }
    return pixmap;
}

}  // namespace

QIcon TreeIcons::icon(const QString& key) {
    static QHash<QString, QIcon> icons;
    if (icons.isEmpty()) {
        icons.insert(QStringLiteral("cale"), QIcon(calendar()));
        icons.insert(QStringLiteral("fold4"), QIcon(folder()));
        icons.insert(QStringLiteral("factory"), QIcon(factory()));
        icons.insert(QStringLiteral("A"), QIcon(document()));
    }
    return icons.value(key);
}

}  // namespace app
