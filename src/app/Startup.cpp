/*
 * Runs the start-up in two stages. begin() loads the program settings, takes a shared lock on the
 * data root for the whole run, shows the splash, settles an interrupted restore and prepares the
 * data root; a single-shot timer then calls showMainWindow(). That second stage gets the archive
 * key, asking the user when needed, and opens the data store. It may re-key the archive with a key
 * of this installation and reopen it, and then shows the main window and the messages held back
 * until then. finished() reports true once the main window is up, and fail() reports false.
 */
#include "app/Startup.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/DataRootPreparation.h"
#include "app/MainWindow.h"
#include "app/OsVersionCode.h"
#include "app/SplashWindow.h"
#include "output/RecoverySheetReport.h"
#include "output/widgets/ReportDelivery.h"
#include "store/ArchiveKey.h"
#include "store/DataRootRecovery.h"
#include "store/DataStore.h"
#include "util/AppPaths.h"
#include "util/ArchiveLock.h"
#include "util/ExclusiveArchiveUse.h"
#include "util/ProgramName.h"
#include "util/Seams.h"

namespace app {

MainWindow* Startup::mainWindow() const {
    return main_.data();
}

SplashWindow* Startup::splash() const {
    return splash_.data();
}

Startup::~Startup() {
    // The lock taken in begin() is released when the start-up object is destroyed.
    util::ArchiveLock::ofProcess().release();
}

bool Startup::begin() {
    QString error;
    settings_ = util::ProgramSettings::load(util::AppPaths::programSettingsFile(), &error);
    if (!error.isEmpty()) {
        fail(error);
        return false;
    }
    const QString dataRoot = util::AppPaths::dataRoot();
    // Held for the whole run: no restore or password change replaces the files under this program.
    if (!util::ArchiveLock::ofProcess().take(dataRoot, util::ArchiveLock::Hold::Shared, util::programTitle())) {
        fail(util::ArchiveLock::ofProcess().refusal());
        return false;
    }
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
    // Checked before the preparation, which may create the work file, so a new data root is still
    // seen as a first start.
    firstStart_ = !QFileInfo::exists(store::DataStore::workPath(dataRoot));
    const auto prepared = DataRootPreparation(dataRoot, util::AppPaths::seedFolder()).run([this](const QString& text) {
        if (splash_) {
            splash_->setStatus(text);
        }
    });
    // A preparation error stops the program only when the data root is not installed. Otherwise it
    // is kept in recordedError_ and shown after the main window appears.
    if (!prepared.error.isEmpty() && !DataRootPreparation::isInstalled(dataRoot)) {
        fail(prepared.error);
        return false;
    }
    recordedError_ = prepared.error;
    helpTextsUpdated_ = prepared.helpTextsUpdated;
    // The main window waits at least kSplashMilliseconds behind the splash.
    splashTimer_.setSingleShot(true);
    connect(&splashTimer_, &QTimer::timeout, this, &Startup::showMainWindow);
    splashTimer_.start(kSplashMilliseconds);
    return true;
}

QString Startup::archiveKey(const QString& dataRoot, bool* ownKey) {
    // Loops until a key is found or the start-up fails. Each pass asks ArchiveKey again, so a
    // successful unlock is picked up on the next pass.
    for (;;) {
        const store::ArchiveKey::Result key = store::ArchiveKey::of(dataRoot, settings_);
        *ownKey = key.ownKey;
        if (!key.ownKey && !key.password.isEmpty()) {
            // An earlier archive: a password file that cannot be read leaves the default password,
            // and the reason is told once the main window is up.
            if (recordedError_.isEmpty()) {
                recordedError_ = key.error;
            }
            return key.password;
        }
        // With no error, the password is returned as found.
        if (key.error.isEmpty()) {
            return key.password;
        }
        // Any error other than a key missing here ends the start-up at once.
        if (!key.missingHere) {
            fail(key.error);
            return {};
        }
        // The splash stays on top of other windows, so it is hidden before the password prompt.
        if (splash_) {
            splash_->hide();
        }
        const auto typed = util::Seams::prompts().password(
            MainWindow::kCaption, key.error + QStringLiteral("\n\nScrivere la password dei database o la chiave di "
                                                             "ripristino:"));
        // Cancelling the prompt ends the start-up with the original error.
        if (!typed) {
            fail(key.error);
            return {};
        }
        QString why;
        // A wrong password or key only brings a warning, and the loop asks again.
        if (!store::ArchiveKey::unlock(dataRoot, *typed, &why)) {
            util::Seams::prompts().warning(MainWindow::kCaption, why);
        }
    }
}

bool Startup::wantsOwnKey() {
    if (firstStart_) {
        return true;
    }
    // Hidden for the same reason as before the password prompt; on a first start the own key is
    // given without asking.
    if (splash_) {
        splash_->hide();
    }
    return util::Seams::prompts().question(
        MainWindow::kCaption,
        QStringLiteral("Questa versione di Vellaro cifra l'archivio con una chiave propria di questa "
                       "installazione, custodita dal computer fuori dalla cartella dei dati: una copia della "
                       "cartella o un backup si aprono allora solo con la password dei database o con la chiave "
                       "di ripristino, che il programma mostra una volta sola perché sia stampata e conservata.\n\n"
                       "Proteggere ora l'archivio con la chiave propria?"));
}

QString Startup::giveOwnKey(const QString& dataRoot) {
    if (splash_) {
        splash_->setStatus(QStringLiteral("... Protezione degli archivi in corso..."));
    }
    // The files are re-keyed: no other program may have them open meanwhile.
    const util::ExclusiveArchiveUse exclusive(dataRoot, util::programTitle());
    if (!exclusive.taken()) {
        const QString said =
            QStringLiteral("L'archivio non ha ricevuto la chiave propria: %1").arg(exclusive.refusal());
        // Failures are added to recordedError_ on a new line and an empty recovery key is
        // returned, so no key or sheet is offered later.
        recordedError_ = recordedError_.isEmpty() ? said : recordedError_ + u'\n' + said;
        return {};
    }
    try {
        return store::ArchiveKey::migrate(dataRoot, settings_);
    } catch (const store::DatabaseError& e) {
        const QString said = QStringLiteral(
                                 "L'archivio non ha ricevuto la chiave propria e resta protetto dalla "
                                 "password di prima. %1")
                                 .arg(e.message());
        recordedError_ = recordedError_.isEmpty() ? said : recordedError_ + u'\n' + said;
        return {};
    }
}

void Startup::showMainWindow() {
    const QString dataRoot = util::AppPaths::dataRoot();
    bool ownKey = false;
    QString key = archiveKey(dataRoot, &ownKey);
    // An empty key stops here; in the cases where archiveKey refuses, it has already called
    // fail().
    if (key.isEmpty()) {
        return;
    }
    const auto status = [this](const QString& text) {
        if (splash_) {
            splash_->setStatus(text);
        }
    };
    QString recoveryKey;
    try {
        // Brings the files up to date before any window reads them; a failure stops the program.
        store::DataStore::open(dataRoot, key, status);
        if (!ownKey && wantsOwnKey()) {
            // The store is closed before re-keying and reopened with the key read again, whether
            // or not the re-keying succeeded.
            store::DataStore::close();
            recoveryKey = giveOwnKey(dataRoot);
            key = archiveKey(dataRoot, &ownKey);
            if (key.isEmpty()) {
                return;
            }
            store::DataStore::open(dataRoot, key, status);
        }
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
    // Held-back messages come in this order: the restore notice, the recorded errors, then the
    // recovery key and the old copies. The last two appear only when re-keying gave a recovery key
    // in this run.
    if (!recoveryNotice_.isEmpty()) {
        util::Seams::prompts().information(MainWindow::kCaption, recoveryNotice_);
    }
    if (!recordedError_.isEmpty()) {
        util::Seams::prompts().error(MainWindow::kCaption, recordedError_);
    }
    if (!recoveryKey.isEmpty()) {
        showRecoveryKey(recoveryKey);
        offerToRemoveOldCopies(dataRoot);
    }
    Q_EMIT finished(true);
}

void Startup::showRecoveryKey(const QString& recoveryKey) {
    const QString text =
        QStringLiteral(
            "L'archivio è ora cifrato con la chiave propria di questa installazione.\n\n"
            "Chiave di ripristino:\n\n%1\n\n"
            "Con questa chiave (o con la password dei database, se ne è stata scelta una) si aprono una "
            "copia della cartella dei dati o un backup su un altro computer. Il programma non la mostrerà "
            "più: stampare ora il foglio di ripristino e conservarlo lontano dal computer.\n\n"
            "Stampare il foglio di ripristino?")
            .arg(recoveryKey);
    // The question is asked again until a sheet is delivered or the user answers no.
    while (util::Seams::prompts().question(MainWindow::kCaption, text, util::Prompts::Icon::Warning)) {
        output::RecoverySheetReport sheet(recoveryKey, util::AppPaths::dataRoot(), QDateTime::currentDateTime());
        if (output::ReportDelivery::askAndDeliver(sheet, QStringLiteral("Foglio di ripristino"),
                                                  QStringLiteral("Foglio di ripristino"), main_)) {
            return;
        }
    }
}

void Startup::offerToRemoveOldCopies(const QString& dataRoot) {
    // Nothing is asked when no old copies remain.
    const QStringList copies = store::ArchiveKey::oldCopies(dataRoot);
    if (copies.isEmpty()) {
        return;
    }
    QStringList names;
    for (const QString& copy : copies) {
        names << QDir::toNativeSeparators(copy);
    }
    if (!util::Seams::prompts().question(
            MainWindow::kCaption,
            QStringLiteral("Nella cartella dei dati restano copie di sicurezza fatte prima, ancora protette dalla "
                           "password di prima (chi ha quella password, o la password predefinita del programma, le "
                           "può aprire):\n\n%1\n\nEliminarle ora?")
                .arg(names.join(u'\n')))) {
        return;
    }
    // removeOldCopies returns the copies it could not delete, and these are listed so they can be
    // removed by hand.
    const QStringList left = store::ArchiveKey::removeOldCopies(dataRoot);
    if (!left.isEmpty()) {
        QStringList leftNames;
        for (const QString& copy : left) {
            leftNames << QDir::toNativeSeparators(copy);
        }
        util::Seams::prompts().warning(MainWindow::kCaption,
                                       QStringLiteral("Queste copie non si sono potute eliminare (in uso o protette): "
                                                      "eliminarle a mano.\n\n%1")
                                           .arg(leftNames.join(u'\n')));
    }
}

// Closes the splash first so the error is not hidden behind it, then emits finished(false).
void Startup::fail(const QString& message) {
    if (splash_) {
        splash_->close();
    }
    util::Seams::prompts().error(MainWindow::kCaption, message);
    Q_EMIT finished(false);
}

}  // namespace app
