// What the printed POS reads from the store beyond plain rows: the duties table rebuilt for each
// print (its order, and all or nothing), the cover's site director and the firm's logo file.
#include <QTest>

#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/FirmLookup.h"
#include "store/PosHeading.h"
#include "store/PrintDuties.h"

using store::Database;
using store::DbRow;
using store::PrintDuties;

namespace {

// Every POS added here has the firm 'Edil', RSPP 'Ing. Neri' and Rls 'Luca Verdi', and only its
// code is a parameter. The expected rows "Ing. Neri | RSPP | …" and "Luca Verdi | RLS | …" come
// from these two names.
const char* const kAddPos = "INSERT INTO POS (pos, azienda, RSPP, Rls) VALUES (?, 'Edil', 'Ing. Neri', 'Luca Verdi')";
const char* const kAddPerson = "INSERT INTO ANAPERSONALE (COGNOME, NOME) VALUES (?, ?)";
// COD_Q holds the worker's job role as text. It is matched with QUALIFICA.QUALIFICA, so
// "Carpentiere" leads to group "Liv3" and then to the duty "Eseguire i lavori".
const char* const kAddWorker = "INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, ?)";
// Cod_I holds the team code, which the tests fill with PrintDuties::kFireTeam or
// PrintDuties::kFirstAidTeam.
const char* const kAddMember = "INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I) VALUES (?, ?, ?)";
const char* const kAddRole = "INSERT INTO QUALIFICA (QUALIFICA, MANSIONE) VALUES (?, ?)";
const char* const kAddDuty = "INSERT INTO MANSIONI (MANSIONE, DESCRIZIONE) VALUES (?, ?)";
// Rows are read in rowid order, which is the order they were inserted, so each comparison checks
// the order of the printed table as well as its content.
const char* const kTable = "SELECT cognomenome, Qualifica, Descrizione FROM MANSIONI_STAMPA ORDER BY rowid";
const char* const kAddFirm =
    "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, immaginedir, Immagine) VALUES (?, ?, ?, ?)";
// The trigger is TEMP, so it lives only on this test's connection. It aborts the first insert of
// an RLS row. Worker rows come before the RSPP and RLS rows, so the failure happens after a
// worker's rows are already in.
const char* const kFailOn =
    "CREATE TEMP TRIGGER duties_test_failure BEFORE INSERT ON MANSIONI_STAMPA WHEN NEW.Qualifica = 'RLS' "
    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
const char* const kNoFailure = "DROP TRIGGER IF EXISTS duties_test_failure";

// The same text is used as a QUALIFICA role and as a worker's COD_Q. The cover looks for workers
// who hold this role.
const QString kDirector = QStringLiteral("Preposto A - Direttore di Cantiere");

// Each row as "name | role | duty".
QStringList lines(const QList<DbRow>& rows) {
    // Cells are joined with " | " to match the expected strings. A null cell becomes empty text
    // through toString().
    QStringList texts;
    for (const DbRow& row : rows) {
        QStringList cells;
        for (int i = 0; i < row.columnCount(); ++i) {
            cells.append(row.at(i).toString());
        }
        texts.append(cells.join(QStringLiteral(" | ")));
    }
    return texts;
}

}  // namespace

class PrintReadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void dutiesFollowThePeopleOfThePos_data();
    void dutiesFollowThePeopleOfThePos();
    void aFailedRebuildLeavesTheLastPrintWhole();
    void theCoverNamesTheFirstSiteDirector();
    void logoFile_data();
    void logoFile();

private:
    // Valid only between init() and cleanup(), which create and reset db_.
    Database& db() { return *db_; }
    qint64 addPos(const QString& code);
    qint64 addPerson(const QString& surname, const QString& name);

    // cleanup() destroys db_ before root_, so the database is closed before its data root goes
    // away.
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<Database> db_;
};

void PrintReadsTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    db_ = Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
    // Duties of our own, so that the rows do not depend on the shipped texts.
    db().execute("DELETE FROM MANSIONI");
    // QUALIFICA maps a role to a duty group and MANSIONI maps a group to duty texts. Both tables
    // are emptied first so that only the rows below decide the printed duties.
    db().execute("DELETE FROM QUALIFICA");
    db().execute(kAddRole, {QStringLiteral("Carpentiere"), QStringLiteral("Liv3")});
    db().execute(kAddRole, {kDirector, QStringLiteral("Liv2")});
    // AI and PS each get two duties. The fire team is expected to get both AI duties, while a
    // first-aider gets only the first PS duty, "Prestare i primi soccorsi". The groups RSPP and
    // RLS hold the duties of the two roles named in the POS.
    const QList<std::pair<const char*, const char*>> duties{{"Liv3", "Eseguire i lavori"},
                                                            {"Liv2", "Dirigere il cantiere"},
                                                            {"RSPP", "Valutare i rischi"},
                                                            {"RLS", "Essere consultato"},
                                                            {"AI", "Spegnere i principi d'incendio"},
                                                            {"AI", "Guidare l'esodo"},
                                                            {"PS", "Prestare i primi soccorsi"},
                                                            {"PS", "Chiamare il 112"}};
    for (const auto& [group, duty] : duties) {
        db().execute(kAddDuty, {QString::fromLatin1(group), QString::fromUtf8(duty)});
    }
}

void PrintReadsTest::cleanup() {
    // The database is closed before the temporary data root is removed.
    db_.reset();
    root_.reset();
}

qint64 PrintReadsTest::addPos(const QString& code) {
    db().execute(kAddPos, {code});
    // Returns the new row's id, which the tests use as the POS key (idpos).
    return db().lastInsertId();
}

qint64 PrintReadsTest::addPerson(const QString& surname, const QString& name) {
    db().execute(kAddPerson, {surname, name});
    return db().lastInsertId();
}

void PrintReadsTest::dutiesFollowThePeopleOfThePos_data() {
    // Who the POS names: "w:" a worker with his job role, "fire:" / "aid:" a team member.
    QTest::addColumn<QStringList>("people");
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QStringList>("rows");

    const QStringList named{QStringLiteral("Ing. Neri | RSPP | Valutare i rischi"),
                            QStringLiteral("Luca Verdi | RLS | Essere consultato")};
    QTest::newRow("nobody on the site: the RSPP and the RLS named in the POS")
        << QStringList() << QStringList{QStringLiteral("RSPP"), QStringLiteral("RLS")} << named;
    // Worker rows follow the order the workers were added, and all of them come before the RSPP
    // and RLS rows.
    QTest::newRow("workers by job role, before the named roles")
        << QStringList{QStringLiteral("w:Rossi:Carpentiere"), QStringLiteral("w:Bianchi:") + kDirector}
        << QStringList{QStringLiteral("Carpentiere"), kDirector, QStringLiteral("RSPP"), QStringLiteral("RLS")}
        << QStringList{QStringLiteral("Rossi Mario | Carpentiere | Eseguire i lavori"),
                       QStringLiteral("Bianchi Mario | ") + kDirector + QStringLiteral(" | Dirigere il cantiere")} +
               named;
    // The first-aider is added before the fire-fighter, yet the fire rows come first. So the
    // expected order is by kind: workers, then RSPP and RLS, then the fire team, then the
    // first-aid team.
    QTest::newRow("every fire duty for each fire-fighter, the first first-aid duty for each first-aider")
        << QStringList{QStringLiteral("aid:Galli"), QStringLiteral("fire:Conti")}
        << QStringList{QStringLiteral("RSPP"), QStringLiteral("RLS"), QStringLiteral("Antincendio"),
                       QStringLiteral("Primo Soccorso")}
        << named + QStringList{QStringLiteral("Conti Mario | Antincendio | Spegnere i principi d'incendio"),
                               QStringLiteral("Conti Mario | Antincendio | Guidare l'esodo"),
                               QStringLiteral("Galli Mario | Primo Soccorso | Prestare i primi soccorsi")};
}

