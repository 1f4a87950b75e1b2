// A POS over a work's life: a new POS made from an earlier one ("Nuovo POS da questo") and the
// revisions of a POS's document.
#include <QTest>

#include "PosFixture.h"
#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/PosCopy.h"
#include "store/PosDeletion.h"
#include "store/PosRevisions.h"

using store::Database;
using store::PosCopy;
using store::PosRevision;
using store::PosRevisions;

namespace {

// Every table in the database, sorted by name.
const char* const kTables = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name";
const char* const kWorkCodes = "SELECT Cod_Lavoro FROM generali ORDER BY Cod_Lavoro";
// Takes up a work code with a blank description, so that the numbering has existing codes to count
// past.
const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione) VALUES (?, ' ')";
const char* const kWork = "SELECT * FROM generali WHERE Cod_Lavoro = ?";
const char* const kPos = "SELECT * FROM POS WHERE idpos = ?";
const char* const kActivityIds = "SELECT ID FROM POS_ATTIVITA WHERE ID_POS = ? ORDER BY ID";
// The first substance of the POS in insertion order, used to give the substance a phase.
const char* const kFirstSubstance = "SELECT id_S FROM POS_SOSTANZEPER WHERE ID_POS = ? ORDER BY rowid LIMIT 1";
const char* const kAddSubstancePhase = "INSERT INTO POS_SOSTANZEPER_FASI (ID_POS, id_S, ID_ATTIVITA) VALUES (?, ?, ?)";
const char* const kAddNoiseEntry =
    "INSERT INTO POS_ACUSTICA_VOCI (ID_POS, MANSIONE, DESCRIZIONE, id_a, LAEQ, ORE, PICCO) "
    "VALUES (?, 'Ferraiolo', 'Taglio dei ferri con la troncatrice', NULL, 92.5, 1.5, 128)";
const char* const kAddVibrationEntry =
    "INSERT INTO POS_VIBRAZIONI_VOCI (ID_POS, MANSIONE, SISTEMA, DESCRIZIONE, AHV, ORE) "
    "VALUES (?, 'Ferraiolo', 'HAV', 'Martello demolitore', 9.8, 0.5)";
// Fills the noise figures of the POS's existing POS_ACUSTICA row, so that the copy has values to
// carry over.
const char* const kNoiseFigures = "UPDATE POS_ACUSTICA SET LEX_8H = 84.2, PICCO = 128 WHERE ID_POS = ?";
const char* const kRevisionRows = "SELECT count(*) FROM POS_REVISIONI WHERE ID_POS = ?";
const char* const kChangeDraftDate = "UPDATE POS SET DataR = ? WHERE idpos = ?";
// With no WHERE clause, every firm row gets the new RSPP.
const char* const kChangeFirmRspp = "UPDATE ANAAZIENDE SET RSPP = ?";
// Drops the trigger that aFailureHalfWayLeavesNothing creates; cleanup runs it so no failure
// carries into the next test.
const char* const kNoFailure = "DROP TRIGGER IF EXISTS copy_test_failure";

// The work the copies are made from; the numbering rows expect it to be a 2024 work, so a copy
// made in 2024 gets ES24.002.
QString sourceCode() {
    return QStringLiteral("ES24.001");
}

// A column ties its row to a POS under either spelling, case ignored.
bool isPosColumn(const QString& column) {
    return column.compare(QLatin1String("ID_POS"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("IDPOS"), Qt::CaseInsensitive) == 0;
}

QStringList columnsOf(Database& db, const QString& table) {
    QStringList columns;
    const QByteArray sql = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
    for (const store::DbRow& row : db.select(sql.constData())) {
        columns << row.text(QStringLiteral("name"));
    }
    return columns;
}

// Finds how PosCopy describes a table, matching the name case-insensitively; it returns null when
// PosCopy::tables() does not take that table.
const PosCopy::Table* copiedTable(const QString& name) {
    for (const PosCopy::Table& table : PosCopy::tables()) {
        if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0) {
            return &table;
        }
    }
    return nullptr;
}

// The POS's rows in rowid order, so that the source's rows and the copy's rows line up in the
// order they were inserted.
QList<store::DbRow> rowsOf(Database& db, const PosCopy::Table& table, qint64 idpos) {
    const QByteArray sql =
        QByteArray("SELECT * FROM ") + table.name + " WHERE " + table.posColumn + " = ? ORDER BY rowid";
    return db.select(sql.constData(), {idpos});
}

