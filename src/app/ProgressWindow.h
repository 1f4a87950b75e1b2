#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "util/LoadingProgress.h"

class QProgressBar;

namespace app {

// The progress window (attendere): a borderless strip holding only the progress bar
// ProgressBar1, hosted by the main window in its floating band "barra". Windows that fill long
// lists report through it: start() at the beginning, step() after each row, finish() at the
// end. The frame that hosts it listens to started() to bring the band to the middle of the
// screen and to finished() to move it off the screen.
class ProgressWindow : public QWidget, public util::LoadingProgress {
    Q_OBJECT
public:
    // With a parent, the window is a part of it (the frame's band hosts it that way).
    explicit ProgressWindow(QWidget* parent = nullptr);
    ~ProgressWindow() override;

    void start() override;                    // started(), then the bar at 10
    void step(int done, int total) override;  // the bar at 10 + 90 × done / total
    void finish() override;                   // minimum and value 0, then finished()
    void setValue(int value);                 // any value of 0..100 (the frame's load sets 1)
    int value() const;
    int minimum() const;
    QProgressBar* progressBar() const { return bar_; }

    // The bar's value after `done` of `total` rows; 100 when there is nothing to count.
    static int stepValue(int done, int total);
    // Where the band's top-left corner goes while loading: horizontally centred on the progress
    // window's width, its top at half the screen's height.
    static QPoint bandPosition(const QRect& screen, int progressWidth);

    // The progress window of the running frame, which the loading windows report to through
    // util::loadingProgress; none while no frame hosts one (windows tested on their own).
    static void setActive(ProgressWindow* window);
    static ProgressWindow* active();

Q_SIGNALS:
    void started();
    void finished();

private:
    QProgressBar* bar_;
};

}  // namespace app
