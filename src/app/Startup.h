#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "util/ProgramSettings.h"

namespace app {

class MainWindow;
class SplashWindow;

// The program's start: splash, data root, password, then - once the splash has been on the
// screen for a second after the data were prepared - the databases and the main window.
class Startup : public QObject {
    Q_OBJECT
public:
    static constexpr int kSplashMilliseconds = 1000;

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

    util::ProgramSettings settings_;
    QString password_;
    QString recordedError_;
    QString recoveryNotice_;  // a restore interrupted last time, completed or undone now
    bool helpTextsUpdated_ = false;
    QTimer splashTimer_;
    QPointer<SplashWindow> splash_;
    QPointer<MainWindow> main_;
};

}  // namespace app
