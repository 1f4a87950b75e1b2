#include "output/OdtExporter.h"

#include <QDir>
#include <QSaveFile>
#include <QTextDocument>

#include "output/OdfTextWriter.h"
#include "output/PageGeometry.h"
#include "output/ReportDocument.h"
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
    const qreal pointsPerUnit = document.unitScale() * 72.0 / ReportDocument::layoutDpi;
    const OdfTextWriter::Page page{PageGeometry::paper, QMarginsF(PageGeometry::left, PageGeometry::top,
                                                                  PageGeometry::right, PageGeometry::bottom)};
    const QByteArray bytes =
        OdfTextWriter(*copy, pointsPerUnit, page).package(document.documentName, util::programTitle());
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return {cannotWrite(path)};
    }
    return {};
}

}  // namespace output
