// The substance registry with its phrase links, the POS's substances and homogeneous groups, and
// the noise and vibration calculators against published worked examples.
#include <QTest>
#include <cmath>

#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/NoiseExposure.h"
#include "store/PhraseGap.h"
#include "store/PosExposureGroups.h"
#include "store/PosSubstances.h"
#include "store/SubstanceRegistry.h"
#include "store/VibrationExposure.h"

using store::Database;
using store::NoiseExposure;
using store::PhraseGap;
using store::PosExposureGroups;
using store::Substance;
using store::SubstanceRegistry;
using store::VibrationExposure;

using NoiseRows = QList<QList<double>>;  // LAeq, hours[, peak]

namespace {

// These three family names are the TIPO_F values that the phrase links below are made with.
const QString kR = QStringLiteral("Frasi R");
const QString kS = QStringLiteral("Frasi S");
const QString kH = QStringLiteral("Frasi H - Indicazioni di Pericolo");

// Ordered by ID_F, so first() is the lowest-numbered row for a code, and texts added later by
// linking come after it.
const char* const kPhrase = "SELECT ID_F, DESCRIZIONE FROM FRASI_RISCHIO WHERE COD_F = ? ORDER BY ID_F";
const char* const kCatalogueSize = "SELECT count(*) FROM FRASI_RISCHIO";
// Each test that adds a POS reads its id back with lastInsertId().
const char* const kAddPos = "INSERT INTO POS (pos, azienda) VALUES ('ES26.001', 'Edil')";
// The worker's role goes in COD_Q, and roles are what PosExposureGroups groups by.
const char* const kAddWorker = "INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, ?)";
// Ordered by id, so rows come back in the order they were written.
const char* const kNoiseRows = "SELECT MANSIONE, FASCIA, LEX_8H FROM POS_ACUSTICA WHERE ID_POS = ? ORDER BY id";

// Fills only name, typology and producer; every other field keeps its default.
Substance substance(const QString& name, const QString& typology, const QString& producer) {
    Substance s;
    s.name = name;
    s.typology = typology;
    s.producer = producer;
    return s;
}

// Column 0 is the level, column 1 the hours, and an optional column 2 the peak. Without a third
// column the peak stays empty ({}).
QList<NoiseExposure::Activity> activities(const NoiseRows& rows) {
    QList<NoiseExposure::Activity> list;
    for (const QList<double>& r : rows) {
        NoiseExposure::Activity a{r.at(0), r.at(1), {}};
        if (r.size() > 2) {
            a.peak = r.at(2);
        }
        list.append(a);
    }
    return list;
}

}  // namespace

// init and cleanup run around every test function, so each gets a freshly installed data root and
// its own connection, and writes never carry over between tests.
class SubstancesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void substancesAreOnePerNameTypologyAndProducer();
    void anEmptiedTypologyKeepsTheStoredOne();
    void phraseGaps_data();
    void phraseGaps();
    void completingAPhraseAddsItToTheCatalogueOnce();
    void unlinkingAndDeletingKeepTheCatalogue();
    void aPosListsASubstanceOnce();
    void groupsAreOnePerJobRole();

    void noiseExposureMatchesWorkedExamples_data();
    void noiseExposureMatchesWorkedExamples();
    void noiseBandBoundaries_data();
    void noiseBandBoundaries();
    void vibrationExposureMatchesWorkedExamples();
    void vibrationBandBoundaries_data();
    void vibrationBandBoundaries();
    void computedFiguresAreStoredWithTheBand();

private:
    Database& db() { return *db_; }
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<Database> db_;
};

void SubstancesTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    // Opens the work database of this root directly, with the default password.
    db_ = Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
}

void SubstancesTest::cleanup() {
    // The connection is closed before the data root it lives in is destroyed.
    db_.reset();
    root_.reset();
}

void SubstancesTest::substancesAreOnePerNameTypologyAndProducer() {
    Substance a = substance(QStringLiteral("Disarmante"), QString(), QStringLiteral("Mapei"));
    Substance b = substance(QStringLiteral("Disarmante"), QString(), QStringLiteral("Kerakoll"));
    Substance again = a;
    Substance nameless = substance(QStringLiteral(" "), QString(), QStringLiteral("Mapei"));
    // A successful insert fills the id, and the next check relies on that id.
    QCOMPARE(SubstanceRegistry::insert(db(), a), SubstanceRegistry::Save::Saved);
    QCOMPARE(SubstanceRegistry::insert(db(), b), SubstanceRegistry::Save::Saved);
    QVERIFY(a.id != b.id);
    // The same name, typology and producer as a saved substance is a duplicate.
    QCOMPARE(SubstanceRegistry::insert(db(), again), SubstanceRegistry::Save::Duplicate);
    // A name of a single space counts as missing.
    QCOMPARE(SubstanceRegistry::insert(db(), nameless), SubstanceRegistry::Save::MissingNameOrProducer);
    // The name appears once although two substances carry it. Producers come back in alphabetical
    // order, Kerakoll before Mapei.
    QCOMPARE(SubstanceRegistry::names(db()), QStringList{QStringLiteral("Disarmante")});
    QCOMPARE(SubstanceRegistry::producers(db()), (QStringList{QStringLiteral("Kerakoll"), QStringLiteral("Mapei")}));
    QCOMPARE(SubstanceRegistry::rows(db()).size(), 2);
}

