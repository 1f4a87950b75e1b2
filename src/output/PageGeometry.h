#pragma once

#include <QSizeF>

namespace output {

// Where things sit on every printed page (A4 portrait), in millimetres from the paper's corner.
struct PageGeometry {
    static constexpr QSizeF paper{210.0, 297.0};

    // The body, where the document's content flows.
    static constexpr qreal left = 20.0;
    static constexpr qreal right = 20.0;
    static constexpr qreal top = 25.0;
    static constexpr qreal bottom = 23.0;

    // Page header: its text line and the rule under it.
    static constexpr qreal headerTextTop = 11.0;
    static constexpr qreal headerTextHeight = 6.0;
    static constexpr qreal headerRule = 18.0;

    // Page footer: the rule over it and its text line.
    static constexpr qreal footerRule = 297.0 - 18.0;
    static constexpr qreal footerTextTop = 297.0 - 17.0;
    static constexpr qreal footerTextHeight = 6.0;

    static constexpr qreal bodyWidth() { return paper.width() - left - right; }
    static constexpr qreal bodyHeight() { return paper.height() - top - bottom; }
};

}  // namespace output
