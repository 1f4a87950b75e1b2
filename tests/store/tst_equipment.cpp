/*
 * Exercises the equipment registry, its periodic checks and the links between equipment and POS
 * documents, each against a newly installed work database. init builds a test data root and opens
 * its work file, and cleanup closes the database before dropping the root, so no test sees
 * another's rows. Items are written through EquipmentRegistry::save with a fixed reference day.
 * They are then read back through the registry, PosEquipment, EquipmentChecks and Deadlines, or
 * directly with the SQL strings declared at the top. One test instead builds a version-one file
 * from the shipped schema script and upgrades it in place.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Deadlines.h"
#include "store/EquipmentChecks.h"
#include "store/EquipmentRegistry.h"
#include "store/PosEquipment.h"
#include "store/SchemaUpgrade.h"

using store::Database;
using store::DeadlineState;
using store::EquipmentChecks;
using store::EquipmentItem;
using store::EquipmentRegistry;
using store::PosEquipment;

// Registering EquipmentItem as a metatype lets QTest use it as a data column type in
// refusedItemsWriteNothing_data.
Q_DECLARE_METATYPE(store::EquipmentItem)

namespace {

// Writes a row using only the columns an un-upgraded file has, so the upgrade test can check that
// nothing more gets stated for it.
const char* const kOldEquipment =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A) VALUES (?, ?, ?, ?, ?)";
const char* const kLink = "INSERT INTO POS_ATTREZZATURE (IDPOS, id_a) VALUES (?, ?)";
const char* const kEveryItem = "SELECT id_a, Attrezzatura, Marca, Modello, Tipologia, COD_A FROM ATTREZZATURE";
// Ordered by ID so two snapshots of the link table compare row by row.
const char* const kEveryLink = "SELECT ID, IDPOS, id_a FROM POS_ATTREZZATURE ORDER BY ID";
const char* const kCheckKindRows = "SELECT NOME, MESI, FONTE FROM VERIFICHE_TIPI ORDER BY ID";
const char* const kCodeOf = "SELECT COD_A, Tipologia FROM ATTREZZATURE WHERE id_a = ?";
const char* const kItemCount = "SELECT count(*) FROM ATTREZZATURE";
const char* const kLinksOf = "SELECT count(*) FROM POS_ATTREZZATURE WHERE IDPOS = ?";
// Matched with LIKE, so callers pass a name prefix ending in %.
const char* const kCheckKindId = "SELECT ID FROM VERIFICHE_TIPI WHERE NOME LIKE ?";

// Fixed reference day passed to every save and check query, so year and last-check refusals and
// the check states never depend on the clock; it also sets the upper year bound 2026 seen in the
// refusal message.
const QDate kToday(2026, 3, 1);

// Renders each row as its cells joined by '|', writing <null> for an invalid value so a null and
// an empty string stay distinguishable when snapshots are compared.
QStringList rowsAsText(Database& db, const char* sql) {
    QStringList rows;
    for (const store::DbRow& row : db.select(sql)) {
        QStringList cells;
        for (int i = 0; i < row.columnCount(); ++i) {
            cells << (row.at(i).isValid() ? row.at(i).toString() : QStringLiteral("<null>"));
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills only the four fields a save requires; everything else keeps EquipmentItem's defaults.
EquipmentItem item(const QString& name, const QString& maker, const QString& model, const QString& typology) {
    EquipmentItem it;
    it.name = name;
    it.maker = maker;
    it.model = model;
    it.typology = typology;
    return it;
}

}  // namespace

class EquipmentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void anUpgradedFileKeepsItsEquipmentAndGetsTheCheckKinds();
    void theCodeFollowsTheTypology_data();
    void theCodeFollowsTheTypology();
    void refusedItemsWriteNothing_data();
    void refusedItemsWriteNothing();
    void everyDatumComesBackAsSaved();
    void makersAndModelsOfANameWithAnApostrophe();
    void theNextCheckIsDueAfterTheIntervalOfItsKind_data();
    void theNextCheckIsDueAfterTheIntervalOfItsKind();
    void aPosListsTheSameItemOnce();
    void aRemovedItemCannotBeAdded();
    void checksJoinTheDeadlines();

private:
    qint64 checkKind(const QString& like);
    qint64 save(const EquipmentItem& it);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<Database> db_;
};

// Each test gets a freshly installed data root, so row ids and counts start from the installed
// contents.
void EquipmentTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    db_ = Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
}

// The database goes first because its file lives under the data root released on the next line.
void EquipmentTest::cleanup() {
    db_.reset();
    root_.reset();
}

// Looks up a check kind id by a LIKE pattern on its name.
qint64 EquipmentTest::checkKind(const QString& like) {
    return db_->scalar(kCheckKindId, {like}).toLongLong();
}

// Returns the id of the row written; an item carrying the id of an existing row updates that row,
// as theCodeFollowsTheTypology checks.
qint64 EquipmentTest::save(const EquipmentItem& it) {
    return EquipmentRegistry::save(*db_, it, kToday);
}

void EquipmentTest::anUpgradedFileKeepsItsEquipmentAndGetsTheCheckKinds() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dblavori.qmt"));
    // Creates the file and runs the base schema script into it, so it stands at the schema before
    // any upgrade.
    auto old = Database::open(path, TestDataRoot::defaultPassword(), Database::OpenMode::Create);
    old->executeScript(QString::fromUtf8(readAll(QStringLiteral(VELLARO_SOURCE_DIR "/data/schema/work.sql"))));
    old->execute(kOldEquipment, {QStringLiteral("Ponteggio metallico"), QStringLiteral("Marcegaglia"),
                                 QStringLiteral("Aut. Min. 15/2001"), QStringLiteral("Opere Provvisionali"), 1});
    // Links the new item to POS 7 through the id just inserted.
    old->execute(kLink, {7, old->lastInsertId()});
    // Snapshots taken before the upgrade, compared with the same queries afterwards.
    const QStringList items = rowsAsText(*old, kEveryItem);
    const QStringList links = rowsAsText(*old, kEveryLink);

    store::SchemaUpgrade(store::Schema::Work).bringUpToDate(*old);

    QCOMPARE(rowsAsText(*old, kEveryItem), items);
    QCOMPARE(rowsAsText(*old, kEveryLink), links);
    // Guards against an empty catalogue letting the next comparison pass with nothing in it.
    QVERIFY(!rowsAsText(*db_, kCheckKindRows).isEmpty());
    QCOMPARE(rowsAsText(*old, kCheckKindRows), rowsAsText(*db_, kCheckKindRows));
    // The old row reads with nothing stated beyond what it had.
    const auto read = EquipmentRegistry::read(*old, 1);
    QVERIFY(read);
    // The description joins name, make and model with single spaces.
    QCOMPARE(read->description(), QStringLiteral("Ponteggio metallico Marcegaglia Aut. Min. 15/2001"));
    QVERIFY(!read->ceMarking && !read->noise && !read->lastCheck.isValid());
    // An unknown construction year reads back as 0.
    QCOMPARE(read->year, 0);
}

// Typology strings map to COD_A 1 to 5; codes 2, 3 and 4 all belong to the Machines group.
void EquipmentTest::theCodeFollowsTheTypology_data() {
    QTest::addColumn<QString>("typology");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("group");
    QTest::newRow("provisional works") << "Opere Provvisionali" << 1 << int(EquipmentRegistry::Group::ProvisionalWorks);
    QTest::newRow("tools") << "Attrezzature" << 2 << int(EquipmentRegistry::Group::Machines);
    QTest::newRow("vehicles") << "Veicoli" << 3 << int(EquipmentRegistry::Group::Machines);
    QTest::newRow("operating machines") << "Macchine Operatrici" << 4 << int(EquipmentRegistry::Group::Machines);
    QTest::newRow("installations") << "Impianti" << 5 << int(EquipmentRegistry::Group::Installations);
}

// A new row gets the code of its typology; a change of typology changes the code with it.
void EquipmentTest::theCodeFollowsTheTypology() {
    QFETCH(QString, typology);
    QFETCH(int, code);
    QFETCH(int, group);
    // Saved first as Attrezzature, giving code 2, so each row then checks the code moving from 2
    // to its own; the tools row checks that resaving with the same typology keeps 2.
    EquipmentItem it = item(QStringLiteral("Gru a torre"), QStringLiteral("Potain"), QStringLiteral("MDT 219"),
                            QStringLiteral("Attrezzature"));
    it.id = save(it);
    QCOMPARE(db_->selectOne(kCodeOf, {it.id})->integer(QStringLiteral("COD_A")), 2);

    it.typology = typology;
    // Saving with the id set updates that row and returns the same id instead of inserting.
    QCOMPARE(save(it), it.id);

    const auto row = db_->selectOne(kCodeOf, {it.id});
    QCOMPARE(row->integer(QStringLiteral("COD_A")), code);
    QCOMPARE(row->text(QStringLiteral("Tipologia")), typology);
    // groupOf maps the code back to its group, whose firstCode..lastCode range must contain it;
    // for example Veicoli gives 3, in Machines.
    QCOMPARE(int(EquipmentRegistry::groupOf(code)), group);
    const auto g = EquipmentRegistry::Group(group);
    QVERIFY(EquipmentRegistry::firstCode(g) <= code && code <= EquipmentRegistry::lastCode(g));
}

// Each row starts from a valid item and breaks a single field, pairing it with the exact refusal
// text expected.
void EquipmentTest::refusedItemsWriteNothing_data() {
    QTest::addColumn<EquipmentItem>("it");
    QTest::addColumn<QString>("refusal");
    const EquipmentItem good = item(QStringLiteral("Betoniera a bicchiere"), QStringLiteral("Imer"),
                                    QStringLiteral("Syntesi 250"), QStringLiteral("Attrezzature"));
    // A missing typology, a typology outside the list, a blank make and a missing model all give
    // this same message.
    const QString missing = EquipmentRegistry::kMissingData;

    EquipmentItem it = good;
    it.typology.clear();
    QTest::newRow("only the typology missing") << it << missing;
    it = good;
    // A typology not in the accepted list is reported as missing data, not with a message of its
    // own.
    it.typology = QStringLiteral("Utensili");
    QTest::newRow("a typology not in the list") << it << missing;
    it = good;
    // A make of only a space counts as missing.
    it.maker = QStringLiteral(" ");
    QTest::newRow("a blank make") << it << missing;
    it = good;
    it.model.clear();
    QTest::newRow("no model") << it << missing;
    it = good;
    // 2027 lies past the year of kToday.
    it.year = 2027;
    QTest::newRow("built next year") << it
                                     << "Attenzione! L'anno di costruzione deve essere compreso tra il 1900 e il 2026.";
    it = good;
    it.lastCheck = kToday.addDays(1);
    QTest::newRow("checked tomorrow") << it
                                      << "Attenzione! La data dell'ultima verifica non può essere successiva a oggi.";
    it = good;
    // A stated noise of exactly 0.0 is refused.
    it.noise = 0.0;
    QTest::newRow("no noise") << it << "Attenzione! Il rumore dichiarato deve essere un valore in dB(A) tra 0 e 200.";
    it = good;
    it.vibration = 250.0;
    QTest::newRow("vibration out of range")
        << it << "Attenzione! Le vibrazioni dichiarate devono essere un valore in m/s² tra 0 e 100.";
}

void EquipmentTest::refusedItemsWriteNothing() {
    QFETCH(EquipmentItem, it);
    QFETCH(QString, refusal);
    // refusal reports the reason without writing; save must then throw DatabaseError carrying the
    // same text.
    QCOMPARE(EquipmentRegistry::refusal(it, kToday), refusal);
    try {
        save(it);
        QFAIL("the item was stored");
    } catch (const store::DatabaseError& error) {
        QCOMPARE(error.message(), refusal);
    }
    // The item count stays 0, so a refused save leaves no partial row.
    QCOMPARE(db_->scalar(kItemCount).toInt(), 0);
}

// Sets every optional field, saves, reads the row back and compares field by field.
void EquipmentTest::everyDatumComesBackAsSaved() {
    EquipmentItem it = item(QStringLiteral("Piattaforma aerea"), QStringLiteral("Genie"), QStringLiteral("Z-45/25J"),
                            QStringLiteral("Macchine Operatrici"));
    it.serialNumber = QStringLiteral("Z45J-12345");
    it.year = 2019;
    it.ceMarking = true;
    it.inailNumber = QStringLiteral("RM/PLE/1234/2019");
    it.courseType = 18;
    // The PLE check kind, looked up by name prefix.
    it.checkKind = checkKind(QStringLiteral("Piattaforme%"));
    it.lastCheck = QDate(2025, 4, 10);
    it.noise = 79.5;
    it.vibration = 0.42;
    it.vibrationKind = QStringLiteral("corpo intero");
    it.id = save(it);

    const auto read = EquipmentRegistry::read(*db_, it.id);
    QVERIFY(read);
    QCOMPARE(read->id, it.id);
    QCOMPARE(read->description(), it.description());
    QCOMPARE(read->typology, it.typology);
    QCOMPARE(read->serialNumber, it.serialNumber);
    QCOMPARE(read->year, it.year);
    QCOMPARE(read->ceMarking, it.ceMarking);
    QCOMPARE(read->inailNumber, it.inailNumber);
    QCOMPARE(read->courseType, it.courseType);
    QCOMPARE(read->checkKind, it.checkKind);
    QCOMPARE(read->lastCheck, it.lastCheck);
    QCOMPARE(read->noise, it.noise);
    QCOMPARE(read->vibration, it.vibration);
    QCOMPARE(read->vibrationKind, it.vibrationKind);

    // "No" is kept apart from "not stated"; a row no longer there is written anew.
    it.ceMarking = false;
    save(it);
    // ceMarking is a std::optional<bool>, so an explicit false survives the round trip instead of
    // reading back as unset.
    QCOMPARE(EquipmentRegistry::read(*db_, it.id)->ceMarking, std::optional<bool>(false));
    // remove reports true when it deletes a row and false once the id no longer exists.
    QVERIFY(EquipmentRegistry::remove(*db_, it.id));
    QVERIFY(!EquipmentRegistry::remove(*db_, it.id));
    // Saving with an id whose row is gone inserts a new row, so the returned id differs and the
    // table still holds one row.
    const qint64 again = save(it);
    QVERIFY(again != it.id);
    QCOMPARE(db_->scalar(kItemCount).toInt(), 1);
}

// Four rows share a name containing an apostrophe, spread over two makes and two typologies, plus
// one row under a shorter name.
void EquipmentTest::makersAndModelsOfANameWithAnApostrophe() {
    const QString hammer = QStringLiteral("Martello demolitore d'urto");
    save(item(hammer, QStringLiteral("Hilti"), QStringLiteral("TE 1000"), QStringLiteral("Attrezzature")));
    save(item(hammer, QStringLiteral("Hilti"), QStringLiteral("TE 500"), QStringLiteral("Attrezzature")));
    save(item(hammer, QStringLiteral("Bosch"), QStringLiteral("GSH 11"), QStringLiteral("Attrezzature")));
    save(item(hammer, QStringLiteral("Bosch"), QStringLiteral("GSH 11"), QStringLiteral("Macchine Operatrici")));
    save(item(QStringLiteral("Martello"), QStringLiteral("Makita"), QStringLiteral("HM1812"),
              QStringLiteral("Attrezzature")));

    // names lists each distinct name once; Hilti has two rows but one typology, so makers lists it
    // once while Bosch, under two typologies, appears twice.
    QCOMPARE(EquipmentRegistry::names(*db_), QStringList({QStringLiteral("Martello"), hammer}));
    // The same make under two typologies is listed twice.
    QCOMPARE(EquipmentRegistry::makers(*db_, hammer),
             QStringList({QStringLiteral("Bosch"), QStringLiteral("Bosch"), QStringLiteral("Hilti")}));
    // The make is matched ignoring case, so lower-case hilti finds both Hilti models.
    QCOMPARE(EquipmentRegistry::models(*db_, hammer, QStringLiteral("hilti")),
             QStringList({QStringLiteral("TE 1000"), QStringLiteral("TE 500")}));
}

// Each row saves one item with a check kind and a last check, then reads its due date and state
// from EquipmentChecks::all on the given day.
void EquipmentTest::theNextCheckIsDueAfterTheIntervalOfItsKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QDate>("lastCheck");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<DeadlineState>("state");

    const QDate checked(2025, 4, 10);
    // A PLE checked 2025-04-10 is due 2026-04-10; 2026-02-08 is 61 days earlier and still Valid,
    // while the next row's 60 days falls inside the Expiring window.
    QTest::newRow("PLE, yearly, 61 days before")
        << "Piattaforme%" << checked << QDate(2026, 2, 8) << QDate(2026, 4, 10) << DeadlineState::Valid;
    QTest::newRow("PLE, yearly, 60 days before")
        << "Piattaforme%" << checked << QDate(2026, 2, 9) << QDate(2026, 4, 10) << DeadlineState::Expiring;
    // The day after the due date is Expired.
    QTest::newRow("PLE, yearly, the day after")
        << "Piattaforme%" << checked << QDate(2026, 4, 11) << QDate(2026, 4, 10) << DeadlineState::Expired;
    QTest::newRow("mobile crane, yearly")
        << "Gru mobili%" << checked << kToday << QDate(2026, 4, 10) << DeadlineState::Expiring;
    QTest::newRow("telescopic handler, yearly")
        << "Carrelli semoventi%" << checked << kToday << QDate(2026, 4, 10) << DeadlineState::Expiring;
    QTest::newRow("site hoist, yearly") << "Ascensori e montacarichi%" << checked << kToday << QDate(2026, 4, 10)
                                        << DeadlineState::Expiring;
    // Suspended platforms use a two-year interval, so 2027-04-10 is more than a year past kToday
    // and Valid.
    QTest::newRow("suspended platform, two-yearly")
        << "Ponti sospesi%" << checked << kToday << QDate(2027, 4, 10) << DeadlineState::Valid;
    // 2024-02-29 plus two years lands on 2026-02-28, the day before kToday, so Expired.
    QTest::newRow("checked on 29 February, due on 28 February")
        << "Ponti sospesi%" << QDate(2024, 2, 29) << kToday << QDate(2026, 2, 28) << DeadlineState::Expired;
    // Without a last check there is no due date and the state is NoExpiry.
    QTest::newRow("no check recorded") << "Ponti sospesi%" << QDate() << kToday << QDate() << DeadlineState::NoExpiry;
}

void EquipmentTest::theNextCheckIsDueAfterTheIntervalOfItsKind() {
    QFETCH(QString, kind);
    QFETCH(QDate, lastCheck);
    QFETCH(QDate, today);
    QFETCH(QDate, due);
    QFETCH(DeadlineState, state);
    EquipmentItem it = item(QStringLiteral("Macchina"), QStringLiteral("Marca"), QStringLiteral("M1"),
                            QStringLiteral("Macchine Operatrici"));
    it.checkKind = checkKind(kind);
    // A kind pattern matching no catalogue row fails here, before any check is computed.
    QVERIFY(it.checkKind > 0);
    it.lastCheck = lastCheck;
    save(it);

    // No warning window is passed; the rows above show the one used admits 60 days before the due
    // date but not 61.
    const auto checks = EquipmentChecks::all(*db_, today);

    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().lastCheck, lastCheck);
    QCOMPARE(checks.first().dueDate, due);
    // States are compared through their display text.
    QCOMPARE(store::deadlineStateText(checks.first().state), store::deadlineStateText(state));
}

void EquipmentTest::aPosListsTheSameItemOnce() {
    const qint64 scaffold = save(item(QStringLiteral("Ponteggio metallico fisso"), QStringLiteral("Pilosio"),
                                      QStringLiteral("MP 105"), QStringLiteral("Opere Provvisionali")));
    // Recorded twice in the registry, with letter case of its own.
    const qint64 twin = save(item(QStringLiteral("ponteggio metallico fisso"), QStringLiteral("Pilosio"),
                                  QStringLiteral("MP 105"), QStringLiteral("Opere Provvisionali")));
    const qint64 other = save(item(QStringLiteral("Ponteggio metallico fisso"), QStringLiteral("Pilosio"),
                                   QStringLiteral("MP 200"), QStringLiteral("Opere Provvisionali")));

    // The first link succeeds; the same id again is a Duplicate.
    QCOMPARE(PosEquipment::add(*db_, 1, scaffold), PosEquipment::Result::Added);
    QCOMPARE(PosEquipment::add(*db_, 1, scaffold), PosEquipment::Result::Duplicate);
    // The twin differs from scaffold only in the letter case of its name, yet is a Duplicate on
    // POS 1, so sameness is judged on the item's text ignoring case, not on the row id.
    QCOMPARE(PosEquipment::add(*db_, 1, twin), PosEquipment::Result::Duplicate);
    // A different model makes a different item, so it is added.
    QCOMPARE(PosEquipment::add(*db_, 1, other), PosEquipment::Result::Added);
    // Duplicates are checked per POS: the twin is accepted on POS 2.
    QCOMPARE(PosEquipment::add(*db_, 2, twin), PosEquipment::Result::Added);

    QCOMPARE(db_->scalar(kLinksOf, {1}).toInt(), 2);
    QCOMPARE(db_->scalar(kLinksOf, {2}).toInt(), 1);
    // posCount counts the links of that row id only; the twin's link on POS 2 is not included.
    QCOMPARE(EquipmentRegistry::posCount(*db_, scaffold), 1);
}

void EquipmentTest::aRemovedItemCannotBeAdded() {
    const qint64 gone = save(item(QStringLiteral("Sega circolare"), QStringLiteral("Femi"), QStringLiteral("SC 315"),
                                  QStringLiteral("Attrezzature")));
    EquipmentRegistry::remove(*db_, gone);
    // Adding a removed id throws DatabaseError, and the link count on POS 1 stays 0.
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError, PosEquipment::add(*db_, 1, gone));
    QCOMPARE(db_->scalar(kLinksOf, {1}).toInt(), 0);
}

// Saves three checked items and one unchecked, then checks that the per-item deadlines match the
// full list and that due keeps only the pressing ones.
void EquipmentTest::checksJoinTheDeadlines() {
    EquipmentItem lift = item(QStringLiteral("Piattaforma aerea"), QStringLiteral("Genie"), QStringLiteral("Z-45/25J"),
                              QStringLiteral("Macchine Operatrici"));
    lift.checkKind = checkKind(QStringLiteral("Piattaforme%"));
    lift.lastCheck = QDate(2025, 3, 20);
    save(lift);
    EquipmentItem hoist = item(QStringLiteral("Montacarichi"), QStringLiteral("Saeclimber"), QStringLiteral("SC 45"),
                               QStringLiteral("Impianti"));
    hoist.checkKind = checkKind(QStringLiteral("Ascensori%"));
    hoist.lastCheck = QDate(2024, 6, 1);  // overdue
    save(hoist);
    // The copy keeps lift's check kind; the new model makes it a distinct item, due 2026-12-01.
    EquipmentItem later = lift;
    later.model = QStringLiteral("Z-60");
    later.lastCheck = QDate(2025, 12, 1);  // beyond the window
    save(later);
    const qint64 unchecked = save(item(QStringLiteral("Betoniera"), QStringLiteral("Imer"), QStringLiteral("Syntesi"),
                                       QStringLiteral("Attrezzature")));

    // One item's deadlines are its rows of all of them.
    const QList<store::Deadline> all = store::Deadlines::all(*db_, kToday, 60);
    QCOMPARE(all.size(), 3);
    for (const store::Deadline& d : all) {
        // forItem on each itemKey must return exactly that row, with the same item text, due date
        // and state.
        const QList<store::Deadline> one = store::Deadlines::forItem(*db_, d.itemKey, kToday, 60);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().item, d.item);
        QCOMPARE(one.first().dueDate, d.dueDate);
        QCOMPARE(one.first().state, d.state);
    }
    // An item without a check kind or last check has no deadlines.
    QVERIFY(store::Deadlines::forItem(*db_, unchecked, kToday, 60).isEmpty());

    QStringList seen;
    // due keeps only expired or expiring rows, so later drops out.
    for (const store::Deadline& d : store::Deadlines::due(*db_, kToday, 60)) {
        seen << QStringLiteral("%1 %2: %3 (%4)")
                    .arg(d.dueDate.toString(Qt::ISODate), store::Deadlines::kindText(d.kind), d.item,
                         store::deadlineStateText(d.state));
    }
    // The item text is the description, a dash and the check kind's name; lift, due 2026-03-20, is
    // 19 days after kToday, inside 60, so in scadenza, and the two rows come earliest due first.
    QCOMPARE(seen, QStringList({
                       QStringLiteral("2025-06-01 Verifiche attrezzature: Montacarichi Saeclimber SC 45 - Ascensori "
                                      "e montacarichi da cantiere (scaduto)"),
                       QStringLiteral("2026-03-20 Verifiche attrezzature: Piattaforma aerea Genie Z-45/25J - "
                                      "Piattaforme di lavoro mobili elevabili (PLE) ad azionamento motorizzato "
                                      "(in scadenza)"),
                   }));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(EquipmentTest)
#include "tst_equipment.moc"
