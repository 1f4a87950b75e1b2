// The rules of a POS's activities in the store: the firm's numbers, the self-employed's letters and
// their limit, find-or-add in the catalogue then link, each add all or nothing.
#include <QTest>

#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/PosActivities.h"
#include "store/PosSiteActivities.h"
#include "store/SpecialRisks.h"

using store::Database;
using store::PosActivities;
using store::PosSiteActivities;
using store::SpecialRisks;

// Registers the enum with Qt's meta-type system so that it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(PosActivities::Result)

namespace {

// Each test starts from this one POS row, and init keeps its id in idpos_.
const char* const kAddPos = "INSERT INTO POS (pos, azienda) VALUES ('ES26.001', 'Edil')";
// Reads the number or letter that a POS gives an activity text, by joining the link row to its
// catalogue text; the "over" row expects this to read as an empty string when the text has no
// link.
const char* const kNumberOf =
    "SELECT A.NUM FROM POS_ATTIVITA A INNER JOIN ATTIVITA T ON T.ID = A.ID_ATTIVITA "
    "WHERE A.ID_POS = ? AND T.ATTIVITA = ?";
// Deletes a link by its number without going through PosActivities, so that a test can open a gap
// in the numbering.
const char* const kRemoveNumber = "DELETE FROM POS_ATTIVITA WHERE ID_POS = ? AND NUM = ?";
// Counts the catalogue entries for one text, with COD_AT compared against the kind value, such as
// SpecialRisks::kFirm.
const char* const kCatalogueCount = "SELECT count(*) FROM ATTIVITA WHERE ATTIVITA = ? AND COD_AT = ?";
const char* const kSiteCatalogueCount = "SELECT count(*) FROM ATTIVITA_CANTIERE WHERE Attivita = ? AND Tipo = ?";
// A temporary trigger that aborts every insert into the link table, so the add fails at the
// linking step; SQLite keeps temporary triggers on the connection that made them.
const char* const kFailingLink =
    "CREATE TEMP TRIGGER activity_test_failure BEFORE INSERT ON POS_ATTIVITA "
    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
const char* const kFailingSiteLink =
    "CREATE TEMP TRIGGER activity_test_failure BEFORE INSERT ON POS_ATTIVITA_CANTIERE "
    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
// Drops either trigger, since both share one name; IF EXISTS means it does nothing when no trigger
// was made.
const char* const kNoFailure = "DROP TRIGGER IF EXISTS activity_test_failure";

}  // namespace

class PosActivitiesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void numbersLettersAndTheLimit_data();
    void numbersLettersAndTheLimit();
    void anActivityIsOnAPosOnce_data();
    void anActivityIsOnAPosOnce();
    void aFailedLinkLeavesNoCatalogueEntry_data();
    void aFailedLinkLeavesNoCatalogueEntry();
    void siteActivitiesAreFoundOrAddedThenLinked();

private:
    // Valid only between init and cleanup, which set and reset db_.
    Database& db() { return *db_; }
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<Database> db_;
    // The id of the POS that init inserts; every add and read in the tests goes to it.
    qint64 idpos_ = 0;
};

// QTest calls init before each test function and each of its data rows, so every row starts from a
// fresh data root and a database holding one empty POS.
void PosActivitiesTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    db_ = Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
    db().execute(kAddPos);
    // Right after kAddPos, the last insert id is the new POS's idpos.
    idpos_ = db().lastInsertId();
}

// The connection is reset before the data root it was opened from.
void PosActivitiesTest::cleanup() {
    db_.reset();
    root_.reset();
}

