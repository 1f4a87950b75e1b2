#include "util/widgets/QueryGrid.h"

#include <QCollator>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <limits>
#include <vector>

namespace util {

namespace {

// Calls `resized` each time the widget changes size.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget* watched, std::function<void()> resized) : QObject(watched), resized_(std::move(resized)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            resized_();
        }
        return false;
    }

private:
    std::function<void()> resized_;
};

// Gives a list without a name of its own, when it is first shown, the name a screen reader reads:
// the title of the frame holding it, followed by its first heading when the frame holds more
// than one list; without a titled frame, its headings.
class ListName : public QObject {
public:
    explicit ListName(QueryGrid* grid) : QObject(grid), grid_(grid) { grid->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::Show) {
            if (grid_->accessibleName().isEmpty()) {
                grid_->setAccessibleName(name());
            }
            grid_->removeEventFilter(this);
        }
        return false;
    }

private:
    QString heading(int column) const {
        return grid_->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    }

    QString name() const {
        for (QWidget* parent = grid_->parentWidget(); parent; parent = parent->parentWidget()) {
            const auto* frame = qobject_cast<QGroupBox*>(parent);
            if (!frame || frame->title().trimmed().isEmpty()) {
                continue;
            }
            const QString title = frame->title().remove(u'&').trimmed();
            return frame->findChildren<QueryGrid*>().size() > 1 ? title + QStringLiteral(" - ") + heading(0) : title;
        }
        QStringList headings;
        for (int column = 0; column < grid_->model()->columnCount(); ++column) {
            headings << heading(column);
        }
        headings.removeAll(QString());
        return headings.join(QStringLiteral(", "));
    }

    QueryGrid* grid_;
};

}  // namespace

