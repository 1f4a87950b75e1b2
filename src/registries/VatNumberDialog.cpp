/*
 * Builds a dialog with one text field and a dark red line for problems. Each change to the text
 * runs check. check shows the problem util::VatNumber finds in the raw text, and enables OK only
 * when the normalised text is valid. ask runs the dialog modally and returns that same normalised
 * text, or nothing when the dialog is not accepted.
 */
#include "registries/VatNumberDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "util/VatNumber.h"

namespace registries {

VatNumberDialog::VatNumberDialog(QWidget* parent)
    : QDialog(parent),
      field_(new QLineEdit(this)),
      problem_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("PartitaIvaNuova"));
    setWindowTitle(QStringLiteral("Partita IVA"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Partita IVA della nuova azienda (11 cifre),\n"
                                             "o Codice Fiscale del titolare per una ditta individuale:"),
                              this);
    layout->addWidget(prompt);
    field_->setObjectName(QStringLiteral("numero"));
    // At most 20 characters can be entered, whatever the number needs after normalising.
    field_->setMaxLength(20);
    layout->addWidget(field_);
    problem_->setObjectName(QStringLiteral("problema"));
    QPalette palette = problem_->palette();
    // The problem text is drawn in dark red through the label's palette.
    palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
    problem_->setPalette(palette);
    layout->addWidget(problem_);
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(field_, &QLineEdit::textChanged, this, &VatNumberDialog::check);
    // Running the check once at construction sets the problem line and the OK button for the
    // starting empty field.
    check();
}

std::optional<QString> VatNumberDialog::ask(QWidget* parent) {
    VatNumberDialog dialog(parent);
    // Cancel, Escape and the close button all return nullopt.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.number();
}

// The number is returned in normalised form; check validates the same form, so what OK accepts is
// exactly what ask returns.
QString VatNumberDialog::number() const {
    return util::VatNumber::normalised(field_->text());
}

void VatNumberDialog::check() {
    // An empty field shows no problem text, but the OK button still follows isValid.
    const QString problem = field_->text().isEmpty() ? QString() : util::VatNumber::problem(field_->text());
    problem_->setText(problem);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(util::VatNumber::isValid(number()));
}

}  // namespace registries
