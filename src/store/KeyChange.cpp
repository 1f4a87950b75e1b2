/*
 * Carries out and recovers the key change of a data root's work and lookup files, with the journal
 * file as the only trace of an unfinished change. run checks both files, writes the journal, calls
 * prepare, re-keys work then lookup, calls commit and removes the journal. recover reads the
 * journal, has the Planner rebuild the plan, then commits or rolls back by the key that opens the
 * files. A process-wide hook is reached after each step, so tests can stop the change at any of
 * them.
 */
#include "store/KeyChange.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/SchemaUpgrade.h"

namespace store {

const QString KeyChange::kFileName = QStringLiteral("cambio-chiave.json");

namespace {

std::function<void(KeyChange::Step)>& fault() {
    static std::function<void(KeyChange::Step)> hook;
    return hook;
}

void reach(KeyChange::Step step) {
    if (fault()) {
        fault()(step);
    }
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The work file comes first, then lookup; recover relies on this order.
QStringList filesOf(const QString& dataRoot) {
    return {DataStore::workPath(dataRoot), DataStore::lookupPath(dataRoot)};
}

// True when the key opens the file, false when it is not the file's key; other failures (a file
// held by another program, a missing file) are thrown.
bool opensWith(const QString& path, const QString& key) {
    // The opened database is dropped at once; only whether opening succeeded matters.
    try {
        Database::open(path, key);
        return true;
    } catch (const DatabaseError& e) {
        if (e.reason() == DatabaseError::Reason::WrongPassword) {
            return false;
        }
        throw;
    }
}

void reKey(const QString& path, const QString& from, const QString& to) {
    Database::open(path, from)->rekey(to);
}

void writeJournal(const QString& dataRoot, const QJsonObject& record) {
    const QString path = KeyChange::journalPath(dataRoot);
    QSaveFile file(path);
    const QByteArray json = QJsonDocument(record).toJson(QJsonDocument::Compact);
    // QSaveFile writes to a temporary file and replaces the journal only on commit, so a crash
    // never leaves a partial journal.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        throw DatabaseError(QStringLiteral("Impossibile scrivere «%1» (%2): la chiave dei database non è stata "
                                           "cambiata.")
                                .arg(native(path), file.errorString()));
    }
}

// Every file on the new key goes back to the old one, then what was prepared is undone and the
// journal removed.
void rollBack(const QString& dataRoot, const KeyChange::Plan& plan) {
    for (const QString& path : filesOf(dataRoot)) {
        // Each file is judged on its own. A file already on the old key is left alone, so a
        // roll-back after only the work file was re-keyed touches just that file.
        if (opensWith(path, plan.to)) {
            reKey(path, plan.to, plan.from);
        } else if (!opensWith(path, plan.from)) {
            // Throwing here skips abandon and the journal removal, so the journal stays for the
            // next try.
            throw DatabaseError(QStringLiteral("Il file di database «%1» non si apre né con la chiave precedente né "
                                               "con quella nuova: il cambio della chiave non può essere completato.")
                                    .arg(native(path)));
        }
    }
    if (plan.abandon) {
        plan.abandon();
    }
    QFile::remove(KeyChange::journalPath(dataRoot));
}

}  // namespace

QString KeyChange::journalPath(const QString& dataRoot) {
    return QDir(dataRoot).filePath(kFileName);
}

bool KeyChange::isPending(const QString& dataRoot) {
    return QFile::exists(journalPath(dataRoot));
}

void KeyChange::setFaultForTests(std::function<void(Step)> hook) {
    fault() = std::move(hook);
}

void KeyChange::run(const QString& dataRoot, const Plan& plan) {
    {
        auto work = Database::open(DataStore::workPath(dataRoot), plan.from);
        auto lookup = Database::open(DataStore::lookupPath(dataRoot), plan.from);
        SchemaUpgrade(Schema::Work).refuseNewer(*work);
        SchemaUpgrade(Schema::Lookup).refuseNewer(*lookup);
    }
    writeJournal(dataRoot, plan.record);
    reach(Step::Recorded);
    // Only DatabaseError is caught. Any other exception, such as one a test hook throws, skips the
    // roll-back and leaves the journal, as a crash would.
    try {
        if (plan.prepare) {
            plan.prepare();
        }
        reach(Step::Prepared);
        reKey(DataStore::workPath(dataRoot), plan.from, plan.to);
        reach(Step::WorkReKeyed);
        reKey(DataStore::lookupPath(dataRoot), plan.from, plan.to);
        reach(Step::LookupReKeyed);
        if (plan.commit) {
            plan.commit();
        }
        reach(Step::Committed);
    } catch (const DatabaseError&) {
        try {
            rollBack(dataRoot, plan);
        } catch (const DatabaseError&) {
            // The journal stays: the next start finishes the undoing.
        }
        // The original error is rethrown whether or not the roll-back worked.
        throw;
    }
    QFile::remove(journalPath(dataRoot));
}

KeyChange::Outcome KeyChange::recover(const QString& dataRoot, const Planner& planner) {
    QFile journal(journalPath(dataRoot));
    if (!journal.exists()) {
        return Outcome::Nothing;
    }
    if (!journal.open(QIODevice::ReadOnly)) {
        throw DatabaseError(
            QStringLiteral("Impossibile leggere «%1»: %2").arg(native(journal.fileName()), journal.errorString()));
    }
    const QJsonObject record = QJsonDocument::fromJson(journal.readAll()).object();
    journal.close();
    const Plan plan = planner(record);
    const QStringList files = filesOf(dataRoot);
    // Completed needs the new key on both files. Any other mix is rolled back, and rollBack throws
    // when a file opens with neither key.
    if (opensWith(files.at(0), plan.to) && opensWith(files.at(1), plan.to)) {
        if (plan.commit) {
            plan.commit();
        }
        QFile::remove(journalPath(dataRoot));
        return Outcome::Completed;
    }
    rollBack(dataRoot, plan);
    return Outcome::RolledBack;
}

}  // namespace store
