#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace app {

// "Cambia Password del Database": the password in use, then the new one twice. OK hands them to
// the change; a refusal is shown and the dialog stays open with what was typed.
class DatabasePasswordDialog : public QDialog {
    Q_OBJECT
public:
    // Changes the password from the first to the second; the reason in Italian when it did not.
    using Change = std::function<QString(const QString& current, const QString& next)>;

    static const QString kMismatch;

    DatabasePasswordDialog(Change change, QWidget* parent = nullptr);

    QLineEdit* currentField() const { return current_; }
    QLineEdit* nextField() const { return next_; }
    QLineEdit* confirmField() const { return confirm_; }
    QPushButton* okButton() const { return ok_; }

private:
    void confirm();

    Change change_;
    QLineEdit* current_;
    QLineEdit* next_;
    QLineEdit* confirm_;
    QPushButton* ok_;
};

}  // namespace app
