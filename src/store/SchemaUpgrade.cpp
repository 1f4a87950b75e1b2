#include "store/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/EngineFileCopy.h"
#include "store/Transaction.h"
#include "util/FileErrorText.h"

namespace store {

namespace {

const char* const kUserVersion = "PRAGMA user_version";
const QString kProgramSteps = QStringLiteral(":/schema/upgrades");
// A commit that slipped in between emptying the log and taking the lock makes the upgrade try again.
constexpr int kCopyAttempts = 3;

QString& builtInRoot() {
    static QString root;
    return root;
}

QString folderOf(Schema schema) {
    return schema == Schema::Work ? QStringLiteral("work") : QStringLiteral("lookup");
}

QString nativeName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The first word of a statement, past blanks and comments, in capitals.
QString firstWord(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size()) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < sql.size() && sql.at(end).isLetter()) {
        ++end;
    }
    return sql.mid(i, end - i).toUpper();
}

// A step changes tables and rows only: the transaction, the recorded version and the file's
// settings belong to the upgrade.
QString refusalOfStepStatement(const QString& sql) {
    static const QStringList allowed{QStringLiteral("CREATE"),  QStringLiteral("ALTER"),  QStringLiteral("DROP"),
                                     QStringLiteral("INSERT"),  QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                     QStringLiteral("REPLACE"), QStringLiteral("WITH"),   QStringLiteral("SELECT")};
    if (allowed.contains(firstWord(sql))) {
        return {};
    }
    return QStringLiteral("un passo di aggiornamento non può contenere «%1»").arg(sql.left(60));
}

bool logIsEmpty(const QString& databasePath) {
    const QFileInfo log(databasePath + QStringLiteral("-wal"));
    return !log.exists() || log.size() == 0;
}

// Copies the open database file beside itself, all or nothing, keeping the engine's locks on it;
// empty text on success, else why, in Italian.
QString copyFile(const QString& from, const QString& to) {
    const std::error_code error = EngineFileCopy::copy(from, to);
    return error ? util::FileErrorText::causeFor(to, error) : QString();
}

// Keeps the changes of the next transaction out of the file until it commits: with a rollback
// journal, a change bigger than the page cache goes into the file early, and a rollback puts back
// pages equal in content but enciphered anew, so no longer the same bytes.
class NoSpill {
public:
    explicit NoSpill(Database& db) : db_(db) { db_.executeScript(QStringLiteral("PRAGMA cache_spill = OFF")); }
    ~NoSpill() {
        try {
            db_.executeScript(QStringLiteral("PRAGMA cache_spill = ON"));
        } catch (const DatabaseError&) {
        }
    }
    NoSpill(const NoSpill&) = delete;
    NoSpill& operator=(const NoSpill&) = delete;

private:
    Database& db_;
};

}  // namespace

SchemaUpgrade::SchemaUpgrade(Schema schema) {
    const QString root = builtInRoot().isEmpty() ? kProgramSteps : builtInRoot();
    load(QDir(root).filePath(folderOf(schema)));
}

SchemaUpgrade::SchemaUpgrade(const QString& stepsFolder) {
    load(stepsFolder);
}

void SchemaUpgrade::setBuiltInStepsRoot(const QString& folder) {
    builtInRoot() = folder;
}

void SchemaUpgrade::load(const QString& stepsFolder) {
    static const QRegularExpression stepName(QStringLiteral("^(\\d{4})\\.sql$"));
    const QDir folder(stepsFolder);
    int expected = 2;
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = stepName.match(name);
        if (!match.hasMatch() || match.captured(1).toInt() != expected) {
            throw DatabaseError(QStringLiteral("Il passo di aggiornamento «%1» di «%2» è fuori posto: i passi sono "
                                               "0002.sql, 0003.sql e così via, senza salti.")
                                    .arg(name, nativeName(stepsFolder)));
        }
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw DatabaseError(QStringLiteral("Impossibile leggere il passo di aggiornamento «%1»: %2")
                                    .arg(nativeName(file.fileName()), file.errorString()));
        }
        steps_.append({expected, name, QString::fromUtf8(file.readAll())});
        ++expected;
    }
}

