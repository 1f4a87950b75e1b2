#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "PdfPages.h"
#include "TestDataRoot.h"
#include "app/CommandLineJobs.h"
#include "output/PdfExporter.h"
#include "output/RecoverySheetReport.h"
#include "output/ReportDocument.h"
#include "store/ArchiveKey.h"
#include "store/BackupReader.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/KeyChange.h"
#include "store/KeyEnvelope.h"
#include "util/AppPaths.h"
#include "util/FileKeyStore.h"
#include "util/ProgramSettings.h"
#include "util/SecretInput.h"

using store::ArchiveKey;
using store::Database;
using store::DatabaseError;
using store::KeyChange;

namespace {

const char* const kCountClients = "SELECT count(*) FROM ANACLIENTI";
const char* const kCountComuni = "SELECT count(*) FROM COMUNI";

// Thrown from the fault seam: the change stops there as a crash would stop it, with no clean-up.
struct Crash {};

util::ProgramSettings settings() {
    QString error;
    return util::ProgramSettings::load(QStringLiteral(VELLARO_BUILD_DIR "/vellaro.ini"), &error);
}

bool opens(const QString& path, const QString& key) {
    try {
        Database::open(path, key);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

// Both files open with the key and hold their data.
bool bothOpen(const QString& dataRoot, const QString& key) {
    try {
        auto work = Database::open(store::DataStore::workPath(dataRoot), key);
        auto lookup = Database::open(store::DataStore::lookupPath(dataRoot), key);
        return work->scalar(kCountClients).isValid() && lookup->scalar(kCountComuni).toLongLong() > 0;
    } catch (const DatabaseError&) {
        return false;
    }
}

// The keys this computer's key store holds (the test's own user folder), as raw keys.
QStringList keysOnThisComputer() {
    QStringList keys;
    const QDir folder(util::FileKeyStore::defaultFolder());
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            keys << ArchiveKey::rawKey(QByteArray::fromHex(file.readAll()));
        }
    }
    return keys;
}

QByteArray digest(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Points the program at a new, empty user folder: another computer, which holds no key.
class OtherComputer {
public:
    OtherComputer() : saved_(qgetenv("VELLARO_USER_APPDATA")) {
        qputenv("VELLARO_USER_APPDATA", dir_.path().toLocal8Bit());
    }
    ~OtherComputer() { qputenv("VELLARO_USER_APPDATA", saved_); }
    OtherComputer(const OtherComputer&) = delete;
    OtherComputer& operator=(const OtherComputer&) = delete;

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

}  // namespace

class ArchiveKeyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void passwordsBeyondLatin1OpenAfterAChange_data();
    void passwordsBeyondLatin1OpenAfterAChange();
    void crashAtEveryStepLeavesAnArchiveThatOpens_data();
    void crashAtEveryStepLeavesAnArchiveThatOpens();
    void failureHalfWayPutsTheOldKeyBack();
    void ownKeyReplacesTheDefaultPassword();
    void copyWithoutTheComputersKeyOpensOnlyWithPasswordOrRecoveryKey();
    void passwordChangeOfAnArchiveWithItsOwnKeyOnlyRewrapsTheKey();
    void backupOfAnotherComputerOpensWithItsRecoveryKey();
    void restoreJobAsksForTheBackupsRecoveryKey();
    void envelopeRefusesWhatIsNotItsOwn();
    void recoverySheetShowsTheKey();

private:
    std::unique_ptr<TestDataRoot> root_;
};

void ArchiveKeyTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
}

void ArchiveKeyTest::cleanup() {
    KeyChange::setFaultForTests({});
    util::SecretInput::setSource({});
    store::DataStore::close();
    root_.reset();
}

void ArchiveKeyTest::passwordsBeyondLatin1OpenAfterAChange_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("euro") << QStringLiteral("Città€2024");
    QTest::newRow("legatura") << QStringLiteral("Œuvre1");
    QTest::newRow("virgolette curve") << QStringLiteral("“dell’impresa”");
    QTest::newRow("fuori dal piano base") << QStringLiteral("cantiere🏗️");
}

