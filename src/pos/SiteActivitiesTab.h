#pragma once

#include <QWidget>

class QPushButton;

namespace store {
class Database;
}
namespace util {
class QueryGrid;
class RowDeletionMenu;
}  // namespace util

namespace pos {

// Tab 4, "4 Attività di Cantiere": the site activities, organisation and shifts of the POS, by
// type, with "Aggiungi Attività" and the row-deletion menu.
class SiteActivitiesTab : public QWidget {
    Q_OBJECT
public:
    SiteActivitiesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent = nullptr);

    void load(qint64 idpos);
    void reload();
    qint64 posId() const { return idpos_; }

    util::QueryGrid* list() const { return list_; }
    QPushButton* addButton() const { return add_; }

private:
    void openDialog();

    store::Database& db_;
    qint64 idpos_ = 0;
    util::QueryGrid* list_;
    QPushButton* add_;
};

}  // namespace pos
