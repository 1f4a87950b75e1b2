/*
 * Turns composing calls into rich text in a ReportDocument through a single cursor. Tables and
 * field lists are gathered in pending_ and written only by flush, which nearly every method calls
 * first, so a table is complete before anything follows it. A page break outside boxes is deferred
 * and starts a new document chunk at the next block. Inside a box it becomes a break-before on the
 * next block. Keep-together groups record a start at their first block and hand the range to the
 * document unless a break fell inside. finish closes whatever is still open and then fills the
 * tables of contents from the headings collected along the way.
 */
#include "output/ReportComposer.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QtMath>
#include <algorithm>

#include "output/ReportDocument.h"

namespace output {

namespace {

// Caps the stored resolution of image(): pixels beyond 300 per inch of printed size are scaled
// away.
constexpr qreal kImageDpi = 300.0;
// Lines are spaced at 115 percent of the font's normal height. labelBand uses the same factor when
// it subtracts a line.
constexpr qreal kLineHeightPercent = 115.0;
constexpr qreal kContentsIndentMm = 6.0;
constexpr qreal kContentsPaddingPt = 2.5;

// Turns every line ending into a Unicode line separator, so multi-line text stays within one block
// or cell. CRLF is replaced first so that it yields one separator, not two.
QString flowing(QString text) {
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

Qt::Alignment horizontal(Qt::Alignment alignment) {
    // Keeps only the horizontal bits. A value with none, such as AlignVCenter alone, becomes
    // AlignLeft.
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    return h ? h : Qt::AlignLeft;
}

}  // namespace

// Writing starts in the document's last chunk.
ReportComposer::ReportComposer(ReportDocument& document) : document_(document), cursor_(&document.lastChunk()) {}

// ---- formats ---------------------------------------------------------------------------------

QTextCharFormat ReportComposer::charFormat(TextStyle style) const {
    // Every style starts from body size and text color and changes only what its case sets.
    QTextCharFormat format;
    format.setForeground(ReportStyle::text());
    format.setFontPointSize(ReportStyle::bodyPt);
    switch (style) {
        case TextStyle::Body:
            break;
        case TextStyle::Strong:
            format.setFontWeight(QFont::Bold);
            break;
        case TextStyle::Small:
            format.setFontPointSize(ReportStyle::smallPt);
            break;
        case TextStyle::Note:
            format.setFontPointSize(ReportStyle::smallPt);
            format.setForeground(ReportStyle::muted());
            break;
        case TextStyle::Title:
            format.setFontPointSize(ReportStyle::titlePt);
            format.setFontWeight(QFont::Bold);
            format.setForeground(ReportStyle::accent());
            break;
        case TextStyle::Subtitle:
            format.setFontPointSize(ReportStyle::subtitlePt);
            format.setForeground(ReportStyle::muted());
            break;
    }
    return format;
}

QTextBlockFormat ReportComposer::blockFormat(qreal spaceBeforePt, qreal spaceAfterPt, Qt::Alignment alignment) const {
    QTextBlockFormat format;
    // Spacing is given in points and converted to document units.
    format.setTopMargin(document_.fromPoints(spaceBeforePt));
    format.setBottomMargin(document_.fromPoints(spaceAfterPt));
    format.setAlignment(horizontal(alignment));
    format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    return format;
}

// Qt draws no table rule thinner than one unit; that is a fine rule already (0.75 pt on a usual screen).
qreal ReportComposer::ruleWidth() const {
    // 0.75 pt is converted and rounded, and never goes below 1.
    return std::max(1.0, std::round(document_.fromPoints(0.75)));
}

// ---- blocks ----------------------------------------------------------------------------------

void ReportComposer::startBlock(QTextBlockFormat format, const QTextCharFormat& charFormat) {
    // A deferred break outside boxes takes effect here: the block opens a new chunk.
    if (chunkPending_) {
        startChunk();
    }
    // Inside a box no chunk can begin, so the break rides on this block's format as break-before.
    if (pageBreakPending_) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        pageBreakPending_ = false;
    }
    // fresh_ means the cursor sits in an empty block (a new chunk, after a table, or in a box
    // cell). That block is reused rather than followed by a new one, so no empty paragraph is left
    // behind.
    if (fresh_) {
        cursor_.setBlockFormat(format);
        cursor_.mergeBlockCharFormat(charFormat);
    } else {
        cursor_.insertBlock(format, charFormat);
    }
    cursor_.setCharFormat(charFormat);
    fresh_ = false;
    hasContent_ = true;
    // Every open group not yet started begins at this block, so groups opened together share one
    // start. Keeping position on insert holds the start before the text written next.
    for (OpenGroup& group : openGroups_) {
        if (!group.started) {
            group.start = QTextCursor(cursor_.block());
            group.start.setKeepPositionOnInsert(true);
            group.started = true;
        }
    }
}

void ReportComposer::startChunk() {
    // The old chunk's leftover empty block is quieted before the cursor leaves it.
    quietFreshBlock();
    cursor_ = QTextCursor(&document_.addChunk());
    fresh_ = true;
    chunkPending_ = false;
}

void ReportComposer::writeText(const QString& text, const QTextCharFormat& format) {
    cursor_.insertText(flowing(text), format);
}

void ReportComposer::heading(const QString& text, int level) {
    flush();
    // Levels are clamped to 1 to 3, so 5 becomes 3 and 0 becomes 1. Space before is 14, 10 or 7
    // pt, and space after is 6 pt for level 1 and 3 pt otherwise.
    level = std::clamp(level, 1, 3);
    const qreal before = level == 1 ? 14.0 : (level == 2 ? 10.0 : 7.0);
    QTextBlockFormat format = blockFormat(before, level == 1 ? 6.0 : 3.0, Qt::AlignLeft);
    format.setHeadingLevel(level);
    // The heading is registered with the document, and its id is stored on the block under
    // HeadingId.
    format.setProperty(ReportDocument::HeadingId, document_.addHeading(text, level));
    QTextCharFormat chars = charFormat(TextStyle::Body);
    chars.setFontPointSize(ReportStyle::headingPt(level));
    chars.setFontWeight(QFont::Bold);
    // Levels 1 and 2 use the accent color, and level 3 uses the plain text color.
    chars.setForeground(level < 3 ? ReportStyle::accent() : ReportStyle::text());
    startBlock(format, chars);
    writeText(text, chars);
}

void ReportComposer::paragraph(const QString& text, TextStyle style, Qt::Alignment alignment) {
    flush();
    // Space after is 4 pt by default, 10 pt for Title and 8 pt for Subtitle.
    qreal after = 4.0;
    if (style == TextStyle::Title) {
        after = 10.0;
    } else if (style == TextStyle::Subtitle) {
        after = 8.0;
    }
    const QTextCharFormat chars = charFormat(style);
    startBlock(blockFormat(0.0, after, alignment), chars);
    writeText(text, chars);
}

void ReportComposer::html(const QString& html) {
    flush();
    startBlock(blockFormat(0.0, 4.0, Qt::AlignLeft), charFormat(TextStyle::Body));
    // The HTML goes into the body block started here, and its own markup sets its formatting.
    cursor_.insertHtml(html);
}

void ReportComposer::bulletList(const QStringList& items) {
    flush();
    QTextList* list = nullptr;
    for (const QString& item : items) {
        const QTextCharFormat chars = charFormat(TextStyle::Body);
        startBlock(blockFormat(0.0, 2.0, Qt::AlignLeft), chars);
        // The first item creates the disc list from its block, and later items join that list. An
        // empty list of items writes nothing.
        if (list) {
            list->add(cursor_.block());
        } else {
            QTextListFormat format;
            format.setStyle(QTextListFormat::ListDisc);
            format.setIndent(1);
            list = cursor_.createList(format);
        }
        writeText(item, chars);
    }
}

void ReportComposer::label(const Label& label, TextStyle style, Qt::Alignment alignment) {
    // A hidden label prints nothing.
    if (label.visible) {
        paragraph(label.caption, style, alignment);
    }
}

void ReportComposer::labelBand(QList<Label> labels, TextStyle style) {
    flush();
    // stable_sort orders by top and keeps the given order for labels with equal tops.
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.top < b.top; });
    const QTextCharFormat chars = charFormat(style);
    const QFontMetricsF metrics(ReportStyle::font(chars.fontPointSize()));
    // Line spacing in pixels, times 72 over the font's dpi, gives points, which are then scaled by
    // 1.15.
    const qreal lineHeightPt = metrics.lineSpacing() * 72.0 / metrics.fontDpi() * kLineHeightPercent / 100.0;
    std::optional<int> previousTop;
    for (const Label& label : labels) {
        if (!label.visible) {
            continue;
        }
        // The top difference divided by 20 gives points, from which one line height is subtracted.
        // Tops 0 and 400 with a 13.8 pt line give 6.2 pt of space before. Hidden labels do not
        // move previousTop, and negative gaps are clamped to 0.
        const qreal gapPt = previousTop ? (label.top - *previousTop) / 20.0 - lineHeightPt : 0.0;
        startBlock(blockFormat(std::max(0.0, gapPt), 0.0, Qt::AlignLeft), chars);
        writeText(label.caption, chars);
        previousTop = label.top;
    }
}