void ArchiveKeyTest::passwordsBeyondLatin1OpenAfterAChange() {
    QFETCH(QString, password);
    const QString dataRoot = root_->dataRoot();
    // An archive of an earlier version: both files are re-keyed and the password file keeps it.
    ArchiveKey::changePassword(dataRoot, settings(), password);
    ArchiveKey::Result now = ArchiveKey::of(dataRoot, settings());
    QCOMPARE(now.error, QString());
    QCOMPARE(now.password, password);
    QVERIFY(bothOpen(dataRoot, password));
    QVERIFY(!bothOpen(dataRoot, TestDataRoot::defaultPassword()));

    // Given a key of its own, the envelope keeps the same password, which opens it on another computer.
    ArchiveKey::migrate(dataRoot, settings());
    QVERIFY(ArchiveKey::isCurrentPassword(dataRoot, settings(), password));
    OtherComputer elsewhere;
    QVERIFY(ArchiveKey::of(dataRoot, settings()).missingHere);
    QString why;
    QVERIFY2(ArchiveKey::unlock(dataRoot, password, &why), qPrintable(why));
    now = ArchiveKey::of(dataRoot, settings());
    QVERIFY(now.ownKey);
    QVERIFY(bothOpen(dataRoot, now.password));
}

void ArchiveKeyTest::crashAtEveryStepLeavesAnArchiveThatOpens_data() {
    QTest::addColumn<bool>("ownKey");  // the move to a key of its own, else a password change
    QTest::addColumn<int>("stepNumber");
    const QList<QPair<const char*, KeyChange::Step>> steps{{"registrato", KeyChange::Step::Recorded},
                                                           {"preparato", KeyChange::Step::Prepared},
                                                           {"lavori cambiato", KeyChange::Step::WorkReKeyed},
                                                           {"comuni cambiato", KeyChange::Step::LookupReKeyed},
                                                           {"chiave scritta", KeyChange::Step::Committed}};
    for (const auto& [name, step] : steps) {
        QTest::addRow("password, %s", name) << false << static_cast<int>(step);
        QTest::addRow("chiave propria, %s", name) << true << static_cast<int>(step);
    }
}

void ArchiveKeyTest::crashAtEveryStepLeavesAnArchiveThatOpens() {
    QFETCH(bool, ownKey);
    QFETCH(int, stepNumber);
    const auto step = static_cast<KeyChange::Step>(stepNumber);
    const QString dataRoot = root_->dataRoot();
    const QString old = TestDataRoot::defaultPassword();
    const QString next = QStringLiteral("Città€2024");
    KeyChange::setFaultForTests([step](KeyChange::Step reached) {
        if (reached == step) {
            throw Crash{};
        }
    });
    QVERIFY_THROWS_EXCEPTION(Crash, ownKey ? (void)ArchiveKey::migrate(dataRoot, settings())
                                           : ArchiveKey::changePassword(dataRoot, settings(), next));
    KeyChange::setFaultForTests({});
    QVERIFY(KeyChange::isPending(dataRoot));

    // As the crash left them: each file opens with the old key or the new one, never neither.
    const QString newKey = ownKey ? keysOnThisComputer().value(0) : next;
    QVERIFY(!newKey.isEmpty());
    for (const QString& path : {store::DataStore::workPath(dataRoot), store::DataStore::lookupPath(dataRoot)}) {
        QVERIFY2(opens(path, old) || opens(path, newKey), qPrintable(path));
    }

    // The next start finishes or undoes it: one key opens both files, the one the program finds.
    const ArchiveKey::Result found = ArchiveKey::of(dataRoot, settings());
    QCOMPARE(found.error, QString());
    QVERIFY(!KeyChange::isPending(dataRoot));
    QVERIFY(found.password == old || found.password == newKey);
    QVERIFY(bothOpen(dataRoot, found.password));
    // Finished exactly when both files had the new key before the key material was written.
    const bool finished = step == KeyChange::Step::LookupReKeyed || step == KeyChange::Step::Committed;
    QCOMPARE(found.password == newKey, finished);
    QCOMPARE(found.ownKey, ownKey && finished);
    QCOMPARE(QFile::exists(store::KeyEnvelope::pathIn(dataRoot)), ownKey && finished);

    // Running the change again gets there.
    if (!finished) {
        if (ownKey) {
            ArchiveKey::migrate(dataRoot, settings());
        } else {
            ArchiveKey::changePassword(dataRoot, settings(), next);
        }
    }
    const ArchiveKey::Result after = ArchiveKey::of(dataRoot, settings());
    QCOMPARE(after.ownKey, ownKey);
    QVERIFY(bothOpen(dataRoot, after.password));
    QVERIFY(!bothOpen(dataRoot, old));
    if (!ownKey) {
        QCOMPARE(after.password, next);
    }
}