void PosActivitiesTest::numbersLettersAndTheLimit_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("before");           // activities of the kind already on the POS
    QTest::addColumn<QStringList>("removed");  // then taken off it
    QTest::addColumn<PosActivities::Result>("result");
    QTest::addColumn<QString>("number");
    const int firm = SpecialRisks::kFirm;
    const int selfEmployed = SpecialRisks::kSelfEmployed;
    const QStringList none;
    const auto added = PosActivities::Result::Added;
    // Firm activities are numbered from the highest number still present: with 1, 2 and 3 and then
    // 2 removed, the next is 4; with 3 removed instead, the highest is 2, so the next is 3 again.
    QTest::newRow("firm, first") << firm << 0 << none << added << "1";
    QTest::newRow("firm, third") << firm << 2 << none << added << "3";
    QTest::newRow("firm, no limit") << firm << 26 << none << added << "27";
    QTest::newRow("firm, after a deletion") << firm << 3 << QStringList{"2"} << added << "4";
    QTest::newRow("firm, after the last deleted") << firm << 3 << QStringList{"3"} << added << "3";
    // Self-employed activities take letters a to z, also after the highest: with a, b and c and
    // then b removed, the next is d.
    QTest::newRow("self-employed, first") << selfEmployed << 0 << none << added << "a";
    QTest::newRow("self-employed, third") << selfEmployed << 2 << none << added << "c";
    QTest::newRow("self-employed, last") << selfEmployed << 25 << none << added << "z";
    QTest::newRow("self-employed, after a deletion") << selfEmployed << 3 << QStringList{"b"} << added << "d";
    // With all 26 letters used and c removed, nothing lies past z, so the add takes the gap at c.
    QTest::newRow("self-employed, past z into a gap") << selfEmployed << 26 << QStringList{"c"} << added << "c";
    // With a to z all present and no gap, the add is refused with LimitReached and the text gets
    // no letter, so the number reads empty.
    QTest::newRow("self-employed, over") << selfEmployed << 26 << none << PosActivities::Result::LimitReached << "";
}

void PosActivitiesTest::numbersLettersAndTheLimit() {
    QFETCH(int, kind);
    QFETCH(int, before);
    QFETCH(QStringList, removed);
    QFETCH(PosActivities::Result, result);
    QFETCH(QString, number);
    // Distinct texts ("Lavoro 0", "Lavoro 1", ...) make each of these adds a new activity rather
    // than a Duplicate.
    for (int i = 0; i < before; ++i) {
        QCOMPARE(PosActivities::add(db(), idpos_, kind, QStringLiteral("Lavoro %1").arg(i)),
                 PosActivities::Result::Added);
    }
    for (const QString& gone : removed) {
        // execute returns the count of deleted rows, so 1 confirms the number was on the POS.
        QCOMPARE(db().execute(kRemoveNumber, {idpos_, gone}), 1);
    }
    // before now counts the links still on the POS: in the "firm, after a deletion" row, 3 minus 1
    // leaves 2, so the add is expected to bring the list to 3.
    before -= static_cast<int>(removed.size());
    const QString text = QStringLiteral("Getto di calcestruzzo");
    QCOMPARE(PosActivities::add(db(), idpos_, kind, text), result);
    QCOMPARE(db().scalar(kNumberOf, {idpos_, text}).toString(), number);
    QCOMPARE(PosActivities::ofPos(db(), idpos_, kind).size(),
             result == PosActivities::Result::Added ? before + 1 : before);
    // The typed text joins the catalogue of its kind also when the POS refuses it.
    QCOMPARE(db().scalar(kCatalogueCount, {text, kind}).toInt(), 1);
    // The kinds are kept apart: adding of one kind leaves the POS's list of the other kind empty.
    QVERIFY(PosActivities::ofPos(db(), idpos_,
                                 kind == SpecialRisks::kFirm ? SpecialRisks::kSelfEmployed : SpecialRisks::kFirm)
                .isEmpty());
}

void PosActivitiesTest::anActivityIsOnAPosOnce_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("firm") << SpecialRisks::kFirm;
    QTest::newRow("self-employed") << SpecialRisks::kSelfEmployed;
}

void PosActivitiesTest::anActivityIsOnAPosOnce() {
    QFETCH(int, kind);
    const QString text = QStringLiteral("Montaggio ponteggio");
    QCOMPARE(PosActivities::add(db(), idpos_, kind, text), PosActivities::Result::Added);
    // The same text on the same POS is refused as Duplicate; the next two checks show that it
    // neither adds a second link nor a second catalogue entry.
    QCOMPARE(PosActivities::add(db(), idpos_, kind, text), PosActivities::Result::Duplicate);
    QCOMPARE(PosActivities::ofPos(db(), idpos_, kind).size(), 1);
    QCOMPARE(db().scalar(kCatalogueCount, {text, kind}).toInt(), 1);
    // The next one still takes the second number or letter.
    QCOMPARE(PosActivities::add(db(), idpos_, kind, QStringLiteral("Scavo")), PosActivities::Result::Added);
    QCOMPARE(db().scalar(kNumberOf, {idpos_, QStringLiteral("Scavo")}).toString(),
             kind == SpecialRisks::kFirm ? QStringLiteral("2") : QStringLiteral("b"));
}

