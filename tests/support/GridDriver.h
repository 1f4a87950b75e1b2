#pragma once

#include <QPoint>
#include <QStringList>

class QWidget;

namespace util {
class QueryGrid;
}

// Drives the list grids as a user does, with real mouse events, and reads them back.

// The texts of one column, top to bottom.
QStringList column(const util::QueryGrid* grid, int col);
// The row of the first cell of that column holding the text; -1 when none does.
int rowWithText(const util::QueryGrid* grid, int col, const QString& text);
// The centre of a row, scrolled into view.
QPoint rowCentre(util::QueryGrid* grid, int row);
void clickRow(util::QueryGrid* grid, int row);
// A double click as the system delivers it: press, release, double click, release.
void doubleClick(QWidget* widget, const QPoint& at);
void doubleClickRow(util::QueryGrid* grid, int row);
