#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace output {

// The kinds of running text a report writes.
enum class TextStyle {
    Body,      // ordinary text
    Strong,    // body text in bold
    Small,     // smaller text: notes under tables, legal references
    Note,      // small and muted: captions, remarks
    Title,     // the big title of a cover
    Subtitle,  // the line under a title
};

// The typography and colours shared by every printout, so that they all look alike.
class ReportStyle {
public:
    // A sans font found on Windows and on Debian alike; Arial and Liberation Sans share their
    // metrics, so a document breaks its pages in the same places on both.
    static QStringList fontFamilies();
    static QFont font(qreal pointSize, bool bold = false);

    static constexpr qreal bodyPt = 10.0;
    static constexpr qreal tablePt = 9.0;
    static constexpr qreal smallPt = 8.5;
    static constexpr qreal bandPt = 8.0;
    static constexpr qreal titlePt = 22.0;
    static constexpr qreal subtitlePt = 13.0;
    static qreal headingPt(int level);

    static QColor text() { return QColor(0x22, 0x22, 0x22); }
    static QColor muted() { return QColor(0x5f, 0x67, 0x70); }
    static QColor accent() { return QColor(0x1f, 0x4e, 0x79); }
    static QColor rule() { return QColor(0xa7, 0xb3, 0xc0); }
    static QColor headerFill() { return QColor(0x1f, 0x4e, 0x79); }
    static QColor headerText() { return QColor(Qt::white); }
    static QColor alternateFill() { return QColor(0xf1, 0xf4, 0xf8); }
    static QColor boxFill() { return QColor(0xe3, 0xeb, 0xf3); }
};

}  // namespace output
