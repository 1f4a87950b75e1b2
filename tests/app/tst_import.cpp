/*
 * Checks importing registry rows from CSV files and from another installation's database.
 * ImportSource reads a source into a table and its columns are matched to a profile's fields.
 * RegistryImport then plans each row as new, duplicate or rejected, with a reason, and
 * ImportDialog writes the plan, adding new rows and either skipping or updating duplicates. init
 * seeds one firm, one client and one worker so duplicates have something to match. The CsvReader
 * line counter checks that each file is read in one pass.
 */
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/ImportDialog.h"
#include "app/MainWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/ImportProfile.h"
#include "store/ImportSource.h"
#include "store/RegistryImport.h"
#include "util/CsvReader.h"

using store::PlannedRow;

namespace {

const char* const kAddCompany = "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES ('Alfa', '01', 0)";
const char* const kAddClient =
    "INSERT INTO ANACLIENTI (RAG_SOCIALE, PART_IVA, COD_COMUNE, eliminato) VALUES (?, ?, ?, 0)";
const char* const kClient = "SELECT RAG_SOCIALE, PART_IVA, COD_COMUNE FROM ANACLIENTI WHERE RAG_SOCIALE = ?";
const char* const kClientCount = "SELECT count(*) FROM ANACLIENTI";
// The role is looked up in QUALIFICA by its name; an unknown name leaves ID_Q NULL.
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, COD_FISCALE, ID_Q) VALUES "
    "(?, ?, ?, ?, (SELECT ID_Q FROM QUALIFICA WHERE QUALIFICA = ?))";
// The left join keeps a worker without a role and gives the role's name as RUOLO.
const char* const kWorker =
    "SELECT ANAPERSONALE.*, QUALIFICA.QUALIFICA AS RUOLO FROM ANAPERSONALE LEFT JOIN "
    "QUALIFICA ON QUALIFICA.ID_Q = ANAPERSONALE.ID_Q WHERE COGNOME = ?";

// One letter per planned row: N for new, D for duplicate and R for any other status. "NND", for
// example, reads two new rows and then a duplicate.
QString statuses(const QList<PlannedRow>& plan) {
    QString text;
    for (const PlannedRow& row : plan) {
        text += row.status == PlannedRow::Status::New         ? u'N'
                : row.status == PlannedRow::Status::Duplicate ? u'D'
                                                              : u'R';
    }
    return text;
}

// Plans a CSV for the registry of the given key, with columns matched by guessing from the
// headings. A file that readCsv refuses gives an empty plan and so an empty status string.
QList<PlannedRow> planCsv(const QString& key, const QByteArray& csv) {
    const store::ImportProfile* profile = store::ImportProfile::forKey(key);
    store::ImportSource::Table table;
    QString error;
    if (!store::ImportSource::readCsv(csv, QStringLiteral("prova.csv"), &table, &error)) {
        return {};
    }
    return store::RegistryImport(store::DataStore::work(), *profile)
        .plan(store::ImportSource::rowsOf(table, store::ImportSource::guessMapping(table, *profile)));
}

}  // namespace

class ImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rowsAreCheckedPerRegistry_data();
    void rowsAreCheckedPerRegistry();
    void csvWithDuplicatesAndBadLinesReportsEachFromTheMainWindow();
    void importFromAnotherInstallation();
    void sourceOfAnotherLayoutIsRefusedClearly();
    void hostileFilesAreReadInOnePassOrRefusedAtOnce_data();
    void hostileFilesAreReadInOnePassOrRefusedAtOnce();
    void aCancelledImportLeavesTheTableAsBefore();

private:
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<ScriptedFiles> files_;
    std::unique_ptr<QTemporaryDir> out_;
};

void ImportTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    // The disclaimer is accepted so the main window does not open it. The seeds give one firm, one
    // client with a VAT number and one worker with a codice fiscale and a role.
    acceptDisclaimer();
    prompts_ = std::make_unique<ScriptedPrompts>();
    files_ = std::make_unique<ScriptedFiles>();
    out_ = std::make_unique<QTemporaryDir>();
    store::DataStore::work().execute(kAddCompany);
    store::DataStore::work().execute(kAddClient,
                                     {QStringLiteral("Edil Rossi S.r.l."), QStringLiteral("01234567890"), QString()});
    store::DataStore::work().execute(kAddWorker,
                                     {QStringLiteral("M1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"),
                                      QStringLiteral("BNCLCU80A01H501U"), QStringLiteral("Autista")});
}

void ImportTest::cleanup() {
    // Every expected prompt must have been asked before the scripted seams and folders are
    // dropped.
    prompts_->verifyAllAsked();
    files_.reset();
    prompts_.reset();
    out_.reset();
    root_.reset();
}

void ImportTest::rowsAreCheckedPerRegistry_data() {
    // Each row gives a registry key, a CSV, the expected status letters and a text that the rows'
    // joined reasons must contain.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("said");
    // "IT 01234567890" matches the seeded client's VAT number once the country prefix and space
    // are set aside, so it is D. The row with no VAT number is N.
    QTest::newRow("clients by VAT number, with its country prefix")
        << "impclienti" << QByteArray("Ragione sociale,P.IVA\nRossi Edilizia,IT 01234567890\nNuova,\n") << "DN"
        << "già presente (PART_IVA)";
    QTest::newRow("clients by name, ignoring case")
        << "impclienti" << QByteArray("Nome;Comune\nEDIL ROSSI s.r.l.;Roma\n") << "D"
        << "RAG_SOCIALE";
    QTest::newRow("a client without name") << "impclienti" << QByteArray("Nome;Comune\n;Roma\n") << "R"
                                           << "manca il campo obbligatorio «Ragione sociale»";
    QTest::newRow("self-employed by VAT number only")
        << "impfornitori" << QByteArray("Ragione sociale;Partita IVA\nEdil Rossi S.r.l.;\nB;555\nC;555\n") << "NND"
        << "ripete la riga 3";
    // The lowercase codice fiscale matches the seeded worker regardless of case, and M1 matches by
    // matricola. 31 February is refused, while a year-first date is accepted.
    QTest::newRow("workers by codice fiscale or matricola")
        << "imppersonale"
        << QByteArray(
               "Matricola;Cognome;Codice fiscale;Data di nascita\nX9;Verdi;bnclcu80a01h501u;01/02/1980\n"
               "M1;Neri;;\nM2;Gialli;;31/02/1980\nM3;Blu;;1980-05-04\n")
        << "DDRN"
        << "la data «31/02/1980» del campo «Data di nascita» non è valida";
    // The second row differs from the first only in case, so it is D. An unknown tipologia is
    // rejected by name.
    QTest::newRow("equipment by name, make and model")
        << "impattrezzature"
        << QByteArray(
               "Attrezzatura;Marca;Modello;Tipologia\nBetoniera;Imer;S350;Attrezzature\n"
               "betoniera;IMER;s350;Attrezzature\nGru;Potain;X;Astronavi\n")
        << "NDR"
        << "tipologia «Astronavi» sconosciuta";
    QTest::newRow("substances by name and producer")
        << "impsostanzeper" << QByteArray("Sostanza;Produttore\nCemento;Buzzi\nCemento;Italcementi\nCemento;Buzzi\n")
        << "NND"
        << "ripete la riga 2";
    // A single cell of 10,000 characters is rejected, and its length is given in the reason.
    QTest::newRow("a cell of 10,000 characters")
        << "impsostanzeper" << (QByteArray("Sostanza;Produttore\n") + QByteArray(10000, 'a') + ";X\n") << "R"
        << "lungo 10000 caratteri";
    QTest::newRow("a line with a missing column")
        << "impsostanzeper" << QByteArray("Sostanza;Produttore\nSolo\n") << "R"
        << "1 campi invece dei 2";
    // The bad quote costs only its own line: the next line is still read as new.
    QTest::newRow("a quote out of place")
        << "impsostanzeper" << QByteArray("Sostanza;Produttore\nA\"cido;X\nB;Y\n") << "RN"
        << "virgolette fuori posto";
}

