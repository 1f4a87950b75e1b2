/*
 * Lets the user list a job role's noise-exposed activities for one POS, recomputes the exposure
 * figures after each change and stores them. The constructor builds the table, the machine picker
 * and the result labels. It fills the picker from the POS's equipment that has a noise level,
 * fills the table from the role's stored entries, then runs a first recompute(). Table edits and
 * added machines call recompute(), which refreshes each row's contribution, computed_ and both
 * labels. save() refuses while a numeric cell is unreadable, then writes entries(); the dialog is
 * accepted only after that write succeeds.
 */
#include "pos/NoiseCalculatorDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/ExposureTable.h"
#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"

namespace pos {

using store::NoiseExposure;

NoiseCalculatorDialog::NoiseCalculatorDialog(store::Database& db, qint64 idpos, const QString& role, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      db_(db),
      idpos_(idpos),
      role_(role) {
    setObjectName(QStringLiteral("calcoloRumore"));
    setWindowTitle(QStringLiteral("Calcolo Esposizione al Rumore - ") + role.trimmed());
    resize(880, 560);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(posui::paragraph(
        QStringLiteral("Attività svolte dalla mansione «%1» in una giornata tipo: livello equivalente LAeq in dB(A), "
                       "durata in ore e livello di picco in dB(C). LEX,8h = 10·log10[(1/8)·Σ Ti·10^(0,1·LAeq,i)] "
                       "(D.Lgs. 81/2008, art. 189; UNI EN ISO 9612).")
            .arg(role.trimmed()),
        this));
    // Numeric values are read by index 0–2 (LAeq, hours, peak) and sit one table column to the
    // right of that index, after the description, as save() shows by focusing column 1 + i;
    // computed index 0 is the contribution column.
    table_ = new ExposureTable(
        {QStringLiteral("Attività / macchina"), QStringLiteral("LAeq dB(A)"), QStringLiteral("Ore al giorno"),
         QStringLiteral("Picco dB(C)"), QStringLiteral("Contributo LEX dB(A)")},
        3, this);
    table_->setObjectName(QStringLiteral("attivita"));
    table_->setAccessibleName(QStringLiteral("Attività esposte al rumore"));
    layout->addWidget(table_, 1);

    auto* addRow = util::dialogButton(this, QStringLiteral("Aggiungi Attività"), QStringLiteral("aggiungiRiga"));
    auto* removeRow = util::dialogButton(this, QStringLiteral("Elimina Riga"), QStringLiteral("eliminaRiga"));
    machines_ = new QComboBox(this);
    machines_->setObjectName(QStringLiteral("macchine"));
    machines_->setMinimumContentsLength(36);
    auto* addMachine =
        util::dialogButton(this, QStringLiteral("Aggiungi Macchina"), QStringLiteral("aggiungiMacchina"));
    auto* rows = new QHBoxLayout();
    rows->addWidget(addRow);
    rows->addWidget(removeRow);
    rows->addStretch(1);
    rows->addWidget(util::fieldCaption(QStringLiteral("Macchina con livello dichiarato"), machines_, this));
    rows->addWidget(machines_);
    rows->addWidget(addMachine);
    layout->addLayout(rows);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("risultato"));
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);
    consequences_ = posui::paragraph(QString(), this);
    consequences_->setObjectName(QStringLiteral("conseguenze"));
    layout->addWidget(result_);
    layout->addWidget(consequences_);
    auto* save = util::dialogButton(this, QStringLiteral("Salva"), QStringLiteral("salva"));
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    layout->addLayout(util::buttonRow({save, cancel}));

