#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextTable>
#include <memory>
#include <utility>
#include <vector>

#include "output/PageBand.h"

namespace output {

// A composed report: its content laid out on A4 pages, what every page carries besides (header and
// footer), and what the outputs need (document name, preview caption).
//
// The content is a series of chunks of rich text, each starting on a new page (a page break of the
// report at the top level starts a new chunk): a change that the layout makes to keep things
// together then lays out again only the rest of its chunk, not the rest of the document.
// Lengths inside the text are document units; page coordinates are pixels of the layout device.
class ReportDocument {
public:
    static constexpr int layoutDpi = 1200;

    // Properties our formats carry besides Qt's own.
    enum Property {
        HeadingId = QTextFormat::UserProperty + 1,  // block of a heading: its index in headings()
        SoftPageBreak,                              // page break added by the layout, not by the report
        Spacer,                                     // empty block that only holds a table's place
        ContentsTable,                              // table of contents: its index in contents()
    };

    struct Heading {
        QString text;
        int level = 1;
        int page = 0;  // from 1, known once paginated
    };
    struct Contents {
        QPointer<QTextTable> table;
        int maxLevel = 2;
        QList<int> headingIds;  // one per row of the table
    };
    struct KeepGroup {
        QTextCursor start;
        QTextCursor end;
    };

    ReportDocument();
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    int chunkCount() const { return static_cast<int>(chunks_.size()); }
    QTextDocument& chunk(int index) { return *chunks_.at(index).text; }
    const QTextDocument& chunk(int index) const { return *chunks_.at(index).text; }
    QTextDocument& lastChunk() { return *chunks_.back().text; }
    QTextDocument& addChunk();

    // Document units for lengths given in points and in millimetres.
    qreal fromPoints(qreal points) const { return points * layoutDpi / 72.0 / unitScale_; }
    qreal fromMm(qreal mm) const { return mm * pixelsPerMm() / unitScale_; }
    // Layout pixels per document unit, and per millimetre.
    qreal unitScale() const { return unitScale_; }
    static constexpr qreal pixelsPerMm() { return layoutDpi / 25.4; }
    QSizeF pageSize() const;

    QString documentName;
    QString previewCaption;
    PageBand pageHeader;
    PageBand pageFooter;
    bool bandsOnFirstPage = true;

    int addHeading(const QString& text, int level);
    QList<Heading>& headings() { return headings_; }
    const QList<Heading>& headings() const { return headings_; }
    void addContents(const Contents& contents) { contents_.append(contents); }
    QList<Contents>& contents() { return contents_; }
    const QList<Contents>& contents() const { return contents_; }
    // Adds a group to the chunk its start is in.
    void addKeepGroup(const KeepGroup& group);

    // Adds an image to the resources of the last chunk; the name to put into an image format.
    QString addImage(const QImage& image);

    // Lays the content out on pages, keeps headings with what follows them and notes the page of
    // every heading; called once the content is complete.
    void paginate();
    int pageCount() const;
    // The page (from 1) a block of the content is printed on.
    int pageOf(const QTextBlock& block) const;
    // Where the block's text starts in its chunk's layout. A block whose first line did not fit at
    // the foot of a page keeps its place there while the layout moves the line to the next page:
    // the line counts.
    static qreal textTop(const QTextBlock& block);
    // The chunk a page (from 0) belongs to, and the page's place in that chunk.
    std::pair<int, int> locatePage(int page) const;
    // The page (from 1) of a table of contents' row: the page its heading is printed on.
    int contentsPage(const Contents& contents, int row) const;

    // The content as one document to edit: the tables of contents carry their page numbers as text,
    // and the page breaks that the layout added are dropped.
    std::unique_ptr<QTextDocument> editableCopy() const;

private:
    struct Chunk {
        std::unique_ptr<QTextDocument> text;
        QList<KeepGroup> keepGroups;
        int firstPage = 0;
        int pageCount = 0;
    };

    int chunkOf(const QTextDocument* text) const;

    QImage layoutDevice_;  // a still device at layoutDpi, so the layout is the same for every output
    qreal unitScale_ = 1.0;
    std::vector<Chunk> chunks_;
    QList<Heading> headings_;
    QList<Contents> contents_;
    QHash<QString, QImage> images_;
};

}  // namespace output
