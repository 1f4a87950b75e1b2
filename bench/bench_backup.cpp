// Measures a backup (online copy of both files, writing, reading back and checking) of a work
// database ten times a busy firm's: 5,000 clients, 2,000 workers with 20,000 course and DPI rows,
// 1,000 POS with their activities and workers; and the import of a CSV file of 5,000 clients.
//
//   build/bench/bench_backup
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "TestDataRoot.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "store/ImportProfile.h"
#include "store/ImportSource.h"
#include "store/RegistryImport.h"
#include "store/Transaction.h"

namespace {

// Fills the work database to the size the header gives: 5,000 clients, 2,000 workers with five
// course rows and five DPI rows each (20,000 rows in all), and 1,000 POS with ten activities and
// ten workers each. Every insert runs inside one transaction, committed only after the last one.
void fill(store::Database& db) {
    store::Transaction transaction(db);
    for (int i = 1; i <= 5000; ++i) {
        // Both Partita IVA and codice fiscale are the client's number zero-padded to 11 digits, so
        // client 42 gets 00000000042 in both.
        db.execute(
            "INSERT INTO ANACLIENTI (RAG_SOCIALE, PART_IVA, COD_FISCALE, VIA, COD_COMUNE, COD_PROVINCIA, CAP, "
            "N_TEL_1, EMAIL_1, eliminato) VALUES (?, ?, ?, 'Via Roma 1', 'MILANO', 'MI', '20100', "
            "'02 1234567', 'info@esempio.it', 0)",
            {QStringLiteral("Cliente %1 S.r.l.").arg(i), QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')),
             QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'))});
    }
    for (int i = 1; i <= 2000; ++i) {
        db.execute(
            "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, COD_FISCALE, DATA_NASCITA, ID_Q) "
            "VALUES (?, ?, 'Mario', ?, '1980-01-01', 1)",
            {QStringLiteral("M%1").arg(i), QStringLiteral("Cognome%1").arg(i), QStringLiteral("CF%1").arg(i)});
        // The new worker's id links the five course rows and five DPI rows below, so it is read
        // before any other insert runs.
        const qint64 worker = db.lastInsertId();
        for (int k = 0; k < 5; ++k) {
            db.execute(
                "INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, data_corso) VALUES (?, "
                "'Formazione lavoratori - rischio alto', 'Modulo specifico', '2023-05-10')",
                {worker});
            db.execute(
                "INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi) VALUES (?, 'Casco', "
                "'Protezione del capo', 'Sempre in cantiere', '2024-01-15')",
                {worker});
        }
    }
    for (int i = 1; i <= 1000; ++i) {
        // For i = 1 the code is EA17.002 (17 + 1/200 = 17, then 1 % 200 + 1 = 2 padded to three
        // digits). For i = 199 it is EA17.200, for i = 200 it is EA18.001, and for i = 1000 it is
        // EA22.001. No two of the 1,000 codes are the same.
        const QString code = QStringLiteral("EA%1.%2").arg(17 + i / 200).arg(i % 200 + 1, 3, 10, QLatin1Char('0'));
        // Each POS gets a generali row carrying the same work code as its pos column.
        db.execute("INSERT INTO generali (Cod_Lavoro, Descrizione, Oggetto) VALUES (?, 'Lavoro', 'Ristrutturazione')",
                   {code});
        db.execute("INSERT INTO POS (pos, azienda, committente) VALUES (?, 'Alfa', 'Cliente 1 S.r.l.')", {code});
        // This POS id keys its ten activity rows and ten worker links.
        const qint64 pos = db.lastInsertId();
        for (int k = 1; k <= 10; ++k) {
            db.execute("INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) VALUES (?, ?, ?)",
                       {pos, k, QString::number(k)});
            // Worker ids cycle within 1 to 2000. For i = 1 and k = 1 the id is (10 + 1) % 2000 + 1
            // = 12.
            db.execute("INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, 'Muratore')",
                       {pos, (i * 10 + k) % 2000 + 1});
        }
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // installData lays the test data out under a root of its own, and the store opens there with
    // the default test password.
    TestDataRoot data;
    data.installData();
    const QString root = data.dataRoot();
    const QString password = TestDataRoot::defaultPassword();
    store::DataStore::open(root, password);
    // Rows go into the work database of the store just opened, so the backup below copies them.
    fill(store::DataStore::work());

    // The backup file lives in a temporary folder, which is removed when out leaves scope at the
    // end of main.
    QTemporaryDir out;
    const QString target = QDir(out.path()).filePath(QStringLiteral("bench.vbk"));
    QElapsedTimer clock;
    clock.start();
    // Only the write is timed. The size printed is the work database file at workPath, in whole
    // KB.
    store::BackupWriter::write({root, password, {}}, target);
    std::printf("backup of %lld KB of data, checked: %lld ms (target: 3000 ms)\n",
                static_cast<long long>(QFileInfo(store::DataStore::workPath(root)).size() / 1024),
                static_cast<long long>(clock.elapsed()));

    // The header row names the columns guessMapping matches to the client profile. Each row holds
    // a name, an 11-digit VAT number from 90000000001 upward, the city, address, phone and e-mail,
    // separated by semicolons.
    QByteArray csv = "Ragione sociale;Partita IVA;Comune;Indirizzo;Telefono;E-mail\n";
    for (int i = 1; i <= 5000; ++i) {
        csv += QStringLiteral("Nuovo cliente %1 S.n.c.;%2;ROMA;Via Appia %1;06 555%1;cliente%1@esempio.it\n")
                   .arg(i)
                   .arg(90000000000LL + i)
                   .toUtf8();
    }
    // Restarting the clock leaves out building the CSV text. The time covers reading, mapping,
    // planning and applying it.
    clock.restart();
    const store::ImportProfile& profile = *store::ImportProfile::forKey(QStringLiteral("impclienti"));
    store::ImportSource::Table table;
    QString error;
    store::ImportSource::readCsv(csv, QStringLiteral("clienti.csv"), &table, &error);
    store::RegistryImport import(store::DataStore::work(), profile);
    // plan receives the rows as laid out by the guessed mapping. apply then writes them with
    // duplicates skipped, and report.added counts the rows it wrote.
    const auto plan =
        import.plan(store::ImportSource::rowsOf(table, store::ImportSource::guessMapping(table, profile)));
    const store::ImportReport report = import.apply(plan, store::RegistryImport::Duplicates::Skip);
    std::printf("import of 5,000 CSV rows (%d added): %lld ms (target: 2000 ms)\n", report.added,
                static_cast<long long>(clock.elapsed()));
    // The store is closed before returning.
    store::DataStore::close();
    return 0;
}
