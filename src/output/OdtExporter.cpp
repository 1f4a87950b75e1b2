/*
 * Writes a report document to an .odt file through a QSaveFile, so the file at path is replaced
 * only when the commit succeeds. It takes an editable copy of the text, works out how many points
 * one document unit is, and fills the page description from the fixed A4 geometry and from the
 * document's bands. It then hands both to the OpenDocument writer. Failing to open, write or
 * commit returns the same Italian message naming the path.
 */
#include "output/OdtExporter.h"

#include <QDir>
#include <QSaveFile>
#include <QTextDocument>

#include "output/OdfTextWriter.h"
#include "output/PageGeometry.h"
#include "output/ReportDocument.h"
#include "output/ReportStyle.h"
#include "util/ProgramName.h"

namespace output {

namespace {

QString cannotWrite(const QString& path) {
    return QStringLiteral(
               "Impossibile scrivere il documento \"%1\": controllare che la cartella esista e che il "
               "file non sia aperto in un altro programma.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

OutputResult OdtExporter::write(const ReportDocument& document, const QString& path) {
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        return {cannotWrite(path)};
    }
    const std::unique_ptr<QTextDocument> copy = document.editableCopy();
    // One document unit is unitScale layout pixels, and a pixel at layoutDpi is 72/layoutDpi
    // points; for example, a scale of 1.5 at 300 dpi gives 1.5 × 72 / 300 = 0.36 points per unit.
    const qreal pointsPerUnit = document.unitScale() * 72.0 / ReportDocument::layoutDpi;
    OdfTextWriter::Page page;
    page.paperMm = PageGeometry::paper;
    page.marginsMm = QMarginsF(PageGeometry::left, PageGeometry::top, PageGeometry::right, PageGeometry::bottom);
    page.header = document.pageHeader;
    page.footer = document.pageFooter;
    page.bandsOnFirstPage = document.bandsOnFirstPage;
    page.bandPt = ReportStyle::bandPt;
    const QByteArray bytes =
        OdfTextWriter(*copy, pointsPerUnit, page).package(document.documentName, util::programTitle());
    // A short write counts as a failure too; without commit the file at path is left as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return {cannotWrite(path)};
    }
    return {};
}

}  // namespace output
