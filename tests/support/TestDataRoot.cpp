/*
 * Gives each test a temporary directory with a common and a user application-data folder, and
 * points the program at them through two environment variables. The built seed tree can be copied
 * into either folder. openStore installs that data and opens the process-wide store on it, using
 * the password read from the build's settings file. The destructor closes the store and removes
 * both variables, so the next test starts with neither set. copyTree and acceptDisclaimer are free
 * helpers that tests use alongside it.
 */
#include "TestDataRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "store/DataStore.h"
#include "util/AppPaths.h"
#include "util/ProgramSettings.h"
#include "util/RecordFile.h"

TestDataRoot::TestDataRoot() {
    QDir(dir_.path()).mkpath(QStringLiteral("common"));
    QDir(dir_.path()).mkpath(QStringLiteral("user"));
    // Set in the constructor, so every path lookup made while this object lives resolves into the
    // temporary folders.
    qputenv("VELLARO_COMMON_APPDATA", commonFolder().toLocal8Bit());
    qputenv("VELLARO_USER_APPDATA", userFolder().toLocal8Bit());
}

TestDataRoot::~TestDataRoot() {
    // The destructor body runs before the dir_ member is destroyed, so the store is closed while
    // its folder still exists.
    store::DataStore::close();
    qunsetenv("VELLARO_COMMON_APPDATA");
    qunsetenv("VELLARO_USER_APPDATA");
}

QString TestDataRoot::commonFolder() const {
    return dir_.filePath(QStringLiteral("common"));
}
QString TestDataRoot::userFolder() const {
    return dir_.filePath(QStringLiteral("user"));
}
QString TestDataRoot::dataRoot() const {
    return QDir(commonFolder()).filePath(QStringLiteral("VellaroD2"));
}
QString TestDataRoot::seedFolder() const {
    return QDir(userFolder()).filePath(QStringLiteral("VellaroD2"));
}

QString TestDataRoot::seedDir() {
    return QStringLiteral(VELLARO_SEED_DIR);
}

void TestDataRoot::installData() const {
    // qFail marks the running test failed but does not return from the caller; the calling test
    // goes on and meets the missing data later.
    if (!copyTree(seedDir(), dataRoot())) {
        QTest::qFail("cannot install the seed data", __FILE__, __LINE__);
    }
}

void TestDataRoot::installSeedFolder() const {
    if (!copyTree(seedDir(), seedFolder())) {
        QTest::qFail("cannot install the seed folder", __FILE__, __LINE__);
    }
}

void TestDataRoot::openStore() const {
    installData();
    store::DataStore::open(dataRoot(), defaultPassword());
}

namespace {

util::ProgramSettings buildSettings() {
    QString error;
    // The settings file is reread on every call, and any load error text is collected here and
    // dropped.
    return util::ProgramSettings::load(QStringLiteral(VELLARO_BUILD_DIR "/vellaro.ini"), &error);
}

}  // namespace

QString TestDataRoot::defaultPassword() {
    return buildSettings().defaultPassword;
}
QString TestDataRoot::keyPhrase() {
    return buildSettings().keyPhrase;
}

bool copyTree(const QString& from, const QString& to) {
    const QDir source(from);
    if (!source.exists()) {
        return false;
    }
    // Only files are listed, so an empty folder in the seed tree is not recreated in the target.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        // Each file's parent folder is made first, because QFile::copy does not create folders.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite an existing file, so an earlier copy is removed first;
        // this lets the same tree be installed twice.
        QFile::remove(target);
        if (!QFile::copy(file, target)) {
            // Stops at the first failed copy and leaves the files copied so far in place.
            return false;
        }
        // Makes each copy readable and writable by its owner, whatever permissions the seed file
        // had.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

void acceptDisclaimer() {
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("accetta.ini")),
                                   QStringLiteral("Accettato"));
}
