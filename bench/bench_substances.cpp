// Measures the substances registry and the exposure calculators: opening the substance window on
// 2,000 substances with 10 phrases each, shown and painted, then opening one substance with its
// phrases; and recomputing the noise calculator of a role with 20 activities after an edit.
// The 200 ms target holds for an opening at best; the first opening of the run also loads the
// program's icons, fonts and styles (about twice as long), which every window's first opening pays
// once, so both are printed. The window's reads alone are printed too: a few milliseconds of it.
//
//   build/bench/bench_substances
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "BenchMeasure.h"
#include "FakeWindowHost.h"
#include "TestDataRoot.h"
#include "pos/ExposureTable.h"
#include "pos/NoiseCalculatorDialog.h"
#include "registries/SubstanceWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/SubstanceRegistry.h"
#include "store/Transaction.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/SystemSeams.h"

namespace {

const char* const kAdd = "INSERT INTO SOSTANZEPER (SOSTANZA, tipologia, PRODUTTORE, PITTOGRAMMI) VALUES (?, ?, ?, ?)";
const char* const kLink = "INSERT INTO SOSTANZEPER_FRASI (ID_S, ID_F) VALUES (?, ?)";
const char* const kPhraseCount = "SELECT count(*) FROM FRASI_RISCHIO";
constexpr int kSubstances = 2000;
constexpr int kPhrases = 10;
constexpr int kRuns = 5;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    util::installSystemSeams();
    TestDataRoot data;
    data.openStore();
    store::Database& db = store::DataStore::work();
    const int catalogue = db.scalar(kPhraseCount).toInt();
    {
        store::Transaction transaction(db);
        for (int i = 0; i < kSubstances; ++i) {
            db.execute(kAdd, {QStringLiteral("Sostanza d'esempio n. %1").arg(i), QStringLiteral("Preparato"),
                              QStringLiteral("Produttore %1").arg(i % 60), QStringLiteral("GHS02 GHS07")});
            const qint64 id = db.lastInsertId();
            for (int p = 0; p < kPhrases; ++p) {
                db.execute(kLink, {id, 1 + (i * 7 + p * 13) % catalogue});
            }
        }
        transaction.commit();
    }

    // What the window reads on opening, without any widget: the rest of its time is the list,
    // the two lists of names and producers and the first paint.
    bench::measure("substance window's reads alone (names, producers, list)", "part of the 200 ms", 5, [&db] {
        (void)store::SubstanceRegistry::names(db);
        (void)store::SubstanceRegistry::producers(db);
        (void)store::SubstanceRegistry::rows(db);
    });

    FakeWindowHost host;
    host.childArea()->resize(1600, 1000);
    qint64 best = -1, first = -1, bestOpen = -1;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        registries::SubstanceWindow* window = registries::SubstanceWindow::showInFrame();
        host.childArea()->repaint();
        QCoreApplication::processEvents();
        const qint64 elapsed = clock.elapsed();
        best = best < 0 ? elapsed : std::min(best, elapsed);
        first = first < 0 ? elapsed : first;
        clock.restart();
        window->openRow(window->list()->rows().at(run * 100));
        host.childArea()->repaint();
        QCoreApplication::processEvents();
        const qint64 opened = clock.elapsed();
        bestOpen = bestOpen < 0 ? opened : std::min(bestOpen, opened);
        host.childArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    std::printf(
        "substance window with %d substances x %d phrases opened: %lld ms the first time, %lld ms at best of "
        "%d (target: 200 ms); one substance with its phrases shown: %lld ms at best\n",
        kSubstances, kPhrases, static_cast<long long>(first), static_cast<long long>(best), kRuns,
        static_cast<long long>(bestOpen));

    pos::NoiseCalculatorDialog dialog(db, 1, QStringLiteral("Carpentiere"));
    for (int i = 0; i < 20; ++i) {
        dialog.table()->addEntry(QStringLiteral("Attività %1").arg(i), {70.0 + i, 0.4, 120.0 + i});
    }
    constexpr int kEdits = 200;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kEdits; ++i) {
        dialog.table()->item(i % 20, 1)->setText(QStringLiteral("%1,5").arg(80 + i % 10));  // recomputes
    }
    std::printf("noise calculator of 20 activities recomputed after an edit: %.3f ms each (target: 5 ms)\n",
                static_cast<double>(clock.nsecsElapsed()) / 1e6 / kEdits);
    return 0;
}
