/*
 * Implements a table whose first column holds a description, whose next numbers_ columns hold
 * typed numbers and whose remaining columns are computed and read-only. Rows are added quietly
 * through addEntry. Typed values are read back through number, unreadable and the static parse.
 * Computed results are written back quietly through setComputed, so only user edits to the first 1
 * + numbers_ columns, or a removed row, emit edited(). Numbers are shown with Italian formatting,
 * so format(2.5, 2) gives "2,50".
 */
#include "pos/ExposureTable.h"

#include <QHeaderView>
#include <QLocale>
#include <QSignalBlocker>

namespace pos {

namespace {

// Holds the equipment id on the description item of each row.
constexpr int kEquipmentRole = Qt::UserRole;

}  // namespace

// There is one column per heading. The description column stretches, and every other column sizes
// to its contents.
ExposureTable::ExposureTable(const QStringList& headings, int numbers, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headings.size()), parent), numbers_(numbers) {
    setHorizontalHeaderLabels(headings);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < columnCount(); ++c) {
        horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns 0 to numbers_ are the description and the typed cells. An edit there emits edited(),
    // while changes to computed cells do not.
    connect(this, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (column <= numbers_) {
            Q_EMIT edited();
        }
    });
}

QString ExposureTable::format(double value, int decimals) {
    return QLocale(QLocale::Italian).toString(value, 'f', decimals);
}

std::optional<double> ExposureTable::parse(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void ExposureTable::addEntry(const QString& description, const QList<std::optional<double>>& numbers,
                             qint64 equipmentId) {
    // The signals stay blocked while the row is filled, so building a row never emits edited().
    const QSignalBlocker quiet(this);
    const int row = rowCount();
    insertRow(row);
    auto* first = new QTableWidgetItem(description);
    first->setData(kEquipmentRole, equipmentId);
    setItem(row, 0, first);
    for (int i = 0; i < numbers_; ++i) {
        // A list shorter than numbers_ gives a default optional for the missing entries, which
        // leaves those cells empty.
        const std::optional<double> value = numbers.value(i);
        auto* cell = new QTableWidgetItem(value ? format(*value, 2) : QString());
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, 1 + i, cell);
    }
    // Computed cells are enabled and selectable but not editable. They start empty until
    // setComputed writes them.
    for (int c = 1 + numbers_; c < columnCount(); ++c) {
        auto* cell = new QTableWidgetItem();
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, c, cell);
    }
    setCurrentCell(row, 0);
}

// Nothing happens when no row is current. Otherwise edited() is emitted after the row is removed.
void ExposureTable::removeCurrent() {
    if (currentRow() >= 0) {
        removeRow(currentRow());
        Q_EMIT edited();
    }
}

QString ExposureTable::description(int row) const {
    return item(row, 0) ? item(row, 0)->text() : QString();
}

// Gives 0 for a row without a first cell or one added without an id.
qint64 ExposureTable::equipmentId(int row) const {
    // A description typed over is no longer the machine's.
    return item(row, 0) ? item(row, 0)->data(kEquipmentRole).toLongLong() : 0;
}

std::optional<double> ExposureTable::number(int row, int index) const {
    const QTableWidgetItem* cell = item(row, 1 + index);
    return cell ? parse(cell->text()) : std::nullopt;
}

// True only when the cell holds non-blank text that parse rejects. An empty or missing cell is not
// unreadable.
bool ExposureTable::unreadable(int row, int index) const {
    const QTableWidgetItem* cell = item(row, 1 + index);
    return cell && !cell->text().trimmed().isEmpty() && !parse(cell->text());
}

// Computed column index counts after the typed ones, so index 0 is column 1 + numbers_. A missing
// cell is skipped, and the blocked signals keep edited() silent.
void ExposureTable::setComputed(int row, int index, const QString& text) {
    const QSignalBlocker quiet(this);
    if (QTableWidgetItem* cell = item(row, 1 + numbers_ + index)) {
        cell->setText(text);
    }
}

}  // namespace pos
