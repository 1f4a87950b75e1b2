/*
 * Sizes itself once to the logo area and keeps the frame hidden until showLogo places the frame
 * and the picture at LogoFit's twip rectangles, converted to pixels.
 */
#include "registries/LogoBox.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "util/Twips.h"

namespace registries {

namespace {

QRect toPixels(const QRect& twips) {
    return QRect(util::twipsToPixels(twips.left()), util::twipsToPixels(twips.top()),
                 util::twipsToPixels(twips.width()), util::twipsToPixels(twips.height()));
}

}  // namespace

LogoBox::LogoBox(QWidget* parent) : QWidget(parent), frame_(new QFrame(this)), picture_(new QLabel(frame_)) {
    setObjectName(QStringLiteral("LogoArea"));
    setFixedSize(util::twipsToPixels(LogoFit::kAreaWidth), util::twipsToPixels(LogoFit::kAreaHeight));
    frame_->setObjectName(QStringLiteral("LogoFrame"));
    frame_->setFrameShape(QFrame::Box);
    frame_->setFrameShadow(QFrame::Sunken);
    picture_->setObjectName(QStringLiteral("Logo"));
    // The pixmap is stretched to the fitted rectangle, and the fit has already kept the picture's
    // proportions.
    picture_->setScaledContents(true);
    frame_->hide();
}

void LogoBox::showLogo(const QImage& image) {
    fit_ = LogoFit::forPicture(image.size());
    // The area is the widget: the frame's top is measured from the area's top here.
    frame_->setGeometry(toPixels(fit_.frame.translated(0, -LogoFit::kAreaTop)));
    picture_->setGeometry(toPixels(fit_.picture));
    picture_->setPixmap(QPixmap::fromImage(image));
    frame_->show();
}

void LogoBox::hideLogo() {
    frame_->hide();
    // The last fit_ stays; only the frame and the pixmap are dropped.
    picture_->clear();
}

bool LogoBox::isShowingLogo() const {
    // isHidden reflects hide and show on the frame alone, so this is true after showLogo even
    // before the window itself appears.
    return !frame_->isHidden();
}

}  // namespace registries
