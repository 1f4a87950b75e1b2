/*
 * Starts a new work from the POS of an earlier one, all in one transaction. run reads the source
 * POS and draws the next work code for the year, keeping the source code's first two characters.
 * It writes a generali row and a POS row, whose safety figures come from the firm's current record
 * where that record has them. It then copies the rows of each table in tables(), in list order,
 * pointing link columns at the new rows copied before them. Finally it adds the mandatory
 * attachments the copy lacks, the site's seed data and the special risks. A refusal returns its
 * text with nothing written.
 */
#include "store/PosCopy.h"

#include <QHash>

#include "store/Database.h"
#include "store/PosRecord.h"
#include "store/PosSiteData.h"
#include "store/SpecialRisks.h"
#include "store/Transaction.h"
#include "store/WorkCodeNumbering.h"

namespace store {

namespace {

// LIMIT 1 takes the lowest idpos when the work has more than one POS.
const char* const kSourcePos =
    "SELECT idpos, azienda, Istat, RSPP, Rls, Medico, Turno1, Turno2, Turno3, Turnon, procedure1, procedure2, "
    "Rischio_rumore, Rischio_data, Rischio_vibrazione, Rischio_vibrazione_data FROM POS WHERE pos = ? "
    "ORDER BY idpos LIMIT 1";
const char* const kInsertWork = "INSERT INTO generali (Cod_Lavoro, Descrizione) VALUES (?, ' ')";
const char* const kInsertPos =
    "INSERT INTO POS (pos, azienda, committente, Istat, RSPP, Rls, Medico, Turno1, Turno2, Turno3, Turnon, "
    "procedure1, procedure2, Rischio_rumore, Rischio_data, Rischio_vibrazione, Rischio_vibrazione_data) "
    "VALUES (?, ?, ' ', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Mandatory attachments added to the catalogue after the earlier POS was made join the new one.
const char* const kMissingMandatoryAttachments =
    "INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) SELECT ?1, ID FROM ALLEGATI WHERE obbligatorio = 1 "
    "AND ID NOT IN (SELECT ID_ALLEGATO FROM POS_ALLEGATI WHERE ID_POS = ?1) ORDER BY ID";

// These ten are copied unchanged and, in this order, fill the last ten placeholders of kInsertPos
// after Medico; copiedPosColumns lists them too.
const char* const kSourcePosColumns[] = {"Turno1",
                                         "Turno2",
                                         "Turno3",
                                         "Turnon",
                                         "procedure1",
                                         "procedure2",
                                         "Rischio_rumore",
                                         "Rischio_data",
                                         "Rischio_vibrazione",
                                         "Rischio_vibrazione_data"};

// Uses the firm record's value when the record exists and the field is not empty, else the source
// POS's column: a firm with an empty RSPP keeps the earlier POS's RSPP.
QVariant firmField(const std::optional<FirmSafetyFields>& firm, QString FirmSafetyFields::*field, const DbRow& source,
                   const char* column) {
    if (firm && !(*firm.*field).isEmpty()) {
        return *firm.*field;
    }
    return source.value(QString::fromLatin1(column));
}

}  // namespace

// Each entry names the table, its POS column, its key column (null when none is read), the select,
// the insert and the columns that point at rows of another table. In the select, the key column
// comes first when there is one; the insert's placeholders follow the POS id and the remaining
// selected columns in order. A table pointed at must come before the tables pointing at it:
// POS_ATTIVITA precedes POS_SCHEDE and POS_SOSTANZEPER_FASI.
const QList<PosCopy::Table>& PosCopy::tables() {
    static const QList<Table> list{
        {"POS_ATTIVITA",
         "ID_POS",
         "ID",
         "SELECT ID, ID_ATTIVITA, NUM FROM POS_ATTIVITA WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) VALUES (?, ?, ?)",
         {}},
        {"POS_ATTIVITA_RISCHIO",
         "ID_POS",
         "id",
         "SELECT id, cod_at, num, Descrizione, presente FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ? ORDER BY id",
         "INSERT INTO POS_ATTIVITA_RISCHIO (ID_POS, cod_at, num, Descrizione, presente) VALUES (?, ?, ?, ?, ?)",
         {}},
        {"POS_ATTIVITA_CANTIERE",
         "ID_POS",
         "ID",
         "SELECT ID, ID_ATTIVITA FROM POS_ATTIVITA_CANTIERE WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_ATTIVITA_CANTIERE (ID_POS, ID_ATTIVITA) VALUES (?, ?)",
         {}},
        {"POS_SCHEDE_LAVORAZIONI",
         "ID_POS",
         "ID",
         "SELECT ID, ID_SCHEDA, Lavorazioni FROM POS_SCHEDE_LAVORAZIONI WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_SCHEDE_LAVORAZIONI (ID_POS, ID_SCHEDA, Lavorazioni) VALUES (?, ?, ?)",
         {}},
        {"POS_SCHEDE",
         "ID_POS",
         nullptr,
         "SELECT ID_SCHEDA, ID_Lavorazione FROM POS_SCHEDE WHERE ID_POS = ? ORDER BY rowid",
         "INSERT INTO POS_SCHEDE (ID_POS, ID_SCHEDA, ID_Lavorazione) VALUES (?, ?, ?)",
         {{"ID_Lavorazione", "POS_ATTIVITA"}}},
        {"POS_DIPENDENTI",
         "ID_POS",
         "ID",
         "SELECT ID, CODICE_PERS, COD_Q FROM POS_DIPENDENTI WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, ?)",
         {}},
        {"POS_AUTONOMI",
         "ID_POS",
         "ID",
         "SELECT ID, RAG_SOCIALE FROM POS_AUTONOMI WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_AUTONOMI (ID_POS, RAG_SOCIALE) VALUES (?, ?)",
         {}},
        {"POS_ADDETTI",
         "id_pos",
         "ID",
         "SELECT ID, CODICE_PERS, Cod_I FROM POS_ADDETTI WHERE id_pos = ? ORDER BY ID",
         "INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I) VALUES (?, ?, ?)",
         {}},
        {"POS_ATTREZZATURE",
         "IDPOS",
         "ID",
         "SELECT ID, id_a FROM POS_ATTREZZATURE WHERE IDPOS = ? ORDER BY ID",
         "INSERT INTO POS_ATTREZZATURE (IDPOS, id_a) VALUES (?, ?)",
         {}},
        {"POS_SOSTANZEPER",
         "ID_POS",
         nullptr,
         "SELECT id_S FROM POS_SOSTANZEPER WHERE ID_POS = ? ORDER BY rowid",
         "INSERT INTO POS_SOSTANZEPER (ID_POS, id_S) VALUES (?, ?)",
         {}},
        {"POS_SOSTANZEPER_FASI",
         "ID_POS",
         "ID",
         "SELECT ID, id_S, ID_ATTIVITA FROM POS_SOSTANZEPER_FASI WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_SOSTANZEPER_FASI (ID_POS, id_S, ID_ATTIVITA) VALUES (?, ?, ?)",
         {{"ID_ATTIVITA", "POS_ATTIVITA"}}},
        {"POS_ACUSTICA",
         "ID_POS",
         "id",
         "SELECT id, MANSIONE, FASCIA, LEX_8H, PICCO FROM POS_ACUSTICA WHERE ID_POS = ? ORDER BY id",
         "INSERT INTO POS_ACUSTICA (ID_POS, MANSIONE, FASCIA, LEX_8H, PICCO) VALUES (?, ?, ?, ?, ?)",
         {}},
        {"POS_ACUSTICA_VOCI",
         "ID_POS",
         "ID",
         "SELECT ID, MANSIONE, DESCRIZIONE, id_a, LAEQ, ORE, PICCO FROM POS_ACUSTICA_VOCI WHERE ID_POS = ? "
         "ORDER BY ID",
         "INSERT INTO POS_ACUSTICA_VOCI (ID_POS, MANSIONE, DESCRIZIONE, id_a, LAEQ, ORE, PICCO) "
         "VALUES (?, ?, ?, ?, ?, ?, ?)",
         {}},
        {"POS_vibrazioni",
         "ID_POS",
         "id",
         "SELECT id, MANSIONE, FASCIA_A, FASCIA_B, A8_HAV, A8_WBV FROM POS_vibrazioni WHERE ID_POS = ? ORDER BY id",
         "INSERT INTO POS_vibrazioni (ID_POS, MANSIONE, FASCIA_A, FASCIA_B, A8_HAV, A8_WBV) VALUES (?, ?, ?, ?, ?, ?)",
         {}},
        {"POS_VIBRAZIONI_VOCI",
         "ID_POS",
         "ID",
         "SELECT ID, MANSIONE, SISTEMA, DESCRIZIONE, id_a, AHV, AWX, AWY, AWZ, ORE FROM POS_VIBRAZIONI_VOCI "
         "WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_VIBRAZIONI_VOCI (ID_POS, MANSIONE, SISTEMA, DESCRIZIONE, id_a, AHV, AWX, AWY, AWZ, ORE) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {}},
        {"POS_PROCEDURE",
         "ID_POS",
         "ID",
         "SELECT ID, ID_PROCEDURA FROM POS_PROCEDURE WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_PROCEDURE (ID_POS, ID_PROCEDURA) VALUES (?, ?)",
         {}},
        {"POS_ALLEGATI",
         "ID_POS",
         "ID",
         "SELECT ID, ID_ALLEGATO FROM POS_ALLEGATI WHERE ID_POS = ? ORDER BY ID",
         "INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) VALUES (?, ?)",
         {}},
    };
    return list;
}

const QStringList& PosCopy::siteTables() {
    // None of these is in tables(), so run leaves their rows with the source POS.
    static const QStringList list{QStringLiteral("POS_REVISIONI"),        QStringLiteral("pos_operazioni"),
                                  QStringLiteral("POS_CANTIERE"),         QStringLiteral("POS_NUMERI_EMERGENZA"),
                                  QStringLiteral("POS_COMPITI_CANTIERE"), QStringLiteral("POS_PLANIMETRIA")};
    return list;
}

const QStringList& PosCopy::copiedPosColumns() {
    // Built once, on first use: the firm's five fields, then the ten of kSourcePosColumns, the POS
    // columns that run takes over.
    static const QStringList list = [] {
        QStringList columns{QStringLiteral("azienda"), QStringLiteral("Istat"), QStringLiteral("RSPP"),
                            QStringLiteral("Rls"), QStringLiteral("Medico")};
        for (const char* column : kSourcePosColumns) {
            columns.append(QString::fromLatin1(column));
        }
        return columns;
    }();
    return list;
}

PosCopy::Result PosCopy::run(Database& db, const QString& sourceWorkCode, int year) {
    Result result;
    // The write lock is taken first: the code numbered stays free until the copy is stored.
    Transaction transaction(db);
    const auto source = db.selectOne(kSourcePos, {sourceWorkCode});
    // Returning here, or after a refused code, leaves the transaction uncommitted, with nothing
    // written yet.
    if (!source) {
        result.refusal = QStringLiteral("Attenzione! Il lavoro %1 non ha un POS da cui partire.").arg(sourceWorkCode);
        return result;
    }
    // The new code keeps the source code's first two characters; its number comes from
    // WorkCodeNumbering for the given year.
    const WorkCodeNumbering::Result code = WorkCodeNumbering::next(db, sourceWorkCode.left(2), year);
    if (!code.ok()) {
        result.refusal = code.refusal;
        return result;
    }
    const qint64 sourceId = source->integer(QStringLiteral("idpos"));
    const QString firm = source->text(QStringLiteral("azienda"));
    // When this is empty, firmField takes every safety field from the source POS.
    const std::optional<FirmSafetyFields> fields = PosRecord::firmSafetyFields(db, firm);

    db.execute(kInsertWork, {code.code});
    Params pos{code.code,
               firm,
               firmField(fields, &FirmSafetyFields::istat, *source, "Istat"),
               firmField(fields, &FirmSafetyFields::rspp, *source, "RSPP"),
               firmField(fields, &FirmSafetyFields::rls, *source, "Rls"),
               firmField(fields, &FirmSafetyFields::doctor, *source, "Medico")};
    for (const char* column : kSourcePosColumns) {
        pos.append(source->value(QString::fromLatin1(column)));
    }
    db.execute(kInsertPos, pos);
    // The new POS's id, bound first in every copied row.
    const qint64 posId = db.lastInsertId();

    // The new keys of the copied rows of each table that links point to: old key -> new key.
    QHash<QString, QHash<qint64, qint64>> newKeys;
    for (const Table& table : tables()) {
        const QString name = QString::fromLatin1(table.name);
        // With a key column, the select's first column is the old key and is left out of the
        // insert; without one, every column is copied.
        const int first = table.key ? 1 : 0;
        QList<std::pair<int, const QHash<qint64, qint64>*>> remapped;  // column index, keys
        bool referenced = false;
        for (const Table& other : tables()) {
            for (const Link& link : other.links) {
                referenced = referenced || QLatin1String(link.table) == name;
            }
        }
        // Old-to-new keys are kept only for tables that some entry's link names, here
        // POS_ATTIVITA.
        QHash<qint64, qint64>* keys = referenced ? &newKeys[name] : nullptr;
        for (const DbRow& row : db.select(table.rows, {sourceId})) {
            // Link columns are found once, on the first row, by case-insensitive name among the
            // copied columns; a table with no rows never looks.
            if (remapped.isEmpty() && !table.links.isEmpty()) {
                for (const Link& link : table.links) {
                    for (int c = first; c < row.columnCount(); ++c) {
                        if (row.columnName(c).compare(QLatin1String(link.column), Qt::CaseInsensitive) == 0) {
                            remapped.append({c, &newKeys[QString::fromLatin1(link.table)]});
                        }
                    }
                }
            }
            // The insert's values: the new POS id, then every copied column in select order.
            Params values{posId};
            for (int c = first; c < row.columnCount(); ++c) {
                values.append(row.at(c));
            }
            for (const auto& [column, map] : remapped) {
                const QVariant old = row.at(column);
                // A link to a row the earlier POS no longer has stays as it was: it names no row.
                if (!old.isNull() && map->contains(old.toLongLong())) {
                    // Row column c sits at values index c − first + 1. POS_SOSTANZEPER_FASI reads
                    // ID, id_S, ID_ATTIVITA with first 1, so ID_ATTIVITA (c = 2) lands at index 2,
                    // after the POS id and id_S.
                    values[column - first + 1] = map->value(old.toLongLong());
                }
            }
            db.execute(table.insert, values);
            if (keys) {
                // row.at(0) is the old key; it is kept with the new key for the later tables'
                // links.
                keys->insert(row.at(0).toLongLong(), db.lastInsertId());
            }
        }
    }
    // One value binds both ?1; a mandatory attachment the copied links already hold is not added
    // again.
    db.execute(kMissingMandatoryAttachments, {posId});
    // The site's own data stay behind; the new site starts with the 112 number, as a new POS does.
    PosSiteRecord::seed(db, posId);
    SpecialRisks::ensure(db, posId);
    transaction.commit();
    // The result gets the code and id only once the commit has gone through.
    result.workCode = code.code;
    result.posId = posId;
    return result;
}

}  // namespace store
