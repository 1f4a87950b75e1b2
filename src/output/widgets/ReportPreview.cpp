/*
 * A print-preview window over a shared report document. The constructor sets up its printer from
 * the document and connects paintRequested to paintPages, which paints every page through
 * PagePainter. open() makes a non-modal instance that deletes itself on close and fills the
 * available screen.
 */
#include "output/widgets/ReportPreview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include "output/PagePainter.h"
#include "output/ReportDocument.h"
#include "output/widgets/ReportPrinter.h"

namespace output {

// Holding the document by shared_ptr keeps it alive for as long as the window, which outlives the
// call to open().
ReportPreview::ReportPreview(std::shared_ptr<const ReportDocument> document, QWidget* parent)
    : QPrintPreviewDialog(parent), document_(std::move(document)) {
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(document_->previewCaption);
    ReportPrinter::prepare(*printer(), *document_);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
}

ReportPreview::~ReportPreview() = default;

ReportPreview* ReportPreview::open(std::shared_ptr<const ReportDocument> document, QWidget* parent) {
    auto* preview = new ReportPreview(std::move(document), parent);
    // Because the window deletes itself on close, the returned pointer is not valid after the
    // window closes.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setModal(false);
    // As large as the screen even where no window manager maximises it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        preview->setGeometry(screen->availableGeometry());
    }
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    preview->show();
    return preview;
}

void ReportPreview::paintPages(QPrinter* printer) {
    QPainter painter;
    // If the painter cannot start on the printer, nothing is painted.
    if (painter.begin(printer)) {
        PagePainter(*document_).paintAll(painter, *printer);
        painter.end();
    }
}

}  // namespace output
