/*
 * Builds the password-change dialog and checks its input in two stages before closing it. confirm
 * first compares the new password with its confirmation. It then passes the current and new
 * passwords to the Change callback held since construction, where a non-empty result is a refusal.
 * Either failure shows a warning, puts focus and selection on the field to retype and leaves the
 * dialog open. Only a change that the callback accepts ends the dialog with accept().
 */
#include "app/DatabasePasswordDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"

namespace app {

const QString DatabasePasswordDialog::kMismatch =
    QStringLiteral("Attenzione! La nuova password e la sua conferma non coincidono.");

namespace {

// Each of the three fields masks what is typed, and its object name is what identifies it among
// the dialog's children.
QLineEdit* passwordField(QWidget* parent, const QString& objectName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

}  // namespace

// The fields and the OK button are made in the initialiser list, so the header's accessors already
// return them once the constructor body runs.
DatabasePasswordDialog::DatabasePasswordDialog(Change change, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      change_(std::move(change)),
      current_(passwordField(this, QStringLiteral("passwordAttuale"))),
      next_(passwordField(this, QStringLiteral("nuovaPassword"))),
      confirm_(passwordField(this, QStringLiteral("confermaPassword"))),
      ok_(util::dialogButton(this, QStringLiteral("OK"), QStringLiteral("ok"))) {
    setObjectName(QStringLiteral("CambioPassword"));
    setWindowTitle(QStringLiteral("Cambia Password del Database"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("La password protegge i due archivi di Vellaro. Prima di cambiarla si "
                                           "chiudono le finestre aperte; i backup fatti finora restano con la "
                                           "password di allora."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    form->addRow(util::fieldCaption(QStringLiteral("Password attuale"), current_, this), current_);
    form->addRow(util::fieldCaption(QStringLiteral("Nuova password"), next_, this), next_);
    form->addRow(util::fieldCaption(QStringLiteral("Conferma nuova password"), confirm_, this), confirm_);
    layout->addLayout(form);
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    ok_->setDefault(true);
    layout->addLayout(util::buttonRow({ok_, cancel}));
    // OK does not close the dialog itself: confirm decides whether to accept. Annulla rejects
    // without the change callback ever being called.
    connect(ok_, &QPushButton::clicked, this, &DatabasePasswordDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedWidth(420);
}

// The mismatch check comes first, so the callback never runs with a new password that was not
// typed the same twice; for example "abc" against "abd" stops here.
void DatabasePasswordDialog::confirm() {
    if (next_->text() != confirm_->text()) {
        util::Seams::prompts().warning(util::programTitle(), kMismatch);
        confirm_->setFocus();
        confirm_->selectAll();
        return;
    }
    // The callback performs the change and returns an empty string on success.
    const QString refusal = change_(current_->text(), next_->text());
    if (!refusal.isEmpty()) {
        util::Seams::prompts().warning(util::programTitle(), refusal);
        // On a refusal the current password field gets the focus with its text selected, so it can
        // be typed over at once.
        current_->setFocus();
        current_->selectAll();
        return;
    }
    accept();
}

}  // namespace app
