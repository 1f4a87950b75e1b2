#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "TestDataRoot.h"
#include "store/BackupReader.h"
#include "store/BackupRestore.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "util/AppPaths.h"
#include "util/RecordFile.h"
#include "util/ZipArchive.h"

using store::BackupReader;
using store::BackupWriter;
using store::DatabaseError;

namespace {

const char* const kAddClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, PART_IVA, eliminato) VALUES (?, ?, 0)";
const char* const kClients = "SELECT RAG_SOCIALE FROM ANACLIENTI ORDER BY RAG_SOCIALE";
const char* const kDeleteClient = "DELETE FROM ANACLIENTI WHERE RAG_SOCIALE = ?";

QStringList names(store::Database& db) {
    QStringList list;
    for (const store::DbRow& row : db.select(kClients)) {
        list << row.text(QStringLiteral("RAG_SOCIALE"));
    }
    return list;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

}  // namespace

class BackupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void copyIsTakenWhileTheDataAreInUseAndMatches();
    void unsoundFilesAreRefused_data();
    void unsoundFilesAreRefused();
    void restoreBringsBackADeletedClientAndKeepsTheReplacedData();
    void automaticBackupsBeyondTheNumberKeptAreRemoved();

private:
    QString backUp(const QString& name);
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<QTemporaryDir> out_;
};

void BackupTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    out_ = std::make_unique<QTemporaryDir>();
    store::Database& db = store::DataStore::work();
    db.execute(kAddClient, {QStringLiteral("Edil Rossi S.r.l."), QStringLiteral("01234567890")});
    db.execute(kAddClient, {QStringLiteral("L'Aquila Costruzioni"), QStringLiteral("09876543210")});
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("trasparenza")), QStringLiteral("1"));
}

void BackupTest::cleanup() {
    out_.reset();
    root_.reset();
}

QString BackupTest::backUp(const QString& name) {
    const QString target = out_->filePath(name);
    BackupWriter::write({root_->dataRoot(), TestDataRoot::defaultPassword(), util::AppPaths::userSettingsFile()},
                        target);
    return target;
}

void BackupTest::copyIsTakenWhileTheDataAreInUseAndMatches() {
    store::Database& db = store::DataStore::work();
    // Another program is in the middle of a save: what it has not committed is not in the copy.
    auto other = store::Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
    other->executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    other->execute(kAddClient, {QStringLiteral("Non salvato"), QString()});
    QList<int> progress;
    const QString target = out_->filePath(QStringLiteral("copia.vbk"));
    const store::BackupManifest manifest =
        BackupWriter::write({root_->dataRoot(), TestDataRoot::defaultPassword(), {}}, target,
                            [&progress](int percent) { progress << percent; });
    other->executeScript(QStringLiteral("ROLLBACK"));
    QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
    QCOMPARE(progress.last(), 100);
    QCOMPARE(manifest.database(QStringLiteral("dbase/dblavori.qmt"))->rows.value(QStringLiteral("ANACLIENTI")), 2);

    QTemporaryDir unpacked;
    BackupReader::extract(target, unpacked.path(), TestDataRoot::defaultPassword());
    auto copy = store::Database::open(QDir(unpacked.path()).filePath(QStringLiteral("dbase/dblavori.qmt")),
                                      TestDataRoot::defaultPassword());
    QCOMPARE(names(*copy), names(db));
    QCOMPARE(BackupReader::rowsOf(*copy), BackupReader::rowsOf(db));
    // Still keyed: the copy does not open without the password.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             store::Database::open(QDir(unpacked.path()).filePath(QStringLiteral("dbase/dblavori.qmt")),
                                                   QStringLiteral("altra")));
    QVERIFY(QFileInfo::exists(QDir(unpacked.path()).filePath(QStringLiteral("dbase/capbanca.qmt"))));
    QVERIFY(!QDir(QDir(unpacked.path()).filePath(QStringLiteral("Testi"))).isEmpty());
    QCOMPARE(
        util::RecordFile::readSetting(QDir(unpacked.path()).filePath(QStringLiteral("impostazioni/trasparenza"))).text,
        QStringLiteral("1"));
    QVERIFY(!QFileInfo::exists(QDir(unpacked.path()).filePath(QStringLiteral("impostazioni/talv64.DLL"))));
}

