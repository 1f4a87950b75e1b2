/*
 * Lists the procedure and attachment catalogues and links their entries to a POS. addProcedure and
 * addAttachment share findAndLink, each giving it its four statements and the entry's values;
 * those values are bound both to the lookup and to the catalogue insert. The link and removal
 * functions act only on the POS's link rows, never on the catalogues.
 */
#include "store/PosCatalogueLinks.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kProcedures = "SELECT Tipo, \"procedure\" FROM \"PROCEDURE\" ORDER BY Tipo, \"procedure\"";
// Blank and null types are left out, after trimming.
const char* const kProcedureTypes =
    "SELECT DISTINCT Tipo FROM \"PROCEDURE\" WHERE trim(ifnull(Tipo, '')) <> '' ORDER BY Tipo";
// Tipo IS ? matches a null type to a null type, which = would not; the lowest id wins when a pair
// is stored twice.
const char* const kFindProcedure =
    "SELECT id FROM \"PROCEDURE\" WHERE Tipo IS ? AND \"procedure\" = ? ORDER BY id LIMIT 1";
const char* const kAddProcedure = "INSERT INTO \"PROCEDURE\" (Tipo, \"procedure\") VALUES (?, ?)";
const char* const kProcedureLinked = "SELECT count(*) FROM POS_PROCEDURE WHERE ID_POS = ? AND ID_PROCEDURA = ?";
const char* const kLinkProcedure = "INSERT INTO POS_PROCEDURE (ID_POS, ID_PROCEDURA) VALUES (?, ?)";

const char* const kOptionalAttachments = "SELECT ID, Allegato FROM ALLEGATI WHERE obbligatorio = 0 ORDER BY Allegato";
const char* const kFindAttachment = "SELECT ID FROM ALLEGATI WHERE Allegato = ? ORDER BY ID LIMIT 1";
// A new name gets type b and obbligatorio 0, so optionalAttachments lists it from then on.
const char* const kAddAttachment = "INSERT INTO ALLEGATI (tipo, Allegato, obbligatorio) VALUES ('b', ?, 0)";
const char* const kAttachmentLinked = "SELECT count(*) FROM POS_ALLEGATI WHERE ID_POS = ? AND ID_ALLEGATO = ?";
const char* const kLinkAttachment = "INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) VALUES (?, ?)";

// The four queries of one catalogue: look up the entry's id, add the entry, count the POS's links
// to it, and link it.
struct Statements {
    const char* find;
    const char* add;
    const char* linked;
    const char* link;
};

// Finds the entry or adds it to the catalogue, then links it to the POS unless it is linked: all or
// nothing, so a refused link leaves no catalogue row behind either.
PosCatalogueLinks::Result findAndLink(Database& db, qint64 idpos, const Statements& sql, const Params& entry) {
    Transaction transaction(db);
    // An invalid value, meaning no row was found, marks the entry as new.
    QVariant id = db.scalar(sql.find, entry);
    if (!id.isValid()) {
        db.execute(sql.add, entry);
        id = db.lastInsertId();
    }
    if (db.scalar(sql.linked, {idpos, id}).toLongLong() > 0) {
        // Leaving without commit undoes a catalogue row added in this call, so a refused link
        // leaves the catalogue as it was.
        return PosCatalogueLinks::Result::Duplicate;
    }
    db.execute(sql.link, {idpos, id});
    transaction.commit();
    return PosCatalogueLinks::Result::Added;
}

const char* const kLinkedProcedures =
    "SELECT POS_PROCEDURE.ID, \"PROCEDURE\".Tipo, \"PROCEDURE\".\"procedure\" "
    "FROM POS_PROCEDURE INNER JOIN \"PROCEDURE\" ON POS_PROCEDURE.ID_PROCEDURA = \"PROCEDURE\".id "
    "WHERE POS_PROCEDURE.ID_POS = ? ORDER BY \"PROCEDURE\".Tipo, \"PROCEDURE\".\"procedure\"";
const char* const kRemoveProcedure = "DELETE FROM POS_PROCEDURE WHERE ID = ?";
const char* const kRemoveAllProcedures = "DELETE FROM POS_PROCEDURE WHERE ID_POS = ?";
// The chosen documents, and the safety data sheet of every substance of the POS that has one:
// a sheet follows its substance and is not chosen or taken off here.
const char* const kLinkedAttachments =
    "SELECT POS_ALLEGATI.ID AS ID, ALLEGATI.tipo AS tipo, ALLEGATI.Allegato AS Allegato, "
    "ALLEGATI.obbligatorio AS obbligatorio, 0 AS scheda "
    "FROM POS_ALLEGATI INNER JOIN ALLEGATI ON POS_ALLEGATI.ID_ALLEGATO = ALLEGATI.ID WHERE POS_ALLEGATI.ID_POS = ?1 "
    "UNION ALL SELECT S.ID_S, 'a', 'Scheda di dati di sicurezza: ' || TRIM(S.SOSTANZA) || "
    "COALESCE(' (' || NULLIF(TRIM(S.PRODUTTORE), '') || ')', ''), 0, 1 "
    "FROM POS_SOSTANZEPER P INNER JOIN SOSTANZEPER S ON S.ID_S = P.id_S "
    "WHERE P.ID_POS = ?1 AND TRIM(COALESCE(S.SCHEDA_SICUREZZA, '')) <> '' ORDER BY tipo, Allegato";
const char* const kRemoveAttachment = "DELETE FROM POS_ALLEGATI WHERE ID = ?";

}  // namespace

QList<DbRow> PosCatalogueLinks::procedures(Database& db) {
    return db.select(kProcedures);
}

QStringList PosCatalogueLinks::procedureTypes(Database& db) {
    QStringList types;
    for (const DbRow& row : db.select(kProcedureTypes)) {
        types.append(row.at(0).toString());
    }
    return types;
}

QList<DbRow> PosCatalogueLinks::optionalAttachments(Database& db) {
    return db.select(kOptionalAttachments);
}

PosCatalogueLinks::Result PosCatalogueLinks::addProcedure(Database& db, qint64 idpos, const QString& type,
                                                          const QString& text) {
    // The find and add statements both take type, then text, in that order.
    return findAndLink(db, idpos, {kFindProcedure, kAddProcedure, kProcedureLinked, kLinkProcedure}, {type, text});
}

PosCatalogueLinks::Result PosCatalogueLinks::addAttachment(Database& db, qint64 idpos, const QString& name) {
    return findAndLink(db, idpos, {kFindAttachment, kAddAttachment, kAttachmentLinked, kLinkAttachment}, {name});
}

QList<DbRow> PosCatalogueLinks::linkedProcedures(Database& db, qint64 idpos) {
    return db.select(kLinkedProcedures, {idpos});
}

void PosCatalogueLinks::removeProcedure(Database& db, qint64 linkId) {
    // Only the link goes; the catalogue entry stays.
    db.execute(kRemoveProcedure, {linkId});
}

void PosCatalogueLinks::removeAllProcedures(Database& db, qint64 idpos) {
    // Deletes every procedure link of the POS at once.
    db.execute(kRemoveAllProcedures, {idpos});
}

QList<DbRow> PosCatalogueLinks::linkedAttachments(Database& db, qint64 idpos) {
    // The one value binds both ?1 of the union; sheet rows carry tipo a and sort before
    // attachments of type b.
    return db.select(kLinkedAttachments, {idpos});
}

void PosCatalogueLinks::removeAttachment(Database& db, qint64 linkId) {
    // Takes a POS_ALLEGATI link ID and deletes only that link.
    db.execute(kRemoveAttachment, {linkId});
}

}  // namespace store