void ReportComposer::spacing(qreal mm) {
    flush();
    QTextCharFormat tiny;
    // A 1 pt font keeps the spacer's height close to its top margin alone. The Spacer property
    // marks the block for the document.
    tiny.setFontPointSize(1.0);
    QTextBlockFormat format;
    format.setTopMargin(document_.fromMm(mm));
    format.setProperty(ReportDocument::Spacer, true);
    startBlock(format, tiny);
}

void ReportComposer::pageBreak() {
    flush();
    // A break before any content is dropped, so no blank first page appears.
    if (!hasContent_) {
        return;
    }
    for (OpenGroup& group : openGroups_) {
        // Groups that already hold content are marked broken and will not be kept together. Groups
        // opened but still empty are unaffected.
        group.broken = group.broken || group.started;
    }
    if (boxes_.isEmpty()) {
        chunkPending_ = true;
    } else {
        pageBreakPending_ = true;
    }
}

bool ReportComposer::image(const QImage& image, const QSizeF& boxMm, Qt::Alignment alignment) {
    flush();
    // A null image or an empty box writes nothing and returns false, so callers can print a
    // fallback.
    if (image.isNull() || boxMm.isEmpty()) {
        return false;
    }
    // 3000 by 1500 px in a 180 by 170 mm box prints at 180 by 90 mm. The pixel cap is ceil(180 /
    // 25.4 × 300) = 2126 by 1063, so the image is stored at 2126 by 1063.
    const QSizeF sizeMm = QSizeF(image.size()).scaled(boxMm, Qt::KeepAspectRatio);
    const QSize mostPixels(qCeil(sizeMm.width() / 25.4 * kImageDpi), qCeil(sizeMm.height() / 25.4 * kImageDpi));
    QImage stored = image;
    if (image.width() > mostPixels.width() || image.height() > mostPixels.height()) {
        stored = image.scaled(mostPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    startBlock(blockFormat(0.0, 4.0, alignment), charFormat(TextStyle::Body));
    QTextImageFormat format;
    format.setName(document_.addImage(stored));
    // The printed size comes from the millimetre size, not from the stored pixels.
    format.setWidth(document_.fromMm(sizeMm.width()));
    format.setHeight(document_.fromMm(sizeMm.height()));
    cursor_.insertImage(format);
    return true;
}

void ReportComposer::imageRow(const QList<QImage>& images, qreal sideMm, qreal dpi) {
    // Sizes each image the same way, but in a square box and with the caller's dpi. Null images
    // are skipped and the block starts at the first non-null image, so an all-null list writes
    // nothing. Later images are separated by a space.
    flush();
    bool started = false;
    for (const QImage& image : images) {
        if (image.isNull()) {
            continue;
        }
        if (!started) {
            startBlock(blockFormat(0.0, 4.0, Qt::AlignLeft), charFormat(TextStyle::Body));
            started = true;
        } else {
            cursor_.insertText(QStringLiteral(" "));
        }
        const QSizeF sizeMm = QSizeF(image.size()).scaled(QSizeF(sideMm, sideMm), Qt::KeepAspectRatio);
        const QSize mostPixels(qCeil(sizeMm.width() / 25.4 * dpi), qCeil(sizeMm.height() / 25.4 * dpi));
        const QImage stored = image.width() > mostPixels.width() || image.height() > mostPixels.height()
                                  ? image.scaled(mostPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  : image;
        QTextImageFormat format;
        format.setName(document_.addImage(stored));
        format.setWidth(document_.fromMm(sizeMm.width()));
        format.setHeight(document_.fromMm(sizeMm.height()));
        cursor_.insertImage(format);
    }
}

QTextCursor& ReportComposer::cursor() {
    // Flushes and opens a fresh body block, then lends the cursor for direct writing.
    flush();
    startBlock(blockFormat(0.0, 4.0, Qt::AlignLeft), charFormat(TextStyle::Body));
    return cursor_;
}

// ---- tables ----------------------------------------------------------------------------------

QTextTable* ReportComposer::insertTable(int rows, int columns, const QTextTableFormat& format) {
    // A table follows a block of its own; an empty, tiny one that carries a pending page break.
    QTextCharFormat tiny;
    tiny.setFontPointSize(1.0);
    QTextBlockFormat spacer;
    spacer.setProperty(ReportDocument::Spacer, true);
    // startBlock also handles a pending chunk or break and starts open groups, so the table's own
    // spacer takes those instead of the table.
    startBlock(spacer, tiny);
    QTextTable* table = cursor_.insertTable(rows, columns, format);
    // The cursor leaves the table so that later content follows it.
    moveAfter(table);
    return table;
}

void ReportComposer::moveAfter(QTextTable* table) {
    // lastCursorPosition lies inside the last cell; one character further is the block after the
    // table.
    cursor_ = table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextCharacter);
    fresh_ = true;
    quietFreshBlock();
}

// The empty block after a table takes the next element; until then it must not take room or
// carry the page break of the block before the table.
void ReportComposer::quietFreshBlock() {
    // Only a fresh block is quieted, because a block already written to holds content.
    if (!fresh_) {
        return;
    }
    QTextCharFormat tiny;
    tiny.setFontPointSize(1.0);
    QTextBlockFormat spacer;
    spacer.setProperty(ReportDocument::Spacer, true);
    cursor_.setBlockFormat(spacer);
    cursor_.mergeBlockCharFormat(tiny);
}

void ReportComposer::beginTable(const QList<TableColumn>& columns, const TableOptions& options) {
    flush();
    // Rows come later through addRow. The table is written by the next flush, for example from
    // endTable.
    pending_ = PendingTable{columns, options, {}, 0};
}

void ReportComposer::addRow(const QStringList& cells) {
    // addRow with no table begun makes one with untitled columns counted from this first row and
    // fixed options.
    if (!pending_) {
        QList<TableColumn> columns(cells.size());
        pending_ = PendingTable{columns, TableOptions{false, true, true}, {}, 0};
    }
    pending_->rows.append(cells);
}

void ReportComposer::endTable() {
    flush();
}

void ReportComposer::table(const QList<TableColumn>& columns, const QList<QStringList>& rows,
                           const TableOptions& options) {
    beginTable(columns, options);
    // The rows replace any gathered rows, and the table is written at once.
    pending_->rows = rows;
    flush();
}

void ReportComposer::field(const QString& label, const QString& value) {
    // Consecutive field() calls gather into one table with one pair per line. Any other pending
    // table is written first.
    if (!pending_ || pending_->fieldPairs != 1) {
        flush();
        pending_ = PendingTable{{}, TableOptions{false, false, false}, {}, 1};
    }
    pending_->rows.append({label, value});
}

void ReportComposer::fields(const QList<Field>& fields, int pairsPerLine) {
    flush();
    // pairsPerLine below 1 becomes 1. Past the end, fields.value(j) gives an empty Field, so 5
    // fields at 2 per line make 3 rows, the last ending in an empty pair.
    pairsPerLine = std::max(1, pairsPerLine);
    PendingTable pending{{}, TableOptions{false, false, false}, {}, pairsPerLine};
    for (int i = 0; i < fields.size(); i += pairsPerLine) {
        QStringList row;
        for (int j = i; j < i + pairsPerLine; ++j) {
            row << fields.value(j).label << fields.value(j).value;
        }
        pending.rows.append(row);
    }
    pending_ = pending;
    flush();
}

void ReportComposer::flush() {
    if (!pending_) {
        return;
    }
    // The table is copied and cleared before writing, so the same rows are never written twice.
    const PendingTable pending = *pending_;
    pending_.reset();
    // A nonzero fieldPairs marks a field list, and zero marks a data table.
    if (pending.fieldPairs > 0) {
        writeFieldTable(pending);
    } else {
        writeDataTable(pending);
    }
}

void ReportComposer::fillCell(QTextTable* table, int row, int column, const QString& text,
                              const QTextCharFormat& format, Qt::Alignment alignment) {
    // The text goes into the cell's first block with the block's horizontal alignment.
    QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
    QTextBlockFormat block;
    block.setAlignment(horizontal(alignment));
    cell.setBlockFormat(block);
    cell.mergeBlockCharFormat(format);
    cell.insertText(flowing(text), format);
}

void ReportComposer::writeDataTable(const PendingTable& pending) {
    const int columnCount = static_cast<int>(pending.columns.size());
    const int headerRows = pending.options.headerRow ? 1 : 0;
    const int rowCount = headerRows + static_cast<int>(pending.rows.size());
    // No columns, or no rows at all, writes nothing. A header row alone still writes the table.
    if (columnCount == 0 || rowCount == 0) {
        return;
    }
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellSpacing(0);
    format.setCellPadding(document_.fromPoints(3.0));
    format.setBorderCollapse(true);
    format.setBorder(pending.options.borders ? ruleWidth() : 0);
    format.setBorderBrush(ReportStyle::rule());
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setHeaderRowCount(headerRows);
    format.setTopMargin(document_.fromPoints(2.0));
    format.setBottomMargin(document_.fromPoints(8.0));
    QList<QTextLength> widths;
    for (const TableColumn& column : pending.columns) {
        // A width of zero or less leaves the column's width variable.
        widths.append(column.widthPercent > 0 ? QTextLength(QTextLength::PercentageLength, column.widthPercent)
                                              : QTextLength(QTextLength::VariableLength, 0));
    }
    format.setColumnWidthConstraints(widths);

    QTextTable* table = insertTable(rowCount, columnCount, format);

    QTextCharFormat cellChars = charFormat(TextStyle::Body);
    cellChars.setFontPointSize(ReportStyle::tablePt);
    if (headerRows) {
        QTextCharFormat headChars = cellChars;
        headChars.setFontWeight(QFont::Bold);
        headChars.setForeground(ReportStyle::headerText());
        for (int c = 0; c < columnCount; ++c) {
            QTextTableCell cell = table->cellAt(0, c);
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setBackground(ReportStyle::headerFill());
            cell.setFormat(cellFormat);
            fillCell(table, 0, c, pending.columns.at(c).title, headChars, pending.columns.at(c).alignment);
        }
    }
    for (int r = 0; r < pending.rows.size(); ++r) {
        const int row = headerRows + r;
        for (int c = 0; c < columnCount; ++c) {
            // Odd data rows, meaning the 2nd, 4th and so on counted without the header, get the
            // alternate fill.
            if (pending.options.alternateRows && r % 2 == 1) {
                QTextTableCell cell = table->cellAt(row, c);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setBackground(ReportStyle::alternateFill());
                cell.setFormat(cellFormat);
            }
            // value(c) gives empty text for short rows, and cells beyond the column count are
            // ignored.
            fillCell(table, row, c, pending.rows.at(r).value(c), cellChars, pending.columns.at(c).alignment);
        }
    }
}

void ReportComposer::writeFieldTable(const PendingTable& pending) {
    const int pairs = pending.fieldPairs;
    if (pending.rows.isEmpty()) {
        return;
    }
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellSpacing(0);
    constexpr qreal padding = 1.5;
    format.setCellPadding(document_.fromPoints(padding));
    format.setBorder(0);
    format.setTopMargin(document_.fromPoints(1.0));
    format.setBottomMargin(document_.fromPoints(6.0));
    QList<QTextLength> widths;
    for (int i = 0; i < pairs; ++i) {
        // Each pair splits its share 30 to 70, so 2 pairs get columns of 15, 35, 15 and 35
        // percent.
        widths << QTextLength(QTextLength::PercentageLength, 30.0 / pairs)
               << QTextLength(QTextLength::PercentageLength, 70.0 / pairs);
    }
    format.setColumnWidthConstraints(widths);

    const auto ascentPt = [](qreal pointSize) {
        const QFontMetricsF metrics(ReportStyle::font(pointSize));
        return metrics.ascent() * 72.0 / metrics.fontDpi();
    };
    // The difference of the two ascents in points is added to the label cell's top padding,
    // putting the smaller Note label on the value's baseline.
    const qreal baselineShift = ascentPt(ReportStyle::bodyPt) - ascentPt(ReportStyle::smallPt);
    QTextTable* table = insertTable(static_cast<int>(pending.rows.size()), pairs * 2, format);
    QTextCharFormat labelChars = charFormat(TextStyle::Note);
    QTextCharFormat valueChars = charFormat(TextStyle::Body);
    for (int r = 0; r < pending.rows.size(); ++r) {
        for (int c = 0; c < pairs * 2; ++c) {
            if (c % 2 == 0) {
                // The smaller label sits on the baseline of its value.
                QTextTableCell cell = table->cellAt(r, c);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setTopPadding(document_.fromPoints(padding + baselineShift));
                cell.setFormat(cellFormat);
            }
            fillCell(table, r, c, pending.rows.at(r).value(c), c % 2 == 0 ? labelChars : valueChars, Qt::AlignLeft);
        }
    }
}

// ---- boxes and groups ------------------------------------------------------------------------

void ReportComposer::beginBox(const QString& title) {
    flush();
    // Each box opens its own keep-together group, which endBox closes.
    beginKeepTogether();
    const bool titled = !title.isEmpty();
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellSpacing(0);
    format.setCellPadding(document_.fromPoints(4.0));
    format.setBorderCollapse(true);
    format.setBorder(ruleWidth());
    format.setBorderBrush(ReportStyle::rule());
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // The title row is the table's header row.
    format.setHeaderRowCount(titled ? 1 : 0);
    format.setTopMargin(document_.fromPoints(4.0));
    format.setBottomMargin(document_.fromPoints(8.0));
    QTextTable* box = insertTable(titled ? 2 : 1, 1, format);
    if (titled) {
        QTextTableCell cell = box->cellAt(0, 0);
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        cellFormat.setBackground(ReportStyle::boxFill());
        cell.setFormat(cellFormat);
        QTextCharFormat chars = charFormat(TextStyle::Strong);
        chars.setFontPointSize(ReportStyle::tablePt);
        chars.setForeground(ReportStyle::accent());
        fillCell(box, 0, 0, title, chars, Qt::AlignLeft);
    }
    // The cursor moves into the last cell, the content row, which fresh_ reuses. boxes_ is a
    // stack, so boxes can nest.
    cursor_ = box->cellAt(box->rows() - 1, 0).firstCursorPosition();
    fresh_ = true;
    boxes_.append(box);
}

void ReportComposer::endBox() {
    flush();
    if (boxes_.isEmpty()) {
        return;
    }
    // If nothing was written in the box, its empty cell block is quieted.
    quietFreshBlock();
    moveAfter(boxes_.takeLast());
    endKeepTogether();
}

void ReportComposer::beginKeepTogether() {
    flush();
    openGroups_.append(OpenGroup{});
}

void ReportComposer::endKeepTogether() {
    flush();
    // An end without a begin is ignored.
    if (openGroups_.isEmpty()) {
        return;
    }
    const OpenGroup group = openGroups_.takeLast();
    // A group that never got a block, or had a page break inside, registers nothing.
    if (!group.started || group.broken) {
        return;
    }
    // The end is the current position, held before later insertions so that the range stops here.
    QTextCursor end(cursor_);
    end.clearSelection();
    end.setKeepPositionOnInsert(true);
    document_.addKeepGroup({group.start, end});
}

// ---- table of contents -----------------------------------------------------------------------

void ReportComposer::tableOfContents(const QString& title, int maxLevel) {
    flush();
    QTextCharFormat chars = charFormat(TextStyle::Body);
    chars.setFontPointSize(ReportStyle::headingPt(1));
    chars.setFontWeight(QFont::Bold);
    chars.setForeground(ReportStyle::accent());
    startBlock(blockFormat(0.0, 8.0, Qt::AlignLeft), chars);
    writeText(title, chars);

    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellSpacing(0);
    format.setCellPadding(document_.fromPoints(kContentsPaddingPt));
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setBottomMargin(document_.fromPoints(8.0));
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 90), QTextLength(QTextLength::PercentageLength, 10)});
    // The property holds this contents table's index in the document's contents list.
    format.setProperty(ReportDocument::ContentsTable, static_cast<int>(document_.contents().size()));
    // The one-row table is a placeholder that fillContents fills at finish.
    document_.addContents({insertTable(1, 2, format), maxLevel, {}});
}

