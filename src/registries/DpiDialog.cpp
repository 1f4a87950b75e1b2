/*
 * Dialog that records DPI handed to one worker (worker_) in the given database. The grid lists the
 * catalogue read by store::WorkerDpi::catalogue(), and a double click copies its three columns
 * into the editable fields. "Aggiungi e Continua" passes the fields and the date to
 * store::WorkerDpi::add(), whose refusal code selects the warning shown. After a successful add,
 * the catalogue is read again and added() is emitted, while the fields keep their text for the
 * next device.
 */
#include "registries/DpiDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/DatabaseError.h"
#include "store/WorkerDpi.h"
#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/HintIcon.h"
#include "util/widgets/MainEntry.h"
#include "util/widgets/QueryGrid.h"

namespace registries {

// Warning for Refusal::Placeholder. addDevice() also selects two characters of the protection
// field at the place placeholderAt() reports, which are the "XX" this text asks the user to
// replace.
const QString DpiDialog::kPlaceholder = QStringLiteral("Al posto di XX è necessario inserire, il numero di decibel");
const QString DpiDialog::kEmpty = QStringLiteral("Inserire un DPI per proseguire!");
const QString DpiDialog::kDuplicate = QStringLiteral("Attenzione! Questo DPI è già stato aggiunto!");

namespace {

constexpr int kHintVisibleTime = 20000;
// Both single-line fields are capped at 255 characters as the user types.
constexpr int kTextLimit = 255;

}  // namespace

DpiDialog::DpiDialog(store::Database& db, qint64 worker, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      db_(db),
      worker_(worker),
      catalogue_(new util::QueryGrid({{QStringLiteral("DPI"), QStringLiteral("DPI"), 200},
                                      {QStringLiteral("Protezione"), QStringLiteral("PROTEZIONE"), 220},
                                      {QStringLiteral("Uso"), QStringLiteral("USO"), -1}},
                                     this)),
      device_(new QLineEdit(this)),
      protection_(new QLineEdit(this)),
      use_(util::fourLineEntry(this, QStringLiteral("uso"))),
      date_(new util::DatePicker(this)),
      add_(util::dialogButton(this, QStringLiteral("Aggiungi e Continua"), QStringLiteral("aggiungi"))) {
    setObjectName(QStringLiteral("DPI"));
    setWindowTitle(QStringLiteral("Aggiungi DPI"));
    catalogue_->setObjectName(QStringLiteral("catalogo"));
    device_->setObjectName(QStringLiteral("dpi"));
    protection_->setObjectName(QStringLiteral("protezione"));
    date_->setObjectName(QStringLiteral("data"));
    device_->setMaxLength(kTextLimit);
    protection_->setMaxLength(kTextLimit);
    use_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    util::MainEntry::mark(device_);
    util::MainEntry::mark(protection_);
    auto* close = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));

    auto* fields = new QGridLayout();
    fields->addWidget(util::fieldCaption(QStringLiteral("DPI Fornito"), device_, this), 0, 0);
    fields->addWidget(device_, 0, 1);
    fields->addWidget(util::fieldCaption(QStringLiteral("Protezione"), protection_, this), 1, 0);
    fields->addWidget(protection_, 1, 1);
    fields->addWidget(util::fieldCaption(QStringLiteral("Uso"), use_, this), 2, 0, Qt::AlignTop);
    fields->addWidget(use_, 2, 1);
    fields->addWidget(util::fieldCaption(QStringLiteral("Fornito in Data:"), date_, this), 3, 0);
    fields->addWidget(date_, 3, 1, Qt::AlignLeft);
    fields->setColumnStretch(1, 1);

    QHBoxLayout* buttons = util::buttonRow({add_, close});
    buttons->insertWidget(0, util::hintIcon(QStringLiteral("info"), QStringLiteral("DPI"),
                                            {QStringLiteral("SELEZIONARE un dipendente dall'elenco col doppio click, "
                                                            "selezionare un DPI,"),
                                             QStringLiteral("o inserirlo manualmente, selezionare la data e cliccare "
                                                            "'Aggiungi e Continua per salvare")},
                                            this, kHintVisibleTime));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(catalogue_, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(760, 520);

    // Copies all three catalogue columns, overwriting whatever was typed; the date is left as it
    // is.
    connect(catalogue_, &util::QueryGrid::rowDoubleClicked, this, [this](const store::DbRow& row) {
        device_->setText(row.text(QStringLiteral("DPI")));
        protection_->setText(row.text(QStringLiteral("PROTEZIONE")));
        use_->setPlainText(row.text(QStringLiteral("USO")));
    });
    connect(add_, &QPushButton::clicked, this, &DpiDialog::addDevice);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    loadCatalogue();
}

// On a DatabaseError the message is shown and the grid keeps the rows it already had.
void DpiDialog::loadCatalogue() {
    try {
        catalogue_->setRows(store::WorkerDpi::catalogue(db_));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
}

void DpiDialog::addDevice() {
    // Nothing is written while acceptAll() refuses the dialog's date pickers.
    if (!util::DatePicker::acceptAll(this, windowTitle())) {
        return;
    }
    const store::WorkerDpi::Device device{device_->text(), protection_->text(), use_->toPlainText()};
    try {
        switch (store::WorkerDpi::add(db_, worker_, device, date_->dateOrEmpty())) {
            // The fields are not cleared on success, so a similar device can be added by changing
            // only part of them; the catalogue is reloaded so the new device also appears there.
            case store::WorkerDpi::Refusal::None:
                loadCatalogue();
                Q_EMIT added();
                return;
            case store::WorkerDpi::Refusal::Placeholder: {
                refuse(kPlaceholder);
                // at is taken from the protection text that was submitted; once selected, the two
                // characters are replaced by whatever the user types next.
                const int at = store::WorkerDpi::placeholderAt(device.protection);
                protection_->setFocus();
                protection_->setSelection(at, 2);
                return;
            }
            case store::WorkerDpi::Refusal::Empty:
                refuse(kEmpty);
                return;
            case store::WorkerDpi::Refusal::Duplicate:
                refuse(kDuplicate);
                return;
        }
    } catch (const store::DatabaseError& error) {
        // A database failure shows its message; added() is not emitted and the fields stay as
        // typed.
        util::Seams::prompts().error(windowTitle(), error.message());
    }
}

// Refusals carry the program title, while database errors carry the dialog's own title.
void DpiDialog::refuse(const QString& text) {
    util::Seams::prompts().warning(util::programTitle(), text);
}

}  // namespace registries
