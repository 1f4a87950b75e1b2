#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace store {
class BackgroundRead;
}

namespace app {

// Counts the deadlines that need attention for the status bar on a thread of its own, with its own
// connection to the work database: on a large archive the count takes seconds, and the main window
// paints and takes input meanwhile. The count starts once the window has painted for the first
// time, so that its content is never held back by it.
class DeadlineCount : public QObject {
    Q_OBJECT
public:
    // A count under way when the window goes is stopped, not waited for.
    explicit DeadlineCount(QWidget* window);

    // Counts the deadlines due within `days` once the window has painted (at once when it has).
    void startAfterFirstPaint(int days);

Q_SIGNALS:
    // On the window thread; 0 when the data could not be read (the Scadenzario itself says why).
    void counted(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();

    QPointer<QWidget> window_;
    store::BackgroundRead* read_;
    int days_ = 0;
    bool painted_ = false;
    bool pending_ = false;
};

}  // namespace app
