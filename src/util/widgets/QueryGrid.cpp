#include "util/widgets/QueryGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace util {

class QueryGrid::Model : public QAbstractTableModel {
public:
    explicit Model(QList<Column> columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(std::move(columns)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) {
            return {};
        }
        const store::DbRow& row = rows_.at(index.row());
        if (role == Qt::BackgroundRole) {
            const QColor colour = tint_ ? tint_(row) : QColor();
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
            return {};
        }
        const Column& column = columns_.at(index.column());
        if (column.text) {
            return column.text(row);
        }
        return row.has(column.name) ? row.text(column.name).trimmed() : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            return columns_.value(section).header;
        }
        return {};
    }
    void setRows(const QList<store::DbRow>& rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

    QList<Column> columns_;
    QList<store::DbRow> rows_;
    RowTint tint_;
};

QueryGrid::QueryGrid(const QList<Column>& columns, QWidget* parent)
    : QTableView(parent), model_(new Model(columns, this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).width < 0) {
            horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
        } else {
            setColumnWidth(i, columns.at(i).width);
        }
    }
}

void QueryGrid::setRows(const QList<store::DbRow>& rows) {
    model_->setRows(rows);
}

void QueryGrid::setRowTint(RowTint tint) {
    model_->tint_ = std::move(tint);
    viewport()->update();
}

const QList<store::DbRow>& QueryGrid::rows() const {
    return model_->rows_;
}

int QueryGrid::rowCount() const {
    return model_->rowCount();
}

std::optional<store::DbRow> QueryGrid::currentRow() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) {
        return std::nullopt;
    }
    return model_->rows_.at(index.row());
}

QString QueryGrid::cellText(int row, int column) const {
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

void QueryGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        Q_EMIT rowClicked(model_->rows_.at(index.row()), event->globalPosition().toPoint());
    }
}

void QueryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        Q_EMIT rowDoubleClicked(model_->rows_.at(index.row()));
    }
}

}  // namespace util
