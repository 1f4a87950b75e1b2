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

    QString versionText() const;
    static QString versionLine();  // "Versione " + major.minor.revision

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_;
};

}  // namespace app
