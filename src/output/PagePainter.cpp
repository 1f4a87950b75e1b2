/*
 * Paints a paginated report one page at a time. paintAll scales layout pixels to the device's
 * resolution and opens a device page per page. paintPage finds the text chunk that holds the page
 * and the page's index within it, shifts the chunk so that page's slice sits at the origin, clips
 * to it and draws it. It then paints the contents-table page numbers in the chunk's coordinates
 * and, with the shift undone, the header and footer bands in page coordinates. Band positions come
 * from the millimetre geometry turned into layout pixels.
 */
#include "output/PagePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>

#include "output/PageGeometry.h"
#include "output/ReportDocument.h"
#include "output/ReportStyle.h"

namespace output {

namespace {

constexpr qreal pointsToPixels(qreal points) {
    // A point is 1/72 inch, so at layoutDpi pixels per inch 8 points make 8 × layoutDpi / 72
    // pixels.
    return points * ReportDocument::layoutDpi / 72.0;
}

}  // namespace

PagePainter::PagePainter(const ReportDocument& document) : document_(document) {}

void PagePainter::paintAll(QPainter& painter, QPagedPaintDevice& device) const {
    // Device dots per layout pixel, per axis; for example, a 300 dpi device and a 100 dpi layout
    // give a scale of 3.
    const qreal scaleX = device.logicalDpiX() / qreal(ReportDocument::layoutDpi);
    const qreal scaleY = device.logicalDpiY() / qreal(ReportDocument::layoutDpi);
    for (int page = 0; page < document_.pageCount(); ++page) {
        // The device already has its first page open, so a new page is asked for only from the
        // second on.
        if (page > 0) {
            device.newPage();
        }
        // Saving and restoring around each page keeps the scale from compounding from one page to
        // the next.
        painter.save();
        painter.scale(scaleX, scaleY);
        paintPage(painter, page);
        painter.restore();
    }
}

void PagePainter::paintPage(QPainter& painter, int page) const {
    const auto [chunk, chunkPage] = document_.locatePage(page);
    const QTextDocument& text = document_.chunk(chunk);
    const QSizeF size = document_.pageSize();
    // The chunk is laid out as one tall strip of equal pages; with a page height of 1000,
    // chunkPage 2 covers y from 2000 to 3000.
    const QRectF area(0, chunkPage * size.height(), size.width(), size.height());
    painter.save();
    // Shifting up by the slice's top puts it at y 0. The clip rectangle and context.clip keep
    // neighbouring pages out.
    painter.translate(0, -area.top());
    painter.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    context.palette.setColor(QPalette::Text, ReportStyle::text());
    text.documentLayout()->draw(&painter, context);
    // This runs before the restore, so the numbers use the same shifted, clipped chunk coordinates
    // as the text.
    paintContentsNumbers(painter, page);
    painter.restore();
    // The bands are painted after the restore, unshifted and unclipped, in page coordinates.
    paintBands(painter, page);
}

// Each number goes at the right of its row's number cell, on the baseline and in the font of the
// entry's title. Painter coordinates are those of the page's chunk here.
void PagePainter::paintContentsNumbers(QPainter& painter, int page) const {
    // Rows pair with headingIds by index, so only as many rows as both the table and the list hold
    // get a number.
    for (const ReportDocument::Contents& contents : document_.contents()) {
        if (!contents.table) {
            continue;
        }
        for (int row = 0; row < contents.headingIds.size() && row < contents.table->rows(); ++row) {
            const QTextBlock block = contents.table->cellAt(row, 1).firstCursorPosition().block();
            // pageOf is compared with page + 1, so it counts from 1. Blocks without a laid-out
            // line are skipped because lineAt(0) needs one.
            if (document_.pageOf(block) != page + 1 || !block.layout() || block.layout()->lineCount() == 0) {
                continue;
            }
            const QRectF rect = block.document()->documentLayout()->blockBoundingRect(block);
            QTextCursor title = contents.table->cellAt(row, 0).firstCursorPosition();
            // A cursor's char format is that of the character before it, so stepping over one
            // character yields the title's own format.
            title.movePosition(QTextCursor::NextCharacter);
            const QTextCharFormat format = title.charFormat();
            QFont font = ReportStyle::font(format.fontPointSize(), format.fontWeight() >= QFont::Bold);
            // A pixel size in layout pixels keeps the number the same size as the laid-out text on
            // any device.
            font.setPixelSize(qRound(pointsToPixels(format.fontPointSize())));
            const QString number = QString::number(document_.contentsPage(contents, row));
            painter.setFont(font);
            painter.setPen(format.foreground().color());
            const qreal width = QFontMetricsF(font).horizontalAdvance(number);
            // The number ends at the cell's right edge: with a right edge of 500 and a width of 20
            // it starts at x 480. Top plus the first line's ascent is that line's baseline.
            painter.drawText(QPointF(rect.right() - width, rect.top() + block.layout()->lineAt(0).ascent()), number);
        }
    }
}

void PagePainter::paintBands(QPainter& painter, int page) const {
    if (page == 0 && !document_.bandsOnFirstPage) {
        return;
    }
    // Millimetres to layout pixels; bands use the fixed page geometry rather than the text layout.
    constexpr qreal mm = ReportDocument::pixelsPerMm();
    const qreal left = PageGeometry::left * mm;
    const qreal right = left + PageGeometry::bodyWidth() * mm;
    QFont font = ReportStyle::font(ReportStyle::bandPt);
    font.setPixelSize(qRound(pointsToPixels(ReportStyle::bandPt)));  // pixels of the layout, whatever the device
    painter.save();
    painter.setFont(font);
    // A 0.5 point rule, drawn under the header text and over the footer text, only for a band with
    // some text.
    const QPen rule(ReportStyle::rule(), pointsToPixels(0.5));
    if (!document_.pageHeader.isEmpty()) {
        paintBand(painter, document_.pageHeader,
                  QRectF(left, PageGeometry::headerTextTop * mm, right - left, PageGeometry::headerTextHeight * mm),
                  page);
        painter.setPen(rule);
        painter.drawLine(QLineF(left, PageGeometry::headerRule * mm, right, PageGeometry::headerRule * mm));
    }
    if (!document_.pageFooter.isEmpty()) {
        painter.setPen(rule);
        painter.drawLine(QLineF(left, PageGeometry::footerRule * mm, right, PageGeometry::footerRule * mm));
        paintBand(painter, document_.pageFooter,
                  QRectF(left, PageGeometry::footerTextTop * mm, right - left, PageGeometry::footerTextHeight * mm),
                  page);
    }
    painter.restore();
}

void PagePainter::paintBand(QPainter& painter, const PageBand& band, const QRectF& rect, int page) const {
    // Bands show pages counted from 1, out of the document's total.
    const int pages = document_.pageCount();
    const QString left = PageBand::expand(band.left, page + 1, pages);
    const QString center = PageBand::expand(band.center, page + 1, pages);
    const QString right = PageBand::expand(band.right, page + 1, pages);
    const QFontMetricsF metrics(painter.font());
    const qreal gap = 4.0 * ReportDocument::pixelsPerMm();
    const qreal rightWidth = std::min(metrics.horizontalAdvance(right), rect.width());
    const qreal centerWidth = std::min(metrics.horizontalAdvance(center), rect.width());
    // Texts at the sides give way to the centre; the left one, usually the longest, is shortened.
    const qreal sideRoom = center.isEmpty() ? rect.width() : (rect.width() - centerWidth) / 2;
    // With no centre, the left text may take all but the right text and a gap; for example, 600 −
    // 150 − 16 = 434. Negative room becomes 0.
    const qreal leftRoom = std::max(0.0, (center.isEmpty() ? rect.width() - rightWidth : sideRoom) - gap);

    painter.setPen(ReportStyle::muted());
    // The right text is eliding at its start, so its end stays visible.
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, metrics.elidedText(right, Qt::ElideLeft, rect.width()));
    if (!center.isEmpty()) {
        painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter,
                         metrics.elidedText(center, Qt::ElideRight, rect.width()));
    }
    // Only the left text is bounded by the room computed above; the right and centre texts may use
    // the whole width.
    painter.drawText(QRectF(rect.left(), rect.top(), leftRoom, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(left, Qt::ElideRight, leftRoom));
}

}  // namespace output
