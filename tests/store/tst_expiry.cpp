/*
 * Tests how course, DPI and health-visit records turn into due dates and states, from the
 * per-worker helpers TrainingExpiry, DpiExpiry and HealthSurveillance up to the combined Deadlines
 * lists. As in the equipment tests, init installs a fresh data root and opens its work file, and
 * cleanup closes the database before dropping the root. Workers, courses and DPI rows are written
 * with raw SQL, while visits go through HealthSurveillance so its normalising and validation
 * apply. Every query is given an explicit day as today, so states are computed against fixed
 * dates.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/Deadlines.h"
#include "store/DpiExpiry.h"
#include "store/HealthSurveillance.h"
#include "store/SchemaUpgrade.h"
#include "store/TrainingExpiry.h"

using store::Database;
using store::DeadlineState;
using store::HealthSurveillance;
using store::HealthVisit;
using store::TrainingExpiry;

namespace {

// The fourth value is the end date that theDeadlinesLeaveOutEndedWorkers uses to leave a worker
// out.
const char* const kInsertWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, DATA_CESSAZIONE) VALUES (?, ?, ?, ?)";
const char* const kInsertCourse = "INSERT INTO FORMAZIONE (codice_pers, Argomento, data_corso) VALUES (?, ?, ?)";
const char* const kInsertDpi =
    "INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi) VALUES (?, ?, ?, ?, ?)";
// Catalogue queries are ordered by ID so an upgraded file and a new installation compare row by
// row.
const char* const kCourseTypeRows =
    "SELECT NOME, ORE_INIZIALI, ORE_AGGIORNAMENTO, VALIDITA_ANNI, FONTE FROM CORSI_TIPI ORDER BY ID";
const char* const kDpiTypeRows = "SELECT DPI, MESI_SOSTITUZIONE, MESI_VERIFICA, FONTE FROM DPI_TIPI ORDER BY ID";
const char* const kEveryCourse = "SELECT codice_pers, Argomento, data_corso FROM FORMAZIONE ORDER BY ID";
const char* const kCountVisits = "SELECT count(*) FROM SORVEGLIANZA_SANITARIA";

// Subjects written exactly as the test rows expect them to match catalogue types.
const QString kPreposto = QStringLiteral("Preposto");
const QString kFirstAid = QStringLiteral("Addetto primo soccorso gruppi B e C");
const QString kHarness = QStringLiteral("Imbracatura anticaduta");

// Renders each row as its cells joined by '|', with <null> for an invalid value so null and empty
// text differ.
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

// Every field of the rows, so that two lists compare whole.
QStringList described(const QList<store::Deadline>& deadlines) {
    QStringList lines;
    for (const store::Deadline& d : deadlines) {
        // The arg calls are split because workerCode and itemKey are numbers: the first call fills
        // %1 and %2, each later call fills the lowest markers left, so workerCode lands in %3, the
        // four strings in %4 to %7 and itemKey in %8.
        lines << QStringLiteral("%1 %2 %3 %4 %5: %6 (%7) #%8")
                     .arg(d.dueDate.toString(Qt::ISODate), store::Deadlines::kindText(d.kind))
                     .arg(d.workerCode)
                     .arg(d.staffNumber, d.workerName, d.item, store::deadlineStateText(d.state))
                     .arg(d.itemKey);
    }
    return lines;
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ExpiryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void anUpgradedFileKeepsItsRowsAndGetsTheCatalogues();
    void courseStateAroundTheDueDate_data();
    void courseStateAroundTheDueDate();
    void aRefreshRenewsFromItsOwnDate();
    void aSubjectIsOfATypeIgnoringCaseAndOuterBlanks_data();
    void aSubjectIsOfATypeIgnoringCaseAndOuterBlanks();
    void aCourseWithoutExpiryHasNoDueDate();
    void aHarnessIsDueForInspectionAYearAfterHandOver();
    void aVisitIsDueAgainAfterAYearUnlessTheDoctorSaysOtherwise();
    void visitsAreSavedAllOrNone();
    void theDeadlinesLeaveOutEndedWorkers();
    void theDeadlinesOfSomeWorkersAreTheirRowsOfAll_data();
    void theDeadlinesOfSomeWorkersAreTheirRowsOfAll();

private:
    // The default end date lies far ahead, so a worker counts as active unless a test passes an
    // earlier date.
    qint64 addWorker(const QString& surname, const QVariant& endDate = QStringLiteral("2100-01-01"));
    void addCourse(qint64 worker, const QString& subject, const QDate& date);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<Database> db_;
};

void ExpiryTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    db_ = Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
}

void ExpiryTest::cleanup() {
    db_.reset();
    root_.reset();
}

qint64 ExpiryTest::addWorker(const QString& surname, const QVariant& endDate) {
    // The staff number is the surname's first three letters upper-cased; Attivo gives ATT, checked
    // at the end of theDeadlinesLeaveOutEndedWorkers.
    db_->execute(kInsertWorker, {surname.left(3).toUpper(), surname, QStringLiteral("Mario"), endDate});
    return db_->lastInsertId();
}

// The date may be an invalid QDate, as theDeadlinesOfSomeWorkersAreTheirRowsOfAll passes for an
// undated course.
void ExpiryTest::addCourse(qint64 worker, const QString& subject, const QDate& date) {
    db_->execute(kInsertCourse, {worker, subject, date});
}

void ExpiryTest::anUpgradedFileKeepsItsRowsAndGetsTheCatalogues() {
    // A work file as the released program made it, with a course written before the types existed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dblavori.qmt"));
    auto old = Database::open(path, TestDataRoot::defaultPassword(), Database::OpenMode::Create);
    old->executeScript(QString::fromUtf8(readAll(QStringLiteral(VELLARO_SOURCE_DIR "/data/schema/work.sql"))));
    // The script leaves the file at schema version 1 before the upgrade.
    QCOMPARE(store::SchemaUpgrade::versionOf(*old), 1);
    // The end date is a null QVariant here.
    old->execute(kInsertWorker, {QStringLiteral("001"), QStringLiteral("Rossi"), QStringLiteral("Mario"), QVariant()});
    const qint64 worker = old->lastInsertId();
    // A lower-case subject, still expected to match the Preposto type after the upgrade.
    old->execute(kInsertCourse, {worker, QStringLiteral("preposto"), QDate(2025, 6, 30)});
    const QStringList courses = rowsAsText(*old, kEveryCourse);

    store::SchemaUpgrade(store::Schema::Work).bringUpToDate(*old);

    QCOMPARE(rowsAsText(*old, kEveryCourse), courses);
    // The same catalogue rows as a new installation.
    QVERIFY(!rowsAsText(*db_, kCourseTypeRows).isEmpty());
    QCOMPARE(rowsAsText(*old, kCourseTypeRows), rowsAsText(*db_, kCourseTypeRows));
    QCOMPARE(rowsAsText(*old, kDpiTypeRows), rowsAsText(*db_, kDpiTypeRows));
    // The old course now has its deadline.
    const auto standings = TrainingExpiry::forWorker(*old, worker, QDate(2026, 1, 1));
    QCOMPARE(standings.size(), 1);
    // 2025-06-30 plus the Preposto validity of two years gives 2027-06-30.
    QCOMPARE(standings.first().dueDate, QDate(2027, 6, 30));
}

void ExpiryTest::courseStateAroundTheDueDate_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDate>("courseDate");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("warningDays");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<DeadlineState>("state");

    const QDate preposto(2024, 3, 10);
    const QDate prepostoDue(2026, 3, 10);
    // The course of 2024-03-10 is due 2026-03-10; 2026-01-08 is 61 days before and Valid,
    // 2026-01-09 is 60 days before and Expiring, so the window includes its last day.
    QTest::newRow("preposto, 61 days before")
        << kPreposto << preposto << QDate(2026, 1, 8) << 60 << prepostoDue << DeadlineState::Valid;
    QTest::newRow("preposto, 60 days before")
        << kPreposto << preposto << QDate(2026, 1, 9) << 60 << prepostoDue << DeadlineState::Expiring;
    // The due date itself is still Expiring; only the next day is Expired.
    QTest::newRow("preposto, on the due date")
        << kPreposto << preposto << prepostoDue << 60 << prepostoDue << DeadlineState::Expiring;
    QTest::newRow("preposto, the day after")
        << kPreposto << preposto << QDate(2026, 3, 11) << 60 << prepostoDue << DeadlineState::Expired;
    // With a 30-day window the same day, 60 days before, is Valid.
    QTest::newRow("preposto, shorter window")
        << kPreposto << preposto << QDate(2026, 1, 9) << 30 << prepostoDue << DeadlineState::Valid;
    // On the course day itself the standing is Valid.
    QTest::newRow("preposto, on the course day")
        << kPreposto << preposto << preposto << 60 << prepostoDue << DeadlineState::Valid;

    // First aid is valid for three years: 2023-11-20 gives 2026-11-20.
    const QDate firstAid(2023, 11, 20);
    const QDate firstAidDue(2026, 11, 20);
    QTest::newRow("first aid, a year and a half on")
        << kFirstAid << firstAid << QDate(2025, 5, 20) << 60 << firstAidDue << DeadlineState::Valid;
    // 2026-09-22 is 59 days before the due date.
    QTest::newRow("first aid, 59 days before")
        << kFirstAid << firstAid << QDate(2026, 9, 22) << 60 << firstAidDue << DeadlineState::Expiring;
    QTest::newRow("first aid, the day after")
        << kFirstAid << firstAid << QDate(2026, 11, 21) << 60 << firstAidDue << DeadlineState::Expired;
    // Three years after a 29 February: the last day of February.
    QTest::newRow("first aid of 29 February, due 28 February")
        << kFirstAid << QDate(2024, 2, 29) << QDate(2027, 3, 1) << 60 << QDate(2027, 2, 28) << DeadlineState::Expired;
}

void ExpiryTest::courseStateAroundTheDueDate() {
    QFETCH(QString, type);
    QFETCH(QDate, courseDate);
    QFETCH(QDate, today);
    QFETCH(int, warningDays);
    QFETCH(QDate, due);
    QFETCH(DeadlineState, state);
    const qint64 worker = addWorker(QStringLiteral("Bianchi"));
    addCourse(worker, type, courseDate);

    const auto standings = TrainingExpiry::forWorker(*db_, worker, today, warningDays);

    QCOMPARE(standings.size(), 1);
    // courseType is reported with the catalogue's spelling.
    QCOMPARE(standings.first().courseType, type);
    QCOMPARE(standings.first().lastDate, courseDate);
    QCOMPARE(standings.first().dueDate, due);
    QCOMPARE(store::deadlineStateText(standings.first().state), store::deadlineStateText(state));
}

void ExpiryTest::aRefreshRenewsFromItsOwnDate() {
    const qint64 worker = addWorker(QStringLiteral("Verdi"));
    const qint64 other = addWorker(QStringLiteral("Neri"));
    addCourse(worker, kPreposto, QDate(2024, 6, 1));
    addCourse(worker, kPreposto, QDate(2020, 1, 15));  // typed in later, held earlier
    addCourse(other, kPreposto, QDate(2021, 5, 5));

    // forEveryWorker gives one standing per worker and type, based on the latest course date, not
    // the last row inserted: Verdi's 2024-06-01 gives 2026-06-01, Valid on 2025-01-01.
    const auto standings = TrainingExpiry::forEveryWorker(*db_, QDate(2025, 1, 1));

    QCOMPARE(standings.size(), 2);
    // Standings come in the order the workers were added.
    QCOMPARE(standings.at(0).worker, worker);
    QCOMPARE(standings.at(0).lastDate, QDate(2024, 6, 1));
    QCOMPARE(standings.at(0).dueDate, QDate(2026, 6, 1));
    QCOMPARE(standings.at(0).state, DeadlineState::Valid);
    QCOMPARE(standings.at(1).worker, other);
    // Neri's 2021-05-05 course fell due 2023-05-05, so Expired.
    QCOMPARE(standings.at(1).state, DeadlineState::Expired);
}

// A subject matches after trimming and ignoring case, but the inner text must equal a catalogue
// name exactly.
void ExpiryTest::aSubjectIsOfATypeIgnoringCaseAndOuterBlanks_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("counts");
    QTest::newRow("as in the catalogue") << kPreposto << true;
    QTest::newRow("upper case, blanks around") << QStringLiteral("  PREPOSTO ") << true;
    // An apostrophe in the subject still matches a catalogue type.
    QTest::newRow("apostrophe, upper case") << QStringLiteral("ADDESTRAMENTO ALL'USO DEI DPI DI III CATEGORIA") << true;
    // Extra words or an inner blank do not match, and such a course yields no standing at all.
    QTest::newRow("more words") << QStringLiteral("Preposto aggiornamento") << false;
    QTest::newRow("blank inside") << QStringLiteral("Pre posto") << false;
}

void ExpiryTest::aSubjectIsOfATypeIgnoringCaseAndOuterBlanks() {
    QFETCH(QString, subject);
    QFETCH(bool, counts);
    const qint64 worker = addWorker(QStringLiteral("Gialli"));
    addCourse(worker, subject, QDate(2025, 2, 2));

    QCOMPARE(TrainingExpiry::forWorker(*db_, worker, QDate(2025, 3, 3)).size(), counts ? 1 : 0);
}

// A catalogued type with no validity still yields a standing, with an invalid due date and the
// state text senza scadenza.
void ExpiryTest::aCourseWithoutExpiryHasNoDueDate() {
    const qint64 worker = addWorker(QStringLiteral("Russo"));
    addCourse(worker, QStringLiteral("Formazione lavoratori - parte generale"), QDate(2010, 4, 1));

    const auto standings = TrainingExpiry::forWorker(*db_, worker, QDate(2026, 1, 1));

    QCOMPARE(standings.size(), 1);
    QVERIFY(!standings.first().dueDate.isValid());
    QCOMPARE(store::deadlineStateText(standings.first().state), QStringLiteral("senza scadenza"));
    // Even a window of 100000 days leaves due empty, since a row without a due date never turns
    // expiring.
    QVERIFY(store::Deadlines::due(*db_, QDate(2026, 1, 1), 100000).isEmpty());
}

void ExpiryTest::aHarnessIsDueForInspectionAYearAfterHandOver() {
    const qint64 worker = addWorker(QStringLiteral("Ferrari"));
    // The padded, mixed-case name still matches the harness DPI type.
    db_->execute(kInsertDpi, {worker, QStringLiteral(" imbracatura ANTICADUTA"), QStringLiteral("Cadute dall'alto"),
                              QStringLiteral("Lavori in quota"), QDate(2025, 5, 20)});
    db_->execute(kInsertDpi, {worker, QStringLiteral("Guanti"), QStringLiteral("Tagli"), QStringLiteral("Sempre"),
                              QDate(2025, 5, 20)});

    // Handed over 2025-05-20, the inspection falls due 2026-05-20, 49 days after 2026-04-01, so
    // Expiring.
    const auto deadlines = store::DpiExpiry::forWorker(*db_, worker, QDate(2026, 4, 1));

    QCOMPARE(deadlines.size(), 1);  // gloves have no interval
    QCOMPARE(deadlines.first().kind, store::DpiDeadline::Kind::Inspection);
    QCOMPARE(deadlines.first().dueDate, QDate(2026, 5, 20));
    QCOMPARE(deadlines.first().state, DeadlineState::Expiring);
}

void ExpiryTest::aVisitIsDueAgainAfterAYearUnlessTheDoctorSaysOtherwise() {
    const qint64 worker = addWorker(QStringLiteral("Esposito"));
    HealthVisit visit;
    visit.worker = worker;
    visit.visitDate = QDate(2026, 1, 15);
    visit.visitType = QStringLiteral("periodica");
    visit.judgement = QStringLiteral("Idoneo con prescrizioni ");
    visit.prescriptions = QStringLiteral("Evitare la movimentazione di carichi oltre 15 kg");
    visit.doctor = QStringLiteral("Dott.ssa Laura Conti");
    // add sets nextDue a year after the visit date when none is given, and stores the judgement
    // trimmed and lower-cased, as the next checks show.
    const qint64 id = HealthSurveillance::add(*db_, visit);

    auto stored = HealthSurveillance::latest(*db_, worker);
    QVERIFY(stored);
    QCOMPARE(stored->id, id);
    QCOMPARE(stored->nextDue, QDate(2027, 1, 15));
    QCOMPARE(stored->judgement, QStringLiteral("idoneo con prescrizioni"));
    // 2026-12-01 is 45 days before 2027-01-15, inside the window.
    QCOMPARE(HealthSurveillance::stateOf(*stored, QDate(2026, 12, 1)), DeadlineState::Expiring);

    // The doctor asks to see him again in six months.
    stored->nextDue = QDate(2026, 7, 15);
    // save updates the row through its id, keeping the doctor's earlier date, which is past by
    // 2026-12-01.
    HealthSurveillance::save(*db_, {*stored});
    QCOMPARE(HealthSurveillance::latest(*db_, worker)->nextDue, QDate(2026, 7, 15));
    QCOMPARE(HealthSurveillance::stateOf(*HealthSurveillance::latest(*db_, worker), QDate(2026, 12, 1)),
             DeadlineState::Expired);
}

void ExpiryTest::visitsAreSavedAllOrNone() {
    const qint64 worker = addWorker(QStringLiteral("Romano"));
    HealthVisit good;
    good.worker = worker;
    good.visitDate = QDate(2026, 2, 2);
    good.judgement = QStringLiteral("idoneo");
    HealthVisit undated = good;
    undated.visitDate = QDate();
    HealthVisit unknownJudgement = good;
    unknownJudgement.judgement = QStringLiteral("abile");

    // A batch holding an undated visit or a judgement outside the accepted list throws, and the
    // valid visit in the same batch is not written either.
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError, HealthSurveillance::save(*db_, {good, undated}));
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError, HealthSurveillance::save(*db_, {good, unknownJudgement}));
    QCOMPARE(db_->scalar(kCountVisits).toInt(), 0);
    // save returns one entry per visit; two identical visits are both stored.
    QCOMPARE(HealthSurveillance::save(*db_, {good, good}).size(), 2);
    QCOMPARE(db_->scalar(kCountVisits).toInt(), 2);
}

void ExpiryTest::theDeadlinesLeaveOutEndedWorkers() {
    const QDate today(2026, 3, 1);
    const qint64 active = addWorker(QStringLiteral("Attivo"));
    const qint64 ended = addWorker(QStringLiteral("Cessato"), QDate(2026, 2, 28));
    const qint64 endsLater = addWorker(QStringLiteral("Uscente"), QDate(2026, 6, 30));
    // All three get a Preposto course that fell due 2026-02-01.
    for (const qint64 worker : {active, ended, endsLater}) {
        addCourse(worker, kPreposto, QDate(2024, 2, 1));  // expired on 1 February
    }
    addCourse(active, kFirstAid, QDate(2023, 4, 15));                     // due within the window
    addCourse(active, QStringLiteral("Gru a torre"), QDate(2025, 1, 1));  // beyond the window
    db_->execute(kInsertDpi, {active, kHarness, QStringLiteral("Cadute"), QStringLiteral("Quota"), QDate(2025, 3, 10)});
    HealthVisit visit;
    visit.worker = active;
    visit.visitDate = QDate(2025, 3, 5);
    visit.judgement = QStringLiteral("idoneo");
    HealthSurveillance::add(*db_, visit);

    // due lists expired and expiring rows of every kind; the worker who ended 2026-02-28 is left
    // out, while the one ending 2026-06-30 stays.
    const auto deadlines = store::Deadlines::due(*db_, today, 60);

    QStringList seen;
    for (const store::Deadline& d : deadlines) {
        seen << QStringLiteral("%1 %2 %3: %4 (%5)")
                    .arg(d.dueDate.toString(Qt::ISODate), store::Deadlines::kindText(d.kind), d.workerName, d.item,
                         store::deadlineStateText(d.state));
    }
    // First aid from 2023-04-15 is due 2026-04-15, 45 days ahead; the harness inspection and the
    // visit fall a year after 2025-03-10 and 2025-03-05, and rows come earliest due first.
    QCOMPARE(seen, QStringList({
                       QStringLiteral("2026-02-01 Formazione Attivo Mario: Preposto (scaduto)"),
                       QStringLiteral("2026-02-01 Formazione Uscente Mario: Preposto (scaduto)"),
                       QStringLiteral("2026-03-05 Sorveglianza sanitaria Attivo Mario: Visita medica (in scadenza)"),
                       QStringLiteral("2026-03-10 DPI Attivo Mario: Imbracatura anticaduta - verifica periodica "
                                      "(in scadenza)"),
                       QStringLiteral("2026-04-15 Formazione Attivo Mario: Addetto primo soccorso gruppi B e C "
                                      "(in scadenza)"),
                   }));
    // workerCode holds the worker's row id and staffNumber the value addWorker derived from the
    // surname.
    QCOMPARE(deadlines.first().workerCode, active);
    QCOMPARE(deadlines.first().staffNumber, QStringLiteral("ATT"));
}

void ExpiryTest::theDeadlinesOfSomeWorkersAreTheirRowsOfAll_data() {
    // The workers by their place in the fixture: 0 and 1 have courses, DPI and visits, dated and
    // not; 2 has ended; 3 has nothing; 4 is not in the registry.
    QTest::addColumn<QList<int>>("workers");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("warningDays");
    // Each row names workers by their place in codes, plus the day and the window the lists are
    // built with.
    QTest::newRow("one worker") << QList<int>{0} << QDate(2026, 3, 1) << 60;
    QTest::newRow("two workers") << QList<int>{1, 0} << QDate(2026, 3, 1) << 60;
    // The same worker asked twice must still give each of its rows once.
    QTest::newRow("the same worker twice") << QList<int>{0, 0} << QDate(2026, 3, 1) << 0;
    QTest::newRow("an ended worker and one without rows") << QList<int>{2, 3, 1} << QDate(2026, 3, 1) << 60;
    // On 2025-06-01 worker 2 has not yet ended, so its rows count.
    QTest::newRow("before the end of employment") << QList<int>{2, 1} << QDate(2025, 6, 1) << 30;
    // Place 4 is an id 1000 past the last worker and matches no row.
    QTest::newRow("a worker not in the registry") << QList<int>{4, 1} << QDate(2027, 1, 1) << 60;
    QTest::newRow("nobody") << QList<int>{} << QDate(2026, 3, 1) << 60;
}

void ExpiryTest::theDeadlinesOfSomeWorkersAreTheirRowsOfAll() {
    QFETCH(QList<int>, workers);
    QFETCH(QDate, today);
    QFETCH(int, warningDays);
    QList<qint64> codes{addWorker(QStringLiteral("Bianchi")), addWorker(QStringLiteral("Alberti")),
                        addWorker(QStringLiteral("Cessato"), QDate(2026, 2, 28)), addWorker(QStringLiteral("Nuovo"))};
    // An id beyond every inserted worker.
    codes.append(codes.last() + 1000);
    for (const qint64 worker : {codes[0], codes[1], codes[2]}) {
        // worker % 7 shifts each worker's Preposto date by a few days so the workers' rows differ
        // in due date.
        addCourse(worker, kPreposto, QDate(2024, 2, 1).addDays(worker % 7));
        addCourse(worker, kFirstAid, QDate(2023, 4, 15));
        // The upper-cased first-aid subject matches that type but has no date.
        addCourse(worker, kFirstAid.toUpper(), {});  // of a type with a validity, without its date
        addCourse(worker, QStringLiteral("Corso interno"), QDate(2025, 1, 1));  // of no type
        // One harness with a hand-over date and one without, for each worker.
        for (const QVariant& handedOver : {QVariant(QDate(2025, 3, 10)), QVariant()}) {
            db_->execute(kInsertDpi, {worker, kHarness, QStringLiteral("Cadute"), QStringLiteral("Quota"), handedOver});
        }
        HealthVisit visit;
        visit.worker = worker;
        // worker % 3 likewise spreads the visit dates.
        visit.visitDate = QDate(2025, 3, 5).addDays(worker % 3);
        visit.judgement = QStringLiteral("idoneo");
        HealthSurveillance::add(*db_, visit);
    }
    QList<qint64> asked;
    for (const int place : std::as_const(workers)) {
        asked.append(codes.at(place));
    }

    QList<store::Deadline> expected;
    for (const store::Deadline& d : store::Deadlines::all(*db_, today, warningDays)) {
        // The expected rows are all() filtered to the asked workers, with equipment rows dropped.
        if (d.kind != store::Deadline::Kind::Equipment && asked.contains(d.workerCode)) {
            expected.append(d);
        }
    }
    // Comparing every field as text makes order, duplicates and each value count; asking {1, 0}
    // must still follow all()'s order.
    const QStringList got = described(store::Deadlines::forWorkers(*db_, asked, today, warningDays));
    QCOMPARE(got, described(expected));
    // The result is empty exactly when neither worker 0 nor 1 is asked and worker 2 is either not
    // asked or already ended by today.
    QCOMPARE(got.isEmpty(), !asked.contains(codes[0]) && !asked.contains(codes[1]) &&
                                (today > QDate(2026, 2, 28) || !asked.contains(codes[2])));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the moc include is needed for the
// Q_OBJECT class declared here.
QTEST_GUILESS_MAIN(ExpiryTest)
#include "tst_expiry.moc"
