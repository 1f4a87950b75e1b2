#pragma once

#include <QAbstractItemModel>
#include <QDate>
#include <QList>

#include "store/DeadlineState.h"
#include "store/EquipmentRegistry.h"

namespace store {
class DbRow;
}

namespace registries {

// The equipment registry's grid: the items grouped under their typology, each group a heading row
// whose children are its items, with their data and where their periodic check stands. The next
// check's cell is red when overdue and amber when due within the warning window.
class EquipmentGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column {
        Name,
        Maker,
        Model,
        Serial,
        Year,
        CeMarking,
        InailNumber,
        Qualification,
        CheckKind,
        LastCheck,
        NextCheck,
        Noise,
        Vibration,
        ColumnCount
    };
    // The data of an item row.
    struct Entry {
        store::EquipmentItem item;
        QString qualification;  // the course type's name
        QString checkKind;      // the kind of check's name
        QDate nextCheck;
        store::DeadlineState state = store::DeadlineState::NoExpiry;
    };

    explicit EquipmentGridModel(QObject* parent = nullptr);

    // Fills the grid from EquipmentRegistry::rows(), in their order, a group for each typology.
    void setRows(const QList<store::DbRow>& rows, const QDate& today);

    // The typology of a heading row; empty for an item row.
    QString headingOf(const QModelIndex& index) const;
    // The entry of an item row; none for a heading.
    const Entry* entryOf(const QModelIndex& index) const;
    // The index of the item row with that id_a (column 0); invalid when none.
    QModelIndex indexOfItem(qint64 id) const;
    int groupCount() const { return static_cast<int>(groups_.size()); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Group {
        QString typology;
        QList<Entry> entries;
    };
    QVariant text(const Entry& entry, int column) const;

    QList<Group> groups_;
};

}  // namespace registries
