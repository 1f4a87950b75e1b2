#pragma once

#include <QList>

#include "store/DbRow.h"

namespace store {

class Database;

// What the printed POS and the checks before a print read of the entries a POS lists from the
// registries and catalogues: its equipment (POS_ATTREZZATURE), hazardous substances
// (POS_SOSTANZEPER), procedures (POS_PROCEDURE) and attachments (POS_ALLEGATI). Every function
// throws DatabaseError.
class PosListings {
public:
    // ATTREZZATURA, MARCA, MODELLO, COD_A, tipologia, IDPOS, ID, by group, name, make and model.
    static QList<DbRow> equipment(Database& db, qint64 idpos);
    // ATTREZZATURA, tipologia, as listed.
    static QList<DbRow> equipmentNames(Database& db, qint64 idpos);
    // One row per substance and phrase (a substance without phrases gives one row), by substance
    // and phrase: ID_S, SOSTANZA, tipologia, PRODUTTORE, PITTOGRAMMI, AVVERTENZA, DPI,
    // SCHEDA_SICUREZZA, FASI (the POS's work phases using it, "3 - Scavi; 5 - Getti"), TIPO_F,
    // COD_F, DESCRIZIONE.
    static QList<DbRow> substances(Database& db, qint64 idpos);
    // The phrases of the POS's substances: SOSTANZA, COD_F, DESCRIZIONE, by substance and code.
    static QList<DbRow> substancePhrases(Database& db, qint64 idpos);
    // Tipo, procedure, ID_POS, ID, by type and text.
    static QList<DbRow> procedures(Database& db, qint64 idpos);
    // The chosen documents and the safety data sheets of the POS's substances (ID the negated
    // substance's ID_S, type "a", "Scheda di dati di sicurezza: " and the substance with its maker),
    // by type and name: ID_POS, ID, tipo, Allegato, obbligatorio.
    static QList<DbRow> attachments(Database& db, qint64 idpos);
    // The chosen documents' names (Allegato), as listed.
    static QList<DbRow> attachmentNames(Database& db, qint64 idpos);
};

}  // namespace store
