#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <functional>
#include <optional>

#include "store/DbRow.h"

namespace util {

// A read-only list grid over query rows: each column shows one column of the rows by name.
// Every list of the program's windows is one of these, configured with its columns.
class QueryGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString header;
        QString name;    // the row's column, any letter case
        int width = -1;  // pixels; -1 stretches the column
        // The cell's text when it is not the column's value as stored (a date written dd/MM/yyyy,
        // a value computed from the row).
        std::function<QString(const store::DbRow&)> text = {};
    };
    // The background of a row; an invalid colour keeps the grid's own.
    using RowTint = std::function<QColor(const store::DbRow&)>;

    explicit QueryGrid(const QList<Column>& columns, QWidget* parent = nullptr);

    void setRows(const QList<store::DbRow>& rows);
    void setRowTint(RowTint tint);
    const QList<store::DbRow>& rows() const;
    std::optional<store::DbRow> currentRow() const;
    int rowCount() const;
    // The shown text of a cell, for tests and reports.
    QString cellText(int row, int column) const;

Q_SIGNALS:
    void rowClicked(const store::DbRow& row, const QPoint& globalPosition);
    void rowDoubleClicked(const store::DbRow& row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Model;
    Model* model_;
};

}  // namespace util
