#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace util {

// Balloon tips that explain the controls of a window (the `clstooltip` object). One object owns
// one tip window and any number of registered controls: hovering a control for DelayTime
// milliseconds shows its text in a balloon with a title and an icon; the balloon goes away
// after VisibleTime milliseconds, when the mouse leaves the control or on a click. Texts of
// several lines, joined with CR LF, show as several lines; long lines wrap at MaxWidth pixels
// (never wider than the screen). Destroying the object destroys its tip window.
class BalloonTip : public QObject {
    Q_OBJECT
    Q_PROPERTY(int MaxWidth READ maxWidth WRITE setMaxWidth)
    Q_PROPERTY(int DelayTime READ delayTime WRITE setDelayTime)
    Q_PROPERTY(int VisibleTime READ visibleTime WRITE setVisibleTime)

public:
    // The icon types of the title.
    enum class Icon { None = 0, Information = 1, Warning = 2, Error = 3 };

    explicit BalloonTip(QObject* owner = nullptr);
    ~BalloonTip() override;

    // The standard tips of a data-entry window: information icon, pale blue back, black text,
    // 85 % opacity, MaxWidth 4000, DelayTime 600 and the given VisibleTime. Owned by parent.
    static BalloonTip* standard(QWidget* parent, const QString& title, int visibleTime);

    // Creates (or re-creates) the tip window, owned by the parent window. opacityPercent below 0
    // gives an invisible tip, above 100 an opaque one.
    void create(QWidget* parent, const QString& title, Icon icon, const QColor& backColour, const QColor& foreColour,
                int opacityPercent);
    // Registers a control and its tip. Centred tips stand under the middle of the control, the
    // others at the mouse.
    void addControl(QWidget* control, const QString& text, bool centred = false);

    int maxWidth() const { return maxWidth_; }
    void setMaxWidth(int pixels);
    int delayTime() const { return delayTime_; }
    void setDelayTime(int milliseconds);  // clamped to 0..32767
    int visibleTime() const { return visibleTime_; }
    void setVisibleTime(int milliseconds);  // clamped to 0..32767

    // The opacity as applied, 0 (invisible) to 255 (opaque).
    int opacity() const { return opacity_; }
    QString title() const { return title_; }
    Icon icon() const { return icon_; }
    QColor backColour() const { return backColour_; }
    QColor foreColour() const { return foreColour_; }

    // The tip window (nullptr before create), the control whose tip shows, and its text.
    QWidget* tipWindow() const;
    bool isTipShown() const;
    QWidget* shownFor() const;
    QString shownText() const;  // as shown: line breaks as "\n"
    QString textFor(const QWidget* control) const;

    static int opacityFromPercent(int percent);
    static int clampTime(int milliseconds);

Q_SIGNALS:
    void tipShown(QWidget* control);
    void tipHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Window;
    struct Tool {
        QString text;
        bool centred = false;
    };

    void startHover(QWidget* control, const QPoint& globalPos);
    void showTip();
    void hideTip();

    QPointer<Window> window_;
    QHash<const QWidget*, Tool> tools_;
    QTimer* delayTimer_;
    QTimer* hideTimer_;
    QPointer<QWidget> hovered_;
    QPointer<QWidget> shown_;
    QPoint mousePos_;
    bool hoverDone_ = false;  // shown once for this hover: not again until the mouse comes back

    QString title_;
    Icon icon_ = Icon::None;
    QColor backColour_;
    QColor foreColour_;
    int opacity_ = 255;
    int maxWidth_ = 0;
    int delayTime_ = 500;
    int visibleTime_ = 5000;
};

}  // namespace util