void ImportTest::rowsAreCheckedPerRegistry() {
    QFETCH(QString, key);
    QFETCH(QByteArray, csv);
    QFETCH(QString, expected);
    QFETCH(QString, said);
    const QList<PlannedRow> plan = planCsv(key, csv);
    QCOMPARE(statuses(plan), expected);
    QStringList reasons;
    for (const PlannedRow& row : plan) {
        reasons << row.reason;
    }
    // The reasons are joined with '|', so one contains() checks them all, and a failure prints
    // every one.
    QVERIFY2(reasons.join(u'|').contains(said), qPrintable(reasons.join(u'|')));
}

void ImportTest::csvWithDuplicatesAndBadLinesReportsEachFromTheMainWindow() {
    // Saved by an Italian spreadsheet: Windows-1252 and semicolons.
    QByteArray csv =
        "Ragione sociale;Partita IVA;Città\r\n"
        "Costruzioni Sant\xe0 Lucia;11111111111;Forl\xec\r\n"    // 2 new, accents
        "\"Bar \"\"Il Ponte\"\"; s.n.c.\";22222222222;Roma\r\n"  // 3 new, quotes and semicolon
        "Rossi Ristrutturata;01234567890;Milano\r\n"             // 4 already there by VAT
        "Senza colonne\r\n"                                      // 5 rejected
        "costruzioni sant\xe0 lucia;;Cesena\r\n";                // 6 repeats line 2 by name
    // The bytes are written as they are, so the import itself has to detect the code page.
    QFile file(out_->filePath(QStringLiteral("clienti.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();

    app::MainWindow main(false);
    bool shown = false;
    // whenModal runs the lambda once the dialog opens modally from the dispatch below. The file
    // chooser is answered before the CSV button is pressed.
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        shown = true;
        files_->answer(file.fileName());
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("daCsv")), Qt::LeftButton);
        QVERIFY(child<QLabel>(dialog, QStringLiteral("origine"))->text().contains(QStringLiteral("Windows-1252")));
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("riepilogo"))->text(),
                 QStringLiteral("Da aggiungere: 2. Già presenti: 2. Scartate: 1."));
        // Choosing update turns the two duplicates into updates rather than skips.
        child<QRadioButton>(dialog, QStringLiteral("aggiorna"))->setChecked(true);
        prompts_->expect(QStringLiteral("information"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("importa")), Qt::LeftButton);
        QVERIFY(!child<QPushButton>(dialog, QStringLiteral("importa"))->isEnabled());
    });
    main.dispatch(QStringLiteral("impclienti"));
    QVERIFY(shown);
    const QString report = prompts_->last().text;
    QVERIFY2(report.contains(QStringLiteral("2 aggiunti, 2 aggiornati, 0 saltati perché già presenti, 1 scartati")),
             qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("Riga 5: la riga ha 1 campi invece dei 3")));

    store::Database& db = store::DataStore::work();
    QCOMPARE(db.scalar(kClientCount).toInt(), 3);
    const auto updated = db.selectOne(kClient, {QStringLiteral("Edil Rossi S.r.l.")});
    QVERIFY(updated);  // the name the firm knows it by stays; the city comes from the file
    QCOMPARE(updated->text(QStringLiteral("COD_COMUNE")), QStringLiteral("Milano"));
    const auto accented = db.selectOne(kClient, {QStringLiteral("Costruzioni Santà Lucia")});
    QVERIFY(accented);
    QCOMPARE(accented->text(QStringLiteral("COD_COMUNE")), QStringLiteral("Cesena"));
    QCOMPARE(accented->text(QStringLiteral("PART_IVA")), QStringLiteral("11111111111"));
    // The doubled quotes and the quoted semicolon come back as one field.
    QVERIFY(db.selectOne(kClient, {QStringLiteral("Bar \"Il Ponte\"; s.n.c.")}));
}

