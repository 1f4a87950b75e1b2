#pragma once

#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace app {

// The start-up splash (SplashVellaro): a white, borderless window with the product's picture,
// a status line and the version line. Any key closes it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(bool fade, QWidget* parent = nullptr);

    void setStatus(const QString& text);
    QString status() const;
    QString versionText() const;

    static QString versionLine();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void startFade();

    bool fade_;
    QLabel* status_;
    QLabel* version_;
};

}  // namespace app
