#include "output/ReportStyle.h"

namespace output {

QStringList ReportStyle::fontFamilies() {
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

QFont ReportStyle::font(qreal pointSize, bool bold) {
    QFont font;
    font.setFamilies(fontFamilies());
    // No ligatures: a PDF reader would give "ﬁ" instead of "fi" to whoever copies or searches the text.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

qreal ReportStyle::headingPt(int level) {
    switch (level) {
        case 1:
            return 15.0;
        case 2:
            return 12.5;
        default:
            return 10.5;
    }
}

}  // namespace output
