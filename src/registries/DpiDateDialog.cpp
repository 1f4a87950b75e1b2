#include "registries/DpiDateDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/DatabaseError.h"
#include "store/WorkerDpi.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"

namespace registries {

DpiDateDialog::DpiDateDialog(store::Database& db, qint64 id, const QDate& date, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      db_(db),
      id_(id),
      date_(new util::DatePicker(this)),
      change_(new QPushButton(QStringLiteral("Modifica"), this)) {
    setObjectName(QStringLiteral("Dipendenti_data_dpi"));
    setWindowTitle(QStringLiteral("Modifica Data"));
    date_->setObjectName(QStringLiteral("data"));
    date_->setDateOrEmpty(date);
    change_->setObjectName(QStringLiteral("modifica"));
    change_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("annulla"));
    auto* caption = new QLabel(QStringLiteral("Fornito in Data:"), this);
    caption->setBuddy(date_);
    date_->setAccessibleName(caption->text());

    auto* row = new QHBoxLayout();
    row->addWidget(caption);
    row->addWidget(date_, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(change_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(change_, &QPushButton::clicked, this, &DpiDateDialog::change);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DpiDateDialog::change() {
    try {
        store::WorkerDpi::setDate(db_, id_, date_->dateOrEmpty());
        accept();
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
}

}  // namespace registries
