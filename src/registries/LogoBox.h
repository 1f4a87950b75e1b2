#pragma once

#include <QImage>
#include <QWidget>

#include "registries/LogoFit.h"

class QFrame;
class QLabel;

namespace registries {

// The logo area of the firm window (3375 × 1815 twips): empty, or the logo in its frame, placed
// by the fit rule of LogoFit.
class LogoBox : public QWidget {
    Q_OBJECT
public:
    explicit LogoBox(QWidget* parent = nullptr);

    void showLogo(const QImage& image);
    void hideLogo();
    bool isShowingLogo() const;

    QFrame* logoFrame() const { return frame_; }
    QLabel* picture() const { return picture_; }
    const LogoFit& fit() const { return fit_; }

private:
    QFrame* frame_;
    QLabel* picture_;
    LogoFit fit_;
};

}  // namespace registries
