#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace app {

class MainWindow;

// The main window's office commands: the settings ("impostazioni"), the database password, the
// backup and its restore ("backup", "ripristino"), the backup at exit, and the imports of the
// registries ("impclienti", "impfornitori", "imppersonale", "impattrezzature", "impsostanzeper").
class OfficeCommands : public QObject {
    Q_OBJECT
public:
    explicit OfficeCommands(MainWindow* frame);

    // The keys of the commands, each one run() takes.
    static QStringList keys();
    void run(const QString& key);

    // Changes the database password of the running program: the windows are closed, both files
    // re-keyed and opened again. The reason in Italian when it did not happen.
    QString changePassword(const QString& current, const QString& next);
    // The automatic backup when the program ends, if the user's settings ask for it; the oldest
    // automatic backups beyond the number kept are removed.
    void backupAtExit();

private:
    void showSettings();
    void showPasswordChange();
    void backUp();
    void restore();
    // Writes a backup with its progress; the failure, told, when it did not succeed.
    bool writeBackup(const QString& target, const QString& title);
    // Closes every window and the database files, so that they can be changed; false (the user
    // has been told why) when a window stays open.
    bool releaseData();
    // Opens the database files again and rebuilds the side bar; false (told) when they do not open.
    bool reopenData(const QString& password);

    MainWindow* frame_;
};

}  // namespace app
