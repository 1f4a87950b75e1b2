#pragma once

#include <QList>
#include <QTextBlock>

#include "output/ReportDocument.h"

namespace output {

// Breaks one chunk of a composed document into pages. It lays the chunk out, then in one sweep
// from the top moves a heading that would end a page to the next one, together with the headings
// right above it, and moves what was asked to stay together to the next page rather than split
// it. A break lays out again the rest of the chunk, so what the sweep has passed stays as it was.
// (The numbers of a table of contents sit in a column of fixed width and are printed with the
// page: they cannot move anything, so the layout need not be redone once they are known.)
class Paginator {
public:
    Paginator(QTextDocument& text, const QList<ReportDocument::KeepGroup>& keepGroups, qreal unitScale);
    void run();

private:
    int pageOf(qreal y) const;
    qreal topOf(const QTextBlock& block) const;
    bool atPageTop(const QTextBlock& block) const;
    bool headingLeftAlone(const QTextBlock& heading) const;
    bool groupSplit(const QTextBlock& first, const QTextBlock& last) const;
    void breakBefore(QTextBlock block);

    QTextDocument& text_;
    const QList<ReportDocument::KeepGroup>& keepGroups_;
    qreal unitScale_ = 1.0;
    qreal pageHeight_ = 0;
};

}  // namespace output
