#include "app/SettingsDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"

namespace app {

const QString SettingsDialog::kBadMail =
    QStringLiteral("Attenzione! L'indirizzo di posta dell'assistenza non è valido (esempio: nome@dominio.it).");
const QString SettingsDialog::kBadWebSite =
    QStringLiteral("Attenzione! L'indirizzo del sito web non è valido (esempio: https://www.dominio.it/).");

namespace {

// Creates a line edit owned by the dialog, already filled with the saved text and carrying the
// object name it can be found by.
QLineEdit* textField(QWidget* parent, const QString& objectName, const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    return field;
}

// A folder field shows its whole path where the screen allows, and keeps it in its tooltip.
constexpr int kWidestFolderField = 760;

// The lambda runs once now and again on every text change, so the width also follows a path chosen
// with the browse button.
void fitFolderField(QLineEdit* field) {
    const auto fit = [field] {
        // The width is the text's width plus 24 pixels, kept between 280 and kWidestFolderField. A
        // 500-pixel path asks for 524; a 900-pixel path stops at 760, and the tooltip still shows
        // all of it.
        const int wanted = field->fontMetrics().horizontalAdvance(field->text()) + 24;
        field->setMinimumWidth(qBound(280, wanted, kWidestFolderField));
        field->setToolTip(field->text());
    };
    fit();
    QObject::connect(field, &QLineEdit::textChanged, field, fit);
}

bool isMailAddress(const QString& text) {
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return address.match(text).hasMatch();
}

// A web address as typed, with "https://" added when the user wrote none; empty when not valid.
QString webAddress(const QString& text) {
    const QString withScheme = text.contains(QLatin1String("://")) ? text : QStringLiteral("https://") + text;
    const QUrl url(withScheme, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && url.host().contains(u'.') ? withScheme : QString();
}

}  // namespace

SettingsDialog::SettingsDialog(const util::UserSettings& settings, std::function<void()> changePassword,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      changePassword_(std::move(changePassword)),
      mail_(textField(this, QStringLiteral("postaAssistenza"), settings.supportMail)),
      web_(textField(this, QStringLiteral("sitoWeb"), settings.webSite)),
      pdfFolder_(textField(this, QStringLiteral("cartellaPdf"), settings.pdfFolder)),
      days_(new QSpinBox(this)),
      autoBackup_(new QCheckBox(QStringLiteral("Backup automatico all'uscita dal programma"), this)),
      backupFolder_(textField(this, QStringLiteral("cartellaBackup"), settings.backupFolder)),
      copies_(new QSpinBox(this)),
      browseBackup_(nullptr) {
    setObjectName(QStringLiteral("Impostazioni"));
    setWindowTitle(QStringLiteral("Impostazioni"));
    auto* layout = new QVBoxLayout(this);

    auto* support = new QGroupBox(QStringLiteral("Assistenza"), this);
    auto* supportForm = new QFormLayout(support);
    supportForm->addRow(util::fieldCaption(QStringLiteral("Posta dell'assistenza"), mail_, this), mail_);
    supportForm->addRow(util::fieldCaption(QStringLiteral("Sito web"), web_, this), web_);
    layout->addWidget(support);

    auto* work = new QGroupBox(QStringLiteral("Documenti e scadenze"), this);
    auto* workForm = new QFormLayout(work);
    auto* pdfRow = new QHBoxLayout;
    pdfRow->addWidget(pdfFolder_);
    pdfRow->addWidget(browseButton(pdfFolder_, QStringLiteral("sfogliaPdf"), QStringLiteral("Cartella dei PDF")));
    workForm->addRow(util::fieldCaption(QStringLiteral("Cartella proposta per i PDF"), pdfFolder_, this), pdfRow);
    days_->setObjectName(QStringLiteral("giorniScadenze"));
    // The range is set before the value, so a saved value outside 0..kMaxDeadlineDays is clamped
    // into this range and not into the spin box's default one.
    days_->setRange(0, util::UserSettings::kMaxDeadlineDays);
    days_->setSuffix(QStringLiteral(" giorni"));
    days_->setValue(settings.deadlineDays);
    workForm->addRow(util::fieldCaption(QStringLiteral("Avviso delle scadenze"), days_, this), days_);
    layout->addWidget(work);

    auto* backup = new QGroupBox(QStringLiteral("Backup"), this);
    auto* backupForm = new QFormLayout(backup);
    autoBackup_->setObjectName(QStringLiteral("backupAutomatico"));
    autoBackup_->setAccessibleName(autoBackup_->text());
    autoBackup_->setChecked(settings.autoBackup);
    backupForm->addRow(autoBackup_);
    auto* backupRow = new QHBoxLayout;
    backupRow->addWidget(backupFolder_);
    browseBackup_ = browseButton(backupFolder_, QStringLiteral("sfogliaBackup"), QStringLiteral("Cartella dei backup"));
    backupRow->addWidget(browseBackup_);
    backupForm->addRow(util::fieldCaption(QStringLiteral("Cartella dei backup"), backupFolder_, this), backupRow);
    copies_->setObjectName(QStringLiteral("copieBackup"));
    // At least one automatic copy is kept, and the range again comes before setValue.
    copies_->setRange(1, util::UserSettings::kMaxBackupCopies);
    copies_->setValue(settings.backupCopies);
    backupForm->addRow(util::fieldCaption(QStringLiteral("Copie automatiche conservate"), copies_, this), copies_);
    layout->addWidget(backup);

    auto* password =
        util::dialogButton(this, QStringLiteral("Cambia Password del Database..."), QStringLiteral("cambiaPassword"));
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(password);
    passwordRow->addStretch(1);
    layout->addLayout(passwordRow);

    auto* ok = util::dialogButton(this, QStringLiteral("OK"), QStringLiteral("ok"));
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    ok->setDefault(true);
    layout->addLayout(util::buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The function may be empty, and then the button does nothing.
    connect(password, &QPushButton::clicked, this, [this] {
        if (changePassword_) {
            changePassword_();
        }
    });
    connect(autoBackup_, &QCheckBox::toggled, this, &SettingsDialog::updateBackupFields);
    // Called once here so the copies field starts enabled or disabled to match the saved checkbox,
    // and not only after the first toggle.
    updateBackupFields();
    fitFolderField(pdfFolder_);
    fitFolderField(backupFolder_);
    setMinimumWidth(560);
}

QPushButton* SettingsDialog::browseButton(QLineEdit* field, const QString& objectName, const QString& title) {
    auto* button = util::dialogButton(this, QStringLiteral("..."), objectName);
    button->setAccessibleName(title);
    button->setToolTip(title);
    connect(button, &QPushButton::clicked, this, [this, field, title] { chooseFolder(field, title); });
    return button;
}

void SettingsDialog::chooseFolder(QLineEdit* field, const QString& title) {
    // An empty answer, meaning the choice was cancelled, leaves the field as it was; a chosen
    // folder is shown with the platform's separators.
    const QString chosen = util::Seams::files().folder(title, field->text());
    if (!chosen.isEmpty()) {
        field->setText(QDir::toNativeSeparators(chosen));
    }
}

void SettingsDialog::updateBackupFields() {
    const bool on = autoBackup_->isChecked();
    copies_->setEnabled(on);
}

// Text fields are trimmed and an empty folder is replaced by its default, so the returned folders
// are never empty, while the addresses may be.
util::UserSettings SettingsDialog::settings() const {
    util::UserSettings settings;
    settings.supportMail = mail_->text().trimmed();
    settings.webSite = web_->text().trimmed();
    settings.pdfFolder = pdfFolder_->text().trimmed();
    if (settings.pdfFolder.isEmpty()) {
        settings.pdfFolder = util::UserSettings::defaultPdfFolder();
    }
    settings.deadlineDays = days_->value();
    settings.autoBackup = autoBackup_->isChecked();
    settings.backupFolder = backupFolder_->text().trimmed();
    if (settings.backupFolder.isEmpty()) {
        settings.backupFolder = util::UserSettings::defaultBackupFolder();
    }
    settings.backupCopies = copies_->value();
    return settings;
}

void SettingsDialog::confirm() {
    util::UserSettings chosen = settings();
    // An empty mail address is accepted; only a non-empty one has to match isMailAddress.
    if (!chosen.supportMail.isEmpty() && !isMailAddress(chosen.supportMail)) {
        util::Seams::prompts().warning(util::programTitle(), kBadMail);
        mail_->setFocus();
        return;
    }
    if (!chosen.webSite.isEmpty()) {
        // The checked address replaces the typed one, so the saved value carries any scheme that
        // webAddress added.
        chosen.webSite = webAddress(chosen.webSite);
        if (chosen.webSite.isEmpty()) {
            util::Seams::prompts().warning(util::programTitle(), kBadWebSite);
            web_->setFocus();
            return;
        }
    }
    QString error;
    // Saving is tried only after both checks pass, and save() fills error when it fails.
    if (!chosen.save(&error)) {
        util::Seams::prompts().error(util::programTitle(), error);
        return;
    }
    accept();
}

}  // namespace app
