/*
 * Checks the structure of the seeded catalogues: the schema version and journal mode of the work
 * and lookup databases, that each card in SCHEDE has entries in all five known sections, that
 * listed cards, roles, duty groups and phrase codes exist, minimum row counts, and that no text
 * column is blank. The data root is opened once for the whole class, and every check reads the
 * work or lookup store through store::DataStore. The data-driven checks take their table name or
 * their whole query from the rows of the matching _data function.
 */
#include <QDir>
#include <QTest>

#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/SchemaUpgrade.h"

// The structural promises of the shipped catalogues: what the windows and the printed POS
// take for granted about the seed.
class SeedContentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void filesAreAtTheProgramsSchemaVersion();
    void everyCardHasFiveSections();
    void defaultCardsExist();
    void rolesAndDutiesAreComplete();
    void phraseFamiliesAreComplete();
    void catalogueSizes_data();
    void catalogueSizes();
    void noEmptyTexts_data();
    void noEmptyTexts();

private:
    std::unique_ptr<TestDataRoot> root_;
};

// Built once for the class rather than per function, since no check here writes to the store.
void SeedContentTest::initTestCase() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
}

void SeedContentTest::cleanupTestCase() {
    // Drops the data root after the last test function has run.
    root_.reset();
}

void SeedContentTest::filesAreAtTheProgramsSchemaVersion() {
    // Recorded by the seed builder, so the program had nothing to upgrade (and copied nothing).
    const auto check = [](store::Database& db, store::Schema schema) {
        // A seed older than the program's latest schema version would make this differ.
        QCOMPARE(db.scalar("PRAGMA user_version").toInt(), store::SchemaUpgrade(schema).latestVersion());
        QCOMPARE(db.journalMode(), QStringLiteral("wal"));
    };
    check(store::DataStore::work(), store::Schema::Work);
    check(store::DataStore::lookup(), store::Schema::Lookup);
    // The copy the comment speaks of would appear as a .bak file under dbase, so the filtered
    // listing must be empty.
    QCOMPARE(QDir(root_->dataRoot() + QStringLiteral("/dbase")).entryList({QStringLiteral("*.bak")}), QStringList());
}

void SeedContentTest::everyCardHasFiveSections() {
    store::Database& db = store::DataStore::work();
    // The LEFT JOIN keeps cards with no entries at all, as one group with count 0. Grouping by
    // card and section then flags any section with fewer than three entries, and HAVING keeps only
    // those thin groups.
    const auto thin = db.select(
        "SELECT S.NUM_S, V.SEZIONE, count(V.ID) AS n FROM SCHEDE S "
        "LEFT JOIN SCHEDE_VOCI V ON V.ID_SCHEDA = S.ID GROUP BY S.ID, V.SEZIONE HAVING count(V.ID) < 3");
    // The ternary builds the failure message only when there is a row, so first() is never called
    // on an empty list.
    QVERIFY2(thin.isEmpty(), thin.isEmpty() ? "" : qPrintable(thin.first().text(QStringLiteral("NUM_S"))));
    const auto sections = db.select(
        "SELECT S.NUM_S, count(DISTINCT V.SEZIONE) AS n FROM SCHEDE S "
        "JOIN SCHEDE_VOCI V ON V.ID_SCHEDA = S.ID GROUP BY S.ID");
    // The inner JOIN drops cards with no entries, so a card with no entries shows up here as a
    // shortfall against the SCHEDE count.
    QCOMPARE(sections.size(), db.scalar("SELECT count(*) FROM SCHEDE").toInt());
    for (const auto& card : sections) {
        QVERIFY2(card.integer(QStringLiteral("n")) == 5, qPrintable(card.text(QStringLiteral("NUM_S"))));
    }
    // Together with five distinct sections per card, allowing only these five names means each
    // card uses each of them.
    const auto unknown = db.scalar(
        "SELECT count(*) FROM SCHEDE_VOCI WHERE SEZIONE NOT IN "
        "('effetti', 'dispositivi_C', 'dispositivi_I', 'misure', 'protettive')");
    QCOMPARE(unknown.toInt(), 0);
}

