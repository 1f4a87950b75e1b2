/*
 * Table model for the bank-account grid: the account rows first, then emptyRows_ blank rows, with
 * alternating row colours and one row drawn in the selection colours. setAccounts resets the model
 * and drops the mark. mark emits dataChanged only for the old and the new marked row, so views
 * repaint just those two rows.
 */
#include "registries/BankAccountGridModel.h"

namespace registries {

BankAccountGridModel::BankAccountGridModel(QObject* parent)
    : QAbstractTableModel(parent), selectionBackground_(Qt::darkBlue), selectionText_(Qt::white) {}

QColor BankAccountGridModel::rowColour(int row) {
    // Even rows are white and odd rows light, so row 0 is always white.
    return row % 2 == 0 ? QColor(Qt::white) : QColor(242, 234, 225);
}

void BankAccountGridModel::setAccounts(const QList<Account>& accounts, int emptyRows) {
    beginResetModel();
    accounts_ = accounts;
    emptyRows_ = emptyRows;
    // The reset drops the mark, because the old row number may now belong to another account.
    marked_ = -1;
    endResetModel();
}

void BankAccountGridModel::setSelectionColours(const QColor& background, const QColor& text) {
    selectionBackground_ = background;
    selectionText_ = text;
}

qint64 BankAccountGridModel::idAt(int row) const {
    // Rows past the accounts, the trailing empty rows included, give 0.
    return row >= 0 && row < accountCount() ? accounts_.at(row).id : 0;
}

int BankAccountGridModel::rowOf(qint64 id) const {
    for (int row = 0; row < accountCount(); ++row) {
        if (accounts_.at(row).id == id) {
            return row;
        }
    }
    return -1;
}

QString BankAccountGridModel::cell(int row, int column) const {
    // Empty rows give an empty string, and so does a column past the account's cells.
    return row >= 0 && row < accountCount() ? accounts_.at(row).cells.value(column) : QString();
}

// An account row whose cells are all empty counts as empty too.
bool BankAccountGridModel::isEmptyRow(int row) const {
    for (int column = 0; column < kColumns; ++column) {
        if (!cell(row, column).isEmpty()) {
            return false;
        }
    }
    return true;
}

void BankAccountGridModel::mark(int row) {
    // The previous row is refreshed so it loses the colours, and the new row so it gains them.
    // rowChanged skips -1 and out-of-range rows.
    const int previous = marked_;
    marked_ = row;
    rowChanged(previous);
    rowChanged(marked_);
}

void BankAccountGridModel::unmark() {
    mark(-1);
}

void BankAccountGridModel::rowChanged(int row) {
    if (row >= 0 && row < rowCount()) {
        Q_EMIT dataChanged(index(row, 0), index(row, kColumns - 1));
    }
}

int BankAccountGridModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: a valid parent has no children.
    return parent.isValid() ? 0 : accountCount() + emptyRows_;
}

int BankAccountGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant BankAccountGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const bool marked = index.row() == marked_;
    switch (role) {
        case Qt::DisplayRole:
            return cell(index.row(), index.column());
        case Qt::BackgroundRole:
            // On the marked row the selection background replaces the stripe. Other rows keep the
            // view's default text colour.
            return marked ? selectionBackground_ : rowColour(index.row());
        case Qt::ForegroundRole:
            return marked ? QVariant(selectionText_) : QVariant();
        default:
            return {};
    }
}

QVariant BankAccountGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const QStringList titles = {QStringLiteral("Banca"), QStringLiteral("Conto"), QStringLiteral("ABI"),
                                       QStringLiteral("CAB")};
    // A section past the four titles gives an empty string.
    return titles.value(section);
}

}  // namespace registries
