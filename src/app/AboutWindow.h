#pragma once

#include <QDialog>

class QLabel;

namespace app {

// The about window (AboutVellaro): a fixed-size window with the product's picture and the
// version line lblVersion.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // The command `about`: shows the window over `parent`, or, while one is open, brings that
    // one to the front. It goes away when closed.
    static AboutWindow* showOnce(QWidget* parent);

    QString versionText() const;
    static QString versionLine();  // "Versione " + major.minor.revision

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_;
};

}  // namespace app
