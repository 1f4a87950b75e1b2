/*
 * Scales a picture to the area's width or height, whichever its ratio reaches first, and centres a
 * frame around it.
 */
#include "registries/LogoFit.h"

#include <QtMath>

namespace registries {

LogoFit LogoFit::forPicture(const QSize& pixels) {
    const double ratio = pixels.height() > 0 ? double(pixels.width()) / pixels.height() : 1.0;
    QSize picture;
    // A 400×200 picture has ratio 2.0, under 3255/1575, so it becomes 3150×1575 with a 3270×1815
    // frame at left 52, top 840.
    if (ratio > double(kMaxWidth) / kMaxHeight) {
        picture = QSize(kMaxWidth, qRound(kMaxWidth / ratio));
    } else {
        picture = QSize(qRound(kMaxHeight * ratio), kMaxHeight);
    }
    const QSize frame(picture.width() + kFrameExtraWidth, picture.height() + kFrameExtraHeight);
    LogoFit fit;
    fit.frame = QRect(QPoint((kAreaWidth - frame.width()) / 2, kAreaTop + (kAreaHeight - frame.height()) / 2), frame);
    fit.picture = QRect(QPoint(kPictureLeft, kPictureTop), picture);
    return fit;
}

}  // namespace registries
