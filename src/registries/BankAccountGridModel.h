#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

namespace registries {

// The grid of the firm's bank accounts: a header ("Banca", "Conto", "ABI", "CAB"), one row per
// account, then empty rows; rows are white and light beige in turn. One row at a time is marked
// with the selection colours (the grid selects nothing of its own). Each account row keeps its ID.
class BankAccountGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kOpeningEmptyRows = 9;
    static constexpr int kTrailingEmptyRows = 8;

    struct Account {
        qint64 id = 0;
        QStringList cells;  // identifier, account number, ABI, CAB
    };

    explicit BankAccountGridModel(QObject* parent = nullptr);

    static QColor rowColour(int row);  // white, then red 242, green 234, blue 225

    void setAccounts(const QList<Account>& accounts, int emptyRows);
    void setSelectionColours(const QColor& background, const QColor& text);

    // The account's ID, or 0 for an empty row.
    qint64 idAt(int row) const;
    // The row of the account with that ID, or -1 when the grid does not show it.
    int rowOf(qint64 id) const;
    QString cell(int row, int column) const;
    bool isEmptyRow(int row) const;
    int accountCount() const { return static_cast<int>(accounts_.size()); }

    void mark(int row);
    void unmark();
    int markedRow() const { return marked_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void rowChanged(int row);

    QList<Account> accounts_;
    int emptyRows_ = kOpeningEmptyRows;
    int marked_ = -1;
    QColor selectionBackground_;
    QColor selectionText_;
};

}  // namespace registries
