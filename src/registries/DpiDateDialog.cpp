/*
 * Dialog that edits the hand-over date of one stored DPI row, identified by id_, in the database
 * passed to the constructor. "Modifica" checks the picker and then writes; on success the dialog
 * is accepted, and otherwise it stays open.
 */
#include "registries/DpiDateDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/DatabaseError.h"
#include "store/WorkerDpi.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DialogParts.h"

namespace registries {

DpiDateDialog::DpiDateDialog(store::Database& db, qint64 id, const QDate& date, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      db_(db),
      id_(id),
      date_(new util::DatePicker(this)),
      change_(util::dialogButton(this, QStringLiteral("Modifica"), QStringLiteral("modifica"))) {
    setObjectName(QStringLiteral("Dipendenti_data_dpi"));
    setWindowTitle(QStringLiteral("Modifica Data"));
    date_->setObjectName(QStringLiteral("data"));
    date_->setDateOrEmpty(date);
    change_->setDefault(true);
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));

    auto* row = new QHBoxLayout();
    row->addWidget(util::fieldCaption(QStringLiteral("Fornito in Data:"), date_, this));
    row->addWidget(date_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(util::buttonRow({change_, cancel}));
    // Fixed to the size hint once the layout is complete; together with the fixed-size window
    // hint, this keeps the dialog from being resized.
    setFixedSize(sizeHint());

    connect(change_, &QPushButton::clicked, this, &DpiDateDialog::change);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DpiDateDialog::change() {
    // When acceptAll() refuses the dialog's pickers, nothing is written and the dialog stays open.
    if (!util::DatePicker::acceptAll(this, windowTitle())) {
        return;
    }
    try {
        store::WorkerDpi::setDate(db_, id_, date_->dateOrEmpty());
        // accept() runs only after setDate() has returned. A DatabaseError skips it, shows the
        // message and leaves the dialog open for another try.
        accept();
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
}

}  // namespace registries