void PrintReadsTest::dutiesFollowThePeopleOfThePos() {
    QFETCH(QStringList, people);
    QFETCH(QStringList, roles);
    QFETCH(QStringList, rows);
    // Another POS printed before: its rows must not stay behind.
    const qint64 other = addPos(QStringLiteral("ES26.001"));
    db().execute(kAddWorker, {other, addPerson(QStringLiteral("Neri"), QStringLiteral("Ada")), kDirector});
    PrintDuties::rebuild(db(), other);

    const qint64 idpos = addPos(QStringLiteral("ES26.002"));
    for (const QString& person : people) {
        // parts.at(1) is the surname. parts.at(2) exists only for "w" entries. kDirector contains
        // no ':' so it survives the split intact.
        const QStringList parts = person.split(u':');
        const qint64 key = addPerson(parts.at(1), QStringLiteral("Mario"));
        if (parts.at(0) == QLatin1String("w")) {
            db().execute(kAddWorker, {idpos, key, parts.at(2)});
        } else {
            db().execute(kAddMember,
                         {idpos, key,
                          QString::fromLatin1(parts.at(0) == QLatin1String("fire") ? PrintDuties::kFireTeam
                                                                                   : PrintDuties::kFirstAidTeam)});
        }
    }
    // printed() returns both the roles and the duty rows. The table read afterwards equals
    // sheet.duties, so printed() rebuilds MANSIONI_STAMPA for this POS.
    const PrintDuties::Sheet sheet = PrintDuties::printed(db(), idpos);
    QStringList sheetRoles;
    for (const DbRow& row : sheet.roles) {
        sheetRoles.append(row.text(QStringLiteral("Qualifica")));
    }
    QCOMPARE(sheetRoles, roles);
    QCOMPARE(lines(sheet.duties), rows);
    QCOMPARE(lines(db().select(kTable)), rows);
}

void PrintReadsTest::aFailedRebuildLeavesTheLastPrintWhole() {
    const qint64 first = addPos(QStringLiteral("ES26.001"));
    db().execute(kAddWorker, {first, addPerson(QStringLiteral("Rossi"), QStringLiteral("Mario")), kDirector});
    PrintDuties::rebuild(db(), first);
    const QStringList before = lines(db().select(kTable));
    // The three rows are Rossi's site-director duty, the RSPP row and the RLS row.
    QCOMPARE(before.size(), 3);

    // The second POS's rows fail after its workers' rows are in: none of them stays, the first
    // POS's rows are all back.
    const qint64 second = addPos(QStringLiteral("ES26.002"));
    db().execute(kAddWorker,
                 {second, addPerson(QStringLiteral("Bianchi"), QStringLiteral("Ugo")), QStringLiteral("Carpentiere")});
    // The trigger is created after the worker row, so printed() gets as far as Bianchi's rows and
    // then throws when it inserts the RLS row.
    db().execute(kFailOn);
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError, PrintDuties::printed(db(), second));
    // No transaction must be left open after the exception.
    QVERIFY(!db().inTransaction());
    // The table again holds exactly the first POS's rows. So emptying the table and inserting the
    // second POS's rows happen in one transaction that was rolled back.
    QCOMPARE(lines(db().select(kTable)), before);

    db().execute(kNoFailure);
    // Once the trigger is dropped, the same call succeeds and its first duty row is the worker,
    // Bianchi Ugo.
    QCOMPARE(PrintDuties::printed(db(), second).duties.first().text(QStringLiteral("cognomenome")),
             QStringLiteral("Bianchi Ugo"));
}

