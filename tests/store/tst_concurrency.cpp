#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "PosFixture.h"
#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/Transaction.h"
#include "util/AppPaths.h"

using store::Database;
using store::DatabaseError;
using store::DataStore;
using store::Transaction;

// Several programs on one data root: the program's windows, another user's program, command-line
// prints and imports. Each waits for the others' locks, and a lock held too long is reported as
// data in use, never as a wrong password.

namespace {

const char* const kInsertClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_FISCALE, eliminato) VALUES (?, ?, ?)";
const char* const kCountClients = "SELECT count(*) FROM ANACLIENTI";
const char* const kCountClientsLike = "SELECT count(*) FROM ANACLIENTI WHERE RAG_SOCIALE LIKE ?";
const char* const kCountBanks = "SELECT count(*) FROM ABICAB";
const char* const kIntegrity = "PRAGMA integrity_check";
const char* const kSaverOption = "--saver";
const char* const kStarterOption = "--starter";
constexpr int kParallelStarts = 20;
constexpr int kSavesPerHelper = 40;

QString password() {
    return TestDataRoot::defaultPassword();
}

// One save as a window makes it: read, then write on what was read, in one transaction.
void save(Database& db, const QString& who) {
    Transaction transaction(db);
    const qint64 count = db.scalar(kCountClients).toLongLong();
    db.execute(kInsertClient, {QStringLiteral("%1 %2").arg(who).arg(count), QString(), false});
    transaction.commit();
}

// The helper program: the test's executable started with --saver NAME saves as another user's
// program would, on the data root of the environment.
int saveAsAnotherProgram(const QString& name) {
    try {
        DataStore::open(util::AppPaths::dataRoot(), password());
        for (int i = 0; i < kSavesPerHelper; ++i) {
            save(DataStore::work(), name);
        }
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

// The helper program that starts as the program does: opens the data root's files, bringing them
// up to date, and reads.
int startAsAnotherProgram() {
    try {
        DataStore::open(util::AppPaths::dataRoot(), password());
        DataStore::work().scalar(kCountClients);
        DataStore::lookup().scalar(kCountBanks);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

QString fixture(const QString& name) {
    return QStringLiteral(VELLARO_SOURCE_DIR "/tests/fixtures/lookup/") + name;
}

}  // namespace

class ConcurrencyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aLockHeldTooLongIsReportedAsDataInUse();
    void readersDoNotWaitForAWriter();
    void aSaveThatReadFirstIsNotUndoneByAnotherProgramsSave();
    void severalProgramsPrintAndSaveAtOnce_data();
    void severalProgramsPrintAndSaveAtOnce();
    void severalProgramsStartAtOnceOnAReleasedFile();

private:
    QString workPath() const { return DataStore::workPath(root_->dataRoot()); }
    std::unique_ptr<TestDataRoot> root_;
};

void ConcurrencyTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
}

void ConcurrencyTest::cleanup() {
    Database::setLockWait(10000);
    root_.reset();
}

void ConcurrencyTest::aLockHeldTooLongIsReportedAsDataInUse() {
    // A file in the released rollback-journal mode, which another program is committing to.
    auto writer = Database::open(workPath(), password());
    writer->executeScript(QStringLiteral("PRAGMA journal_mode = DELETE"));
    writer->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    writer->execute(kInsertClient, {QStringLiteral("Scrivente"), QString(), false});

    Database::setLockWait(100);
    for (const auto mode : {Database::OpenMode::ReadWrite, Database::OpenMode::ReadOnly}) {
        try {
            Database::open(workPath(), password(), mode);
            QFAIL("the file was opened under another program's lock");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.reason(), DatabaseError::Reason::InUse);
            QVERIFY2(e.message().startsWith(QStringLiteral("I dati sono in uso da un altro programma")),
                     qPrintable(e.message()));
            QVERIFY2(!e.message().contains(QStringLiteral("password")), qPrintable(e.message()));
        }
    }
    // A wrong password is still told as such.
    writer->executeScript(QStringLiteral("COMMIT"));
    try {
        Database::open(workPath(), QStringLiteral("sbagliata"));
        QFAIL("opened with a wrong password");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.reason(), DatabaseError::Reason::WrongPassword);
    }
}

