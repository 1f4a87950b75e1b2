#pragma once

#include <QRectF>

class QPagedPaintDevice;
class QPainter;

namespace output {

class ReportDocument;
struct PageBand;

// Paints a paginated document's pages, each with its page header and footer.
class PagePainter {
public:
    explicit PagePainter(const ReportDocument& document);

    // Every page onto a painter open on a paged device whose pages are A4 with the origin at the
    // paper's corner; a new device page per page.
    void paintAll(QPainter& painter, QPagedPaintDevice& device) const;
    // One page (from 0), in layout pixels.
    void paintPage(QPainter& painter, int page) const;

private:
    void paintContentsNumbers(QPainter& painter, int page) const;
    void paintBands(QPainter& painter, int page) const;
    void paintBand(QPainter& painter, const PageBand& band, const QRectF& rect, int page) const;

    const ReportDocument& document_;
};

}  // namespace output
