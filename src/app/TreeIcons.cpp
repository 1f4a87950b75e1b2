/*
 * Paints the works tree's four icons in code instead of loading image files, and hands them out by
 * key. Each icon is a 32-pixel transparent pixmap made by drawn(), which sets up the painter,
 * antialiasing and outline pen and then lets a small drawing function add the shapes. polygon()
 * builds the closed outlines those functions use. TreeIcons::icon builds all four icons on its
 * first call and serves every later call from the same table.
 */
#include "app/TreeIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <initializer_list>

namespace app {

namespace {

constexpr int kSize = 32;

// A transparent square icon painted with antialiasing, outlined with the pen given.
QPixmap drawn(const QPen& outline, const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap's contents are undefined, so without this fill the area outside the shapes
    // would show stray pixels instead of being transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outline);
    paint(p);
    return pixmap;
}

QPainterPath polygon(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    for (const QPointF& corner : corners) {
        // The first corner starts the path and each later one adds a line to it; closeSubpath then
        // joins the last corner back to the first, so callers list each corner once. An empty list
        // gives an empty path.
        if (path.elementCount() == 0) {
            path.moveTo(corner);
        } else {
            path.lineTo(corner);
        }
    }
    path.closeSubpath();
    return path;
}

QPixmap calendar() {
    return drawn(QPen(QColor(90, 90, 90), 1.5), [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 5, 26, 24), 3, 3);
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(3, 5, 26, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 90));
        // Three rows of four 3-pixel day squares: columns start at x 7, 12.5, 18 and 23.5 and rows
        // at y 15, 19.5 and 24, all inside the 26-by-24 page.
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                p.drawRect(QRectF(7 + col * 5.5, 15 + row * 4.5, 3, 3));
            }
        }
    });
}

QPixmap folder() {
    return drawn(QPen(QColor(176, 120, 20), 1.5), [](QPainter& p) {
        p.setBrush(QColor(240, 190, 70));
        p.drawPath(polygon({{3, 9}, {12, 9}, {15, 6}, {29, 6}, {29, 27}, {3, 27}}));
        p.setBrush(QColor(252, 214, 110));
        p.drawRect(QRectF(3, 12, 26, 15));
    });
}

QPixmap factory() {
    return drawn(QPen(QColor(70, 60, 110), 1.5), [](QPainter& p) {
        p.setBrush(QColor(150, 135, 200));
        p.drawPath(
            polygon({{3, 28}, {3, 14}, {10, 18}, {10, 14}, {17, 18}, {17, 14}, {22, 17}, {22, 4}, {27, 4}, {27, 28}}));
        p.setBrush(QColor(255, 240, 150));
        for (int i = 0; i < 3; ++i) {
            p.drawRect(QRectF(5 + i * 6, 21, 3, 4));
        }
    });
}

QPixmap document() {
    return drawn(QPen(QColor(60, 90, 140), 1.5), [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawPath(polygon({{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}}));
        p.setPen(QPen(QColor(60, 90, 140), 1.2));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(10, 13 + i * 4), QPointF(23, 13 + i * 4));
        }
    });
}

}  // namespace

QIcon TreeIcons::icon(const QString& key) {
    // The table is filled on the first call rather than at load time; a key outside the four gives
    // a null QIcon, the default of QHash::value.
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