void ConcurrencyTest::readersDoNotWaitForAWriter() {
    DataStore::open(root_->dataRoot(), password());  // as the program opens its files
    DataStore::close();
    // Another program in the middle of a change bigger than its page cache (an import).
    auto writer = Database::open(workPath(), password());
    writer->executeScript(QStringLiteral("PRAGMA cache_size = 10"));
    const qint64 before = writer->scalar(kCountClients).toLongLong();
    Transaction change(*writer);
    for (int i = 0; i < 2000; ++i) {
        writer->execute(kInsertClient,
                        {QStringLiteral("Impresa %1 con un nome lungo abbastanza").arg(i), QString(), false});
    }

    Database::setLockWait(100);
    DataStore::open(root_->dataRoot(), password());
    QCOMPARE(DataStore::work().scalar(kCountClients).toLongLong(), before);
    // A second writer waits for the first, and is told the data are in use when the wait runs out.
    try {
        save(DataStore::work(), QStringLiteral("Secondo"));
        QFAIL("two programs wrote at once");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.reason(), DatabaseError::Reason::InUse);
    }
    change.commit();
    save(DataStore::work(), QStringLiteral("Secondo"));
    QCOMPARE(DataStore::work().scalar(kCountClients).toLongLong(), before + 2001);
}

void ConcurrencyTest::aSaveThatReadFirstIsNotUndoneByAnotherProgramsSave() {
    Database::setLockWait(100);
    DataStore::open(root_->dataRoot(), password());
    auto other = Database::open(workPath(), password());
    Database& db = DataStore::work();

    Transaction transaction(db);
    const qint64 count = db.scalar(kCountClients).toLongLong();
    // The other program's save waits for this one rather than slipping in between.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, other->execute(kInsertClient, {QStringLiteral("Altro"), QString(), false}));
    db.execute(kInsertClient, {QStringLiteral("Cliente %1").arg(count), QString(), false});
    transaction.commit();

    other->execute(kInsertClient, {QStringLiteral("Altro"), QString(), false});
    QCOMPARE(db.scalar(kCountClients).toLongLong(), count + 2);
}

void ConcurrencyTest::severalProgramsPrintAndSaveAtOnce_data() {
    QTest::addColumn<bool>("releasedJournal");
    // The first start after the update: files as the released program left them, which the
    // programs switch to write-ahead-log mode while the others use them.
    QTest::newRow("released files, rollback journal") << true;
    QTest::newRow("write-ahead log") << false;
}

