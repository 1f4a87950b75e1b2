// Measures the Scadenzario: every deadline over 2,000 workers with 10 courses each and 3,000
// pieces of equipment with their checks, as the window builds it (query and list) and as the
// start-up count reads it. The count and the window's list are read on a thread of their own
// (store::BackgroundRead): the window thread only starts them; the count
// itself is measured too, against the main window's start.
//
//   build/bench/bench_deadlines
#include <QApplication>
#include <QEventLoop>

#include "BenchMeasure.h"
#include "FakeWindowHost.h"
#include "TestDataRoot.h"
#include "registries/DeadlineWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/Deadlines.h"
#include "store/Transaction.h"
#include "util/widgets/SystemSeams.h"

namespace {

// Each worker takes role id 1, and its leaving date is bound per row, so active and ceased workers
// are mixed.
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_CESSAZIONE) VALUES (?, ?, ?, 1, ?)";
const char* const kAddCourse = "INSERT INTO FORMAZIONE (codice_pers, Argomento, data_corso) VALUES (?, ?, ?)";
const char* const kAddItem =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A, ID_VERIFICA_TIPO, DATA_VERIFICA) "
    "VALUES (?, 'Marca', ?, 'Attrezzature', 2, ?, ?)";
// 2,000 workers with 10 courses each give 20,000 course rows. Together with 3,000 items, these are
// what every deadline is worked out from, and each measure runs five times.
constexpr int kWorkers = 2000;
constexpr int kCourses = 10;
constexpr int kItems = 3000;
constexpr int kRuns = 5;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    util::installSystemSeams();
    TestDataRoot data;
    data.openStore();
    store::Database& db = store::DataStore::work();
    // Subjects cycle by course index, so course c of every worker has subject c % 4. Course 5, for
    // example, gets "Addetto primo soccorso gruppi B e C".
    const QStringList subjects{QStringLiteral("Preposto"), QStringLiteral("Addetto primo soccorso gruppi B e C"),
                               QStringLiteral("Corso interno"), QStringLiteral("Dirigente")};
    {
        store::Transaction transaction(db);
        for (int i = 0; i < kWorkers; ++i) {
            db.execute(kAddWorker, {QString::number(i), QStringLiteral("Cognome%1").arg(i), QStringLiteral("Nome"),
                                    i % 20 == 0 ? "2020-01-01" : "2100-01-01"});
            const qint64 worker = db.lastInsertId();
            for (int c = 0; c < kCourses; ++c) {
                // Course dates are 2018-01-01 plus 97·c + i days, so worker 3's course 2 falls 197
                // days after that date.
                db.execute(kAddCourse,
                           {worker, subjects.at(c % subjects.size()), QDate(2018, 1, 1).addDays(97 * c + i)});
            }
        }
        for (int i = 0; i < kItems; ++i) {
            db.execute(kAddItem, {QStringLiteral("Attrezzatura %1").arg(i), QStringLiteral("M%1").arg(i),
                                  i % 3 == 0 ? QVariant() : QVariant(1 + i % 8), QDate(2025, 1, 1).addDays(i % 700)});
        }
        transaction.commit();
    }
    // The date is taken once, so every run of the count uses the same day.
    const QDate today = QDate::currentDate();
    // The first two measures split the count's start-up: taking the opener is the window thread's
    // share, and opening the connection is the count thread's share.
    bench::measure("start-up count: what the window thread does (takes the way to open a connection)", "50 ms", kRuns,
                   [] { (void)store::DataStore::workConnectionOpener(); });
    bench::measure("start-up count: its connection opened, on its own thread", "part of the 500 ms", kRuns,
                   [] { (void)store::DataStore::openWorkConnection(); });
    // The deadlines due are listed with today and 60 as passed. The list's size is read and then
    // discarded.
    bench::measure("start-up count of the deadlines due, on its own thread", "well within the start, 500 ms", kRuns,
                   [&db, today] { (void)store::Deadlines::due(db, today, 60).size(); });
    FakeWindowHost host;
    // The child area gets a large fixed size, so the window lays out and paints its list at that
    // size.
    host.childArea()->resize(1400, 900);
    bench::measure("Scadenzario built and shown, its list read", "300 ms", kRuns, [&host] {
        registries::DeadlineWindow* window = registries::DeadlineWindow::showInFrame();
        host.childArea()->repaint();
        QCoreApplication::processEvents();
        // The list is read on another thread. If it is still loading after the first round of
        // events, a local event loop waits for loaded, so the time includes the read.
        if (window->isLoading()) {
            QEventLoop read;
            QObject::connect(window, &registries::DeadlineWindow::loaded, &read, &QEventLoop::quit);
            read.exec();
        }
        host.childArea()->repaint();
        // Closing every subwindow and processing events lets the next run build the window afresh.
        host.childArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    });
    return 0;
}
