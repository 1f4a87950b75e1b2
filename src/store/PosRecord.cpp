/*
 * Reads and writes a POS's general data, which is split over its work row in generali and its POS
 * row. An empty text is stored as a single blank and read back as empty through stored and shown;
 * invalid dates are written as Null. create and both save overloads run their statements in one
 * Transaction that is committed last, so a throw or an early return writes nothing. load turns the
 * two rows back into PosGeneralData. The remaining functions feed the window's firm and client
 * choices.
 */
#include "store/PosRecord.h"

#include "store/Database.h"
#include "store/PosSiteData.h"
#include "store/RiskCardDefaults.h"
#include "store/SpecialRisks.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kInsertWork = "INSERT INTO generali (Cod_Lavoro, Descrizione, Cod_cli) VALUES (?, ?, ?)";
const char* const kInsertPos =
    "INSERT INTO POS (pos, azienda, committente, Istat, RSPP, Rls, Medico) VALUES (?, ?, ?, ?, ?, ?, ?)";
// Every catalogue document marked obbligatorio = 1 is linked to the new POS, in ID order.
const char* const kLinkMandatoryAttachments =
    "INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) SELECT ?, ID FROM ALLEGATI WHERE obbligatorio = 1 ORDER BY ID";

const char* const kUpdateWork =
    "UPDATE generali SET Cod_cli = ?, Descrizione = ?, Oggetto = ?, Indirizzo = ?, CAP = ?, Comune = ?, "
    "Provincia = ?, Data_Inizio = ? WHERE Cod_Lavoro = ?";
const char* const kUpdatePos =
    "UPDATE POS SET committente = ?, DataR = ?, Telefono = ?, Coordinatore = ?, CoordinatoreE = ?, Istat = ?, "
    "RSPP = ?, Rls = ?, Medico = ?, Turno1 = ?, Turno2 = ?, Turno3 = ?, Turnon = ?, procedure1 = ?, procedure2 = ?, "
    "Rischio_rumore = ?, Rischio_data = ?, Rischio_vibrazione = ?, Rischio_vibrazione_data = ? WHERE pos = ?";

const char* const kWork = "SELECT * FROM generali WHERE Cod_Lavoro = ?";
// When several POS rows share a work code, this and kPosId take the lowest idpos, while kUpdatePos
// updates every one of them.
const char* const kPos = "SELECT * FROM POS WHERE pos = ? ORDER BY idpos LIMIT 1";
const char* const kPosId = "SELECT idpos FROM POS WHERE pos = ? ORDER BY idpos LIMIT 1";
const char* const kWorkCount = "SELECT count(*) FROM generali WHERE Cod_Lavoro = ?";

const char* const kFirstFirm = "SELECT RAG_SOCIALE, COD_LAVORI FROM ANAAZIENDE ORDER BY RAG_SOCIALE LIMIT 1";
// Among firms with the same COD_LAVORI, the one with the lowest COD_AZIENDA is chosen.
const char* const kFirmWithPrefix =
    "SELECT RAG_SOCIALE, COD_LAVORI FROM ANAAZIENDE WHERE COD_LAVORI = ? ORDER BY COD_AZIENDA LIMIT 1";
const char* const kFirmSafetyFields =
    "SELECT Istat, RSPP, Rls, Medico FROM ANAAZIENDE WHERE RAG_SOCIALE = ? ORDER BY COD_AZIENDA LIMIT 1";
const char* const kActiveClients =
    "SELECT RAG_SOCIALE, COD_CLI FROM ANACLIENTI WHERE eliminato = 0 ORDER BY RAG_SOCIALE";
const char* const kActiveClient = "SELECT RAG_SOCIALE, COD_CLI FROM ANACLIENTI WHERE COD_CLI = ? AND eliminato = 0";

// An invalid QDate is bound as Null.
QVariant dateValue(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant();
}

QString shownColumn(const DbRow& row, const char* column) {
    return PosRecord::shown(row.text(QString::fromLatin1(column)));
}

PartyEntry firmEntry(const DbRow& row) {
    PartyEntry entry;
    entry.name = row.text(QStringLiteral("RAG_SOCIALE"));
    entry.firmPrefix = row.text(QStringLiteral("COD_LAVORI")).trimmed();
    return entry;
}

PartyEntry clientEntry(const DbRow& row) {
    PartyEntry entry;
    entry.name = row.text(QStringLiteral("RAG_SOCIALE"));
    entry.clientCode = row.integer(QStringLiteral("COD_CLI"));
    return entry;
}

}  // namespace