// What a row holds besides its key and its POS: the same in a row and in its copy.
QString content(Database& db, const PosCopy::Table& table, const store::DbRow& row, qint64 idpos);

// The row a link names, by its content; it must belong to the same POS.
QString linked(Database& db, const char* tableName, const QVariant& key, qint64 idpos) {
    // A link is compared by the content of the row it names, since keys differ between source and
    // copy; the markers make the comparison fail when a copied link still points into the source
    // POS or at nothing.
    const PosCopy::Table* table = copiedTable(QString::fromLatin1(tableName));
    if (!table || !table->key) {
        return QStringLiteral("<no table>");
    }
    const QByteArray sql = QByteArray("SELECT * FROM ") + table->name + " WHERE " + table->key + " = ?";
    const auto row = db.selectOne(sql.constData(), {key});
    if (!row) {
        return QStringLiteral("<no row>");
    }
    if (row->integer(QString::fromLatin1(table->posColumn)) != idpos) {
        return QStringLiteral("<row of another POS>");
    }
    return QLatin1Char('[') + content(db, *table, *row, idpos) + QLatin1Char(']');
}

// Skips the key and the POS column, writes nulls as <null>, replaces each link column with the
// bracketed content of the row it names, and lowercases column names; the result is a string such
// as "col=value; link=[...]" that is equal for a row and its copy.
QString content(Database& db, const PosCopy::Table& table, const store::DbRow& row, qint64 idpos) {
    QStringList values;
    for (int c = 0; c < row.columnCount(); ++c) {
        const QString column = row.columnName(c);
        if ((table.key && column.compare(QLatin1String(table.key), Qt::CaseInsensitive) == 0) ||
            column.compare(QLatin1String(table.posColumn), Qt::CaseInsensitive) == 0) {
            continue;
        }
        QString value = row.at(c).isNull() ? QStringLiteral("<null>") : row.at(c).toString();
        for (const PosCopy::Link& link : table.links) {
            if (column.compare(QLatin1String(link.column), Qt::CaseInsensitive) == 0) {
                value = linked(db, link.table, row.at(c), idpos);
            }
        }
        values << column.toLower() + QLatin1Char('=') + value;
    }
    return values.join(QStringLiteral("; "));
}

// The content of each row of a POS in one table, in rowid order.
QStringList contents(Database& db, const PosCopy::Table& table, qint64 idpos) {
    QStringList list;
    for (const store::DbRow& row : rowsOf(db, table, idpos)) {
        list << content(db, table, row, idpos);
    }
    return list;
}

// Every row of every table: what a failed copy must leave as it found it.
QStringList everything(Database& db) {
    QStringList all;
    for (const store::DbRow& table : db.select(kTables)) {
        const QByteArray sql = "SELECT * FROM \"" + table.text(QStringLiteral("name")).toUtf8() + "\" ORDER BY rowid";
        for (const store::DbRow& row : db.select(sql.constData())) {
            QStringList values{table.text(QStringLiteral("name"))};
            for (int c = 0; c < row.columnCount(); ++c) {
                values << row.at(c).toString();
            }
            all << values.join(QLatin1Char('|'));
        }
    }
    return all;
}

}  // namespace

class PosCopyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void everyTableThatHangsOnAPosIsCopiedOrKeptToItsSite();
    void theCopyHoldsTheFirmsWayOfWorkingAndNothingOfTheSite();
    void theNewWorkCodeFollowsTheNumbering_data();
    void theNewWorkCodeFollowsTheNumbering();
    void aFailureHalfWayLeavesNothing_data();
    void aFailureHalfWayLeavesNothing();

    void aPosWithoutRevisionsHasItsFirstIssue();
    void revisionsAreNumberedOnAndKeepTheFirstIssue();
    void aRevisionIsRefused_data();
    void aRevisionIsRefused();

private:
    // The store's shared work database, opened by openStore in init; the test does not own it.
    Database& db() { return store::DataStore::work(); }
    std::unique_ptr<TestDataRoot> root_;
    PosFixture pos_;
};

void PosCopyTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    // Builds the source POS; the lines below add the rows the fixture does not make.
    pos_ = PosFixture::build(db());
    // What the fixture leaves out: the phases of a substance, the calculators' rows and figures, a
    // revision.
    const QList<store::DbRow> activities = db().select(kActivityIds, {pos_.idpos});
    // At least two activities are needed, because the substance phase below links to the second
    // one.
    QVERIFY(activities.size() >= 2);
    const QVariant substance = db().scalar(kFirstSubstance, {pos_.idpos});
    // Linking the phase to the second activity means the copy has to point the link at its own
    // activity, not the source's.
    db().execute(kAddSubstancePhase, {pos_.idpos, substance, activities.at(1).value(QStringLiteral("ID"))});
    db().execute(kAddNoiseEntry, {pos_.idpos});
    db().execute(kAddVibrationEntry, {pos_.idpos});
    db().execute(kNoiseFigures, {pos_.idpos});
    // A recorded revision (Rev. 01, on 2024-05-02) that the revision tests count on and the
    // before-the-last-revision row compares against.
    PosRevisions::record(db(), pos_.idpos, QDate(2024, 5, 2), QStringLiteral("Nuova gru"), QStringLiteral("RSPP"));
}

// The trigger is dropped while the store is still open, before the root goes.
void PosCopyTest::cleanup() {
    db().execute(kNoFailure);
    root_.reset();
}

