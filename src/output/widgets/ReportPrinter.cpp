/*
 * Prints a report straight to the system's default printer. print finds that printer, lets prepare
 * set up the page, opens a painter on it and leaves the painting of every page to PagePainter. A
 * failure comes back as an OutputResult holding an Italian message, and success comes back as an
 * empty one.
 */
#include "output/widgets/ReportPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "output/PagePainter.h"
#include "output/ReportDocument.h"

namespace output {

OutputResult ReportPrinter::print(const ReportDocument& document) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return {QStringLiteral("Nessuna stampante predefinita: installare una stampante o scegliere un'altra uscita.")};
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // The page is set up before the painter opens the printer, so the first page already uses A4
    // portrait on the full paper.
    prepare(printer, document);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return {QStringLiteral("Impossibile stampare sulla stampante \"%1\".").arg(info.printerName())};
    }
    PagePainter(document).paintAll(painter, printer);
    painter.end();
    return {};
}

void ReportPrinter::prepare(QPrinter& printer, const ReportDocument& document) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(document.documentName);
}

}  // namespace output
