// Measures the printed POS on a full-size work: 40 workers with DPI and courses, 30 activities,
// 60 risk cards, 20 substances with 10 phrases each. Times the POS to PDF (completeness check,
// queries, the duties table, layout and the file) and its risk cards to PDF, three runs each; then
// the POS again with a site layout drawing given as a PDF file (its first page drawn into the POS).
//
//   build/bench/bench_posprint [FOLDER]   (FOLDER: keep pos.pdf and schede.pdf there to look at)
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "PosFixture.h"
#include "TestDataRoot.h"
#include "output/PdfExporter.h"
#include "output/PosPrintAssembly.h"
#include "output/Report.h"
#include "output/ReportDocument.h"
#include "store/DataStore.h"
#include "store/PosSiteData.h"

namespace {

qint64 median(QList<qint64> times) {
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// A layout drawing as a one-page A3 PDF, as an architect's office sends it.
QByteArray layoutDrawing() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A3));
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    const QRect page = painter.viewport();
    painter.setPen(QPen(Qt::black, 10));
    for (int i = 0; i < 200; ++i) {
        painter.drawRect(QRect((i * 397) % page.width(), (i * 211) % page.height(), 800, 500));
    }
    painter.end();
    return bytes;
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
    const std::optional<output::PosPrintSource> source = output::PosPrintAssembly::forWork(db, fixture.workCode);
    if (!source) {
        std::fprintf(stderr, "the generated work has no POS\n");
        return 1;
    }

    QTemporaryDir temporary;
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    QList<qint64> posTimes;
    QList<qint64> cardTimes;
    int posPages = 0;
    int cardPages = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        output::PosPrintAssembly::missing(db, *source);
        const auto pos = output::PosPrintAssembly::posReport(db, *source)->build();
        if (!output::PdfExporter::write(*pos, out.filePath(QStringLiteral("pos.pdf")))) {
            std::fprintf(stderr, "the POS PDF was not written\n");
            return 1;
        }
        posTimes << clock.restart();
        const auto cards = output::PosPrintAssembly::cardsReport(db, *source)->build();
        if (!output::PdfExporter::write(*cards, out.filePath(QStringLiteral("schede.pdf")))) {
            std::fprintf(stderr, "the cards PDF was not written\n");
            return 1;
        }
        cardTimes << clock.elapsed();
        posPages = pos->pageCount();
        cardPages = cards->pageCount();
    }
    std::printf("POS to PDF (%d pages): median %lld ms of 3 runs (target: 2000 ms)\n", posPages,
                static_cast<long long>(median(posTimes)));
    std::printf("risk cards to PDF (%d pages): median %lld ms of 3 runs (target: 2000 ms)\n", cardPages,
                static_cast<long long>(median(cardTimes)));

    store::PosSiteData site = store::PosSiteRecord::load(db, fixture.idpos);
    site.drawingFileName = QStringLiteral("layout.pdf");
    site.drawingChange = store::PosSiteData::DrawingChange::Replace;
    site.drawingData = layoutDrawing();
    store::PosSiteRecord::save(db, fixture.idpos, site);
    QList<qint64> drawingTimes;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        output::PosPrintAssembly::missing(db, *source);
        const auto pos = output::PosPrintAssembly::posReport(db, *source)->build();
        if (!output::PdfExporter::write(*pos, out.filePath(QStringLiteral("pos-planimetria.pdf")))) {
            std::fprintf(stderr, "the POS PDF was not written\n");
            return 1;
        }
        drawingTimes << clock.elapsed();
        posPages = pos->pageCount();
    }
    std::printf("POS with a PDF layout drawing to PDF (%d pages): median %lld ms of 3 runs\n", posPages,
                static_cast<long long>(median(drawingTimes)));
    store::DataStore::close();
    return 0;
}
