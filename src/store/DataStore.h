#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "store/Database.h"

namespace store {

// The program's two database files, each opened once per process after start-up and shared by
// every window: the work database (read and written) and the lookup database (read only).
class DataStore {
public:
    static QString workPath(const QString& dataRoot);
    static QString lookupPath(const QString& dataRoot);

    // Opens both files, brings their schema up to date (SchemaUpgrade; status is told when an
    // upgrade starts) and puts them in write-ahead-log mode, so that other programs on the same
    // data root read while this one writes. Throws DatabaseError naming the file that failed:
    // a file of a newer program, a failed upgrade or a lock held too long leave nothing open.
    static void open(const QString& dataRoot, const QString& password,
                     const std::function<void(const QString& status)>& status = {});
    static void close();
    static const QString kUpgradingStatus;
    static bool isOpen();

    static Database& work();
    static Database& lookup();

    // Another connection to the open work file, keyed as the first: for work done on a thread of
    // its own (an import), which never shares the window thread's connection. Throws
    // DatabaseError, as Database::open does, or when no work file is open.
    static std::unique_ptr<Database> openWorkConnection();
    // The same opening, to be run later on another thread: the key derivation then costs the
    // window thread nothing. Throws DatabaseError when no work file is open.
    static std::function<std::unique_ptr<Database>()> workConnectionOpener();
};

}  // namespace store
