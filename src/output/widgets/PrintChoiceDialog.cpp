/*
 * A modal choice of output mode, built from the kChoices table as one radio button per mode in a
 * button group. It also has a check box for mailing the cards with the POS; the box is shown only
 * when cardsWithPos is true and enabled only while the e-mail button is checked. The constructor
 * restores the last mode and the box state from Stampa.ini. ask() runs the dialog and, on OK,
 * writes the choice into PrintSettings and back into that file.
 */
#include "output/widgets/PrintChoiceDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include "output/PrintSettings.h"
#include "util/AppPaths.h"

namespace output {

namespace {

const QString kChoiceFile = QStringLiteral("Stampa.ini");
const QString kModeKey = QStringLiteral("stampa/modo");
const QString kCardsKey = QStringLiteral("stampa/schedeNellaMail");
// Mail is stored as this text rather than through outputModeText; the constructor maps it back
// before any other value reaches outputModeFromText.
const QString kMailText = QStringLiteral("MAIL");

struct ModeChoice {
    OutputMode mode;
    const char* objectName;
    const char* caption;
};

// This order is the order of the radio buttons; the '&' in each caption marks the button's
// keyboard shortcut.
const ModeChoice kChoices[] = {
    {OutputMode::Preview, "modoAnteprima", "&Anteprima"},
    {OutputMode::Printer, "modoStampa", "&Stampa sulla stampante predefinita"},
    {OutputMode::Pdf, "modoPdf", "Salva &PDF"},
    {OutputMode::Odt, "modoOdt", "Salva documento &modificabile (ODT)"},
    {OutputMode::Mail, "modoMail", "Invia per &e-mail"},
};

}  // namespace

PrintChoiceDialog::PrintChoiceDialog(const QString& title, bool cardsWithPos, QWidget* parent)
    : QDialog(parent), cardsWithPos_(cardsWithPos), modes_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("SceltaStampa"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Come si vuole stampare?"), this));
    for (const ModeChoice& choice : kChoices) {
        auto* button = new QRadioButton(QString::fromUtf8(choice.caption), this);
        button->setObjectName(QString::fromLatin1(choice.objectName));
        modes_->addButton(button);
        buttons_.insert(choice.mode, button);
        layout->addWidget(button);
    }
    cardsInMail_ = new QCheckBox(QStringLiteral("Allega le schede nella stessa e-mail del POS"), this);
    cardsInMail_->setObjectName(QStringLiteral("allegaSchede"));
    // It is hidden for prints that make one document only, where a shared e-mail has no meaning.
    cardsInMail_->setVisible(cardsWithPos_);
    auto* underMail = new QHBoxLayout;
    underMail->addSpacing(22);  // belongs to the e-mail choice above it
    underMail->addWidget(cardsInMail_);
    layout->addLayout(underMail);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Every toggle of a mode button works out again whether the check box is enabled.
    connect(modes_, &QButtonGroup::buttonToggled, this, &PrintChoiceDialog::updateMailOption);

    const QSettings remembered(util::AppPaths::settingFile(kChoiceFile), QSettings::IniFormat);
    const QString mode = remembered.value(kModeKey, QStringLiteral("ANTE")).toString();
    setMode(mode == kMailText ? OutputMode::Mail : outputModeFromText(mode));
    cardsInMail_->setChecked(remembered.value(kCardsKey, true).toBool());
    // It runs once more so the box state is right even if restoring the mode sent no toggle.
    updateMailOption();
}

// Returns the mode of the checked button, or Preview when none is checked.
OutputMode PrintChoiceDialog::mode() const {
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        if (it.value()->isChecked()) {
            return it.key();
        }
    }
    return OutputMode::Preview;
}

void PrintChoiceDialog::setMode(OutputMode mode) {
    // The mode must be one of those in kChoices, since value() on a missing key gives a null
    // pointer.
    buttons_.value(mode)->setChecked(true);
    buttons_.value(mode)->setFocus();
}

bool PrintChoiceDialog::cardsInSameMail() const {
    // True only for a two-document print in mail mode with the box checked; a box that is checked
    // but hidden or disabled counts for nothing.
    return cardsWithPos_ && mode() == OutputMode::Mail && cardsInMail_->isChecked();
}

void PrintChoiceDialog::updateMailOption() {
    cardsInMail_->setEnabled(mode() == OutputMode::Mail);
}

bool PrintChoiceDialog::ask(const QString& title, bool cardsWithPos, QWidget* parent) {
    PrintChoiceDialog dialog(title, cardsWithPos, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    PrintSettings& settings = PrintSettings::instance();
    settings.outputMode = outputModeText(dialog.mode());
    // mailWithCards holds either kPosWithCards or an empty string.
    settings.mailWithCards = dialog.cardsInSameMail() ? QString::fromLatin1(PrintSettings::kPosWithCards) : QString();
    QSettings remembered(util::AppPaths::settingFile(kChoiceFile), QSettings::IniFormat);
    remembered.setValue(kModeKey, dialog.mode() == OutputMode::Mail ? kMailText : settings.outputMode);
    // The box is remembered only when it was shown, so a one-document print keeps the earlier
    // answer.
    if (cardsWithPos) {
        remembered.setValue(kCardsKey, dialog.cardsInMail_->isChecked());
    }
    return true;
}

}  // namespace output
