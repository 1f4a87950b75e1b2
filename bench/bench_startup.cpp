// Measures the start-up path after the splash's second: opening both databases and loading the
// main window with its works tree, on a data root with 300 works across 10 years.
//
//   build/bench/bench_startup
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "TestDataRoot.h"
#include "app/MainWindow.h"
#include "store/DataStore.h"
#include "store/Transaction.h"
#include "util/RecordFile.h"
#include "util/widgets/SystemSeams.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    util::installSystemSeams();
    TestDataRoot data;
    data.installData();
    const QString root = data.dataRoot();
    // The acceptance file is written before the clock starts, so writing it is never part of the
    // measured time.
    util::RecordFile::writeText(QDir(root).filePath(QStringLiteral("accetta.ini")), QStringLiteral("Accettato"));
    const QString password = TestDataRoot::defaultPassword();

    // The archive is seeded in an open of its own and closed again, so the timed open below starts
    // from closed databases, as a real start does.
    store::DataStore::open(root, password);
    {
        store::Database& db = store::DataStore::work();
        store::Transaction transaction(db);
        db.execute("INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES ('Edilizia Alfa Srl', 'EA', 0)");
        // Ten years of 30 works each give the 300 works; the codes run from EA17.001 to EA26.030,
        // the number padded to three digits.
        for (int year = 17; year <= 26; ++year) {
            for (int n = 1; n <= 30; ++n) {
                db.execute("INSERT INTO generali (Cod_Lavoro, Descrizione) VALUES (?, ?)",
                           {QStringLiteral("EA%1.%2").arg(year).arg(n, 3, 10, QLatin1Char('0')),
                            QStringLiteral("Ristrutturazione edificio n. %1").arg(n)});
            }
        }
        transaction.commit();
    }
    store::DataStore::close();

    QElapsedTimer clock;
    clock.start();
    // The clock covers both the database open and the window, so the window's share is the
    // difference printed last.
    store::DataStore::open(root, password);
    const qint64 opened = clock.elapsed();
    auto* window = new app::MainWindow(false);
    window->showMaximized();
    // Processing events lets the maximized window lay out and paint before the clock is read.
    QCoreApplication::processEvents();
    const qint64 shown = clock.elapsed();
    std::printf("databases opened: %lld ms\nmain window with 300 works shown: %lld ms (target: 500 ms)\n",
                static_cast<long long>(opened), static_cast<long long>(shown));
    std::printf("main window load alone: %lld ms (target: 300 ms)\n", static_cast<long long>(shown - opened));
    delete window;
    return 0;
}
