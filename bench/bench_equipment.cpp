// Measures the equipment registry: opening its window on 3,000 items in 8 typologies (the five of
// the program and three of an older program's data), shown and painted; and adding an item to a
// POS, with its check for the same name, make and model, on a POS that already lists 200.
// The first opening of the run also loads icons, fonts and styles: the target is for both.
//
//   build/bench/bench_equipment
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "FakeWindowHost.h"
#include "TestDataRoot.h"
#include "registries/EquipmentWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/PosEquipment.h"
#include "store/Transaction.h"
#include "util/widgets/SystemSeams.h"

namespace {

const char* const kAdd =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A, NUMERO_SERIE, ANNO, MARCATURA_CE, "
    "ID_VERIFICA_TIPO, DATA_VERIFICA, RUMORE_DBA) VALUES (?, ?, ?, ?, ?, ?, ?, -1, ?, ?, ?)";
constexpr int kItems = 3000;
constexpr int kRuns = 5;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    util::installSystemSeams();
    TestDataRoot data;
    data.openStore();
    store::Database& db = store::DataStore::work();
    const QStringList typologies{QStringLiteral("Opere Provvisionali"),
                                 QStringLiteral("Attrezzature"),
                                 QStringLiteral("Veicoli"),
                                 QStringLiteral("Macchine Operatrici"),
                                 QStringLiteral("Impianti"),
                                 QStringLiteral("Ponteggi"),
                                 QStringLiteral("Utensili"),
                                 QStringLiteral("Mezzi di sollevamento")};
    const int codes[] = {1, 2, 3, 4, 5, 1, 2, 4};
    {
        store::Transaction transaction(db);
        for (int i = 0; i < kItems; ++i) {
            const int t = i % typologies.size();
            db.execute(kAdd, {QStringLiteral("Attrezzatura d'esempio n. %1").arg(i / 3),
                              QStringLiteral("Marca %1").arg(i % 40), QStringLiteral("Modello %1").arg(i),
                              typologies.at(t), codes[t], QStringLiteral("SN-%1").arg(i), 2000 + i % 25,
                              i % 4 == 0 ? QVariant(1 + i % 8) : QVariant(), QDate(2024, 1, 1).addDays(i % 700),
                              70.0 + i % 30});
        }
        transaction.commit();
    }

    FakeWindowHost host;
    host.childArea()->resize(1600, 1000);
    qint64 best = -1;
    qint64 first = -1;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        registries::EquipmentWindow::showInFrame();
        host.childArea()->repaint();
        QCoreApplication::processEvents();
        const qint64 elapsed = clock.elapsed();
        best = best < 0 ? elapsed : std::min(best, elapsed);
        first = first < 0 ? elapsed : first;
        host.childArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    std::printf(
        "equipment window with %d items in %d typologies opened: %lld ms the first time, %lld ms at best "
        "of %d (target: 200 ms)\n",
        kItems, static_cast<int>(typologies.size()), static_cast<long long>(first), static_cast<long long>(best),
        kRuns);

    const qint64 idpos = 1;
    for (int id = 1; id <= 200; ++id) {
        store::PosEquipment::add(db, idpos, id);
    }
    QElapsedTimer clock;
    clock.start();
    constexpr int kAdds = 100;
    for (int id = 1001; id < 1001 + kAdds; ++id) {
        store::PosEquipment::add(db, idpos, id);
    }
    std::printf("item added to a POS of 200 items: %.2f ms each (target: 30 ms)\n",
                static_cast<double>(clock.nsecsElapsed()) / 1e6 / kAdds);
    return 0;
}