    connect(table_, &ExposureTable::edited, this, &NoiseCalculatorDialog::recompute);
    connect(addRow, &QPushButton::clicked, this, [this] {
        // A blank row with no values and no equipment id; the last row is taken as the new one and
        // editing starts on its description.
        table_->addEntry(QString(), {});
        table_->editItem(table_->item(table_->rowCount() - 1, 0));
    });
    connect(removeRow, &QPushButton::clicked, table_, &ExposureTable::removeCurrent);
    connect(addMachine, &QPushButton::clicked, this, &NoiseCalculatorDialog::addMachine);
    connect(save, &QPushButton::clicked, this, [this] {
        if (this->save()) {
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    try {
        for (const store::DbRow& row : store::PosExposureGroups::equipmentWithNoise(db_, idpos_)) {
            // Empty parts leave double spaces after the join, which simplified() collapses: "Saw",
            // "", "S2" gives "Saw S2".
            const QString name =
                QStringList{row.text(QStringLiteral("ATTREZZATURA")).trimmed(),
                            row.text(QStringLiteral("MARCA")).trimmed(), row.text(QStringLiteral("MODELLO")).trimmed()}
                    .join(u' ')
                    .simplified();
            // The item data holds the equipment id, the bare name and the level, in that order;
            // addMachine() reads them back by these positions.
            machines_->addItem(
                QStringLiteral("%1 (%2 dB(A))")
                    .arg(name, ExposureTable::format(row.number(QStringLiteral("RUMORE_DBA")), 1)),
                QVariantList{row.integer(QStringLiteral("id_a")), name, row.number(QStringLiteral("RUMORE_DBA"))});
        }
        // Reached only when the equipment read succeeded, since a store error in either read jumps
        // straight to the catch.
        for (const auto& entry : store::PosExposureGroups::noiseEntries(db_, idpos_, role_)) {
            table_->addEntry(entry.description, {entry.activity.laeq, entry.activity.hours, entry.activity.peak},
                             entry.equipmentId);
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
    // With no machine to offer, the button is disabled.
    addMachine->setEnabled(machines_->count() > 0);
    recompute();
}

void NoiseCalculatorDialog::addMachine() {
    const QVariantList data = machines_->currentData().toList();
    // An empty combo has invalid current data, whose list is empty, so nothing is added.
    if (data.size() < 3) {
        return;
    }
    // Only LAeq comes from the machine; hours and peak stay empty, so the row counts only once the
    // user types its hours.
    table_->addEntry(data.at(1).toString(), {data.at(2).toDouble(), std::nullopt, std::nullopt},
                     data.at(0).toLongLong());
    recompute();
}

QList<store::PosExposureGroups::NoiseEntry> NoiseCalculatorDialog::entries() const {
    QList<store::PosExposureGroups::NoiseEntry> list;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto laeq = table_->number(row, 0);
        const auto hours = table_->number(row, 1);
        // Rows without LAeq or hours are not saved, while the peak may stay empty; unlike
        // recompute(), a row with zero hours is kept.
        if (!laeq || !hours) {
            continue;
        }
        list.append({table_->description(row), table_->equipmentId(row), {*laeq, *hours, table_->number(row, 2)}});
    }
    return list;
}

void NoiseCalculatorDialog::recompute() {
    QList<NoiseExposure::Activity> activities;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto laeq = table_->number(row, 0);
        const auto hours = table_->number(row, 1);
        // A row counts only with both values and positive hours; any other row shows an empty
        // contribution, so clearing a cell also clears its computed value.
        if (laeq && hours && *hours > 0) {
            const NoiseExposure::Activity activity{*laeq, *hours, table_->number(row, 2)};
            activities.append(activity);
            table_->setComputed(row, 0, ExposureTable::format(NoiseExposure::partial(activity), 1));
        } else {
            table_->setComputed(row, 0, QString());
        }
    }
    // computed_ is what result() returns, so it follows the table as of this call.
    computed_ = NoiseExposure::compute(activities);
    QStringList parts;
    parts << QStringLiteral("Tempo di esposizione: %1 h").arg(ExposureTable::format(computed_.hours, 2));
    parts << QStringLiteral("LEX,8h: %1")
                 .arg(computed_.lex8h ? ExposureTable::format(*computed_.lex8h, 1) + QStringLiteral(" dB(A)")
                                      : QStringLiteral("—"));
    parts << QStringLiteral("Picco massimo: %1")
                 .arg(computed_.peak ? ExposureTable::format(*computed_.peak, 1) + QStringLiteral(" dB(C)")
                                     : QStringLiteral("non indicato"));
    // band counts from 1: band 2 shows the second band name, and 0 or less shows a dash.
    parts << QStringLiteral("Fascia proposta: %1")
                 .arg(computed_.band > 0 ? store::exposureband::all().at(computed_.band - 1) : QStringLiteral("—"));
    // Only a notice: a total above 8 hours is still computed and can still be saved.
    if (computed_.hours > 8) {
        parts << QStringLiteral("attenzione: più di 8 ore");
    }
    result_->setText(parts.join(QStringLiteral("   ")));
    consequences_->setText(NoiseExposure::consequences(computed_.band));
}

bool NoiseCalculatorDialog::save() {
    for (int row = 0; row < table_->rowCount(); ++row) {
        // i walks the three numeric columns. The first unreadable cell stops the save before
        // anything is written, and that cell gets the focus at table column 1 + i; the message
        // counts rows from 1.
        for (int i = 0; i < 3; ++i) {
            if (table_->unreadable(row, i)) {
                util::Seams::prompts().warning(
                    posui::title(),
                    QStringLiteral("Attenzione! Il valore della riga %1 non è un numero.").arg(row + 1));
                table_->setCurrentCell(row, 1 + i);
                return false;
            }
        }
    }
    try {
        store::PosExposureGroups::saveNoise(db_, idpos_, role_, entries());
    } catch (const store::DatabaseError& error) {
        // Returning false keeps the dialog open with its table, so the user can try again.
        util::Seams::prompts().error(
            posui::title(),
            QStringLiteral("Impossibile salvare il calcolo: i dati restano nella finestra.\r\n") + error.message());
        return false;
    }
    return true;
}

}  // namespace pos
