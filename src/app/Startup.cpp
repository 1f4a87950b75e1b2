#include "app/Startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/DataRootPreparation.h"
#include "app/MainWindow.h"
#include "app/OsVersionCode.h"
#include "app/SplashWindow.h"
#include "store/DataRootRecovery.h"
#include "store/DataStore.h"
#include "util/AppPaths.h"
#include "util/DatabasePassword.h"
#include "util/Seams.h"

namespace app {

MainWindow* Startup::mainWindow() const {
    return main_.data();
}

SplashWindow* Startup::splash() const {
    return splash_.data();
}

bool Startup::begin() {
    QString error;
    settings_ = util::ProgramSettings::load(util::AppPaths::programSettingsFile(), &error);
    if (!error.isEmpty()) {
        fail(error);
        return false;
    }
    const QString dataRoot = util::AppPaths::dataRoot();
    const bool fade = OsVersionCode::forSetting(dataRoot, QStringLiteral("trasparenza")) >= 5;
    splash_ = new SplashWindow(fade);
    splash_->show();

    // An interrupted restore is settled before anything looks at the data root (a missing dbase
    // folder is not a first start when the data are in the restore's folders).
    recoveryNotice_ = store::DataRootRecovery::run(dataRoot, util::AppPaths::userSettingsFile());
    if (const QString blocker = store::DataRootRecovery::blocker(dataRoot); !blocker.isEmpty()) {
        fail(recoveryNotice_.isEmpty() ? blocker : recoveryNotice_);
        return false;
    }
    const auto prepared = DataRootPreparation(dataRoot, util::AppPaths::seedFolder()).run([this](const QString& text) {
        if (splash_) {
            splash_->setStatus(text);
        }
    });
    if (!prepared.error.isEmpty() && !QFileInfo::exists(store::DataStore::workPath(dataRoot))) {
        fail(prepared.error);
        return false;
    }
    recordedError_ = prepared.error;
    helpTextsUpdated_ = prepared.helpTextsUpdated;

    const auto password = util::DatabasePassword::read(util::AppPaths::passwordFile(), settings_);
    password_ = password.password;
    if (recordedError_.isEmpty()) {
        recordedError_ = password.error;
    }
    splashTimer_.setSingleShot(true);
    connect(&splashTimer_, &QTimer::timeout, this, &Startup::showMainWindow);
    splashTimer_.start(kSplashMilliseconds);
    return true;
}

void Startup::showMainWindow() {
    try {
        // Brings the files up to date before any window reads them; a failure stops the program.
        store::DataStore::open(util::AppPaths::dataRoot(), password_, [this](const QString& status) {
            if (splash_) {
                splash_->setStatus(status);
            }
        });
    } catch (const store::DatabaseError& e) {
        fail(e.message());
        return;
    }
    main_ = new MainWindow(helpTextsUpdated_);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        main_->setGeometry(screen->availableGeometry());  // also where no window manager maximises
    }
    main_->showMaximized();
    if (splash_) {
        splash_->close();
    }
    if (!recoveryNotice_.isEmpty()) {
        util::Seams::prompts().information(MainWindow::kCaption, recoveryNotice_);
    }
    if (!recordedError_.isEmpty()) {
        util::Seams::prompts().error(MainWindow::kCaption, recordedError_);
    }
    Q_EMIT finished(true);
}

void Startup::fail(const QString& message) {
    if (splash_) {
        splash_->close();
    }
    util::Seams::prompts().error(MainWindow::kCaption, message);
    Q_EMIT finished(false);
}

}  // namespace app
