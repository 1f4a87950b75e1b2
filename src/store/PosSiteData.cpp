/*
 * Loads and saves a POS's site data across four tables keyed by ID_POS. load() fills PosSiteData
 * from the POS_CANTIERE row when there is one, then adds the emergency numbers and role duties in
 * insertion order, and reads only the drawing's file name. drawing() fetches the stored bytes
 * separately. save() works inside one Transaction: it updates or inserts the site row, replaces
 * every number and duty row, and deletes or replaces the drawing as drawingChange asks. Text is
 * trimmed both when read and when written, and empty text is stored as Null.
 */
#include "store/PosSiteData.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kSite = "SELECT * FROM POS_CANTIERE WHERE ID_POS = ?";
// Its placeholders are in the same order as kInsertSite's, with ID_POS last in both, so save()
// binds one value list to either statement.
const char* const kUpdateSite =
    "UPDATE POS_CANTIERE SET RUOLO_IMPRESA = ?, IMPRESA_AFFIDATARIA = ?, PSC_TITOLO = ?, PSC_DATA = ?, "
    "PSC_ACCETTATO = ?, PSC_INTEGRAZIONI = ?, DATA_FINE = ?, DURATA = ?, PRONTO_SOCCORSO = ?, "
    "PRONTO_SOCCORSO_INDIRIZZO = ?, PRONTO_SOCCORSO_PERCORSO = ?, PLANIMETRIA_TITOLO = ? WHERE ID_POS = ?";
const char* const kInsertSite =
    "INSERT INTO POS_CANTIERE (RUOLO_IMPRESA, IMPRESA_AFFIDATARIA, PSC_TITOLO, PSC_DATA, PSC_ACCETTATO, "
    "PSC_INTEGRAZIONI, DATA_FINE, DURATA, PRONTO_SOCCORSO, PRONTO_SOCCORSO_INDIRIZZO, PRONTO_SOCCORSO_PERCORSO, "
    "PLANIMETRIA_TITOLO, ID_POS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// ORDER BY ID returns the rows in the order save() inserted them.
const char* const kNumbers = "SELECT SERVIZIO, NUMERO FROM POS_NUMERI_EMERGENZA WHERE ID_POS = ? ORDER BY ID";
const char* const kDeleteNumbers = "DELETE FROM POS_NUMERI_EMERGENZA WHERE ID_POS = ?";
const char* const kInsertNumber = "INSERT INTO POS_NUMERI_EMERGENZA (ID_POS, SERVIZIO, NUMERO) VALUES (?, ?, ?)";

const char* const kDuties = "SELECT QUALIFICA, COMPITI FROM POS_COMPITI_CANTIERE WHERE ID_POS = ? ORDER BY ID";
const char* const kDeleteDuties = "DELETE FROM POS_COMPITI_CANTIERE WHERE ID_POS = ?";
const char* const kInsertDuties = "INSERT INTO POS_COMPITI_CANTIERE (ID_POS, QUALIFICA, COMPITI) VALUES (?, ?, ?)";

const char* const kDrawingName = "SELECT NOME_FILE FROM POS_PLANIMETRIA WHERE ID_POS = ?";
// Reads the file bytes as well as the name. load() uses kDrawingName instead, so it does not fetch
// the bytes.
const char* const kDrawing = "SELECT NOME_FILE, DATI FROM POS_PLANIMETRIA WHERE ID_POS = ?";
const char* const kDeleteDrawing = "DELETE FROM POS_PLANIMETRIA WHERE ID_POS = ?";
const char* const kInsertDrawing = "INSERT INTO POS_PLANIMETRIA (ID_POS, NOME_FILE, DATI) VALUES (?, ?, ?)";

// Our own tables keep an empty text as Null.
QVariant textValue(const QString& text) {
    // For example, "  " is stored as Null and " a " as "a".
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// An invalid date is stored as Null.
QVariant dateValue(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant();
}

}  // namespace

// The function-local static is built on the first call; every caller gets a reference to that same
// list.
const QStringList& PosSiteRecord::firmRoles() {
    static const QStringList roles{QStringLiteral("Impresa affidataria"), QStringLiteral("Impresa esecutrice"),
                                   QStringLiteral("Impresa subappaltatrice")};
    return roles;
}

EmergencyNumber PosSiteRecord::europeanEmergencyNumber() {
    return {QStringLiteral("Numero unico di emergenza europeo"), QStringLiteral("112")};
}

// A single insert with no transaction and no duplicate check. Calling it twice for one POS stores
// the number twice.
void PosSiteRecord::seed(Database& db, qint64 idpos) {
    const EmergencyNumber number = europeanEmergencyNumber();
    db.execute(kInsertNumber, {idpos, number.service, number.number});
}