void PrintReadsTest::theCoverNamesTheFirstSiteDirector() {
    const qint64 idpos = addPos(QStringLiteral("ES26.001"));
    // A POS with no workers still gives exactly one cover row carrying POS_RSPP, so the director
    // lookup does not drop the POS row.
    QList<DbRow> cover = store::PosHeading::cover(db(), idpos);
    QCOMPARE(cover.size(), 1);
    QCOMPARE(cover.first().text(QStringLiteral("POS_RSPP")), QStringLiteral("Ing. Neri"));

    db().execute(kAddWorker,
                 {idpos, addPerson(QStringLiteral("Rossi"), QStringLiteral("Mario")), QStringLiteral("Carpentiere")});
    // Bianchi and then Verdi both hold the director role. The cover keeps one row, the director
    // added first, and ignores the carpenter.
    db().execute(kAddWorker, {idpos, addPerson(QStringLiteral("Bianchi"), QStringLiteral("Ugo")), kDirector});
    db().execute(kAddWorker, {idpos, addPerson(QStringLiteral("Verdi"), QStringLiteral("Ada")), kDirector});
    cover = store::PosHeading::cover(db(), idpos);
    QCOMPARE(cover.size(), 1);
    QCOMPARE(cover.first().text(QStringLiteral("COGNOME")), QStringLiteral("Bianchi"));
    QCOMPARE(cover.first().text(QStringLiteral("COD_Q")), kDirector);

    // An id with no POS gives no cover rows.
    QVERIFY(store::PosHeading::cover(db(), idpos + 100).isEmpty());
}

void PrintReadsTest::logoFile_data() {
    QTest::addColumn<QVariant>("folder");
    QTest::addColumn<QVariant>("file");
    QTest::addColumn<QString>("expected");  // "-" for none
    // The folder and the file are joined with no separator added, so "/loghi/" + "edil.png" gives
    // "/loghi/edil.png".
    QTest::newRow("folder and file") << QVariant(QStringLiteral("/loghi/")) << QVariant(QStringLiteral("edil.png"))
                                     << QStringLiteral("/loghi/edil.png");
    // An empty folder gives the file name alone. A null folder or a null file gives no path at
    // all, which the test shows as "-".
    QTest::newRow("empty folder") << QVariant(QStringLiteral("")) << QVariant(QStringLiteral("edil.png"))
                                  << QStringLiteral("edil.png");
    QTest::newRow("no folder") << QVariant() << QVariant(QStringLiteral("edil.png")) << QStringLiteral("-");
    QTest::newRow("no file") << QVariant(QStringLiteral("/loghi/")) << QVariant() << QStringLiteral("-");
}

void PrintReadsTest::logoFile() {
    QFETCH(QVariant, folder);
    QFETCH(QVariant, file);
    QFETCH(QString, expected);
    // The firm is found by its name "Edil" or by its works code "ES".
    db().execute(kAddFirm, {QStringLiteral("Edil"), QStringLiteral("ES"), folder, file});
    // Maps an absent path to "-" so that it can be compared with the expected column.
    const auto shown = [](const std::optional<QString>& path) { return path.value_or(QStringLiteral("-")); };
    QCOMPARE(shown(store::FirmLookup::logoFile(db(), QStringLiteral("Edil"))), expected);
    // The lookup by code prefix must give the same answer as the lookup by firm name.
    QCOMPARE(shown(store::FirmLookup::logoFileOfPrefix(db(), QStringLiteral("ES"))), expected);
    // A name or prefix with no firm gives no path.
    QCOMPARE(shown(store::FirmLookup::logoFile(db(), QStringLiteral("Altra"))), QStringLiteral("-"));
    QCOMPARE(shown(store::FirmLookup::logoFileOfPrefix(db(), QStringLiteral("AL"))), QStringLiteral("-"));
}

// GUI-less main: these tests open no windows.
QTEST_GUILESS_MAIN(PrintReadsTest)
#include "tst_printreads.moc"
