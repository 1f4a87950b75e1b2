/*
 * Tests the program's start: preparing the data root from a seed folder, reading the password
 * file, the OS version code table, the splash window, a full Startup run to the main window,
 * giving an archive its own key and opening it elsewhere with a password or recovery key, and the
 * command-line password job. Startup runs asynchronously: begin() shows the splash and returns,
 * and the finished signal later reports with a bool whether the main window was reached. Password
 * prompts of command-line jobs read from the SecretInput source set by typed(); cleanup clears
 * that source and closes the store so each test starts with no store open.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "app/DataRootPreparation.h"
#include "app/MainWindow.h"
#include "app/OsVersionCode.h"
#include "app/PasswordJob.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "store/ArchiveKey.h"
#include "store/DataStore.h"
#include "store/KeyEnvelope.h"
#include "util/AppPaths.h"
#include "util/DatabasePassword.h"
#include "util/FileKeyStore.h"
#include "util/PasswordCipher.h"
#include "util/ProgramSettings.h"
#include "util/RecordFile.h"
#include "util/SecretInput.h"

using app::DataRootPreparation;
using app::OsVersionCode;

namespace {

// Collects every status text the preparation reports, in order; the outcome is written through the
// pointer.
QStringList statusesOf(const DataRootPreparation& preparation, DataRootPreparation::Outcome* outcome) {
    QStringList statuses;
    *outcome = preparation.run([&statuses](const QString& text) { statuses << text; });
    return statuses;
}

// Creates the parent folders first, so paths such as Testi/STEP1.rtf can be written where no
// folder exists yet; the content is flushed when the file goes out of scope.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The lines the password prompts of a command-line job read, in turn; nothing once they are used up.
void typed(const QStringList& lines) {
    // Shared so every copy of the lambda consumes one queue; e.g. two equal lines answer the
    // password and its confirmation, and a third prompt gets nullopt.
    auto queue = std::make_shared<QStringList>(lines);
    util::SecretInput::setSource([queue](const QString&) -> std::optional<QString> {
        if (queue->isEmpty()) {
            return std::nullopt;
        }
        return queue->takeFirst();
    });
}

// The recovery key a message shows.
QString recoveryKeyIn(const QString& text) {
    // Six groups of five capital letters or digits joined by hyphens; captured(0) is empty when
    // the text holds no key.
    static const QRegularExpression key(QStringLiteral("([0-9A-Z]{5}-){5}[0-9A-Z]{5}"));
    return key.match(text).captured(0);
}

util::ProgramSettings settings() {
    QString error;
    // The load error is discarded; tests that care check the values loaded.
    return util::ProgramSettings::load(util::AppPaths::programSettingsFile(), &error);
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartMovesTheSeedFolderIntoTheDataRoot();
    void installedRootWithoutMarkerChangesNothing();
    void markerBringsInTheHelpTextsOnce();
    void firstStartWithoutSeedFolderSaysSoAndCreatesNothing();
    void passwordFileDecidesThePassword();
    void osVersionCodeTable_data();
    void osVersionCodeTable();
    void transparencySettingTurnsTheFadeOff();
    void splashShowsTheVersionAndAnyKeyClosesIt();
    void startsToTheMainWindow();
    void wrongPasswordIsReportedNamingTheFile();
    void passwdJobRekeysBothDatabases();
    void passwdJobReadsThePasswordNeverFromTheCommandLine_data();
    void passwdJobReadsThePasswordNeverFromTheCommandLine();
    void existingArchiveGetsItsOwnKeyAfterAsking();
    void copiedArchiveAsksForThePasswordOrRecoveryKey();
    void cleanup();

private:
    // Runs a start to its end; true when it reached the main window (kept in mainWindowLeft_).
    bool startOnce();
    // A QPointer, so it reads null once the window has been deleted.
    QPointer<app::MainWindow> mainWindowLeft_;
};

void StartupTest::cleanup() {
    util::SecretInput::setSource({});
    store::DataStore::close();
}

bool StartupTest::startOnce() {
    // Closed first so Startup opens the store itself instead of finding it open.
    store::DataStore::close();
    app::Startup startup;
    QSignalSpy finished(&startup, &app::Startup::finished);
    // A false begin means the start stopped before its asynchronous part, so no finished signal
    // will come.
    if (!startup.begin()) {
        return false;
    }
    // Waits up to ten seconds for the single finished signal; a timeout counts as a failed start.
    if (!QTest::qWaitFor([&finished] { return finished.size() == 1; }, 10000)) {
        return false;
    }
    mainWindowLeft_ = startup.mainWindow();
    // The finished signal's first argument is true only when the main window was reached.
    return finished.first().first().toBool();
}

void StartupTest::firstStartMovesTheSeedFolderIntoTheDataRoot() {
    TestDataRoot root;
    root.installSeedFolder();
    // A loose file at the top of the seed folder must not be carried over, while files under Testi
    // are.
    writeFile(QDir(root.seedFolder()).filePath(QStringLiteral("loose.txt")), "not installed");
    writeFile(QDir(root.seedFolder()).filePath(QStringLiteral("Testi/STEP1.rtf")), "{\\rtf1 passo 1}");
    DataRootPreparation::Outcome outcome;
    statusesOf(DataRootPreparation(root.dataRoot(), root.seedFolder()), &outcome);
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QVERIFY(!outcome.helpTextsUpdated);
    QVERIFY(QFile::exists(QDir(root.dataRoot()).filePath(QStringLiteral("dbase/dblavori.qmt"))));
    QVERIFY(QFile::exists(QDir(root.dataRoot()).filePath(QStringLiteral("dbase/capbanca.qmt"))));
    QVERIFY(QFile::exists(QDir(root.dataRoot()).filePath(QStringLiteral("Testi/STEP1.rtf"))));
    QVERIFY(!QFile::exists(QDir(root.dataRoot()).filePath(QStringLiteral("loose.txt"))));
    // The seed folder is moved, not copied, so it no longer exists.
    QVERIFY(!QDir(root.seedFolder()).exists());

    // The password file is created empty and the default password opens the data.
    const auto password = util::DatabasePassword::read(util::AppPaths::passwordFile(), settings());
    QVERIFY(password.error.isEmpty());
    QCOMPARE(password.password, TestDataRoot::defaultPassword());
    QVERIFY(QFile::exists(util::AppPaths::passwordFile()));
}

void StartupTest::installedRootWithoutMarkerChangesNothing() {
    TestDataRoot root;
    root.installData();
    writeFile(QDir(root.seedFolder()).filePath(QStringLiteral("Testi/AZIENDA.rtf")), "{\\rtf1 nuovo}");
    DataRootPreparation::Outcome outcome;
    const QStringList statuses = statusesOf(DataRootPreparation(root.dataRoot(), root.seedFolder()), &outcome);
    QVERIFY(outcome.error.isEmpty());
    QVERIFY(!outcome.helpTextsUpdated);
    // One empty status and nothing more: an installed root without the marker only clears the
    // status.
    QCOMPARE(statuses, QStringList{QString()});
    // The seed folder is left where it is.
    QVERIFY(QDir(root.seedFolder()).exists());
}

void StartupTest::markerBringsInTheHelpTextsOnce() {
    TestDataRoot root;
    root.installData();
    const QString installed = QDir(root.dataRoot()).filePath(QStringLiteral("Testi/AZIENDA.rtf"));
    writeFile(installed, "{\\rtf1 vecchio}");
    writeFile(QDir(root.seedFolder()).filePath(QStringLiteral("Testi/AZIENDA.rtf")), "{\\rtf1 nuovo}");
    // The file this test adds over the previous one; with it the preparation updates the help
    // texts.
    writeFile(QDir(root.seedFolder()).filePath(QStringLiteral("Testi.dll")), "");
    // The seed's text is read-only, yet it must still replace the installed copy.
    QFile::setPermissions(QDir(root.seedFolder()).filePath(QStringLiteral("Testi/AZIENDA.rtf")), QFile::ReadOwner);
    // The seed's database must not replace the installed one; the size check below shows the real
    // database stayed.
    writeFile(QDir(root.seedFolder()).filePath(QStringLiteral("dbase/dblavori.qmt")), "must not be copied");

    DataRootPreparation preparation(root.dataRoot(), root.seedFolder());
    DataRootPreparation::Outcome outcome;
    QStringList statuses = statusesOf(preparation, &outcome);
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QVERIFY(outcome.helpTextsUpdated);
    QCOMPARE(statuses, (QStringList{DataRootPreparation::kUpdatingStatus, QString()}));
    QFile updated(installed);
    QVERIFY(updated.open(QIODevice::ReadOnly));
    QCOMPARE(updated.readAll(), QByteArray("{\\rtf1 nuovo}"));
    QVERIFY(!QDir(root.seedFolder()).exists());
    QVERIFY(QFileInfo(store::DataStore::workPath(root.dataRoot())).size() > 1000);

    // A second run of the same preparation finds the seed folder gone and updates nothing.
    statuses = statusesOf(preparation, &outcome);
    QVERIFY(!outcome.helpTextsUpdated);
    QCOMPARE(statuses, QStringList{QString()});
}

void StartupTest::firstStartWithoutSeedFolderSaysSoAndCreatesNothing() {
    TestDataRoot root;
    DataRootPreparation::Outcome outcome;
    statusesOf(DataRootPreparation(root.dataRoot(), root.seedFolder()), &outcome);
    QVERIFY(outcome.error.startsWith(QStringLiteral("Attenzione")));
    QVERIFY(outcome.error.contains(QDir::toNativeSeparators(root.seedFolder())));
    // The data root is not created when the seed folder is missing.
    QVERIFY(!QDir(root.dataRoot()).exists());
}

void StartupTest::passwordFileDecidesThePassword() {
    TestDataRoot root;
    root.installData();
    const auto ini = settings();
    const QString file = util::AppPaths::passwordFile();

    // Stored as the program writes it: enciphered with the key phrase from the program settings.
    util::RecordFile::writeText(file, util::PasswordCipher::encipher(QStringLiteral("segreta7"), ini.keyPhrase));
    auto read = util::DatabasePassword::read(file, ini);
    QVERIFY(read.error.isEmpty());
    QCOMPARE(read.password, QStringLiteral("segreta7"));

    util::RecordFile::writeText(file, QString());  // an empty record: the default
    QCOMPARE(util::DatabasePassword::read(file, ini).password, ini.defaultPassword);

    // A character outside the alphabet makes reading fail, with an error and the default password
    // as fallback.
    util::RecordFile::writeText(file, QStringLiteral("abc{"));  // outside the printable alphabet
    read = util::DatabasePassword::read(file, ini);
    QVERIFY(!read.error.isEmpty());
    QCOMPARE(read.password, ini.defaultPassword);
}

void StartupTest::osVersionCodeTable_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("code");
    const int w9x = static_cast<int>(OsVersionCode::Family::Windows9x);
    const int nt = static_cast<int>(OsVersionCode::Family::WindowsNT);
    // Each row maps a system family and version to its code, e.g. NT 5.1 gives 5 and NT 6.1 or
    // 10.0 give 0.
    QTest::newRow("95") << w9x << 4 << 0 << 2;
    QTest::newRow("98") << w9x << 4 << 10 << 4;
    QTest::newRow("Me") << w9x << 4 << 90 << 0;
    QTest::newRow("NT 3") << nt << 3 << 51 << 1;
    QTest::newRow("NT 4") << nt << 4 << 0 << 3;
    QTest::newRow("2000/XP") << nt << 5 << 1 << 5;
    QTest::newRow("Vista and later") << nt << 6 << 1 << 0;
    QTest::newRow("10") << nt << 10 << 0 << 0;
    QTest::newRow("other") << static_cast<int>(OsVersionCode::Family::Other) << 5 << 0 << 0;
}

void StartupTest::osVersionCodeTable() {
    QFETCH(int, family);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, code);
    QCOMPARE(OsVersionCode::fromVersion(static_cast<OsVersionCode::Family>(family), major, minor), code);
}

void StartupTest::transparencySettingTurnsTheFadeOff() {
    TestDataRoot root;
    const QString setting = QDir(root.dataRoot()).filePath(QStringLiteral("trasparenza"));
    // No database yet, so the code is 0 and nothing is created.
    QCOMPARE(OsVersionCode::forSetting(root.dataRoot(), QStringLiteral("trasparenza")), 0);  // no database
    root.installData();
    QCOMPARE(OsVersionCode::forSetting(root.dataRoot(), QStringLiteral("trasparenza")), 0);
    QVERIFY(QFile::exists(setting));  // created empty
    // A 0 in the setting keeps the code at 0; only 1 gives the running system's code.
    util::RecordFile::writeSetting(setting, QStringLiteral("0"));
    QCOMPARE(OsVersionCode::forSetting(root.dataRoot(), QStringLiteral("trasparenza")), 0);
    util::RecordFile::writeSetting(setting, QStringLiteral("1"));
    QCOMPARE(OsVersionCode::forSetting(root.dataRoot(), QStringLiteral("trasparenza")),
             OsVersionCode::ofRunningSystem());
}

void StartupTest::splashShowsTheVersionAndAnyKeyClosesIt() {
    // Not parented: the key press must close and delete it, which turns the QPointer null.
    QPointer<app::SplashWindow> splash = new app::SplashWindow(false);
    QCOMPARE(splash->objectName(), QStringLiteral("SplashVellaro"));
    QCOMPARE(splash->versionText(), QStringLiteral("Versione 1.0.6"));
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QTest::keyClick(splash, Qt::Key_A);
    QTRY_VERIFY(splash.isNull());
}

void StartupTest::startsToTheMainWindow() {
    TestDataRoot root;
    root.installSeedFolder();
    ScriptedPrompts prompts;
    // The only prompt expected in this start.
    prompts.expectQuestion(false);  // the recovery sheet, offered once
    app::Startup startup;
    QSignalSpy finished(&startup, &app::Startup::finished);
    QVERIFY(startup.begin());
    QVERIFY(startup.splash());
    QVERIFY(!startup.mainWindow());  // the splash stays up first
    // Its second starts once the data are ready: a first start's preparation does not shorten it.
    QVERIFY(startup.splashTimer().isActive());
    // The splash timer runs for the full fixed interval.
    QCOMPARE(startup.splashTimer().interval(), app::Startup::kSplashMilliseconds);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(startup.mainWindow());
    QCOMPARE(startup.mainWindow()->objectName(), QStringLiteral("MDIForm1"));
    QCOMPARE(startup.mainWindow()->windowTitle(), QStringLiteral("Vellaro V2"));
    QTRY_VERIFY(!startup.splash());
    QVERIFY(store::DataStore::isOpen());
    // The first start gives the new archive a key of its own and shows its recovery key once, with
    // the offer to print the recovery sheet (declined here).
    QCOMPARE(prompts.seen().size(), 1);
    const QString recovery = recoveryKeyIn(prompts.last().text);
    QVERIFY2(!recovery.isEmpty(), qPrintable(prompts.last().text));
    const auto key = store::ArchiveKey::current();
    QVERIFY(key.ownKey);
    // The archive's key envelope opens with the recovery key that was shown.
    QVERIFY(store::KeyEnvelope::read(root.dataRoot())->open(store::KeyEnvelope::Secret::RecoveryKey, recovery));
    // The work database now has its own key, so the default password no longer opens it.
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError, store::Database::open(store::DataStore::workPath(root.dataRoot()),
                                                                         TestDataRoot::defaultPassword()));
    // The main window has no owner here, so the test deletes it.
    delete startup.mainWindow();
}

void StartupTest::existingArchiveGetsItsOwnKeyAfterAsking() {
    TestDataRoot root;
    root.installData();
    // An upgrade's safety copy, keyed with the old password, is removed once the user agrees.
    const QString safetyCopy = store::DataStore::workPath(root.dataRoot()) + QStringLiteral(".v1.bak");
    QVERIFY(QFile::copy(store::DataStore::workPath(root.dataRoot()), safetyCopy));
    ScriptedPrompts prompts;
    // First start: the offer of an own key is declined, so the archive stays on the shared
    // password.
    prompts.expectQuestion(false);
    QVERIFY(startOnce());
    QVERIFY(!store::ArchiveKey::current().ownKey);
    QVERIFY(prompts.allAnswered());
    delete mainWindowLeft_;

    prompts.expectQuestion(true);   // a key of its own
    prompts.expectQuestion(false);  // the recovery sheet is not printed now
    prompts.expectQuestion(true);   // the old copies are removed
    QVERIFY(startOnce());
    QVERIFY(prompts.allAnswered());
    QVERIFY(store::ArchiveKey::current().ownKey);
    QVERIFY(!QFile::exists(safetyCopy));
    // With its own key the archive no longer needs the password file, which is removed.
    QVERIFY(!QFile::exists(util::AppPaths::passwordFile()));
    delete mainWindowLeft_;
}

void StartupTest::copiedArchiveAsksForThePasswordOrRecoveryKey() {
    TestDataRoot root;
    root.installData();
    // Gives the archive its own key and returns the recovery key for it.
    const QString recovery = store::ArchiveKey::migrate(root.dataRoot(), settings());
    // Another computer: the key store of the test's user folder no longer holds the key.
    QDir(util::FileKeyStore::defaultFolder()).removeRecursively();
    ScriptedPrompts prompts;
    // A wrong password draws a warning and a second prompt, which the recovery key answers.
    prompts.expectPassword(QStringLiteral("sbagliata"));
    prompts.expect(QStringLiteral("warning"));
    prompts.expectPassword(recovery);
    QVERIFY(startOnce());
    QVERIFY(prompts.allAnswered());
    QVERIFY(store::DataStore::isOpen());
    delete mainWindowLeft_;

    // Cancelled: the program stops, saying why.
    store::DataStore::close();
    // Emptied again so the next start also finds no key and must ask.
    QDir(util::FileKeyStore::defaultFolder()).removeRecursively();
    prompts.expectPassword(std::nullopt);
    prompts.expect(QStringLiteral("error"));
    QVERIFY(!startOnce());
    QVERIFY(prompts.last().text.contains(QStringLiteral("chiave di ripristino")));
}

void StartupTest::wrongPasswordIsReportedNamingTheFile() {
    TestDataRoot root;
    root.installData();
    // The password file now holds a password the data was not keyed with.
    util::RecordFile::writeText(util::AppPaths::passwordFile(),
                                util::PasswordCipher::encipher(QStringLiteral("altra"), settings().keyPhrase));
    ScriptedPrompts prompts;
    prompts.expect(QStringLiteral("error"));
    app::Startup startup;
    QSignalSpy finished(&startup, &app::Startup::finished);
    QVERIFY(startup.begin());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QCOMPARE(finished.first().first().toBool(), false);
    // The error names the work database file.
    QVERIFY(prompts.last().text.contains(QStringLiteral("dblavori.qmt")));
    QVERIFY(!startup.mainWindow());
}

void StartupTest::passwdJobRekeysBothDatabases() {
    TestDataRoot root;
    root.installData();
    // The new password and its confirmation, read in that order.
    typed({QStringLiteral("nuova81"), QStringLiteral("nuova81")});
    QCOMPARE(app::PasswordJob::run({}), 0);
    const auto read = util::DatabasePassword::read(util::AppPaths::passwordFile(), settings());
    QCOMPARE(read.password, QStringLiteral("nuova81"));
    store::DataStore::open(root.dataRoot(), QStringLiteral("nuova81"));
    QVERIFY(store::DataStore::lookup().scalar("SELECT count(*) FROM COMUNI").toLongLong() > 0);
    store::DataStore::close();
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError,
                             store::DataStore::open(root.dataRoot(), TestDataRoot::defaultPassword()));
    // Nothing to read: the prompt returns nothing and the job must fail with a nonzero code.
    typed({});
    QVERIFY(app::PasswordJob::run({}) != 0);
}

void StartupTest::passwdJobReadsThePasswordNeverFromTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("password");  // the one in force afterwards
    const QString old = TestDataRoot::defaultPassword();
    // Rows: a password given as an argument is ignored and, with nothing typed, the job fails; a
    // differing or empty confirmation changes nothing; non-ASCII passwords that match are
    // accepted.
    QTest::newRow("sulla riga di comando") << QStringList{QStringLiteral("Città€2024")} << QStringList{} << old;
    QTest::newRow("conferma diversa") << QStringList{}
                                      << QStringList{QStringLiteral("Città€2024"), QStringLiteral("Citta€2024")} << old;
    QTest::newRow("vuota") << QStringList{} << QStringList{QString(), QString()} << old;
    QTest::newRow("con l'euro") << QStringList{}
                                << QStringList{QStringLiteral("Città€2024"), QStringLiteral("Città€2024")}
                                << QStringLiteral("Città€2024");
    QTest::newRow("virgolette curve") << QStringList{}
                                      << QStringList{QStringLiteral("“Œuvre”1"), QStringLiteral("“Œuvre”1")}
                                      << QStringLiteral("“Œuvre”1");
}

void StartupTest::passwdJobReadsThePasswordNeverFromTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QFETCH(QString, password);
    TestDataRoot root;
    root.installData();
    typed(lines);
    // The job succeeds exactly when the password in force changed from the default.
    QCOMPARE(app::PasswordJob::run(arguments) == 0, password != TestDataRoot::defaultPassword());
    QCOMPARE(store::ArchiveKey::current().password, password);
    store::DataStore::open(root.dataRoot(), password);
    QVERIFY(store::DataStore::lookup().scalar("SELECT count(*) FROM COMUNI").toLongLong() > 0);
    store::DataStore::close();

    // With a key of its own, the archive keeps it: the job only changes what opens its envelope.
    store::ArchiveKey::migrate(root.dataRoot(), settings());
    const QString key = store::ArchiveKey::current().password;
    typed({QStringLiteral("Dopo€"), QStringLiteral("Dopo€")});
    QCOMPARE(app::PasswordJob::run({}), 0);
    QCOMPARE(store::ArchiveKey::current().password, key);
    // The new password opens the envelope while the key stays the same.
    QVERIFY(store::ArchiveKey::isCurrentPassword(root.dataRoot(), settings(), QStringLiteral("Dopo€")));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
