/*
 * Writes a report as a PDF through a QSaveFile. A PDF writer on that file is set to A4 portrait
 * with zero margins at 300 dpi, so the painter's origin is the paper's corner, as the page painter
 * expects. The page painter then draws every page onto it. The writer lives in its own block so
 * that it is gone before the file is committed.
 */
#include "output/PdfExporter.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "output/PagePainter.h"
#include "output/ReportDocument.h"
#include "util/ProgramName.h"

namespace output {

namespace {

constexpr int kPdfDpi = 300;

QString cannotWrite(const QString& path) {
    return QStringLiteral(
               "Impossibile scrivere il file PDF \"%1\": controllare che la cartella esista e che il "
               "file non sia aperto in un altro programma.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

OutputResult PdfExporter::write(const ReportDocument& document, const QString& path) {
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        return {cannotWrite(path)};
    }
    {
        QPdfWriter writer(&file);
        // 300 device dots per inch; the page painter scales from layout pixels by this over the
        // layout resolution.
        writer.setResolution(kPdfDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(document.documentName);
        writer.setCreator(util::programTitle());
        QPainter painter;
        if (!painter.begin(&writer)) {
            // The writing is cancelled, so even a later commit would leave any existing file at
            // path untouched.
            file.cancelWriting();
            return {cannotWrite(path)};
        }
        PagePainter(document).paintAll(painter, writer);
        painter.end();
    }
    // The existing file is replaced only here, once the PDF is complete.
    if (!file.commit()) {
        return {cannotWrite(path)};
    }
    return {};
}

}  // namespace output
