/*
 * Reads and writes the risk card library and its per-POS links through the SQL constants defined
 * above the functions; functions that write open a Transaction and commit it at the end. Card
 * content passes through cleaned, so blank entries are never stored and never count when contents
 * are compared. A link's phase text is a comma-separated list of activity numbers, which
 * deleteActivity keeps in step with the POS_SCHEDE rows that setPhases writes.
 */
#include "store/RiskCardLibrary.h"

#include "store/Transaction.h"

namespace store {

namespace {

const char* const kCard = "SELECT ID, NUM_S, Scheda FROM SCHEDE WHERE ID = ?";
// Joins each version V to the card C of the given ID by number and title, so every row sharing
// both comes back, the given one included; an unknown ID gives no rows.
const char* const kVersions =
    "SELECT V.ID, V.NUM_S, V.Scheda FROM SCHEDE V INNER JOIN SCHEDE C ON V.NUM_S = C.NUM_S AND V.Scheda = C.Scheda "
    "WHERE C.ID = ? ORDER BY V.ID";
const char* const kCurrentVersion =
    "SELECT max(V.ID) FROM SCHEDE V INNER JOIN SCHEDE C ON V.NUM_S = C.NUM_S AND V.Scheda = C.Scheda WHERE C.ID = ?";
const char* const kHighestNumber = "SELECT max(NUM_S) FROM SCHEDE";
const char* const kEntries = "SELECT SEZIONE, TESTO FROM SCHEDE_VOCI WHERE ID_SCHEDA = ? ORDER BY ORDINE, ID";
const char* const kIntegrative = "SELECT INTEGRATIVE FROM SCHEDE_INTEGRATIVE WHERE ID_SCHEDA = ? ORDER BY rowid";
const char* const kPosCount = "SELECT count(*) FROM POS_SCHEDE_LAVORAZIONI WHERE ID_SCHEDA = ?";

const char* const kAddCard = "INSERT INTO SCHEDE (NUM_S, Scheda) VALUES (?, ?)";
// Copies only the number and title into a new row; newVersion copies the entries and supplementary
// text afterwards.
const char* const kAddVersion = "INSERT INTO SCHEDE (NUM_S, Scheda) SELECT NUM_S, Scheda FROM SCHEDE WHERE ID = ?";
const char* const kCopyEntries =
    "INSERT INTO SCHEDE_VOCI (ID_SCHEDA, SEZIONE, ORDINE, TESTO) "
    "SELECT ?, SEZIONE, ORDINE, TESTO FROM SCHEDE_VOCI WHERE ID_SCHEDA = ? ORDER BY ID";
const char* const kCopyIntegrative =
    "INSERT INTO SCHEDE_INTEGRATIVE (ID_SCHEDA, INTEGRATIVE) "
    "SELECT ?, INTEGRATIVE FROM SCHEDE_INTEGRATIVE WHERE ID_SCHEDA = ? ORDER BY rowid";
const char* const kDeleteEntries = "DELETE FROM SCHEDE_VOCI WHERE ID_SCHEDA = ?";
const char* const kDeleteIntegrative = "DELETE FROM SCHEDE_INTEGRATIVE WHERE ID_SCHEDA = ?";
const char* const kAddEntry = "INSERT INTO SCHEDE_VOCI (ID_SCHEDA, SEZIONE, ORDINE, TESTO) VALUES (?, ?, ?, ?)";
const char* const kAddIntegrative = "INSERT INTO SCHEDE_INTEGRATIVE (ID_SCHEDA, INTEGRATIVE) VALUES (?, ?)";
const char* const kLinkEveryPos =
    "INSERT INTO POS_SCHEDE_LAVORAZIONI (ID_SCHEDA, ID_POS, Lavorazioni) SELECT ?, idpos, ? FROM POS ORDER BY idpos";

const char* const kMoveLink = "UPDATE POS_SCHEDE_LAVORAZIONI SET ID_SCHEDA = ? WHERE ID_POS = ? AND ID_SCHEDA = ?";
const char* const kMovePhases = "UPDATE POS_SCHEDE SET ID_SCHEDA = ? WHERE ID_POS = ? AND ID_SCHEDA = ?";
const char* const kDeletePhases = "DELETE FROM POS_SCHEDE WHERE ID_SCHEDA = ? AND ID_POS = ?";
const char* const kDeleteLink = "DELETE FROM POS_SCHEDE_LAVORAZIONI WHERE ID_SCHEDA = ? AND ID_POS = ?";
const char* const kAddPhase = "INSERT INTO POS_SCHEDE (ID_POS, ID_SCHEDA, ID_Lavorazione) VALUES (?, ?, ?)";
const char* const kAddLink = "INSERT INTO POS_SCHEDE_LAVORAZIONI (ID_POS, ID_SCHEDA, Lavorazioni) VALUES (?, ?, ?)";

const char* const kActivity = "SELECT ID_POS, NUM FROM POS_ATTIVITA WHERE ID = ?";
// CHOSEN is how many POS_SCHEDE rows tie the card to that activity, that is, how many times
// setPhases was given the activity for it.
const char* const kCardsOfActivity =
    "SELECT ID_SCHEDA, count(*) AS CHOSEN FROM POS_SCHEDE WHERE ID_POS = ? AND ID_Lavorazione = ? "
    "GROUP BY ID_SCHEDA ORDER BY ID_SCHEDA";
const char* const kPhaseNames =
    "SELECT A.NUM, T.ATTIVITA FROM POS_ATTIVITA A INNER JOIN ATTIVITA T ON T.ID = A.ID_ATTIVITA WHERE A.ID_POS = ? "
    "ORDER BY A.ID";
const char* const kLinkPhases = "SELECT Lavorazioni FROM POS_SCHEDE_LAVORAZIONI WHERE ID_POS = ? AND ID_SCHEDA = ?";
const char* const kSetLinkPhases =
    "UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = ? WHERE ID_POS = ? AND ID_SCHEDA = ?";
const char* const kDeleteActivityPhases = "DELETE FROM POS_SCHEDE WHERE ID_POS = ? AND ID_Lavorazione = ?";
const char* const kDeleteActivity = "DELETE FROM POS_ATTIVITA WHERE ID = ?";

// Trims each entry and drops the ones left blank: " a ", "", "  " gives just "a". Content is
// stored and compared in this form.
QStringList cleaned(const QStringList& entries) {
    QStringList result;
    for (const QString& entry : entries) {
        const QString text = entry.trimmed();
        if (!text.isEmpty()) {
            result.append(text);
        }
    }
    return result;
}

// A card's phase text ("1, 3, b") without `count` of the entries that name that activity number;
// with no entry left the card concerns no phase.
QString withoutPhase(const QString& phases, const QString& number, int count) {
    // Example: phases "1, 3, b, 3", number "3" and count 1 remove only the first "3" and return
    // "1, b, 3"; phases "3" leaves no entry, so the result is kNone.
    QStringList entries = phases.split(QLatin1Char(','));
    for (QString& entry : entries) {
        entry = entry.trimmed();
    }
    for (int i = 0; i < entries.size() && count > 0;) {
        // Numbers match in any letter case; i only moves past entries that are kept, since
        // removeAt shifts the next one into place.
        if (entries.at(i).compare(number, Qt::CaseInsensitive) == 0) {
            entries.removeAt(i);
            --count;
        } else {
            ++i;
        }
    }
    entries.removeAll(QString());
    return entries.isEmpty() ? RiskCardLibrary::kNone : entries.join(QStringLiteral(", "));
}

const char* const kCardsOfPos =
    "SELECT POS_SCHEDE_LAVORAZIONI.ID, POS_SCHEDE_LAVORAZIONI.ID_SCHEDA, SCHEDE.NUM_S, SCHEDE.Scheda, "
    "POS_SCHEDE_LAVORAZIONI.Lavorazioni FROM POS_SCHEDE_LAVORAZIONI "
    "INNER JOIN SCHEDE ON POS_SCHEDE_LAVORAZIONI.ID_SCHEDA = SCHEDE.ID "
    "WHERE POS_SCHEDE_LAVORAZIONI.ID_POS = ? ORDER BY SCHEDE.num_S, SCHEDE.ID";
const char* const kChosenActivities =
    "SELECT POS_SCHEDE.ID_SCHEDA, POS_SCHEDE.ID_POS, POS_ATTIVITA.ID, POS_ATTIVITA.NUM, ATTIVITA.ATTIVITA "
    "FROM POS_SCHEDE INNER JOIN POS_ATTIVITA ON POS_SCHEDE.ID_Lavorazione = POS_ATTIVITA.ID "
    "INNER JOIN ATTIVITA ON POS_ATTIVITA.ID_ATTIVITA = ATTIVITA.ID "
    "WHERE POS_SCHEDE.ID_SCHEDA = ? AND POS_SCHEDE.ID_POS = ? ORDER BY POS_ATTIVITA.NUM";

}  // namespace

const QString RiskCardLibrary::kAll = QStringLiteral("Tutte");
const QString RiskCardLibrary::kNone = QStringLiteral("Nessuna");

// Only the keys of sectionKeys count; entries under any other key are ignored, as writeContent
// does not store them either.
bool CardContent::isEmpty() const {
    for (const QString& key : RiskCardLibrary::sectionKeys()) {
        if (!cleaned(sections.value(key)).isEmpty()) {
            return false;
        }
    }
    return integrative.trimmed().isEmpty();
}

// Compares the content as writeContent would store it, so contents that differ only in blanks or
// blank entries are equal.
bool CardContent::operator==(const CardContent& other) const {
    for (const QString& key : RiskCardLibrary::sectionKeys()) {
        if (cleaned(sections.value(key)) != cleaned(other.sections.value(key))) {
            return false;
        }
    }
    return title.trimmed() == other.title.trimmed() && integrative.trimmed() == other.integrative.trimmed();
}

const QStringList& RiskCardLibrary::sectionKeys() {
    static const QStringList keys{QStringLiteral("effetti"), QStringLiteral("dispositivi_C"),
                                  QStringLiteral("dispositivi_I"), QStringLiteral("misure"),
                                  QStringLiteral("protettive")};
    return keys;
}

// Matches the key in any letter case; a section that is none of the five comes back unchanged as
// its own title.
QString RiskCardLibrary::sectionTitle(const QString& section) {
    const QString key = section.toLower();
    if (key == QLatin1String("effetti")) {
        return QStringLiteral("Rischi e relativi effetti");
    }
    if (key == QLatin1String("dispositivi_c")) {
        return QStringLiteral("Dispositivi di protezione collettiva");
    }
    if (key == QLatin1String("dispositivi_i")) {
        return QStringLiteral("Dispositivi di protezione individuale");
    }
    if (key == QLatin1String("misure")) {
        return QStringLiteral("Misure preventive e procedure");
    }
    if (key == QLatin1String("protettive")) {
        return QStringLiteral("Misure protettive e istruzioni per gli addetti");
    }
    return section;
}

QString RiskCardLibrary::phasesCaption(const QString& phases) {
    const QString text = phases.trimmed();
    if (text.compare(kAll, Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Tutte le lavorazioni del cantiere");
    }
    return QStringLiteral("Attività n. ") + text;
}

QString RiskCardLibrary::phasesCaption(const QString& phases, const QHash<QString, QString>& names) {
    const QString text = phases.trimmed();
    if (text.compare(kAll, Qt::CaseInsensitive) == 0 || text.isEmpty()) {
        return phasesCaption(text);
    }
    QStringList lines;
    // Example: "3, b", with names holding "3" as "Montaggio", gives "3 - Montaggio" and "Attività
    // n. b" on two lines; numbers are looked up in lower case, as phaseNames stores them.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString number = part.trimmed();
        const QString name = names.value(number.toLower());
        lines.append(name.isEmpty() ? QStringLiteral("Attività n. ") + number
                                    : QStringLiteral("%1 - %2").arg(number, name));
    }
    return lines.join(QLatin1Char('\n'));
}

QHash<QString, QString> RiskCardLibrary::phaseNames(Database& db, qint64 idpos) {
    QHash<QString, QString> names;
    // Keys are trimmed and lowered so that phasesCaption finds "B" under "b"; when two activities
    // share a number, the later row in ID order replaces the earlier one.
    for (const DbRow& row : db.select(kPhaseNames, {idpos})) {
        names.insert(row.text(QStringLiteral("NUM")).trimmed().toLower(),
                     row.text(QStringLiteral("ATTIVITA")).trimmed());
    }
    return names;
}

QString RiskCardLibrary::integrativeTitle() {
    return QStringLiteral("Misure integrative");
}

std::optional<DbRow> RiskCardLibrary::card(Database& db, qint64 id) {
    return db.selectOne(kCard, {id});
}

QList<DbRow> RiskCardLibrary::versions(Database& db, qint64 id) {
    return db.select(kVersions, {id});
}

qint64 RiskCardLibrary::currentVersion(Database& db, qint64 id) {
    const QVariant value = db.scalar(kCurrentVersion, {id});
    // When no version shares the ID's number and title, as for an ID that does not exist, max
    // yields NULL and the ID itself is returned.
    return value.isValid() && !value.isNull() ? value.toLongLong() : id;
}

int RiskCardLibrary::nextFreeNumber(Database& db) {
    // An empty library gives a NULL maximum, which converts to 0, so the first card gets number 1.
    return db.scalar(kHighestNumber).toInt() + 1;
}

CardContent RiskCardLibrary::content(Database& db, qint64 id) {
    CardContent result;
    if (const auto row = card(db, id)) {
        result.title = row->text(QStringLiteral("Scheda"));
    }
    const QStringList& keys = sectionKeys();
    for (const DbRow& entry : db.select(kEntries, {id})) {
        // Section keys are matched in any letter case, as the database compares them.
        const QString section = entry.text(QStringLiteral("SEZIONE"));
        for (const QString& key : keys) {
            if (key.compare(section, Qt::CaseInsensitive) == 0) {
                // Within each section, entries keep the ORDINE, ID order of the query; an entry
                // whose section matches no key is dropped.
                result.sections[key].append(entry.text(QStringLiteral("TESTO")));
                break;
            }
        }
    }
    QStringList integrative;
    for (const DbRow& row : db.select(kIntegrative, {id})) {
        integrative.append(row.text(QStringLiteral("INTEGRATIVE")));
    }
    // Several supplementary rows are joined with newlines; writeContent writes them back as a
    // single row.
    result.integrative = integrative.join(QLatin1Char('\n'));
    return result;
}

int RiskCardLibrary::posCount(Database& db, qint64 id) {
    return db.scalar(kPosCount, {id}).toInt();
}

qint64 RiskCardLibrary::addCard(Database& db, int number, const CardContent& content) {
    Transaction transaction(db);
    // The title is stored trimmed, and newVersion copies it exactly, which keeps versions and
    // currentVersion grouping the copies with it.
    db.execute(kAddCard, {number, content.title.trimmed()});
    const qint64 id = db.lastInsertId();
    writeContent(db, id, content);
    // Every POS that exists at this point gets a kNone link to the new ID.
    db.execute(kLinkEveryPos, {id, kNone});
    transaction.commit();
    return id;
}

qint64 RiskCardLibrary::newVersion(Database& db, qint64 fromId) {
    Transaction transaction(db);
    db.execute(kAddVersion, {fromId});
    // lastInsertId is read before the copies below, which insert more rows and would change it.
    const qint64 id = db.lastInsertId();
    // The copied entries keep their SEZIONE, ORDINE and text, and get new row IDs in the source's
    // ID order.
    db.execute(kCopyEntries, {id, fromId});
    db.execute(kCopyIntegrative, {id, fromId});
    transaction.commit();
    return id;
}

void RiskCardLibrary::writeContent(Database& db, qint64 id, const CardContent& content) {
    Transaction transaction(db);
    // Deletes before inserting, so the version ends with exactly the given content and nothing
    // left from before.
    db.execute(kDeleteEntries, {id});
    db.execute(kDeleteIntegrative, {id});
    for (const QString& key : sectionKeys()) {
        const QStringList entries = cleaned(content.sections.value(key));
        for (int i = 0; i < entries.size(); ++i) {
            // ORDINE is renumbered from 1 in each section after cleaning: entries "a", "", "b" are
            // stored as 1 "a" and 2 "b".
            db.execute(kAddEntry, {id, key, i + 1, entries.at(i)});
        }
    }
    // A blank supplementary text stores no row, which content reads back as an empty text.
    if (!content.integrative.trimmed().isEmpty()) {
        db.execute(kAddIntegrative, {id, content.integrative.trimmed()});
    }
    transaction.commit();
}

void RiskCardLibrary::moveLink(Database& db, qint64 idpos, qint64 fromId, qint64 toId) {
    if (fromId == toId) {
        return;
    }
    Transaction transaction(db);
    // Only the rows of this POS are touched; other POS keep their links to fromId.
    db.execute(kMoveLink, {toId, idpos, fromId});
    db.execute(kMovePhases, {toId, idpos, fromId});
    transaction.commit();
}

qint64 RiskCardLibrary::editForPos(Database& db, qint64 idpos, qint64 id, const CardContent& content) {
    Transaction transaction(db);
    const qint64 version = newVersion(db, id);
    // The content goes to the copy, never to id, so version id stays as the other POS linked it.
    writeContent(db, version, content);
    moveLink(db, idpos, id, version);
    transaction.commit();
    return version;
}

void RiskCardLibrary::setPhases(Database& db, qint64 idpos, qint64 cardId, const QString& phases,
                                const QList<qint64>& activityIds) {
    Transaction transaction(db);
    // Removes this POS's phase rows and link for the card first, so a second call replaces them
    // instead of adding to them.
    db.execute(kDeletePhases, {cardId, idpos});
    db.execute(kDeleteLink, {cardId, idpos});
    // One POS_SCHEDE row for each ID as given: an ID listed twice gives two rows, which
    // deleteActivity counts as two choices.
    for (const qint64 activity : activityIds) {
        db.execute(kAddPhase, {idpos, cardId, activity});
    }
    db.execute(kAddLink, {idpos, cardId, phases});
    transaction.commit();
}

void RiskCardLibrary::deleteActivity(Database& db, qint64 activityId) {
    Transaction transaction(db);
    // For an unknown activity ID the phase cleanup is skipped; the delete at the end still runs
    // and removes nothing.
    if (const auto activity = db.selectOne(kActivity, {activityId})) {
        const qint64 idpos = activity->integer(QStringLiteral("ID_POS"));
        const QString number = activity->text(QStringLiteral("NUM")).trimmed();
        for (const DbRow& card : db.select(kCardsOfActivity, {idpos, activityId})) {
            const qint64 cardId = card.integer(QStringLiteral("ID_SCHEDA"));
            const int chosen = static_cast<int>(card.integer(QStringLiteral("CHOSEN")));
            const QString phases = db.scalar(kLinkPhases, {idpos, cardId}).toString();
            // Example: a card that chose activity "3" twice, with text "3, 5, 3", has chosen 2,
            // and its text becomes "5".
            db.execute(kSetLinkPhases, {withoutPhase(phases, number, chosen), idpos, cardId});
        }
        // Runs after the loop, because kCardsOfActivity counts these rows to know how many entries
        // to remove from each text.
        db.execute(kDeleteActivityPhases, {idpos, activityId});
    }
    db.execute(kDeleteActivity, {activityId});
    transaction.commit();
}

QList<DbRow> RiskCardLibrary::cardsOfPos(Database& db, qint64 idpos) {
    return db.select(kCardsOfPos, {idpos});
}

QString RiskCardLibrary::phasesOf(Database& db, qint64 idpos, qint64 cardId) {
    return db.scalar(kLinkPhases, {idpos, cardId}).toString();
}

QList<DbRow> RiskCardLibrary::chosenActivities(Database& db, qint64 idpos, qint64 cardId) {
    // The query binds the card before the POS, the reverse of this function's argument order.
    return db.select(kChosenActivities, {cardId, idpos});
}

}  // namespace store
