#pragma once

#include <QString>

namespace util {

// The program's name as the user reads it: window titles, message titles, report footers.
inline QString programTitle() {
    return QStringLiteral("Vellaro V2");
}

}  // namespace util
