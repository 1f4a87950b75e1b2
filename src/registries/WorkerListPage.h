#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "util/widgets/QueryGrid.h"

class QLabel;
class QPushButton;

namespace registries {

// A page of the worker window that lists rows tied to the worker (courses, DPI, health visits):
// an information icon whose balloon says how rows are deleted, the list, and the button that
// opens the dialog adding a row.
class WorkerListPage : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString listName;  // the list's objectName
        QString hintName;  // the icon's objectName
        QString hintTitle;
        QString hint;
        QString addName;  // the button's objectName
        QString addCaption;
        QList<util::QueryGrid::Column> columns;
    };

    WorkerListPage(const Setup& setup, QWidget* parent);

    util::QueryGrid* list() const { return list_; }
    QPushButton* addButton() const { return add_; }
    QLabel* hint() const { return hint_; }

private:
    util::QueryGrid* list_;
    QPushButton* add_;
    QLabel* hint_;
};

}  // namespace registries
