/*
 * Exports a laid-out QTextDocument as an OpenDocument text package. package() calls contentXml()
 * first, which walks the document twice. The first walk goes into a scratch buffer only to
 * register the automatic styles, fonts, list styles and PNG pictures the body needs; the second
 * writes them ahead of the body. stylesXml() then uses the collected fonts for the common, heading
 * and band styles, the page layouts and the master pages, and metaXml() and manifestXml() complete
 * the package. Style names are deduplicated by a key made from their properties, so both walks
 * must request styles in the same order with the same state.
 */
#include "output/OdfTextWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamWriter>
#include <algorithm>

#include "util/ZipArchive.h"

namespace output {

namespace {

const QString kMimeType = QStringLiteral("application/vnd.oasis.opendocument.text");
const QString kFirstPage = QStringLiteral("Prima");  // the page style of a first page without bands
constexpr int kHeadingLevels = 6;                    // the heading styles the document offers
constexpr int kOutlineLevels = 10;                   // the levels of an outline, as the format has them
constexpr qreal kListLabelPt = 10.0;                 // room for a list's bullet or number before the item's text

// Every root element declares all of these, whether or not its part uses them.
const QList<std::pair<QString, QString>> kNamespaces{
    {QStringLiteral("office"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0")},
    {QStringLiteral("style"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0")},
    {QStringLiteral("text"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0")},
    {QStringLiteral("table"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0")},
    {QStringLiteral("draw"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")},
    {QStringLiteral("fo"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")},
    {QStringLiteral("xlink"), QStringLiteral("http://www.w3.org/1999/xlink")},
    {QStringLiteral("svg"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")},
    {QStringLiteral("meta"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0")},
    {QStringLiteral("dc"), QStringLiteral("http://purl.org/dc/elements/1.1/")},
};

// Leaves the root element open. Callers close it with writeEndDocument(), which ends every element
// still open.
void startDocument(QXmlStreamWriter& xml, const QString& root) {
    xml.writeStartDocument();
    xml.writeStartElement(root);
    for (const auto& [prefix, uri] : kNamespaces) {
        xml.writeAttribute(QStringLiteral("xmlns:") + prefix, uri);
    }
    xml.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
}

// Fixed at two decimals with the unit, e.g. 170 gives "170.00mm".
QString millimetres(qreal mm) {
    return QString::number(mm, 'f', 2) + QStringLiteral("mm");
}

// Alpha is dropped, so a colour is written as "#rrggbb".
QString colour(const QBrush& brush) {
    return brush.color().name(QColor::HexRgb);
}

// True only when the format sets the property and it is not NoBrush, so an explicit "no brush"
// writes no colour.
bool hasBrush(const QTextFormat& format, int property) {
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

// Only the horizontal bits count, tested in this order: centre, justify, then right or trailing as
// "end". Left, leading and no flag all give "start".
QString alignment(Qt::Alignment value) {
    const Qt::Alignment h = value & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter) {
        return QStringLiteral("center");
    }
    if (h & Qt::AlignJustify) {
        return QStringLiteral("justify");
    }
    if (h & (Qt::AlignRight | Qt::AlignTrailing)) {
        return QStringLiteral("end");
    }
    return QStringLiteral("start");
}

// The dot-dash patterns become the nearest plain pattern. Groove, ridge, inset, outset and solid
// all become "solid".
QString borderStyle(QTextFrameFormat::BorderStyle style) {
    switch (style) {
        case QTextFrameFormat::BorderStyle_None:
            return QStringLiteral("none");
        case QTextFrameFormat::BorderStyle_Dotted:
        case QTextFrameFormat::BorderStyle_DotDotDash:
            return QStringLiteral("dotted");
        case QTextFrameFormat::BorderStyle_Dashed:
        case QTextFrameFormat::BorderStyle_DotDash:
            return QStringLiteral("dashed");
        case QTextFrameFormat::BorderStyle_Double:
            return QStringLiteral("double");
        default:
            return QStringLiteral("solid");
    }
}

// Gives decimal ("1") for every style not listed, bullets included. A bullet list never uses this
// value, because contentXml writes the bullet element whenever a bullet is set.
QString numberFormat(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListLowerAlpha:
            return QStringLiteral("a");
        case QTextListFormat::ListUpperAlpha:
            return QStringLiteral("A");
        case QTextListFormat::ListLowerRoman:
            return QStringLiteral("i");
        case QTextListFormat::ListUpperRoman:
            return QStringLiteral("I");
        default:
            return QStringLiteral("1");
    }
}

// Empty for numbered styles, which is what tells contentXml to write a numbered level.
QString bulletOf(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListDisc:
            return QString(QChar(0x2022));
        case QTextListFormat::ListCircle:
            return QString(QChar(0x25e6));
        case QTextListFormat::ListSquare:
            return QString(QChar(0x25aa));
        default:
            return {};
    }
}

}  // namespace

// pointsPerUnit converts the document's layout units into points for every measure written through
// points().
OdfTextWriter::OdfTextWriter(const QTextDocument& document, qreal pointsPerUnit, const Page& page)
    : document_(document), pointsPerUnit_(pointsPerUnit), page_(page) {}

// E.g. 12 units with pointsPerUnit 0.75 give "9.00pt".
QString OdfTextWriter::points(qreal units) const {
    return QString::number(units * pointsPerUnit_, 'f', 2) + QStringLiteral("pt");
}

// ---- styles ----------------------------------------------------------------------------------

QString OdfTextWriter::headingStyle(int level) {
    // Level 2 gives "Heading_20_2", the style that stylesXml writes with the display name "Heading
    // 2".
    return QStringLiteral("Heading_20_") + QString::number(level);
}

// Returns the first-page master only once per walk, for the first paragraph or table style
// requested. It does so only when a band exists but must not appear on the first page; every later
// call returns empty. contentXml resets bodyStarted_ between the walks so both give the same
// answer.
QString OdfTextWriter::firstPageStyle() {
    if (bodyStarted_) {
        return {};
    }
    bodyStarted_ = true;
    const bool bands = !page_.header.isEmpty() || !page_.footer.isEmpty();
    return bands && !page_.bandsOnFirstPage ? kFirstPage : QString();
}

// The key is the family, the parent, the master page and every property in the given order. The
// same format therefore always maps to one style, but the same properties in another order make a
// second one. A new name is the prefix plus the count of all styles so far, shared across
// families: the first paragraph style is "P1", and a text style after it is "T2". The second walk
// finds every key already stored, so the names match the first walk.
QString OdfTextWriter::styleName(const QString& family, const QString& prefix,
                                 const QList<std::pair<QString, Properties>>& parts, const QString& parent) {
    const QString masterPage =
        family == QLatin1String("paragraph") || family == QLatin1String("table") ? firstPageStyle() : QString();
    QString key = family + QLatin1Char('|') + parent + QLatin1Char('|') + masterPage;
    for (const auto& [element, properties] : parts) {
        key += QLatin1Char('|') + element;
        for (const auto& [name, value] : properties) {
            key += QLatin1Char(' ') + name + QLatin1Char('=') + value;
        }
    }
    const auto found = styleKeys_.constFind(key);
    if (found != styleKeys_.cend()) {
        return *found;
    }
    const QString name = prefix + QString::number(styles_.size() + 1);
    styles_.append({name, family, parts, parent, masterPage});
    styleKeys_.insert(key, name);
    return name;
}

// Records each family once, in the order of first use. The first one becomes the band font in
// stylesXml.
QString OdfTextWriter::fontName(const QString& family) {
    if (!fonts_.contains(family)) {
        fonts_.append(family);
    }
    return family;
}

// Font name, size and weight are always written, taken from the document's default font when the
// format leaves them unset. The other properties appear only when the format sets them.
OdfTextWriter::Properties OdfTextWriter::textProperties(const QTextCharFormat& format) {
    const QFont fallback = document_.defaultFont();
    const QStringList families = format.fontFamilies().toStringList();
    Properties text;
    text.append({QStringLiteral("style:font-name"), fontName(families.value(0, fallback.family()))});
    const qreal size = format.fontPointSize() > 0 ? format.fontPointSize() : fallback.pointSizeF();
    text.append({QStringLiteral("fo:font-size"), QString::number(size) + QStringLiteral("pt")});
    const int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : fallback.weight();
    // Weights from DemiBold up count as bold, so Medium stays normal.
    text.append({QStringLiteral("fo:font-weight"),
                 weight >= QFont::DemiBold ? QStringLiteral("bold") : QStringLiteral("normal")});
    if (format.fontItalic()) {
        text.append({QStringLiteral("fo:font-style"), QStringLiteral("italic")});
    }
    if (format.fontUnderline()) {
        text.append({QStringLiteral("style:text-underline-style"), QStringLiteral("solid")});
        text.append({QStringLiteral("style:text-underline-width"), QStringLiteral("auto")});
        text.append({QStringLiteral("style:text-underline-color"), QStringLiteral("font-color")});
    }
    if (format.fontStrikeOut()) {
        text.append({QStringLiteral("style:text-line-through-style"), QStringLiteral("solid")});
    }
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        // Raised or lowered text at 58% of the font size.
        text.append({QStringLiteral("style:text-position"), QStringLiteral("super 58%")});
    } else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        text.append({QStringLiteral("style:text-position"), QStringLiteral("sub 58%")});
    }
    if (hasBrush(format, QTextFormat::ForegroundBrush)) {
        text.append({QStringLiteral("fo:color"), colour(format.foreground())});
    }
    if (hasBrush(format, QTextFormat::BackgroundBrush)) {
        text.append({QStringLiteral("fo:background-color"), colour(format.background())});
    }
    return text;
}

QString OdfTextWriter::textStyle(const QTextCharFormat& format) {
    return styleName(QStringLiteral("text"), QStringLiteral("T"),
                     {{QStringLiteral("style:text-properties"), textProperties(format)}});
}

QString OdfTextWriter::paragraphStyle(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    Properties paragraph;
    paragraph.append({QStringLiteral("fo:text-align"), alignment(format.alignment())});
    // Negative margins are clamped to zero.
    paragraph.append({QStringLiteral("fo:margin-top"), points(std::max(0.0, format.topMargin()))});
    paragraph.append({QStringLiteral("fo:margin-bottom"), points(std::max(0.0, format.bottomMargin()))});
    // A word processor takes the side margins of a paragraph together: any of them set on a list's
    // item would put aside the indents of the list.
    if (!block.textList()) {
        // Indent levels times the document's indent width: indent 2 with width 40 adds 80 units to
        // the left margin. The text indent below is not clamped, so hanging indents keep their
        // negative value.
        const qreal indent = format.indent() * document_.indentWidth();
        paragraph.append({QStringLiteral("fo:margin-left"), points(std::max(0.0, format.leftMargin() + indent))});
        paragraph.append({QStringLiteral("fo:margin-right"), points(std::max(0.0, format.rightMargin()))});
        paragraph.append({QStringLiteral("fo:text-indent"), points(format.textIndent())});
    }
    // Proportional heights become percentages (150 gives "150%"), and the other kinds become
    // lengths. Single height writes nothing.
    switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            paragraph.append(
                {QStringLiteral("fo:line-height"), QString::number(format.lineHeight()) + QLatin1Char('%')});
            break;
        case QTextBlockFormat::FixedHeight:
            paragraph.append({QStringLiteral("fo:line-height"), points(format.lineHeight())});
            break;
        case QTextBlockFormat::MinimumHeight:
            paragraph.append({QStringLiteral("style:line-height-at-least"), points(format.lineHeight())});
            break;
        case QTextBlockFormat::LineDistanceHeight:
            paragraph.append({QStringLiteral("style:line-spacing"), points(format.lineHeight())});
            break;
        default:
            break;
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        paragraph.append({QStringLiteral("fo:break-before"), QStringLiteral("page")});
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) {
        paragraph.append({QStringLiteral("fo:break-after"), QStringLiteral("page")});
    }
    // Keeps a heading on the same page as the paragraph after it.
    if (format.headingLevel() > 0) {
        paragraph.append({QStringLiteral("fo:keep-with-next"), QStringLiteral("always")});
    }
    if (hasBrush(format, QTextFormat::BackgroundBrush)) {
        paragraph.append({QStringLiteral("fo:background-color"), colour(format.background())});
    }
    // The first block of a table cell has the cell's format: its fill belongs to the cell.
    QTextCharFormat chars = block.charFormat();
    if (chars.isTableCellFormat()) {
        chars.clearBackground();
    }
    // A heading builds on the word processor's heading style of its level, which gives its outline
    // level; what it looks like here is its own.
    const int level = std::min(format.headingLevel(), kHeadingLevels);
    return styleName(QStringLiteral("paragraph"), QStringLiteral("P"),
                     {{QStringLiteral("style:paragraph-properties"), paragraph},
                      {QStringLiteral("style:text-properties"), textProperties(chars)}},
                     level > 0 ? headingStyle(level) : QString());
}

// Makes one style per QTextList object, cached by its pointer, so two lists with equal formats
// still get "L1" and "L2". The margin is at least kListLabelPt: indent 1, indent width 40 and
// pointsPerUnit 0.75 give 30 pt.
QString OdfTextWriter::listStyle(const QTextList* list) {
    const auto found = listStyles_.constFind(list);
    if (found != listStyles_.cend()) {
        return *found;
    }
    const QTextListFormat format = list->format();
    ListStyle style;
    style.name = QStringLiteral("L%1").arg(listStyleList_.size() + 1);
    style.bullet = bulletOf(format.style());
    style.numberFormat = numberFormat(format.style());
    style.marginPt = std::max(kListLabelPt, format.indent() * document_.indentWidth() * pointsPerUnit_);
    listStyleList_.append(style);
    listStyles_.insert(list, style.name);
    return style.name;
}

// ---- body ------------------------------------------------------------------------------------

void OdfTextWriter::writeFlow(QXmlStreamWriter& xml, QTextFrame::iterator it, const QTextFrame::iterator& end) {
    const QTextList* openList = nullptr;
    const auto closeList = [&] {
        if (openList) {
            xml.writeEndElement();  // text:list
            openList = nullptr;
        }
    };
    for (; it != end; ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            // Any open list is ended before a frame, so the frame's content never lands inside the
            // list.
            closeList();
            if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
                writeTable(xml, table);
            } else {
                writeFlow(xml, frame->begin(), frame->end());
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextList* list = block.textList();
        // A block of another list, or of none, ends the current list; a new list starts when the
        // block belongs to one.
        if (list != openList) {
            closeList();
            if (list) {
                xml.writeStartElement(QStringLiteral("text:list"));
                xml.writeAttribute(QStringLiteral("text:style-name"), listStyle(list));
                openList = list;
            }
        }
        if (list) {
            xml.writeStartElement(QStringLiteral("text:list-item"));
            writeParagraph(xml, block);
            xml.writeEndElement();
        } else {
            writeParagraph(xml, block);
        }
    }
    // Closes the frame's last list before returning, so the element nesting balances.
    closeList();
}

// Headings become text:h with the block's level as outline level, and every other block becomes
// text:p. Only the first fragment counts as the paragraph start for leading spaces.
void OdfTextWriter::writeParagraph(QXmlStreamWriter& xml, const QTextBlock& block) {
    const int level = block.blockFormat().headingLevel();
    xml.writeStartElement(level > 0 ? QStringLiteral("text:h") : QStringLiteral("text:p"));
    xml.writeAttribute(QStringLiteral("text:style-name"), paragraphStyle(block));
    if (level > 0) {
        xml.writeAttribute(QStringLiteral("text:outline-level"), QString::number(level));
    }
    bool atStart = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Each object-replacement character of an image fragment stands for one image, so a
        // fragment of length 2 writes the same picture twice.
        if (fragment.charFormat().isImageFormat()) {
            for (int i = 0; i < fragment.length(); ++i) {
                writeImage(xml, fragment);
            }
        } else {
            xml.writeStartElement(QStringLiteral("text:span"));
            xml.writeAttribute(QStringLiteral("text:style-name"), textStyle(fragment.charFormat()));
            writeText(xml, fragment.text(), atStart);
            xml.writeEndElement();
        }
        atStart = false;
    }
    xml.writeEndElement();
}

// Runs of spaces, tabs and line breaks become the elements that keep them.
void OdfTextWriter::writeText(QXmlStreamWriter& xml, const QString& text, bool atParagraphStart) {
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty()) {
            xml.writeCharacters(run);
            run.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            qsizetype spaces = 1;
            while (i + spaces < text.size() && text.at(i + spaces) == QLatin1Char(' ')) {
                ++spaces;
            }
            const bool leading = atParagraphStart && i == 0;
            if (!leading) {
                run += QLatin1Char(' ');
            }
            const qsizetype kept = leading ? spaces : spaces - 1;
            if (kept > 0) {
                flush();
                xml.writeEmptyElement(QStringLiteral("text:s"));
                if (kept > 1) {
                    xml.writeAttribute(QStringLiteral("text:c"), QString::number(kept));
                }
            }
            // Skips the rest of the run; the loop's increment then moves past its last space.
            i += spaces - 1;
        } else if (c == QLatin1Char('\t')) {
            flush();
            xml.writeEmptyElement(QStringLiteral("text:tab"));
        } else if (c == QChar::LineSeparator || c == QLatin1Char('\n')) {
            flush();
            xml.writeEmptyElement(QStringLiteral("text:line-break"));
        } else {
            run += c;
        }
    }
    flush();
}

// Skips images the document cannot supply. Each image name is encoded once as PNG and numbered by
// the count so far ("Pictures/image1.png", ...), and later uses point to the same file. The size
// comes from the format, or else from the pixel size, converted through points().
void OdfTextWriter::writeImage(QXmlStreamWriter& xml, const QTextFragment& fragment) {
    const QTextImageFormat format = fragment.charFormat().toImageFormat();
    const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    const QImage image = qvariant_cast<QImage>(resource);
    if (image.isNull()) {
        return;
    }
    QString file = pictures_.value(format.name());
    if (file.isEmpty()) {
        file = QStringLiteral("Pictures/image%1.png").arg(pictures_.size() + 1);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pictures_.insert(format.name(), file);
        pictureFiles_.append({file, png});
    }
    const qreal width = format.width() > 0 ? format.width() : image.width();
    const qreal height = format.height() > 0 ? format.height() : image.height();
    xml.writeStartElement(QStringLiteral("draw:frame"));
    // The frame name is the file's base name, e.g. "image1".
    xml.writeAttribute(QStringLiteral("draw:name"), QFileInfo(file).baseName());
    // Anchored as a character, the picture flows with the text of its paragraph.
    xml.writeAttribute(QStringLiteral("text:anchor-type"), QStringLiteral("as-char"));
    xml.writeAttribute(QStringLiteral("svg:width"), points(width));
    xml.writeAttribute(QStringLiteral("svg:height"), points(height));
    xml.writeEmptyElement(QStringLiteral("draw:image"));
    xml.writeAttribute(QStringLiteral("xlink:href"), file);
    xml.writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
    xml.writeAttribute(QStringLiteral("xlink:show"), QStringLiteral("embed"));
    xml.writeAttribute(QStringLiteral("xlink:actuate"), QStringLiteral("onLoad"));
    xml.writeEndElement();
}

void OdfTextWriter::writeTable(QXmlStreamWriter& xml, const QTextTable* table) {
    const QTextTableFormat format = table->format();
    Properties properties;
    const QTextLength width = format.width();
    // The body width: an A4 sheet of 210 mm less two 20 mm margins gives 170 mm.
    const qreal bodyMm = page_.paperMm.width() - page_.marginsMm.left() - page_.marginsMm.right();
    // A percentage below 100 becomes that share of the body, aligned left (50% of 170 mm gives
    // 85.00mm). Any other width fills the body between the margins.
    if (width.type() == QTextLength::PercentageLength && width.rawValue() < 100) {
        properties.append({QStringLiteral("style:width"), millimetres(bodyMm * width.rawValue() / 100)});
        properties.append({QStringLiteral("style:rel-width"), QString::number(width.rawValue()) + QLatin1Char('%')});
        properties.append({QStringLiteral("table:align"), QStringLiteral("left")});
    } else {
        properties.append({QStringLiteral("style:width"), millimetres(bodyMm)});
        properties.append({QStringLiteral("table:align"), QStringLiteral("margins")});
    }
    properties.append({QStringLiteral("fo:margin-top"), points(std::max(0.0, format.topMargin()))});
    properties.append({QStringLiteral("fo:margin-bottom"), points(std::max(0.0, format.bottomMargin()))});
    properties.append({QStringLiteral("table:border-model"),
                       format.borderCollapse() ? QStringLiteral("collapsing") : QStringLiteral("separating")});
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        properties.append({QStringLiteral("fo:break-before"), QStringLiteral("page")});
    }
    xml.writeStartElement(QStringLiteral("table:table"));
    // Tables are named Tabella1, Tabella2 and so on. contentXml resets the count so both walks use
    // the same names.
    xml.writeAttribute(QStringLiteral("table:name"), QStringLiteral("Tabella%1").arg(++tableCount_));
    xml.writeAttribute(QStringLiteral("table:style-name"),
                       styleName(QStringLiteral("table"), QStringLiteral("Tb"),
                                 {{QStringLiteral("style:table-properties"), properties}}));

    // Columns without a width of their own share what the others leave.
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    // Columns with a positive percentage keep it, and the others share the rest equally with at
    // least 5% each. Example: three columns, one at 40%, give 30% to each of the others; one
    // column at 98% with two open ones gives 5% each, 108% in total. rel-width is the percentage
    // times 100 followed by '*', so 30% becomes "3000*", and on a 170 mm body the width is
    // 51.00mm.
    qreal given = 0;
    int open = 0;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextLength length = constraints.value(c);
        if (length.type() == QTextLength::PercentageLength && length.rawValue() > 0) {
            given += length.rawValue();
        } else {
            ++open;
        }
    }
    const qreal share = open > 0 ? std::max(5.0, (100.0 - given) / open) : 0.0;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextLength length = constraints.value(c);
        const qreal percent =
            length.type() == QTextLength::PercentageLength && length.rawValue() > 0 ? length.rawValue() : share;
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        xml.writeAttribute(
            QStringLiteral("table:style-name"),
            styleName(
                QStringLiteral("table-column"), QStringLiteral("Co"),
                {{QStringLiteral("style:table-column-properties"),
                  {{QStringLiteral("style:column-width"), millimetres(bodyMm * percent / 100)},
                   {QStringLiteral("style:rel-width"), QString::number(qRound(percent * 100)) + QLatin1Char('*')}}}}));
    }

    // The table's own border, e.g. "1.00pt solid #000000", is the default for each cell side. With
    // no width or no style it is "none".
    const bool bordered = format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None;
    const QString tableBorder = bordered
                                    ? points(format.border()) + QLatin1Char(' ') + borderStyle(format.borderStyle()) +
                                          QLatin1Char(' ') + colour(format.borderBrush())
                                    : QStringLiteral("none");
    // The header row count is clamped to the table's rows. The header-rows element opens at row 0
    // and closes after row headerRows-1, so with no header rows it never opens.
    const int headerRows = std::min(format.headerRowCount(), table->rows());
    for (int r = 0; r < table->rows(); ++r) {
        if (r == 0 && headerRows > 0) {
            xml.writeStartElement(QStringLiteral("table:table-header-rows"));
        }
        // A row is not split between pages, as in the printout, unless it is longer than a page.
        xml.writeStartElement(QStringLiteral("table:table-row"));
        // Every row asks for the same properties, so all rows share one style.
        xml.writeAttribute(QStringLiteral("table:style-name"),
                           styleName(QStringLiteral("table-row"), QStringLiteral("Ro"),
                                     {{QStringLiteral("style:table-row-properties"),
                                       {{QStringLiteral("fo:keep-together"), QStringLiteral("always")}}}}));
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the spanning cell for the positions it covers. Those positions are
            // written as covered cells so that each row keeps one element per column.
            if (cell.row() != r || cell.column() != c) {
                xml.writeEmptyElement(QStringLiteral("table:covered-table-cell"));
                continue;
            }
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            Properties cellProperties;
            // A side starts from the table's border and is replaced only when the cell sets its
            // own width; it then uses the cell's style and brush where set and the table's
            // otherwise. Padding comes from the cell, or else from the table's cell padding.
            const auto side = [&](const QString& name, int width, int style, int brush, int padding) {
                QString border = tableBorder;
                if (cellFormat.hasProperty(width)) {
                    const qreal w = cellFormat.doubleProperty(width);
                    const auto s = cellFormat.hasProperty(style)
                                       ? QTextFrameFormat::BorderStyle(cellFormat.intProperty(style))
                                       : format.borderStyle();
                    const QBrush b =
                        cellFormat.hasProperty(brush) ? cellFormat.brushProperty(brush) : format.borderBrush();
                    border = w > 0 && s != QTextFrameFormat::BorderStyle_None
                                 ? points(w) + QLatin1Char(' ') + borderStyle(s) + QLatin1Char(' ') + colour(b)
                                 : QStringLiteral("none");
                }
                cellProperties.append({QStringLiteral("fo:border-") + name, border});
                const qreal pad =
                    cellFormat.hasProperty(padding) ? cellFormat.doubleProperty(padding) : format.cellPadding();
                cellProperties.append({QStringLiteral("fo:padding-") + name, points(pad)});
            };
            side(QStringLiteral("top"), QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                 QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellTopPadding);
            side(QStringLiteral("bottom"), QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                 QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellBottomPadding);
            side(QStringLiteral("left"), QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                 QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellLeftPadding);
            side(QStringLiteral("right"), QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
                 QTextFormat::TableCellRightBorderBrush, QTextFormat::TableCellRightPadding);
            if (hasBrush(cellFormat, QTextFormat::BackgroundBrush)) {
                cellProperties.append({QStringLiteral("fo:background-color"), colour(cellFormat.background())});
            }
            // Anything other than middle or bottom, including no setting at all, is written as
            // top.
            switch (cellFormat.verticalAlignment()) {
                case QTextCharFormat::AlignMiddle:
                    cellProperties.append({QStringLiteral("style:vertical-align"), QStringLiteral("middle")});
                    break;
                case QTextCharFormat::AlignBottom:
                    cellProperties.append({QStringLiteral("style:vertical-align"), QStringLiteral("bottom")});
                    break;
                default:
                    cellProperties.append({QStringLiteral("style:vertical-align"), QStringLiteral("top")});
                    break;
            }
            xml.writeStartElement(QStringLiteral("table:table-cell"));
            xml.writeAttribute(QStringLiteral("table:style-name"),
                               styleName(QStringLiteral("table-cell"), QStringLiteral("Ce"),
                                         {{QStringLiteral("style:table-cell-properties"), cellProperties}}));
            xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
            if (cell.columnSpan() > 1) {
                xml.writeAttribute(QStringLiteral("table:number-columns-spanned"), QString::number(cell.columnSpan()));
            }
            if (cell.rowSpan() > 1) {
                xml.writeAttribute(QStringLiteral("table:number-rows-spanned"), QString::number(cell.rowSpan()));
            }
            // The cell's content goes through writeFlow, so lists and nested tables inside cells
            // are kept.
            writeFlow(xml, cell.begin(), cell.end());
            xml.writeEndElement();  // table:table-cell
        }
        xml.writeEndElement();  // table:table-row
        if (r == headerRows - 1) {
            xml.writeEndElement();  // table:table-header-rows
        }
    }
    xml.writeEndElement();  // table:table
}

// ---- package ---------------------------------------------------------------------------------

void OdfTextWriter::writeFontFaces(QXmlStreamWriter& xml) const {
    xml.writeStartElement(QStringLiteral("office:font-face-decls"));
    for (const QString& font : fonts_) {
        xml.writeEmptyElement(QStringLiteral("style:font-face"));
        xml.writeAttribute(QStringLiteral("style:name"), font);
        xml.writeAttribute(QStringLiteral("svg:font-family"), QLatin1Char('\'') + font + QLatin1Char('\''));
        xml.writeAttribute(QStringLiteral("style:font-family-generic"), QStringLiteral("swiss"));
        xml.writeAttribute(QStringLiteral("style:font-pitch"), QStringLiteral("variable"));
    }
    xml.writeEndElement();
}

// Returns content.xml: the font faces, the automatic and list styles, then the body.
QByteArray OdfTextWriter::contentXml() {
    // The styles come before the body that asks for them: a first walk over the body collects them.
    {
        // The scratch output is thrown away; only the members that the walk fills matter.
        QByteArray scratch;
        QXmlStreamWriter walk(&scratch);
        writeFlow(walk, document_.rootFrame()->begin(), document_.rootFrame()->end());
    }
    // The second walk must compute the same keys as the first, so the table counter and the
    // first-page flag start again. Without this reset, the first paragraph would get a style
    // without the master page, and that style would be missing from the styles written below.
    tableCount_ = 0;
    bodyStarted_ = false;
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    startDocument(xml, QStringLiteral("office:document-content"));
    writeFontFaces(xml);
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    for (const Style& style : styles_) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), style.name);
        xml.writeAttribute(QStringLiteral("style:family"), style.family);
        // Paragraph styles inherit from their heading style or, without one, from "Standard".
        if (style.family == QLatin1String("paragraph")) {
            xml.writeAttribute(QStringLiteral("style:parent-style-name"),
                               style.parent.isEmpty() ? QStringLiteral("Standard") : style.parent);
        }
        if (!style.masterPage.isEmpty()) {
            xml.writeAttribute(QStringLiteral("style:master-page-name"), style.masterPage);
        }
        for (const auto& [element, properties] : style.parts) {
            xml.writeEmptyElement(element);
            for (const auto& [name, value] : properties) {
                xml.writeAttribute(name, value);
            }
        }
        xml.writeEndElement();
    }
    // Each list style defines only level 1. The label is aligned with a tab at marginPt and hangs
    // kListLabelPt before it: with marginPt 30, the bullet or number starts at 20 pt and the text
    // at 30 pt.
    for (const ListStyle& list : listStyleList_) {
        xml.writeStartElement(QStringLiteral("text:list-style"));
        xml.writeAttribute(QStringLiteral("style:name"), list.name);
        if (list.bullet.isEmpty()) {
            xml.writeStartElement(QStringLiteral("text:list-level-style-number"));
            xml.writeAttribute(QStringLiteral("text:level"), QStringLiteral("1"));
            xml.writeAttribute(QStringLiteral("style:num-format"), list.numberFormat);
            xml.writeAttribute(QStringLiteral("style:num-suffix"), QStringLiteral("."));
        } else {
            xml.writeStartElement(QStringLiteral("text:list-level-style-bullet"));
            xml.writeAttribute(QStringLiteral("text:level"), QStringLiteral("1"));
            xml.writeAttribute(QStringLiteral("text:bullet-char"), list.bullet);
        }
        xml.writeStartElement(QStringLiteral("style:list-level-properties"));
        xml.writeAttribute(QStringLiteral("text:list-level-position-and-space-mode"),
                           QStringLiteral("label-alignment"));
        xml.writeEmptyElement(QStringLiteral("style:list-level-label-alignment"));
        xml.writeAttribute(QStringLiteral("text:label-followed-by"), QStringLiteral("listtab"));
        xml.writeAttribute(QStringLiteral("text:list-tab-stop-position"),
                           QString::number(list.marginPt) + QStringLiteral("pt"));
        xml.writeAttribute(QStringLiteral("fo:text-indent"), QString::number(-kListLabelPt) + QStringLiteral("pt"));
        xml.writeAttribute(QStringLiteral("fo:margin-left"), QString::number(list.marginPt) + QStringLiteral("pt"));
        xml.writeEndElement();  // style:list-level-properties
        xml.writeEndElement();  // text:list-level-style-*
        xml.writeEndElement();  // text:list-style
    }
    xml.writeEndElement();  // office:automatic-styles
    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:text"));
    // The second walk. Every style it requests is already in styles_ and was written above.
    writeFlow(xml, document_.rootFrame()->begin(), document_.rootFrame()->end());
    xml.writeEndElement();  // office:text
    xml.writeEndElement();  // office:body
    xml.writeEndDocument();
    return bytes;
}

// The band's left, centre and right texts are separated by tabs, which land on the centre and
// right stops of the Header and Footer styles. Tabs are written even for empty parts, so each text
// stays at its own stop. "{page}" becomes a current page-number field and "{pages}" a page-count
// field, so "Pagina {page}" gives "Pagina " followed by the field.
void OdfTextWriter::writeBand(QXmlStreamWriter& xml, const QString& element, const PageBand& band) const {
    xml.writeStartElement(element);
    xml.writeStartElement(QStringLiteral("text:p"));
    xml.writeAttribute(QStringLiteral("text:style-name"),
                       element == QLatin1String("style:header") ? QStringLiteral("Header") : QStringLiteral("Footer"));
    // Left, centre and right, at the tab stops of the style; the page number and count are fields.
    static const QRegularExpression field(QStringLiteral("\\{(page|pages)\\}"));
    const QStringList parts{band.left, band.center, band.right};
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            xml.writeEmptyElement(QStringLiteral("text:tab"));
        }
        const QString& text = parts.at(i);
        qsizetype from = 0;
        for (auto it = field.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            xml.writeCharacters(text.mid(from, match.capturedStart() - from));
            const bool count = match.captured(1) == QLatin1String("pages");
            xml.writeStartElement(count ? QStringLiteral("text:page-count") : QStringLiteral("text:page-number"));
            if (!count) {
                xml.writeAttribute(QStringLiteral("text:select-page"), QStringLiteral("current"));
            }
            xml.writeCharacters(QStringLiteral("1"));  // the word processor puts the number in
            xml.writeEndElement();
            from = match.capturedEnd();
        }
        xml.writeCharacters(text.mid(from));
    }
    xml.writeEndElement();  // text:p
    xml.writeEndElement();
}