// Every table holding a POS column, other than POS itself, must be either copied by PosCopy or
// listed as a site table, and never both; a table that is neither is named in the failure message.
void PosCopyTest::everyTableThatHangsOnAPosIsCopiedOrKeptToItsSite() {
    QStringList unsorted;
    for (const store::DbRow& row : db().select(kTables)) {
        const QString table = row.text(QStringLiteral("name"));
        if (table.compare(QLatin1String("POS"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        const QStringList columns = columnsOf(db(), table);
        if (std::none_of(columns.cbegin(), columns.cend(), isPosColumn)) {
            continue;
        }
        const PosCopy::Table* copied = copiedTable(table);
        const bool site = PosCopy::siteTables().contains(table, Qt::CaseInsensitive);
        if (copied == nullptr && !site) {
            unsorted << table;
        }
        QVERIFY2(!(copied && site), qPrintable(table));
    }
    QVERIFY2(unsorted.isEmpty(), qPrintable(QStringLiteral("neither copied nor the site's: ") + unsorted.join(u' ')));
}

void PosCopyTest::theCopyHoldsTheFirmsWayOfWorkingAndNothingOfTheSite() {
    const QString newRspp = QStringLiteral("Ing. Carla Zanè");
    // The RSPP is changed before copying, so that the copy can show it takes the firm's current
    // value and not the one stored on the source POS.
    db().execute(kChangeFirmRspp, {newRspp});
    // No ES26 work exists yet, so the copy is expected to get the first code of 2026, ES26.001.
    const PosCopy::Result result = PosCopy::run(db(), pos_.workCode, 2026);
    QVERIFY2(result.ok(), qPrintable(result.refusal));
    QCOMPARE(result.workCode, QStringLiteral("ES26.001"));

    // Every copied table: the same rows in the same order, links naming the new POS's own rows.
    for (const PosCopy::Table& table : PosCopy::tables()) {
        const QStringList source = contents(db(), table, pos_.idpos);
        QVERIFY2(!source.isEmpty(), table.name);  // the fixture fills every table the copy takes
        // Same contents in the same order; since links are read through linked, this also proves
        // that every link names the new POS's own rows.
        QCOMPARE(contents(db(), table, result.posId), source);
    }
    for (const QString& table : PosCopy::siteTables()) {
        // Site tables spell their POS column either way, so the count uses id_pos when the table
        // has it and IDPOS otherwise.
        const QByteArray sql =
            "SELECT count(*) FROM \"" + table.toUtf8() + "\" WHERE " +
            (columnsOf(db(), table).contains(QStringLiteral("id_pos"), Qt::CaseInsensitive) ? "id_pos" : "IDPOS") +
            " = ?";
        // Only the 112 number that every new POS starts with.
        const int fresh = table.compare(QStringLiteral("POS_NUMERI_EMERGENZA"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        QCOMPARE(db().scalar(sql.constData(), {result.posId}).toInt(), fresh);
    }

    // The POS row: the firm's way of working copied, every other column empty.
    const store::DbRow source = *db().selectOne(kPos, {pos_.idpos});
    const store::DbRow copy = *db().selectOne(kPos, {result.posId});
    QCOMPARE(copy.text(QStringLiteral("pos")), result.workCode);
    for (const QString& column : columnsOf(db(), QStringLiteral("POS"))) {
        if (column.compare(QLatin1String("idpos"), Qt::CaseInsensitive) == 0 ||
            column.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        if (PosCopy::copiedPosColumns().contains(column, Qt::CaseInsensitive)) {
            QVERIFY2(!source.isNull(column), qPrintable(column));  // the fixture sets what is copied
            // The firm's safety figures are its current ones.
            const bool rspp = column.compare(QLatin1String("RSPP"), Qt::CaseInsensitive) == 0;
            QCOMPARE(copy.value(column), rspp ? QVariant(newRspp) : source.value(column));
        } else {
            // trimmed lets a blank string count as empty.
            QVERIFY2(copy.text(column).trimmed().isEmpty(), qPrintable(column));
        }
    }
    // The new work row keeps only its code; every other column of generali is empty.
    const store::DbRow work = *db().selectOne(kWork, {result.workCode});
    for (const QString& column : columnsOf(db(), QStringLiteral("generali"))) {
        if (column.compare(QLatin1String("Cod_Lavoro"), Qt::CaseInsensitive) != 0) {
            QVERIFY2(work.text(column).trimmed().isEmpty(), qPrintable(column));
        }
    }
    // The copy has only its first issue, not the source's Rev. 01.
    QCOMPARE(PosRevisions::list(db(), result.posId).size(), 1);

    // The copy is a POS of its own: deleting the earlier one leaves it whole.
    const QStringList activities = contents(db(), *copiedTable(QStringLiteral("POS_SCHEDE")), result.posId);
    // The source is deleted by its work code; the copy's POS_SCHEDE rows must come through
    // unchanged.
    store::PosDeletion::run(db(), pos_.workCode);
    QCOMPARE(contents(db(), *copiedTable(QStringLiteral("POS_SCHEDE")), result.posId), activities);
}

void PosCopyTest::theNewWorkCodeFollowsTheNumbering_data() {
    QTest::addColumn<QStringList>("works");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("expected");  // empty: refused
    // Numbers restart at 001 in a year that has no work of this firm.
    QTest::newRow("first of its year") << QStringList{} << 2027 << QStringLiteral("ES27.001");
    // The highest ES code of the year is ES26.009, so the next is ES26.010; ES26.002 is lower and
    // XY26.040 has another prefix, so neither counts.
    QTest::newRow("after the highest of the firm and year")
        << QStringList{QStringLiteral("ES26.002"), QStringLiteral("ES26.009"), QStringLiteral("XY26.040")} << 2026
        << QStringLiteral("ES26.010");
    QTest::newRow("the source's own year") << QStringList{} << 2024 << QStringLiteral("ES24.002");
    // ES25.999 leaves no three-digit number free, so the copy is refused and the workCode is
    // expected to be empty.
    QTest::newRow("the thousandth of a year") << QStringList{QStringLiteral("ES25.999")} << 2025 << QString();
}

void PosCopyTest::theNewWorkCodeFollowsTheNumbering() {
    QFETCH(QStringList, works);
    QFETCH(int, year);
    QFETCH(QString, expected);
    for (const QString& code : works) {
        db().execute(kAddWork, {code});
    }
    // A snapshot taken before the run, so a refusal can be shown to change nothing.
    const QStringList before = everything(db());
    const PosCopy::Result result = PosCopy::run(db(), sourceCode(), year);
    QCOMPARE(result.workCode, expected);
    if (expected.isEmpty()) {
        QVERIFY(!result.ok());
        // The refusal message is expected to mention 999.
        QVERIFY(result.refusal.contains(QStringLiteral("999")));
        QCOMPARE(everything(db()), before);
    } else {
        QVERIFY(db().selectOne(kWork, {expected}).has_value());
    }
}

void PosCopyTest::aFailureHalfWayLeavesNothing_data() {
    QTest::addColumn<QString>("table");
    // Each row makes inserts into one table fail, from the work and POS rows to the rows hanging
    // on the POS.
    for (const char* table : {"generali", "POS", "POS_ATTIVITA", "POS_SCHEDE", "POS_VIBRAZIONI_VOCI", "POS_ALLEGATI"}) {
        QTest::newRow(table) << QString::fromLatin1(table);
    }
}

void PosCopyTest::aFailureHalfWayLeavesNothing() {
    QFETCH(QString, table);
    // The trigger's name matches kNoFailure, so cleanup drops it even when a check fails first.
    const QByteArray trigger = "CREATE TEMP TRIGGER copy_test_failure BEFORE INSERT ON " + table.toUtf8() +
                               " BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
    db().executeScript(QString::fromUtf8(trigger));
    const QStringList before = everything(db());
    // The throw must leave every table exactly as it was: the copy is all or nothing.
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError, PosCopy::run(db(), sourceCode(), 2026));
    QCOMPARE(everything(db()), before);

    // The connection is fit for the next try.
    db().execute(kNoFailure);
    // The retry gets ES26.001, so the failed run held on to no number; the two work codes are then
    // the source's and this one.
    const PosCopy::Result result = PosCopy::run(db(), sourceCode(), 2026);
    QCOMPARE(result.workCode, QStringLiteral("ES26.001"));
    QCOMPARE(db().select(kWorkCodes).size(), 2);
}

void PosCopyTest::aPosWithoutRevisionsHasItsFirstIssue() {
    // A second POS, ES24.002, with no revision recorded.
    const PosFixture other = PosFixture::build(db(), {QStringLiteral("ES24.002")});
    const QList<PosRevision> revisions = PosRevisions::list(db(), other.idpos);
    QCOMPARE(revisions.size(), 1);
    QCOMPARE(revisions.first().number, 0);
    // The first issue takes the POS's drawing-up date, which the fixture sets to 2024-02-20.
    QCOMPARE(revisions.first().date, QDate(2024, 2, 20));  // when the POS was drawn up
    QCOMPARE(revisions.first().description, PosRevisions::kFirstIssue);
    QCOMPARE(PosRevisions::label(PosRevisions::current(db(), other.idpos).number), QStringLiteral("Rev. 00"));
    // No row is stored for it: list builds the first issue itself.
    QCOMPARE(db().scalar(kRevisionRows, {other.idpos}).toInt(), 0);
}

void PosCopyTest::revisionsAreNumberedOnAndKeepTheFirstIssue() {
    PosRevisions::record(db(), pos_.idpos, QDate(2024, 5, 2), QStringLiteral("Subentra l'impresa d'impianti"),
                         QString());
    // The first issue keeps the date it was printed with, whatever the POS's date becomes.
    db().execute(kChangeDraftDate, {QDate(2024, 6, 1), pos_.idpos});
    const QList<PosRevision> revisions = PosRevisions::list(db(), pos_.idpos);
    // Three revisions: the first issue (0), the one from init (1) and this one (2).
    QCOMPARE(revisions.size(), 3);
    QList<int> numbers;
    for (const PosRevision& revision : revisions) {
        numbers << revision.number;
    }
    QCOMPARE(numbers, (QList<int>{0, 1, 2}));
    QCOMPARE(revisions.at(0).date, QDate(2024, 2, 20));
    QCOMPARE(revisions.at(0).description, PosRevisions::kFirstIssue);
    QCOMPARE(revisions.at(1).description, QStringLiteral("Nuova gru"));
    QCOMPARE(revisions.at(1).author, QStringLiteral("RSPP"));
    QCOMPARE(revisions.at(2).description, QStringLiteral("Subentra l'impresa d'impianti"));
    QCOMPARE(revisions.at(2).author, QString());
    // label pads the number to two digits: 2 gives "Rev. 02".
    QCOMPARE(PosRevisions::label(PosRevisions::current(db(), pos_.idpos).number), QStringLiteral("Rev. 02"));
}

void PosCopyTest::aRevisionIsRefused_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("description");
    // reason only needs to appear somewhere in the error message.
    QTest::addColumn<QString>("reason");
    // A description of spaces only is refused as blank.
    QTest::newRow("without a description") << QDate(2024, 6, 1) << QStringLiteral("  ") << QStringLiteral("Descrivere");
    QTest::newRow("without a date") << QDate() << QStringLiteral("Ponteggio") << QStringLiteral("data");
    // init recorded Rev. 01 on 2024-05-02, so 2024-05-01 comes before it, and the message names
    // that revision and its date.
    QTest::newRow("before the last revision")
        << QDate(2024, 5, 1) << QStringLiteral("Ponteggio") << QStringLiteral("Rev. 01 (02/05/2024)");
}

void PosCopyTest::aRevisionIsRefused() {
    QFETCH(QDate, date);
    QFETCH(QString, description);
    QFETCH(QString, reason);
    // A refused revision must leave every table unchanged.
    const QStringList before = everything(db());
    try {
        PosRevisions::record(db(), pos_.idpos, date, description, QString());
        // Reached only if record returns without throwing.
        QFAIL("the revision was recorded");
    } catch (const store::DatabaseError& error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
    QCOMPARE(everything(db()), before);
}

QTEST_MAIN(PosCopyTest)
#include "tst_poscopy.moc"
