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
//
// A list may also be sorted by a click on a column's header (numbers in a text, such as staff
// numbers, in their numeric order), narrowed to the rows whose shown texts hold every word of a
// search text, and end with one empty row that sorting and searching leave last. Rows, cells and
// the current row are always those on screen, in their order.
class QueryGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString header;
        QString name;    // the row's column, any letter case
        int width = -1;  // pixels, at most (narrower when its texts are); -1 stretches the column
        // The cell's text when it is not the column's value as stored (a date written dd/MM/yyyy,
        // a value computed from the row).
        std::function<QString(const store::DbRow&)> text = {};
    };
    // The background of a row; an invalid colour keeps the grid's own.
    using RowTint = std::function<QColor(const store::DbRow&)>;

    explicit QueryGrid(const QList<Column>& columns, QWidget* parent = nullptr);

    void setRows(const QList<store::DbRow>& rows);
    void setRowTint(RowTint tint);
    // The rows given, in their order, without the empty row.
    const QList<store::DbRow>& rows() const;
    // The row on screen that has the current cell; the empty row reads as a row without columns.
    std::optional<store::DbRow> currentRow() const;
    // The rows on screen, the empty row included.
    int rowCount() const;
    // The shown text of a cell, for tests and reports.
    QString cellText(int row, int column) const;

    // Header clicks sort the rows (and a second click reverses the order).
    void setSortable(bool sortable);
    // One empty row after the last.
    void setTrailingEmptyRow(bool on);
    // Shows only the rows whose shown texts hold every word of the text, without regard to letter
    // case or accents; an empty text shows every row.
    void setSearchText(const QString& text);
    // The text a search compares: lower case, accents and typographic apostrophes folded.
    static QString folded(const QString& text);
    // Whether a row is the empty one after the last.
    static bool isEmptyRow(const store::DbRow& row) { return row.columnCount() == 0; }

Q_SIGNALS:
    void rowClicked(const store::DbRow& row, const QPoint& globalPosition);
    void rowDoubleClicked(const store::DbRow& row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Model;
    class Shown;
    store::DbRow rowAt(const QModelIndex& index) const;
    void fitColumns();

    Model* model_;
    Shown* shown_;
};

}  // namespace util