void ConcurrencyTest::severalProgramsPrintAndSaveAtOnce() {
    QFETCH(bool, releasedJournal);
    auto db = Database::open(workPath(), password());
    const PosFixture pos = PosFixture::build(*db);
    if (releasedJournal) {
        db->executeScript(QStringLiteral("PRAGMA journal_mode = DELETE"));
        Database::open(DataStore::lookupPath(root_->dataRoot()), password())
            ->executeScript(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    const qint64 clientsBefore = db->scalar(kCountClients).toLongLong();

    QTemporaryDir out;
    const QString program = QStringLiteral(VELLARO_BUILD_DIR "/vellaro");
    QList<std::shared_ptr<QProcess>> processes;
    auto start = [&processes](const QString& executable, const QStringList& arguments) {
        auto process = std::make_shared<QProcess>();
        process->start(executable, arguments);
        processes << process;
    };
    for (int i = 0; i < 3; ++i) {
        start(program, {QStringLiteral("print-pos"), pos.workCode, QStringLiteral("--pdf"),
                        out.filePath(QStringLiteral("pos%1.pdf").arg(i))});
    }
    start(program, {QStringLiteral("import-abicab"), fixture(QStringLiteral("abicab.csv"))});
    for (int i = 0; i < 2; ++i) {
        start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kSaverOption), QStringLiteral("Aiutante%1").arg(i)});
    }

    for (const auto& process : std::as_const(processes)) {
        QVERIFY2(process->waitForStarted(),
                 qPrintable(process->program() + QStringLiteral(": ") + process->errorString()));
    }

    // This program saves all along, until the others are done.
    QEventLoop loop;
    qsizetype running = processes.size();
    for (const auto& process : std::as_const(processes)) {
        connect(process.get(), &QProcess::finished, &loop, [&running, &loop] {
            if (--running == 0) {
                loop.quit();
            }
        });
    }
    int saves = 0;
    QStringList errors;
    QTimer saver;
    saver.setInterval(10);
    connect(&saver, &QTimer::timeout, &loop, [&] {
        try {
            save(*db, QStringLiteral("Questo"));
            ++saves;
        } catch (const DatabaseError& e) {
            errors << e.message();
        }
    });
    QTimer::singleShot(240000, &loop, &QEventLoop::quit);
    saver.start();
    loop.exec();
    saver.stop();
    QCOMPARE(running, 0);
    QCOMPARE(errors, QStringList());

    for (const auto& process : std::as_const(processes)) {
        const QString said = QString::fromLocal8Bit(process->readAllStandardError());
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 qPrintable(process->arguments().join(u' ') + QStringLiteral(": ") + said));
        QVERIFY2(!said.contains(QStringLiteral("password")) && !said.contains(QStringLiteral("in uso")),
                 qPrintable(said));
    }
    for (int i = 0; i < 3; ++i) {
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("pos%1.pdf").arg(i))).size() > 0);
    }
    QCOMPARE(db->scalar(kCountClients).toLongLong(), clientsBefore + saves + 2 * kSavesPerHelper);
    QCOMPARE(db->scalar(kCountClientsLike, {QStringLiteral("Aiutante1 %")}).toLongLong(), kSavesPerHelper);
    QCOMPARE(db->scalar(kIntegrity).toString(), QStringLiteral("ok"));
    auto lookup = Database::open(DataStore::lookupPath(root_->dataRoot()), password());
    QCOMPARE(lookup->scalar(kCountBanks).toLongLong(), 4);
    QCOMPARE(lookup->scalar(kIntegrity).toString(), QStringLiteral("ok"));
    QCOMPARE(db->journalMode(), QStringLiteral("wal"));
}

void ConcurrencyTest::severalProgramsStartAtOnceOnAReleasedFile() {
    // The first start after the update on files of the released version (rollback journal,
    // version 1): each program wants to upgrade them and switch them to the write-ahead log.
    const QStringList files{workPath(), DataStore::lookupPath(root_->dataRoot())};
    const QStringList schemas{QStringLiteral("work.sql"), QStringLiteral("lookup.sql")};
    for (int i = 0; i < files.size(); ++i) {
        QFile schema(QStringLiteral(VELLARO_SOURCE_DIR "/data/schema/") + schemas.at(i));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        QVERIFY(QFile::remove(files.at(i)));
        auto db = Database::open(files.at(i), password(), Database::OpenMode::Create);
        db->executeScript(QString::fromUtf8(schema.readAll()));
        db->executeScript(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    QList<std::shared_ptr<QProcess>> starts;
    for (int i = 0; i < kParallelStarts; ++i) {
        auto process = std::make_shared<QProcess>();
        process->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kStarterOption)});
        starts << process;
    }
    QStringList failures;
    for (const auto& process : std::as_const(starts)) {
        QVERIFY(process->waitForFinished(120000));
        if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
            failures << QString::fromLocal8Bit(process->readAllStandardError());
        }
    }
    QCOMPARE(failures, QStringList());
    auto db = Database::open(workPath(), password());
    QCOMPARE(db->journalMode(), QStringLiteral("wal"));
    QVERIFY(db->scalar("PRAGMA user_version").toInt() > 1);
    QVERIFY(QFileInfo::exists(workPath() + QStringLiteral(".v1.bak")));
    QCOMPARE(db->scalar(kIntegrity).toString(), QStringLiteral("ok"));
}

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], kStarterOption) == 0) {
        QCoreApplication application(argc, argv);
        return startAsAnotherProgram();
    }
    if (argc == 3 && qstrcmp(argv[1], kSaverOption) == 0) {
        QCoreApplication application(argc, argv);
        return saveAsAnotherProgram(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication application(argc, argv);
    ConcurrencyTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrency.moc"
