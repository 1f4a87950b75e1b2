#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "store/DbRow.h"

class QAction;
class QMenu;
class QWidget;

namespace util {

class QueryGrid;

// A window's row menu (band `Band2`, tool `Elimina`): a left click on a row of a registered list
// captions the tool after that list and pops the band up; choosing the tool asks the list's
// question and deletes the row. A list may add tools of its own (the worker's DPI list changes a
// row's date), shown only for its rows. One mechanism for every list of the POS and worker windows.
class RowDeletionMenu : public QObject {
    Q_OBJECT
public:
    // A further tool of a list's menu, run on the row clicked.
    struct RowTool {
        QString key;  // the tool's objectName
        QString caption;
        std::function<void(const store::DbRow&)> run;
    };

    struct ListRule {
        QString caption;   // e.g. "Elimina Attività Selezionata"
        QString question;  // e.g. "Eliminare l'attività selezionata?"
        // A warning shown instead of the question when the row may not be deleted; empty: allowed.
        std::function<QString(const store::DbRow&)> refusal;
        // Deletes the row from the database (the list is reloaded afterwards by reload).
        std::function<void(const store::DbRow&)> remove;
        std::function<void()> reload;
        QList<RowTool> tools = {};
    };

    explicit RowDeletionMenu(QWidget* window);

    void registerList(QueryGrid* list, ListRule rule);
    QMenu* band() const { return band_; }
    QAction* tool() const { return tool_; }
    // A further tool of the band, by key; null when no list has it.
    QAction* tool(const QString& key) const;
    // The list and row the tool currently applies to (the one last clicked).
    QueryGrid* currentList() const { return current_; }

    // Runs the tool for the row last clicked: refusal, question, deletion, reload.
    void deleteSelected();

    static const QString kTitle;

private:
    void rowClicked(QueryGrid* list, const store::DbRow& row, const QPoint& at);
    void runTool(const QString& key);

    QWidget* window_;
    QMenu* band_;
    QAction* tool_;
    QHash<QString, QAction*> tools_;
    QHash<QueryGrid*, ListRule> rules_;
    QPointer<QueryGrid> current_;
    store::DbRow row_;
};

}  // namespace util
