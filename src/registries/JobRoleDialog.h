#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace store {
class Database;
}

namespace registries {

// Adds a job role to the list of roles (`Mansioni`, "Aggiunta Mansioni"): one name, at the lowest
// level. A name that exists, or none, is refused with a message and the dialog stays open; OK
// closes it once the role is written.
class JobRoleDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kExists;  // "Attenzione, questa qualifica esiste già!"
    static const QString kEmpty;

    explicit JobRoleDialog(store::Database& db, QWidget* parent = nullptr);

    // Shows the dialog modally; true when a role was added (the newest role is then that one).
    static bool run(QWidget* parent);

    QLineEdit* nameField() const { return name_; }
    QPushButton* okButton() const { return ok_; }

private:
    void confirm();

    store::Database& db_;
    QLineEdit* name_;
    QPushButton* ok_;
};

}  // namespace registries
