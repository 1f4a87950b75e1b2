// Measures the registry lists: each list opened on 5,000 records (shown and painted), a "Ricerca"
// keystroke narrowing the client list, and the printed worker list of 500 workers written to PDF.
//
//   build/bench/bench_lists
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "FakeWindowHost.h"
#include "TestDataRoot.h"
#include "output/WorkerListReport.h"
#include "output/widgets/ReportOutput.h"
#include "registries/RegistryListWindow.h"
#include "registries/RegistryLists.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/Transaction.h"
#include "util/widgets/SystemSeams.h"

namespace {

// Clients bind eliminato per row, so some of them are stored as deleted. Firms and self-employed
// are always inserted with eliminato 0.
const char* const kAddClient =
    "INSERT INTO ANACLIENTI (RAG_SOCIALE, N_TEL_1, N_FAX_1, EMAIL_1, SITO_WEB, COD_COMUNE, PART_IVA, eliminato) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kAddFirm =
    "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, N_TEL_1, EMAIL_1, COD_COMUNE, PART_IVA, eliminato) "
    "VALUES (?, ?, ?, ?, ?, ?, 0)";
const char* const kAddSubcontractor =
    "INSERT INTO ANAFORNITORI (RAG_SOCIALE, N_TEL_1, EMAIL_1, qualifica, COD_COMUNE, PART_IVA, eliminato) "
    "VALUES (?, ?, ?, ?, ?, ?, 0)";
// Worker roles go in first, so ID_Q values 1 + i % 6 cycle over the six roles added in fill.
const char* const kAddRole = "INSERT INTO QUALIFICA (QUALIFICA) VALUES (?)";
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_CESSAZIONE, TEL1, CELLULARE, COMUNE, PROV, VIA, "
    "CAP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Each registry gets 5,000 records, and each list measure keeps the best of five runs.
constexpr int kRecords = 5000;
constexpr int kRuns = 5;
// Some towns and surnames hold an apostrophe, as in FORLI' and D'Angelo.
const char* const kComuni[] = {"MILANO", "TORINO", "FORLI'", "SAN DONA' DI PIAVE", "ROMA", "NAPOLI", "BARI"};
const char* const kSurnames[] = {"Rossi", "Bianchi", "D'Angelo", "Esposito", "Colombo", "Ricci", "Marino", "Greco"};

void fill(store::Database& db) {
    store::Transaction transaction(db);
    for (int i = 0; i < 6; ++i) {
        db.execute(kAddRole, {QStringLiteral("Mansione %1").arg(i)});
    }
    for (int i = 0; i < kRecords; ++i) {
        // Records cycle through 7 towns and 8 surnames independently. Record 9, for example, is in
        // FORLI' with surname Bianchi (9 % 7 = 2, 9 % 8 = 1).
        const QString comune = QString::fromLatin1(kComuni[i % 7]);
        const QString surname = QString::fromLatin1(kSurnames[i % 8]);
        // VAT numbers step by 7919 from 10000000000, so record 2 gets 10000015838 and record 4999
        // gets 10039587081. Record i uses the same number in all four registries.
        const QString vat = QStringLiteral("%1").arg(10000000000LL + i * 7919LL);
        db.execute(kAddClient,
                   {QStringLiteral("%1 Costruzioni n. %2").arg(surname).arg(i), QStringLiteral("02 %1").arg(i),
                    QStringLiteral("02 9%1").arg(i), QStringLiteral("info%1@esempio.it").arg(i),
                    QStringLiteral("www.esempio%1.it").arg(i), comune, vat, i % 50 == 0 ? -1 : 0});
        // Firm work codes are i % 100 padded to two digits, so record 7 gets 07 and record 107
        // does too.
        db.execute(kAddFirm,
                   {QStringLiteral("%1 Impresa n. %2").arg(surname).arg(i),
                    QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0')), QStringLiteral("06 %1").arg(i),
                    QStringLiteral("posta%1@impresa.it").arg(i), comune, vat});
        db.execute(kAddSubcontractor,
                   {QStringLiteral("%1 Autonomo n. %2").arg(surname).arg(i), QStringLiteral("347 %1").arg(i),
                    QStringLiteral("auto%1@esempio.it").arg(i), QStringLiteral("Idraulico"), comune, vat});
        // Every tenth worker has a 2020 leaving date, 500 in all. The others leave in 2100.
        db.execute(kAddWorker, {QString::number(i + 1), surname, QStringLiteral("Nome%1").arg(i), 1 + i % 6,
                                i % 10 == 0 ? QStringLiteral("2020-01-01") : QStringLiteral("2100-01-01"),
                                QStringLiteral("02 %1").arg(i), QStringLiteral("333 %1").arg(i), comune,
                                QStringLiteral("MI"), QStringLiteral("Via Roma %1").arg(i), QStringLiteral("20100")});
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    util::installSystemSeams();
    TestDataRoot data;
    data.openStore();
    store::Database& db = store::DataStore::work();
    fill(db);

    FakeWindowHost host;
    host.childArea()->resize(1600, 1000);
    // Pairs a printed label with the RegistryLists function that opens that list, so all four
    // lists share one timing loop.
    struct List {
        const char* name;
        registries::RegistryListWindow* (*show)();
    };
    const List lists[] = {{"firms (Form7)", &registries::RegistryLists::showCompanies},
                          {"clients (Form14)", &registries::RegistryLists::showClients},
                          {"self-employed (Form11)", &registries::RegistryLists::showSubcontractors},
                          {"workers (Form21)", &registries::RegistryLists::showWorkers}};
    for (const List& list : lists) {
        qint64 best = -1;
        int rows = 0;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer clock;
            clock.start();
            registries::RegistryListWindow* window = list.show();
            host.childArea()->repaint();
            QCoreApplication::processEvents();
            const qint64 elapsed = clock.elapsed();
            best = best < 0 ? elapsed : std::min(best, elapsed);
            // The record count printed is the grid's row count less one, as read on the last run.
            rows = window->grid()->rowCount() - 1;
            // Each run closes the list, so the next run opens it afresh rather than finding it
            // open.
            host.childArea()->closeAllSubWindows();
            QCoreApplication::processEvents();
        }
        std::printf("%s list with %d records opened: %lld ms at best of %d (target: 200 ms)\n", list.name, rows,
                    static_cast<long long>(best), kRuns);
    }

    // Typing "rossi 12" into Ricerca, one key at a time, on the open client list.
    registries::RegistryListWindow* clients = registries::RegistryLists::showClients();
    // The client list finishes opening before any keystroke is timed.
    QCoreApplication::processEvents();
    qint64 slowest = 0;
    QString typed;
    // Each keystroke sets the whole text typed so far: "r", "ro", and so on up to "rossi 12",
    // eight steps in all. The slowest step, repaint and event processing included, is kept.
    for (const QChar c : QStringLiteral("rossi 12")) {
        typed.append(c);
        QElapsedTimer clock;
        clock.start();
        clients->searchBox()->setText(typed);
        host.childArea()->repaint();
        QCoreApplication::processEvents();
        slowest = std::max(slowest, clock.elapsed());
    }
    std::printf("Ricerca on 5,000 clients, slowest of %d keystrokes: %lld ms, %d rows left (target: 30 ms)\n",
                static_cast<int>(typed.size()), static_cast<long long>(slowest), clients->grid()->rowCount() - 1);
    host.childArea()->closeAllSubWindows();

    // The complete worker list of 500 workers to PDF.
    QList<store::DbRow> workers = output::WorkerListReport::readAll(db).mid(0, 500);
    QTemporaryDir dir;
    qint64 bestPdf = -1;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        // A fresh report is made on every run, so each time covers making it, setting its rows and
        // writing the PDF, always to the same file in the temporary folder.
        std::unique_ptr<output::TableReport> report =
            output::WorkerListReport::make(output::WorkerListReport::Variant::Complete);
        report->setRows(workers);
        const output::OutputResult result =
            output::ReportOutput::run(*report, output::OutputMode::Pdf, dir.filePath(QStringLiteral("elenco.pdf")));
        const qint64 elapsed = clock.elapsed();
        // A failed output prints its error and ends the bench with code 1, without printing a
        // time.
        if (!result) {
            std::printf("PDF failed: %s\n", qPrintable(result.error));
            return 1;
        }
        bestPdf = bestPdf < 0 ? elapsed : std::min(bestPdf, elapsed);
    }
    std::printf("printed worker list of %d workers to PDF: %lld ms at best of %d (target: 1000 ms)\n",
                static_cast<int>(workers.size()), static_cast<long long>(bestPdf), kRuns);
    return 0;
}
