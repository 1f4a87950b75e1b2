#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/DbRow.h"

namespace store {

class Database;

// The procedures (POS_PROCEDURE) and attachments (POS_ALLEGATI) of a POS: links to the rows of two
// growing catalogues. A text the catalogue lacks is added to it first; the POS links each entry
// once. Names are compared exactly as stored, apostrophes included.
class PosCatalogueLinks {
public:
    enum class Result { Added, Duplicate };

    // The procedures of the catalogue by type and text: Tipo, procedure.
    static QList<DbRow> procedures(Database& db);
    // Each type of procedure once, in order.
    static QStringList procedureTypes(Database& db);
    // The optional attachments of the catalogue by name: ID, Allegato.
    static QList<DbRow> optionalAttachments(Database& db);

    // Each throws DatabaseError; nothing is written when the POS already links the entry.
    static Result addProcedure(Database& db, qint64 idpos, const QString& type, const QString& text);
    // Looks the name up among all the attachments, mandatory ones included; a new name is an optional
    // attachment of type "b".
    static Result addAttachment(Database& db, qint64 idpos, const QString& name);

    // The POS's procedures: ID (the link), Tipo, procedure, by type and text.
    static QList<DbRow> linkedProcedures(Database& db, qint64 idpos);
    static void removeProcedure(Database& db, qint64 linkId);
    static void removeAllProcedures(Database& db, qint64 idpos);
    // The POS's attachments: ID, tipo, Allegato, obbligatorio, scheda (1 for the safety data sheet
    // of one of its substances, whose ID is the substance's), by type and name.
    static QList<DbRow> linkedAttachments(Database& db, qint64 idpos);
    static void removeAttachment(Database& db, qint64 linkId);
};

}  // namespace store