// Uses fonts_, so it must run after contentXml. The default paragraph style carries the document's
// default font size and Italian as its language.
QByteArray OdfTextWriter::stylesXml() const {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    startDocument(xml, QStringLiteral("office:document-styles"));
    writeFontFaces(xml);
    xml.writeStartElement(QStringLiteral("office:styles"));
    xml.writeStartElement(QStringLiteral("style:default-style"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("fo:font-size"),
                       QString::number(document_.defaultFont().pointSizeF()) + QStringLiteral("pt"));
    xml.writeAttribute(QStringLiteral("fo:language"), QStringLiteral("it"));
    xml.writeAttribute(QStringLiteral("fo:country"), QStringLiteral("IT"));
    xml.writeEndElement();
    // Writes the start of a paragraph style and leaves it open, so the caller can add children and
    // then end it.
    const auto commonStyle = [&xml](const QString& name, const QString& shown, const QString& parent,
                                    const QString& styleClass) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), name);
        if (!shown.isEmpty()) {
            xml.writeAttribute(QStringLiteral("style:display-name"), shown);
        }
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
        if (!parent.isEmpty()) {
            xml.writeAttribute(QStringLiteral("style:parent-style-name"), parent);
        }
        xml.writeAttribute(QStringLiteral("style:class"), styleClass);
    };
    commonStyle(QStringLiteral("Standard"), {}, {}, QStringLiteral("text"));
    xml.writeEndElement();

    // The headings: the styles a word processor knows by these names, each with its outline level.
    commonStyle(QStringLiteral("Heading"), {}, QStringLiteral("Standard"), QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("style:next-style-name"), QStringLiteral("Standard"));
    xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
    xml.writeAttribute(QStringLiteral("fo:keep-with-next"), QStringLiteral("always"));
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
    xml.writeEndElement();
    // Six styles, each inheriting bold and keep-with-next from "Heading" and carrying its own
    // outline level.
    for (int level = 1; level <= kHeadingLevels; ++level) {
        commonStyle(headingStyle(level), QStringLiteral("Heading ") + QString::number(level), QStringLiteral("Heading"),
                    QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("style:next-style-name"), QStringLiteral("Standard"));
        xml.writeAttribute(QStringLiteral("style:default-outline-level"), QString::number(level));
        xml.writeEndElement();
    }

    // The page bands: left, centre and right by tab stops across the body.
    const qreal bodyMm = page_.paperMm.width() - page_.marginsMm.left() - page_.marginsMm.right();
    // Tab stops at half and at full body width: with a 170 mm body, 85.00mm centred and 170.00mm
    // right-aligned.
    for (const auto& [name, shown] : {std::pair{QStringLiteral("Header"), QStringLiteral("Header")},
                                      std::pair{QStringLiteral("Footer"), QStringLiteral("Footer")}}) {
        commonStyle(name, shown, QStringLiteral("Standard"), QStringLiteral("extra"));
        xml.writeStartElement(QStringLiteral("style:paragraph-properties"));
        xml.writeStartElement(QStringLiteral("style:tab-stops"));
        xml.writeEmptyElement(QStringLiteral("style:tab-stop"));
        xml.writeAttribute(QStringLiteral("style:position"), millimetres(bodyMm / 2));
        xml.writeAttribute(QStringLiteral("style:type"), QStringLiteral("center"));
        xml.writeEmptyElement(QStringLiteral("style:tab-stop"));
        xml.writeAttribute(QStringLiteral("style:position"), millimetres(bodyMm));
        xml.writeAttribute(QStringLiteral("style:type"), QStringLiteral("right"));
        xml.writeEndElement();  // style:tab-stops
        xml.writeEndElement();  // style:paragraph-properties
        xml.writeEmptyElement(QStringLiteral("style:text-properties"));
        // The bands use the first font the body used, if there is one, at the band size.
        if (!fonts_.isEmpty()) {
            xml.writeAttribute(QStringLiteral("style:font-name"), fonts_.first());
        }
        xml.writeAttribute(QStringLiteral("fo:font-size"), QString::number(page_.bandPt) + QStringLiteral("pt"));
        xml.writeEndElement();
    }

    // Ten outline levels with an empty number format, so headings carry no numbering.
    xml.writeStartElement(QStringLiteral("text:outline-style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Outline"));
    for (int level = 1; level <= kOutlineLevels; ++level) {
        xml.writeStartElement(QStringLiteral("text:outline-level-style"));
        xml.writeAttribute(QStringLiteral("text:level"), QString::number(level));
        xml.writeAttribute(QStringLiteral("style:num-format"), QString());
        xml.writeEndElement();
    }
    xml.writeEndElement();  // text:outline-style
    xml.writeEndElement();  // office:styles

    // The bands sit in the margins of the printout: the page's margins reach them, and the room
    // between them and the body keeps the body where it is printed.
    const bool header = !page_.header.isEmpty();
    const bool footer = !page_.footer.isEmpty();
    constexpr qreal bandMm = 6.0;
    const qreal headerTop = std::min(page_.marginsMm.top(), 11.0);
    const qreal footerBottom = std::min(page_.marginsMm.bottom(), 11.0);
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    const auto pageLayout = [&](const QString& name, bool withBands) {
        xml.writeStartElement(QStringLiteral("style:page-layout"));
        xml.writeAttribute(QStringLiteral("style:name"), name);
        xml.writeEmptyElement(QStringLiteral("style:page-layout-properties"));
        xml.writeAttribute(QStringLiteral("fo:page-width"), millimetres(page_.paperMm.width()));
        xml.writeAttribute(QStringLiteral("fo:page-height"), millimetres(page_.paperMm.height()));
        xml.writeAttribute(QStringLiteral("style:print-orientation"), QStringLiteral("portrait"));
        xml.writeAttribute(QStringLiteral("fo:margin-top"),
                           millimetres(withBands && header ? headerTop : page_.marginsMm.top()));
        xml.writeAttribute(QStringLiteral("fo:margin-bottom"),
                           millimetres(withBands && footer ? footerBottom : page_.marginsMm.bottom()));
        xml.writeAttribute(QStringLiteral("fo:margin-left"), millimetres(page_.marginsMm.left()));
        xml.writeAttribute(QStringLiteral("fo:margin-right"), millimetres(page_.marginsMm.right()));
        if (withBands && header) {
            xml.writeStartElement(QStringLiteral("style:header-style"));
            xml.writeEmptyElement(QStringLiteral("style:header-footer-properties"));
            xml.writeAttribute(QStringLiteral("fo:min-height"), millimetres(bandMm));
            xml.writeAttribute(QStringLiteral("fo:margin-bottom"),
                               millimetres(std::max(0.0, page_.marginsMm.top() - headerTop - bandMm)));
            xml.writeAttribute(QStringLiteral("fo:border-bottom"), QStringLiteral("0.5pt solid #808080"));
            xml.writeEndElement();
        }
        if (withBands && footer) {
            xml.writeStartElement(QStringLiteral("style:footer-style"));
            xml.writeEmptyElement(QStringLiteral("style:header-footer-properties"));
            xml.writeAttribute(QStringLiteral("fo:min-height"), millimetres(bandMm));
            xml.writeAttribute(QStringLiteral("fo:margin-top"),
                               millimetres(std::max(0.0, page_.marginsMm.bottom() - footerBottom - bandMm)));
            xml.writeAttribute(QStringLiteral("fo:border-top"), QStringLiteral("0.5pt solid #808080"));
            xml.writeEndElement();
        }
        xml.writeEndElement();  // style:page-layout
    };
    // "Pagina" has the bands; "PaginaSenzaBande" keeps the plain margins for a first page without
    // them.
    pageLayout(QStringLiteral("Pagina"), true);
    pageLayout(QStringLiteral("PaginaSenzaBande"), false);
    xml.writeEndElement();  // office:automatic-styles

    // "Standard" is the master for every page by default. The extra first-page master exists only
    // when bands are present but must be left off the first page, and it passes to "Standard"
    // after that page.
    xml.writeStartElement(QStringLiteral("office:master-styles"));
    xml.writeStartElement(QStringLiteral("style:master-page"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Standard"));
    xml.writeAttribute(QStringLiteral("style:page-layout-name"), QStringLiteral("Pagina"));
    if (header) {
        writeBand(xml, QStringLiteral("style:header"), page_.header);
    }
    if (footer) {
        writeBand(xml, QStringLiteral("style:footer"), page_.footer);
    }
    xml.writeEndElement();  // style:master-page
    if ((header || footer) && !page_.bandsOnFirstPage) {
        xml.writeEmptyElement(QStringLiteral("style:master-page"));
        xml.writeAttribute(QStringLiteral("style:name"), kFirstPage);
        xml.writeAttribute(QStringLiteral("style:page-layout-name"), QStringLiteral("PaginaSenzaBande"));
        xml.writeAttribute(QStringLiteral("style:next-style-name"), QStringLiteral("Standard"));
    }
    xml.writeEndElement();  // office:master-styles
    xml.writeEndDocument();
    return bytes;
}

// Leaves the title element out when the title is empty.
QByteArray OdfTextWriter::metaXml(const QString& title, const QString& generator) const {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    startDocument(xml, QStringLiteral("office:document-meta"));
    xml.writeStartElement(QStringLiteral("office:meta"));
    xml.writeTextElement(QStringLiteral("meta:generator"), generator);
    if (!title.isEmpty()) {
        xml.writeTextElement(QStringLiteral("dc:title"), title);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Lists the package root with the document type, then the three XML parts and every picture. The
// manifest does not list itself.
QByteArray OdfTextWriter::manifestXml() const {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("manifest:manifest"));
    xml.writeAttribute(QStringLiteral("xmlns:manifest"),
                       QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    xml.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
    const auto entry = [&xml](const QString& path, const QString& type) {
        xml.writeEmptyElement(QStringLiteral("manifest:file-entry"));
        xml.writeAttribute(QStringLiteral("manifest:full-path"), path);
        xml.writeAttribute(QStringLiteral("manifest:media-type"), type);
    };
    entry(QStringLiteral("/"), kMimeType);
    // writeEmptyElement keeps the entry open for attributes until the next element, so this
    // version attribute lands on the root entry.
    xml.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
    for (const QString& file :
         {QStringLiteral("content.xml"), QStringLiteral("styles.xml"), QStringLiteral("meta.xml")}) {
        entry(file, QStringLiteral("text/xml"));
    }
    for (const auto& [file, png] : pictureFiles_) {
        entry(file, QStringLiteral("image/png"));
    }
    xml.writeEndDocument();
    return bytes;
}

// contentXml runs first because stylesXml needs the fonts the walk collects, and the picture
// entries here and in the manifest need its pictures.
QByteArray OdfTextWriter::package(const QString& title, const QString& generator) {
    const QByteArray content = contentXml();
    util::ZipArchive zip;
    zip.add(QStringLiteral("mimetype"), kMimeType.toLatin1(), util::ZipArchive::Method::Store);  // first and stored
    zip.add(QStringLiteral("content.xml"), content);
    zip.add(QStringLiteral("styles.xml"), stylesXml());
    zip.add(QStringLiteral("meta.xml"), metaXml(title, generator));
    // Pictures are added without compression.
    for (const auto& [file, png] : pictureFiles_) {
        zip.add(file, png, util::ZipArchive::Method::Store);
    }
    zip.add(QStringLiteral("META-INF/manifest.xml"), manifestXml());
    return zip.bytes();
}

}  // namespace output
