#pragma once

#include <QString>
#include <system_error>

namespace store {

// Copies a database file that this program has open, byte for byte as it is on the disk, all or
// nothing (util::FileCopy), reading it through the engine's own file layer. A file opened and
// closed the ordinary way would drop every lock the engine holds on it in this process (a POSIX
// lock belongs to the process and goes at the first close of any descriptor of the file): other
// programs could then write into the file during the copy, or upgrade it at the same time. The
// engine's file layer keeps such a descriptor open until its locks are released.
class EngineFileCopy {
public:
    static std::error_code copy(const QString& databasePath, const QString& target);
};

}  // namespace store
