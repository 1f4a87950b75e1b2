// Measures the worker window: opening it on 2,000 workers (surname list filled, provinces loaded),
// and showing one worker with 30 courses and 30 DPI (his record and both lists with their deadlines).
//
//   build/bench/bench_workers
#include <QApplication>
#include <QComboBox>

#include "BenchMeasure.h"
#include "FakeWindowHost.h"
#include "TestDataRoot.h"
#include "registries/WorkerWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/Transaction.h"
#include "util/widgets/SystemSeams.h"

namespace {

const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_CESSAZIONE, PROV, COMUNE) "
    "VALUES (?, ?, ?, 1, ?, 'RM', 'Roma')";
const char* const kAddCourse =
    "INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, data_corso) VALUES (?, ?, 'Aggiornamento', ?)";
const char* const kAddDpi =
    "INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi) VALUES (?, ?, ?, ?, ?)";
constexpr int kWorkers = 2000;
constexpr int kRows = 30;
constexpr int kRuns = 5;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    util::installSystemSeams();
    TestDataRoot data;
    data.openStore();
    store::Database& db = store::DataStore::work();
    {
        store::Transaction transaction(db);
        for (int i = 0; i < kWorkers; ++i) {
            // The surname uses i / 2 padded to four digits, so workers 1998 and 1999 share
            // Cognome0999; every tenth worker gets a 2020 cessation date.
            db.execute(kAddWorker, {QString::number(i), QStringLiteral("Cognome%1").arg(i / 2, 4, 10, QChar(u'0')),
                                    QStringLiteral("Nome%1").arg(i), i % 10 == 0 ? "2020-01-01" : "2100-01-01"});
        }
        // The last inserted id is the last worker, the only one given courses and DPI.
        const qint64 busy = db.lastInsertId();
        for (int i = 0; i < kRows; ++i) {
            // Odd rows are Preposto courses and even rows are numbered courses, 40 days apart; the
            // DPI dates are one day apart from the start of 2024.
            db.execute(kAddCourse, {busy, i % 2 ? QStringLiteral("Preposto") : QStringLiteral("Corso %1").arg(i),
                                    QDate(2020, 1, 1).addDays(40 * i)});
            db.execute(kAddDpi, {busy, QStringLiteral("Dispositivo %1").arg(i), QStringLiteral("Protezione"),
                                 QStringLiteral("Uso in cantiere"), QDate(2024, 1, 1).addDays(i)});
        }
        transaction.commit();
    }

    FakeWindowHost host;
    host.childArea()->resize(1600, 1000);
    // The second lambda closes every subwindow, so each run opens the window fresh.
    bench::measure(
        "worker window on 2,000 workers opened", "300 ms", kRuns,
        [&host] {
            registries::RegistryWindow::showInFrame<registries::WorkerWindow>(true);
            host.childArea()->repaint();
            QCoreApplication::processEvents();
        },
        [&host] {
            host.childArea()->closeAllSubWindows();
            QCoreApplication::processEvents();
        });

    auto* window = registries::RegistryWindow::showInFrame<registries::WorkerWindow>(true);
    // (kWorkers - 1) / 2 is 999, the surname shared by the last two workers; the given name
    // Nome1999 then picks out the one holding the 30 courses and 30 DPI.
    const QString surname = QStringLiteral("Cognome%1").arg((kWorkers - 1) / 2, 4, 10, QChar(u'0'));
    bench::measure(
        "one worker with 30 courses and 30 DPI shown", "50 ms", kRuns,
        [window, &surname] {
            // The order matters: the surname is set first so listNames can fill the given-name
            // list, which the given name and loadNamed then use.
            window->surnameBox()->setEditText(surname);
            window->listNames();
            window->givenNameBox()->setEditText(QStringLiteral("Nome%1").arg(kWorkers - 1));
            window->loadNamed();
            QCoreApplication::processEvents();
        },
        [window] { window->dispatch(QStringLiteral("cnuovo")); });
    // The window goes without its closing question.
    delete window;
    return 0;
}