void SubstancesTest::anEmptiedTypologyKeepsTheStoredOne() {
    Substance s = substance(QStringLiteral("Malta cementizia"), QStringLiteral("Preparato"), QStringLiteral("Sika"));
    s.pictograms = {QStringLiteral("GHS05"), QStringLiteral("GHS07")};
    s.signalWord = QStringLiteral("Pericolo");
    QCOMPARE(SubstanceRegistry::insert(db(), s), SubstanceRegistry::Save::Saved);
    // The typology is cleared while the producer is changed, to show that only an empty field is
    // ignored on update.
    s.typology.clear();
    s.producer = QStringLiteral("Sika Italia");
    QCOMPARE(SubstanceRegistry::update(db(), s), SubstanceRegistry::Save::Saved);
    const Substance read = *SubstanceRegistry::read(db(), s.id);
    QCOMPARE(read.typology, QStringLiteral("Preparato"));
    QCOMPARE(read.producer, QStringLiteral("Sika Italia"));
    QCOMPARE(read.pictograms, s.pictograms);
    QCOMPARE(read.signalWord, QStringLiteral("Pericolo"));
}

void SubstancesTest::phraseGaps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // start -1 with length 0 means no gap. For "dots", "Conservare " is 11 characters and "sotto "
    // is 6, so "..." starts at 17 and is 3 long.
    QTest::newRow("complete") << QStringLiteral("Facilmente infiammabile") << -1 << 0;
    QTest::newRow("dots") << QStringLiteral("Conservare sotto ... (liquido)") << 17 << 3;
    // "Può provocare il cancro " is 24 characters long, and "<indicare la via>" is 17 characters
    // from < to >.
    QTest::newRow("instruction") << QStringLiteral("Può provocare il cancro <indicare la via>.") << 24 << 17;
    // Only the first bracketed instruction is reported: "Effetto " puts it at 8, and "<indicare
    // l'effetto>" is 20 characters long.
    QTest::newRow("first of two") << QStringLiteral("Effetto <indicare l'effetto> <indicare la via>") << 8 << 20;
    // A lone < with no closing > is not a gap.
    QTest::newRow("a less-than sign") << QStringLiteral("Conservare a temperatura < 5 °C") << -1 << 0;
}

void SubstancesTest::phraseGaps() {
    QFETCH(QString, text);
    const PhraseGap gap = PhraseGap::first(text);
    QTEST(gap.start, "start");
    // The length is checked only when a gap is found, because the rows without a gap carry 0 only
    // as filler.
    if (gap.found()) {
        QTEST(gap.length, "length");
    }
}

