#pragma once

#include <QtGlobal>

namespace store {
class Database;
}

namespace output {

// The scratch table MANSIONI_STAMPA (cognomenome, Qualifica, Descrizione): the safety duties of
// every person of one POS, rebuilt at every print and read by the duties section of the POS.
// Its rows, in order: each worker's duties by job role; the RSPP's and the RLS's duties under the
// names typed in the POS; every duty "AI" for each member of the fire-fighting team; the first
// duty "PS" for each member of the first-aid team.
class PrintDuties {
public:
    static const char* const kFireTeam;      // "Addetti Squadra Gestione Emergenze Antincendio"
    static const char* const kFirstAidTeam;  // "Addetti Squadra Gestione Emergenze Pronto Soccorso"

    // Empties the table and fills it for the POS, in one transaction. Throws store::DatabaseError.
    static void rebuild(store::Database& db, qint64 idpos);
};

}  // namespace output