void ImportTest::importFromAnotherInstallation() {
    // The other installation: the shipped files under a password of their own, with its workers.
    const QString other = out_->filePath(QStringLiteral("altra"));
    // The block below opens the copied file and closes it before the dialog reads it.
    QVERIFY(copyTree(TestDataRoot::seedDir(), other));
    const QString otherFile = store::DataStore::workPath(other);
    {
        auto db = store::Database::open(otherFile, TestDataRoot::defaultPassword());
        // rekey gives the other file its own password, which the dialog has to ask for.
        db->rekey(QStringLiteral("altrove"));
        db->execute(kAddWorker, {QStringLiteral("A7"), QStringLiteral("Esposito"), QStringLiteral("Gennaro"),
                                 QStringLiteral("SPSGNR75B02F839X"), QStringLiteral("Escavatorista")});
        db->execute(kAddWorker, {QStringLiteral("M1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"),
                                 QStringLiteral("BNCLCU80A01H501U"), QStringLiteral("Autista")});
        QVERIFY(db->useWriteAheadLog());
    }
    app::ImportDialog dialog(*store::ImportProfile::forKey(QStringLiteral("imppersonale")));
    // The scripted password prompt will answer with the other file's password.
    prompts_->expectPassword(QStringLiteral("altrove"));
    QVERIFY(dialog.loadDatabase(otherFile));
    // A7 is new, and M1 duplicates the seeded worker. With update not chosen, the duplicate is
    // skipped.
    QCOMPARE(statuses(dialog.planned()), QStringLiteral("ND"));
    prompts_->expect(QStringLiteral("information"));
    QVERIFY(dialog.importRows());
    QCOMPARE(dialog.report().added, 1);
    QCOMPARE(dialog.report().skipped, 1);
    const auto worker = store::DataStore::work().selectOne(kWorker, {QStringLiteral("Esposito")});
    QVERIFY(worker);
    // The role name is resolved against the local QUALIFICA table.
    QCOMPARE(worker->text(QStringLiteral("RUOLO")), QStringLiteral("Escavatorista"));
    QCOMPARE(worker->text(QStringLiteral("MATRICOLA")), QStringLiteral("A7"));

    // The file in use is not another installation.
    prompts_->expect(QStringLiteral("warning"));
    // Loading the file in use is refused with a warning.
    QVERIFY(!dialog.loadDatabase(store::DataStore::workPath(root_->dataRoot())));
}

