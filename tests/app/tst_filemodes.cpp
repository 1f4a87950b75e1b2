// What the program creates is its user's only, or also the group's where the data root is shared
// with a group: never readable by the other users of the computer.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "TestDataRoot.h"
#include "app/DataRootPreparation.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "util/AppPaths.h"
#include "util/ArchiveLock.h"
#include "util/DatabasePassword.h"
#include "util/OwnerOnlyFiles.h"
#include "util/UserSettings.h"

#include <sys/stat.h>

namespace {

const char* const kAddClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, eliminato) VALUES ('Edil Rossi', 0)";
constexpr auto kGroup = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
constexpr auto kOthers = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

enum class Rule { OwnerOnly, GroupShared, NotOthers };

// Each file and folder under the path (and the path itself) that the rule does not allow.
QStringList wrongModes(const QString& path, Rule rule) {
    QStringList wrong;
    const auto check = [&](const QFileInfo& entry) {
        const QFileDevice::Permissions mode = entry.permissions();
        bool allowed = (mode & kOthers) == 0;
        if (rule == Rule::OwnerOnly) {
            allowed = allowed && (mode & kGroup) == 0;
        } else if (rule == Rule::GroupShared) {
            allowed = allowed && (mode & QFile::ReadGroup) && (mode & QFile::WriteGroup);
        }
        if (!allowed) {
            wrong << QStringLiteral("%1 %2").arg(entry.filePath()).arg(int(mode), 0, 16);
        }
    };
    check(QFileInfo(path));
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        check(it.fileInfo());
    }
    return wrong;
}

}  // namespace

class FileModesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstStartDatabasesAndBackupsAreKeptFromOthers_data();
    void firstStartDatabasesAndBackupsAreKeptFromOthers();
    void theProgramSetsTheRuleBeforeItCreatesAnything();

private:
    std::unique_ptr<TestDataRoot> root_;
    QTemporaryDir out_;
    mode_t mask_ = 0;
};

void FileModesTest::init() {
    mask_ = ::umask(022);  // as a desktop session usually starts programs
    root_ = std::make_unique<TestDataRoot>();
}

void FileModesTest::cleanup() {
    util::ArchiveLock::ofProcess().release();
    store::DataStore::close();
    root_.reset();
    ::umask(mask_);
}

void FileModesTest::firstStartDatabasesAndBackupsAreKeptFromOthers_data() {
    QTest::addColumn<bool>("groupShared");
    QTest::newRow("the user's own data root") << false;
    QTest::newRow("a data root shared with a group") << true;
}

void FileModesTest::firstStartDatabasesAndBackupsAreKeptFromOthers() {
    QFETCH(bool, groupShared);
    const QString dataRoot = root_->dataRoot();
    root_->installSeedFolder();
    if (groupShared) {
        QVERIFY(QDir().mkpath(dataRoot));
        QVERIFY(QFile::setPermissions(dataRoot, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | kGroup));
    }
    util::OwnerOnlyFiles::applyFor(dataRoot);  // as main() does

    QCOMPARE(app::DataRootPreparation(dataRoot, root_->seedFolder()).run([](const QString&) {}).error, QString());
    QVERIFY(util::ArchiveLock::ofProcess().take(dataRoot, util::ArchiveLock::Hold::Shared, QStringLiteral("prova")));
    QCOMPARE(util::DatabasePassword::current().error, QString());  // writes the password file
    store::DataStore::open(dataRoot, TestDataRoot::defaultPassword());
    store::DataStore::work().execute(kAddClient);
    QVERIFY(QFileInfo::exists(store::DataStore::workPath(dataRoot) + QStringLiteral("-wal")));
    util::UserSettings settings = util::UserSettings::load();
    settings.backupFolder = out_.path();
    QVERIFY(settings.save(nullptr));
    const QString backup = out_.filePath(QStringLiteral("copia.vbk"));
    store::BackupWriter::write({dataRoot, TestDataRoot::defaultPassword(), util::AppPaths::userSettingsFile()}, backup);

    // The data root's files are the group's where it is shared; what the user keeps elsewhere (a
    // backup, the user's settings) may be the user's alone, never the others'.
    QCOMPARE(wrongModes(dataRoot, groupShared ? Rule::GroupShared : Rule::OwnerOnly), QStringList());
    const Rule elsewhere = groupShared ? Rule::NotOthers : Rule::OwnerOnly;
    QCOMPARE(wrongModes(QFileInfo(util::AppPaths::userSettingsFile()).absolutePath(), elsewhere), QStringList());
    QCOMPARE(wrongModes(backup, elsewhere), QStringList());
}

void FileModesTest::theProgramSetsTheRuleBeforeItCreatesAnything() {
    // Data left readable by everyone, as an earlier version made them.
    root_->installData();
    const QString dataRoot = root_->dataRoot();
    QVERIFY(QFile::setPermissions(store::DataStore::workPath(dataRoot),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QProcess program;
    const QString backup = out_.filePath(QStringLiteral("riga di comando.vbk"));
    program.start(QStringLiteral(VELLARO_BUILD_DIR "/vellaro"), {QStringLiteral("backup"), backup});
    QVERIFY(program.waitForFinished(120000));
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());

    QCOMPARE(wrongModes(backup, Rule::OwnerOnly), QStringList());
    QCOMPARE(wrongModes(dataRoot, Rule::OwnerOnly), QStringList());
}

QTEST_GUILESS_MAIN(FileModesTest)
#include "tst_filemodes.moc"
