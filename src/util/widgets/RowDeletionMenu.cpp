/*
 * Pops up a per-window row menu when a row of a registered QueryGrid is clicked, and runs the
 * delete tool or a list's extra tools on that row. registerList stores each list's rule and
 * connects the list's rowClicked signal. rowClicked records the list and row, recaptions the
 * shared delete action and shows only that list's extra tools. The actions' triggered signals
 * reach deleteSelected or runTool, which both read the list and row saved by the last click.
 */
#include "util/widgets/RowDeletionMenu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "store/DatabaseError.h"
#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/widgets/QueryGrid.h"

namespace util {

const QString RowDeletionMenu::kTitle = programTitle();

RowDeletionMenu::RowDeletionMenu(QWidget* window)
    : QObject(window), window_(window), band_(new QMenu(window)), tool_(new QAction(band_)) {
    band_->setObjectName(QStringLiteral("Band2"));
    tool_->setObjectName(QStringLiteral("Elimina"));
    band_->addAction(tool_);
    connect(tool_, &QAction::triggered, this, &RowDeletionMenu::deleteSelected);
}

void RowDeletionMenu::registerList(QueryGrid* list, ListRule rule) {
    // Extra tool actions are shared by key across lists: a key an earlier list already registered
    // keeps its first action and caption, and each list's own run function stays in its rule.
    for (const RowTool& extra : rule.tools) {
        if (tools_.contains(extra.key)) {
            continue;
        }
        auto* action = new QAction(extra.caption, band_);
        action->setObjectName(extra.key);
        band_->addAction(action);
        tools_.insert(extra.key, action);
        connect(action, &QAction::triggered, this, [this, key = extra.key] { runTool(key); });
    }
    rules_.insert(list, std::move(rule));
    connect(list, &QueryGrid::rowClicked, this,
            [this, list](const store::DbRow& row, const QPoint& at) { rowClicked(list, row, at); });
}

void RowDeletionMenu::rowClicked(QueryGrid* list, const store::DbRow& row, const QPoint& at) {
    current_ = list;
    row_ = row;
    const ListRule& rule = rules_[list];
    tool_->setText(rule.caption);
    // A tool stays visible only when the clicked list's rule names its key, so tools registered by
    // other lists are hidden.
    for (auto it = tools_.cbegin(); it != tools_.cend(); ++it) {
        const bool ofList = std::any_of(rule.tools.cbegin(), rule.tools.cend(),
                                        [&it](const RowTool& extra) { return extra.key == it.key(); });
        it.value()->setVisible(ofList);
    }
    band_->popup(at);
}

QAction* RowDeletionMenu::tool(const QString& key) const {
    return tools_.value(key);
}

void RowDeletionMenu::runTool(const QString& key) {
    // current_ is a QPointer, so it reads null once the last clicked list is destroyed, and then
    // nothing runs.
    if (!current_ || !rules_.contains(current_)) {
        return;
    }
    for (const RowTool& extra : rules_.value(current_).tools) {
        if (extra.key == key && extra.run) {
            extra.run(row_);
        }
    }
}

void RowDeletionMenu::deleteSelected() {
    if (!current_ || !rules_.contains(current_)) {
        return;
    }
    const ListRule rule = rules_.value(current_);
    if (rule.refusal) {
        const QString refusal = rule.refusal(row_);
        if (!refusal.isEmpty()) {
            Seams::prompts().warning(kTitle, refusal);
            return;
        }
    }
    if (!Seams::prompts().question(kTitle, rule.question)) {
        return;
    }
    try {
        rule.remove(row_);
    } catch (const store::DatabaseError& e) {
        Seams::prompts().error(kTitle, e.message());
    }
    // The reload runs whether remove succeeded or threw a DatabaseError, after any error box has
    // been closed.
    if (rule.reload) {
        rule.reload();
    }
}

}  // namespace util