void ImportTest::sourceOfAnotherLayoutIsRefusedClearly() {
    const QString old = out_->filePath(QStringLiteral("vecchio.qmt"));
    {
        // Create mode makes a new file whose ANAPERSONALE lacks MATRICOLA, and the error must name
        // that column.
        auto db = store::Database::open(old, TestDataRoot::defaultPassword(), store::Database::OpenMode::Create);
        db->executeScript(QStringLiteral("CREATE TABLE ANAPERSONALE (CODICE INTEGER, COGNOME TEXT)"));
    }
    app::ImportDialog dialog(*store::ImportProfile::forKey(QStringLiteral("imppersonale")));
    prompts_->expect(QStringLiteral("error"));
    QVERIFY(!dialog.loadDatabase(old));
    QVERIFY(prompts_->last().text.contains(QStringLiteral("mancano le colonne MATRICOLA della tabella ANAPERSONALE")));

    // A file that is not a database at all.
    QFile text(out_->filePath(QStringLiteral("testo.qmt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("non un database");
    text.close();
    // The password prompt gets the scripted answer std::nullopt, and the load fails.
    prompts_->expectPassword(std::nullopt);
    QVERIFY(!dialog.loadDatabase(text.fileName()));
}

void ImportTest::hostileFilesAreReadInOnePassOrRefusedAtOnce_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("expected");  // the rows' statuses; empty: the file is refused
    QTest::addColumn<QString>("said");      // in the refusal, or in the rows' reasons

    // The noise comes from a fixed seed, so every run gets the same bytes. fillRange writes size/4
    // 32-bit words, and 1300 × 1024 divides by 4.
    QByteArray noise(1300 * 1024, Qt::Uninitialized);
    QRandomGenerator random(26);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    // Each row puts its kind's signature bytes before the noise or text, and the refusal must name
    // that kind.
    QTest::newRow("ZIP archive of 1.3 MB") << QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + noise << QString()
                                           << "«ostile.csv» non è un file CSV: è un archivio ZIP";
    QTest::newRow("PDF") << QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj\n") << QString()
                         << "«ostile.csv» non è un file CSV: è un documento PDF";
    QTest::newRow("NUL bytes") << QByteArray("Sostanza;Produttore\nCemento") + '\0' + QByteArray(";Buzzi\n")
                               << QString() << "contiene dati binari";
    QTest::newRow("binary without a signature") << noise.left(4096) << QString() << "contiene dati binari";
    QTest::newRow("UTF-16 text") << QByteArray("\xff\xfeS\0;\0P\0\n\0", 10) << QString() << "UTF-16";

    // Line ends of every kind, the old Macintosh's alone included.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        // Five line ends and three records: the quoted "Calce" field runs over two lines. Each
        // row's name carries the hex of its line end.
        const QByteArray csv = QByteArray("Sostanza;Produttore") + end + "Cemento;Buzzi" + end + "\"Calce" + end +
                               "idrata\";X" + end + "Gesso;Knauf" + end;
        QTest::newRow(qPrintable(QStringLiteral("line ends %1").arg(QString::fromLatin1(end).toUtf8().toHex())))
            << csv << "NNN" << QString();
    }
    // Windows-1252 with an accent is text.
    QTest::newRow("Windows-1252") << QByteArray("Sostanza;Produttore\nMalta;Propriet\xe0 Rossi\n") << "N" << QString();

    // A stray quote on line after line: each line refused once, the good ones kept.
    QByteArray stray = "Sostanza;Produttore\n";
    // One status letter per record, built next to the data.
    QString pattern;
    for (int i = 0; i < 2000; ++i) {
        // A quote opening a field, one inside a field, none.
        stray += (i % 3 == 0   ? "\"Acido forte;X"
                  : i % 3 == 1 ? "Acido \"forte;X"
                               : "Calce;Y") +
                 QByteArray::number(i) + "\n";
        pattern += i % 3 == 2 ? u'N' : u'R';
    }
    QTest::newRow("stray quotes on two lines of three, of 2,000") << stray << pattern << "virgolette fuori posto";
    // A quote that nothing closes takes no more than its own line.
    QTest::newRow("a quote never closed") << QByteArray("Sostanza;Produttore\n\"Acido;X\nB;Y\nC;Z\n") << "RNN"
                                          << "virgolette aperte e mai chiuse";
    QTest::newRow("a quote out of place after a field over two lines")
        << QByteArray("Sostanza;Produttore\n\"A\nB\";X\"y\nC;Z\n") << "RN"
        << "nel record che inizia alla riga 2";
}

void ImportTest::hostileFilesAreReadInOnePassOrRefusedAtOnce() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, expected);
    QFETCH(QString, said);
    // linesRead is a running total, so the difference before and after counts this read only.
    const qint64 before = util::CsvReader::linesRead();
    store::ImportSource::Table table;
    QString error;
    const bool read = store::ImportSource::readCsv(csv, QStringLiteral("ostile.csv"), &table, &error);
    const qint64 lines = util::CsvReader::linesRead() - before;
    if (expected.isEmpty()) {
        QVERIFY(!read);
        QVERIFY2(error.contains(said), qPrintable(error));
        QVERIFY(error.endsWith(QStringLiteral("Nulla è stato importato.")));
        QCOMPARE(lines, 0);  // refused before any parsing
        return;
    }
    QVERIFY2(read, qPrintable(error));
    // Each line is read once, however many of them are faulty.
    const QByteArray lineEnd = csv.contains('\n') ? "\n" : "\r";
    QCOMPARE(lines, qint64(csv.count(lineEnd)));
    QCOMPARE(table.headings, (QStringList{QStringLiteral("Sostanza"), QStringLiteral("Produttore")}));
    const QList<PlannedRow> plan =
        store::RegistryImport(store::DataStore::work(), *store::ImportProfile::forKey(QStringLiteral("impsostanzeper")))
            .plan(store::ImportSource::rowsOf(table, {QStringLiteral("SOSTANZA"), QStringLiteral("PRODUTTORE")}));
    QCOMPARE(statuses(plan), expected);
    QStringList reasons;
    for (const PlannedRow& row : plan) {
        reasons << row.reason;
    }
    QVERIFY2(reasons.join(u'|').contains(said), qPrintable(reasons.join(u'|')));
    if (csv.contains("idrata")) {  // a line break inside quotes, written with the file's line end
        // Whatever the file's line end, the value holds a single \n.
        QCOMPARE(plan.at(1).values.value(QStringLiteral("SOSTANZA")).toString(), QStringLiteral("Calce\nidrata"));
    }
}

