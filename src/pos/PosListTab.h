#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>

#include "store/DbRow.h"
#include "util/widgets/QueryGrid.h"

class QGroupBox;
class QHBoxLayout;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class RowDeletionMenu;
}

namespace pos {

// A tab of the POS window whose lists show rows of the POS: each list is bound to a store read of
// the POS's rows, and load() (re)fills them all.
class PosListTab : public QWidget {
    Q_OBJECT
public:
    void load(qint64 posId);
    qint64 posId() const { return posId_; }

protected:
    PosListTab(store::Database& db, util::RowDeletionMenu& menu, const QString& objectName, QWidget* parent);

    // Reads the rows of the POS for a list; throws store::DatabaseError.
    using Reader = std::function<QList<store::DbRow>(store::Database& db, qint64 posId)>;
    // Takes one row (its ID) off the POS; throws store::DatabaseError.
    using RemoveById = void (*)(store::Database& db, qint64 id);

    // A list of the tab, filled by the read.
    util::QueryGrid* addList(const QString& objectName, const QList<util::QueryGrid::Column>& columns, Reader read);
    // Registers a list with the row-deletion menu; the row removed is the one with the list row's ID.
    void deletable(util::QueryGrid* list, const QString& caption, const QString& question, RemoveById removeById,
                   std::function<QString(const store::DbRow&)> refusal = {});
    void deletable(util::QueryGrid* list, const QString& caption, const QString& question,
                   std::function<void(const store::DbRow&)> remove);
    void reload(util::QueryGrid* list);
    // Called after a list was filled again (opening, an addition, a deletion).
    virtual void listReloaded(util::QueryGrid* list) { Q_UNUSED(list); }
    // The tab's frame, laid out in a column, with its Allegato XV label (none when the text is empty).
    QGroupBox* frameWithLetter(const QString& title, const QString& objectName, const QString& letter, QWidget* parent);
    // The label text of a frame covering the letters `which` of Allegato XV point 3.2.
    static QString allegatoLetter(const QString& which);
    // A row holding a button at its left.
    static QHBoxLayout* buttonRow(QPushButton* button);

    store::Database& db_;
    util::RowDeletionMenu& menu_;

private:
    struct Bound {
        util::QueryGrid* list;
        Reader read;
    };
    QList<Bound> lists_;
    qint64 posId_ = 0;
};

}  // namespace pos
