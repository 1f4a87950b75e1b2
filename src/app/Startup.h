#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "util/ProgramSettings.h"

namespace app {

class MainWindow;
class SplashWindow;

// The program's start: splash, data root, then - once the splash has been on the screen for a
// second after the data were prepared - the archive's key, the databases and the main window.
// An archive without a key of its own is given one (store::ArchiveKey::migrate): at the first
// start at once, later after asking; its recovery key is then shown once, with the offer to print
// the recovery sheet. An archive whose key this computer does not hold (a copied folder) asks for
// the password or the recovery key.
class Startup : public QObject {
    Q_OBJECT
public:
    static constexpr int kSplashMilliseconds = 1000;
    Startup() = default;
    ~Startup() override;

    // False when the program cannot go on; the reason has been shown to the user.
    bool begin();
    MainWindow* mainWindow() const;
    SplashWindow* splash() const;
    // The splash's second, started once the data root and the password are ready.
    const QTimer& splashTimer() const { return splashTimer_; }

Q_SIGNALS:
    void finished(bool ok);

private:
    void showMainWindow();
    void fail(const QString& message);
    // The key of the data root, asking for the password or recovery key when this computer does
    // not hold it; empty (the user has been told) when the program cannot go on.
    QString archiveKey(const QString& dataRoot, bool* ownKey);
    // Whether an archive without a key of its own gets one now: at the first start always, later
    // when the user says so.
    bool wantsOwnKey();
    // Gives the archive a key of its own; the recovery key, or empty (the reason recorded) when it
    // kept its password.
    QString giveOwnKey(const QString& dataRoot);
    void showRecoveryKey(const QString& recoveryKey);
    void offerToRemoveOldCopies(const QString& dataRoot);

    util::ProgramSettings settings_;
    bool firstStart_ = false;
    QString recordedError_;
    QString recoveryNotice_;  // a restore interrupted last time, completed or undone now
    bool helpTextsUpdated_ = false;
    QTimer splashTimer_;
    QPointer<SplashWindow> splash_;
    QPointer<MainWindow> main_;
};

}  // namespace app
