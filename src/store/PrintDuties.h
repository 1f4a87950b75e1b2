#pragma once

#include <QList>
#include <QtGlobal>

#include "store/DbRow.h"

namespace store {

class Database;

// The scratch table MANSIONI_STAMPA (cognomenome, Qualifica, Descrizione): the safety duties of
// every person of one POS, rebuilt at every print and read by the duties section of the POS.
// Its rows, in order: each worker's duties by job role; the RSPP's and the RLS's duties under the
// names typed in the POS; every duty "AI" for each member of the fire-fighting team; the first
// duty "PS" for each member of the first-aid team.
class PrintDuties {
public:
    static const char* const kFireTeam;      // "Addetti Squadra Gestione Emergenze Antincendio"
    static const char* const kFirstAidTeam;  // "Addetti Squadra Gestione Emergenze Pronto Soccorso"

    // What the duties section prints: each job role once (Qualifica), in the order its duties were
    // written, and every row of the table in order (cognomenome, Qualifica, Descrizione).
    struct Sheet {
        QList<DbRow> roles;
        QList<DbRow> duties;
    };

    // Empties the table and fills it for the POS, in one transaction. Throws DatabaseError.
    static void rebuild(Database& db, qint64 idpos);
    // Rebuilds the table for the POS and reads it back. The table is shared by every program on the
    // data root: both run in one transaction, so that another program's print cannot refill it in
    // between. Throws DatabaseError.
    static Sheet printed(Database& db, qint64 idpos);
};

}  // namespace store