void SeedContentTest::defaultCardsExist() {
    store::Database& db = store::DataStore::work();
    // The failure message is the missing card number.
    for (int number : {1, 5, 7, 8, 14, 15, 16, 17, 23, 35, 37, 42, 47, 69, 78, 81}) {
        QVERIFY2(db.selectOne("SELECT ID FROM SCHEDE WHERE NUM_S = ?", {number}), qPrintable(QString::number(number)));
    }
    QVERIFY(db.scalar("SELECT count(DISTINCT NUM_S) FROM SCHEDE").toInt() >= 90);
}

void SeedContentTest::rolesAndDutiesAreComplete() {
    store::Database& db = store::DataStore::work();
    // A missing role yields "(assente)" instead of an empty optional, so QCOMPARE fails with a
    // readable value rather than dereferencing nothing.
    const auto level = [&db](const char* role) {
        const auto row = db.selectOne("SELECT MANSIONE FROM QUALIFICA WHERE QUALIFICA = ?", {QString::fromUtf8(role)});
        return row ? row->text(QStringLiteral("MANSIONE")) : QStringLiteral("(assente)");
    };
    QCOMPARE(level("Dirigente"), QStringLiteral("Liv1"));
    for (const char* role :
         {"Preposto A - Direttore di Cantiere", "Preposto B - Capocantiere", "Preposto C - Caposquadra"}) {
        QCOMPARE(level(role), QStringLiteral("Liv2"));
    }
    for (const char* role : {"Operaio Specializzato Carpentiere", "Autista", "Idraulico", "Elettricista", "Asfaltista",
                             "Addetto Macchine Operatrici", "Escavatorista", "Palista", "Addetto Rullo Compressore",
                             "Addetto Finitrice", "Addetto Fresatrice", "Addetto Spazzatrice"}) {
        QCOMPARE(level(role), QStringLiteral("Liv3"));
    }
    // Each group must have at least one duty row in MANSIONI; the failure message names the group.
    for (const char* group : {"Liv1", "Liv2", "Liv3", "RSPP", "RLS", "AI", "PS"}) {
        QVERIFY2(db.scalar("SELECT count(*) FROM MANSIONI WHERE MANSIONE = ?", {QString::fromUtf8(group)}).toInt() > 0,
                 group);
    }
}

void SeedContentTest::phraseFamiliesAreComplete() {
    store::Database& db = store::DataStore::work();
    // Counts the rows of one family whose code matches a LIKE pattern. For example, "H%" does not
    // match "EUH066", because LIKE matches from the first character, so the two H checks count
    // separate rows.
    const auto count = [&db](const char* family, const char* codePattern) {
        return db
            .scalar("SELECT count(*) FROM FRASI_RISCHIO WHERE TIPO_F = ? AND COD_F LIKE ?",
                    {QString::fromUtf8(family), QString::fromUtf8(codePattern)})
            .toInt();
    };
    QVERIFY(count("Frasi R", "R%") >= 68);
    QVERIFY(count("Frasi S", "S%") >= 64);
    QVERIFY(count("Frasi H - Indicazioni di Pericolo", "H%") >= 70);
    QVERIFY(count("Frasi H - Indicazioni di Pericolo", "EUH%") >= 10);
    QVERIFY(count("Consigli P - Consigli di Prudenza", "P%") >= 100);
    // Single statements every safety data sheet cites.
    for (const char* code : {"H225", "H315", "H318", "H350", "EUH066", "P280", "P305+P351+P338", "R45", "S2"}) {
        QVERIFY2(db.selectOne("SELECT ID_F FROM FRASI_RISCHIO WHERE COD_F = ?", {QString::fromUtf8(code)}), code);
    }
    // In SQL the first pattern reads '%\%', and with '!' as the escape character the backslash is
    // literal, so it matches any text containing a backslash. The second matches any text
    // containing '{'. No description may contain either.
    QCOMPARE(db.scalar("SELECT count(*) FROM FRASI_RISCHIO WHERE DESCRIZIONE LIKE '%\\%' ESCAPE '!' "
                       "OR DESCRIZIONE LIKE '%{%'")
                 .toInt(),
             0);
}

