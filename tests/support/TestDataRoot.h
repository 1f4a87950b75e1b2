#pragma once

#include <QString>
#include <QTemporaryDir>

// A private pair of application-data folders for one test: the environment overrides point the
// program at them, and the shipped (seed) databases can be installed into the data root.
class TestDataRoot {
public:
    TestDataRoot();
    ~TestDataRoot();

    QString commonFolder() const;
    QString userFolder() const;
    QString dataRoot() const;    // common folder + "/VellaroD2"
    QString seedFolder() const;  // user folder + "/VellaroD2"

    // Copies the built seed databases and help texts into the data root.
    void installData() const;
    // Copies the built seed folder to where the installer leaves it.
    void installSeedFolder() const;
    // installData() and opens the process-wide connections on it.
    void openStore() const;

    static QString defaultPassword();
    static QString keyPhrase();
    static QString seedDir();

private:
    QTemporaryDir dir_;
};

// Records in the data root in use that the user accepted the disclaimer, as the program does, so
// that a main window opens without it.
void acceptDisclaimer();
// Copies a folder tree; true when every file was copied.
bool copyTree(const QString& from, const QString& to);
