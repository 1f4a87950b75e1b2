#pragma once

#include <QStringList>
#include <QTableWidget>
#include <optional>

namespace pos {

// The rows of an exposure calculator: a description, then numeric cells typed with a decimal
// comma (a point is read too), then computed cells the user cannot edit. Every edit emits edited().
class ExposureTable : public QTableWidget {
    Q_OBJECT
public:
    // columns: every heading; numbers: how many of them after the description are typed in;
    // the rest are computed.
    ExposureTable(const QStringList& headings, int numbers, QWidget* parent);

    // A new row: the description and the numbers (none leaves a cell empty); the row's id_a, if
    // any, stays with its description.
    void addEntry(const QString& description, const QList<std::optional<double>>& numbers, qint64 equipmentId = 0);
    void removeCurrent();
    QString description(int row) const;
    qint64 equipmentId(int row) const;
    // The typed value; none when empty or unreadable.
    std::optional<double> number(int row, int index) const;
    // Whether a typed cell holds something that is no number.
    bool unreadable(int row, int index) const;
    // Writes a computed cell (index after the typed ones), quietly.
    void setComputed(int row, int index, const QString& text);

    static QString format(double value, int decimals);
    static std::optional<double> parse(const QString& text);

Q_SIGNALS:
    void edited();

private:
    int numbers_;
};

}  // namespace pos
