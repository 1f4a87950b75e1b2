#pragma once

#include <QString>

#include "store/Database.h"

namespace store {

// The program's two database files, each opened once per process after start-up and shared by
// every window: the work database (read and written) and the lookup database (read only).
class DataStore {
public:
    static QString workPath(const QString& dataRoot);
    static QString lookupPath(const QString& dataRoot);

    // Opens both files and puts them in write-ahead-log mode, so that other programs on the same
    // data root read while this one writes. Throws DatabaseError naming the file that failed.
    static void open(const QString& dataRoot, const QString& password);
    static void close();
    static bool isOpen();

    static Database& work();
    static Database& lookup();
};

}  // namespace store
