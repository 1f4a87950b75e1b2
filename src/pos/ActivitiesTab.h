#pragma once

#include <QWidget>
#include <memory>

#include "store/DbRow.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace store {
class Database;
}
namespace util {
class QueryGrid;
class RowDeletionMenu;
}  // namespace util

namespace pos {

// Pieces that the POS tabs and their dialogs share, so that they all look alike.
struct TabParts {
    // The tab's frame with its title and, at its top right, the reference to the law it covers;
    // layout receives the frame's layout, to which the tab adds its content.
    static QGroupBox* frame(QWidget* parent, const QString& title, const QString& lawReference, QVBoxLayout** layout);
    // A small "i" icon that shows a balloon hint (title, lines joined by CR LF) when hovered.
    static QLabel* hintIcon(QWidget* parent, const QString& objectName, const QString& title, const QString& text,
                            int visibleTime);
    // A bold heading of a list.
    static QLabel* heading(QWidget* parent, const QString& text);
    // Lets a list's rows grow to show their whole text on several lines.
    static void wrapRows(util::QueryGrid* list);

    // The big bold title at the top of a dialog (objectName "titolo").
    static QLabel* dialogTitle(QWidget* parent);
};

// Tabs 1 and 2 of the POS window: the activities of one side (the firm, or the self-employed
// subcontractors), with "Aggiungi Attività" and the row-deletion menu, and the twelve special
// risks of that side, toggled by a double click.
class ActivityListTab : public QWidget {
    Q_OBJECT
public:
    // Fills both lists for the POS (its special risks must exist: SpecialRisks::ensure).
    void load(qint64 idpos);
    qint64 posId() const { return idpos_; }
    int kind() const { return kind_; }

    util::QueryGrid* activityList() const { return activities_; }
    util::QueryGrid* riskList() const { return risks_; }
    QPushButton* addButton() const { return add_; }

    void reloadActivities();
    void reloadRisks();

    // The POS's activities of one side (ID, NUM, ATTIVITA), ordered by NUM as text.
    static QList<store::DbRow> readActivities(store::Database& db, qint64 idpos, int kind);

Q_SIGNALS:
    // The activities of the POS changed (added or deleted).
    void activitiesChanged();

protected:
    ActivityListTab(store::Database& db, util::RowDeletionMenu& menu, int kind, QWidget* parent);

private:
    void openDialog();
    void toggleRisk(const store::DbRow& row);
    void reportError(const QString& message);

    store::Database& db_;
    int kind_;
    qint64 idpos_ = 0;
    util::QueryGrid* activities_;
    util::QueryGrid* risks_;
    QPushButton* add_;
};

// Tab 1, "2 Attività dell'Impresa": the firm's activities and special risks.
class ActivitiesTab : public ActivityListTab {
    Q_OBJECT
public:
    ActivitiesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent = nullptr);
};

}  // namespace pos