class QueryGrid::Model : public QAbstractTableModel {
public:
    explicit Model(QList<Column> columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(std::move(columns)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + (trailing_ ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || isTrailing(index.row())) {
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
        return text(row, index.column());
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
        searched_.clear();
        ++generation_;
        endResetModel();
    }
    void setTrailing(bool on) {
        if (on == trailing_) {
            return;
        }
        beginResetModel();
        trailing_ = on;
        endResetModel();
    }

    bool isTrailing(int row) const { return row >= rows_.size(); }
    QString text(const store::DbRow& row, int column) const {
        const Column& c = columns_.at(column);
        if (c.text) {
            return c.text(row);
        }
        return row.has(c.name) ? row.text(c.name).trimmed() : QString();
    }
    // The folded texts of a row's cells, read once for all the searches on the same rows.
    const QString& searched(int row) const {
        if (searched_.isEmpty()) {
            searched_.reserve(rows_.size());
            for (const store::DbRow& each : rows_) {
                QStringList cells;
                for (int column = 0; column < columns_.size(); ++column) {
                    cells.append(text(each, column));
                }
                // A separator no typed word holds, so that a word never spans two cells.
                searched_.append(QueryGrid::folded(cells.join(QChar(0x1f))));
            }
        }
        return searched_.at(row);
    }

    QList<Column> columns_;
    QList<store::DbRow> rows_;
    RowTint tint_;
    bool trailing_ = false;
    mutable QList<QString> searched_;
    // Counts the changes of rows_, for what is read from them and kept elsewhere.
    int generation_ = 0;
};

class QueryGrid::Shown : public QSortFilterProxyModel {
public:
    explicit Shown(Model* model, QObject* parent) : QSortFilterProxyModel(parent), model_(model) {
        setSourceModel(model);
        collator_.setNumericMode(true);
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
        collator_.setIgnorePunctuation(false);
    }

    void setWords(const QStringList& words) {
        if (words == words_) {
            return;
        }
        words_ = words;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const override {
        if (words_.isEmpty() || model_->isTrailing(sourceRow)) {
            return true;
        }
        const QString& searched = model_->searched(sourceRow);
        for (const QString& word : words_) {
            if (!searched.contains(word)) {
                return false;
            }
        }
        return true;
    }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const bool leftEmpty = model_->isTrailing(left.row());
        const bool rightEmpty = model_->isTrailing(right.row());
        if (leftEmpty || rightEmpty) {
            // The empty row stays last in either order.
            const bool descending = sortOrder() == Qt::DescendingOrder;
            return leftEmpty != rightEmpty && (leftEmpty ? descending : !descending);
        }
        const int column = left.column();
        return key(left.row(), column).compare(key(right.row(), column)) < 0;
    }

private:
    // Each search re-sorts the rows it keeps: the collation key of every cell of the sorted
    // column is made once, not at every comparison.
    const QCollatorSortKey& key(int row, int column) const {
        if (column != keyedColumn_ || keyedGeneration_ != model_->generation_) {
            keys_.clear();
            keys_.reserve(model_->rows_.size());
            for (const store::DbRow& each : model_->rows_) {
                keys_.push_back(collator_.sortKey(model_->text(each, column)));
            }
            keyedColumn_ = column;
            keyedGeneration_ = model_->generation_;
        }
        return keys_.at(static_cast<std::size_t>(row));
    }

    Model* model_;
    QStringList words_;
    mutable int keyedColumn_ = -1;
    mutable int keyedGeneration_ = -1;
    mutable std::vector<QCollatorSortKey> keys_;
    QCollator collator_{QLocale(QLocale::Italian, QLocale::Italy)};
};

QueryGrid::QueryGrid(const QList<Column>& columns, QWidget* parent)
    : QTableView(parent), model_(new Model(columns, this)), shown_(new Shown(model_, this)) {
    setModel(shown_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    new ListName(this);
    new ResizeWatch(viewport(), [this] { fitColumns(); });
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
    fitColumns();
}

void QueryGrid::fitColumns() {
    // The columns of a designed width share the grid's width by their texts, heading included: all
    // as wide as their texts when there is room, else the widest narrowed first, to a common
    // width, never below their heading. A column with short or no texts (an empty Fax) leaves its
    // room to the others; the stretching columns keep some room of their own.
    constexpr int kPadding = 18;    // the cell's margins and the header's sort mark
    constexpr int kMeasured = 500;  // rows measured; a longer list is measured on its first ones
    constexpr int kStretchRoom = 160;
    const QFontMetrics cells(font());
    const QFontMetrics headings(horizontalHeader()->font());
    const int measured = static_cast<int>(qMin<qsizetype>(model_->rows_.size(), kMeasured));
    QList<int> fitted;
    QList<int> wanted;
    QList<int> least;
    int available = viewport()->width();
    for (int column = 0; column < model_->columns_.size(); ++column) {
        if (model_->columns_.at(column).width < 0) {
            available -= kStretchRoom;
            continue;
        }
        const int heading = headings.horizontalAdvance(model_->columns_.at(column).header) + kPadding;
        int wide = heading;
        for (int row = 0; row < measured; ++row) {
            wide = qMax(wide, cells.horizontalAdvance(model_->text(model_->rows_.at(row), column)) + kPadding);
        }
        fitted << column;
        wanted << wide;
        least << heading;
    }
    // The common width the widest are narrowed to, when all do not fit.
    QList<int> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    int cap = std::numeric_limits<int>::max();
    int room = available;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const auto left = static_cast<int>(sorted.size() - i);
        if (sorted.at(i) * left > room) {
            cap = room / left;
            break;
        }
        room -= sorted.at(i);
    }
    for (qsizetype i = 0; i < fitted.size(); ++i) {
        setColumnWidth(fitted.at(i), qMax(least.at(i), qMin(wanted.at(i), cap)));
    }
}

void QueryGrid::setRowTint(RowTint tint) {
    model_->tint_ = std::move(tint);
    viewport()->update();
}

const QList<store::DbRow>& QueryGrid::rows() const {
    return model_->rows_;
}

int QueryGrid::rowCount() const {
    return shown_->rowCount();
}

store::DbRow QueryGrid::rowAt(const QModelIndex& index) const {
    const int row = shown_->mapToSource(index).row();
    return row < 0 || model_->isTrailing(row) ? store::DbRow() : model_->rows_.at(row);
}

std::optional<store::DbRow> QueryGrid::currentRow() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) {
        return std::nullopt;
    }
    return rowAt(index);
}

QString QueryGrid::cellText(int row, int column) const {
    return shown_->data(shown_->index(row, column), Qt::DisplayRole).toString();
}

void QueryGrid::setSortable(bool sortable) {
    if (sortable) {
        // No order of ours until the user asks for one: the rows keep the order they came in.
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    setSortingEnabled(sortable);
}

void QueryGrid::setTrailingEmptyRow(bool on) {
    model_->setTrailing(on);
}

void QueryGrid::setSearchText(const QString& text) {
    shown_->setWords(folded(text).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

QString QueryGrid::folded(const QString& text) {
    // Most texts are plain ASCII: nothing to decompose.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (plain) {
        return text.toLower().replace(QLatin1Char('`'), QLatin1Char('\''));
    }
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        if (c == QChar(0x2019) || c == QChar(0x2018) || c == QChar(0x00b4) || c == QLatin1Char('`')) {
            result.append(QLatin1Char('\''));
        } else if (c.isSpace()) {
            result.append(QLatin1Char(' '));
        } else {
            result.append(c.toLower());
        }
    }
    return result;
}

void QueryGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        Q_EMIT rowClicked(rowAt(index), event->globalPosition().toPoint());
    }
}

void QueryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        Q_EMIT rowDoubleClicked(rowAt(index));
    }
}

}  // namespace util
