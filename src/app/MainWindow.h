#pragma once

#include <QMainWindow>

class QMdiArea;

namespace app {

// The program's frame (MDIForm1): a maximised multiple-document window whose children are the
// registry windows, the lists and the POS editor.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(bool helpTextsUpdated, QWidget* parent = nullptr);

    static const QString kCaption;
    QMdiArea* mdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_;
    bool helpTextsUpdated_;
};

}  // namespace app
