#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace util {

// Window geometry is designed in twips (1/1440 inch); the screen's logical DPI converts them.
inline int twipsToPixels(int twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

}  // namespace util
