#pragma once

#include <QStatusBar>

class QLabel;

namespace app {

// The main window's status bar: the caps-lock, insert and num-lock indicators, a status text
// and today's date.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    void setStatusText(const QString& text);
    bool insertMode() const { return insert_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshIndicators();

    QLabel* caps_;
    QLabel* insertLabel_;
    QLabel* num_;
    QLabel* text_;
    QLabel* date_;
    bool insert_ = true;
};

}  // namespace app
