// What the user reads when the database engine fails: the file and the cause in Italian (disk
// full, read-only, in use, not a file of the program, another password), never the engine's
// English.
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/EngineFailure.h"
#include "store/SchemaUpgrade.h"
#include "store/Transaction.h"
#include "util/FileCopy.h"

using store::Database;
using store::DatabaseError;
using store::DataStore;
using store::EngineFailure;
using Reason = store::DatabaseError::Reason;

// Declaring these types lets them be columns of the data-driven rows and be read back with QFETCH.
Q_DECLARE_METATYPE(store::DatabaseError::Reason)
Q_DECLARE_METATYPE(std::errc)

namespace {

const char* const kInsertClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_FISCALE, eliminato) VALUES (?, ?, ?)";
// A table the schema does not have, to make a plain statement fail inside the engine.
const char* const kMissingTable = "SELECT count(*) FROM NON_ESISTE";

QString password() {
    return TestDataRoot::defaultPassword();
}

}  // namespace

class EngineErrorsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void resultCodesBecomeItalianCauses_data();
    void resultCodesBecomeItalianCauses();
    void theEngineFailsAndTheUserReadsWhy_data();
    void theEngineFailsAndTheUserReadsWhy();
    void theUpgradesSafetyCopyTellsWhyItFailed_data();
    void theUpgradesSafetyCopyTellsWhyItFailed();

private:
    QString workPath() const { return DataStore::workPath(root_->dataRoot()); }
    std::unique_ptr<TestDataRoot> root_;
};

void EngineErrorsTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
}

void EngineErrorsTest::cleanup() {
    // An empty function resets the copy fault set by the upgrade test, so it does not carry over
    // into the next test.
    util::FileCopy::setFault({});
    root_.reset();
}

// Each row pairs an engine result code and a system errno with a fragment of the Italian cause and
// the Reason expected. The same code can give different causes: a write error reads as a full disk
// with ENOSPC and as a write-protected disk with EROFS. In these rows only SQLITE_NOTADB gives
// WrongPassword and only the busy codes give InUse.
void EngineErrorsTest::resultCodesBecomeItalianCauses_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<Reason>("reason");
    QTest::newRow("full") << SQLITE_FULL << 0 << QStringLiteral("il disco è pieno") << Reason::Other;
    QTest::newRow("write error on a full disk")
        << SQLITE_IOERR_WRITE << ENOSPC << QStringLiteral("il disco è pieno") << Reason::Other;
    QTest::newRow("write error on a read-only disk")
        << SQLITE_IOERR_WRITE << EROFS << QStringLiteral("il disco è protetto in scrittura") << Reason::Other;
    QTest::newRow("sync error, no system cause")
        << SQLITE_IOERR_FSYNC << 0 << QStringLiteral("errore di lettura o scrittura del disco") << Reason::Other;
    QTest::newRow("read-only") << SQLITE_READONLY << 0 << QStringLiteral("protetti in scrittura (sola lettura)")
                               << Reason::Other;
    QTest::newRow("read-only, cannot lock")
        << SQLITE_READONLY_CANTLOCK << 0 << QStringLiteral("protetti in scrittura (sola lettura)") << Reason::Other;
    QTest::newRow("cannot open, no permission")
        << SQLITE_CANTOPEN << EACCES << QStringLiteral("permesso negato") << Reason::Other;
    QTest::newRow("cannot open, missing")
        << SQLITE_CANTOPEN << ENOENT << QStringLiteral("il file o la cartella non esiste") << Reason::Other;
    QTest::newRow("not a database, or another password")
        << SQLITE_NOTADB << 0
        << QStringLiteral("la password non è corretta oppure il file non è un database di Vellaro")
        << Reason::WrongPassword;
    QTest::newRow("busy") << SQLITE_BUSY << 0 << QStringLiteral("in uso da un altro programma") << Reason::InUse;
    // The extended snapshot code still counts as busy, so the user is told the data are in use.
    QTest::newRow("busy, snapshot") << SQLITE_BUSY_SNAPSHOT << 0 << QStringLiteral("in uso da un altro programma")
                                    << Reason::InUse;
    // A locked result is kept apart from busy: the reason stays Other and the cause asks the user
    // to try again.
    QTest::newRow("locked") << SQLITE_LOCKED << 0 << QStringLiteral("riprovare") << Reason::Other;
    QTest::newRow("corrupt") << SQLITE_CORRUPT << 0 << QStringLiteral("il file è danneggiato") << Reason::Other;
    QTest::newRow("unique") << SQLITE_CONSTRAINT_UNIQUE << 0 << QStringLiteral("un valore doppio") << Reason::Other;
    QTest::newRow("missing table") << SQLITE_ERROR << 0 << QStringLiteral("manca una tabella") << Reason::Other;
}

void EngineErrorsTest::resultCodesBecomeItalianCauses() {
    QFETCH(int, code);
    QFETCH(int, systemError);
    QFETCH(QString, cause);
    QFETCH(Reason, reason);
    // Contains, not equals, lets the cause carry more words around the fragment; the reason is
    // taken from the code alone, with no system error.
    QVERIFY2(EngineFailure::cause(code, systemError).contains(cause),
             qPrintable(EngineFailure::cause(code, systemError)));
    QCOMPARE(EngineFailure::reason(code), reason);
}

