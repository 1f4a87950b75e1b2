#pragma once

#include <QDialog>

#include "store/EquipmentRegistry.h"

class QLabel;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class QueryGrid;
}

namespace pos {

// "Aggiungi" of one group of tab 5: the registry's items of the group (`Pos_Ponteggi` provisional
// works, `Pos_Attrezzature` machines and equipment, `Pos_Impianti` installations). A double click
// chooses an item, shown in bold under the list; "Aggiungi e Continua" adds the item chosen to the
// POS unless the POS already lists one with its name, make and model, and keeps the dialog open.
class EquipmentDialog : public QDialog {
    Q_OBJECT
public:
    using Group = store::EquipmentRegistry::Group;

    static const QString kNothingChosen;  // "Attenzione è necessario selezionare un'attrezzatura!"
    static const QString kDuplicate;      // "Attenzione questa Opera Provvisionale è già stata inserita!"

    EquipmentDialog(store::Database& db, qint64 idpos, Group group, QWidget* parent = nullptr);

    util::QueryGrid* list() const { return list_; }
    QLabel* choice() const { return choice_; }
    Group group() const { return group_; }

    // "Aggiungi e Continua": true when the item was added to the POS.
    bool addChosen();

Q_SIGNALS:
    void equipmentAdded();

private:
    void choose(const store::DbRow& row);

    store::Database& db_;
    qint64 idpos_;
    Group group_;
    qint64 chosen_ = 0;
    util::QueryGrid* list_;
    QLabel* choice_;
    QPushButton* add_;
    QPushButton* close_;
};

}  // namespace pos
