#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "store/DbRow.h"

namespace store {

class Database;

// The POS row with its work (`generali`), its firm and its client, as the printed POS and the
// checks before a print read them. Every function throws DatabaseError.
class PosHeading {
public:
    // The job role whose first worker the cover names as site director.
    static const QString kSiteDirector;  // "Preposto A - Direttore di Cantiere"

    // The cover's row: every column of the firm (ANAAZIENDE), the client (ANACLIENTI), the POS and
    // the work, in that order, so that a name the four tables share reads as the firm's; the
    // client's, the POS's and the site's own are aliased (CLIENTE_RAG_SOCIALE, CLIENTE_VIA,
    // CLIENTE_CAP, CLIENTE_COMUNE, CLIENTE_PROVINCIA, CLIENTE_PART_IVA, CLIENTE_COD_FISCALE,
    // POS_RSPP, POS_RLS, POS_MEDICO, POS_ISTAT, CANTIERE_CAP). With the site director (COGNOME,
    // NOME, COD_Q) when the POS has one. One row, none when there is no such POS.
    static QList<DbRow> cover(Database& db, qint64 idpos);
    // What a print requires of the POS and its work: azienda, DataR, Rischio_data, Medico, RSPP,
    // Rls, Coordinatore, CoordinatoreE, Turno1, Data_Inizio, Oggetto, Indirizzo, Comune.
    static std::optional<DbRow> required(Database& db, qint64 idpos);
    // The POS of a work code: idpos and pos (the code as stored).
    static std::optional<DbRow> ofWork(Database& db, const QString& workCode);
};

}  // namespace store