void ReportComposer::fillContents() {
    const QList<ReportDocument::Heading>& headings = document_.headings();
    for (ReportDocument::Contents& contents : document_.contents()) {
        QTextTable* table = contents.table;
        if (!table) {
            continue;
        }
        contents.headingIds.clear();
        // Takes the headings with level at most maxLevel, in document order.
        for (int i = 0; i < headings.size(); ++i) {
            if (headings.at(i).level <= contents.maxLevel) {
                contents.headingIds.append(i);
            }
        }
        if (contents.headingIds.isEmpty()) {
            // With no matching heading, every row is removed.
            table->removeRows(0, table->rows());
            continue;
        }
        // One row already exists, so 4 headings append 3 rows.
        table->appendRows(static_cast<int>(contents.headingIds.size()) - 1);
        for (int row = 0; row < contents.headingIds.size(); ++row) {
            const ReportDocument::Heading& heading = headings.at(contents.headingIds.at(row));
            QTextCharFormat chars = charFormat(heading.level == 1 ? TextStyle::Strong : TextStyle::Body);
            for (int column = 0; column < 2; ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setBottomBorder(ruleWidth());
                cellFormat.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
                cellFormat.setBottomBorderBrush(ReportStyle::rule());
                cellFormat.setVerticalAlignment(QTextCharFormat::AlignBottom);
                // Level-1 entries after the first get 6 pt of extra space above.
                if (heading.level == 1 && row > 0) {
                    cellFormat.setTopPadding(document_.fromPoints(6.0));
                }
                if (column == 0) {
                    // Indented by padding: Qt does not scale the left margin of a block inside a table cell.
                    cellFormat.setLeftPadding(document_.fromPoints(kContentsPaddingPt) +
                                              document_.fromMm(kContentsIndentMm * (heading.level - 1)));
                }
                cell.setFormat(cellFormat);
            }
            QTextCursor title = table->cellAt(row, 0).firstCursorPosition();
            title.mergeBlockCharFormat(chars);
            title.insertText(flowing(heading.text), chars);
            // The page cell gets only right alignment and format; no text is written here.
            QTextCursor page = table->cellAt(row, 1).firstCursorPosition();
            QTextBlockFormat pageBlock;
            pageBlock.setAlignment(Qt::AlignRight);
            page.setBlockFormat(pageBlock);
            page.mergeBlockCharFormat(chars);
        }
    }
}

void ReportComposer::finish() {
    flush();
    // Boxes close before groups in nesting order, so unmatched begins are still closed.
    while (!boxes_.isEmpty()) {
        endBox();
    }
    while (!openGroups_.isEmpty()) {
        endKeepTogether();
    }
    // A break still pending at the end is dropped, leaving no empty trailing page or chunk.
    pageBreakPending_ = false;
    chunkPending_ = false;
    // Contents are filled last, once every heading is known.
    fillContents();
    // The final empty block is quieted so that it takes no room.
    quietFreshBlock();
}

}  // namespace output
