#include "output/Paginator.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextFrame>
#include <algorithm>

#include "output/PageGeometry.h"
#include "output/ReportDocument.h"

namespace output {

namespace {

// How near the top of the body a block may start and still count as opening its page.
constexpr qreal kTopToleranceMm = 3.0;

bool isSpacer(const QTextBlock& block) {
    return block.blockFormat().boolProperty(ReportDocument::Spacer);
}
bool isHeading(const QTextBlock& block) {
    return block.blockFormat().hasProperty(ReportDocument::HeadingId);
}

QTextBlock nextContentBlock(QTextBlock block) {
    block = block.next();
    while (block.isValid() && isSpacer(block)) {
        block = block.next();
    }
    return block;
}

QTextBlock previousContentBlock(QTextBlock block) {
    block = block.previous();
    while (block.isValid() && isSpacer(block)) {
        block = block.previous();
    }
    return block;
}

QTextFrame* topLevelFrameOf(const QTextBlock& block, QTextFrame* root) {
    QTextFrame* frame = QTextCursor(block).currentFrame();
    while (frame && frame->parentFrame() && frame->parentFrame() != root) {
        frame = frame->parentFrame();
    }
    return frame;
}

// What the sweep looks at, in the order of the document: a heading, or a group kept together.
struct Item {
    int position = 0;
    QTextBlock first;
    QTextBlock last;  // valid for a group only
};

}  // namespace

Paginator::Paginator(QTextDocument& text, const QList<ReportDocument::KeepGroup>& keepGroups, qreal unitScale)
    : text_(text), keepGroups_(keepGroups), unitScale_(unitScale), pageHeight_(text.pageSize().height()) {}

void Paginator::run() {
    // The whole chunk is laid out before the first break: a layout still in progress would not lay
    // out again what it had already done.
    text_.pageCount();
    QList<Item> items;
    for (QTextBlock block = text_.begin(); block.isValid(); block = block.next()) {
        if (isHeading(block)) {
            items.append({block.position(), block, {}});
        }
    }
    for (const ReportDocument::KeepGroup& group : keepGroups_) {
        const QTextBlock first = text_.findBlock(group.start.position());
        const QTextBlock last = text_.findBlock(std::max(group.start.position(), group.end.position() - 1));
        if (first.isValid() && last.isValid()) {
            items.append({first.position(), first, last});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.position < b.position; });

    for (const Item& item : items) {
        const bool split = item.last.isValid() ? groupSplit(item.first, item.last) : headingLeftAlone(item.first);
        if (split) {
            breakBefore(item.first);
        }
    }
}

int Paginator::pageOf(qreal y) const {
    return pageHeight_ > 0 ? static_cast<int>(y / pageHeight_) : 0;
}

qreal Paginator::topOf(const QTextBlock& block) const {
    return ReportDocument::textTop(block);
}

bool Paginator::atPageTop(const QTextBlock& block) const {
    const qreal top = topOf(block);
    const qreal bodyTop = pageOf(top) * pageHeight_ + PageGeometry::top * ReportDocument::pixelsPerMm();
    const qreal margin = block.blockFormat().topMargin() * unitScale_;
    return top - bodyTop <= margin + kTopToleranceMm * ReportDocument::pixelsPerMm();
}

// A heading whose first following line starts the next page.
bool Paginator::headingLeftAlone(const QTextBlock& heading) const {
    const QTextBlock next = nextContentBlock(heading);
    return next.isValid() && pageOf(topOf(next)) > pageOf(topOf(heading)) && !atPageTop(heading);
}

// A group that straddles two pages though it would fit on one.
bool Paginator::groupSplit(const QTextBlock& first, const QTextBlock& last) const {
    const qreal top = topOf(first);
    const qreal bottom = text_.documentLayout()->blockBoundingRect(last).bottom();
    const qreal bodyHeight = PageGeometry::bodyHeight() * ReportDocument::pixelsPerMm();
    return pageOf(bottom - 1) > pageOf(top) && bottom - top <= bodyHeight && !atPageTop(first);
}

void Paginator::breakBefore(QTextBlock block) {
    // The headings right above go along, so that none is left at the foot of the page.
    for (QTextBlock above = previousContentBlock(block); above.isValid() && isHeading(above) && !atPageTop(above);
         above = previousContentBlock(above)) {
        block = above;
    }
    if (atPageTop(block)) {
        return;
    }
    QTextFrame* root = text_.rootFrame();
    QTextFrame* frame = topLevelFrameOf(block, root);
    if (frame && frame != root) {
        // Inside a table or box: the whole table moves.
        QTextFrameFormat format = frame->frameFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        format.setProperty(ReportDocument::SoftPageBreak, true);
        frame->setFrameFormat(format);
        return;
    }
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    format.setProperty(ReportDocument::SoftPageBreak, true);
    QTextCursor(block).setBlockFormat(format);
}

}  // namespace output
