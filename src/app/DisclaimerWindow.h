#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace app {

// The disclaimer (Form3) that the frame shows at start until the user accepts it for good:
// the disclaimer text, the advice to read the manual, a button that opens the manual, one that
// accepts and closes, and the box "Non mostrare più all'Avvio". Closed in either way with the
// box ticked, it writes "Accettato" into the data root's accetta.ini; from then on
// isAccepted() holds and the frame no longer shows it.
class DisclaimerWindow : public QWidget {
    Q_OBJECT
public:
    explicit DisclaimerWindow(QWidget* parent = nullptr);

    static bool isAccepted();
    static QString acceptanceFile();  // data root + "accetta.ini"
    static QString manualFile();      // the user manual in the program's folder

    static const QString kAdvice;  // %1: the manual's file

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openManual();
    void closeWithFrame();
    void recordAcceptance();

    QTextEdit* text_;
    QLabel* advice_;
    QPushButton* manual_;
    QPushButton* accept_;
    QCheckBox* dontShow_;
    bool recorded_ = false;
};

}  // namespace app
