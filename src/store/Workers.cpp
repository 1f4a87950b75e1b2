/*
 * Runs the worker window's fixed SQL statements on `ANAPERSONALE` through `Database` and turns
 * their rows into lists, optional rows or strings. The surname and name lists drop workers who
 * have left, using `Deadlines::isActive` against the caller's `today`. End dates are stored as ISO
 * text, with `kNoEndDate` standing for an open employment. `shownEndDate` and `storedEndDate`
 * convert between that text and the date the window shows. `remove` deletes a worker and his
 * course, DPI and visit rows inside one transaction.
 */
#include "store/Workers.h"

#include "store/Database.h"
#include "store/Deadlines.h"
#include "store/Transaction.h"

namespace store {

namespace {

// Ordered by surname so that `activeSurnames` can drop repeats by comparing each surname only with
// the last one kept.
const char* const kSurnames = "SELECT COGNOME, DATA_CESSAZIONE FROM ANAPERSONALE ORDER BY COGNOME";
// Ordered by name and then `CODICE_PERS`, so namesakes come in the order they were stored.
const char* const kNamesOf =
    "SELECT CODICE_PERS, NOME, MATRICOLA, DATA_CESSAZIONE FROM ANAPERSONALE WHERE COGNOME = ? "
    "ORDER BY NOME, CODICE_PERS";
// The `LEFT JOIN` keeps workers without a job role or with an unmatched `ID_Q`; their `QUALIFICA`
// is then null.
const char* const kNamed =
    "SELECT ANAPERSONALE.*, QUALIFICA.QUALIFICA FROM ANAPERSONALE "
    "LEFT JOIN QUALIFICA ON ANAPERSONALE.ID_Q = QUALIFICA.ID_Q "
    "WHERE ANAPERSONALE.COGNOME = ? AND ANAPERSONALE.NOME = ? ORDER BY ANAPERSONALE.CODICE_PERS";
const char* const kByKey =
    "SELECT ANAPERSONALE.*, QUALIFICA.QUALIFICA FROM ANAPERSONALE "
    "LEFT JOIN QUALIFICA ON ANAPERSONALE.ID_Q = QUALIFICA.ID_Q WHERE ANAPERSONALE.CODICE_PERS = ?";
// `TRIM` on both sides lets staff numbers stored with surrounding spaces match. `LIMIT 1` after
// the order keeps the lowest `CODICE_PERS`.
const char* const kByStaffNumber =
    "SELECT ANAPERSONALE.*, QUALIFICA.QUALIFICA FROM ANAPERSONALE "
    "LEFT JOIN QUALIFICA ON ANAPERSONALE.ID_Q = QUALIFICA.ID_Q WHERE TRIM(ANAPERSONALE.MATRICOLA) = TRIM(?) "
    "ORDER BY ANAPERSONALE.CODICE_PERS LIMIT 1";
// `?1` appears twice, so the one bound key serves both subqueries. `DISTINCT TRIM` merges codes
// that differ only in surrounding spaces.
const char* const kPosCodes =
    "SELECT DISTINCT TRIM(POS.pos) AS pos FROM POS WHERE POS.idpos IN "
    "(SELECT ID_POS FROM POS_DIPENDENTI WHERE CODICE_PERS = ?1 "
    "UNION SELECT id_pos FROM POS_ADDETTI WHERE CODICE_PERS = ?1) ORDER BY 1";
// The columns written by both saves, after COGNOME, in the order the fields are bound.
const char* const kInsert =
    "INSERT INTO ANAPERSONALE (COGNOME, NOME, MATRICOLA, DATA_NASCITA, LUOGO_p, LUOGO, COD_FISCALE, PROV, COMUNE, "
    "VIA, CAP, TEL1, CELLULARE, TIT_STUDIO, DATA_ASSUNZIONE, DATA_CESSAZIONE, ID_Q, ASSUNZIONE, moglie, FIGLI1, "
    "FIGLI2, SCARPE, PANTALONI, CAMICIE, MAGLIETTE, SALOPETTE, MAGLIONI, LIBRETTO, data_rilascio, COMUNE_L, PROV_L, "
    "PROTOCOLLO, data_protocollo, UFFICIO, ANZIANITA, CONFERMA, LIVELLO, costo) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, "
    "?, ?)";
// `COALESCE` keeps the stored surname when null is bound for it. The last bound value is the
// `CODICE_PERS` of the row to change.
const char* const kUpdate =
    "UPDATE ANAPERSONALE SET COGNOME = COALESCE(?, COGNOME), NOME = ?, MATRICOLA = ?, DATA_NASCITA = ?, "
    "LUOGO_p = ?, LUOGO = ?, COD_FISCALE = ?, PROV = ?, COMUNE = ?, VIA = ?, CAP = ?, TEL1 = ?, CELLULARE = ?, "
    "TIT_STUDIO = ?, DATA_ASSUNZIONE = ?, DATA_CESSAZIONE = ?, ID_Q = ?, ASSUNZIONE = ?, moglie = ?, FIGLI1 = ?, "
    "FIGLI2 = ?, SCARPE = ?, PANTALONI = ?, CAMICIE = ?, MAGLIETTE = ?, SALOPETTE = ?, MAGLIONI = ?, LIBRETTO = ?, "
    "data_rilascio = ?, COMUNE_L = ?, PROV_L = ?, PROTOCOLLO = ?, data_protocollo = ?, UFFICIO = ?, ANZIANITA = ?, "
    "CONFERMA = ?, LIVELLO = ?, costo = ? WHERE CODICE_PERS = ?";
const char* const kDeleteWorker = "DELETE FROM ANAPERSONALE WHERE CODICE_PERS = ?";
const char* const kDeleteCourses = "DELETE FROM FORMAZIONE WHERE codice_pers = ?";
const char* const kDeleteDpi = "DELETE FROM PROTEZIONE WHERE codice_pers = ?";
const char* const kDeleteVisits = "DELETE FROM SORVEGLIANZA_SANITARIA WHERE codice_pers = ?";

const char* const kList =
    "SELECT P.CODICE_PERS, P.COGNOME, P.NOME, P.MATRICOLA, P.TEL1, P.CELLULARE, P.COMUNE, P.DATA_CESSAZIONE, "
    "Q.QUALIFICA FROM ANAPERSONALE P LEFT JOIN QUALIFICA Q ON P.ID_Q = Q.ID_Q ORDER BY P.COGNOME, P.NOME";

}  // namespace

// Stored as "2100-01-01" by `storedEndDate`.
const QDate Workers::kNoEndDate(2100, 1, 1);

const RegistryRecords::Table& Workers::table() {
    // The window finds a worker by surname and name itself: no name list nor named statement.
    static const RegistryRecords::Table table{nullptr, nullptr, kInsert, kUpdate, nullptr, nullptr};
    return table;
}

QStringList Workers::activeSurnames(Database& db, const QDate& today) {
    QStringList surnames;
    for (const DbRow& row : db.select(kSurnames)) {
        // Workers who have left are skipped before the repeat check, so a surname is listed
        // whenever at least one active worker has it.
        if (!Deadlines::isActive(row.text(QStringLiteral("DATA_CESSAZIONE")), today)) {
            continue;
        }
        const QString surname = row.text(QStringLiteral("COGNOME"));
        // The rows come in surname order (letter case aside, as the column compares).
        if (surnames.isEmpty() || surnames.last().compare(surname, Qt::CaseInsensitive) != 0) {
            surnames.append(surname);
        }
    }
    return surnames;
}

QList<Workers::Named> Workers::activeNamesOf(Database& db, const QString& surname, const QDate& today) {
    QList<Named> names;
    for (const DbRow& row : db.select(kNamesOf, {surname})) {
        const QString name = row.text(QStringLiteral("NOME"));
        // A blank name cannot be picked from the list, so such workers are left out.
        if (name.trimmed().isEmpty() || !Deadlines::isActive(row.text(QStringLiteral("DATA_CESSAZIONE")), today)) {
            continue;
        }
        names.append({row.integer(QStringLiteral("CODICE_PERS")), name, row.text(QStringLiteral("MATRICOLA"))});
    }
    return names;
}

QList<DbRow> Workers::named(Database& db, const QString& surname, const QString& name) {
    return db.select(kNamed, {surname, name});
}

std::optional<DbRow> Workers::byKey(Database& db, qint64 key) {
    return db.selectOne(kByKey, {key});
}

std::optional<DbRow> Workers::byStaffNumber(Database& db, const QString& staffNumber) {
    return db.selectOne(kByStaffNumber, {staffNumber});
}

QDate Workers::shownEndDate(const QString& stored) {
    const QString text = stored.trimmed();
    // Reads ISO from the first ten characters, so "2024-03-05 00:00:00" gives 5 March 2024.
    // Otherwise it tries "05/03/2024"-style text, and anything else stays invalid.
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid()) {
        date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    }
    return date == kNoEndDate ? QDate() : date;
}

QString Workers::storedEndDate(const QDate& shown) {
    // The round trip holds: `shownEndDate(storedEndDate(QDate()))` is an invalid date again.
    return (shown.isValid() ? shown : kNoEndDate).toString(Qt::ISODate);
}

QStringList Workers::posCodesOf(Database& db, qint64 key) {
    QStringList codes;
    for (const DbRow& row : db.select(kPosCodes, {key})) {
        codes.append(row.text(QStringLiteral("pos")));
    }
    return codes;
}

void Workers::remove(Database& db, qint64 key) {
    // If any delete throws, `commit` is never reached and none of the deletions is committed.
    Transaction transaction(db);
    for (const char* sql : {kDeleteWorker, kDeleteCourses, kDeleteDpi, kDeleteVisits}) {
        db.execute(sql, {key});
    }
    transaction.commit();
}

QList<DbRow> Workers::list(Database& db) {
    return db.select(kList);
}

}  // namespace store
