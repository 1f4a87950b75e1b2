/*
 * Keeps one popup menu with a single delete action for several lists. registerList stores each
 * list's rule and hooks the list's row clicks. A click records the list and row, retitles the
 * action and pops the menu up. The action then runs that list's refusal check, question, removal
 * and reload, in that order. The list and row last clicked are the state shared between a click
 * and the action.
 */
#include "pos/RowDeletionMenu.h"

#include <QAction>
#include <QMenu>

#include "store/DatabaseError.h"
#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/widgets/QueryGrid.h"

namespace pos {

const QString RowDeletionMenu::kTitle = util::programTitle();

RowDeletionMenu::RowDeletionMenu(QWidget* window)
    : QObject(window), window_(window), band_(new QMenu(window)), tool_(new QAction(band_)) {
    band_->setObjectName(QStringLiteral("Band2"));
    tool_->setObjectName(QStringLiteral("Elimina"));
    band_->addAction(tool_);
    connect(tool_, &QAction::triggered, this, &RowDeletionMenu::deleteSelected);
}

void RowDeletionMenu::registerList(util::QueryGrid* list, ListRule rule) {
    // QHash::insert replaces the rule of a list that is registered a second time.
    rules_.insert(list, std::move(rule));
    connect(list, &util::QueryGrid::rowClicked, this,
            [this, list](const store::DbRow& row, const QPoint& at) { rowClicked(list, row, at); });
}

void RowDeletionMenu::rowClicked(util::QueryGrid* list, const store::DbRow& row, const QPoint& at) {
    current_ = list;
    row_ = row;
    tool_->setText(rules_.value(list).caption);
    band_->popup(at);
}

void RowDeletionMenu::deleteSelected() {
    // current_ is a QPointer, so it reads null once the clicked list has been destroyed; nothing
    // happens then, nor before any click.
    if (!current_ || !rules_.contains(current_)) {
        return;
    }
    const ListRule rule = rules_.value(current_);
    if (rule.refusal) {
        const QString refusal = rule.refusal(row_);
        if (!refusal.isEmpty()) {
            util::Seams::prompts().warning(kTitle, refusal);
            return;
        }
    }
    if (!util::Seams::prompts().question(kTitle, rule.question)) {
        return;
    }
    try {
        rule.remove(row_);
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kTitle, e.message());
    }
    // The reload runs even after a failed removal, so the list shows what the database now holds.
    if (rule.reload) {
        rule.reload();
    }
}

}  // namespace pos