void ImportTest::aCancelledImportLeavesTheTableAsBefore() {
    QByteArray csv = "Ragione sociale;Partita IVA\n";
    for (int i = 0; i < 1000; ++i) {
        // VAT numbers run from 20000000000 to 20000000999: eleven digits, all different and none
        // equal to the seeded client's.
        csv += "Cliente " + QByteArray::number(i) + ";" + QByteArray::number(20000000000LL + i) + "\n";
    }
    QFile file(out_->filePath(QStringLiteral("mille.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    const int clients = store::DataStore::work().scalar(kClientCount).toInt();

    app::ImportDialog dialog(*store::ImportProfile::forKey(QStringLiteral("impclienti")));
    // This spy sees the reading and the check.
    QSignalSpy reading(&dialog, &app::ImportDialog::progressed);
    QVERIFY(dialog.loadCsv(file.fileName()));
    QVERIFY(!reading.isEmpty());  // the reading and the check reported their progress
    QCOMPARE(statuses(dialog.planned()), QString(1000, u'N'));

    // The user presses "Annulla" as soon as the import shows how far it got.
    QSignalSpy importing(&dialog, &app::ImportDialog::progressed);
    bool pressed = false;
    // The handler clicks Annulla on the first progress signal only. It stays connected afterwards.
    connect(&dialog, &app::ImportDialog::progressed, &dialog, [&dialog, &pressed] {
        if (!pressed) {
            pressed = true;
            auto* progress = dialog.findChild<QProgressDialog*>(QStringLiteral("avanzamento"));
            QVERIFY(progress && progress->isVisible());
            child<QPushButton>(progress, QStringLiteral("annulla"))->click();
        }
    });
    // importRows returns false when cancelled.
    QVERIFY(!dialog.importRows());
    QVERIFY(pressed);
    // The client count is unchanged, the summary says nothing was written, and the import button
    // is enabled again.
    QCOMPARE(importing.size(), 1);  // the work stopped at the step after the press
    QCOMPARE(store::DataStore::work().scalar(kClientCount).toInt(), clients);
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("riepilogo"))->text(),
             QStringLiteral("Importazione annullata: nulla è stato scritto."));
    QVERIFY(child<QPushButton>(&dialog, QStringLiteral("importa"))->isEnabled());

    // Not cancelled, the same import writes every row.
    pressed = true;
    prompts_->expect(QStringLiteral("information"));
    QVERIFY(dialog.importRows());
    // Every one of the 1,000 rows is added, and no prompt other than the expected information is
    // shown.
    QCOMPARE(dialog.report().added, 1000);
    QCOMPARE(store::DataStore::work().scalar(kClientCount).toInt(), clients + 1000);
}

QTEST_MAIN(ImportTest)
#include "tst_import.moc"
