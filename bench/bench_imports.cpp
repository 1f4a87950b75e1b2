// Measures the reading of hostile CSV files picked for a registry import: 16,000 lines with a stray
// quote on each (read in one pass, each refused with its line) and a 1.3 MB ZIP archive picked as
// a CSV (refused before any parsing); then the check of 16,000 good rows against the registry.
//
//   build/bench/bench_imports
#include <QCoreApplication>
#include <QRandomGenerator>

#include "BenchMeasure.h"
#include "TestDataRoot.h"
#include "store/DataStore.h"
#include "store/ImportProfile.h"
#include "store/ImportSource.h"
#include "store/RegistryImport.h"

namespace {

constexpr int kLines = 16000;
constexpr int kRuns = 5;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    TestDataRoot data;
    data.openStore();
    const store::ImportProfile& profile = *store::ImportProfile::forKey(QStringLiteral("impclienti"));

    QByteArray stray = "Ragione sociale;Partita IVA;Comune\n";
    QByteArray good = stray;
    for (int i = 0; i < kLines; ++i) {
        stray += "Impresa \"Edile " + QByteArray::number(i) + ";" + QByteArray::number(10000000000LL + i) + ";Roma\n";
        good += "Impresa Edile " + QByteArray::number(i) + ";" + QByteArray::number(10000000000LL + i) + ";Roma\n";
    }
    QByteArray zip(1300 * 1024, Qt::Uninitialized);
    QRandomGenerator(26).fillRange(reinterpret_cast<quint32*>(zip.data()), zip.size() / 4);
    zip.replace(0, 4, "PK\x03\x04");

    store::ImportSource::Table table;
    QString error;
    bench::measure("16,000 lines with a stray quote, read", "well under 1 s", kRuns,
                   [&] { store::ImportSource::readCsv(stray, QStringLiteral("ostile.csv"), &table, &error); });
    bench::measure("1.3 MB ZIP picked as CSV, refused", "well under 1 s", kRuns,
                   [&] { store::ImportSource::readCsv(zip, QStringLiteral("ostile.csv"), &table, &error); });
    bench::measure("16,000 good rows, read and checked", "under 1 s", kRuns, [&] {
        store::ImportSource::readCsv(good, QStringLiteral("clienti.csv"), &table, &error);
        store::RegistryImport(store::DataStore::work(), profile)
            .plan(store::ImportSource::rowsOf(table, store::ImportSource::guessMapping(table, profile)));
    });
    return 0;
}
