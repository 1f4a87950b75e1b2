#include "output/ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>

#include "output/PageGeometry.h"
#include "output/Paginator.h"
#include "output/ReportStyle.h"

namespace output {

namespace {

// Qt gives format lengths in units of the screen's resolution and scales them to the layout device;
// the ratio is measured once on a probe document instead of guessed from the screen.
qreal measureUnitScale(QImage& device) {
    constexpr qreal probeMargin = 1000.0;
    QTextDocument probe;
    probe.documentLayout()->setPaintDevice(&device);
    QTextCursor(&probe).insertText(QStringLiteral("x"));
    QTextFrameFormat format = probe.rootFrame()->frameFormat();
    format.setMargin(0);
    format.setTopMargin(probeMargin);
    probe.rootFrame()->setFrameFormat(format);
    const qreal top = probe.documentLayout()->blockBoundingRect(probe.begin()).top();
    return top > 0 ? top / probeMargin : 1.0;
}

void writeContentsNumbers(const ReportDocument& document, QTextTable* table, const ReportDocument::Contents& contents) {
    for (int row = 0; row < contents.headingIds.size() && row < table->rows(); ++row) {
        QTextCursor title = table->cellAt(row, 0).firstCursorPosition();
        title.movePosition(QTextCursor::NextCharacter);
        table->cellAt(row, 1).firstCursorPosition().insertText(QString::number(document.contentsPage(contents, row)),
                                                               title.charFormat());
    }
}

// Tables of contents get their numbers as text; breaks that the layout added go.
void prepareEditable(const ReportDocument& document, QTextFrame* frame) {
    const QList<QTextFrame*> children = frame->childFrames();
    for (QTextFrame* child : children) {
        QTextFrameFormat format = child->frameFormat();
        if (format.boolProperty(ReportDocument::SoftPageBreak)) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            format.clearProperty(ReportDocument::SoftPageBreak);
            child->setFrameFormat(format);
        }
        const QVariant contents = format.property(ReportDocument::ContentsTable);
        auto* table = qobject_cast<QTextTable*>(child);
        if (table && contents.isValid() && contents.toInt() < document.contents().size()) {
            writeContentsNumbers(document, table, document.contents().at(contents.toInt()));
        }
        prepareEditable(document, child);
    }
}

// The tables under a frame in the order of the text, each followed by those inside its cells.
void collectTables(QTextFrame* frame, QList<QTextTable*>& tables) {
    const QList<QTextFrame*> children = frame->childFrames();
    for (QTextFrame* child : children) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            tables.append(table);
        }
        collectTables(child, tables);
    }
}

// The widths, in percent of the table, that the layout gave a table's columns: a word processor
// does not size columns by their content, so it is told what the printout shows.
QList<QTextLength> laidOutWidths(QTextTable* table) {
    // A cell's first block is as wide as the cell less its padding and rules, the same for every
    // column of a table: the block's start gives where the column starts.
    QAbstractTextDocumentLayout* layout = table->document()->documentLayout();
    QList<QRectF> blocks;
    for (int c = 0; c < table->columns(); ++c) {
        blocks.append(layout->blockBoundingRect(table->cellAt(0, c).firstCursorPosition().block()));
    }
    if (blocks.size() < 2) {
        return {};
    }
    const qreal insets = blocks.at(1).left() - blocks.at(0).left() - blocks.at(0).width();
    QList<qreal> widths;
    for (int c = 0; c + 1 < blocks.size(); ++c) {
        widths.append(blocks.at(c + 1).left() - blocks.at(c).left());
    }
    widths.append(blocks.last().width() + insets);
    qreal total = 0;
    for (const qreal width : widths) {
        if (width <= 0) {
            return {};
        }
        total += width;
    }
    QList<QTextLength> percents;
    for (const qreal width : widths) {
        percents.append(QTextLength(QTextLength::PercentageLength, width * 100.0 / total));
    }
    return percents;
}

}  // namespace

ReportDocument::ReportDocument() : layoutDevice_(1, 1, QImage::Format_RGB32) {
    const int dotsPerMeter = qRound(layoutDpi / 0.0254);
    layoutDevice_.setDotsPerMeterX(dotsPerMeter);
    layoutDevice_.setDotsPerMeterY(dotsPerMeter);
    unitScale_ = measureUnitScale(layoutDevice_);
    addChunk();
}

ReportDocument::~ReportDocument() = default;

QTextDocument& ReportDocument::addChunk() {
    // The layout is made only once the content is complete (paginate()): a layout present while
    // the content grows would be redone at every step.
    auto text = std::make_unique<QTextDocument>();
    text->setUndoRedoEnabled(false);
    text->setUseDesignMetrics(true);
    text->setDefaultFont(ReportStyle::font(ReportStyle::bodyPt));
    text->setPageSize(
        QSizeF(PageGeometry::paper.width() * pixelsPerMm(), PageGeometry::paper.height() * pixelsPerMm()));
    QTextFrameFormat page = text->rootFrame()->frameFormat();
    page.setLeftMargin(fromMm(PageGeometry::left));
    page.setRightMargin(fromMm(PageGeometry::right));
    page.setTopMargin(fromMm(PageGeometry::top));
    page.setBottomMargin(fromMm(PageGeometry::bottom));
    text->rootFrame()->setFrameFormat(page);
    chunks_.push_back({std::move(text), {}, 0, 0});
    return *chunks_.back().text;
}

