/*
 * Keeps a POS tab's grids bound to their store reads, and refills them for the POS that load()
 * sets. reload() is also what the deletion menu calls after removing a row, through the rules
 * deletable() registers. The remaining helpers build the tab's frames, labels and button rows.
 */
#include "pos/PosListTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/Seams.h"
#include "util/widgets/RowDeletionMenu.h"

namespace pos {

PosListTab::PosListTab(store::Database& db, util::RowDeletionMenu& menu, const QString& objectName, QWidget* parent)
    : QWidget(parent), db_(db), menu_(menu) {
    setObjectName(objectName);
}

void PosListTab::load(qint64 posId) {
    posId_ = posId;
    // Lists reload in the order addList() bound them.
    for (const Bound& bound : std::as_const(lists_)) {
        reload(bound.list);
    }
}

util::QueryGrid* PosListTab::addList(const QString& objectName, const QList<util::QueryGrid::Column>& columns,
                                     Reader read) {
    auto* list = new util::QueryGrid(columns, this);
    list->setObjectName(objectName);
    lists_.append({list, std::move(read)});
    return list;
}

void PosListTab::reload(util::QueryGrid* list) {
    for (const Bound& bound : std::as_const(lists_)) {
        // The list is found by pointer; a list never passed to addList() is left untouched, and
        // listReloaded() is not called for it.
        if (bound.list != list) {
            continue;
        }
        // With no POS loaded (id 0 or less), the list is emptied instead of read.
        if (posId_ <= 0) {
            list->setRows({});
        } else {
            try {
                list->setRows(bound.read(db_, posId_));
            } catch (const store::DatabaseError& error) {
                // A failed read leaves the list's previous rows, and listReloaded() still follows.
                util::Seams::prompts().error(posui::title(), error.message());
            }
        }
        listReloaded(list);
        return;
    }
}

void PosListTab::deletable(util::QueryGrid* list, const QString& caption, const QString& question,
                           RemoveById removeById, std::function<QString(const store::DbRow&)> refusal) {
    util::RowDeletionMenu::ListRule rule;
    rule.caption = caption;
    rule.question = question;
    rule.refusal = std::move(refusal);
    // The row's ID is read at removal time; reload then refills the same list with the tab's
    // current POS.
    rule.remove = [this, removeById](const store::DbRow& row) { removeById(db_, row.integer(QStringLiteral("ID"))); };
    rule.reload = [this, list] { reload(list); };
    menu_.registerList(list, rule);
}

void PosListTab::deletable(util::QueryGrid* list, const QString& caption, const QString& question,
                           std::function<void(const store::DbRow&)> remove) {
    // For removals that need more of the row than its ID; the list reloads the same way
    // afterwards.
    menu_.registerList(list, {caption, question, {}, std::move(remove), [this, list] { reload(list); }});
}

QGroupBox* PosListTab::frameWithLetter(const QString& title, const QString& objectName, const QString& letterText,
                                       QWidget* parent) {
    QGroupBox* box = posui::frame(title, objectName, parent);
    auto* layout = new QVBoxLayout(box);
    if (!letterText.isEmpty()) {
        // Callers add their own widgets to box's layout below this optional label.
        layout->addWidget(posui::letterLabel(letterText, box));
    }
    return box;
}

QString PosListTab::allegatoLetter(const QString& which) {
    return QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. ") + which;
}

QHBoxLayout* PosListTab::buttonRow(QPushButton* button) {
    auto* row = new QHBoxLayout();
    row->addWidget(button);
    row->addStretch(1);
    return row;
}

}  // namespace pos
