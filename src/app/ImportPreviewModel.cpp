/*
 * Serves a list of planned import rows to Qt views as a read-only table of four columns. setPlan
 * replaces the whole list inside a model reset, so attached views drop what they cached and ask
 * again. data then formats each cell on request from the stored list, and headerData takes its
 * titles from the same array that sets the column count.
 */
#include "app/ImportPreviewModel.h"

#include <array>

namespace app {

namespace {

// Longest text shown in the words column: a label of 300 characters shows its first 120.
constexpr int kLabelLength = 120;

const std::array<const char*, 4> kHeadings{"Riga", "Esito", "Dati", "Note"};

}  // namespace

ImportPreviewModel::ImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportPreviewModel::setPlan(const QList<store::PlannedRow>& plan) {
    beginResetModel();
    plan_ = plan;
    endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so no row ever has children.
    return parent.isValid() ? 0 : int(plan_.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(kHeadings.size());
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    // Only display text is served; the row check returns nothing for an index beyond the current
    // plan.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= plan_.size()) {
        return {};
    }
    const store::PlannedRow& row = plan_.at(index.row());
    switch (index.column()) {
        case 0:
            return QString::number(row.line);
        case 1:
            return statusText(row.status);
        case 2:
            return row.label.left(kLabelLength);
        case 3:
            return row.reason;
        default:
            return {};
    }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers, other roles and sections outside the four headings get the base class's
    // default.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= int(kHeadings.size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromLatin1(kHeadings.at(section));
}

// Rejected, and any value outside the three enumerators, falls through to the final "scartata".
QString ImportPreviewModel::statusText(store::PlannedRow::Status status) {
    switch (status) {
        case store::PlannedRow::Status::New:
            return QStringLiteral("da aggiungere");
        case store::PlannedRow::Status::Duplicate:
            return QStringLiteral("già presente");
        case store::PlannedRow::Status::Rejected:
            break;
    }
    return QStringLiteral("scartata");
}

}  // namespace app