void SubstancesTest::completingAPhraseAddsItToTheCatalogueOnce() {
    Substance s = substance(QStringLiteral("Resina"), QString(), QStringLiteral("Mapei"));
    Substance other = substance(QStringLiteral("Primer"), QString(), QStringLiteral("Mapei"));
    SubstanceRegistry::insert(db(), s);
    SubstanceRegistry::insert(db(), other);
    // The lowest-numbered S5 row is the catalogue's own text.
    const store::DbRow s5 = db().select(kPhrase, {QStringLiteral("S5")}).first();
    const QString original = s5.text(QStringLiteral("DESCRIZIONE"));
    const int size = db().scalar(kCatalogueSize).toInt();

    // The text as the catalogue has it cannot be linked; nor an official H text with its instruction.
    QCOMPARE(SubstanceRegistry::link(db(), s.id, kS, QStringLiteral("S5"), original),
             SubstanceRegistry::Link::Incomplete);
    const QString h350 = db().select(kPhrase, {QStringLiteral("H350")}).first().text(QStringLiteral("DESCRIZIONE"));
    QCOMPARE(SubstanceRegistry::link(db(), s.id, kH, QStringLiteral("H350"), h350),
             SubstanceRegistry::Link::Incomplete);
    // Refused links add nothing to the catalogue.
    QCOMPARE(db().scalar(kCatalogueSize).toInt(), size);

    QString completed = original;
    // Filling the dots removes the only gap, so the text can now be linked.
    completed.replace(QStringLiteral("..."), QStringLiteral("olio di vaselina"));
    qint64 first = 0, second = 0;
    // first receives the id of the phrase row the link points to.
    QCOMPARE(SubstanceRegistry::link(db(), s.id, kS, QStringLiteral("S5"), completed, &first),
             SubstanceRegistry::Link::Linked);
    QCOMPARE(SubstanceRegistry::link(db(), other.id, kS, QStringLiteral("S5"), completed, &second),
             SubstanceRegistry::Link::Linked);
    QCOMPARE(second, first);  // the completed text is reused
    // Two links, one new catalogue row.
    QCOMPARE(db().scalar(kCatalogueSize).toInt(), size + 1);
    const QList<store::DbRow> rows = db().select(kPhrase, {QStringLiteral("S5")});
    QCOMPARE(rows.first().text(QStringLiteral("DESCRIZIONE")), original);  // the chosen row unchanged
    // Linking the same text to the same substance a second time is refused.
    QCOMPARE(SubstanceRegistry::link(db(), s.id, kS, QStringLiteral("S5"), completed),
             SubstanceRegistry::Link::Duplicate);
    // Letter case counts: another text, another row.
    QCOMPARE(SubstanceRegistry::link(db(), s.id, kS, QStringLiteral("S5"), completed.toUpper()),
             SubstanceRegistry::Link::Linked);
    // The upper-case text has added a second new row.
    QCOMPARE(db().scalar(kCatalogueSize).toInt(), size + 2);
    // No family, code or text means nothing was chosen.
    QCOMPARE(SubstanceRegistry::link(db(), s.id, QString(), QString(), QString()),
             SubstanceRegistry::Link::NothingChosen);
}

void SubstancesTest::unlinkingAndDeletingKeepTheCatalogue() {
    Substance s = substance(QStringLiteral("Acetone"), QString(), QStringLiteral("Carlo Erba"));
    SubstanceRegistry::insert(db(), s);
    SubstanceRegistry::link(db(), s.id, kR, QStringLiteral("R11"), QStringLiteral("Facilmente infiammabile"));
    // Counted after the first link, so the unlink, the relink and the removal below must leave the
    // catalogue at this size.
    const int size = db().scalar(kCatalogueSize).toInt();
    const QList<store::DbRow> phrases = SubstanceRegistry::phrases(db(), s.id);
    QCOMPARE(phrases.size(), 1);
    // Unlinking takes the link's own id, read from the "Id" column of phrases().
    SubstanceRegistry::unlink(db(), phrases.first().integer(QStringLiteral("Id")));
    QVERIFY(SubstanceRegistry::phrases(db(), s.id).isEmpty());
    SubstanceRegistry::link(db(), s.id, kR, QStringLiteral("R11"), QStringLiteral("Facilmente infiammabile"));
    // Removing the substance also drops its phrase links, as the next two checks require.
    SubstanceRegistry::remove(db(), s.id);
    QVERIFY(!SubstanceRegistry::read(db(), s.id));
    QVERIFY(SubstanceRegistry::phrases(db(), s.id).isEmpty());
    QCOMPARE(db().scalar(kCatalogueSize).toInt(), size);
}

void SubstancesTest::aPosListsASubstanceOnce() {
    db().execute(kAddPos);
    const qint64 idpos = db().lastInsertId();
    Substance s = substance(QStringLiteral("Bitume"), QString(), QStringLiteral("Index"));
    SubstanceRegistry::insert(db(), s);
    QCOMPARE(store::PosSubstances::add(db(), idpos, s.id), store::PosSubstances::Result::Added);
    // Adding the same substance to the same POS a second time is refused, and it is counted once.
    QCOMPARE(store::PosSubstances::add(db(), idpos, s.id), store::PosSubstances::Result::Duplicate);
    QCOMPARE(SubstanceRegistry::posCount(db(), s.id), 1);
}