void ArchiveKeyTest::failureHalfWayPutsTheOldKeyBack() {
    // A failure the program sees (a full disk) after the work file was re-keyed: the change is
    // undone at once, and says so.
    const QString dataRoot = root_->dataRoot();
    KeyChange::setFaultForTests([](KeyChange::Step reached) {
        if (reached == KeyChange::Step::WorkReKeyed) {
            throw DatabaseError(QStringLiteral("disco pieno"));
        }
    });
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ArchiveKey::changePassword(dataRoot, settings(), QStringLiteral("nuova")));
    QVERIFY(!KeyChange::isPending(dataRoot));
    QCOMPARE(ArchiveKey::of(dataRoot, settings()).password, TestDataRoot::defaultPassword());
    QVERIFY(bothOpen(dataRoot, TestDataRoot::defaultPassword()));
}

void ArchiveKeyTest::ownKeyReplacesTheDefaultPassword() {
    const QString dataRoot = root_->dataRoot();
    QVERIFY(!ArchiveKey::of(dataRoot, settings()).ownKey);
    const QString recovery = ArchiveKey::migrate(dataRoot, settings());
    QVERIFY2(QRegularExpression(QStringLiteral("^([0-9A-HJKMNP-TV-Z]{5}-){5}[0-9A-HJKMNP-TV-Z]{5}$"))
                 .match(recovery)
                 .hasMatch(),
             qPrintable(recovery));
    const ArchiveKey::Result now = ArchiveKey::of(dataRoot, settings());
    QCOMPARE(now.error, QString());
    QVERIFY(now.ownKey);
    QVERIFY(now.password.startsWith(QLatin1String("x'")));
    QVERIFY(bothOpen(dataRoot, now.password));
    QVERIFY(!bothOpen(dataRoot, TestDataRoot::defaultPassword()));
    // The password file is gone; the key is outside the data root, readable by its owner only.
    QVERIFY(!QFile::exists(QDir(dataRoot).filePath(QStringLiteral("talv64.DLL"))));
    const QStringList keys = QDir(util::FileKeyStore::defaultFolder()).entryList(QDir::Files);
    QCOMPARE(keys.size(), 1);
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions modes =
        QFile::permissions(QDir(util::FileKeyStore::defaultFolder()).filePath(keys.first()));
    QVERIFY(modes.testFlag(QFile::ReadOwner));
    QCOMPARE(modes & others, QFile::Permissions());
    QCOMPARE(QFile::permissions(util::FileKeyStore::defaultFolder()) & others, QFile::Permissions());
    QVERIFY(!util::FileKeyStore::defaultFolder().startsWith(dataRoot));
    // No password was set: the envelope holds the key only under the recovery key.
    const auto envelope = store::KeyEnvelope::read(dataRoot);
    QVERIFY(envelope && !envelope->hasPassword());
    QVERIFY(!envelope->openWithEither(TestDataRoot::defaultPassword()));
    QVERIFY(!QString::fromUtf8(envelope->toJson()).contains(now.password.mid(2, 16)));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ArchiveKey::migrate(dataRoot, settings()));
}

