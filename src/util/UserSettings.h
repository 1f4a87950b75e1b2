#pragma once

#include <QString>

namespace util {

// The settings each user keeps for himself ("Impostazioni"), in the user's application-data
// folder. The support addresses the user has not set come from the program's settings
// (vellaro.ini); they may be empty, and the commands that use them then say so.
struct UserSettings {
    static constexpr int kDefaultDeadlineDays = 60;
    static constexpr int kMaxDeadlineDays = 365;
    static constexpr int kDefaultBackupCopies = 5;
    static constexpr int kMaxBackupCopies = 99;

    QString supportMail;
    QString webSite;
    QString pdfFolder;                        // where the POS and its cards are proposed to be saved
    int deadlineDays = kDefaultDeadlineDays;  // the warning window of the deadlines
    bool autoBackup = false;                  // a backup when the program ends
    QString backupFolder;
    int backupCopies = kDefaultBackupCopies;  // automatic backups kept in the folder

    static QString defaultPdfFolder();
    static QString defaultBackupFolder();

    static UserSettings load();
    // Writes every value; false (with the reason in Italian) when the file could not be written.
    bool save(QString* error) const;
};

}  // namespace util
