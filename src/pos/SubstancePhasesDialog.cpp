/*
 * Shows the work phases of one POS as a checkable list and stores which of them use a given
 * substance. The constructor reads PosSubstances::phases and makes one item per phase, with the
 * phase ID in Qt::UserRole and the tick taken from USATA. save() gathers the ticked IDs and hands
 * them to PosSubstances::setPhases. OK closes the dialog only when save() succeeds.
 */
#include "pos/SubstancePhasesDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "store/DatabaseError.h"
#include "store/PosSubstances.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"

namespace pos {

SubstancePhasesDialog::SubstancePhasesDialog(store::Database& db, qint64 idpos, qint64 substanceId, const QString& name,
                                             QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos), substanceId_(substanceId) {
    setObjectName(QStringLiteral("fasiSostanza"));
    setWindowTitle(QStringLiteral("Fasi di Lavoro della Sostanza"));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    phases_ = new QListWidget(this);
    phases_->setObjectName(QStringLiteral("fasi"));
    layout->addWidget(util::fieldCaption(
        QStringLiteral("Fasi di lavoro in cui è usata la sostanza «%1»").arg(name.trimmed()), phases_, this));
    layout->addWidget(phases_, 1);
    auto* ok = util::dialogButton(this, QStringLiteral("OK"), QStringLiteral("ok"));
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    layout->addLayout(util::buttonRow({ok, cancel}));
    // A failed save leaves the dialog open with the ticks still set, so the user can retry or
    // cancel.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save()) {
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    try {
        for (const store::DbRow& row : store::PosSubstances::phases(db_, idpos_, substanceId_)) {
            auto* item = new QListWidgetItem(row.text(QStringLiteral("NUM")).trimmed() + QStringLiteral(" - ") +
                                                 row.text(QStringLiteral("ATTIVITA")).trimmed(),
                                             phases_);
            item->setData(Qt::UserRole, row.integer(QStringLiteral("ID")));
            // USATA counts as ticked for any nonzero value; setting a check state is also what
            // gives the item its check box.
            item->setCheckState(row.integer(QStringLiteral("USATA")) != 0 ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
    // The placeholder item gets no UserRole data and no check state, so it shows no box and save()
    // skips it.
    if (phases_->count() == 0) {
        new QListWidgetItem(QStringLiteral("Il POS non ha ancora fasi di lavoro (scheda 2)."), phases_);
    }
}

bool SubstancePhasesDialog::save() {
    QList<qint64> ids;
    for (int i = 0; i < phases_->count(); ++i) {
        const QListWidgetItem* item = phases_->item(i);
        // Items without a valid id, such as the placeholder, are ignored; with nothing ticked an
        // empty list is passed to setPhases.
        if (item->data(Qt::UserRole).isValid() && item->checkState() == Qt::Checked) {
            ids.append(item->data(Qt::UserRole).toLongLong());
        }
    }
    try {
        store::PosSubstances::setPhases(db_, idpos_, substanceId_, ids);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return false;
    }
    return true;
}

}  // namespace pos
