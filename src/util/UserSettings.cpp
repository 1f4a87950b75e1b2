/*
 * Loads and saves each user's settings in an INI file. The support addresses fall back on the
 * program-wide settings, and every other value falls back on a built-in default. load never fails:
 * a missing, empty or out-of-range value is replaced. save writes every field back and checks that
 * the file was written.
 */
#include "util/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "util/AppPaths.h"
#include "util/ProgramSettings.h"

namespace util {

namespace {

const QString kSupportMail = QStringLiteral("assistenza/posta");
const QString kWebSite = QStringLiteral("assistenza/sito");
const QString kPdfFolder = QStringLiteral("stampe/cartellaPdf");
const QString kDeadlineDays = QStringLiteral("scadenze/giorni");
const QString kAutoBackup = QStringLiteral("backup/automatico");
const QString kBackupFolder = QStringLiteral("backup/cartella");
const QString kBackupCopies = QStringLiteral("backup/copie");

// The relative path joined to the user's Documents folder, with the platform's separators.
QString documentsFolder(const QString& relative) {
    return QDir::toNativeSeparators(
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(relative));
}

}  // namespace

QString UserSettings::defaultPdfFolder() {
    return documentsFolder(QStringLiteral("VellaroD2/POS"));
}

QString UserSettings::defaultBackupFolder() {
    return documentsFolder(QStringLiteral("VellaroD2/BackUp"));
}

UserSettings UserSettings::load() {
    QString ignored;  // a missing program settings file is reported by start-up
    const ProgramSettings program = ProgramSettings::load(AppPaths::programSettingsFile(), &ignored);
    const QSettings file(AppPaths::userSettingsFile(), QSettings::IniFormat);
    UserSettings settings;
    // The program's value is used only when the key is absent; a key present with empty text stays
    // empty. save writes both keys, so after a user's first save, later changes to the program's
    // settings no longer reach that user.
    settings.supportMail = file.value(kSupportMail, program.supportMail).toString().trimmed();
    settings.webSite = file.value(kWebSite, program.webSite).toString().trimmed();
    settings.pdfFolder = file.value(kPdfFolder).toString().trimmed();
    if (settings.pdfFolder.isEmpty()) {
        settings.pdfFolder = defaultPdfFolder();
    }
    bool ok = false;
    // A missing or non-numeric value leaves ok false and gives the default. 0 days is accepted,
    // and 366 is not.
    const int days = file.value(kDeadlineDays).toInt(&ok);
    settings.deadlineDays = ok && days >= 0 && days <= kMaxDeadlineDays ? days : kDefaultDeadlineDays;
    settings.autoBackup = file.value(kAutoBackup, false).toBool();
    settings.backupFolder = file.value(kBackupFolder).toString().trimmed();
    if (settings.backupFolder.isEmpty()) {
        settings.backupFolder = defaultBackupFolder();
    }
    // ok is reused here. Copies must lie in 1..99, so 0 or 100 gives the default of 5.
    const int copies = file.value(kBackupCopies).toInt(&ok);
    settings.backupCopies = ok && copies >= 1 && copies <= kMaxBackupCopies ? copies : kDefaultBackupCopies;
    return settings;
}

bool UserSettings::save(QString* error) const {
    const QString path = AppPaths::userSettingsFile();
    // The file's folder is created first, for a user who has never saved.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings file(path, QSettings::IniFormat);
    file.setValue(kSupportMail, supportMail.trimmed());
    file.setValue(kWebSite, webSite.trimmed());
    file.setValue(kPdfFolder, pdfFolder.trimmed());
    file.setValue(kDeadlineDays, deadlineDays);
    file.setValue(kAutoBackup, autoBackup);
    file.setValue(kBackupFolder, backupFolder.trimmed());
    file.setValue(kBackupCopies, backupCopies);
    // sync writes at once, so status() reports a failed write now rather than at a later flush.
    file.sync();
    if (file.status() != QSettings::NoError) {
        if (error) {
            *error = QStringLiteral("Impossibile salvare le impostazioni nel file «%1».")
                         .arg(QDir::toNativeSeparators(path));
        }
        return false;
    }
    return true;
}

}  // namespace util