void PosActivitiesTest::aFailedLinkLeavesNoCatalogueEntry_data() {
    QTest::addColumn<bool>("site");
    QTest::newRow("work activity") << false;
    QTest::newRow("site activity") << true;
}

void PosActivitiesTest::aFailedLinkLeavesNoCatalogueEntry() {
    QFETCH(bool, site);
    const QString text = QStringLiteral("Demolizione tramezzi");
    const QString type = QStringLiteral("Demolizioni");
    // Fails the link insert for the kind of add that this row tests.
    db().execute(site ? kFailingSiteLink : kFailingLink);
    bool refused = false;
    // The add is expected to throw DatabaseError when the trigger aborts the link insert; refused
    // records that it did.
    try {
        if (site) {
            PosSiteActivities::add(db(), idpos_, type, text);
        } else {
            PosActivities::add(db(), idpos_, SpecialRisks::kFirm, text);
        }
    } catch (const store::DatabaseError&) {
        refused = true;
    }
    // The trigger is dropped before the checks below, which return early when they fail.
    db().execute(kNoFailure);
    QVERIFY(refused);
    if (site) {
        // No catalogue entry may survive: the catalogue insert made before the failed link must be
        // undone with it.
        QCOMPARE(db().scalar(kSiteCatalogueCount, {text, type}).toInt(), 0);
        QVERIFY(PosSiteActivities::ofPos(db(), idpos_).isEmpty());
    } else {
        QCOMPARE(db().scalar(kCatalogueCount, {text, SpecialRisks::kFirm}).toInt(), 0);
        QVERIFY(PosActivities::ofPos(db(), idpos_, SpecialRisks::kFirm).isEmpty());
    }
}

void PosActivitiesTest::siteActivitiesAreFoundOrAddedThenLinked() {
    // The "Zzz" type must not be among the existing catalogue types, as the next line asserts, so
    // the add has to create it.
    const QString type = QStringLiteral("Zzz Finiture");
    const QString text = QStringLiteral("Tinteggiatura facciata");
    QVERIFY(!PosSiteActivities::types(db()).contains(type));
    QCOMPARE(PosSiteActivities::add(db(), idpos_, type, text), PosSiteActivities::Result::Added);
    QCOMPARE(PosSiteActivities::add(db(), idpos_, type, text), PosSiteActivities::Result::Duplicate);
    // The Duplicate add left the catalogue at one entry for this text and type.
    QCOMPARE(db().scalar(kSiteCatalogueCount, {text, type}).toInt(), 1);
    // types reads the catalogue, so the newly added type now appears in it.
    QVERIFY(PosSiteActivities::types(db()).contains(type));
    // The same text under another type is another catalogue entry.
    QCOMPARE(PosSiteActivities::add(db(), idpos_, QStringLiteral("Zzz Esterni"), text),
             PosSiteActivities::Result::Added);
    // Although "Zzz Esterni" was added second, the test expects ofPos to list it first.
    const QList<store::DbRow> linked = PosSiteActivities::ofPos(db(), idpos_);
    QCOMPARE(linked.size(), 2);
    QCOMPARE(linked.first().text(QStringLiteral("Tipo")), QStringLiteral("Zzz Esterni"));
    // remove takes the link's ID, not the catalogue entry's.
    PosSiteActivities::remove(db(), linked.first().integer(QStringLiteral("ID")));
    QCOMPARE(PosSiteActivities::ofPos(db(), idpos_).size(), 1);
    // Removing a link leaves its catalogue entry in place.
    QCOMPARE(db().scalar(kSiteCatalogueCount, {text, QStringLiteral("Zzz Esterni")}).toInt(), 1);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(PosActivitiesTest)
#include "tst_posactivities.moc"
