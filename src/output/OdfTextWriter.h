#pragma once

#include <QByteArray>
#include <QHash>
#include <QMarginsF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextFrame>
#include <utility>

#include "output/PageBand.h"

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFragment;
class QTextList;
class QTextTable;
class QXmlStreamWriter;

namespace output {

// Writes a rich-text document as an OpenDocument text (.odt) the way our reports compose it:
// paragraphs with their spacing, headings in the word processor's heading styles ("Heading 1",
// ... with their outline levels, so that it builds its own table of contents), bullet lists, tables
// with their column widths, header rows, fills, rules and paddings, tables inside table cells
// (boxes), images, page breaks, and the page: paper, margins, and the page header and footer with
// the page number and count as fields. Lengths of the document are turned into points by
// pointsPerUnit.
class OdfTextWriter {
public:
    struct Page {
        QSizeF paperMm;
        QMarginsF marginsMm;  // of the body
        PageBand header;
        PageBand footer;
        bool bandsOnFirstPage = true;
        qreal bandPt = 8;  // size of the bands' text
    };
    // The names of the heading styles, level 1 and on: "Heading_20_1" (shown "Heading 1").
    static QString headingStyle(int level);

    OdfTextWriter(const QTextDocument& document, qreal pointsPerUnit, const Page& page);

    // The whole package: the bytes of the .odt file; title goes into its properties.
    QByteArray package(const QString& title, const QString& generator);

private:
    using Properties = QList<std::pair<QString, QString>>;  // attribute and value, in order
    struct ListStyle {
        QString name;
        QString bullet;        // empty: numbered
        QString numberFormat;  // "1", "a", "A", "i", "I"
        qreal marginPt = 0;    // where the item's text starts
    };
    struct Style {
        QString name;
        QString family;
        QList<std::pair<QString, Properties>> parts;  // element of properties and its attributes
        QString parent;                               // paragraphs: the common style it builds on
        QString masterPage;                           // the page style it starts
    };

    QString points(qreal units) const;
    QString styleName(const QString& family, const QString& prefix, const QList<std::pair<QString, Properties>>& parts,
                      const QString& parent = {});
    // The first paragraph or table of the body starts the first page's style, when it differs.
    QString firstPageStyle();
    QString fontName(const QString& family);
    Properties textProperties(const QTextCharFormat& format);
    QString paragraphStyle(const QTextBlock& block);
    QString textStyle(const QTextCharFormat& format);
    QString listStyle(const QTextList* list);

    void writeFlow(QXmlStreamWriter& xml, QTextFrame::iterator it, const QTextFrame::iterator& end);
    void writeParagraph(QXmlStreamWriter& xml, const QTextBlock& block);
    void writeText(QXmlStreamWriter& xml, const QString& text, bool atParagraphStart);
    void writeImage(QXmlStreamWriter& xml, const QTextFragment& fragment);
    void writeTable(QXmlStreamWriter& xml, const QTextTable* table);

    QByteArray contentXml();
    QByteArray stylesXml() const;
    QByteArray manifestXml() const;
    QByteArray metaXml(const QString& title, const QString& generator) const;
    void writeFontFaces(QXmlStreamWriter& xml) const;
    void writeBand(QXmlStreamWriter& xml, const QString& element, const PageBand& band) const;

    const QTextDocument& document_;
    qreal pointsPerUnit_;
    Page page_;
    QList<Style> styles_;
    QHash<QString, QString> styleKeys_;  // what a style holds -> its name
    QHash<const QTextList*, QString> listStyles_;
    QList<ListStyle> listStyleList_;
    QStringList fonts_;
    QHash<QString, QString> pictures_;  // image name -> file in the package
    QList<std::pair<QString, QByteArray>> pictureFiles_;
    int tableCount_ = 0;
    bool bodyStarted_ = false;
};

}  // namespace output
