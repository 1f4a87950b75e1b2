#pragma once

#include <QString>
#include <system_error>

namespace util {

// The cause of a failed file operation in Italian words a user acts on ("il disco è pieno", "la
// cartella è protetta in scrittura"), from the system's error code; never the system's own text,
// which is in English on most machines.
class FileErrorText {
public:
    static QString cause(const std::error_code& error);
    // The same from errno (POSIX calls).
    static QString causeOfErrno(int errnoValue);
    // The cause for a file: a permission denied in a folder that cannot be written says so.
    static QString causeFor(const QString& path, const std::error_code& error);
    // "Impossibile <action> «file»: <cause>."
    static QString sentence(const QString& action, const QString& path, const std::error_code& error);
};

}  // namespace util
