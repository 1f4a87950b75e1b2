/*
 * Computes and stores the daily vibration exposure of one job role of a POS, in two tables:
 * hand-arm tools and whole-body machines. The constructor fills a combo with registry equipment
 * that has a declared vibration value and loads the role's saved rows into both tables. Each table
 * edit, and each addition from the combo, calls recompute(), which turns the rows into
 * VibrationExposure tools and shows A(8), band and per-axis figures. entries() is the one reader
 * of table rows, shared by recompute() and save(), and it drops rows without hours. save() refuses
 * unreadable cells before writing anything.
 */
#include "pos/VibrationCalculatorDialog.h"

#include <QComboBox>
#include <QGroupBox>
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

using store::VibrationExposure;

namespace {

// Compared case-insensitively with an equipment row's VIBRAZIONI_TIPO to send a declared value to
// the hand-arm table; any other kind goes to the whole-body table.
const QString kHandArmKind = QStringLiteral("mano-braccio");

QLabel* resultLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// With no A(8) the label says no exposure was given. Otherwise the band is read as 1-based: band 2
// takes entry 1 of exposureband::all(), and an index out of range yields an empty name through
// QList::value.
QString describe(const VibrationExposure::Result& r) {
    if (!r.a8) {
        return QStringLiteral("A(8): — (nessuna esposizione indicata)");
    }
    return QStringLiteral("Tempo di esposizione: %1 h   A(8): %2 m/s²   Fascia proposta: %3\n%4")
        .arg(ExposureTable::format(r.hours, 2), ExposureTable::format(*r.a8, 2),
             store::exposureband::all().value(r.band - 1), VibrationExposure::consequences(r.band));
}

}  // namespace

