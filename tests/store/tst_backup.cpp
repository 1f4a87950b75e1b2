/*
 * Checks the backup and restore chain end to end against a fresh data root per test. BackupWriter
 * packs the root into an archive whose manifest lists row counts and entries,
 * BackupReader::extract proves an archive and unpacks it, BackupRestore::swap puts a proven
 * staging folder in place, and DataRootRecovery::run settles what an interrupted job left behind.
 * init builds the root with two clients and a setting set to "1", and cleanup clears the restore
 * step hook and the upgrade steps root so neither leaks into the next test. Every restore closes
 * DataStore before the swap and reopens it after. Helpers forge damaged archives, and a tree
 * checksum proves that a refused restore changed nothing.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "TestDataRoot.h"
#include "store/BackupReader.h"
#include "store/BackupRestore.h"
#include "store/BackupWriter.h"
#include "store/DataRootRecovery.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/RestoreJournal.h"
#include "store/RestoreSession.h"
#include "store/SchemaUpgrade.h"
#include "store/Transaction.h"
#include "util/AppPaths.h"
#include "util/RecordFile.h"
#include "util/ScratchFolder.h"
#include "util/ZipArchive.h"
#include "util/ZipReader.h"

using store::BackupReader;
using store::BackupWriter;
using store::DatabaseError;

namespace {

// The two bound values fill RAG_SOCIALE then PART_IVA; eliminato is always written as 0, which the
// failing unique index in the upgrade case depends on.
const char* const kAddClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, PART_IVA, eliminato) VALUES (?, ?, 0)";
// Sorted by name, so two databases holding the same clients give equal lists whatever order the
// rows went in.
const char* const kClients = "SELECT RAG_SOCIALE FROM ANACLIENTI ORDER BY RAG_SOCIALE";
const char* const kDeleteClient = "DELETE FROM ANACLIENTI WHERE RAG_SOCIALE = ?";

// Lists the client names of any open database, so the live store, an unpacked copy and a set-aside
// copy can be compared by content.
QStringList names(store::Database& db) {
    QStringList list;
    for (const store::DbRow& row : db.select(kClients)) {
        list << row.text(QStringLiteral("RAG_SOCIALE"));
    }
    return list;
}

// A file that cannot be opened reads as an empty array instead of failing, so callers compare it
// like any other content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first, so a test can write deep paths such as "Regole/..." into a fresh
// root; a failed open fails the test through QVERIFY.
void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// One checksum of every file under the folder, names and contents: equal before and after means
// nothing was touched.
QByteArray checksumOf(const QString& folder) {
    // Hidden files are walked too, so a dot-file that a restore left or changed also alters the
    // checksum.
    QStringList paths;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        paths << walk.next();
    }
    // Sorted because the iterator's order is not fixed; the same tree must always hash the same.
    paths.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& path : std::as_const(paths)) {
        // The relative path is hashed along with the bytes, so a file moved or renamed with
        // unchanged content still changes the result.
        hash.addData(QDir(folder).relativeFilePath(path).toUtf8());
        hash.addData(readFile(path));
    }
    return hash.result().toHex();
}

// Rewrites a backup file: the change gets its entries (name -> data) and its manifest; the list
// of files in the manifest is then made to match the entries again, as a careful forger would.
void rewriteBackup(const QString& file,
                   const std::function<void(QMap<QString, QByteArray>&, store::BackupManifest&)>& change) {
    // Reads every entry into memory; entries are rewritten uncompressed, so the archive's original
    // compression is not kept.
    QList<util::ZipArchive::File> read;
    QString error;
    QVERIFY(util::ZipArchive::read(readFile(file), &read, &error));
    QMap<QString, QByteArray> entries;
    for (const util::ZipArchive::File& entry : std::as_const(read)) {
        entries.insert(entry.name, entry.data);
    }
    store::BackupManifest manifest;
    // The manifest is taken out of the map, so the change sees only the data entries and cannot
    // touch the manifest's raw bytes.
    QVERIFY(store::BackupManifest::fromJson(entries.take(store::BackupManifest::kEntry), &manifest, &error));
    change(entries, manifest);
    // The file list is rebuilt from whatever entries remain, each with its size and SHA-256, so
    // added, removed or altered entries are listed consistently and only deeper checks can catch
    // the forgery.
    manifest.files.clear();
    util::ZipArchive zip;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        zip.add(it.key(), it.value(), util::ZipArchive::Method::Store);
        manifest.files.append(
            {it.key(), it.value().size(), QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256)});
    }
    // The manifest goes in last, after all data entries.
    zip.add(store::BackupManifest::kEntry, manifest.toJson(), util::ZipArchive::Method::Store);
    writeFile(file, zip.bytes());
}

// A database file written by the test: keyed with the password (or plain when it is empty).
QByteArray databaseBytes(const QString& folder, const QString& password, const QString& script) {
    // The old file is removed first so that Create starts from an empty database and not from the
    // previous case's file.
    const QString path = QDir(folder).filePath(QStringLiteral("made.qmt"));
    QFile::remove(path);
    {
        // The connection lives only inside this block, so it is gone before the file's bytes are
        // read.
        auto db = store::Database::open(path, password, store::Database::OpenMode::Create);
        db->executeScript(script);
    }
    return readFile(path);
}

// A plain (not enciphered) copy of a keyed database file.
QByteArray plainCopy(const QString& folder, const QByteArray& keyed, const QString& password) {
    // Turns enciphered database bytes into an unkeyed database with the same content, for the
    // forgery of a backup whose databases are not enciphered.
    const QString source = QDir(folder).filePath(QStringLiteral("keyed.qmt"));
    const QString plain = QDir(folder).filePath(QStringLiteral("plain.qmt"));
    QFile::remove(plain);
    writeFile(plain, QByteArray());  // the connection may not create files: ATTACH finds it empty
    writeFile(source, keyed);
    {
        // Opened with the password, then sqlcipher_export copies every object into the attached
        // database, which has an empty key and so is stored unenciphered.
        auto db = store::Database::open(source, password);
        db->executeScript(QStringLiteral("ATTACH DATABASE '%1' AS plain KEY ''; SELECT sqlcipher_export('plain'); "
                                         "DETACH DATABASE plain")
                              .arg(plain));
    }
    return readFile(plain);
}

// Thrown from the restore's step hook: the process stops there, as if it had been killed.
struct Crash {};

}  // namespace

// Each slot is a test and each *_data slot feeds rows to the slot of the same name; init and
// cleanup run around every row.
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
    void backupCarriesWhatTheDataReferToAndNoBackups();
    void backupWhileAnotherProgramSavesIsConsistent();
    void formatOneBackupsStillRestore();
    void hostileBackupsAreRefusedWithTheDataUntouched_data();
    void hostileBackupsAreRefusedWithTheDataUntouched();
    void restoreInterruptedAtAnyStepLeavesDataThatOpen_data();
    void restoreInterruptedAtAnyStepLeavesDataThatOpen();
    void leftoversOfAKilledBackupGoAtTheNextStart();
    void aFullDiskIsToldAndLeavesNoFile();

private:
    // Writes a backup of the current root, with the user settings file, into the output folder and
    // returns its path.
    QString backUp(const QString& name);
    // unpack, prove, swap: the restore as the program runs it
    QString restore(const QString& file, const QString& password);
    // Both are rebuilt in init and dropped in cleanup, so no test sees another's data root or
    // archives.
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<QTemporaryDir> out_;
};

void BackupTest::init() {
    // A fresh root and open store for every test; the data added below are the baseline that the
    // row counts of 2 and 3002 in later tests are based on.
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    out_ = std::make_unique<QTemporaryDir>();
    store::Database& db = store::DataStore::work();
    db.execute(kAddClient, {QStringLiteral("Edil Rossi S.r.l."), QStringLiteral("01234567890")});
    db.execute(kAddClient, {QStringLiteral("L'Aquila Costruzioni"), QStringLiteral("09876543210")});
    // The setting is "1" in every backup; restore tests set it to "0" afterwards and check which
    // value comes back.
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("trasparenza")), QStringLiteral("1"));
}

void BackupTest::cleanup() {
    // An empty hook and an empty root reset the two process-wide overrides that single tests
    // install.
    store::BackupRestore::setStepHook({});
    store::SchemaUpgrade::setBuiltInStepsRoot(QString());
    // The output folder goes before the root.
    out_.reset();
    root_.reset();
}

QString BackupTest::backUp(const QString& name) {
    const QString target = out_->filePath(name);
    // The third field is the user settings file; tests that pass {} in its place write a backup
    // without it.
    BackupWriter::write({root_->dataRoot(), TestDataRoot::defaultPassword(), util::AppPaths::userSettingsFile()},
                        target);
    return target;
}

// The session's staging folder is used for both the extract and the swap; the extract gets both
// the given password and the root's default password, and the swap's return value is handed back
// to the caller.
QString BackupTest::restore(const QString& file, const QString& password) {
    const store::RestoreSession session(root_->dataRoot());
    BackupReader::extract(file, session.staging(), password, TestDataRoot::defaultPassword());
    return store::BackupRestore::swap(root_->dataRoot(), session.staging(), util::AppPaths::userSettingsFile(),
                                      TestDataRoot::defaultPassword());
}

void BackupTest::copyIsTakenWhileTheDataAreInUseAndMatches() {
    // The live connection that the copy is compared against at the end.
    store::Database& db = store::DataStore::work();
    // Another program is in the middle of a save: what it has not committed is not in the copy.
    auto other = store::Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
    // BEGIN IMMEDIATE takes the write lock on the work database, so the backup below runs while a
    // writer holds it and has a pending row.
    other->executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    other->execute(kAddClient, {QStringLiteral("Non salvato"), QString()});
    // Collects each percentage reported, to check they never go down and end at 100.
    QList<int> progress;
    const QString target = out_->filePath(QStringLiteral("copia.vbk"));
    const store::BackupManifest manifest =
        BackupWriter::write({root_->dataRoot(), TestDataRoot::defaultPassword(), {}}, target,
                            [&progress](int percent) { progress << percent; });
    // Rolled back only after the backup is done, so the row stayed uncommitted the whole time it
    // ran.
    other->executeScript(QStringLiteral("ROLLBACK"));
    QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
    QCOMPARE(progress.last(), 100);
    // Exactly the two clients from init: the pending "Non salvato" row was not counted.
    QCOMPARE(manifest.database(QStringLiteral("dbase/dblavori.qmt"))->rows.value(QStringLiteral("ANACLIENTI")), 2);

    QTemporaryDir unpacked;
    // Extracted without a target-root password: only the archive's password is passed.
    BackupReader::extract(target, unpacked.path(), TestDataRoot::defaultPassword());
    auto copy = store::Database::open(QDir(unpacked.path()).filePath(QStringLiteral("dbase/dblavori.qmt")),
                                      TestDataRoot::defaultPassword());
    QCOMPARE(names(*copy), names(db));
    // rowsOf gives the row count of each table, so this checks that every table matches, not just
    // the clients.
    QCOMPARE(BackupReader::rowsOf(*copy), BackupReader::rowsOf(db));
    // Still keyed: the copy does not open without the password.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             store::Database::open(QDir(unpacked.path()).filePath(QStringLiteral("dbase/dblavori.qmt")),
                                                   QStringLiteral("altra")));
    // Besides the work database the copy carries the lookup database, the Testi files and the
    // "trasparenza" setting with its value.
    QVERIFY(QFileInfo::exists(QDir(unpacked.path()).filePath(QStringLiteral("dbase/capbanca.qmt"))));
    QVERIFY(!QDir(QDir(unpacked.path()).filePath(QStringLiteral("Testi"))).isEmpty());
    QCOMPARE(
        util::RecordFile::readSetting(QDir(unpacked.path()).filePath(QStringLiteral("impostazioni/trasparenza"))).text,
        QStringLiteral("1"));
    // talv64.DLL is not carried into the archive's settings folder.
    QVERIFY(!QFileInfo::exists(QDir(unpacked.path()).filePath(QStringLiteral("impostazioni/talv64.DLL"))));
}

void BackupTest::unsoundFilesAreRefused_data() {
    // damage selects how the archive is spoiled, password is given to extract, said is a fragment
    // the error message must contain, and reason is the expected DatabaseError::Reason as an int.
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
    // An empty damage matches no branch in the test, so the archive stays sound and only the
    // password is wrong.
    QTest::newRow("another password") << ""
                                      << "diversa"
                                      << "password" << int(DatabaseError::Reason::WrongPassword);
    // "rows" changes the manifest's count of ANACLIENTI from the 2 clients of init to 3.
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
    // Applies the change to every entry in turn and rezips the result uncompressed, with no file
    // list recomputed.
    const auto rewrite = [&entries](const std::function<void(util::ZipArchive::File&)>& change) {
        util::ZipArchive zip;
        for (util::ZipArchive::File& entry : entries) {
            change(entry);
            zip.add(entry.name, entry.data, util::ZipArchive::Method::Store);
        }
        return zip.bytes();
    };
    if (damage == QStringLiteral("cut")) {
        // Keeps the first half of the bytes, so the archive is cut short.
        bytes.truncate(bytes.size() / 2);
    } else if (damage == QStringLiteral("flip")) {
        // One byte in the middle is XORed, leaving the size unchanged.
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x5a);
    } else if (damage == QStringLiteral("text")) {
        bytes = "Nome;Cognome\nRossi;Mario\n";
    } else if (damage == QStringLiteral("foreign")) {
        util::ZipArchive zip;
        // A well-formed zip with a single mimetype entry and no manifest.
        zip.add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
        bytes = zip.bytes();
    } else if (damage == QStringLiteral("format")) {
        bytes = rewrite([](util::ZipArchive::File& entry) {
            // Works only if the manifest's JSON writes the format exactly as "formato": N with
            // that spacing; otherwise nothing changes and the case fails because the archive is
            // accepted.
            entry.data.replace("\"formato\": " + QByteArray::number(store::BackupManifest::kFormat), "\"formato\": 9");
        });
    } else if (damage == QStringLiteral("rows")) {
        bytes = rewrite(
            [](util::ZipArchive::File& entry) { entry.data.replace("\"ANACLIENTI\": 2", "\"ANACLIENTI\": 3"); });
    }
    writeFile(file, bytes);
    QTemporaryDir unpacked;
    // extract must throw: reaching QFAIL means the damage went unnoticed.
    try {
        BackupReader::extract(file, unpacked.path(), password);
        QFAIL("an unsound backup was accepted");
    } catch (const DatabaseError& e) {
        // The message must name the cause and also say that the data in use were not touched, and
        // the reason must match the row's.
        QVERIFY2(e.message().contains(said), qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("I dati in uso non sono stati toccati")));
        QCOMPARE(int(e.reason()), reason);
    }
}

void BackupTest::restoreBringsBackADeletedClientAndKeepsTheReplacedData() {
    // The backup is taken while both clients exist and the setting is "1".
    const QString file = backUp(QStringLiteral("r.vbk"));
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("L'Aquila Costruzioni")});
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("trasparenza")), QStringLiteral("0"));
    // Extracted into the root's own staging folder, which the swap then consumes.
    const QString staging = store::BackupRestore::stagingFolder(root_->dataRoot());
    BackupReader::extract(file, staging, TestDataRoot::defaultPassword());
    // The store is closed before the swap, so no connection holds the files being replaced.
    store::DataStore::close();
    // The returned path is the folder where the replaced data were put aside.
    const QString safety = store::BackupRestore::swap(root_->dataRoot(), staging, util::AppPaths::userSettingsFile());
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
    QCOMPARE(names(store::DataStore::work()),
             QStringList({QStringLiteral("Edil Rossi S.r.l."), QStringLiteral("L'Aquila Costruzioni")}));
    QCOMPARE(util::RecordFile::readSetting(util::AppPaths::settingFile(QStringLiteral("trasparenza"))).text,
             QStringLiteral("1"));
    // The staging folder has been used up by the swap.
    QVERIFY(!QFileInfo::exists(staging));
    // The replaced data are kept, as they were.
    auto replaced = store::Database::open(QDir(safety).filePath(QStringLiteral("dbase/dblavori.qmt")),
                                          TestDataRoot::defaultPassword());
    // The set-aside copy has the state from just before the restore: one client, the deletion
    // kept.
    QCOMPARE(names(*replaced), QStringList{QStringLiteral("Edil Rossi S.r.l.")});
}

void BackupTest::automaticBackupsBeyondTheNumberKeptAreRemoved() {
    const QDir folder(out_->path());
    QStringList automatic;
    // Four automatic backup names, one per day, each written as a tiny placeholder file.
    for (int day = 1; day <= 4; ++day) {
        automatic << BackupWriter::fileName(QDateTime(QDate(2025, 3, day), QTime(18, 0)), true);
        writeFile(folder.filePath(automatic.last()), "x");
    }
    // A manual backup older than all the automatic ones.
    const QString manual = BackupWriter::fileName(QDateTime(QDate(2025, 1, 1), QTime(9, 0)), false);
    writeFile(folder.filePath(manual), "x");
    // Keeping 2 of 4 automatic backups removes the two oldest, and prune returns their names; the
    // manual one is not counted even though it is oldest.
    QCOMPARE(BackupWriter::prune(folder.path(), 2), automatic.mid(0, 2));
    // What is left, in name order, is the manual backup and the two newest automatic ones.
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), QStringList({manual}) + automatic.mid(2));
}

void BackupTest::backupCarriesWhatTheDataReferToAndNoBackups() {
    const QDir root(root_->dataRoot());
    // Files the data refer to: a safety sheet and a rules file, which must be in the archive.
    writeFile(root.filePath(QStringLiteral("SchedeSicurezza/Cemento Portland.pdf")), "%PDF-1.4 scheda");
    writeFile(root.filePath(QStringLiteral("Regole/COERENZA_POS.csv")), "regola;della;ditta\n");
    // None of these belongs in a backup.
    writeFile(root.filePath(QStringLiteral("talv64.DLL")), "cifrata");
    writeFile(root.filePath(QStringLiteral("SchedeSicurezza/vecchio.vbk")), "PK");
    writeFile(root.filePath(QStringLiteral("Dati prima del ripristino 2025-01-01 080000/dbase/dblavori.qmt")), "x");
    writeFile(root.filePath(QStringLiteral("temporanei/backup-1/dblavori.qmt")), "x");
    writeFile(root.filePath(QStringLiteral("ripristino-in-corso/dbase/dblavori.qmt")), "x");
    // A backup written into the data root is not in the next one.
    const QString inside = root.filePath(BackupWriter::fileName(QDateTime(QDate(2025, 3, 1), QTime(18, 0)), true));
    // Written into the data root itself, so the next backup must skip it.
    BackupWriter::write({root_->dataRoot(), TestDataRoot::defaultPassword(), util::AppPaths::userSettingsFile()},
                        inside);
    const QString file = backUp(QStringLiteral("tutto.vbk"));

    // Everything that must be in the archive: both databases, the two added files, the setting and
    // the manifest; below, every file under Testi and the user settings if that file exists.
    QStringList expected{QStringLiteral("dbase/dblavori.qmt"),
                         QStringLiteral("dbase/capbanca.qmt"),
                         QStringLiteral("SchedeSicurezza/Cemento Portland.pdf"),
                         QStringLiteral("Regole/COERENZA_POS.csv"),
                         QStringLiteral("impostazioni/trasparenza"),
                         store::BackupManifest::kEntry};
    QDirIterator texts(root.filePath(QStringLiteral("Testi")), QDir::Files, QDirIterator::Subdirectories);
    while (texts.hasNext()) {
        expected << root.relativeFilePath(texts.next());
    }
    if (QFileInfo::exists(util::AppPaths::userSettingsFile())) {
        expected << QStringLiteral("utente/impostazioni.ini");
    }
    util::ZipReader zip;
    QVERIFY2(zip.open(file), qPrintable(zip.error()));
    QStringList archived;
    for (const util::ZipReader::Entry& entry : zip.entries()) {
        archived << entry.name;
    }
    // Both lists are sorted, so only the set of names is compared and not the archive's order.
    archived.sort();
    expected.sort();
    QCOMPARE(archived, expected);
    // The manifest lists each of them with the size the archive holds.
    QTemporaryDir unpacked;
    const store::BackupManifest manifest =
        BackupReader::extract(file, unpacked.path(), TestDataRoot::defaultPassword());
    // One less than the archive's entries: the manifest does not list itself.
    QCOMPARE(manifest.files.size(), expected.size() - 1);
    for (const store::BackupManifest::File& listed : manifest.files) {
        QCOMPARE(listed.size, zip.find(listed.entry)->size);
        // 32 bytes is the raw size of a SHA-256 digest.
        QCOMPARE(listed.sha256.size(), 32);
    }
    QCOMPARE(readFile(QDir(unpacked.path()).filePath(QStringLiteral("Regole/COERENZA_POS.csv"))),
             QByteArray("regola;della;ditta\n"));
    // Nothing of the job is left behind.
    QVERIFY(!root.exists(util::ScratchFolder::kFolder) || QDir(root.filePath(util::ScratchFolder::kFolder))
                                                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                                                  .filter(QStringLiteral("backup-"))
                                                                  .size() == 1);
    QVERIFY(QDir(out_->path()).entryList({u'*' + util::ScratchFolder::kPartialSuffix}).isEmpty());
}

void BackupTest::backupWhileAnotherProgramSavesIsConsistent() {
    // Another program commits while the copy is being made (at every step the backup reports).
    auto other = store::Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
    {
        store::Transaction transaction(store::DataStore::work());
        // 3000 rows committed in a single transaction make the database span many pages.
        for (int i = 0; i < 3000; ++i) {  // enough pages for the copy to take several steps
            store::DataStore::work().execute(kAddClient, {QStringLiteral("Cliente %1").arg(i), QString()});
        }
        transaction.commit();
    }
    int saved = 0;
    const QString target = out_->filePath(QStringLiteral("durante.vbk"));
    const store::BackupManifest manifest =
        BackupWriter::write({root_->dataRoot(), TestDataRoot::defaultPassword(), {}}, target, [&](int) {
            other->execute(kAddClient, {QStringLiteral("Salvato durante %1").arg(++saved), QString()});
        });
    // More than three commits prove that the copy was taken in several steps.
    QVERIFY(saved > 3);
    // The copy is whole, of one moment, and holds the rows its manifest counts.
    QTemporaryDir unpacked;
    BackupReader::extract(target, unpacked.path(), TestDataRoot::defaultPassword());
    auto copy = store::Database::open(QDir(unpacked.path()).filePath(QStringLiteral("dbase/dblavori.qmt")),
                                      TestDataRoot::defaultPassword());
    // An empty integrityFault means the copy passed the integrity check.
    QCOMPARE(BackupReader::integrityFault(*copy), QString());
    const qint64 copied = BackupReader::rowsOf(*copy).value(QStringLiteral("ANACLIENTI"));
    QCOMPARE(copied, manifest.database(QStringLiteral("dbase/dblavori.qmt"))->rows.value(QStringLiteral("ANACLIENTI")));
    // 2 clients from init plus 3000 gives 3002; the copy holds at least those and fewer than all
    // of the rows committed during the copy. For example, with saved = 5 the copy holds 3002 to
    // 3006 rows and the live store holds 3007.
    QVERIFY(copied >= 3002 && copied < 3002 + saved);
    QCOMPARE(BackupReader::rowsOf(store::DataStore::work()).value(QStringLiteral("ANACLIENTI")), 3002 + saved);
}

void BackupTest::formatOneBackupsStillRestore() {
    const QString file = backUp(QStringLiteral("formato 1.vbk"));
    // As the earlier program wrote it: format 1, no list of files, the manifest first.
    QList<util::ZipArchive::File> entries;
    QString error;
    QVERIFY(util::ZipArchive::read(readFile(file), &entries, &error));
    util::ZipArchive zip;
    // First pass: only the manifest, set to format 1 with no file list, goes into the new archive
    // first.
    for (const util::ZipArchive::File& entry : std::as_const(entries)) {
        if (entry.name == store::BackupManifest::kEntry) {
            store::BackupManifest manifest;
            QVERIFY(store::BackupManifest::fromJson(entry.data, &manifest, &error));
            manifest.format = 1;
            manifest.files.clear();
            zip.add(entry.name, manifest.toJson(), util::ZipArchive::Method::Store);
        }
    }
    // Second pass: every other entry, unchanged, after the manifest.
    for (const util::ZipArchive::File& entry : std::as_const(entries)) {
        if (entry.name != store::BackupManifest::kEntry) {
            zip.add(entry.name, entry.data, util::ZipArchive::Method::Store);
        }
    }
    writeFile(file, zip.bytes());
    // Proves the rewritten archive carries no per-file hashes, so the restore below cannot rely on
    // them.
    QVERIFY(!readFile(file).contains("\"sha256\""));
    // One client is deleted so that the two found after the restore come from the backup.
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("L'Aquila Costruzioni")});
    store::DataStore::close();
    restore(file, TestDataRoot::defaultPassword());
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
    QCOMPARE(names(store::DataStore::work()).size(), 2);
}

void BackupTest::hostileBackupsAreRefusedWithTheDataUntouched_data() {
    // forgery picks the change made to a valid archive, password is given to the restore, and said
    // is a fragment of the expected message.
    QTest::addColumn<QString>("forgery");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("said");
    const QString right = TestDataRoot::defaultPassword();
    QTest::newRow("an empty keyed database, its manifest listing no tables")
        << "empty" << right << "non contiene le tabelle";
    QTest::newRow("plain SQLite copies, opened with an empty password") << "plain"
                                                                        << ""
                                                                        << "non è cifrata";
    // The unkeyed copies are refused both with an empty password and with the right one.
    QTest::newRow("plain SQLite copies, with the password") << "plain" << right << "non è cifrata";
    QTest::newRow("an upgrade that fails on the backup's data") << "upgrade" << right << "non si può aggiornare";
    // The work and lookup database files are exchanged under each other's names.
    QTest::newRow("the two files swapped") << "swapped" << right << "scambiati";
    QTest::newRow("a manifest lying about the rows") << "rows" << right << "incompleta";
    QTest::newRow("a table the manifest leaves out") << "unlisted table" << right << "non vi è elencata";
    // A data entry is changed after its hash was listed, so its SHA-256 no longer matches.
    QTest::newRow("a file changed after the backup") << "sheet" << right << "SHA-256";
    QTest::newRow("an entry the manifest does not list") << "extra" << right << "non elenca";
}

void BackupTest::hostileBackupsAreRefusedWithTheDataUntouched() {
    QFETCH(QString, forgery);
    QFETCH(QString, password);
    QFETCH(QString, said);
    // A safety sheet in the root gives the archive a plain file entry that the "sheet" case can
    // tamper with.
    writeFile(QDir(root_->dataRoot()).filePath(QStringLiteral("SchedeSicurezza/scheda.pdf")), "scheda");
    const QString file = backUp(QStringLiteral("ostile.vbk"));
    const QString work = QStringLiteral("dbase/dblavori.qmt");
    const QString lookup = QStringLiteral("dbase/capbanca.qmt");
    const QString scratch = out_->path();
    // rewriteBackup relists every entry, so each of these forgeries passes the size and hash
    // checks and has to be caught by deeper checks.
    rewriteBackup(file, [&](QMap<QString, QByteArray>& entries, store::BackupManifest& manifest) {
        if (forgery == QStringLiteral("empty")) {
            // Replaces the work database with a keyed one that has no tables, only user_version
            // set to 1.
            entries[work] =
                databaseBytes(scratch, TestDataRoot::defaultPassword(), QStringLiteral("PRAGMA user_version = 1"));
            manifest.databases[0].rows.clear();
        } else if (forgery == QStringLiteral("plain")) {
            // Both databases are replaced with unkeyed exports of themselves.
            entries[work] = plainCopy(scratch, entries[work], TestDataRoot::defaultPassword());
            entries[lookup] = plainCopy(scratch, entries[lookup], TestDataRoot::defaultPassword());
        } else if (forgery == QStringLiteral("swapped")) {
            std::swap(entries[work], entries[lookup]);
        } else if (forgery == QStringLiteral("rows")) {
            // Claims 5 clients where the database holds 2.
            manifest.databases[0].rows[QStringLiteral("ANACLIENTI")] = 5;
        } else if (forgery == QStringLiteral("unlisted table")) {
            manifest.databases[0].rows.remove(QStringLiteral("ANACLIENTI"));
        } else if (forgery == QStringLiteral("extra")) {
            entries.insert(QStringLiteral("Regole/aggiunta.csv"), "a;b\n");
        }
    });
    // "sheet" matches no branch in the rewrite, which only relisted the entries; both cases now
    // alter the archive after the fact.
    if (forgery == QStringLiteral("sheet") || forgery == QStringLiteral("extra")) {
        // Changed behind the manifest's back (rewriteBackup made the list match; undo that here).
        QList<util::ZipArchive::File> entries;
        QString error;
        QVERIFY(util::ZipArchive::read(readFile(file), &entries, &error));
        util::ZipArchive zip;
        for (util::ZipArchive::File& entry : entries) {
            // The sheet's content changes while its listed size and hash stay as they were.
            if (entry.name == QStringLiteral("SchedeSicurezza/scheda.pdf") && forgery == QStringLiteral("sheet")) {
                entry.data = "altra";
            }
            if (entry.name == store::BackupManifest::kEntry && forgery == QStringLiteral("extra")) {
                store::BackupManifest manifest;
                QVERIFY(store::BackupManifest::fromJson(entry.data, &manifest, &error));
                // The extra entry stays in the archive but is dropped from the manifest's list.
                manifest.files.removeIf([](const auto& f) { return f.entry == QStringLiteral("Regole/aggiunta.csv"); });
                entry.data = manifest.toJson();
            }
            zip.add(entry.name, entry.data, util::ZipArchive::Method::Store);
        }
        writeFile(file, zip.bytes());
    }
    if (forgery == QStringLiteral("upgrade")) {
        // The program has one step more than the backup's files, and it fails on their rows (two
        // clients share a value the new index wants unique); an empty schema takes it.
        QTemporaryDir steps;
        // Copies every built-in upgrade step from the resources into a temporary folder, keeping
        // their relative paths.
        QDirIterator builtIn(QStringLiteral(":/schema/upgrades"), QDir::Files, QDirIterator::Subdirectories);
        while (builtIn.hasNext()) {
            const QString step = builtIn.next();
            writeFile(QDir(steps.path()).filePath(step.mid(QStringLiteral(":/schema/upgrades/").size())),
                      readFile(step));
        }
        const int next = store::SchemaUpgrade(store::Schema::Work).latestVersion() + 1;
        // The new step is numbered one past the latest, zero-padded to four digits; for a latest
        // version of 7 it would be "work/0008.sql". Both clients have eliminato = 0, so the unique
        // index fails on the backup's rows.
        writeFile(QDir(steps.path()).filePath(QStringLiteral("work/%1.sql").arg(next, 4, 10, QChar(u'0'))),
                  "CREATE UNIQUE INDEX unico_per_stato ON ANACLIENTI (eliminato);\n");
        // Points SchemaUpgrade at the copied steps; cleanup resets this.
        store::SchemaUpgrade::setBuiltInStepsRoot(steps.path());
        steps.setAutoRemove(true);
        store::DataStore::close();
        // The checksum is taken after the store is closed and before the restore, so it covers the
        // data exactly as the restore found them.
        const QByteArray before = checksumOf(root_->dataRoot());
        try {
            restore(file, password);
            QFAIL("a backup whose upgrade fails was restored");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(said), qPrintable(e.message()));
            QCOMPARE(int(e.reason()), int(DatabaseError::Reason::UpgradeFailed));
            // The message must not contain "rimasto com'era".
            QVERIFY(!e.message().contains(QStringLiteral("rimasto com'era")));
        }
        QCOMPARE(checksumOf(root_->dataRoot()), before);
        // Returns early, because the failed upgrade has its own reason and message, unlike the
        // general refusal below.
        return;
    }
    store::DataStore::close();
    const QByteArray before = checksumOf(root_->dataRoot());
    try {
        restore(file, password);
        QFAIL("a hostile backup was restored");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(said), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("I dati in uso non sono stati toccati")), qPrintable(e.message()));
        // The refusal must not be blamed on a newer format.
        QVERIFY(!e.message().contains(QStringLiteral("più recente")));
    }
    QCOMPARE(checksumOf(root_->dataRoot()), before);
    // A refused restore removes its staging folder too.
    QVERIFY(!QFileInfo::exists(store::BackupRestore::stagingFolder(root_->dataRoot())));
}

void BackupTest::restoreInterruptedAtAnyStepLeavesDataThatOpen_data() {
    // step names the point where the hook interrupts, crash tells whether it throws or only
    // reports failure, and restored is the expected final side.
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("crash");
    QTest::addColumn<bool>("restored");  // afterwards: the backup's data, or the ones in use before
    // The step names the hook is asked about during a swap, in this order.
    const QStringList steps{QStringLiteral("journal"),
                            QStringLiteral("set-aside"),
                            QStringLiteral("aside:Testi"),
                            QStringLiteral("in:Testi"),
                            QStringLiteral("aside:SchedeSicurezza"),
                            QStringLiteral("in:SchedeSicurezza"),
                            QStringLiteral("aside:Regole"),
                            QStringLiteral("in:Regole"),
                            QStringLiteral("aside:dbase"),
                            QStringLiteral("in:dbase"),
                            QStringLiteral("settings"),
                            QStringLiteral("check"),
                            QStringLiteral("done")};
    for (const QString& step : steps) {
        const bool beforeJournal = step == QStringLiteral("journal");
        // A step that fails is undone; "done" fails after the data are in place.
        QTest::addRow("%s fails", qPrintable(step)) << step << false << (step == QStringLiteral("done"));
        // A crash is settled at the next start: before the journal, nothing changed; after it the
        // proven backup is put in place.
        QTest::addRow("crash at %s", qPrintable(step)) << step << true << !beforeJournal;
    }
}

// The archive holds two clients, the sheet and rules "del backup" and the setting "1"; afterwards
// the live data hold one client, the "nuove" files and "0", so every check tells the two sides
// apart.
void BackupTest::restoreInterruptedAtAnyStepLeavesDataThatOpen() {
    QFETCH(QString, step);
    QFETCH(bool, crash);
    QFETCH(bool, restored);
    const QDir root(root_->dataRoot());
    writeFile(root.filePath(QStringLiteral("SchedeSicurezza/scheda.pdf")), "scheda del backup");
    writeFile(root.filePath(QStringLiteral("Regole/COERENZA_POS.csv")), "regole del backup");
    const QString file = backUp(QStringLiteral("r.vbk"));
    // Since the backup: a client deleted, the sheet and the rules changed.
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("L'Aquila Costruzioni")});
    writeFile(root.filePath(QStringLiteral("SchedeSicurezza/scheda.pdf")), "scheda nuova");
    writeFile(root.filePath(QStringLiteral("Regole/COERENZA_POS.csv")), "regole nuove");
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("trasparenza")), QStringLiteral("0"));
    // Closed before the swap, as the program does.
    store::DataStore::close();

    // At the chosen step the hook throws Crash when crash is set, otherwise returns false there;
    // every other step gets true.
    store::BackupRestore::setStepHook([&step, crash](const QString& now) {
        if (now == step && crash) {
            throw Crash{};
        }
        return now != step;
    });
    QString said;
    {
        // The session ends with this block, before recovery runs, as it would when a new process
        // starts.
        const store::RestoreSession session(root_->dataRoot());
        BackupReader::extract(file, session.staging(), TestDataRoot::defaultPassword());
        try {
            store::BackupRestore::swap(root_->dataRoot(), session.staging(), util::AppPaths::userSettingsFile(),
                                       TestDataRoot::defaultPassword());
        } catch (const Crash&) {
            // Each row must end the way it was set up: a crash only in crash rows, a DatabaseError
            // only in failure rows.
            QVERIFY(crash);
        } catch (const DatabaseError& e) {
            QVERIFY(!crash);
            said = e.message();
        }
    }
    store::BackupRestore::setStepHook({});
    // A step that fails before "done" must say either that the data were put back or that nothing
    // was changed.
    if (!crash && step != QStringLiteral("done")) {
        QVERIFY2(
            said.contains(QStringLiteral("rimessi al loro posto")) || said.contains(QStringLiteral("Nulla è stato")),
            qPrintable(said));
    }
    // Recovery runs in every case; afterwards neither the journal nor the staging folder may
    // remain.
    const QString notice = store::DataRootRecovery::run(root_->dataRoot(), util::AppPaths::userSettingsFile());
    QVERIFY(!QFileInfo::exists(store::RestoreJournal::path(root_->dataRoot())));
    QVERIFY(!QFileInfo::exists(store::BackupRestore::stagingFolder(root_->dataRoot())));
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
    // 2 clients means the backup's data are in place, 1 the data that were in use before.
    QCOMPARE(names(store::DataStore::work()).size(), restored ? 2 : 1);
    // Every folder is of the same side as the data.
    QCOMPARE(readFile(root.filePath(QStringLiteral("SchedeSicurezza/scheda.pdf"))),
             QByteArray(restored ? "scheda del backup" : "scheda nuova"));
    QCOMPARE(readFile(root.filePath(QStringLiteral("Regole/COERENZA_POS.csv"))),
             QByteArray(restored ? "regole del backup" : "regole nuove"));
    QCOMPARE(util::RecordFile::readSetting(util::AppPaths::settingFile(QStringLiteral("trasparenza"))).text,
             restored ? QStringLiteral("1") : QStringLiteral("0"));
    // Set-aside folders are found by their name prefix.
    const QStringList aside = root.entryList({QStringLiteral("Dati prima del ripristino*")}, QDir::Dirs);
    if (restored) {
        // After a restore there is exactly one set-aside copy, holding the one-client database
        // that was replaced.
        QCOMPARE(aside.size(), 1);
        auto before = store::Database::open(root.filePath(aside.first() + QStringLiteral("/dbase/dblavori.qmt")),
                                            TestDataRoot::defaultPassword());
        QCOMPARE(names(*before).size(), 1);
        // After a crash, the recovery notice must say the restore was completed and name the
        // set-aside folder.
        if (crash) {
            QVERIFY2(notice.contains(QStringLiteral("completato")) && notice.contains(aside.first()),
                     qPrintable(notice));
        }
    } else {
        // When the old data stay, nothing is set aside.
        QVERIFY(aside.isEmpty());
    }
}

void BackupTest::leftoversOfAKilledBackupGoAtTheNextStart() {
    // A job that died: its folder's lock names a process that no longer runs.
    QProcess gone;
    // A short-lived process is started and killed only to obtain the ID of a process that is no
    // longer running.
    gone.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(gone.waitForStarted());
    const qint64 deadProcess = gone.processId();
    gone.kill();
    QVERIFY(gone.waitForFinished());
    const QDir root(root_->dataRoot());
    // A scratch job folder with a half-written copy, as a killed backup would leave it.
    const QString folder = root.filePath(util::ScratchFolder::kFolder + QStringLiteral("/backup-morto"));
    const QString partial = out_->filePath(QStringLiteral("copia.vbk") + util::ScratchFolder::kPartialSuffix);
    writeFile(QDir(folder).filePath(QStringLiteral("dblavori.qmt")), "copia a metà");
    // The lock as this machine writes it, with the dead process's number.
    const QString lockPath = QDir(folder).filePath(QStringLiteral("in-uso.lock"));
    QByteArray lock;
    {
        // QLockFile writes the lock in its own format, with the process ID on the first line; the
        // file is removed again when the lock is released at the end of the block.
        QLockFile mine(lockPath);
        QVERIFY(mine.tryLock(0));
        lock = readFile(lockPath);
    }
    // The same lock with its first line replaced by the dead process's ID, so it looks stale.
    writeFile(lockPath, QByteArray::number(deadProcess) + lock.mid(lock.indexOf('\n')));
    // The job's list of files to delete names the partial archive, one path per line.
    writeFile(QDir(folder).filePath(QStringLiteral("da-eliminare.txt")), partial.toUtf8() + "\n");
    writeFile(partial, "PK a metà");
    // An unrelated archive in the same folder, which recovery must leave alone.
    writeFile(out_->filePath(QStringLiteral("altro.vbk")), "PK");
    // A job that still runs keeps its folder.
    const util::ScratchFolder running(root_->dataRoot(), QStringLiteral("backup"));
    writeFile(running.filePath(QStringLiteral("dblavori.qmt")), "in corso");

    // Recovery removes the dead job's folder and the partial archive it lists, but keeps the
    // unrelated archive and the running job's folder.
    store::DataRootRecovery::run(root_->dataRoot(), util::AppPaths::userSettingsFile());
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(partial));
    QVERIFY(QFileInfo::exists(out_->filePath(QStringLiteral("altro.vbk"))));
    QVERIFY(QFileInfo::exists(running.filePath(QStringLiteral("dblavori.qmt"))));
}

void BackupTest::aFullDiskIsToldAndLeavesNoFile() {
    // The system's always-full device stands for a full disk: the backup's temporary file leads to it.
    const QString full = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(full)) {
        QSKIP("no device that is always full on this system");
    }
    const QString target = out_->filePath(QStringLiteral("pieno.vbk"));
    // The partial file's path is a link to the device, so every write of the archive fails as on a
    // full disk.
    QVERIFY(QFile::link(full, target + util::ScratchFolder::kPartialSuffix));
    try {
        BackupWriter::write({root_->dataRoot(), TestDataRoot::defaultPassword(), {}}, target);
        QFAIL("a backup onto a full disk was reported done");
    } catch (const DatabaseError& e) {
        // The message must say the disk is full and name the target, not report an unknown cause.
        QVERIFY2(e.message().contains(QStringLiteral("disco pieno")) && e.message().contains(target),
                 qPrintable(e.message()));
        QVERIFY(!e.message().contains(QStringLiteral("sconosciuto")));
    }
    // System is included so that a link left pointing at the device would also be listed: the
    // failed job must remove the link too and leave no file at all.
    QVERIFY(QDir(out_->path()).entryList(QDir::Files | QDir::System).isEmpty());
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