void BackupTest::unsoundFilesAreRefused_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("reason");
    const QString right = TestDataRoot::defaultPassword();
    const int other = int(DatabaseError::Reason::Other);
    QTest::newRow("cut short") << "cut" << right << "incompleto" << other;
    QTest::newRow("a byte changed") << "flip" << right << "danneggiato" << other;
    QTest::newRow("not an archive") << "text" << right << "non è un archivio" << other;
    QTest::newRow("another program's archive") << "foreign" << right << "non è un backup di Vellaro V2" << other;
    QTest::newRow("a newer format") << "format" << right << "più recente" << other;
    QTest::newRow("another password") << ""
                                      << "diversa"
                                      << "password" << int(DatabaseError::Reason::WrongPassword);
    QTest::newRow("a table emptied") << "rows" << right << "incompleta" << other;
}

void BackupTest::unsoundFilesAreRefused() {
    QFETCH(QString, damage);
    QFETCH(QString, password);
    QFETCH(QString, said);
    QFETCH(int, reason);
    const QString file = backUp(QStringLiteral("b.vbk"));
    QByteArray bytes = readFile(file);
    QList<util::ZipArchive::File> entries;
    QString error;
    QVERIFY(util::ZipArchive::read(bytes, &entries, &error));
    const auto rewrite = [&entries](const std::function<void(util::ZipArchive::File&)>& change) {
        util::ZipArchive zip;
        for (util::ZipArchive::File& entry : entries) {
            change(entry);
            zip.add(entry.name, entry.data, util::ZipArchive::Method::Store);
        }
        return zip.bytes();
    };
    if (damage == QStringLiteral("cut")) {
        bytes.truncate(bytes.size() / 2);
    } else if (damage == QStringLiteral("flip")) {
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x5a);
    } else if (damage == QStringLiteral("text")) {
        bytes = "Nome;Cognome\nRossi;Mario\n";
    } else if (damage == QStringLiteral("foreign")) {
        util::ZipArchive zip;
        zip.add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
        bytes = zip.bytes();
    } else if (damage == QStringLiteral("format")) {
        bytes = rewrite([](util::ZipArchive::File& entry) { entry.data.replace("\"formato\": 1", "\"formato\": 9"); });
    } else if (damage == QStringLiteral("rows")) {
        bytes = rewrite(
            [](util::ZipArchive::File& entry) { entry.data.replace("\"ANACLIENTI\": 2", "\"ANACLIENTI\": 3"); });
    }
    writeFile(file, bytes);
    QTemporaryDir unpacked;
    try {
        BackupReader::extract(file, unpacked.path(), password);
        QFAIL("an unsound backup was accepted");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(said), qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("I dati in uso non sono stati toccati")));
        QCOMPARE(int(e.reason()), reason);
    }
}

void BackupTest::restoreBringsBackADeletedClientAndKeepsTheReplacedData() {
    const QString file = backUp(QStringLiteral("r.vbk"));
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("L'Aquila Costruzioni")});
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("trasparenza")), QStringLiteral("0"));
    const QString staging = store::BackupRestore::stagingFolder(root_->dataRoot());
    BackupReader::extract(file, staging, TestDataRoot::defaultPassword());
    store::DataStore::close();
    const QString safety = store::BackupRestore::swap(root_->dataRoot(), staging, util::AppPaths::userSettingsFile());
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
    QCOMPARE(names(store::DataStore::work()),
             QStringList({QStringLiteral("Edil Rossi S.r.l."), QStringLiteral("L'Aquila Costruzioni")}));
    QCOMPARE(util::RecordFile::readSetting(util::AppPaths::settingFile(QStringLiteral("trasparenza"))).text,
             QStringLiteral("1"));
    QVERIFY(!QFileInfo::exists(staging));
    // The replaced data are kept, as they were.
    auto replaced = store::Database::open(QDir(safety).filePath(QStringLiteral("dbase/dblavori.qmt")),
                                          TestDataRoot::defaultPassword());
    QCOMPARE(names(*replaced), QStringList{QStringLiteral("Edil Rossi S.r.l.")});
}

void BackupTest::automaticBackupsBeyondTheNumberKeptAreRemoved() {
    const QDir folder(out_->path());
    QStringList automatic;
    for (int day = 1; day <= 4; ++day) {
        automatic << BackupWriter::fileName(QDateTime(QDate(2025, 3, day), QTime(18, 0)), true);
        writeFile(folder.filePath(automatic.last()), "x");
    }
    const QString manual = BackupWriter::fileName(QDateTime(QDate(2025, 1, 1), QTime(9, 0)), false);
    writeFile(folder.filePath(manual), "x");
    QCOMPARE(BackupWriter::prune(folder.path(), 2), automatic.mid(0, 2));
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), QStringList({manual}) + automatic.mid(2));
}

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
