/*
 * Exchanges the data in use for a backup already unpacked and proven in a staging folder, and
 * finishes or undoes an exchange that was interrupted. swap writes a journal first. For each
 * folder it moves the current one into a dated safety folder and the staged one into its place,
 * then replaces the settings files and, when given a password, opens both databases where they now
 * lie. Any failure leads to revert, which marks the journal Reverting and can be run again. At
 * start, recover completes an interrupted Swapping exchange or else reverts it.
 */
#include "store/BackupRestore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/KeyChange.h"
#include "store/KeyEnvelope.h"
#include "store/RestoreJournal.h"
#include "store/SchemaUpgrade.h"

namespace store {

namespace {

const QString kPasswordFile = QStringLiteral("talv64.DLL");
// The folders a restore exchanges, the database folder last: when it has taken its place the
// restore is done but for the settings files.
const QStringList kFolders{QStringLiteral("Testi"), QStringLiteral("SchedeSicurezza"), QStringLiteral("Regole"),
                           QStringLiteral("dbase")};
const QString kSettings = QStringLiteral("impostazioni");
const QString kUserSettings = QStringLiteral("utente/impostazioni.ini");

// A function-local static, so the hook exists before its first use; while it is empty every step
// runs.
BackupRestore::StepHook& hook() {
    static BackupRestore::StepHook stepHook;
    return stepHook;
}

// A hook that returns false makes the named step fail, taking the same path a real fault would.
bool step(const QString& name) {
    return !hook() || hook()(name);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool exists(const QString& path) {
    return QFileInfo::exists(path);
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed copy
// leaves the old file whole; false also when the source cannot be opened.
bool replaceFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    QSaveFile target(to);
    const QByteArray data = source.readAll();  // settings files: a few hundred bytes
    return target.open(QIODevice::WriteOnly) && target.write(data) == data.size() && target.commit();
}

// The paths of one restore.
struct Places {
    QDir root;
    QString staged;
    QString aside;
    QString userSettingsFile;

    // staged and aside are full paths, and these helpers map one folder name into the place in
    // use, the staging folder or the safety folder.
    QString current(const QString& folder) const { return root.filePath(folder); }
    QString incoming(const QString& folder) const { return QDir(staged).filePath(folder); }
    QString kept(const QString& folder) const { return QDir(aside).filePath(folder); }
};

// The journal keeps staging and aside as names relative to the root, so the same journal is
// resolved against whichever root is passed.
Places placesOf(const QString& dataRoot, const RestoreJournal& journal, const QString& userSettingsFile) {
    const QDir root(dataRoot);
    return {root, root.filePath(journal.staging), root.filePath(journal.aside), userSettingsFile};
}

// Each setting of the backup replaces the data root's, which is first kept aside (once: a second
// run after an interruption keeps the copy of the first). False when a file could not be written.
bool putSettings(const Places& places) {
    // In each line below the call comes before "&& ok", so every file is still tried after an
    // earlier failure.
    bool ok = true;
    const QDir settings(places.incoming(kSettings));
    // Only files at the top of the backup's settings folder are taken, and each lands directly in
    // the data root.
    for (const QFileInfo& setting : settings.entryInfoList(QDir::Files | QDir::Hidden)) {
        // The key material of this installation stays as it is (the restored copies are keyed to it).
        if (QStringList{kPasswordFile, KeyEnvelope::kFileName, KeyChange::kFileName}.contains(setting.fileName(),
                                                                                              Qt::CaseInsensitive)) {
            continue;
        }
        const QString current = places.root.filePath(setting.fileName());
        const QString kept = places.kept(kSettings + u'/' + setting.fileName());
        // For example, a second run after an interruption finds aside/impostazioni/x already kept
        // and does not overwrite it with the backup's x that the first run put in place.
        if (exists(current) && !exists(kept)) {
            ok = replaceFile(current, kept) && ok;
        }
        ok = replaceFile(setting.filePath(), current) && ok;
    }
    const QString userSettings = places.incoming(kUserSettings);
    // When no user settings path is given, the backup's user settings are left unused.
    if (exists(userSettings) && !places.userSettingsFile.isEmpty()) {
        const QString kept = places.kept(kUserSettings);
        if (exists(places.userSettingsFile) && !exists(kept)) {
            ok = replaceFile(places.userSettingsFile, kept) && ok;
        }
        ok = replaceFile(userSettings, places.userSettingsFile) && ok;
    }
    return ok;
}

bool takeBackSettings(const Places& places) {
    bool ok = true;
    const QDir kept(places.kept(kSettings));
    // Only kept settings go back; a backup setting with no former counterpart stays in the data
    // root.
    for (const QFileInfo& setting : kept.entryInfoList(QDir::Files | QDir::Hidden)) {
        ok = replaceFile(setting.filePath(), places.root.filePath(setting.fileName())) && ok;
    }
    if (exists(places.kept(kUserSettings)) && !places.userSettingsFile.isEmpty()) {
        ok = replaceFile(places.kept(kUserSettings), places.userSettingsFile) && ok;
    }
    return ok;
}

// Puts the data that were in use back in their place: the backup's folders go back into the
// staging folder, the kept ones return. Each move is made only when it is still to be made, so
// that it can run again after an interruption.
bool revert(const QString& dataRoot, RestoreJournal journal, const QString& userSettingsFile) {
    // Written before any move, so an interruption during the undo resumes as an undo and never as
    // a completion of the failed restore.
    journal.phase = RestoreJournal::Phase::Reverting;
    journal.write(dataRoot);
    const Places places = placesOf(dataRoot, journal, userSettingsFile);
    bool ok = takeBackSettings(places);
    // In reverse order, dbase is undone first, the last folder a swap puts in place.
    for (auto folder = journal.folders.crbegin(); folder != journal.folders.crend(); ++folder) {
        // The current folder goes back to staging only when staging no longer holds that folder,
        // that is, when the backup's copy had been moved in.
        if (!exists(places.incoming(*folder)) && exists(places.current(*folder))) {
            ok = QDir().rename(places.current(*folder), places.incoming(*folder)) && ok;
        }
        // A folder that did not exist before has nothing kept, so its place stays empty once the
        // backup's copy has left.
        if (exists(places.kept(*folder)) && !exists(places.current(*folder))) {
            ok = QDir().rename(places.kept(*folder), places.current(*folder)) && ok;
        }
    }
    // After any failed move the journal, safety folder and staging folder all stay, so the next
    // start can try again.
    if (ok) {
        RestoreJournal::clear(dataRoot);
        QDir(places.aside).removeRecursively();
        QDir(places.staged).removeRecursively();
    }
    return ok;
}

// Completes an interrupted exchange whose backup had been proven: what is still in the staging
// folder takes its place, what it replaces goes aside.
bool complete(const QString& dataRoot, const RestoreJournal& journal, const QString& userSettingsFile) {
    const Places places = placesOf(dataRoot, journal, userSettingsFile);
    // mkpath also succeeds when the safety folder already exists from the interrupted run.
    QDir().mkpath(places.aside);
    for (const QString& folder : journal.folders) {
        // Folders exchanged before the interruption are no longer in staging and are skipped.
        if (!exists(places.incoming(folder))) {
            continue;
        }
        // Rather than overwrite a copy already kept, completion gives up, and recover then falls
        // back to revert.
        if (exists(places.current(folder)) &&
            (exists(places.kept(folder)) || !QDir().rename(places.current(folder), places.kept(folder)))) {
            return false;
        }
        if (!QDir().rename(places.incoming(folder), places.current(folder))) {
            return false;
        }
    }
    if (!putSettings(places)) {
        return false;
    }
    // The safety folder stays: it holds the replaced data that recover's message points to.
    RestoreJournal::clear(dataRoot);
    QDir(places.staged).removeRecursively();
    return true;
}

// Both database files open with the password in their new place, at this program's version.
void checkInPlace(const QString& dataRoot, const QString& password) {
    // Paths come from DataStore, so the files are checked where the program will open them, not
    // where they were staged.
    auto work = Database::open(DataStore::workPath(dataRoot), password);
    auto lookup = Database::open(DataStore::lookupPath(dataRoot), password);
    for (const auto& [db, schema] : {std::pair{work.get(), Schema::Work}, std::pair{lookup.get(), Schema::Lookup}}) {
        // Each file is judged by the schema of its own role: the work file by Schema::Work, the
        // lookup file by Schema::Lookup.
        if (!SchemaUpgrade(schema).isUpToDate(*db)) {
            throw DatabaseError(QStringLiteral("il file «%1» non è alla versione dei dati di questo programma")
                                    .arg(native(db->path())));
        }
    }
}

// The journal's staging and aside names must each be a single name inside the root, so a damaged
// journal cannot point renames or removeRecursively elsewhere.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String("..") &&
           name != QLatin1String(".");
}

}  // namespace

void BackupRestore::setStepHook(StepHook stepHook) {
    hook() = std::move(stepHook);
}

QString BackupRestore::stagingFolder(const QString& dataRoot) {
    return QDir(dataRoot).filePath(QStringLiteral("ripristino-in-corso"));
}

QString BackupRestore::swap(const QString& dataRoot, const QString& staged, const QString& userSettingsFile,
                            const QString& password) {
    const QDir root(dataRoot);
    // Resolution is one second; when that name is taken, a second restore in the same second gets
    // " (2)", a third " (3)".
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    QString safety = root.filePath(QStringLiteral("Dati prima del ripristino %1").arg(stamp));
    for (int n = 2; exists(safety); ++n) {
        safety = root.filePath(QStringLiteral("Dati prima del ripristino %1 (%2)").arg(stamp).arg(n));
    }
    RestoreJournal journal;
    // recover accepts only plain names, so staged and the safety folder must sit directly in the
    // data root.
    journal.staging = root.relativeFilePath(staged);
    journal.aside = root.relativeFilePath(safety);
    // Only folders the backup holds are exchanged; hadBefore records which of them exist now and
    // must be set aside.
    for (const QString& folder : kFolders) {
        if (exists(QDir(staged).filePath(folder))) {
            journal.folders << folder;
            if (exists(root.filePath(folder))) {
                journal.hadBefore << folder;
            }
        }
    }
    // Nothing has moved yet, so a failure here needs no revert.
    if (!step(QStringLiteral("journal")) || !journal.write(dataRoot)) {
        throw DatabaseError(QStringLiteral("Impossibile scrivere «%1» nella cartella dei dati. Nulla è stato cambiato.")
                                .arg(native(RestoreJournal::path(dataRoot))));
    }
    const Places places = placesOf(dataRoot, journal, userSettingsFile);
    QString failure;
    // From here on a failure is recorded rather than thrown, so one path undoes whatever was
    // already moved.
    if (!step(QStringLiteral("set-aside")) || !QDir().mkpath(safety)) {
        failure = QStringLiteral("impossibile creare la cartella «%1» per i dati in uso").arg(native(safety));
    }
    for (const QString& folder : std::as_const(journal.folders)) {
        if (!failure.isEmpty()) {
            break;
        }
        // Per folder: set aside the current one if it existed, then move the staged one in. If the
        // second rename fails after the first worked, the place stays empty until revert brings
        // the kept folder back.
        const bool moved =
            (!journal.hadBefore.contains(folder) ||
             (step(QStringLiteral("aside:") + folder) && QDir().rename(places.current(folder), places.kept(folder)))) &&
            step(QStringLiteral("in:") + folder) && QDir().rename(places.incoming(folder), places.current(folder));
        if (!moved) {
            failure = folder == QStringLiteral("dbase")
                          ? QStringLiteral(
                                "i file di database in «%1» sono in uso (un altro programma o un altro "
                                "utente di Vellaro li tiene aperti) e non possono essere sostituiti")
                                .arg(native(places.current(folder)))
                          : QStringLiteral("la cartella «%1» è in uso e non può essere sostituita")
                                .arg(native(places.current(folder)));
            break;
        }
    }
    if (failure.isEmpty() && (!step(QStringLiteral("settings")) || !putSettings(places))) {
        failure =
            QStringLiteral("i file delle impostazioni in «%1» non possono essere sostituiti").arg(native(dataRoot));
    }
    // Without a password the check in place is skipped.
    if (failure.isEmpty() && !password.isEmpty()) {
        try {
            if (!step(QStringLiteral("check"))) {
                throw DatabaseError(QStringLiteral("i dati ripristinati non si aprono"));
            }
            checkInPlace(dataRoot, password);
        } catch (const DatabaseError& e) {
            failure = QStringLiteral("i dati ripristinati non si aprono al loro posto (%1)").arg(e.message());
        }
    }
    if (!failure.isEmpty()) {
        // revert puts settings and folders back and, only when every move succeeds, clears the
        // journal and deletes both folders.
        if (revert(dataRoot, journal, userSettingsFile)) {
            throw DatabaseError(QStringLiteral("Il ripristino non è riuscito: %1. I dati in uso sono stati rimessi al "
                                               "loro posto: nulla è stato cambiato.")
                                    .arg(failure));
        }
        // Here the journal stays, so recover retries at the next start.
        throw DatabaseError(QStringLiteral("Il ripristino non è riuscito: %1, e non è stato possibile rimettere al "
                                           "loro posto tutti i dati in uso: sono conservati nella cartella «%2». Il "
                                           "programma riproverà al prossimo avvio.")
                                .arg(failure, native(safety)));
    }
    // The hook's answer is not used: the exchange is already done.
    step(QStringLiteral("done"));
    // Once the journal is cleared, recover can no longer undo the exchange; the safety folder is
    // returned so the caller can name it.
    RestoreJournal::clear(dataRoot);
    QDir(staged).removeRecursively();
    return safety;
}

QString BackupRestore::recover(const QString& dataRoot, const QString& userSettingsFile) {
    const std::optional<RestoreJournal> journal = RestoreJournal::read(dataRoot);
    if (!journal) {
        // Without a journal no exchange began, so a leftover staging folder holds only unpacked
        // files and is removed.
        if (exists(stagingFolder(dataRoot))) {
            QDir(stagingFolder(dataRoot)).removeRecursively();  // a check that never finished
        }
        return {};
    }
    // Each recorded folder must also be one of kFolders, so only the known folders are ever
    // renamed.
    bool sound = isPlainName(journal->staging) && isPlainName(journal->aside);
    for (const QString& folder : journal->folders) {
        sound = sound && kFolders.contains(folder);
    }
    if (!sound) {
        return QStringLiteral(
                   "Nella cartella dei dati c'è il diario di un ripristino interrotto («%1») che non si "
                   "riesce a leggere: controllare le cartelle «Dati prima del ripristino» e "
                   "rivolgersi all'assistenza.")
            .arg(native(RestoreJournal::path(dataRoot)));
    }
    const QString aside = native(QDir(dataRoot).filePath(journal->aside));
    // Only a Swapping journal is completed, since its backup had been proven; a Reverting journal,
    // or a completion that fails partway, goes on to revert, which also undoes what complete had
    // moved.
    if (journal->phase == RestoreJournal::Phase::Swapping && complete(dataRoot, *journal, userSettingsFile)) {
        return QStringLiteral(
                   "Il ripristino da backup interrotto alla chiusura precedente è stato completato: i "
                   "dati sono quelli del backup. I dati sostituiti sono conservati nella cartella «%1».")
            .arg(aside);
    }
    if (revert(dataRoot, *journal, userSettingsFile)) {
        return QStringLiteral(
            "Il ripristino da backup interrotto alla chiusura precedente è stato annullato: i dati "
            "sono quelli di prima del ripristino.");
    }
    return QStringLiteral(
               "Il ripristino da backup interrotto alla chiusura precedente non si è potuto né completare "
               "né annullare: i dati precedenti sono nella cartella «%1», quelli del backup in «%2». "
               "Chiudere gli altri programmi che usano la cartella dei dati e riavviare.")
        .arg(aside, native(QDir(dataRoot).filePath(journal->staging)));
}

}  // namespace store
