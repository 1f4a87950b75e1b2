#pragma once

namespace store {

class Database;

// How far an archive has come along the first steps: a firm, its clients, its workers, a POS.
struct ArchiveContents {
    bool firm = false;     // a firm not marked deleted
    bool clients = false;  // a client not marked deleted
    bool workers = false;  // a worker
    bool pos = false;      // a POS

    // Throws DatabaseError.
    static ArchiveContents read(Database& db);
};

}  // namespace store
