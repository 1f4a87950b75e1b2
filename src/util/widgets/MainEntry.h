#pragma once

#include <QColor>

class QWidget;

namespace util {

// The main entry fields of every window are pale yellow.
class MainEntry {
public:
    static QColor colour() { return QColor(255, 255, 192); }
    static void mark(QWidget* field);
};

}  // namespace util
