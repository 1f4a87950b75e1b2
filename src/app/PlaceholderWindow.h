#pragma once

#include <QWidget>

namespace app {

// Form32: the white stand-in that the side bar shows while the works tree or the help pane is
// being reloaded.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderWindow(QWidget* parent = nullptr);

    static const QString kText;
};

}  // namespace app
