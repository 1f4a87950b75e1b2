/*
 * Runs the frame's office commands by key: settings with the password change, backup, restore and
 * the registry imports. Restore and the password change share one path: each takes exclusive use
 * of the data root, closes every window and the database through releaseData(), changes the files,
 * then reopens them with reopenData(), which also rebuilds the works tree. ArchiveKey supplies the
 * password in use, and each failure is shown through Seams::prompts() before the method returns.
 * The object is a QObject child of the frame, which deletes it with itself.
 */
#include "app/OfficeCommands.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <optional>

#include "app/BackgroundWork.h"
#include "app/DatabasePasswordDialog.h"
#include "app/ImportDialog.h"
#include "app/MainWindow.h"
#include "app/SettingsDialog.h"
#include "store/ArchiveKey.h"
#include "store/BackupReader.h"
#include "store/BackupRestore.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "store/ImportProfile.h"
#include "store/RestoreSession.h"
#include "util/AppPaths.h"
#include "util/DatabasePassword.h"
#include "util/ExclusiveArchiveUse.h"
#include "util/ProgramName.h"
#include "util/ProgramSettings.h"
#include "util/Seams.h"
#include "util/UserSettings.h"

namespace app {

namespace {

// The title of the prompts that are not tied to one command: the password change and the reopening
// of the data.
const QString kTitle = util::programTitle();

}  // namespace

OfficeCommands::OfficeCommands(MainWindow* frame) : QObject(frame), frame_(frame) {}

// The three fixed keys come first, then one key per import profile, in the order
// ImportProfile::all() gives them.
QStringList OfficeCommands::keys() {
    QStringList keys{QStringLiteral("impostazioni"), QStringLiteral("backup"), QStringLiteral("ripristino")};
    for (const store::ImportProfile& profile : store::ImportProfile::all()) {
        keys << profile.key;
    }
    return keys;
}

// A key that is neither a fixed key nor an import profile's key does nothing; an import opens its
// profile's dialog modally over the frame.
void OfficeCommands::run(const QString& key) {
    if (key == QStringLiteral("impostazioni")) {
        showSettings();
    } else if (key == QStringLiteral("backup")) {
        backUp();
    } else if (key == QStringLiteral("ripristino")) {
        restore();
    } else if (const store::ImportProfile* profile = store::ImportProfile::forKey(key)) {
        ImportDialog dialog(*profile, frame_);
        dialog.exec();
    }
}

// Fails before any copying when the archive password cannot be obtained. The data root, the
// password and the user settings file are written to the target while BackgroundWork shows the
// progress message; a failure it returns is shown with its message and the method returns false.
bool OfficeCommands::writeBackup(const QString& target, const QString& title) {
    const store::ArchiveKey::Result password = store::ArchiveKey::current();
    if (!password.error.isEmpty()) {
        util::Seams::prompts().error(title, password.error);
        return false;
    }
    const store::BackupWriter::Source source{util::AppPaths::dataRoot(), password.password,
                                             util::AppPaths::userSettingsFile()};
    const auto failure = BackgroundWork::run(frame_, title, QStringLiteral("Copia dei dati in corso..."),
                                             [&source, &target](const BackgroundWork::Progress& progress) {
                                                 store::BackupWriter::write(source, target, progress);
                                             });
    if (failure) {
        util::Seams::prompts().error(title, failure->message());
        return false;
    }
    return true;
}

void OfficeCommands::backUp() {
    const QString title = QStringLiteral("Backup");
    const util::UserSettings settings = util::UserSettings::load();
    // The proposed file is in the user's backup folder, named from the current time; the false
    // flag here and the true flag in backupAtExit() are the only difference between the two names.
    const QString proposed =
        QDir(settings.backupFolder).filePath(store::BackupWriter::fileName(QDateTime::currentDateTime(), false));
    QString target = util::Seams::files().saveFile(title, proposed, store::BackupWriter::kFilter);
    // An empty name means the save dialog was cancelled.
    if (target.isEmpty()) {
        return;
    }
    // The extension is appended only when the chosen name does not already end with it, in any
    // case, so a name typed without it still gets a backup file of the right kind.
    if (!target.endsWith(store::BackupWriter::kExtension, Qt::CaseInsensitive)) {
        target += store::BackupWriter::kExtension;
    }
    if (writeBackup(target, title)) {
        util::Seams::prompts().information(
            title, QStringLiteral("Backup completato\n\nIl file «%1» contiene i dati, i testi di aiuto, le schede "
                                  "di sicurezza, le regole della ditta e le impostazioni, ed è stato verificato.")
                       .arg(QDir::toNativeSeparators(target)));
    }
}

void OfficeCommands::backupAtExit() {
    const util::UserSettings settings = util::UserSettings::load();
    // Nothing is written when the user has turned the automatic backup off, or when the database
    // was never opened.
    if (!settings.autoBackup || !store::DataStore::isOpen()) {
        return;
    }
    const QString target =
        QDir(settings.backupFolder).filePath(store::BackupWriter::fileName(QDateTime::currentDateTime(), true));
    if (writeBackup(target, QStringLiteral("Backup automatico"))) {
        // Old automatic backups are pruned down to backupCopies only after a successful write, so
        // a failed backup never removes an older copy.
        store::BackupWriter::prune(settings.backupFolder, settings.backupCopies);
    }
}

void OfficeCommands::restore() {
    const QString title = QStringLiteral("Ripristina da Backup");
    const QString file =
        util::Seams::files().openFile(title, util::UserSettings::load().backupFolder, store::BackupWriter::kFilter);
    if (file.isEmpty()) {
        return;
    }
    // The password in use is needed twice: to read the backup and, later, for the swap and the
    // reopening.
    const store::ArchiveKey::Result current = store::ArchiveKey::current();
    if (!current.error.isEmpty()) {
        util::Seams::prompts().error(title, current.error);
        return;
    }
    const QString dataRoot = util::AppPaths::dataRoot();
    // The exclusive use lives until the function returns, across the extraction, the swap and the
    // reopening.
    const util::ExclusiveArchiveUse exclusive(dataRoot, util::programTitle() + QStringLiteral(": ripristino"));
    if (!exclusive.taken()) {
        util::Seams::prompts().error(title, exclusive.refusal() + QStringLiteral(" Nulla è stato cambiato."));
        return;
    }
    // Held in an optional so that the session can be built inside the try, where its constructor
    // may throw, and used after it.
    std::optional<store::RestoreSession> session;
    try {
        session.emplace(dataRoot);
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(title, e.message());
        return;
    }
    const QString staging = session->staging();
    store::BackupManifest manifest;
    // Extracts the backup into the staging folder with the given password, alongside the password
    // in use, and fills the manifest; the failure, if any, is what BackgroundWork::run() returns.
    const auto check = [&](const QString& password) {
        return BackgroundWork::run(
            frame_, title, QStringLiteral("Verifica del backup in corso..."), [&](const BackgroundWork::Progress&) {
                manifest = store::BackupReader::extract(file, staging, password, current.password);
            });
    };
    auto failure = check(current.password);
    // Only a wrong password gets a second try: the staging folder is emptied first, and the text
    // typed is turned into the backup's key by keyOfBackup(). Any other failure goes straight to
    // the error below.
    if (failure && failure->reason() == store::DatabaseError::Reason::WrongPassword) {
        // A backup of before a password change, or of another installation: its own password opens it.
        QDir(staging).removeRecursively();
        const auto typed = util::Seams::prompts().password(
            title, QStringLiteral("Il backup è protetto da una password diversa da quella in uso.\n"
                                  "Scrivere la password con cui è stato fatto, oppure la chiave di ripristino del "
                                  "foglio di ripristino dell'installazione che lo ha fatto:"));
        // Cancelled: the staging folder has already been removed, so nothing is left behind.
        if (!typed) {
            return;
        }
        const std::optional<QString> key = store::ArchiveKey::keyOfBackup(file, *typed);
        if (key) {
            failure = check(*key);
        } else {
            // A typed text that yields no key becomes a WrongPassword failure like the first one,
            // so the common path below reports it and cleans up.
            failure = store::DatabaseError(QStringLiteral("La password o la chiave di ripristino non apre il backup "
                                                          "«%1». I dati in uso non sono stati toccati.")
                                               .arg(QDir::toNativeSeparators(file)),
                                           store::DatabaseError::Reason::WrongPassword);
        }
    }
    // Every way out after the extraction removes the staging folder, so a refused or failed
    // restore leaves only the data in use.
    if (failure) {
        QDir(staging).removeRecursively();
        util::Seams::prompts().error(title, failure->message());
        return;
    }
    // The backup's time, as day/month/year hours:minutes, is shown in the question and in the
    // final message.
    const QString made = manifest.made.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (!util::Seams::prompts().question(
            title,
            QStringLiteral("Il backup del %1 è integro.\nRipristinandolo, i dati attuali saranno sostituiti "
                           "da quelli del backup (una copia dei dati attuali resta nella cartella dei dati).\n"
                           "Continuare?")
                .arg(made),
            util::Prompts::Icon::Warning)) {
        QDir(staging).removeRecursively();
        return;
    }
    // releaseData() fails when a window refuses to close; the database is then still open and
    // untouched.
    if (!releaseData()) {
        QDir(staging).removeRecursively();
        util::Seams::prompts().warning(
            title, QStringLiteral("Il ripristino non è stato fatto: chiudere prima le finestre aperte."));
        return;
    }
    QString safety;
    try {
        // The swap returns the folder where the replaced data were kept. When it throws, the
        // staging folder is removed and the data are reopened with the password in use, so the
        // program goes on with what it had.
        safety = store::BackupRestore::swap(dataRoot, staging, util::AppPaths::userSettingsFile(), current.password);
    } catch (const store::DatabaseError& e) {
        QDir(staging).removeRecursively();
        reopenData(current.password);
        util::Seams::prompts().error(title, e.message());
        return;
    }
    // A reopening failure has already been shown by reopenData(), so only the success is reported
    // here.
    if (reopenData(current.password)) {
        util::Seams::prompts().information(
            title, QStringLiteral("Ripristino completato: i dati sono quelli del backup del %1.\nI dati sostituiti "
                                  "sono stati conservati nella cartella «%2».")
                       .arg(made, QDir::toNativeSeparators(safety)));
    }
}

void OfficeCommands::showSettings() {
    SettingsDialog dialog(
        util::UserSettings::load(), [this] { showPasswordChange(); }, frame_);
    dialog.exec();
}

void OfficeCommands::showPasswordChange() {
    DatabasePasswordDialog dialog(
        [this](const QString& current, const QString& next) { return changePassword(current, next); },
        frame_->isVisible() ? static_cast<QWidget*>(frame_) : nullptr);
    if (dialog.exec() == QDialog::Accepted) {
        util::Seams::prompts().information(kTitle, QStringLiteral("La password del database è stata cambiata."));
    }
}

// The checks run from the cheapest to the most intrusive: the rules on the new password, the
// program settings, the key in use, the current password, equality with it, and exclusive use, all
// before any file is closed. An empty string is returned on success.
QString OfficeCommands::changePassword(const QString& current, const QString& next) {
    if (const QString refusal = util::DatabasePassword::refusalOf(next); !refusal.isEmpty()) {
        return QStringLiteral("Attenzione! ") + refusal;
    }
    QString error;
    const util::ProgramSettings program = util::ProgramSettings::load(util::AppPaths::programSettingsFile(), &error);
    if (!error.isEmpty()) {
        return error;
    }
    const QString dataRoot = util::AppPaths::dataRoot();
    const store::ArchiveKey::Result inUse = store::ArchiveKey::of(dataRoot, program);
    if (!inUse.error.isEmpty()) {
        return inUse.error;
    }
    if (!store::ArchiveKey::isCurrentPassword(dataRoot, program, current)) {
        return QStringLiteral("Attenzione! La password attuale non è corretta.");
    }
    if (next == current) {
        return QStringLiteral("Attenzione! La nuova password è uguale a quella attuale.");
    }
    const util::ExclusiveArchiveUse exclusive(dataRoot,
                                              util::programTitle() + QStringLiteral(": cambio della password"));
    if (!exclusive.taken()) {
        return exclusive.refusal() + QStringLiteral(" La password non è stata cambiata.");
    }
    // An archive with a key of its own keeps it: only the envelope changes, with the files open.
    const bool reKey = !inUse.ownKey;
    if (reKey && !releaseData()) {
        return QStringLiteral("La password non è stata cambiata: chiudere prima le finestre aperte.");
    }
    QString failure;
    try {
        store::ArchiveKey::changePassword(dataRoot, program, next);
    } catch (const store::DatabaseError& e) {
        // The prefix is added only when the message lacks it, so the reason never begins twice
        // with the same words.
        failure = e.message().startsWith(QLatin1String("La password non è stata cambiata"))
                      ? e.message()
                      : QStringLiteral("La password non è stata cambiata: %1").arg(e.message());
    }
    if (reKey) {
        // The data are reopened even after a failure, with the password read again from the
        // archive, so the files open with whichever key they ended up with.
        reopenData(store::ArchiveKey::of(dataRoot, program).password);
    }
    return failure;
}

bool OfficeCommands::releaseData() {
    QMdiArea* area = frame_->mdiArea();
    // A window may refuse to close; if any is left the database stays open and false is returned.
    area->closeAllSubWindows();
    if (!area->subWindowList().isEmpty()) {
        return false;
    }
    store::DataStore::close();
    return true;
}

// Opens the database at the data root with the given password; on an error the message is shown
// and false is returned. On success the side bar is rebuilt with the works tree, since the old
// tree was built from the closed files.
bool OfficeCommands::reopenData(const QString& password) {
    try {
        store::DataStore::open(util::AppPaths::dataRoot(), password);
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kTitle, e.message());
        return false;
    }
    frame_->showWorksTree();
    return true;
}

}  // namespace app
