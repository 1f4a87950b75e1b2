#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QTextCursor>
#include <QTextFormat>
#include <optional>

#include "output/Label.h"
#include "output/ReportStyle.h"

class QTextTable;

namespace output {

class ReportDocument;

struct TableColumn {
    QString title;
    qreal widthPercent = 0;  // 0: as wide as its content asks
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct TableOptions {
    bool headerRow = true;      // the column titles, repeated at the top of every page
    bool alternateRows = true;  // every other row lightly shaded
    bool borders = true;
};

struct Field {
    QString label;
    QString value;
};

// Writes a report's content, element after element, into a document: headings (which feed the
// table of contents), paragraphs, label and value lines, tables, boxes, images, page breaks.
// All texts are plain text; line breaks in them are kept.
class ReportComposer {
public:
    explicit ReportComposer(ReportDocument& document);

    // A heading of level 1 to 3, kept on the page of what follows it; the tables of contents list it
    // with its page.
    void heading(const QString& text, int level = 1);
    void paragraph(const QString& text, TextStyle style = TextStyle::Body, Qt::Alignment alignment = Qt::AlignLeft);
    // A fixed text with some formatting of its own (bold, lists), written as an HTML fragment.
    void html(const QString& html);
    void bulletList(const QStringList& items);

    // "Label  value" lines: consecutive calls of field() line their values up.
    void field(const QString& label, const QString& value);
    // Label and value pairs, several pairs to a line.
    void fields(const QList<Field>& fields, int pairsPerLine = 1);

    // A table built row by row; anything composed after the rows ends it.
    void beginTable(const QList<TableColumn>& columns, const TableOptions& options = {});
    void addRow(const QStringList& cells);
    void endTable();
    void table(const QList<TableColumn>& columns, const QList<QStringList>& rows, const TableOptions& options = {});

    // A framed box with a title band; what is composed until endBox() goes inside it. A box that
    // fits on a page is not split between two.
    void beginBox(const QString& title);
    void endBox();

    // The image scaled to fit the box (millimetres), keeping its proportions; false for a null image.
    bool image(const QImage& image, const QSizeF& boxMm, Qt::Alignment alignment = Qt::AlignLeft);
    // Several images side by side on one line, each fitting a square of sideMm, kept at dpi (line art
    // such as hazard pictograms wants more than photographs). Null images are left out.
    void imageRow(const QList<QImage>& images, qreal sideMm, qreal dpi);

    // A label prints its caption as a paragraph when it is visible.
    void label(const Label& label, TextStyle style = TextStyle::Body, Qt::Alignment alignment = Qt::AlignLeft);
    // Labels of one band print in the order of their top positions; a gap between two tops larger
    // than a line is kept, so a hidden label leaves its place empty.
    void labelBand(QList<Label> labels, TextStyle style = TextStyle::Body);

    void spacing(qreal mm);
    // What follows starts on a new page.
    void pageBreak();
    // The table of contents: every heading up to maxLevel with the page it is printed on.
    void tableOfContents(const QString& title = QStringLiteral("Indice"), int maxLevel = 2);
    // What is composed between the two calls is moved to the next page rather than split, when it
    // fits on one page.
    void beginKeepTogether();
    void endKeepTogether();

    // Ends what is still open and fills the tables of contents; the document is then complete.
    void finish();

    // For anything the calls above do not offer: a cursor in a new, empty body paragraph.
    QTextCursor& cursor();
    ReportDocument& document() { return document_; }

private:
    struct PendingTable {
        QList<TableColumn> columns;
        TableOptions options;
        QList<QStringList> rows;
        int fieldPairs = 0;  // a label and value grid instead of a data table
    };
    struct OpenGroup {
        QTextCursor start;
        bool started = false;
        bool broken = false;  // a page break inside: nothing to keep together
    };

    QTextCharFormat charFormat(TextStyle style) const;
    QTextBlockFormat blockFormat(qreal spaceBeforePt, qreal spaceAfterPt, Qt::Alignment alignment) const;
    qreal ruleWidth() const;
    void startBlock(QTextBlockFormat format, const QTextCharFormat& charFormat);
    void startChunk();
    void writeText(const QString& text, const QTextCharFormat& format);
    QTextTable* insertTable(int rows, int columns, const QTextTableFormat& format);
    void moveAfter(QTextTable* table);
    void quietFreshBlock();
    void flush();
    void writeDataTable(const PendingTable& pending);
    void writeFieldTable(const PendingTable& pending);
    void fillCell(QTextTable* table, int row, int column, const QString& text, const QTextCharFormat& format,
                  Qt::Alignment alignment);
    void fillContents();

    ReportDocument& document_;
    QTextCursor cursor_;
    bool fresh_ = true;  // the cursor's block is empty and waits for the next element
    bool hasContent_ = false;
    bool pageBreakPending_ = false;  // inside a box: the next block starts a page
    bool chunkPending_ = false;      // at the top level: the next block starts a chunk
    std::optional<PendingTable> pending_;
    QList<QTextTable*> boxes_;
    QList<OpenGroup> openGroups_;
};

}  // namespace output