void SubstancesTest::groupsAreOnePerJobRole() {
    db().execute(kAddPos);
    const qint64 idpos = db().lastInsertId();
    const QString carpenter = QStringLiteral("Carpentiere");
    const QString craneOperator = QStringLiteral("Gruista d'autogrù");
    db().execute(kAddWorker, {idpos, 1, carpenter});
    db().execute(kAddWorker, {idpos, 2, craneOperator});
    // Three workers but two roles, so loadRoles must make two groups, the carpenter's first.
    db().execute(kAddWorker, {idpos, 3, carpenter});
    PosExposureGroups::loadRoles(db(), idpos, PosExposureGroups::Risk::Noise);
    // Freshly loaded groups have no band, so none counts as assessed until one is set.
    QVERIFY(!PosExposureGroups::hasAssessedRows(db(), idpos, PosExposureGroups::Risk::Noise));
    PosExposureGroups::setNoiseBand(db(), idpos, craneOperator, store::exposureband::kHigh);
    QVERIFY(PosExposureGroups::hasAssessedRows(db(), idpos, PosExposureGroups::Risk::Noise));
    QList<store::DbRow> rows = db().select(kNoiseRows, {idpos});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).text(QStringLiteral("MANSIONE")), carpenter);
    QCOMPARE(rows.at(1).text(QStringLiteral("FASCIA")), store::exposureband::kHigh);
    // Rebuilt: bands empty again.
    PosExposureGroups::loadRoles(db(), idpos, PosExposureGroups::Risk::Noise);
    rows = db().select(kNoiseRows, {idpos});
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows.at(1).isNull(QStringLiteral("FASCIA")));
}

void SubstancesTest::noiseExposureMatchesWorkedExamples_data() {
    QTest::addColumn<NoiseRows>("rows");
    QTest::addColumn<double>("lex");
    QTest::addColumn<int>("band");
    // ISPESL guidelines 2005, sheet 58 and p. 132; UNI EN ISO 9612 task-based example.
    QTest::newRow("ISPESL sheet 58") << NoiseRows{{97.6, 6}, {74.3, 1.5}, {67.5, 0.5}} << 96.4 << 4;
    QTest::newRow("ISPESL p. 132") << NoiseRows{{74.07, 7}, {74.3, 0.5}, {67.5, 0.5}} << 73.9 << 1;
    QTest::newRow("ISO 9612") << NoiseRows{{70.0, 1.5}, {80.8, 5.0}, {90.1, 1.5}} << 84.3 << 2;
    // 85 dB for the whole 8 hours leaves the level unchanged, and 85.0 is the lower edge of band
    // 3.
    QTest::newRow("one task all day") << NoiseRows{{85.0, 8}} << 85.0 << 3;
    // The level alone is band 1, but a peak of 138 falls in peak band 3, and the result takes that
    // higher band.
    QTest::newRow("a peak decides") << NoiseRows{{70.0, 8, 138.0}} << 70.0 << 3;
}

void SubstancesTest::noiseExposureMatchesWorkedExamples() {
    QFETCH(NoiseRows, rows);
    QFETCH(double, lex);
    const NoiseExposure::Result result = NoiseExposure::compute(activities(rows));
    QVERIFY(result.lex8h);
    // The level is rounded to one decimal first, because the worked examples print it that way.
    QCOMPARE(std::round(*result.lex8h * 10) / 10, lex);
    QTEST(result.band, "band");
}

void SubstancesTest::noiseBandBoundaries_data() {
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("levelBand");
    QTest::addColumn<double>("peak");
    QTest::addColumn<int>("peakBand");
    // The level edges are 80, 85 and 87; the peak edges are 135, 137 and 140.
    QTest::newRow("79.9 / 134.9") << 79.9 << 1 << 134.9 << 1;
    QTest::newRow("80.0 / 135.0") << 80.0 << 2 << 135.0 << 2;
    QTest::newRow("84.9 / 136.9") << 84.9 << 2 << 136.9 << 2;
    QTest::newRow("85.0 / 137.0") << 85.0 << 3 << 137.0 << 3;
    QTest::newRow("86.9 / 139.9") << 86.9 << 3 << 139.9 << 3;
    QTest::newRow("87.0 / 140.0") << 87.0 << 4 << 140.0 << 4;
    // 79.96 is below 80 but prints as 80.0 and gets band 2, so the band follows the printed value.
    // 134.94 prints as 134.9 and stays in band 1.
    QTest::newRow("79.96 prints 80.0") << 79.96 << 2 << 134.94 << 1;
}

void SubstancesTest::noiseBandBoundaries() {
    QFETCH(double, level);
    QFETCH(double, peak);
    QTEST(NoiseExposure::bandOfLevel(level), "levelBand");
    QTEST(NoiseExposure::bandOfPeak(peak), "peakBand");
}

