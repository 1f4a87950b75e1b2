/*
 * Checks that a database file taken out of a backup is an encrypted, intact copy of the file its
 * manifest names. prove() goes step by step: the plain header, opening with the password,
 * integrity, which file it is by its tables, not newer than this program, and row counts against
 * the manifest. When asked, it also tries the upgrade and re-keys the copy. Every failure throws
 * DatabaseError with an Italian reason, some of them with a Reason that callers can tell apart.
 * The two SchemaReference members hold the tables expected in the work file and in the lookup
 * file.
 */
#include "store/BackupCopyCheck.h"

#include <QFile>
#include <QFileInfo>

#include "store/BackupReader.h"
#include "store/Database.h"
#include "store/DatabaseError.h"

namespace store {

namespace {

// A plain SQLite file begins with these 16 bytes; an encrypted one does not.
const QByteArray kPlainHeader("SQLite format 3\0", 16);

[[noreturn]] void refuse(const QString& why, DatabaseError::Reason reason = DatabaseError::Reason::Other) {
    throw DatabaseError(why, reason);
}

QString describe(Schema schema) {
    return schema == Schema::Work ? QStringLiteral("il file dei lavori (dblavori.qmt)")
                                  : QStringLiteral("il file dei comuni e delle banche (capbanca.qmt)");
}

bool isPlain(const QString& path) {
    QFile file(path);
    // A file that cannot be opened, or that is shorter than the header, counts as not plain, and
    // opening it later gives the error.
    return file.open(QIODevice::ReadOnly) && file.read(kPlainHeader.size()) == kPlainHeader;
}

}  // namespace

BackupCopyCheck::BackupCopyCheck() : work_(Schema::Work), lookup_(Schema::Lookup) {}

Schema BackupCopyCheck::schemaOf(const QString& entry) {
    // Only an entry named dblavori.qmt, in any case, is the work file; every other name is taken
    // as the lookup file.
    return QFileInfo(entry).fileName().compare(QLatin1String("dblavori.qmt"), Qt::CaseInsensitive) == 0
               ? Schema::Work
               : Schema::Lookup;
}

void BackupCopyCheck::prove(const QString& path, const BackupManifest::Database& expected, const QString& password,
                            const QString& keyFor, bool upgrade) const {
    const QString name = QFileInfo(expected.entry).fileName();
    const Schema schema = schemaOf(expected.entry);
    if (isPlain(path)) {
        refuse(QStringLiteral("la copia di «%1» non è cifrata: non è una copia fatta da Vellaro").arg(name));
    }
    std::unique_ptr<Database> copy;
    try {
        copy = Database::open(path, password);
    } catch (const DatabaseError& e) {
        // A wrong password keeps its own Reason so that callers can ask for another; any other
        // opening failure becomes a generic refusal.
        if (e.reason() == DatabaseError::Reason::WrongPassword) {
            refuse(QStringLiteral("la copia di «%1» non si apre con la password indicata (il backup è di "
                                  "un'altra installazione o di prima di un cambio di password)")
                       .arg(name),
                   DatabaseError::Reason::WrongPassword);
        }
        refuse(QStringLiteral("la copia di «%1» non si apre").arg(name));
    }
    if (const QString fault = BackupReader::integrityFault(*copy); !fault.isEmpty()) {
        refuse(QStringLiteral("la copia di «%1» è danneggiata (%2)").arg(expected.entry, fault));
    }
    // Which file it is, by its tables: the ones only the work file has, or only the lookup file.
    const QSet<QString> tables = SchemaReference::tablesOf(*copy);
    const SchemaReference& own = schema == Schema::Work ? work_ : lookup_;
    const SchemaReference& other = schema == Schema::Work ? lookup_ : work_;
    // Only tables that belong to one schema alone count. Example: a copy named dblavori.qmt with 2
    // work-only tables and 5 lookup-only ones gives ownTables 2 and otherTables 5, so it is
    // refused as swapped.
    const qsizetype ownTables = QSet<QString>(tables).intersect(own.tables() - other.tables()).size();
    const qsizetype otherTables = QSet<QString>(tables).intersect(other.tables() - own.tables()).size();
    if (otherTables > ownTables) {
        refuse(QStringLiteral("la copia chiamata «%1» è in realtà %2: i due file del backup sono scambiati")
                   .arg(name, describe(schema == Schema::Work ? Schema::Lookup : Schema::Work)));
    }
    // A copy with none of its own tables, and no more of the other's, is neither file.
    if (ownTables == 0) {
        refuse(QStringLiteral("la copia di «%1» non contiene le tabelle di %2").arg(name, describe(schema)));
    }
    try {
        SchemaUpgrade(schema).refuseNewer(*copy);
    } catch (const DatabaseError&) {
        // Any error from refuseNewer is reported as a copy made by a newer version.
        refuse(QStringLiteral("è stato fatto da una versione più recente di Vellaro"), DatabaseError::Reason::TooNew);
    }
    // The rows as the manifest counts them, table by table, and no table it leaves out.
    const QMap<QString, qint64> rows = BackupReader::rowsOf(*copy);
    for (auto it = expected.rows.cbegin(); it != expected.rows.cend(); ++it) {
        // A manifest table missing from the copy reads as -1, so it never matches a count; the
        // message shows it as 0 rows.
        if (rows.value(it.key(), -1) != it.value()) {
            refuse(QStringLiteral("la copia di «%1» è incompleta (tabella %2: %3 righe invece di %4)")
                       .arg(expected.entry, it.key())
                       .arg(rows.value(it.key(), 0))
                       .arg(it.value()));
        }
    }
    // The reverse check: a table in the copy that the manifest does not list is refused too.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (!expected.rows.contains(it.key())) {
            refuse(QStringLiteral("la copia di «%1» non corrisponde al suo manifesto (la tabella %2 non vi è "
                                  "elencata)")
                       .arg(expected.entry, it.key()));
        }
    }
    if (!upgrade) {
        return;
    }
    // Brought to this program's version here, as a start would, so that a step that fails on these
    // data fails now, with the data in use untouched.
    const int version = SchemaUpgrade::versionOf(*copy);
    try {
        const SchemaUpgrade::Outcome outcome = SchemaUpgrade(schema).bringUpToDate(*copy);
        if (!outcome.safetyCopy.isEmpty()) {
            QFile::remove(outcome.safetyCopy);  // the backup itself is the copy of these data as they were
        }
    } catch (const DatabaseError&) {
        refuse(QStringLiteral("la copia di «%1» (versione dei dati %2) non si può aggiornare alla versione %3 di "
                              "questo programma: un passo di aggiornamento non è riuscito sui suoi dati")
                   .arg(name)
                   .arg(version)
                   .arg(SchemaUpgrade(schema).latestVersion()),
               DatabaseError::Reason::UpgradeFailed);
    }
    // After the upgrade, every table of this program's schema must exist; at most the first five
    // missing names, sorted, are shown.
    QStringList missing = (own.tables() - SchemaReference::tablesOf(*copy)).values();
    if (!missing.isEmpty()) {
        missing.sort();
        refuse(QStringLiteral("nella copia di «%1» mancano tabelle del programma (%2)")
                   .arg(name, missing.mid(0, 5).join(QStringLiteral(", "))));
    }
    // Re-keyed only when a different key is asked for, so the copy then opens with keyFor; an
    // empty keyFor leaves it on the password.
    if (!keyFor.isEmpty() && keyFor != password) {
        copy->rekey(keyFor);
    }
}

}  // namespace store
