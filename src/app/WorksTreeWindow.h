#pragma once

#include <QWidget>

#include "app/WorksTreeBuilder.h"

class QKeyEvent;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

// The works tree of the side bar (Form1): works by year and company. Selecting a node records
// its text in the hidden box `controllo`; the window asks its host to open a work (double click,
// Enter) or to pop up the work or company menu (right button, Menu key, Shift+F10).
class WorksTreeWindow : public QWidget {
    Q_OBJECT
public:
    explicit WorksTreeWindow(QWidget* parent = nullptr);

    // Rebuilds the tree from the work database.
    void rebuild();
    void showTree(const WorksTreeBuilder::Node& root);

    QString selectedText() const;  // the text of `controllo`
    QTreeWidget* tree() const { return tree_; }
    // As wide as the tree wants to show its open labels whole.
    int preferredWidth() const;

    // The node kind follows from its level in the tree, never from its text.
    static WorksTreeBuilder::Level levelOf(const QTreeWidgetItem* item);

Q_SIGNALS:
    void openWorkRequested(const QString& workCode);
    void workMenuRequested(const QPoint& globalPosition);
    void companyMenuRequested(const QString& companyName, const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remember(QTreeWidgetItem* item);
    void onDoubleClick(QTreeWidgetItem* item);
    void onRightButtonReleased(const QPoint& globalPosition);
    // Enter opens the work; the Menu key and Shift+F10 pop up the node's menu. True when used.
    bool keyPressed(const QKeyEvent* event);

    QTreeWidget* tree_;
    QLineEdit* controllo_;
};

}  // namespace app
