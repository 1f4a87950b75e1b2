/*
 * Builds a report's document once and sends it to one output. An exception while building, from
 * the database or otherwise, comes back as an Italian message prefixed "Errore nella preparazione
 * della stampa"; the printer and the exporters return their own results.
 */
#include "output/widgets/ReportOutput.h"

#include <exception>

#include "output/OdtExporter.h"
#include "output/PdfExporter.h"
#include "output/Report.h"
#include "output/ReportDocument.h"
#include "output/widgets/ReportPreview.h"
#include "output/widgets/ReportPrinter.h"
#include "store/DatabaseError.h"

namespace output {

OutputResult ReportOutput::run(Report& report, OutputMode mode, const QString& path, QWidget* parent) {
    std::shared_ptr<ReportDocument> document;
    try {
        document = report.build();
    } catch (const store::DatabaseError& error) {
        // Both catches return before any output is attempted, so a failed build never opens a
        // preview or writes a file.
        return {QStringLiteral("Errore nella preparazione della stampa: %1").arg(error.message())};
    } catch (const std::exception& error) {
        return {QStringLiteral("Errore nella preparazione della stampa: %1").arg(QString::fromLocal8Bit(error.what()))};
    }
    switch (mode) {
        case OutputMode::Preview:
            ReportPreview::open(document, parent);
            return {};
        case OutputMode::Printer:
            return ReportPrinter::print(*document);
        case OutputMode::Odt:
            return OdtExporter::write(*document, path);
        case OutputMode::Pdf:
        // Mail falls through to the PDF exporter, so a mail attachment is always a PDF.
        case OutputMode::Mail:
            break;
    }
    return PdfExporter::write(*document, path);
}

}  // namespace output