const QString PosRecord::kDefaultFirstShift = QStringLiteral("dalle 08:00 alle 12:00 e dalle 13:00 alle 17:00");
const QString PosRecord::kShiftPlaceholder = QStringLiteral("dalle --:-- alle --:--");

QString PosRecord::proceduresSentence(int option) {
    switch (option) {
        case 3:
            return QStringLiteral(
                "Non è stata chiesta la specificazione di alcuna procedura complementare o di dettaglio.");
        case 4:
            return QStringLiteral(
                "Non è stata chiesta la specificazione di alcuna procedura complementare o di dettaglio, ma si "
                "vogliono specificare comunque le seguenti:");
        case 5:
            return QStringLiteral("Le procedure complementari o di dettaglio sono:");
        default:
            return {};
    }
}

// The blank keeps an empty text from being stored as an empty value. For example, "" is stored as
// " ", and shown maps " " back to "". A text of two blanks is stored and shown unchanged.
QString PosRecord::stored(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString PosRecord::shown(const QString& storedText) {
    return storedText == QLatin1String(" ") ? QString() : storedText;
}

// The placeholder "dalle --:-- alle --:--" is stored as " ". load then reads it back as an empty
// shift, not as the placeholder, because the column is not Null.
QString PosRecord::storedShift(const QString& text) {
    return text == kShiftPlaceholder ? QStringLiteral(" ") : stored(text);
}

qint64 PosRecord::create(Database& db, const QString& workCode, const PosGeneralData& data) {
    Transaction transaction(db);
    db.execute(kInsertWork, {workCode, stored(data.description), data.clientCode});
    db.execute(kInsertPos, {workCode, stored(data.firmName), stored(data.clientName), stored(data.istat),
                            stored(data.rspp), stored(data.rls), stored(data.doctor)});
    // lastInsertId is read right after the POS insert, before the attachment insert and the seeds
    // write further rows that would change it.
    const qint64 posId = db.lastInsertId();
    db.execute(kLinkMandatoryAttachments, {posId});
    // The seeds take the new idpos and run inside the same transaction, so a failure in any of
    // them also drops the generali and POS rows.
    SpecialRisks::seed(db, posId);
    RiskCardDefaults::seed(db, posId);
    PosSiteRecord::seed(db, posId);
    transaction.commit();
    return posId;
}

bool PosRecord::save(Database& db, const QString& workCode, const PosGeneralData& data) {
    Transaction transaction(db);
    // procedure1 receives the option's sentence and procedure2 the option number. An option other
    // than 3, 4 or 5 yields an empty sentence, which is stored as " ". The number of changed POS
    // rows tells whether the work has a POS.
    const qint64 posRows = db.execute(kUpdatePos, {stored(data.clientName),
                                                   dateValue(data.draftedDate),
                                                   stored(data.phone),
                                                   stored(data.designCoordinator),
                                                   stored(data.executionCoordinator),
                                                   stored(data.istat),
                                                   stored(data.rspp),
                                                   stored(data.rls),
                                                   stored(data.doctor),
                                                   stored(data.shift1),
                                                   storedShift(data.shift2),
                                                   storedShift(data.shift3),
                                                   storedShift(data.nightShift),
                                                   stored(proceduresSentence(data.proceduresOption)),
                                                   data.proceduresOption,
                                                   stored(data.noiseAssessor),
                                                   dateValue(data.noiseDate),
                                                   stored(data.vibrationAssessor),
                                                   dateValue(data.vibrationDate),
                                                   workCode});
    if (posRows == 0) {
        return false;  // the transaction rolls back: nothing is written
    }
    // The generali update runs only after the POS update has matched a row, so a work without a
    // POS is left untouched.
    db.execute(kUpdateWork, {data.clientCode, stored(data.description), stored(data.object), stored(data.address),
                             stored(data.postalCode), stored(data.comune), stored(data.province),
                             dateValue(data.startDate), workCode});
    transaction.commit();
    return true;
}

bool PosRecord::save(Database& db, const QString& workCode, const PosGeneralData& data, const PosSiteData& site) {
    Transaction transaction(db);
    if (!save(db, workCode, data)) {
        return false;
    }
    // The POS row exists because the general save succeeded. Its id is looked up by work code and
    // passed to PosSiteRecord inside the same outer transaction.
    PosSiteRecord::save(db, db.scalar(kPosId, {workCode}).toLongLong(), site);
    transaction.commit();
    return true;
}

std::optional<PosRecord::Loaded> PosRecord::load(Database& db, const QString& workCode) {
    const auto work = db.selectOne(kWork, {workCode});
    // Both rows are required; if either the generali row or the POS row is missing, nothing is
    // loaded.
    const auto pos = db.selectOne(kPos, {workCode});
    if (!work || !pos) {
        return std::nullopt;
    }
    Loaded loaded;
    loaded.posId = pos->integer(QStringLiteral("idpos"));
    PosGeneralData& d = loaded.data;
    d.description = shownColumn(*work, "Descrizione");
    d.clientCode = work->value(QStringLiteral("Cod_cli"));
    d.object = shownColumn(*work, "Oggetto");
    d.address = shownColumn(*work, "Indirizzo");
    d.postalCode = shownColumn(*work, "CAP");
    d.comune = shownColumn(*work, "Comune");
    d.province = shownColumn(*work, "Provincia");
    d.startDate = work->date(QStringLiteral("Data_Inizio"));
    // The firm name is read raw, without shown, so a stored blank stays " ".
    d.firmName = pos->text(QStringLiteral("azienda"));
    d.clientName = shownColumn(*pos, "committente");
    d.draftedDate = pos->date(QStringLiteral("DataR"));
    d.phone = shownColumn(*pos, "Telefono");
    d.designCoordinator = shownColumn(*pos, "Coordinatore");
    d.executionCoordinator = shownColumn(*pos, "CoordinatoreE");
    d.istat = shownColumn(*pos, "Istat");
    d.rls = shownColumn(*pos, "Rls");
    d.rspp = shownColumn(*pos, "RSPP");
    d.doctor = shownColumn(*pos, "Medico");
    // A Null shift keeps the window's default; a stored blank is an empty shift.
    const auto shift = [&pos](const char* column, const QString& fallback) {
        const QString name = QString::fromLatin1(column);
        return pos->isNull(name) ? fallback : shown(pos->text(name));
    };
    d.shift1 = shift("Turno1", kDefaultFirstShift);
    d.shift2 = shift("Turno2", kShiftPlaceholder);
    d.shift3 = shift("Turno3", kShiftPlaceholder);
    d.nightShift = shift("Turnon", kShiftPlaceholder);
    const qint64 option = pos->integer(QStringLiteral("procedure2"));
    // Any stored value other than 4 or 5 becomes 3; for example, 7 loads as option 3.
    d.proceduresOption = (option == 4 || option == 5) ? static_cast<int>(option) : 3;
    d.noiseAssessor = shownColumn(*pos, "Rischio_rumore");
    d.noiseDate = pos->date(QStringLiteral("Rischio_data"));
    d.vibrationAssessor = shownColumn(*pos, "Rischio_vibrazione");
    d.vibrationDate = pos->date(QStringLiteral("Rischio_vibrazione_data"));
    return loaded;
}

bool PosRecord::workExists(Database& db, const QString& workCode) {
    return db.scalar(kWorkCount, {workCode}).toLongLong() > 0;
}

std::optional<PartyEntry> PosRecord::firstFirm(Database& db) {
    const auto row = db.selectOne(kFirstFirm);
    return row ? std::optional<PartyEntry>(firmEntry(*row)) : std::nullopt;
}

std::optional<PartyEntry> PosRecord::firmWithPrefix(Database& db, const QString& prefix) {
    const auto row = db.selectOne(kFirmWithPrefix, {prefix});
    return row ? std::optional<PartyEntry>(firmEntry(*row)) : std::nullopt;
}

std::optional<FirmSafetyFields> PosRecord::firmSafetyFields(Database& db, const QString& firmName) {
    const auto row = db.selectOne(kFirmSafetyFields, {firmName});
    if (!row) {
        return std::nullopt;
    }
    // The values follow FirmSafetyFields' member order (istat, rls, rspp, doctor), not the query's
    // column order.
    return FirmSafetyFields{shownColumn(*row, "Istat"), shownColumn(*row, "Rls"), shownColumn(*row, "RSPP"),
                            shownColumn(*row, "Medico")};
}

QList<PartyEntry> PosRecord::activeClients(Database& db) {
    QList<PartyEntry> clients;
    for (const DbRow& row : db.select(kActiveClients)) {
        clients << clientEntry(row);
    }
    return clients;
}

std::optional<PartyEntry> PosRecord::activeClient(Database& db, qint64 clientCode) {
    const auto row = db.selectOne(kActiveClient, {clientCode});
    return row ? std::optional<PartyEntry>(clientEntry(*row)) : std::nullopt;
}

}  // namespace store