// The window flags keep only a title bar and a close button.
VibrationCalculatorDialog::VibrationCalculatorDialog(store::Database& db, qint64 idpos, const QString& role,
                                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      db_(db),
      idpos_(idpos),
      role_(role) {
    setObjectName(QStringLiteral("calcoloVibrazioni"));
    setWindowTitle(QStringLiteral("Calcolo Esposizione a Vibrazioni - ") + role.trimmed());
    resize(900, 680);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(posui::paragraph(
        QStringLiteral("Utensili e macchine usati dalla mansione «%1» in una giornata tipo (D.Lgs. 81/2008, art. 201 "
                       "e Allegato XXXV). Mano-braccio: A(8) = √[(1/8)·Σ ahv,i²·Ti]. Corpo intero: per ciascun asse "
                       "Aj(8) = kj·√[(1/8)·Σ awj,i²·Ti], kx = ky = 1,4, kz = 1; vale l'asse più alto.")
            .arg(role.trimmed()),
        this));

    auto* handBox = new QGroupBox(QStringLiteral("Sistema mano-braccio (HAV)"), this);
    auto* handLayout = new QVBoxLayout(handBox);
    handArm_ = new ExposureTable({QStringLiteral("Utensile"), QStringLiteral("ahv m/s²"),
                                  QStringLiteral("Ore al giorno"), QStringLiteral("A(8) parziale m/s²")},
                                 2, handBox);
    handArm_->setObjectName(QStringLiteral("manoBraccio"));
    handArm_->setAccessibleName(handBox->title());
    handArmResult_ = resultLabel(QStringLiteral("risultatoHav"), handBox);
    handLayout->addWidget(handArm_, 1);
    handLayout->addWidget(handArmResult_);

    auto* bodyBox = new QGroupBox(QStringLiteral("Corpo intero (WBV)"), this);
    auto* bodyLayout = new QVBoxLayout(bodyBox);
    wholeBody_ = new ExposureTable({QStringLiteral("Macchina"), QStringLiteral("awx m/s²"), QStringLiteral("awy m/s²"),
                                    QStringLiteral("awz m/s²"), QStringLiteral("Ore al giorno")},
                                   4, bodyBox);
    wholeBody_->setObjectName(QStringLiteral("corpoIntero"));
    wholeBody_->setAccessibleName(bodyBox->title());
    wholeBodyResult_ = resultLabel(QStringLiteral("risultatoWbv"), bodyBox);
    bodyLayout->addWidget(wholeBody_, 1);
    bodyLayout->addWidget(wholeBodyResult_);
    layout->addWidget(handBox, 1);
    layout->addWidget(bodyBox, 1);

    auto* addTool = util::dialogButton(this, QStringLiteral("Aggiungi Utensile"), QStringLiteral("aggiungiUtensile"));
    auto* addSeat = util::dialogButton(this, QStringLiteral("Aggiungi Macchina"), QStringLiteral("aggiungiMezzo"));
    auto* remove = util::dialogButton(this, QStringLiteral("Elimina Riga"), QStringLiteral("eliminaRiga"));
    machines_ = new QComboBox(this);
    machines_->setObjectName(QStringLiteral("macchine"));
    machines_->setMinimumContentsLength(36);
    auto* addDeclared =
        util::dialogButton(this, QStringLiteral("Aggiungi dal Registro"), QStringLiteral("aggiungiDichiarata"));
    auto* rows = new QHBoxLayout();
    rows->addWidget(addTool);
    rows->addWidget(addSeat);
    rows->addWidget(remove);
    rows->addStretch(1);
    rows->addWidget(util::fieldCaption(QStringLiteral("Attrezzatura con valore dichiarato"), machines_, this));
    rows->addWidget(machines_);
    rows->addWidget(addDeclared);
    layout->addLayout(rows);
    auto* save = util::dialogButton(this, QStringLiteral("Salva"), QStringLiteral("salva"));
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    layout->addLayout(util::buttonRow({save, cancel}));

    connect(handArm_, &ExposureTable::edited, this, &VibrationCalculatorDialog::recompute);
    connect(wholeBody_, &ExposureTable::edited, this, &VibrationCalculatorDialog::recompute);
    connect(addTool, &QPushButton::clicked, this, [this] { handArm_->addEntry(QString(), {}); });
    connect(addSeat, &QPushButton::clicked, this, [this] { wholeBody_->addEntry(QString(), {}); });
    connect(remove, &QPushButton::clicked, this,
            [this] { (wholeBody_->hasFocus() ? wholeBody_ : handArm_)->removeCurrent(); });
    connect(addDeclared, &QPushButton::clicked, this, [this] {
        const QVariantList data = machines_->currentData().toList();
        // Each combo item carries {id_a, name, declared m/s², kind}; an empty combo gives an empty
        // list, so this guard also covers having no item.
        if (data.size() < 4) {
            return;
        }
        // A declared whole-body value is the machine's dominant axis: it goes on z, to be moved if need be.
        if (data.at(3).toString().compare(kHandArmKind, Qt::CaseInsensitive) == 0) {
            // A hand-arm row gets only its ahv value; its hours stay empty, so entries() leaves it
            // out of the total until hours are typed.
            handArm_->addEntry(data.at(1).toString(), {data.at(2).toDouble()}, data.at(0).toLongLong());
        } else {
            wholeBody_->addEntry(data.at(1).toString(), {std::nullopt, std::nullopt, data.at(2).toDouble()},
                                 data.at(0).toLongLong());
        }
        // Recomputed right away so the result labels include the new row.
        recompute();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        if (this->save()) {
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    try {
        for (const store::DbRow& row : store::PosExposureGroups::equipmentWithVibration(db_, idpos_)) {
            // Brand and model may be blank; simplified() squeezes the gaps, so "Trapano", "" and
            // "X1" give "Trapano X1".
            const QString name =
                QStringList{row.text(QStringLiteral("ATTREZZATURA")).trimmed(),
                            row.text(QStringLiteral("MARCA")).trimmed(), row.text(QStringLiteral("MODELLO")).trimmed()}
                    .join(u' ')
                    .simplified();
            const QString kind = row.text(QStringLiteral("VIBRAZIONI_TIPO")).trimmed();
            machines_->addItem(
                QStringLiteral("%1 (%2 m/s² %3)")
                    .arg(name, ExposureTable::format(row.number(QStringLiteral("VIBRAZIONI_MS2")), 2), kind),
                QVariantList{row.integer(QStringLiteral("id_a")), name, row.number(QStringLiteral("VIBRAZIONI_MS2")),
                             kind});
        }
        // Saved rows come back with their equipment id, so a row first added from the registry
        // keeps its link when saved again.
        for (const auto& e :
             store::PosExposureGroups::vibrationEntries(db_, idpos_, role_, VibrationExposure::System::HandArm)) {
            handArm_->addEntry(e.description, {e.tool.ahv, e.tool.hours}, e.equipmentId);
        }
        for (const auto& e :
             store::PosExposureGroups::vibrationEntries(db_, idpos_, role_, VibrationExposure::System::WholeBody)) {
            wholeBody_->addEntry(e.description, {e.tool.awx, e.tool.awy, e.tool.awz, e.tool.hours}, e.equipmentId);
        }
    } catch (const store::DatabaseError& error) {
        // On a query error the message is shown and the dialog opens with whatever was loaded
        // before the failure.
        util::Seams::prompts().error(posui::title(), error.message());
    }
    // Adding from the registry is possible only when the combo received at least one item.
    addDeclared->setEnabled(machines_->count() > 0);
    // Run once so the labels show a result before any edit; with no rows both read "A(8): —".
    recompute();
}

QList<store::PosExposureGroups::VibrationEntry> VibrationCalculatorDialog::entries(const ExposureTable* table,
                                                                                   bool handArm) const {
    QList<store::PosExposureGroups::VibrationEntry> list;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Cells that are empty or not numbers become 0. Example: a hand-arm row with ahv 4 and no
        // hours gets hours 0 and is left out, both from the totals and from what save() stores.
        store::PosExposureGroups::VibrationEntry e{table->description(row), table->equipmentId(row), {}};
        if (handArm) {
            e.tool.ahv = table->number(row, 0).value_or(0);
            e.tool.hours = table->number(row, 1).value_or(0);
        } else {
            e.tool.awx = table->number(row, 0).value_or(0);
            e.tool.awy = table->number(row, 1).value_or(0);
            e.tool.awz = table->number(row, 2).value_or(0);
            e.tool.hours = table->number(row, 3).value_or(0);
        }
        if (e.tool.hours > 0) {
            list.append(e);
        }
    }
    return list;
}

void VibrationCalculatorDialog::recompute() {
    const auto hand = entries(handArm_, true);
    QList<VibrationExposure::Tool> tools;
    // The partial A(8) column covers every row, hours or not, each computed as a tool of its own;
    // by the formula in the dialog's text, ahv 4 m/s² for 2 h gives √(16·2/8), shown as 2,00. When
    // compute returns no A(8) the cell is blanked.
    for (int row = 0; row < handArm_->rowCount(); ++row) {
        const double a = handArm_->number(row, 0).value_or(0);
        const double t = handArm_->number(row, 1).value_or(0);
        const auto partial = VibrationExposure::compute(VibrationExposure::System::HandArm, {{a, 0, 0, 0, t}});
        handArm_->setComputed(row, 0, partial.a8 ? ExposureTable::format(*partial.a8, 2) : QString());
    }
    // The hand-arm total, unlike the partials, sums only rows with hours above 0.
    for (const auto& e : hand) {
        tools.append(e.tool);
    }
    handArmResult_->setText(describe(VibrationExposure::compute(VibrationExposure::System::HandArm, tools)));
    tools.clear();
    for (const auto& e : entries(wholeBody_, false)) {
        tools.append(e.tool);
    }
    const auto body = VibrationExposure::compute(VibrationExposure::System::WholeBody, tools);
    QString text = describe(body);
    // The axis line appears only when there is a whole-body A(8); by the dialog's formula, awx 0,5
    // for 8 h gives 1,4·√(0,25·8/8) = 0,70 on x.
    if (body.a8) {
        text += QStringLiteral("\nAssi: 1,4·awx %1   1,4·awy %2   awz %3 m/s²")
                    .arg(ExposureTable::format(body.ax, 2), ExposureTable::format(body.ay, 2),
                         ExposureTable::format(body.az, 2));
    }
    wholeBodyResult_->setText(text);
}

bool VibrationCalculatorDialog::save() {
    // Every row of both tables is checked first, so a single unreadable cell stops the save before
    // anything is written; the message counts rows from 1.
    for (const ExposureTable* table : {handArm_, wholeBody_}) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int i = 0; i + 1 < table->columnCount(); ++i) {
                if (table->unreadable(row, i)) {
                    util::Seams::prompts().warning(
                        posui::title(),
                        QStringLiteral("Attenzione! Il valore della riga %1 non è un numero.").arg(row + 1));
                    return false;
                }
            }
        }
    }
    // Both lists are rebuilt through entries(), so rows without hours are not stored.
    try {
        store::PosExposureGroups::saveVibration(db_, idpos_, role_, entries(handArm_, true),
                                                entries(wholeBody_, false));
    } catch (const store::DatabaseError& error) {
        // On failure the dialog stays open and keeps its rows, as the message tells the user.
        util::Seams::prompts().error(
            posui::title(),
            QStringLiteral("Impossibile salvare il calcolo: i dati restano nella finestra.\r\n") + error.message());
        return false;
    }
    return true;
}

}  // namespace pos
