/*
 * These tests drive DataStore::open over a data root whose work and lookup files are upgraded by
 * SchemaUpgrade, which runs numbered SQL steps from the folder set with setBuiltInStepsRoot.
 * installReleasedData first makes the files with no recorded version and with user rows, and
 * useSteps then writes the steps for the test into a temporary folder. A successful upgrade raises
 * each file's version to its last step, switches the work file to WAL mode, keeps every row and
 * leaves .v1.bak copies. A bad statement, a step that commits, a gap in the numbering or a file of
 * a newer version must raise DatabaseError and leave both files byte for byte as they were.
 * Startup must then stop with the message shown, and the program's own step 0008 must rename older
 * squad codes.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "app/Startup.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/SchemaUpgrade.h"

using store::Database;
using store::DatabaseError;
using store::DataStore;
using store::SchemaUpgrade;

namespace {

using Steps = QMap<QString, QByteArray>;  // "work/0002.sql" -> its text

const char* const kInsertClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_FISCALE, eliminato) VALUES (?, ?, ?)";
const char* const kInsertComune = "INSERT INTO COMUNI (Comune, Provincia) VALUES (?, ?)";
// Every squad member is put in POS 1.
const char* const kInsertSquadMember = "INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I) VALUES (1, ?, ?)";
const char* const kSquads = "SELECT Cod_I FROM POS_ADDETTI ORDER BY ID";
// Tables are listed by name so that everyRow gives the same order on every run.
const char* const kTables = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name";

// Two harmless steps for the work database, the second changing what the first made, and one
// for the lookup database.
const Steps kGoodSteps{
    {QStringLiteral("work/0002.sql"),
     "-- notes kept by the test\n"
     "CREATE TABLE PROVA_NOTE (id INTEGER PRIMARY KEY AUTOINCREMENT, testo TEXT);\n"
     "INSERT INTO PROVA_NOTE (testo) VALUES ('prima nota');\n"},
    {QStringLiteral("work/0003.sql"),
     "ALTER TABLE PROVA_NOTE ADD COLUMN autore TEXT DEFAULT 'Vellaro';\n"
     "UPDATE PROVA_NOTE SET testo = upper(testo);\n"},
    {QStringLiteral("lookup/0002.sql"), "CREATE TABLE PROVA_ELENCO (voce TEXT);\n"},
};

// A step that fails half-way after a change big enough to leave the engine's page cache.
const QByteArray kBigThenBad =
    "CREATE TABLE PROVA_GRANDE (x BLOB);\n"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)\n"
    "    INSERT INTO PROVA_GRANDE SELECT randomblob(200) FROM n;\n"
    "INSERT INTO TABELLA_INESISTENTE VALUES (1);\n";

// A missing file gives empty bytes, so comparing a removed copy never reads stale data.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every row of every table, as text.
QStringList everyRow(Database& db) {
    QStringList rows;
    for (const store::DbRow& table : db.select(kTables)) {
        const QString name = table.text(QStringLiteral("name"));
        // The table name is quoted and rows are ordered by rowid, so every table read here must
        // have a rowid.
        const QByteArray sql = "SELECT * FROM \"" + name.toUtf8() + "\" ORDER BY rowid";
        for (const store::DbRow& row : db.select(sql.constData())) {
            QStringList cells{name};
            for (int i = 0; i < row.columnCount(); ++i) {
                // A null cell shows as "<null>" so that it stays distinct from empty text.
                cells << (row.at(i).isValid() ? row.at(i).toString() : QStringLiteral("<null>"));
            }
            rows << cells.join(u'|');
        }
    }
    return rows;
}

QStringList everyRow(const QString& path) {
    // Opens its own connection, so the files must not be held open by DataStore at the time of the
    // call.
    return everyRow(*Database::open(path, TestDataRoot::defaultPassword()));
}

}  // namespace

class SchemaUpgradeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void anOldFileWithRowsIsUpgradedKeepingEveryRow();
    void aFailedUpgradeLeavesTheFileAsItWas_data();
    void aFailedUpgradeLeavesTheFileAsItWas();
    void aFileOfANewerProgramIsRefusedUntouched_data();
    void aFileOfANewerProgramIsRefusedUntouched();
    void theProgramStopsWithTheMessageWhenAnUpgradeFails();
    void theEmergencySquadsOfOlderFilesGetTheirRightName();

private:
    // The data root's two files as the released program left them (rollback journal, no
    // version recorded), or in write-ahead-log mode, each with rows of the user's.
    void installReleasedData(bool writeAheadLog) const;
    // The steps the program runs from now on, in a folder of the test's.
    void useSteps(const Steps& steps);
    QString workPath() const { return DataStore::workPath(root_->dataRoot()); }
    QString lookupPath() const { return DataStore::lookupPath(root_->dataRoot()); }

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<QTemporaryDir> steps_;
};

void SchemaUpgradeTest::init() {
    root_ = std::make_unique<TestDataRoot>();
}

void SchemaUpgradeTest::cleanup() {
    // Clears the steps folder set by useSteps before that folder is removed, so no later test runs
    // these steps.
    SchemaUpgrade::setBuiltInStepsRoot(QString());
    root_.reset();
    steps_.reset();
}

void SchemaUpgradeTest::installReleasedData(bool writeAheadLog) const {
    root_->installData();
    const QString mode = writeAheadLog ? QStringLiteral("WAL") : QStringLiteral("DELETE");
    auto work = Database::open(workPath(), TestDataRoot::defaultPassword());
    // user_version 0 makes the file one with no recorded version. The copies are later named
    // .v1.bak, so such a file counts as version 1 and its first step is 0002.
    work->executeScript(QStringLiteral("PRAGMA journal_mode = %1; PRAGMA user_version = 0").arg(mode));
    // The user rows include a null tax code and a row marked deleted, which checks that nulls and
    // flags survive the upgrade.
    work->execute(kInsertClient, {QStringLiteral("Edil Nord S.r.l."), QStringLiteral("01234567890"), false});
    work->execute(kInsertClient, {QStringLiteral("L'Aquila Costruzioni"), QVariant(), true});
    auto lookup = Database::open(lookupPath(), TestDataRoot::defaultPassword());
    lookup->executeScript(QStringLiteral("PRAGMA journal_mode = %1; PRAGMA user_version = 0").arg(mode));
    lookup->execute(kInsertComune, {QStringLiteral("Borgo di Prova"), QStringLiteral("PV")});
}

void SchemaUpgradeTest::useSteps(const Steps& steps) {
    steps_ = std::make_unique<QTemporaryDir>();
    for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
        const QString path = steps_->filePath(it.key());
        // Keys such as "work/0002.sql" need their subfolder created before the file is written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed QVERIFY only returns from this helper, so the caller goes on with missing
        // steps.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
    SchemaUpgrade::setBuiltInStepsRoot(steps_->path());
}

void SchemaUpgradeTest::anOldFileWithRowsIsUpgradedKeepingEveryRow() {
    installReleasedData(false);
    const QStringList workRows = everyRow(workPath());
    const QStringList lookupRows = everyRow(lookupPath());
    const QByteArray workBytes = bytesOf(workPath());
    const QByteArray lookupBytes = bytesOf(lookupPath());
    useSteps(kGoodSteps);

    QStringList statuses;
    DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword(),
                    [&statuses](const QString& status) { statuses << status; });
    // A single status is reported for the whole open, even though both files are upgraded.
    QCOMPARE(statuses, QStringList{DataStore::kUpgradingStatus});
    Database& work = DataStore::work();
    // Work runs 0002 and 0003, giving version 3, and lookup runs only 0002, giving version 2.
    QCOMPARE(SchemaUpgrade::versionOf(work), 3);
    QCOMPARE(SchemaUpgrade::versionOf(DataStore::lookup()), 2);
    // "PRIMA NOTA" and the autore column show that 0003 ran after 0002 and changed what 0002 made.
    QCOMPARE(work.select("SELECT testo, autore FROM PROVA_NOTE").value(0).text(QStringLiteral("testo")),
             QStringLiteral("PRIMA NOTA"));
    // The file had been left in DELETE mode, yet after the upgrade it is in WAL mode.
    QCOMPARE(work.journalMode(), QStringLiteral("wal"));
    // DataStore is closed so that everyRow can open the files on its own.
    DataStore::close();

    // Every row is still there; the new tables are all that was added.
    QStringList upgradedWork = everyRow(workPath());
    // Only the rows of the new table, and the sqlite_sequence entry its AUTOINCREMENT adds, are
    // removed before comparing with the rows from before.
    upgradedWork.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("PROVA_NOTE|")); });
    upgradedWork.removeIf(
        [](const QString& row) { return row.startsWith(QStringLiteral("sqlite_sequence|PROVA_NOTE")); });
    QCOMPARE(upgradedWork, workRows);
    QCOMPARE(everyRow(lookupPath()), lookupRows);

    // The safety copies beside the files are the files as they were.
    const QString workCopy = workPath() + QStringLiteral(".v1.bak");
    const QString lookupCopy = lookupPath() + QStringLiteral(".v1.bak");
    QCOMPARE(bytesOf(workCopy), workBytes);
    QCOMPARE(bytesOf(lookupCopy), lookupBytes);

    // Files up to date are not copied again.
    QVERIFY(QFile::remove(workCopy));
    QVERIFY(QFile::remove(lookupCopy));
    statuses.clear();
    DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword(),
                    [&statuses](const QString& status) { statuses << status; });
    DataStore::close();
    QVERIFY(statuses.isEmpty());
    QCOMPARE(QDir(root_->dataRoot() + QStringLiteral("/dbase")).entryList({QStringLiteral("*.bak")}), QStringList());
}

void SchemaUpgradeTest::aFailedUpgradeLeavesTheFileAsItWas_data() {
    QTest::addColumn<bool>("writeAheadLog");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("why");  // what the message names

    // 0002 is valid and 0003 fails. The bytes must still match the originals, so the whole upgrade
    // is undone, 0002 included.
    const Steps badSQL{{QStringLiteral("work/0002.sql"), kGoodSteps.value(QStringLiteral("work/0002.sql"))},
                       {QStringLiteral("work/0003.sql"), kBigThenBad}};
    // A COMMIT inside a step is refused, and the error message must name it.
    const Steps commit{
        {QStringLiteral("work/0002.sql"), "CREATE TABLE PROVA_A (x);\nCOMMIT;\nCREATE TABLE PROVA_B (x);\n"}};
    // With 0003 missing, 0004 is refused and named in the error message.
    const Steps gap{{QStringLiteral("work/0002.sql"), kGoodSteps.value(QStringLiteral("work/0002.sql"))},
                    {QStringLiteral("work/0004.sql"), "CREATE TABLE PROVA_C (x);\n"}};
    // Each case runs under both journal modes, giving six rows.
    for (const bool wal : {false, true}) {
        const char* const mode = wal ? "write-ahead log" : "rollback journal";
        QTest::addRow("bad statement half-way, %s", mode) << wal << badSQL << QStringLiteral("0003.sql");
        QTest::addRow("a step that commits, %s", mode) << wal << commit << QStringLiteral("COMMIT");
        QTest::addRow("steps with a gap, %s", mode) << wal << gap << QStringLiteral("0004.sql");
    }
}

void SchemaUpgradeTest::aFailedUpgradeLeavesTheFileAsItWas() {
    QFETCH(bool, writeAheadLog);
    QFETCH(Steps, steps);
    QFETCH(QString, why);
    installReleasedData(writeAheadLog);
    const QByteArray workBytes = bytesOf(workPath());
    const QByteArray lookupBytes = bytesOf(lookupPath());
    useSteps(steps);

    try {
        DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
        QFAIL("the upgrade went through");
    } catch (const DatabaseError& e) {
        QVERIFY2(e.message().contains(why), qPrintable(e.message()));
    }
    // A failed open leaves DataStore closed.
    QVERIFY(!DataStore::isOpen());
    QVERIFY(bytesOf(workPath()) == workBytes);
    QVERIFY(bytesOf(lookupPath()) == lookupBytes);
    // Even in WAL mode, no -wal file may be left beside the work file.
    QVERIFY(!QFile::exists(workPath() + QStringLiteral("-wal")));
}

void SchemaUpgradeTest::aFileOfANewerProgramIsRefusedUntouched_data() {
    QTest::addColumn<bool>("workIsNewer");
    QTest::newRow("work database newer") << true;
    QTest::newRow("lookup database newer, work database older") << false;
}

void SchemaUpgradeTest::aFileOfANewerProgramIsRefusedUntouched() {
    QFETCH(bool, workIsNewer);
    installReleasedData(false);
    const QString newer = workIsNewer ? workPath() : lookupPath();
    // Version 9 is beyond every step given here. In the second row the lookup file is the newer
    // one while the work file is older, and even so the work file must not be upgraded or copied.
    Database::open(newer, TestDataRoot::defaultPassword())->executeScript(QStringLiteral("PRAGMA user_version = 9"));
    const QByteArray workBytes = bytesOf(workPath());
    const QByteArray lookupBytes = bytesOf(lookupPath());
    useSteps(kGoodSteps);

    try {
        DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
        QFAIL("a file of a newer program was opened");
    } catch (const DatabaseError& e) {
        // The error reason must be TooNew, and the message must name the file that is too new.
        QCOMPARE(e.reason(), DatabaseError::Reason::TooNew);
        QVERIFY2(e.message().contains(QFileInfo(newer).fileName()), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("versione più recente")), qPrintable(e.message()));
    }
    QVERIFY(!DataStore::isOpen());
    QVERIFY(bytesOf(workPath()) == workBytes);
    QVERIFY(bytesOf(lookupPath()) == lookupBytes);
    QCOMPARE(QDir(root_->dataRoot() + QStringLiteral("/dbase")).entryList({QStringLiteral("*.bak")}), QStringList());
}

void SchemaUpgradeTest::theProgramStopsWithTheMessageWhenAnUpgradeFails() {
    installReleasedData(false);
    // The only step fails half-way on the work file.
    useSteps({{QStringLiteral("work/0002.sql"), kBigThenBad}});
    ScriptedPrompts prompts;
    // An "error" prompt is expected, and its text is read back below.
    prompts.expect(QStringLiteral("error"));
    app::Startup startup;
    QSignalSpy finished(&startup, &app::Startup::finished);
    // begin() returns true, and finished(false) arrives later. QTRY waits for it for up to 10 s.
    QVERIFY(startup.begin());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(finished.first().first().toBool(), false);
    // No main window is made after a failed upgrade.
    QVERIFY(!startup.mainWindow());
    const QString message = prompts.last().text;
    // The message must name the work file dblavori.qmt and the failing step, and must say the file
    // stayed as it was.
    QVERIFY2(message.contains(QStringLiteral("dblavori.qmt")) && message.contains(QStringLiteral("0002.sql")) &&
                 message.contains(QStringLiteral("rimasto com'era")),
             qPrintable(message));
}

void SchemaUpgradeTest::theEmergencySquadsOfOlderFilesGetTheirRightName() {
    installReleasedData(false);
    // These are the squad codes as older files stored them. Step 0008 rewrites both "Energenze"
    // codes to the "Emergenze" form and leaves "Addetti SPP" unchanged.
    const QStringList stored{QStringLiteral("Addetti Squadra Gestione Energenze Antincendio"),
                             QStringLiteral("Addetti SPP"),
                             QStringLiteral("Addetti Squadra Gestione Energenze Pronto Soccorso")};
    {
        // The connection is closed at the end of this block, before DataStore::open reopens the
        // file.
        auto work = Database::open(workPath(), TestDataRoot::defaultPassword());
        for (int i = 0; i < stored.size(); ++i) {
            work->execute(kInsertSquadMember, {i + 1, stored.at(i)});
        }
    }
    // The program's own step, run on a file that lacks it.
    QFile step(QStringLiteral(":/schema/upgrades/work/0008.sql"));
    QVERIFY(step.open(QIODevice::ReadOnly));
    useSteps({{QStringLiteral("work/0002.sql"), step.readAll()}});

    DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword(), [](const QString&) {});
    QStringList squads;
    for (const store::DbRow& row : DataStore::work().select(kSquads)) {
        squads << row.text(QStringLiteral("Cod_I"));
    }
    DataStore::close();
    QCOMPARE(squads, (QStringList{QStringLiteral("Addetti Squadra Gestione Emergenze Antincendio"),
                                  QStringLiteral("Addetti SPP"),
                                  QStringLiteral("Addetti Squadra Gestione Emergenze Pronto Soccorso")}));
}

// A full application object is used, not a GUI-less main, because Startup shows prompts and may
// make a main window.
QTEST_MAIN(SchemaUpgradeTest)
#include "tst_schemaupgrade.moc"
