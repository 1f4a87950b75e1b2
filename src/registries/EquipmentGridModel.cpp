/*
 * Turns the equipment rows read from the store into a two-level tree for a view: top-level heading
 * rows, one per run of consecutive rows sharing a typology, each holding its items as children.
 * setRows rebuilds the groups inside a model reset, working out each item's next check and its
 * deadline state against the given day. The tree lives in each index's internalId: zero marks a
 * heading, and an item row carries its group's position plus one, so parent and entryOf find the
 * group from the index alone. data and text then format each cell, and the next check's cell gets
 * its colour and tooltip from the deadline state.
 */
#include "registries/EquipmentGridModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>

#include "store/DbRow.h"
#include "store/EquipmentChecks.h"
#include "util/widgets/DeadlineColours.h"

namespace registries {

namespace {

// internalId of a heading row; an item row carries its group's position + 1.
constexpr quintptr kHeading = 0;

// An invalid date, such as that of an item with no recorded check, gives an empty cell.
QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The Italian locale writes a decimal comma, so 2.5 shows as "2,5"; an unset value gives an empty
// cell.
QString numberText(const std::optional<double>& number) {
    return number ? QLocale(QLocale::Italian).toString(*number, 'g', 6) : QString();
}

}  // namespace

EquipmentGridModel::EquipmentGridModel(QObject* parent) : QAbstractItemModel(parent) {}

// Rows must already come ordered by typology: a new group starts only when the trimmed typology
// differs, ignoring case, from the last group's. So "Gru" then " gru " share one group, but rows
// Gru, Scala, Gru give three groups.
void EquipmentGridModel::setRows(const QList<store::DbRow>& rows, const QDate& today) {
    beginResetModel();
    groups_.clear();
    for (const store::DbRow& row : rows) {
        Entry entry;
        entry.item = store::EquipmentRegistry::fromRow(row);
        entry.qualification = row.text(QStringLiteral("CORSO"));
        entry.checkKind = row.text(QStringLiteral("VERIFICA"));
        // The last check and the row's MESI value give the next check date, which then sets the
        // deadline state against today.
        entry.nextCheck = store::EquipmentChecks::nextDue(entry.item.lastCheck,
                                                          static_cast<int>(row.integer(QStringLiteral("MESI"))));
        entry.state = store::deadlineState(entry.nextCheck, today);
        const QString typology = entry.item.typology.trimmed();
        if (groups_.isEmpty() || groups_.last().typology.compare(typology, Qt::CaseInsensitive) != 0) {
            groups_.append({typology, {}});
        }
        groups_.last().entries.append(std::move(entry));
    }
    endResetModel();
}

QString EquipmentGridModel::headingOf(const QModelIndex& index) const {
    // Only a heading index has internalId zero; an item index yields an empty typology here.
    if (!index.isValid() || index.internalId() != kHeading) {
        return {};
    }
    return groups_.at(index.row()).typology;
}

const EquipmentGridModel::Entry* EquipmentGridModel::entryOf(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kHeading) {
        return nullptr;
    }
    // internalId minus one is the group's position, and the index's row is the position within
    // that group's entries.
    return &groups_.at(static_cast<int>(index.internalId() - 1)).entries.at(index.row());
}

QModelIndex EquipmentGridModel::indexOfItem(qint64 id) const {
    for (int g = 0; g < groups_.size(); ++g) {
        const QList<Entry>& entries = groups_.at(g).entries;
        for (int r = 0; r < entries.size(); ++r) {
            if (entries.at(r).item.id == id) {
                // Encoded the same way index() builds item rows, so the view treats it as the same
                // cell in column 0.
                return createIndex(r, 0, quintptr(g + 1));
            }
        }
    }
    return {};
}

QModelIndex EquipmentGridModel::index(int row, int column, const QModelIndex& parent) const {
    // Out-of-range columns and negative rows give an invalid index before any group is looked up.
    if (column < 0 || column >= ColumnCount || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        // A top-level row is a heading and must name an existing group.
        return row < groups_.size() ? createIndex(row, column, kHeading) : QModelIndex();
    }
    // Only headings have children; a parent that is itself an item row, or a row past the group's
    // end, gives an invalid index.
    if (parent.internalId() != kHeading || row >= groups_.at(parent.row()).entries.size()) {
        return {};
    }
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex EquipmentGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kHeading) {
        return {};
    }
    // An item's parent is the heading at row internalId minus one, always reported in column 0.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kHeading);
}

int EquipmentGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(groups_.size());
    }
    // Only column 0 of a heading owns the item rows; other columns of a heading and every item row
    // report no children.
    if (parent.internalId() == kHeading && parent.column() == 0) {
        return static_cast<int>(groups_.at(parent.row()).entries.size());
    }
    return 0;
}

int EquipmentGridModel::columnCount(const QModelIndex& /*parent*/) const {
    return ColumnCount;
}

QVariant EquipmentGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (index.internalId() == kHeading) {
        const Group& group = groups_.at(index.row());
        if (index.column() == 0 && role == Qt::DisplayRole) {
            // The heading shows its typology with the number of items, e.g. "Gru (3)", only in
            // column 0.
            return QStringLiteral("%1 (%2)").arg(group.typology).arg(group.entries.size());
        }
        // The bold font applies to every column of a heading row, not just the one with text.
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    // Not a heading, so internalId is nonzero and entryOf cannot return null here.
    const Entry& entry = *entryOf(index);
    switch (role) {
        case Qt::DisplayRole:
            return text(entry, index.column());
        case Qt::ToolTipRole:
            // With a next check date the tooltip names its deadline state; otherwise it repeats
            // the cell text.
            if (index.column() == NextCheck && entry.nextCheck.isValid()) {
                return store::deadlineStateText(entry.state);
            }
            return text(entry, index.column());
        case Qt::BackgroundRole:
            if (index.column() == NextCheck) {
                // An invalid colour means the state needs no highlight, so the view's own
                // background is kept.
                if (const QColor colour = util::deadlineBackground(entry.state); colour.isValid()) {
                    return QBrush(colour);
                }
            }
            return {};
        default:
            return {};
    }
}

QVariant EquipmentGridModel::text(const Entry& entry, int column) const {
    const store::EquipmentItem& item = entry.item;
    switch (column) {
        case Name:
            return item.name.trimmed();
        case Maker:
            return item.maker.trimmed();
        case Model:
            return item.model.trimmed();
        case Serial:
            return item.serialNumber;
        case Year:
            // A year of zero or less is treated as unknown and left blank.
            return item.year > 0 ? QString::number(item.year) : QString();
        case CeMarking:
            // ceMarking has three states: unset gives a blank cell, otherwise "Sì" or "No".
            return item.ceMarking ? (*item.ceMarking ? QStringLiteral("Sì") : QStringLiteral("No")) : QString();
        case InailNumber:
            return item.inailNumber;
        case Qualification:
            return entry.qualification;
        case CheckKind:
            return entry.checkKind;
        case LastCheck:
            // A kind of check with no recorded date is flagged as "non registrata"; with no kind
            // of check the cell stays blank.
            if (!entry.checkKind.isEmpty() && !item.lastCheck.isValid()) {
                return QStringLiteral("non registrata");
            }
            return dateText(item.lastCheck);
        case NextCheck:
            return dateText(entry.nextCheck);
        case Noise:
            return numberText(item.noise);
        case Vibration:
            if (!item.vibration) {
                return QString();
            }
            // The kind, when present, follows the number in brackets: 2.5 with "corpo intero"
            // shows "2,5 (corpo intero)".
            return item.vibrationKind.isEmpty()
                       ? numberText(item.vibration)
                       : numberText(item.vibration) + QStringLiteral(" (") + item.vibrationKind + u')';
        default:
            return {};
    }
}

QVariant EquipmentGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // The headings follow the order of the Column enum; value() gives an empty string for a
    // section outside the list.
    static const QStringList headers{
        QStringLiteral("Attrezzatura"),
        QStringLiteral("Marca"),
        QStringLiteral("Modello/Matricola/Targa"),
        QStringLiteral("N. di serie"),
        QStringLiteral("Anno"),
        QStringLiteral("CE"),
        QStringLiteral("Matricola INAIL"),
        QStringLiteral("Abilitazione operatore"),
        QStringLiteral("Verifica periodica"),
        QStringLiteral("Ultima verifica"),
        QStringLiteral("Prossima verifica"),
        QStringLiteral("Rumore dB(A)"),
        QStringLiteral("Vibrazioni m/s²"),
    };
    return headers.value(section);
}

}  // namespace registries