void ArchiveKeyTest::copyWithoutTheComputersKeyOpensOnlyWithPasswordOrRecoveryKey() {
    const QString dataRoot = root_->dataRoot();
    ArchiveKey::changePassword(dataRoot, settings(), QStringLiteral("Œuvre1"));
    const QString recovery = ArchiveKey::migrate(dataRoot, settings());
    QTemporaryDir copy;
    QVERIFY(copyTree(dataRoot, copy.path()));

    OtherComputer elsewhere;
    const ArchiveKey::Result locked = ArchiveKey::of(copy.path(), settings());
    QVERIFY(locked.missingHere);
    QVERIFY(locked.password.isEmpty());
    QVERIFY(locked.error.contains(QStringLiteral("chiave di ripristino")));
    for (const QString& guess : {TestDataRoot::defaultPassword(), QStringLiteral("Oeuvre1"), QString()}) {
        QVERIFY(!bothOpen(copy.path(), guess));
        QString why;
        QVERIFY(!ArchiveKey::unlock(copy.path(), guess, &why));
        QVERIFY(!why.isEmpty());
    }
    // The recovery key as a person types it: lower case, spaces for hyphens, O for 0.
    QString typed = recovery.toLower().replace(u'-', u' ').replace(u'0', u'o');
    QString why;
    QVERIFY2(ArchiveKey::unlock(copy.path(), typed, &why), qPrintable(why));
    QVERIFY(bothOpen(copy.path(), ArchiveKey::of(copy.path(), settings()).password));
}

void ArchiveKeyTest::passwordChangeOfAnArchiveWithItsOwnKeyOnlyRewrapsTheKey() {
    const QString dataRoot = root_->dataRoot();
    const QString recovery = ArchiveKey::migrate(dataRoot, settings());
    const QString key = ArchiveKey::of(dataRoot, settings()).password;
    const QByteArray work = digest(store::DataStore::workPath(dataRoot));
    // With no password set, the default one stands for the present password.
    QVERIFY(ArchiveKey::isCurrentPassword(dataRoot, settings(), TestDataRoot::defaultPassword()));
    QVERIFY(ArchiveKey::isCurrentPassword(dataRoot, settings(), recovery));
    ArchiveKey::changePassword(dataRoot, settings(), QStringLiteral("“Cantiere” 2025"));
    QCOMPARE(digest(store::DataStore::workPath(dataRoot)), work);
    QCOMPARE(ArchiveKey::of(dataRoot, settings()).password, key);
    QVERIFY(ArchiveKey::isCurrentPassword(dataRoot, settings(), QStringLiteral("“Cantiere” 2025")));
    QVERIFY(!ArchiveKey::isCurrentPassword(dataRoot, settings(), TestDataRoot::defaultPassword()));
    QVERIFY(!QFile::exists(QDir(dataRoot).filePath(QStringLiteral("talv64.DLL"))));
    // The default password, written in the program's settings, protects nothing: refused.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             ArchiveKey::changePassword(dataRoot, settings(), TestDataRoot::defaultPassword()));
    // The recovery key still opens the envelope after the change.
    QVERIFY(store::KeyEnvelope::read(dataRoot)->open(store::KeyEnvelope::Secret::RecoveryKey, recovery));
}

