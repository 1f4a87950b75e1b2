#pragma once

#include <QStatusBar>

class QLabel;
class QPushButton;

namespace app {

// The main window's status bar: the caps-lock, insert and num-lock indicators, a status text,
// the deadlines that need attention ("3 scadenze", a click opens the Scadenzario) and today's date.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    void setStatusText(const QString& text);
    // Shows how many deadlines are expired or due soon; none hides the button.
    void setDeadlineCount(int count);
    QPushButton* deadlineButton() const { return deadlines_; }
    bool insertMode() const { return insert_; }
    // Whether the caps-lock and num-lock indicators are shown: only where their state can be read.
    bool showsLockKeys() const { return locksReadable_; }

Q_SIGNALS:
    void deadlinesChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshIndicators();

    QLabel* caps_;
    QLabel* insertLabel_;
    QLabel* num_;
    QLabel* text_;
    QLabel* date_;
    QPushButton* deadlines_;
    bool insert_ = true;
    bool locksReadable_ = false;
};

}  // namespace app
