/*
 * Shows balloon tips for registered controls. create builds the balloon window with its title,
 * icon, colours and opacity, and addControl installs this object as an event filter on each
 * control and keeps its text and placement. Entering a control starts the delay timer. Its timeout
 * calls showTip, which places the balloon under the control or the pointer and starts the hide
 * timer. Leaving, hiding, clicking or scrolling stops the delay and hides the tip. hovered_,
 * shown_, mousePos_ and hoverDone_ carry the current hover's state between the filter and the
 * timers, and no tip appears before create.
 */
#include "util/widgets/BalloonTip.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace util {

namespace {

// Delay and visible times are clamped between 0 and 32767 milliseconds.
constexpr int kMaxTime = 32767;
constexpr int kMargin = 8;
constexpr int kRadius = 7;
constexpr int kStemHeight = 12;
constexpr int kStemWidth = 14;
constexpr int kIconSize = 16;
constexpr int kGap = 6;
constexpr int kCursorHeight = 16;  // a tip at the mouse stands below the arrow
// layoutBody measures the text and paintEvent draws it with these same flags, so the drawn text
// fills exactly the measured rectangle.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Information and None both map to the information pixmap. setLook turns None into no icon, so
// this pixmap is never drawn for None.
QStyle::StandardPixmap iconPixmap(BalloonTip::Icon icon) {
    switch (icon) {
        case BalloonTip::Icon::Warning:
            return QStyle::SP_MessageBoxWarning;
        case BalloonTip::Icon::Error:
            return QStyle::SP_MessageBoxCritical;
        case BalloonTip::Icon::Information:
        case BalloonTip::Icon::None:
            break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Uses the screen under the point, else the primary screen, else a fixed 1024 x 768 area when no
// screen is known.
QRect availableArea(const QPoint& at) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// The balloon: a frameless tool window shaped as a rounded box with a stem that points at the
// control (or the mouse), a bold title beside the icon, and the text below.
class BalloonTip::Window : public QWidget {
public:
    // A ToolTip window stays above others. Showing without activation and taking no focus keep the
    // keyboard focus on the hovered control.
    explicit Window(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("balloonTip"));
    }

    void setLook(const QString& title, Icon icon, const QColor& back, const QColor& fore) {
        title_ = title;
        // None leaves a null pixmap, which layoutBody counts as zero width, so the title starts at
        // the margin.
        icon_ = icon == Icon::None ? QPixmap() : style()->standardIcon(iconPixmap(icon)).pixmap(kIconSize, kIconSize);
        back_ = back;
        fore_ = fore;
        update();
    }

    void setWrapWidth(int pixels) { wrapWidth_ = pixels; }
    QString text() const { return text_; }

    // Shows the text with the stem's point at anchor (global); centred puts the body's middle
    // over the anchor, otherwise the body starts just left of it.
    void showAt(const QString& text, const QPoint& anchor, bool centred, int anchorHeight) {
        // Windows and bare carriage-return line ends become plain newlines, so the word wrap sees
        // each line break once.
        text_ = QString(text)
                    .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QRect area = availableArea(anchor);
        // The body may use the screen width less a margin and a corner radius on each side. On a
        // 1920-pixel screen the text wraps at 1890 pixels at most, and narrower when a wrap width
        // is set.
        const QSize body = layoutBody(area.width() - 2 * kMargin - 2 * kRadius);
        const QSize whole(body.width(), body.height() + kStemHeight);

        // Example: with the anchor at x 500, a centred 200-pixel body gets left 400 and the stem
        // at 100. Otherwise left is 479 and the stem sits at 21, just past the rounded corner.
        int left = centred ? anchor.x() - body.width() / 2 : anchor.x() - kRadius - kStemWidth;
        // Keeps the balloon on screen horizontally. When it is wider than the area, qMax keeps the
        // bound valid and left stays at the area's left edge.
        left = qBound(area.left(), left, qMax(area.left(), area.right() + 1 - whole.width()));
        // The stem points up when the whole balloon fits below the anchor. Otherwise the balloon
        // goes above the anchor, less anchorHeight, with the stem down. With the area's bottom at
        // 1079, an anchor at y 1000 and a 112-pixel balloon, 1112 > 1080, so it flips.
        stemUp_ = anchor.y() + whole.height() <= area.bottom() + 1;
        const int top = stemUp_ ? anchor.y() : anchor.y() - anchorHeight - whole.height();
        const int stemLow = kRadius + kStemWidth / 2;
        // Keeps the stem's centre at least 14 pixels from either edge, so its base stays clear of
        // the 7-pixel corners even after the balloon was pushed sideways.
        stemX_ = qBound(stemLow, anchor.x() - left, qMax(stemLow, whole.width() - stemLow));

        setGeometry(QRect(QPoint(left, top), whole));
        // The mask cuts the window to the outline, so the corners and the area beside the stem are
        // not shown.
        setMask(QRegion(shape().toFillPolygon().toPolygon()));
        show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath outline = shape();
        painter.fillPath(outline, back_);
        painter.setPen(QPen(back_.darker(220), 1));
        painter.drawPath(outline);

        // layoutBody measures its rectangles from the body's top. When the stem is above,
        // everything moves down by the stem's 12 pixels.
        const int bodyTop = stemUp_ ? kStemHeight : 0;
        painter.setPen(fore_);
        if (!icon_.isNull()) {
            painter.drawPixmap(iconRect_.translated(0, bodyTop), icon_);
        }
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(titleRect_.translated(0, bodyTop), Qt::AlignLeft | Qt::AlignVCenter, title_);
        painter.setFont(font());
        painter.drawText(textRect_.translated(0, bodyTop), kTextFlags, text_);
    }

private:
    // Lays out icon, title and text inside the body; returns the body's size.
    QSize layoutBody(int screenWidth) {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics titleMetrics(bold);
        const int iconWidth = icon_.isNull() ? 0 : kIconSize;
        const int titleWidth = title_.isEmpty() ? 0 : titleMetrics.horizontalAdvance(title_);
        const int headerHeight = qMax(title_.isEmpty() ? 0 : titleMetrics.height(), iconWidth);
        const int titleLeft = kMargin + (iconWidth > 0 ? iconWidth + kGap : 0);

        // qMax keeps the wrap width positive on a very narrow screen.
        int wrap = qMax(1, screenWidth);
        if (wrapWidth_ > 0) {
            wrap = qMin(wrap, wrapWidth_);
        }
        // The 100000-pixel height leaves the height free, so boundingRect returns the wrapped
        // text's real height.
        const QRect textBounds = fontMetrics().boundingRect(QRect(0, 0, wrap, 100000), kTextFlags, text_);
        const int textTop = kMargin + (headerHeight > 0 ? headerHeight + kGap : 0);

        // The icon is centred vertically in the header line beside the title.
        iconRect_ = QRect(kMargin, kMargin + (headerHeight - iconWidth) / 2, iconWidth, iconWidth);
        titleRect_ = QRect(titleLeft, kMargin, titleWidth, headerHeight);
        textRect_ = QRect(kMargin, textTop, textBounds.width(), textBounds.height());
        const int contentRight = qMax(titleRect_.right(), textRect_.right()) + 1;
        // The width is at least 42 pixels, two corner radii and two stem widths, so the stem
        // always fits. The height ends one margin below the text.
        return {qMax(contentRight + kMargin, 2 * (kRadius + kStemWidth)), textRect_.bottom() + 1 + kMargin};
    }

    QPainterPath shape() const {
        const int bodyTop = stemUp_ ? kStemHeight : 0;
        // The half-pixel offsets put the 1-pixel outline on pixel centres under antialiasing.
        const QRectF body(0.5, bodyTop + 0.5, width() - 1.0, height() - kStemHeight - 1.0);
        QPainterPath box;
        box.addRoundedRect(body, kRadius, kRadius);
        QPainterPath stem;
        // The stem's base goes one pixel into the body, so the union joins them without a seam.
        const qreal baseY = stemUp_ ? body.top() + 1 : body.bottom() - 1;
        const qreal tipY = stemUp_ ? 0.5 : height() - 0.5;
        stem.moveTo(stemX_ - kStemWidth / 2.0, baseY);
        stem.lineTo(stemX_, tipY);
        stem.lineTo(stemX_ + kStemWidth / 2.0, baseY);
        stem.closeSubpath();
        return box.united(stem);
    }

    QString title_;
    QPixmap icon_;
    QColor back_;
    QColor fore_;
    QString text_;
    int wrapWidth_ = 0;
    bool stemUp_ = true;
    int stemX_ = 0;
    QRect iconRect_;
    QRect titleRect_;
    QRect textRect_;
};

// Both timers are single-shot. The delay calls showTip once per start, and the hide timer ends
// that showing.
BalloonTip::BalloonTip(QObject* owner) : QObject(owner), delayTimer_(new QTimer(this)), hideTimer_(new QTimer(this)) {
    delayTimer_->setSingleShot(true);
    hideTimer_->setSingleShot(true);
    connect(delayTimer_, &QTimer::timeout, this, &BalloonTip::showTip);
    connect(hideTimer_, &QTimer::timeout, this, &BalloonTip::hideTip);
}

BalloonTip::~BalloonTip() {
    // The window's parent is the widget given to create, not this object, so it is deleted
    // explicitly here.
    delete window_.data();
}

BalloonTip* BalloonTip::standard(QWidget* parent, const QString& title, int visibleTime) {
    auto* tip = new BalloonTip(parent);
    // Light blue background and black text at 85% opacity, which is 217 of 255.
    tip->create(parent, title, Icon::Information, QColor(215, 233, 254), QColor(Qt::black), 85);
    // At 4000 pixels, the screen width usually bounds the wrap instead.
    tip->setMaxWidth(4000);
    tip->setVisibleTime(visibleTime);
    tip->setDelayTime(600);
    return tip;
}

// Example: 50 gives 128 (127.5 rounded), 85 gives 217, and percents out of range clamp to 0 or
// 255.
int BalloonTip::opacityFromPercent(int percent) {
    if (percent < 0) {
        return 0;
    }
    if (percent > 100) {
        return 255;
    }
    return qRound(255.0 * percent / 100.0);
}

int BalloonTip::clampTime(int milliseconds) {
    return qBound(0, milliseconds, kMaxTime);
}

void BalloonTip::create(QWidget* parent, const QString& title, Icon icon, const QColor& backColour,
                        const QColor& foreColour, int opacityPercent) {
    // Any shown tip is hidden and the old window deleted before the new one is built, so each
    // object has one window at a time.
    hideTip();
    delete window_.data();
    title_ = title;
    icon_ = icon;
    backColour_ = backColour;
    foreColour_ = foreColour;
    opacity_ = opacityFromPercent(opacityPercent);

    window_ = new Window(parent);
    window_->setWindowOpacity(opacity_ / 255.0);
    window_->setLook(title, icon, backColour, foreColour);
    // The current maxWidth_ carries into the new window, so setMaxWidth may come before or after
    // create.
    window_->setWrapWidth(maxWidth_);
}

void BalloonTip::addControl(QWidget* control, const QString& text, bool centred) {
    if (control == nullptr) {
        return;
    }
    // The filter and the destroyed hook are set up once per control. A second call only replaces
    // the control's text and placement.
    if (!tools_.contains(control)) {
        control->installEventFilter(this);
        // Removing the entry when the control is destroyed keeps the map from holding a dangling
        // key.
        connect(control, &QObject::destroyed, this, [this, control] { tools_.remove(control); });
    }
    tools_.insert(control, Tool{text, centred});
}

void BalloonTip::setMaxWidth(int pixels) {
    maxWidth_ = pixels;
    if (window_) {
        window_->setWrapWidth(pixels);
    }
}

void BalloonTip::setDelayTime(int milliseconds) {
    delayTime_ = clampTime(milliseconds);
}

void BalloonTip::setVisibleTime(int milliseconds) {
    visibleTime_ = clampTime(milliseconds);
}

QWidget* BalloonTip::tipWindow() const {
    return window_.data();
}

bool BalloonTip::isTipShown() const {
    return window_ && window_->isVisible();
}

QWidget* BalloonTip::shownFor() const {
    return isTipShown() ? shown_.data() : nullptr;
}

QString BalloonTip::shownText() const {
    return isTipShown() ? window_->text() : QString();
}

QString BalloonTip::textFor(const QWidget* control) const {
    // An unregistered control gets a default Tool, so its text is empty.
    return tools_.value(control).text;
}

bool BalloonTip::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr || !tools_.contains(control)) {
        return QObject::eventFilter(watched, event);
    }
    // The filter never consumes an event; each case only updates the hover state, and the control
    // still receives the event.
    switch (event->type()) {
        case QEvent::Enter:
            startHover(control, static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::MouseMove:
            if (control == hovered_) {
                // Keeps the last pointer position seen over the hovered control. showTip falls
                // back on it when QCursor::pos no longer lies inside the control.
                mousePos_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            }
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            if (control == hovered_) {
                delayTimer_->stop();
                hovered_ = nullptr;
                hideTip();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (control == hovered_) {
                delayTimer_->stop();
                // hoverDone_ keeps the tip from coming back while the pointer stays on the
                // control; only a new Enter clears it.
                hoverDone_ = true;
                hideTip();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void BalloonTip::startHover(QWidget* control, const QPoint& globalPos) {
    // Hides any tip left from another control and restarts the delay for this one. A delay of 0
    // shows the tip on the next pass of the event loop.
    hideTip();
    hovered_ = control;
    mousePos_ = globalPos;
    hoverDone_ = false;
    delayTimer_->start(delayTime_);
}

void BalloonTip::showTip() {
    QWidget* control = hovered_.data();
    // Nothing is shown without a window from create, when hovered_ is null or the control is
    // hidden, or once this hover has already shown its tip or been cut short.
    if (!window_ || control == nullptr || hoverDone_ || !control->isVisible()) {
        return;
    }
    const Tool tool = tools_.value(control);
    QPoint anchor;
    int anchorHeight = 0;
    if (tool.centred) {
        // A centred tip points at the middle of the control's bottom edge. Using the control's
        // height as anchorHeight lets a flipped balloon clear the whole control.
        anchor = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
        anchorHeight = control->height();
    } else {
        // Where the mouse is now; the last place seen when the pointer cannot be asked.
        QPoint mouse = QCursor::pos();
        if (!control->rect().contains(control->mapFromGlobal(mouse))) {
            mouse = mousePos_;
        }
        // The stem points 16 pixels below the pointer so the arrow is not covered. A flipped
        // balloon goes above the pointer instead.
        anchor = mouse + QPoint(0, kCursorHeight);
        anchorHeight = kCursorHeight;
    }
    shown_ = control;
    // Set before showing, so each hover shows its tip at most once; the hide timer ends it after
    // visibleTime_.
    hoverDone_ = true;
    window_->showAt(tool.text, anchor, tool.centred, anchorHeight);
    hideTimer_->start(visibleTime_);
    Q_EMIT tipShown(control);
}

void BalloonTip::hideTip() {
    hideTimer_->stop();
    // shown_ is cleared even when no tip was visible, and tipHidden is emitted only when a visible
    // window was actually hidden.
    shown_ = nullptr;
    if (window_ && window_->isVisible()) {
        window_->hide();
        Q_EMIT tipHidden();
    }
}

}  // namespace util
