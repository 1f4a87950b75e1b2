/*
 * Shows a WorksTreeBuilder tree in a QTreeWidget and turns the user's mouse and keys into requests
 * to the host. Each item keeps its node's level, key and code in user roles, so a node's kind is
 * read from data and never from its text. The hidden line edit holds the text of the last node
 * clicked, made current or given a menu, and selectedText() returns it. Event filters on the tree
 * (keys) and on its viewport (mouse buttons) catch Enter, the menu keys and the right button
 * before the tree handles them itself.
 */
#include "app/WorksTreeWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/TreeIcons.h"
#include "store/DataStore.h"
#include "util/Twips.h"

namespace app {

namespace {

// The roles sit above Qt::UserRole so that they do not clash with Qt's own display, tooltip and
// icon roles.
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;
constexpr int kCodeRole = Qt::UserRole + 3;

// Builds the item and its whole subtree recursively. The caller owns the result until it adds the
// item to the tree.
QTreeWidgetItem* makeItem(const WorksTreeBuilder::Node& node) {
    auto* item = new QTreeWidgetItem(QStringList{node.text});
    item->setToolTip(0, node.text);  // whole, where the side bar cuts it
    item->setData(0, kLevelRole, static_cast<int>(node.level));
    item->setData(0, kKeyRole, node.key);
    item->setData(0, kCodeRole, node.code);
    item->setIcon(0, TreeIcons::icon(node.image));
    if (node.colour.isValid()) {
        item->setForeground(0, node.colour);
    }
    if (node.bold) {
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
    }
    for (const auto& child : node.children) {
        item->addChild(makeItem(child));
    }
    return item;
}

// Called only after the item is in the tree, because QTreeWidgetItem::setExpanded has no effect on
// an item that is not in a view yet.
void applyExpansion(QTreeWidgetItem* item, const WorksTreeBuilder::Node& node) {
    for (int i = 0; i < node.children.size(); ++i) {
        applyExpansion(item->child(i), node.children.at(i));
    }
    item->setExpanded(node.expanded);
}

}  // namespace

WorksTreeWindow::WorksTreeWindow(QWidget* parent)
    : QWidget(parent), tree_(new QTreeWidget(this)), controllo_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Form1"));
    // The starting size is given in twips (2865 by 6360) and converted to pixels.
    resize(util::twipsToPixels(2865), util::twipsToPixels(6360));
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setAccessibleName(QStringLiteral("Lavori"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setUniformRowHeights(true);
    controllo_->setObjectName(QStringLiteral("controllo"));
    controllo_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);

    // Both signals feed remember, so moving with the keys records the text just as clicks do.
    // currentItemChanged passes null when the tree is emptied, and remember ignores that.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { remember(item); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { remember(item); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &WorksTreeWindow::onDoubleClick);
    // Mouse buttons arrive at the viewport and keys at the tree itself, so both need the filter.
    tree_->viewport()->installEventFilter(this);
    tree_->installEventFilter(this);
}

int WorksTreeWindow::preferredWidth() const {
    // sizeHintForColumn is protected in QTreeView but public in QAbstractItemView; calling it
    // through the base pointer still reaches the tree's override. The frame on both sides and the
    // scroll bar's width are added so the labels stay whole when the bar shows.
    const QAbstractItemView* view = tree_;  // the tree's own measure, indentation included
    return view->sizeHintForColumn(0) + 2 * tree_->frameWidth() + tree_->verticalScrollBar()->sizeHint().width();
}

void WorksTreeWindow::rebuild() {
    showTree(WorksTreeBuilder::build(store::DataStore::work()));
}

void WorksTreeWindow::showTree(const WorksTreeBuilder::Node& root) {
    tree_->clear();
    // Cleared here because clearing the tree reports a null current item, which leaves the box
    // unchanged.
    controllo_->clear();
    if (root.key.isEmpty()) {
        return;  // no work: not even the root node
    }
    QTreeWidgetItem* item = makeItem(root);
    tree_->addTopLevelItem(item);
    // This comes after addTopLevelItem, because setExpanded needs the items to be in the view.
    applyExpansion(item, root);
}

QString WorksTreeWindow::selectedText() const {
    return controllo_->text();
}

WorksTreeBuilder::Level WorksTreeWindow::levelOf(const QTreeWidgetItem* item) {
    return static_cast<WorksTreeBuilder::Level>(item->data(0, kLevelRole).toInt());
}

void WorksTreeWindow::remember(QTreeWidgetItem* item) {
    if (item) {
        controllo_->setText(item->text(0));
    }
}

void WorksTreeWindow::onDoubleClick(QTreeWidgetItem* item) {
    remember(item);
    if (item && levelOf(item) == WorksTreeBuilder::Level::Work) {
        Q_EMIT openWorkRequested(item->data(0, kCodeRole).toString());
    }
}

bool WorksTreeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        return keyPressed(static_cast<QKeyEvent*>(event));
    }
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (watched == tree_->viewport() && (press || release)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The right button does not change the selection; its release opens the menu.
            if (release) {
                onRightButtonReleased(mouse->globalPosition().toPoint());
            }
            // Both press and release are swallowed. Swallowing the press keeps the tree from
            // selecting the node under the cursor, so the menu acts on the current item.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool WorksTreeWindow::keyPressed(const QKeyEvent* event) {
    QTreeWidgetItem* item = tree_->currentItem();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool menu =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    // Other keys, and any key when there is no current item, go on to the tree.
    if (!item || !(enter || menu)) {
        return false;
    }
    if (enter) {
        if (levelOf(item) != WorksTreeBuilder::Level::Work) {
            return false;  // the tree's own: a year or a company opens or closes
        }
        onDoubleClick(item);
        return true;
    }
    // The menu of the node, under it, as the right button gives it.
    tree_->scrollToItem(item);
    const QRect shown = tree_->visualItemRect(item);
    // scrollToItem comes first so that the rectangle lies inside the viewport. For example, a row
    // at x 0 whose rectangle spans y 40 to 59 (height 20) gives the viewport point (20, 59): one
    // row height to the right of its bottom-left corner.
    onRightButtonReleased(tree_->viewport()->mapToGlobal(shown.bottomLeft() + QPoint(shown.height(), 0)));
    return true;
}

void WorksTreeWindow::onRightButtonReleased(const QPoint& globalPosition) {
    // The menu applies to the selected node, the one last chosen with the left button.
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) {
        return;
    }
    remember(item);
    // Root and year nodes get no menu. The company menu receives the item's text, which is the
    // company name, or its code when no name was found.
    switch (levelOf(item)) {
        case WorksTreeBuilder::Level::Work:
            Q_EMIT workMenuRequested(globalPosition);
            break;
        case WorksTreeBuilder::Level::Company:
            Q_EMIT companyMenuRequested(item->text(0), globalPosition);
            break;
        default:
            break;
    }
}

}  // namespace app