PosSiteData PosSiteRecord::load(Database& db, qint64 idpos) {
    PosSiteData data;
    if (const auto row = db.selectOne(kSite, {idpos})) {
        // Every text field is trimmed as it is read, which matches the trimming textValue()
        // applies on save.
        const auto text = [&row](const char* column) { return row->text(QString::fromLatin1(column)).trimmed(); };
        data.firmRole = text("RUOLO_IMPRESA");
        data.leadContractor = text("IMPRESA_AFFIDATARIA");
        data.pscTitle = text("PSC_TITOLO");
        data.pscDate = row->date(QStringLiteral("PSC_DATA"));
        // A Null column leaves pscAccepted empty. Any nonzero value, such as the -1 that save()
        // writes, reads as true.
        if (!row->isNull(QStringLiteral("PSC_ACCETTATO"))) {
            data.pscAccepted = row->integer(QStringLiteral("PSC_ACCETTATO")) != 0;
        }
        data.pscAdditions = text("PSC_INTEGRAZIONI");
        data.endDate = row->date(QStringLiteral("DATA_FINE"));
        data.duration = text("DURATA");
        data.emergencyRoom = text("PRONTO_SOCCORSO");
        data.emergencyRoomAddress = text("PRONTO_SOCCORSO_INDIRIZZO");
        data.emergencyRoomDirections = text("PRONTO_SOCCORSO_PERCORSO");
        data.drawingTitle = text("PLANIMETRIA_TITOLO");
    }
    // These rows are read even when POS_CANTIERE has no row, in which case the site fields keep
    // their defaults.
    for (const DbRow& row : db.select(kNumbers, {idpos})) {
        data.emergencyNumbers.append(
            {row.text(QStringLiteral("SERVIZIO")).trimmed(), row.text(QStringLiteral("NUMERO")).trimmed()});
    }
    for (const DbRow& row : db.select(kDuties, {idpos})) {
        data.roleDuties.append(
            {row.text(QStringLiteral("QUALIFICA")).trimmed(), row.text(QStringLiteral("COMPITI")).trimmed()});
    }
    // The name comes from POS_PLANIMETRIA, not from the site row, so it is filled even when
    // POS_CANTIERE has no row.
    data.drawingFileName = db.scalar(kDrawingName, {idpos}).toString();
    return data;
}

void PosSiteRecord::save(Database& db, qint64 idpos, const PosSiteData& data) {
    Transaction transaction(db);
    // The values follow the column order of both statements. pscAccepted is written as -1 for
    // true, 0 for false and Null when not stated.
    const QVariantList site{textValue(data.firmRole),
                            textValue(data.leadContractor),
                            textValue(data.pscTitle),
                            dateValue(data.pscDate),
                            data.pscAccepted ? QVariant(*data.pscAccepted ? -1 : 0) : QVariant(),
                            textValue(data.pscAdditions),
                            dateValue(data.endDate),
                            textValue(data.duration),
                            textValue(data.emergencyRoom),
                            textValue(data.emergencyRoomAddress),
                            textValue(data.emergencyRoomDirections),
                            textValue(data.drawingTitle),
                            idpos};
    // Tries the update first. A result of 0 means no site row exists yet, so the same values are
    // inserted.
    if (db.execute(kUpdateSite, site) == 0) {
        db.execute(kInsertSite, site);
    }
    // The old rows are all deleted first, so any entry missing from the list is gone after the
    // save.
    db.execute(kDeleteNumbers, {idpos});
    for (const EmergencyNumber& number : data.emergencyNumbers) {
        // A row is kept when either field has text. For example, a blank service with number "118"
        // is stored with SERVIZIO Null.
        if (!number.service.trimmed().isEmpty() || !number.number.trimmed().isEmpty()) {
            db.execute(kInsertNumber, {idpos, textValue(number.service), textValue(number.number)});
        }
    }
    db.execute(kDeleteDuties, {idpos});
    for (const RoleDuties& duties : data.roleDuties) {
        // Duties with no text are dropped even when a role is given. A role left blank is stored
        // as Null.
        if (!duties.duties.trimmed().isEmpty()) {
            db.execute(kInsertDuties, {idpos, textValue(duties.role), textValue(duties.duties)});
        }
    }
    // Both Replace and Remove delete the stored drawing.
    if (data.drawingChange != PosSiteData::DrawingChange::Keep) {
        db.execute(kDeleteDrawing, {idpos});
    }
    // Replace with empty data ends up like Remove. drawingFileName is stored as given, without
    // trimming.
    if (data.drawingChange == PosSiteData::DrawingChange::Replace && !data.drawingData.isEmpty()) {
        db.execute(kInsertDrawing, {idpos, data.drawingFileName, data.drawingData});
    }
    transaction.commit();
}

std::optional<PosSiteRecord::Drawing> PosSiteRecord::drawing(Database& db, qint64 idpos) {
    const auto row = db.selectOne(kDrawing, {idpos});
    // A row whose DATI is Null counts as no drawing.
    if (!row || row->isNull(QStringLiteral("DATI"))) {
        return std::nullopt;
    }
    return Drawing{row->text(QStringLiteral("NOME_FILE")), row->value(QStringLiteral("DATI")).toByteArray()};
}

bool PosSiteRecord::isPdf(const QByteArray& data) {
    // Only the first four bytes are checked. Shorter or empty data is never taken for a PDF.
    return data.startsWith("%PDF");
}

}  // namespace store