int SchemaUpgrade::versionOf(Database& db) {
    return qMax(1, db.scalar(kUserVersion).toInt());
}

QString SchemaUpgrade::safetyCopyPath(const QString& databasePath, int version) {
    return databasePath + QStringLiteral(".v%1.bak").arg(version);
}

void SchemaUpgrade::refuseNewer(Database& db) const {
    const int version = versionOf(db);
    if (version > latestVersion()) {
        throw DatabaseError(
            QStringLiteral("Il file di database «%1» è stato aggiornato da una versione più recente di "
                           "Vellaro (versione dei dati %2; questo programma arriva alla %3). Installare "
                           "l'ultima versione del programma. Il file non è stato modificato.")
                .arg(nativeName(db.path()))
                .arg(version)
                .arg(latestVersion()),
            DatabaseError::Reason::TooNew);
    }
}

bool SchemaUpgrade::isUpToDate(Database& db) const {
    return versionOf(db) == latestVersion();
}

SchemaUpgrade::Outcome SchemaUpgrade::bringUpToDate(Database& db) const {
    refuseNewer(db);
    const int latest = latestVersion();
    const int found = versionOf(db);
    if (found == latest) {
        return {found, found, {}};
    }
    if (db.isReadOnly()) {
        throw DatabaseError(upgradeFailed(db, found, QStringLiteral("il file è protetto in scrittura")),
                            DatabaseError::Reason::UpgradeFailed);
    }
    for (int attempt = 1;; ++attempt) {
        // The copy must hold every committed change: a write-ahead log is first emptied into the
        // file, and the copy is made only if no other program saved before the lock was taken.
        const bool logEmptied = db.checkpoint();
        const NoSpill noSpill(db);    // set outside the transaction, or the engine ignores it
        Transaction transaction(db);  // the write lock: no other program saves until the end
        refuseNewer(db);
        const int from = versionOf(db);
        if (from == latest) {
            return {from, from, {}};  // another program upgraded it meanwhile
        }
        if (logEmptied && logIsEmpty(db.path())) {
            const QString copy = safetyCopyPath(db.path(), from);
            const QString copyError = copyFile(db.path(), copy);
            if (!copyError.isEmpty()) {
                throw DatabaseError(upgradeFailed(db, from,
                                                  QStringLiteral("impossibile scrivere la copia di sicurezza «%1» (%2)")
                                                      .arg(nativeName(copy), copyError)),
                                    DatabaseError::Reason::UpgradeFailed);
            }
            runSteps(db, from);
            transaction.commit();
            return {from, latest, copy};
        }
        if (attempt == kCopyAttempts) {
            throw DatabaseError(Database::inUseMessage(db.path()), DatabaseError::Reason::InUse);
        }
    }
}

void SchemaUpgrade::applySteps(Database& db) const {
    Transaction transaction(db);
    runSteps(db, versionOf(db));
    transaction.commit();
}

void SchemaUpgrade::runSteps(Database& db, int from) const {
    for (const Step& step : steps_) {
        if (step.version <= from) {
            continue;
        }
        try {
            db.executeScript(step.sql, &refusalOfStepStatement);
        } catch (const DatabaseError& e) {
            if (e.reason() == DatabaseError::Reason::InUse) {
                throw;
            }
            throw DatabaseError(
                upgradeFailed(db, from, QStringLiteral("il passo %1 non è riuscito: %2").arg(step.name, e.message())),
                DatabaseError::Reason::UpgradeFailed);
        }
    }
    db.executeScript(QStringLiteral("PRAGMA user_version = %1").arg(latestVersion()));
}

QString SchemaUpgrade::upgradeFailed(Database& db, int from, const QString& why) const {
    const QString copy = safetyCopyPath(db.path(), from);
    return QStringLiteral(
               "Non è stato possibile aggiornare il file di database «%1» dalla versione %2 alla %3: %4. "
               "Il file è rimasto com'era%5. Vellaro non può continuare: rivolgersi all'assistenza.")
        .arg(nativeName(db.path()))
        .arg(from)
        .arg(latestVersion())
        .arg(why, QFileInfo::exists(copy) ? QStringLiteral("; la copia di sicurezza è «%1»").arg(nativeName(copy))
                                          : QString());
}

}  // namespace store