void SeedContentTest::catalogueSizes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("atLeast");
    // Each row gives a table and the minimum number of rows it must have.
    QTest::newRow("QUALIFICA") << QStringLiteral("QUALIFICA") << 60;
    QTest::newRow("ATTIVITA") << QStringLiteral("ATTIVITA") << 90;
    QTest::newRow("ATTIVITA_CANTIERE") << QStringLiteral("ATTIVITA_CANTIERE") << 40;
    QTest::newRow("PROCEDURE") << QStringLiteral("PROCEDURE") << 25;
    QTest::newRow("ALLEGATI") << QStringLiteral("ALLEGATI") << 5;
}

void SeedContentTest::catalogueSizes() {
    QFETCH(QString, table);
    QFETCH(int, atLeast);
    // The table name comes from the fixed list above.
    const QByteArray sql = "SELECT count(*) FROM \"" + table.toLatin1() + "\"";
    QVERIFY(store::DataStore::work().scalar(sql.constData()).toInt() >= atLeast);
    // ATTIVITA is also split by COD_AT, and the two minimums, 60 and 30, add up to the table's own
    // minimum of 90.
    if (table == QStringLiteral("ATTIVITA")) {
        QVERIFY(store::DataStore::work().scalar("SELECT count(*) FROM ATTIVITA WHERE COD_AT = 1").toInt() >= 60);
        QVERIFY(store::DataStore::work().scalar("SELECT count(*) FROM ATTIVITA WHERE COD_AT = 2").toInt() >= 30);
    }
    if (table == QStringLiteral("ALLEGATI")) {
        // At least one attachment must be marked obbligatorio.
        QVERIFY(store::DataStore::work().scalar("SELECT count(*) FROM ALLEGATI WHERE obbligatorio = 1").toInt() >= 1);
    }
}

void SeedContentTest::noEmptyTexts_data() {
    QTest::addColumn<QString>("sql");
    // trim(NULL) gives NULL, not '', so NULL texts need the IS NULL arm. The trim arm catches
    // texts made only of spaces.
    QTest::newRow("cards") << QStringLiteral("SELECT count(*) FROM SCHEDE WHERE trim(Scheda) = '' OR Scheda IS NULL");
    QTest::newRow("card entries") << QStringLiteral(
        "SELECT count(*) FROM SCHEDE_VOCI WHERE trim(TESTO) = '' OR TESTO IS NULL");
    QTest::newRow("duties") << QStringLiteral(
        "SELECT count(*) FROM MANSIONI WHERE trim(DESCRIZIONE) = '' OR DESCRIZIONE IS NULL");
    QTest::newRow("phrases") << QStringLiteral(
        "SELECT count(*) FROM FRASI_RISCHIO WHERE trim(DESCRIZIONE) = '' OR DESCRIZIONE IS NULL");
    QTest::newRow("procedures") << QStringLiteral(
        "SELECT count(*) FROM \"PROCEDURE\" WHERE trim(\"procedure\") = '' OR \"procedure\" IS NULL");
}

void SeedContentTest::noEmptyTexts() {
    QFETCH(QString, sql);
    // The QByteArray holds the bytes for as long as constData() is in use.
    const QByteArray text = sql.toUtf8();
    QCOMPARE(store::DataStore::work().scalar(text.constData()).toInt(), 0);
}

// Builds a main() that runs the tests under QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(SeedContentTest)
#include "tst_seedcontent.moc"