void SubstancesTest::vibrationExposureMatchesWorkedExamples() {
    // Angle grinder 4.2 m/s² for 1.5 h and demolition hammer 6.5 m/s² for 0.6 h: A(8) 2.54.
    const VibrationExposure::Result hav =
        VibrationExposure::compute(VibrationExposure::System::HandArm, {{4.2, 0, 0, 0, 1.5}, {6.5, 0, 0, 0, 0.6}});
    QCOMPARE(std::round(*hav.a8 * 100) / 100, 2.54);
    QCOMPARE(hav.band, 2);
    // Seats of 0.7 m/s² for 2 h and 0.9 m/s² for 1.5 h on the vertical axis: 0.524.
    const VibrationExposure::Result wbv =
        VibrationExposure::compute(VibrationExposure::System::WholeBody, {{0, 0, 0, 0.7, 2}, {0, 0, 0, 0.9, 1.5}});
    QCOMPARE(std::round(*wbv.a8 * 1000) / 1000, 0.524);
    QCOMPARE(wbv.band, 2);
    // The horizontal axes weigh 1.4: 0.4 m/s² on x all day is 0.56, more than 0.5 on z.
    const VibrationExposure::Result seat =
        VibrationExposure::compute(VibrationExposure::System::WholeBody, {{0, 0.4, 0.1, 0.5, 8}});
    QCOMPARE(std::round(seat.ax * 100) / 100, 0.56);
    // A(8) is the largest of the weighted axes: x gives 0.56, y 0.14 and z 0.5.
    QCOMPARE(*seat.a8, seat.ax);
    QCOMPARE(seat.band, 2);
    // With no activities there is no A(8) at all.
    QVERIFY(!VibrationExposure::compute(VibrationExposure::System::HandArm, {}).a8);
}

void SubstancesTest::vibrationBandBoundaries_data() {
    QTest::addColumn<bool>("handArm");
    QTest::addColumn<double>("a8");
    QTest::addColumn<int>("band");
    // The hand-arm edges are 2.5 and 5.0, the whole-body edges 0.5 and 1.0. At the upper edge the
    // band jumps to 4, and no row expects band 3.
    QTest::newRow("HAV 2.49") << true << 2.49 << 1;
    QTest::newRow("HAV 2.50") << true << 2.50 << 2;
    QTest::newRow("HAV 4.99") << true << 4.99 << 2;
    QTest::newRow("HAV 5.00") << true << 5.00 << 4;
    QTest::newRow("WBV 0.49") << false << 0.49 << 1;
    QTest::newRow("WBV 0.50") << false << 0.50 << 2;
    QTest::newRow("WBV 1.00") << false << 1.00 << 4;
}

void SubstancesTest::vibrationBandBoundaries() {
    QFETCH(bool, handArm);
    QFETCH(double, a8);
    QTEST(VibrationExposure::band(handArm ? VibrationExposure::System::HandArm : VibrationExposure::System::WholeBody,
                                  a8),
          "band");
}

void SubstancesTest::computedFiguresAreStoredWithTheBand() {
    db().execute(kAddPos);
    const qint64 idpos = db().lastInsertId();
    const QString role = QStringLiteral("Addetto all'intonaco");
    db().execute(kAddWorker, {idpos, 1, role});
    PosExposureGroups::loadRoles(db(), idpos, PosExposureGroups::Risk::Noise);
    // 97.6 dB for 6 h and 67.5 dB for 0.5 h give a level of about 96.4, above the 87 edge, hence
    // the over-limits band stored below.
    PosExposureGroups::NoiseEntry grinder{QStringLiteral("Smerigliatrice"), 0, {97.6, 6, 130.0}};
    PosExposureGroups::NoiseEntry rest{QStringLiteral("Pausa"), 0, {67.5, 0.5, {}}};
    PosExposureGroups::saveNoise(db(), idpos, role, {grinder, rest});
    const store::DbRow row = db().select(kNoiseRows, {idpos}).first();
    QCOMPARE(row.text(QStringLiteral("FASCIA")), store::exposureband::kOverLimits);
    QVERIFY(row.number(QStringLiteral("LEX_8H")) > 96);
    QCOMPARE(PosExposureGroups::noiseEntries(db(), idpos, role).size(), 2);
    // The peak is stored with the entry, while the rest entry has none.
    QCOMPARE(*PosExposureGroups::noiseEntries(db(), idpos, role).first().activity.peak, 130.0);
    // A role still on the POS keeps its activities when the groups are rebuilt.
    PosExposureGroups::loadRoles(db(), idpos, PosExposureGroups::Risk::Noise);
    QCOMPARE(PosExposureGroups::noiseEntries(db(), idpos, role).size(), 2);
}

QTEST_GUILESS_MAIN(SubstancesTest)
#include "tst_substances.moc"
