#pragma once

#include <QString>

namespace util {

// The program's name as the user reads it: window titles, message titles, report footers.
inline QString programTitle() {
    return QStringLiteral("Vellaro V2");
}

// The program's version, "1.0.6": the build takes it from the project's version.
inline QString programVersion() {
    return QStringLiteral("%1.%2.%3").arg(VELLARO_VERSION_MAJOR).arg(VELLARO_VERSION_MINOR).arg(VELLARO_VERSION_PATCH);
}

}  // namespace util
