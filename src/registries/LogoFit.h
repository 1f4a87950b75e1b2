#pragma once

#include <QRect>
#include <QSize>

namespace registries {

// Where the firm's logo goes in its area of the firm window, in twips. The area is 3375 × 1815 and
// its top is 840 down the page; the picture keeps its proportions and fills either the width
// (3255) or the height (1575) of the area; a frame 120 wider and 240 higher than the picture is
// centred in the area, and the picture sits 55 from the frame's left and 150 from its top.
struct LogoFit {
    static constexpr int kAreaWidth = 3375;
    static constexpr int kAreaHeight = 1815;
    static constexpr int kAreaTop = 840;
    static constexpr int kMaxWidth = 3255;
    static constexpr int kMaxHeight = 1575;
    static constexpr int kFrameExtraWidth = 120;
    static constexpr int kFrameExtraHeight = 240;
    static constexpr int kPictureLeft = 55;
    static constexpr int kPictureTop = 150;

    QRect frame;    // in the page: left from the area's left, top from the page's top
    QRect picture;  // in the frame

    static LogoFit forPicture(const QSize& pixels);
};

}  // namespace registries