void ArchiveKeyTest::backupOfAnotherComputerOpensWithItsRecoveryKey() {
    const QString dataRoot = root_->dataRoot();
    const QString recovery = ArchiveKey::migrate(dataRoot, settings());
    QTemporaryDir out;
    const QString backup = QDir(out.path()).filePath(QStringLiteral("altro computer.vbk"));
    store::BackupWriter::write({dataRoot, ArchiveKey::of(dataRoot, settings()).password, {}}, backup);

    OtherComputer elsewhere;
    // The local key (here, the default password of an archive of an earlier version) does not open it.
    QTemporaryDir staging;
    try {
        store::BackupReader::extract(backup, staging.path(), TestDataRoot::defaultPassword());
        QFAIL("the default password opened the backup");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.reason(), DatabaseError::Reason::WrongPassword);
    }
    QVERIFY(!ArchiveKey::keyOfBackup(backup, QStringLiteral("indovinata")));
    const std::optional<QString> key = ArchiveKey::keyOfBackup(backup, recovery);
    QVERIFY(key);
    // Restored copies are keyed with the key of the installation they go into.
    store::BackupReader::extract(backup, staging.path(), *key, QStringLiteral("locale"));
    QVERIFY(opens(QDir(staging.path()).filePath(QStringLiteral("dbase/dblavori.qmt")), QStringLiteral("locale")));
    // The envelope and the journal are not settings: a restore does not put them in place.
    QVERIFY(QFile::exists(QDir(staging.path()).filePath(store::KeyEnvelope::kBackupEntry)));
    QVERIFY(!QFile::exists(QDir(staging.path()).filePath(QStringLiteral("impostazioni/chiave-archivio.json"))));
}

void ArchiveKeyTest::restoreJobAsksForTheBackupsRecoveryKey() {
    const QString recovery = ArchiveKey::migrate(root_->dataRoot(), settings());
    QTemporaryDir out;
    const QString backup = QDir(out.path()).filePath(QStringLiteral("dall'ufficio.vbk"));
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("backup"), {backup}), 0);

    // Another computer with an installation of its own, still on the default password.
    root_.reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    QStringList asked;
    QStringList answers{QStringLiteral("indovinata"), recovery};
    util::SecretInput::setSource([&](const QString& prompt) -> std::optional<QString> {
        asked << prompt;
        return answers.isEmpty() ? std::nullopt : std::optional<QString>(answers.takeFirst());
    });
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("restore"), {backup}), 1);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().contains(QStringLiteral("chiave di ripristino")));
    // The password never on the command line: an argument more is refused.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("restore"), {backup, QStringLiteral("--password")}), 1);
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("restore"), {backup}), 0);
    // The restored data open with this installation's key, which the other one's does not share.
    const ArchiveKey::Result here = ArchiveKey::of(root_->dataRoot(), settings());
    QVERIFY(!here.ownKey);
    QVERIFY(bothOpen(root_->dataRoot(), here.password));
}

void ArchiveKeyTest::envelopeRefusesWhatIsNotItsOwn() {
    const QByteArray key = store::KeyEnvelope::randomBytes(32);
    const auto envelope = store::KeyEnvelope::make(QStringLiteral("uno"), key, store::KeyEnvelope::newRecoveryKey(),
                                                   QStringLiteral("pw"));
    QCOMPARE(envelope.open(store::KeyEnvelope::Secret::Password, QStringLiteral("pw")), std::optional(key));
    // The same wraps under another archive's name do not open: the name is sealed with them.
    QJsonObject moved = QJsonDocument::fromJson(envelope.toJson()).object();
    moved.insert(QStringLiteral("archivio"), QStringLiteral("due"));
    store::KeyEnvelope other;
    QString why;
    QVERIFY(store::KeyEnvelope::fromJson(QJsonDocument(moved).toJson(), &other, &why));
    QVERIFY(!other.open(store::KeyEnvelope::Secret::Password, QStringLiteral("pw")));
    QVERIFY(!store::KeyEnvelope::fromJson("{\"formato\": \"altro\"}", &other, &why));
    QVERIFY(!why.isEmpty());
}

void ArchiveKeyTest::recoverySheetShowsTheKey() {
    const QString recovery = store::KeyEnvelope::newRecoveryKey();
    output::RecoverySheetReport sheet(recovery, root_->dataRoot(), QDateTime(QDate(2026, 12, 13), QTime(22, 30)));
    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("foglio.pdf"));
    QVERIFY(output::PdfExporter::write(*sheet.build(), pdf));
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(QStringLiteral("Foglio di ripristino")));
    QVERIFY2(pages.first().contains(recovery), qPrintable(pages.first()));
    QVERIFY(pages.first().contains(QStringLiteral("13/12/2026 22:30")));
}

QTEST_MAIN(ArchiveKeyTest)
#include "tst_archivekey.moc"
