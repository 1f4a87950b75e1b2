/*
 * Checks the import of bank branches (ABICAB) and city street lists into the lookup database, both
 * through the command-line jobs and through store::LookupImport directly. Before each test, init
 * builds a fresh data root with the lookup database installed, and cleanup drops it. openLookup
 * opens that database read-write for the test. Jobs started with run write through their own
 * connections, so the test reads their rows afterwards through its own. Most failure cases first
 * import a good fixture, then feed a faulty file, and check two things: the table rows are
 * unchanged, and the Italian error names the file line.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestDataRoot.h"
#include "app/CommandLineJobs.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/LookupImport.h"
#include "store/StreetTables.h"
#include "util/CsvReader.h"

using store::Database;

namespace {

// Reads back every stored branch column in rowid order, so comparisons check both the values and
// the order the import wrote the rows in.
const char* const kBanks = "SELECT ABI, CAB, BANCA, SPORTELLO, INDIRIZZO, CAP, COMUNE, PR FROM ABICAB ORDER BY rowid";
// Street rows of the Milano table in rowid order; Cap comes back as Null when the file gives none.
const char* const kMilano = "SELECT Via, Prov, Cap FROM Milano ORDER BY rowid";
// Row count of COMUNI, compared before and after refused street imports to show that table is left
// alone.
const char* const kComuniCount = "SELECT count(*) FROM COMUNI";

// The directory macro and the folder literal are joined at compile time; only name is appended at
// run time.
QString fixture(const QString& name) {
    return QStringLiteral(VELLARO_SOURCE_DIR "/tests/fixtures/lookup/") + name;
}

// Every row of a query, each column as text, Null shown as <null>.
QStringList rowsOf(Database& db, const char* sql) {
    QStringList rows;
    for (const store::DbRow& row : db.select(sql)) {
        QStringList cells;
        for (int i = 0; i < row.columnCount(); ++i) {
            // An invalid QVariant marks a Null column; printing it as <null> tells it apart from
            // an empty string, which toString would also give.
            cells.append(row.at(i).isValid() ? row.at(i).toString() : QStringLiteral("<null>"));
        }
        // Cells are joined with a bar, so each row compares as one string against the expected
        // lists.
        rows.append(cells.join(u'|'));
    }
    return rows;
}

}  // namespace

// Qt Test fixture: each private slot is one test run between init and cleanup, and each _data slot
// feeds rows to the slot of the same name.
class LookupImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void importsBranchesAndStreetsFromTheirFiles();
    void citiesAreNamedByTableOrComune_data();
    void citiesAreNamedByTableOrComune();
    void aBadFileLeavesTheTableUntouched_data();
    void aBadFileLeavesTheTableUntouched();
    void refusesAnUnknownCityWithoutTouchingTheDatabase();
    void lineEndsOfEveryKindAreRead_data();
    void lineEndsOfEveryKindAreRead();
    void everyFaultyLineIsToldInOnePass();

private:
    // Returns a separately owned Database on the data root's lookup file, opened read-write with
    // the default test password.
    std::unique_ptr<Database> openLookup() const;
    // Runs a command-line job by name with its arguments and returns its exit status; the tests
    // treat 0 as success and anything else as failure.
    int run(const QString& job, const QStringList& arguments) const;

    // Recreated in init so every test starts from freshly installed data, and reset in cleanup.
    std::unique_ptr<TestDataRoot> root_;
};

void LookupImportTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    // The data has to be installed before any test opens the lookup database.
    root_->installData();
}

void LookupImportTest::cleanup() {
    root_.reset();
}

std::unique_ptr<Database> LookupImportTest::openLookup() const {
    return Database::open(store::DataStore::lookupPath(root_->dataRoot()), TestDataRoot::defaultPassword(),
                          Database::OpenMode::ReadWrite);
}

int LookupImportTest::run(const QString& job, const QStringList& arguments) const {
    return app::CommandLineJobs::run(job, arguments);
}

void LookupImportTest::importsBranchesAndStreetsFromTheirFiles() {
    // The jobs write through connections of their own; this one reads what they left.
    const auto lookup = openLookup();
    // The shipped lookup database has no branches and no streets.
    QVERIFY(rowsOf(*lookup, kBanks).isEmpty());

    QCOMPARE(run(QStringLiteral("import-abicab"), {fixture(QStringLiteral("abicab.csv"))}), 0);
    // Codes lose their leading zeros, optional columns left empty are Null, province and comune upper case.
    const QStringList banks{
        QStringLiteral("3069|1600|BANCA DI PROVA|AGENZIA 1, CENTRO|VIA ROMA 1|20121|MILANO|MI"),
        QStringLiteral("3069|1601|BANCA DI PROVA|AGENZIA 2|PIAZZA \"DUOMO\" 2|20122|MILANO|MI"),
        QStringLiteral("5034|11701|BANCA DI CREDITO COOPERATIVO DELLE VALLI E DEL LAGO DI PROVA|SEDE|VIA VERDI 3|00118|"
                       "ROMA|RM"),
        QStringLiteral("1005|3200|BANCA TERZA|<null>|<null>|<null>|<null>|<null>"),
    };
    // The fourth branch gives only the three required columns, so its five optional columns are
    // Null.
    QCOMPARE(rowsOf(*lookup, kBanks), banks);

    // Semicolons, a byte order mark, Windows line ends and a blank line.
    QCOMPARE(run(QStringLiteral("import-streets"),
                 {QStringLiteral("milano"), fixture(QStringLiteral("milano_streets.csv"))}),
             0);
    // The city was given in lower case as milano, yet the rows land in the Milano table; the
    // fourth street has no CAP and is stored as Null.
    const QStringList streets{
        QStringLiteral("VIA DELL'ORSO|MI|20121"),
        QStringLiteral("CORSO BUENOS AIRES|MI|20124"),
        QStringLiteral("VIA ALESSANDRO MANZONI|MI|20121"),
        QStringLiteral("VIA SENZA CODICE|MI|<null>"),
    };
    QCOMPARE(rowsOf(*lookup, kMilano), streets);

    // A second import replaces the rows, it does not add to them.
    const store::LookupImportResult again = store::LookupImport::importStreets(
        *lookup, QStringLiteral("Milano"), fixture(QStringLiteral("milano_streets.csv")));
    // The direct call reports success, the number of rows written and the table it resolved from
    // the city name.
    QVERIFY(again.ok);
    QCOMPARE(again.rows, 4);
    QCOMPARE(again.table, QStringLiteral("Milano"));
    // Still four rows after the second run, not eight: the import replaces the table's contents.
    QCOMPARE(rowsOf(*lookup, kMilano), streets);
}

// Each row maps a name to the expected table name; an empty table means forName must return null.
void LookupImportTest::citiesAreNamedByTableOrComune_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("table");
    QTest::newRow("table name") << QStringLiteral("Milano") << QStringLiteral("Milano");
    QTest::newRow("other case") << QStringLiteral("milano") << QStringLiteral("Milano");
    // A name written as one word matches its table regardless of case, giving the upper-case table
    // name.
    QTest::newRow("joined table name") << QStringLiteral("ReggioCalabria") << QStringLiteral("REGGIOCALABRIA");
    // A comune written with a blank matches the table whose name has the blank removed.
    QTest::newRow("comune with a blank") << QStringLiteral("La Spezia") << QStringLiteral("LASPEZIA");
    QTest::newRow("city with no comune row") << QStringLiteral("MESTRE") << QStringLiteral("MESTRE");
    // Tables of the lookup database that hold no streets, such as COMUNI and ABICAB, are refused
    // as city names.
    QTest::newRow("not a city") << QStringLiteral("COMUNI") << QString();
    QTest::newRow("abicab") << QStringLiteral("ABICAB") << QString();
    // A name carrying an SQL statement is refused as a whole rather than matched by its first
    // word.
    QTest::newRow("statement") << QStringLiteral("Milano; DROP TABLE COMUNI") << QString();
    // Only whole names match; a prefix of Milano finds nothing.
    QTest::newRow("prefix only") << QStringLiteral("MILAN") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void LookupImportTest::citiesAreNamedByTableOrComune() {
    QFETCH(QString, name);
    QFETCH(QString, table);
    // forName returns a StreetTable pointer, or null when the name is not a known city.
    const store::StreetTable* city = store::StreetTables::forName(name);
    // Going through a QString makes a null result compare equal to an empty expected table.
    QCOMPARE(city ? QString::fromLatin1(city->table) : QString(), table);
    if (city) {
        // Each city's statements name its own table.
        QVERIFY(QByteArray(city->selectSql).contains(" FROM " + QByteArray(city->table) + " ORDER BY "));
        QVERIFY(QByteArray(city->insertSql).startsWith("INSERT INTO " + QByteArray(city->table) + " ("));
    }
}

// Each row gives the city (empty for the bank file), the file bytes, and a part of the expected
// error text.
void LookupImportTest::aBadFileLeavesTheTableUntouched_data() {
    QTest::addColumn<QString>("city");  // empty: the bank file
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");

    // Header with only the three required bank columns; each row appends its data lines to it.
    const QByteArray banks = "ABI,CAB,BANCA\n";
    QTest::newRow("letter in an ABI") << QString() << banks + "03069,01600,BANCA A\n3O69,01601,BANCA B\n"
                                      << QStringLiteral("riga 3: ABI «3O69» non valido");
    QTest::newRow("CAB of six digits") << QString() << banks + "03069,016000,BANCA A\n"
                                       << QStringLiteral("riga 2: CAB «016000» non valido");
    QTest::newRow("zero ABI") << QString() << banks + "00000,01600,BANCA A\n"
                              << QStringLiteral("riga 2: ABI «00000» non valido: non può essere zero");
    QTest::newRow("bank without name") << QString() << banks + "03069,01600,\n"
                                       << QStringLiteral("riga 2: manca il nome della banca");
    // A short line is reported with its field count against the header's count: 2 instead of 3.
    QTest::newRow("field missing") << QString() << banks + "03069,01600,BANCA A\n03069,01601\n"
                                   << QStringLiteral("riga 3: 2 campi invece di 3");
    // Duplicates are found after leading zeros are dropped: 03069/01600 and 3069/1600 are the same
    // branch, first seen on riga 2.
    QTest::newRow("branch twice") << QString() << banks + "03069,01600,BANCA A\n3069,1600,BANCA B\n"
                                  << QStringLiteral("riga 3: ABI 3069 e CAB 1600 già presenti alla riga 2");
    QTest::newRow("misspelt column") << QString() << QByteArray("ABI,CAB,BANK\n03069,01600,BANCA A\n")
                                     << QStringLiteral("riga 1: colonna «BANK» sconosciuta");
    QTest::newRow("quote never closed") << QString() << banks + "03069,01600,\"BANCA A\n03069,01601,BANCA B\n"
                                        << QStringLiteral("riga 2: virgolette aperte e mai chiuse");
    QTest::newRow("not UTF-8") << QString() << banks + "03069,01600,BANCA A\n03069,01601,CASSA DI CAPR\xe0\n"
                               << QStringLiteral("riga 3: il testo non è in codifica UTF-8");
    // A header with no data rows is an error, not an empty import.
    QTest::newRow("header only") << QString() << banks << QStringLiteral("non ha righe di dati");
    // The size argument of 10 keeps the embedded zero bytes in the QByteArray. The expected text
    // ends with the file name and the kind of file recognised.
    QTest::newRow("a ZIP archive") << QString() << QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + banks
                                   << QStringLiteral("bad.csv» non è un file CSV: è un archivio ZIP");
    QTest::newRow("a PDF") << QString() << QByteArray("%PDF-1.4\n") + banks
                           << QStringLiteral("bad.csv» non è un file CSV: è un documento PDF");
    QTest::newRow("empty file") << QString() << QByteArray() << QStringLiteral("il file è vuoto");

    const QByteArray streets = "Via,Cap\n";
    // A four-digit CAP such as 2012 is refused, while 20121 is taken in the other rows.
    QTest::newRow("street CAP of 4 digits") << QStringLiteral("Milano") << streets + "VIA ROMA,2012\n"
                                            << QStringLiteral("riga 2: C.A.P. «2012» non valido");
    // The line count goes on inside a quoted field that spans two lines.
    QTest::newRow("error after a two-line field")
        << QStringLiteral("Milano") << streets + "\"VIA\nA CAPO\",20121\nVIA ROMA,20I21\n"
        << QStringLiteral("riga 4: C.A.P. «20I21» non valido");
    // A name made only of blanks counts as missing.
    QTest::newRow("street without name") << QStringLiteral("Milano") << streets + "VIA ROMA,20121\n  ,20122\n"
                                         << QStringLiteral("riga 3: manca il nome della via");
    // A header without a Via column is refused; Strada is not taken in its place.
    QTest::newRow("no street column") << QStringLiteral("Milano") << QByteArray("Strada,Cap\nVIA ROMA,20121\n")
                                      << QStringLiteral("manca la colonna VIA");
}

void LookupImportTest::aBadFileLeavesTheTableUntouched() {
    QFETCH(QString, city);
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);

    const auto lookup = openLookup();
    // Fills the table from the good fixture first, so the faulty import has rows it could damage.
    const store::LookupImportResult good =
        city.isEmpty()
            ? store::LookupImport::importBanks(*lookup, fixture(QStringLiteral("abicab.csv")))
            : store::LookupImport::importStreets(*lookup, city, fixture(QStringLiteral("milano_streets.csv")));
    QVERIFY(good.ok);
    const char* const table = city.isEmpty() ? kBanks : kMilano;
    const QStringList before = rowsOf(*lookup, table);
    // Both fixtures hold four rows, so an emptied or replaced table would show.
    QCOMPARE(before.size(), 4);

    // The faulty file lives in a temporary directory that is removed when dir goes out of scope at
    // the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();

    // The bank job takes only the path; the streets job takes the city first, then the path.
    const int status = city.isEmpty() ? run(QStringLiteral("import-abicab"), {path})
                                      : run(QStringLiteral("import-streets"), {city, path});
    QVERIFY(status != 0);
    // The failed job left the rows exactly as the good import wrote them.
    QCOMPARE(rowsOf(*lookup, table), before);

    // What the job reports: the file's line and what is wrong there.
    const store::LookupImportResult result = city.isEmpty() ? store::LookupImport::importBanks(*lookup, path)
                                                            : store::LookupImport::importStreets(*lookup, city, path);
    // The exit status carries no text, so the same file is imported again directly to read the
    // messages; this run must fail as well.
    QVERIFY(!result.ok);
    // The messages are joined so the expected text may match any of them; on failure, QVERIFY2
    // prints the full list.
    QVERIFY2(result.errors.join(u'\n').contains(error), qPrintable(result.errors.join(u'\n')));
    // The failed direct call also leaves the rows as they were.
    QCOMPARE(rowsOf(*lookup, table), before);
}

void LookupImportTest::refusesAnUnknownCityWithoutTouchingTheDatabase() {
    // Each openLookup here gives a temporary connection that is dropped at the end of its
    // statement.
    const qint64 comuni = openLookup()->scalar(kComuniCount).toLongLong();
    const QString file = fixture(QStringLiteral("milano_streets.csv"));
    QVERIFY(run(QStringLiteral("import-streets"), {QStringLiteral("COMUNI"), file}) != 0);
    QVERIFY(run(QStringLiteral("import-streets"), {QStringLiteral("Milano; DELETE FROM COMUNI"), file}) != 0);
    // Only one argument, so the city is missing.
    QVERIFY(run(QStringLiteral("import-streets"), {file}) != 0);
    // A relative file name expected not to exist.
    QVERIFY(run(QStringLiteral("import-abicab"), {QStringLiteral("assente.csv")}) != 0);
    QCOMPARE(openLookup()->scalar(kComuniCount).toLongLong(), comuni);
    // The usage text names the street job's two arguments in order.
    QVERIFY(app::CommandLineJobs::usage().contains(QStringLiteral("import-streets CITTÀ FILE.csv")));
}

// Each row is one line ending, used for every line of the file, including the break inside a
// quoted field.
void LookupImportTest::lineEndsOfEveryKindAreRead_data() {
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("Unix") << QByteArray("\n");
    QTest::newRow("Windows") << QByteArray("\r\n");
    QTest::newRow("old Macintosh") << QByteArray("\r");
}

void LookupImportTest::lineEndsOfEveryKindAreRead() {
    QFETCH(QByteArray, end);
    const auto lookup = openLookup();
    // Semicolon separators, a quoted field broken over two lines, and a blank line before the
    // second record, all using the same ending.
    const QByteArray csv =
        "ABI;CAB;BANCA" + end + "03069;01600;\"BANCA" + end + "A CAPO\"" + end + end + "03069;01601;BANCA B" + end;
    // importBanksFrom takes the file's bytes directly, with no file on disk.
    const store::LookupImportResult result = store::LookupImport::importBanksFrom(*lookup, csv);
    QVERIFY2(result.ok, qPrintable(result.errors.join(u'\n')));
    // The break inside the quoted field is stored as a single newline whatever ending the file
    // used, and the blank line adds no row.
    QCOMPARE(rowsOf(*lookup, kBanks),
             (QStringList{QStringLiteral("3069|1600|BANCA\nA CAPO|<null>|<null>|<null>|<null>|<null>"),
                          QStringLiteral("3069|1601|BANCA B|<null>|<null>|<null>|<null>|<null>")}));
}

// Every odd i writes a stray quote into an unquoted name, so 1000 of the 2000 data lines are
// faulty.
void LookupImportTest::everyFaultyLineIsToldInOnePass() {
    const auto lookup = openLookup();
    QByteArray csv = "ABI,CAB,BANCA\n";
    for (int i = 0; i < 2000; ++i) {
        // i = 0 is riga 2, so i = 1 is riga 3 (the first faulty line) and i = 1999 is riga 2001
        // (the last).
        csv += "3069," + QByteArray::number(1000 + i) + (i % 2 ? ",BANCA \"ERRATA\n" : ",BANCA\n");
    }
    // linesRead counts over all CsvReader use, so the difference isolates this import.
    const qint64 before = util::CsvReader::linesRead();
    const store::LookupImportResult result = store::LookupImport::importBanksFrom(*lookup, csv);
    // Header plus 2000 lines is 2001: the file is read once, and not read again to collect the
    // errors.
    QCOMPARE(util::CsvReader::linesRead() - before, 2001);  // each line read once
    QVERIFY(!result.ok);
    // All 1000 faults are listed; reading does not stop at the first.
    QCOMPARE(result.errors.size(), 1000);
    QCOMPARE(result.errors.first(),
             QStringLiteral("riga 3: virgolette fuori posto (un campo che contiene virgolette va "
                            "scritto tutto tra virgolette, con le virgolette interne raddoppiate)"));
    QVERIFY(result.errors.last().startsWith(QStringLiteral("riga 2001: ")));
    // With 1000 good lines in the file, still no row is written, because some lines are faulty.
    QVERIFY(rowsOf(*lookup, kBanks).isEmpty());
}

// Runs the tests with a core application only, since none of them opens a window.
QTEST_GUILESS_MAIN(LookupImportTest)
#include "tst_lookup_import.moc"
