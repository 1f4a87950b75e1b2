// Measures "Nuovo POS da questo" on a full-size POS: 40 workers with their emergency teams, 30
// activities, 60 risk cards, 20 substances with 10 phrases each, noise and vibration groups. Each
// run copies the same POS into the next work code of its year, in one transaction; five runs.
//
//   build/bench/bench_poscopy [FOLDER]   (FOLDER: keep the copy's POS as copia.pdf and copia.odt)
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

#include "PosFixture.h"
#include "TestDataRoot.h"
#include "output/OdtExporter.h"
#include "output/PdfExporter.h"
#include "output/PosPrintAssembly.h"
#include "output/Report.h"
#include "output/ReportDocument.h"
#include "store/DataStore.h"
#include "store/PosCopy.h"
#include "store/PosRevisions.h"

namespace {

qint64 median(QList<qint64> times) {
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    TestDataRoot root;
    root.openStore();
    store::Database& db = store::DataStore::work();

    PosFixture::Options options;
    options.workCode = QStringLiteral("ES26.001");
    options.workers = 40;
    options.activities = 30;
    options.cards = 60;
    options.substances = 20;
    options.phrasesPerSubstance = 10;
    const PosFixture fixture = PosFixture::build(db, options);

    QList<qint64> times;
    QString last;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        const store::PosCopy::Result result = store::PosCopy::run(db, fixture.workCode, 2026);
        times << clock.elapsed();
        if (!result.ok()) {
            std::fprintf(stderr, "the copy was refused: %s\n", qPrintable(result.refusal));
            return 1;
        }
        last = result.workCode;
    }
    std::printf(
        "Nuovo POS da questo (%s, full-size POS): median %lld ms of 5 runs, slowest %lld ms "
        "(target: 200 ms)\n",
        qPrintable(last), static_cast<long long>(median(times)),
        static_cast<long long>(*std::max_element(times.cbegin(), times.cend())));

    if (argc > 1) {
        // The copy as printed, with two revisions, to look at.
        const QDir out(QString::fromLocal8Bit(argv[1]));
        const auto source = output::PosPrintAssembly::forWork(db, last);
        store::PosRevisions::record(db, source->idpos, QDate(2026, 3, 2), QStringLiteral("Nuova gru a torre"),
                                    QStringLiteral("Ing. Paolo Mancuso"));
        store::PosRevisions::record(db, source->idpos, QDate(2026, 5, 4),
                                    QStringLiteral("Subentra l'impresa Bellè per gli impianti"), QString());
        const auto pos = output::PosPrintAssembly::posReport(db, *source)->build();
        output::PdfExporter::write(*pos, out.filePath(QStringLiteral("copia.pdf")));
        output::OdtExporter::write(*pos, out.filePath(QStringLiteral("copia.odt")));
    }
    store::DataStore::close();
    return 0;
}
