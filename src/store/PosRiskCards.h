#pragma once

#include <QList>

#include "store/DbRow.h"

namespace store {

class Database;

// The risk cards a POS links (POS_SCHEDE_LAVORAZIONI, RiskCardLibrary) as the printed POS, the
// printed cards and the checks before a print read them. Every function throws DatabaseError.
class PosRiskCards {
public:
    // Every linked card: ID, NUM_S, Scheda, ID_POS, Lavorazioni, by number.
    static QList<DbRow> linked(Database& db, qint64 idpos);
    // Every linked card's title and work phases (Scheda, Lavorazioni), as linked.
    static QList<DbRow> links(Database& db, qint64 idpos);
    // The cards to print: those linked to some work phase (not RiskCardLibrary::kNone), one row per
    // card and supplementary text, by number: RAG_SOCIALE, PART_IVA (the POS's firm), ID_POS,
    // NUM_S, Scheda, Lavorazioni, INTEGRATIVE, ID, pos, DESCRIZIONE (the work's).
    static QList<DbRow> printable(Database& db, qint64 idpos);
    // The same rows of one card (its version ID), whatever its phases.
    static QList<DbRow> printable(Database& db, qint64 idpos, qint64 cardId);
    // The entries of a card version: ID_SCHEDA, SEZIONE, ORDINE, TESTO, in order.
    static QList<DbRow> entries(Database& db, qint64 cardId);
};

}  // namespace store
