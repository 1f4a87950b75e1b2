#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

#include "store/DbRow.h"

class QAction;
class QMenu;
class QWidget;

namespace util {
class QueryGrid;
}

namespace pos {

// The POS window's row-deletion menu (band `Band2`, single tool `Elimina`): a left click on a row
// of a registered list captions the tool after that list and pops the band up; choosing the tool
// asks the list's question and deletes the row. One mechanism for every list of the window.
class RowDeletionMenu : public QObject {
    Q_OBJECT
public:
    struct ListRule {
        QString caption;   // e.g. "Elimina Attività Selezionata"
        QString question;  // e.g. "Eliminare l'attività selezionata?"
        // A warning shown instead of the question when the row may not be deleted; empty: allowed.
        std::function<QString(const store::DbRow&)> refusal;
        // Deletes the row from the database (the list is reloaded afterwards by reload).
        std::function<void(const store::DbRow&)> remove;
        std::function<void()> reload;
    };

    explicit RowDeletionMenu(QWidget* window);

    void registerList(util::QueryGrid* list, ListRule rule);
    QMenu* band() const { return band_; }
    QAction* tool() const { return tool_; }
    // The list and row the tool currently applies to (the one last clicked).
    util::QueryGrid* currentList() const { return current_; }

    // Runs the tool for the row last clicked: refusal, question, deletion, reload.
    void deleteSelected();

    static const QString kTitle;

private:
    void rowClicked(util::QueryGrid* list, const store::DbRow& row, const QPoint& at);

    QWidget* window_;
    QMenu* band_;
    QAction* tool_;
    QHash<util::QueryGrid*, ListRule> rules_;
    QPointer<util::QueryGrid> current_;
    store::DbRow row_;
};

}  // namespace pos