// Each row names a way to make the engine really fail, a fragment of the Italian cause, and the
// engine's own English text.
void EngineErrorsTest::theEngineFailsAndTheUserReadsWhy_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("engineWords");  // the engine's own text, which must not show
    QTest::newRow("disk full") << QStringLiteral("full") << QStringLiteral("il disco è pieno")
                               << QStringLiteral("database or disk is full");
    QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("sola lettura")
                               << QStringLiteral("readonly database");
    QTest::newRow("not a database") << QStringLiteral("not a database")
                                    << QStringLiteral("il file non è un database di Vellaro")
                                    << QStringLiteral("file is not a database");
    QTest::newRow("missing folder") << QStringLiteral("missing folder")
                                    << QStringLiteral("il file o la cartella non esiste")
                                    << QStringLiteral("unable to open");
    QTest::newRow("missing table") << QStringLiteral("missing table") << QStringLiteral("manca una tabella")
                                   << QStringLiteral("no such table");
}

void EngineErrorsTest::theEngineFailsAndTheUserReadsWhy() {
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    QFETCH(QString, engineWords);
    QTemporaryDir dir;
    // The message must name the file that failed, so rows that use another file change this name
    // before they fail.
    QString file = QStringLiteral("dblavori.qmt");
    try {
        if (kind == QStringLiteral("full")) {
            // The file may not grow beyond its pages: as a disk with no room left.
            auto db = Database::open(workPath(), password());
            const QString pages = db->scalar("PRAGMA page_count").toString();
            // Capping the page count at the current count lets the file grow no further; the
            // inserts in one transaction must need a new page before they end, and that page is
            // refused as on a full disk.
            db->executeScript(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
            store::Transaction transaction(*db);
            for (int i = 0; i < 5000; ++i) {
                db->execute(kInsertClient,
                            {QStringLiteral("Impresa %1 con un nome lungo abbastanza").arg(i), QString(), false});
            }
            transaction.commit();
        } else if (kind == QStringLiteral("read-only")) {
            // The file is opened read-only, so the first write fails with the read-only cause.
            auto db = Database::open(workPath(), password(), Database::OpenMode::ReadOnly);
            db->execute(kInsertClient, {QStringLiteral("Impresa"), QString(), false});
        } else if (kind == QStringLiteral("not a database")) {
            file = QStringLiteral("elenco.qmt");
            QFile notADatabase(dir.filePath(file));
            QVERIFY(notADatabase.open(QIODevice::WriteOnly));
            notADatabase.write(QByteArray(8192, 'x'));
            notADatabase.close();
            Database::open(notADatabase.fileName(), password());
        } else if (kind == QStringLiteral("missing folder")) {
            file = QStringLiteral("nuovo.qmt");
            // The folder "manca" does not exist in the temporary directory, so even Create cannot
            // make the file.
            Database::open(dir.filePath(QStringLiteral("manca/") + file), password(), Database::OpenMode::Create);
        } else {
            // The open succeeds and only the query on the missing table fails.
            Database::open(workPath(), password())->scalar(kMissingTable);
        }
        QFAIL("the engine did not fail");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(file), qPrintable(e.message()));
        QVERIFY2(e.message().contains(cause), qPrintable(e.message()));
        // Case is ignored so the engine's words are caught in any spelling.
        QVERIFY2(!e.message().contains(engineWords, Qt::CaseInsensitive), qPrintable(e.message()));
    }
}

void EngineErrorsTest::theUpgradesSafetyCopyTellsWhyItFailed_data() {
    // These std::errc values are what the copy fault returns, so the upgrade sees the same causes
    // a real disk would give.
    QTest::addColumn<std::errc>("error");
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk full") << std::errc::no_space_on_device << QStringLiteral("il disco è pieno");
    QTest::newRow("read-only disk") << std::errc::read_only_file_system
                                    << QStringLiteral("il disco è protetto in scrittura");
}

void EngineErrorsTest::theUpgradesSafetyCopyTellsWhyItFailed() {
    QFETCH(std::errc, error);
    QFETCH(QString, cause);
    // A user_version of 0 makes DataStore::open treat the work file as one to upgrade, and the
    // upgrade first takes a safety copy ending in .v1.bak.
    Database::open(workPath(), password())->executeScript(QStringLiteral("PRAGMA user_version = 0"));
    // Only the copy whose target ends in .v1.bak fails; every other copy gets an empty error_code
    // and goes ahead.
    util::FileCopy::setFault([error](const QString& target) {
        return target.endsWith(QStringLiteral(".v1.bak")) ? std::make_error_code(error) : std::error_code();
    });
    try {
        DataStore::open(root_->dataRoot(), password());
        QFAIL("upgraded without a safety copy");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.reason(), Reason::UpgradeFailed);
        QVERIFY2(e.message().contains(cause), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("dblavori.qmt.v1.bak")), qPrintable(e.message()));
        // The cause comes from the copy's error code, so the message must not fall back to an
        // unknown cause.
        QVERIFY2(!e.message().contains(QStringLiteral("sconosciuto")), qPrintable(e.message()));
    }
    // versionOf still gives 1: the failed safety copy stopped the upgrade before it changed the
    // file.
    QCOMPARE(store::SchemaUpgrade::versionOf(*Database::open(workPath(), password())), 1);
}

QTEST_GUILESS_MAIN(EngineErrorsTest)
#include "tst_engineerrors.moc"
