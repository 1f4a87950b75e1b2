/*
 * Tests the store's Database wrapper on a data root that init builds and opens anew for every test
 * and that cleanup drops, so rows inserted by one test never reach the next. They check that the
 * seeded lookup file opens with the default password and refuses writes, and that bad files are
 * refused with a message naming the path. Rows read columns by name in any case and keep NULL
 * apart from an empty string. Text comparison ignores case while bound values keep their
 * apostrophes, and Transaction objects commit, roll back when they leave scope without commit, and
 * nest.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/Transaction.h"

using store::Database;
using store::DatabaseError;
using store::DataStore;
using store::Transaction;

namespace {

const char* const kInsertClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_FISCALE, eliminato) VALUES (?, ?, ?)";
// The select list spells the columns in mixed case, and the tests read them back in other cases,
// so every read through integer(), text(), flag() or isNull() checks that row lookups ignore case.
const char* const kClientByName =
    "SELECT cod_cli, Rag_Sociale, cod_fiscale, eliminato FROM anaclienti "
    "WHERE rag_sociale = ?";
const char* const kCountClients = "SELECT count(*) FROM ANACLIENTI";

}  // namespace

class DatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opensTheSeedWithTheDefaultPassword();
    void refusesBadFilesWithAMessageNamingTheFile_data();
    void refusesBadFilesWithAMessageNamingTheFile();
    void readsColumnsInAnyCaseAndKeepsNullApartFromEmpty();
    void comparesTextWithoutRegardToCaseAndKeepsApostrophes();
    void transactionsCommitOrRollBack();
    void seedCarriesTheRowsStartUpNeeds();

private:
    std::unique_ptr<TestDataRoot> root_;
};

void DatabaseTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
}

void DatabaseTest::cleanup() {
    root_.reset();
}

void DatabaseTest::opensTheSeedWithTheDefaultPassword() {
    QVERIFY(DataStore::isOpen());
    QVERIFY(DataStore::lookup().scalar("SELECT count(*) FROM COMUNI").toLongLong() > 7000);
    // The lookup file is never written by the program.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, DataStore::lookup().execute("DELETE FROM COMUNI"));
}

// Each row names a kind of bad file; the test turns the kind into a path and a password, starting
// from the work file with the right password.
void DatabaseTest::refusesBadFilesWithAMessageNamingTheFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("wrong password") << QStringLiteral("password");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("not a database") << QStringLiteral("garbage");
    QTest::newRow("plain sqlite file") << QStringLiteral("plain");
}

void DatabaseTest::refusesBadFilesWithAMessageNamingTheFile() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = DataStore::workPath(root_->dataRoot());
    QString password = TestDataRoot::defaultPassword();
    // Only this row keeps the real work file, so the wrong password is the sole cause of the
    // refusal.
    if (kind == QStringLiteral("password")) {
        password = QStringLiteral("sbagliata");
    } else if (kind == QStringLiteral("missing")) {
        path = dir.filePath(QStringLiteral("assente.qmt"));
    } else if (kind == QStringLiteral("garbage")) {
        // A file of repeated 'x' bytes carries no database header at all, so the open must fail on
        // the file itself, not on the password.
        path = dir.filePath(QStringLiteral("rotto.qmt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    } else {
        path = dir.filePath(QStringLiteral("chiaro.qmt"));
        // An empty password creates the plain file the row's name describes, and the table gives
        // it content; opening it with the default password must still fail.
        auto plain = Database::open(path, QString(), Database::OpenMode::Create);
        plain->execute("CREATE TABLE t (a)");
    }
    try {
        Database::open(path, password);
        QFAIL("the file was opened");
    } catch (const DatabaseError& e) {
        // Whatever the cause, the message must contain the full path, so the user can tell which
        // file was refused.
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
    }
}

void DatabaseTest::readsColumnsInAnyCaseAndKeepsNullApartFromEmpty() {
    Database& db = DataStore::work();
    // An empty QString is stored as empty text, while QVariant() below is stored as NULL; isNull()
    // later tells the two apart.
    db.execute(kInsertClient, {QStringLiteral("Alfa Srl"), QString(""), false});
    const qint64 first = db.lastInsertId();
    db.execute(kInsertClient, {QStringLiteral("Beta Spa"), QVariant(), true});
    // Consecutive inserts get consecutive keys: if Alfa took 5, Beta takes 6, and cod_cli reads
    // back the same value.
    QCOMPARE(db.lastInsertId(), first + 1);

    const auto alfa = db.selectOne(kClientByName, {QStringLiteral("Alfa Srl")});
    QVERIFY(alfa);
    QCOMPARE(alfa->integer(QStringLiteral("COD_CLI")), first);
    QCOMPARE(alfa->text(QStringLiteral("rag_sociale")), QStringLiteral("Alfa Srl"));
    QVERIFY(!alfa->isNull(QStringLiteral("Cod_Fiscale")));
    QCOMPARE(alfa->text(QStringLiteral("COD_FISCALE")), QString());
    QVERIFY(!alfa->flag(QStringLiteral("eliminato")));

    const auto beta = db.selectOne(kClientByName, {QStringLiteral("Beta Spa")});
    QVERIFY(beta->isNull(QStringLiteral("cod_fiscale")));
    // A true flag is stored as -1, as integer() shows, and flag() still reads it as true, while
    // the false stored for Alfa reads back false.
    QCOMPARE(beta->integer(QStringLiteral("ELIMINATO")), -1);
    QVERIFY(beta->flag(QStringLiteral("eliminato")));
    // Asking for a column the row lacks throws rather than giving an empty value that would look
    // like a NULL.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, beta->value(QStringLiteral("no_such_column")));
}

void DatabaseTest::comparesTextWithoutRegardToCaseAndKeepsApostrophes() {
    Database& db = DataStore::work();
    db.execute(kInsertClient, {QStringLiteral("Alfa Srl"), QString(), false});
    db.execute(kInsertClient, {QStringLiteral("L'Aquila Costruzioni d'Abruzzo'"), QString(), false});
    QVERIFY(db.selectOne(kClientByName, {QStringLiteral("alfa srl")}));
    QVERIFY(db.selectOne(kClientByName, {QStringLiteral("ALFA SRL")}));
    const auto aquila = db.selectOne(kClientByName, {QStringLiteral("l'aquila costruzioni d'abruzzo'")});
    QVERIFY(aquila);
    QCOMPARE(aquila->text(QStringLiteral("rag_sociale")), QStringLiteral("L'Aquila Costruzioni d'Abruzzo'"));
    // The value is bound as a parameter, so the quotes stay text to compare and the OR clause
    // never runs: no row matches.
    QVERIFY(!db.selectOne(kClientByName, {QStringLiteral("x' OR '1'='1")}));
}

void DatabaseTest::transactionsCommitOrRollBack() {
    Database& db = DataStore::work();
    const qint64 before = db.scalar(kCountClients).toLongLong();
    {
        Transaction transaction(db);
        db.execute(kInsertClient, {QStringLiteral("Uno"), QString(), false});
        db.execute(kInsertClient, {QStringLiteral("Due"), QString(), false});
    }  // no commit: both rows go
    QCOMPARE(db.scalar(kCountClients).toLongLong(), before);

    // The second execute throws on the missing table, so commit is skipped; the Transaction's
    // destructor runs while the exception unwinds and rolls back "Tre" too.
    try {
        Transaction transaction(db);
        db.execute(kInsertClient, {QStringLiteral("Tre"), QString(), false});
        db.execute("INSERT INTO no_such_table (x) VALUES (?)", {1});
        transaction.commit();
    } catch (const DatabaseError&) {
    }
    QCOMPARE(db.scalar(kCountClients).toLongLong(), before);
    // After that rollback no transaction is left open, so later statements are not silently held
    // inside one.
    QVERIFY(!db.inTransaction());

    {
        Transaction outer(db);
        db.execute(kInsertClient, {QStringLiteral("Quattro"), QString(), false});
        {
            Transaction inner(db);
            db.execute(kInsertClient, {QStringLiteral("Cinque"), QString(), false});
        }  // the inner part alone is undone
        outer.commit();
    }
    // Only "Quattro" remains: the inner scope rolled back "Cinque" without undoing the outer work,
    // which then committed.
    QCOMPARE(db.scalar(kCountClients).toLongLong(), before + 1);
    QVERIFY(db.selectOne(kClientByName, {QStringLiteral("Quattro")}));
}

void DatabaseTest::seedCarriesTheRowsStartUpNeeds() {
    Database& db = DataStore::work();
    const char* const roleLevel = "SELECT MANSIONE FROM QUALIFICA WHERE QUALIFICA = ?";
    const QStringList roles{QStringLiteral("Dirigente"),
                            QStringLiteral("Preposto A - Direttore di Cantiere"),
                            QStringLiteral("Preposto B - Capocantiere"),
                            QStringLiteral("Preposto C - Caposquadra"),
                            QStringLiteral("Operaio Specializzato Carpentiere"),
                            QStringLiteral("Autista"),
                            QStringLiteral("Idraulico"),
                            QStringLiteral("Elettricista"),
                            QStringLiteral("Asfaltista")};
    for (const QString& role : roles) {
        QVERIFY2(db.selectOne(roleLevel, {role}), qPrintable(role));
    }
    // The alias n is read back through integer(), and each group must have at least one row.
    const auto groups = db.select("SELECT MANSIONE, count(*) AS n FROM MANSIONI GROUP BY MANSIONE");
    QStringList names;
    for (const auto& group : groups) {
        names << group.text(QStringLiteral("mansione"));
        QVERIFY(group.integer(QStringLiteral("n")) > 0);
    }
    for (const char* group : {"Liv1", "Liv2", "Liv3", "RSPP", "RLS", "AI", "PS"}) {
        // The group names are compared without regard to case, so the seed may spell them either
        // way.
        QVERIFY2(names.contains(QLatin1String(group), Qt::CaseInsensitive), group);
    }
}

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