QSizeF ReportDocument::pageSize() const {
    return chunks_.front().text->pageSize();
}

int ReportDocument::addHeading(const QString& text, int level) {
    headings_.append({text, level, 0});
    return static_cast<int>(headings_.size()) - 1;
}

void ReportDocument::addKeepGroup(const KeepGroup& group) {
    const int index = chunkOf(group.start.document());
    if (index >= 0) {
        chunks_.at(index).keepGroups.append(group);
    }
}

QString ReportDocument::addImage(const QImage& image) {
    const QString name = QStringLiteral("report-image:%1").arg(images_.size() + 1);
    images_.insert(name, image);
    lastChunk().addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

int ReportDocument::chunkOf(const QTextDocument* text) const {
    for (int i = 0; i < chunkCount(); ++i) {
        if (chunks_.at(i).text.get() == text) {
            return i;
        }
    }
    return -1;
}

void ReportDocument::paginate() {
    int firstPage = 0;
    for (Chunk& chunk : chunks_) {
        chunk.text->documentLayout()->setPaintDevice(&layoutDevice_);
        chunk.text->markContentsDirty(0, chunk.text->characterCount());  // a new device needs a new layout
        Paginator(*chunk.text, chunk.keepGroups, unitScale_).run();
        chunk.firstPage = firstPage;
        chunk.pageCount = chunk.text->pageCount();
        firstPage += chunk.pageCount;
    }
    for (const Chunk& chunk : chunks_) {
        for (QTextBlock block = chunk.text->begin(); block.isValid(); block = block.next()) {
            const QVariant id = block.blockFormat().property(HeadingId);
            if (id.isValid() && id.toInt() >= 0 && id.toInt() < headings_.size()) {
                headings_[id.toInt()].page = pageOf(block);
            }
        }
    }
}

int ReportDocument::pageCount() const {
    return chunks_.back().firstPage + chunks_.back().pageCount;
}

int ReportDocument::pageOf(const QTextBlock& block) const {
    const int index = chunkOf(block.document());
    if (index < 0) {
        return 0;
    }
    const QTextDocument& text = *chunks_.at(index).text;
    return chunks_.at(index).firstPage + static_cast<int>(textTop(block) / text.pageSize().height()) + 1;
}

qreal ReportDocument::textTop(const QTextBlock& block) {
    const qreal top = block.document()->documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) {
        return top;
    }
    return std::max(top, layout->position().y() + layout->lineAt(0).y());
}

std::pair<int, int> ReportDocument::locatePage(int page) const {
    for (int i = 0; i < chunkCount(); ++i) {
        const Chunk& chunk = chunks_.at(i);
        if (page < chunk.firstPage + chunk.pageCount) {
            return {i, page - chunk.firstPage};
        }
    }
    return {chunkCount() - 1, page - chunks_.back().firstPage};
}

int ReportDocument::contentsPage(const Contents& contents, int row) const {
    const int id = contents.headingIds.value(row, -1);
    return id >= 0 && id < headings_.size() ? headings_.at(id).page : 0;
}

std::unique_ptr<QTextDocument> ReportDocument::editableCopy() const {
    std::unique_ptr<QTextDocument> copy(chunks_.front().text->clone());
    for (auto it = images_.cbegin(); it != images_.cend(); ++it) {
        copy->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    }
    QTextCursor end(copy.get());
    for (int i = 1; i < chunkCount(); ++i) {
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        const int start = end.position();
        end.insertFragment(QTextDocumentFragment(chunks_.at(i).text.get()));
        // The chunk's first block goes into the block just added, which has the formats of the block
        // before it: it gets its own back (a heading stays a heading).
        const QTextBlock source = chunks_.at(i).text->begin();
        QTextCursor first(copy.get());
        first.setPosition(start);
        QTextBlockFormat newPage = source.blockFormat();
        newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        first.setBlockFormat(newPage);
        first.setBlockCharFormat(source.charFormat());
    }
    // The word processor is told the font that was found here, not the list to choose from.
    const QString found = QFontInfo(ReportStyle::font(ReportStyle::bodyPt)).family();
    QTextCharFormat family;
    family.setFontFamilies({found});
    QTextCursor all(copy.get());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(family);
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().boolProperty(SoftPageBreak)) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            format.clearProperty(SoftPageBreak);
            QTextCursor(block).setBlockFormat(format);
        }
    }
    prepareEditable(*this, copy->rootFrame());
    QList<QTextTable*> laidOut;
    for (const Chunk& chunk : chunks_) {
        collectTables(chunk.text->rootFrame(), laidOut);
    }
    QList<QTextTable*> copied;
    collectTables(copy->rootFrame(), copied);
    for (int i = 0; i < copied.size() && laidOut.size() == copied.size(); ++i) {
        const QList<QTextLength> widths = laidOutWidths(laidOut.at(i));
        if (widths.size() == copied.at(i)->columns()) {
            QTextTableFormat format = copied.at(i)->format();
            format.setColumnWidthConstraints(widths);
            copied.at(i)->setFormat(format);
        }
    }
    return copy;
}

}  // namespace output
