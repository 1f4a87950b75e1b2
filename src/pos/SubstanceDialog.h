#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace store {
class Database;
class DbRow;
}  // namespace store
namespace util {
class QueryGrid;
}

namespace pos {

// "Aggiungi Sostanze e Miscele Pericolose" (`Pos_SostanzePer`): the registry's substances; a
// double click chooses one (shown in bold under the list), "Aggiungi e Continua" adds it to the
// POS unless the POS lists it already, and the dialog stays open.
class SubstanceDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kNothingChosen;  // "Attenzione è necessario selezionare una sostanza!"
    static const QString kDuplicate;      // "Sostanza già inserita!"

    SubstanceDialog(store::Database& db, qint64 idpos, QWidget* parent = nullptr);

    util::QueryGrid* list() const { return list_; }
    QLabel* choice() const { return choice_; }
    bool addChosen();

Q_SIGNALS:
    void substanceAdded();

private:
    void choose(const store::DbRow& row);

    store::Database& db_;
    qint64 idpos_;
    qint64 chosen_ = 0;
    util::QueryGrid* list_;
    QLabel* choice_;
};

}  // namespace pos
