/*
 * Drives a util::QueryGrid with real mouse events through QTest and reads its cell texts back;
 * rows are found by text, scrolled into view, then clicked or double-clicked at their centre.
 */
#include "GridDriver.h"

#include <QTest>

#include "util/widgets/QueryGrid.h"

QStringList column(const util::QueryGrid* grid, int col) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row) {
        texts.append(grid->cellText(row, col));
    }
    return texts;
}

int rowWithText(const util::QueryGrid* grid, int col, const QString& text) {
    return static_cast<int>(column(grid, col).indexOf(text));
}

// Scrolls first because a row outside the viewport has a rectangle off the visible area, where a
// click would miss it; the point is the centre of the row's cell in column 0.
QPoint rowCentre(util::QueryGrid* grid, int row) {
    grid->scrollTo(grid->model()->index(row, 0));
    return grid->visualRect(grid->model()->index(row, 0)).center();
}

void clickRow(util::QueryGrid* grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, row));
}

void doubleClick(QWidget* widget, const QPoint& at) {
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

void doubleClickRow(util::QueryGrid* grid, int row) {
    doubleClick(grid->viewport(), rowCentre(grid, row));
}
