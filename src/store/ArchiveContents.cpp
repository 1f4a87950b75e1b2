/*
 * Reads, in one query, how far an archive has come along its first steps and turns the four EXISTS
 * results into the flags of ArchiveContents; if the query gives no row, every flag stays false.
 */
#include "store/ArchiveContents.h"

#include "store/Database.h"
#include "store/DbRow.h"

namespace store {

namespace {

// Each EXISTS yields 1 or 0. Firms and clients count only when eliminato is 0 or NULL, while any
// row of ANAPERSONALE or POS counts.
const char* const kContents =
    "SELECT EXISTS (SELECT 1 FROM ANAAZIENDE WHERE ifnull(eliminato, 0) = 0) AS firm, "
    "EXISTS (SELECT 1 FROM ANACLIENTI WHERE ifnull(eliminato, 0) = 0) AS clients, "
    "EXISTS (SELECT 1 FROM ANAPERSONALE) AS workers, EXISTS (SELECT 1 FROM POS) AS pos";

}  // namespace

ArchiveContents ArchiveContents::read(Database& db) {
    const std::optional<DbRow> row = db.selectOne(kContents);
    ArchiveContents contents;
    if (row) {
        contents.firm = row->integer(QStringLiteral("firm")) != 0;
        contents.clients = row->integer(QStringLiteral("clients")) != 0;
        contents.workers = row->integer(QStringLiteral("workers")) != 0;
        contents.pos = row->integer(QStringLiteral("pos")) != 0;
    }
    return contents;
}

}  // namespace store
