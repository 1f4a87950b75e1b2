/*
 * Answers single-row questions about a firm in ANAAZIENDE: by its name, by its COD_LAVORI, or as
 * the first active one. Both logo lookups go through logoOf, so they treat a missing row and a
 * Null folder or file the same way.
 */
#include "store/FirmLookup.h"

#include "store/Database.h"

namespace store {

namespace {

const char* const kOwner = "SELECT Titolare FROM ANAAZIENDE WHERE RAG_SOCIALE = ?";
const char* const kLogoByName = "SELECT immaginedir, Immagine FROM ANAAZIENDE WHERE RAG_SOCIALE = ?";
// COD_LAVORI is compared for equality with the given text.
const char* const kLogoByPrefix = "SELECT immaginedir, Immagine FROM ANAAZIENDE WHERE COD_LAVORI = ?";
// Active means eliminato = 0. Ordering by COD_LAVORI and then by name makes the pick repeatable
// when several firms are active.
const char* const kFirstActive =
    "SELECT RAG_SOCIALE FROM ANAAZIENDE WHERE eliminato = 0 ORDER BY COD_LAVORI, RAG_SOCIALE LIMIT 1";

// The folder and the file are joined with no separator added, so any separator has to be stored at
// the end of immaginedir.
std::optional<QString> logoOf(const std::optional<DbRow>& row) {
    if (!row || row->isNull(QStringLiteral("immaginedir")) || row->isNull(QStringLiteral("Immagine"))) {
        return std::nullopt;
    }
    return row->text(QStringLiteral("immaginedir")) + row->text(QStringLiteral("Immagine"));
}

}  // namespace

QString FirmLookup::owner(Database& db, const QString& firmName) {
    const std::optional<DbRow> row = db.selectOne(kOwner, {firmName});
    return row ? row->text(QStringLiteral("Titolare")) : QString();
}

std::optional<QString> FirmLookup::logoFile(Database& db, const QString& firmName) {
    return logoOf(db.selectOne(kLogoByName, {firmName}));
}

std::optional<QString> FirmLookup::logoFileOfPrefix(Database& db, const QString& prefix) {
    return logoOf(db.selectOne(kLogoByPrefix, {prefix}));
}

QString FirmLookup::firstActiveName(Database& db) {
    return db.scalar(kFirstActive).toString();
}

}  // namespace store
