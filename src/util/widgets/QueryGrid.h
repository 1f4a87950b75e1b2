#pragma once

#include <QAbstractTableModel>
#include <QTableView>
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
    };

    explicit QueryGrid(const QList<Column>& columns, QWidget* parent = nullptr);

    void setRows(const QList<store::DbRow>& rows);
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
