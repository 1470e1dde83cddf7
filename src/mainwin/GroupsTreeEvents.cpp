#include "mainwin/GroupsTreeEvents.h"

#include "mainwin/CaptionEditDelegate.h"
#include "model/MGroupTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

const QString PortWord = QStringLiteral("MOD");
const QString GroupWord = QStringLiteral("GRP");
const QString PortsWord = QStringLiteral("PRT");

} // namespace

GroupsTreeEvents::GroupsTreeEvents(QTreeWidget &tree, MGroupTable &groups,
                                   std::function<void()> deleteCommand, QObject *parent)
    : QObject(parent), tree(tree), view(&tree), groups(groups),
      deleteCommand(std::move(deleteCommand))
{
    tree.setItemDelegate(new CaptionEditDelegate(groups, &tree));
    tree.setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree.installEventFilter(this);
    tree.viewport()->installEventFilter(this);
    connect(&tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { tvGroups_NodeClick(item, ctrlAtClick); });
}

bool GroupsTreeEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &tree) {
        const bool deleteKey = event->type() == QEvent::KeyPress &&
                               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete;
        if (deleteKey && deleteCommand)
            deleteCommand();
        return deleteKey;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePress(*static_cast<QMouseEvent *>(event));
        return false;
    case QEvent::MouseMove:
        return mouseMove(*static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        mouseRelease(*static_cast<QMouseEvent *>(event));
        return false;
    default:
        return false;
    }
}

// The tree selects the node pressed; it is the one a drag would take.
void GroupsTreeEvents::mousePress(const QMouseEvent &event)
{
    ctrlAtClick = event.modifiers() & Qt::ControlModifier;
    draggedKey = GroupTreeView::key(tree.itemAt(event.position().toPoint()));
    pressPoint = event.position().toPoint();
    dragging = false;
}

// While a drag runs the tree sees no move, so its selection stays on the dragged node; the
// node under the pointer is shown as the current one.
bool GroupsTreeEvents::mouseMove(const QMouseEvent &event)
{
    if (!dragging) {
        if (!dragMayStart(event))
            return false;
        dragging = true;
        tree.viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (QTreeWidgetItem *over = tree.itemAt(event.position().toPoint()))
        tree.setCurrentItem(over, 0, QItemSelectionModel::NoUpdate);
    return true;
}

// Only GSM port nodes are dragged: the node pressed and the selected one are the same "MOD"
// node. The pressed node stands for the one under the pointer, which may have moved on by the
// drag distance.
bool GroupsTreeEvents::dragMayStart(const QMouseEvent &event) const
{
    if (!(event.buttons() & Qt::LeftButton) || !draggedKey.contains(PortWord))
        return false;
    if ((event.position().toPoint() - pressPoint).manhattanLength() <
        QApplication::startDragDistance())
        return false;
    const QTreeWidgetItem *selected = tree.currentItem();
    return selected && selected->isSelected() && GroupTreeView::key(selected) == draggedKey;
}

// The tree still gets the release; the node it pressed has moved by then, so it reports no
// click.
void GroupsTreeEvents::mouseRelease(const QMouseEvent &event)
{
    ctrlAtClick = event.modifiers() & Qt::ControlModifier;
    if (!dragging)
        return;
    dropNode(draggedKey, tree.itemAt(event.position().toPoint()));
    endDrag();
}

void GroupsTreeEvents::dropNode(const QString &key, QTreeWidgetItem *target)
{
    QTreeWidgetItem *node = view.item(key);
    const QString targetKey = GroupTreeView::key(target);
    if (!node || !key.contains(PortWord) ||
        (!targetKey.contains(PortsWord) && !targetKey.contains(GroupWord)))
        return;
    if (sameGroup(node, targetKey))
        return;
    QTreeWidgetItem *ports = view.item(PortsWord + targetKey.mid(3, 20).left(2));
    if (!ports)
        return;
    QTreeWidgetItem *from = node->parent();
    (from ? from : tree.invisibleRootItem())->removeChild(node);
    ports->addChild(node);
    GroupTreeView::recountMembers(ports);
    if (from && GroupTreeView::key(from).contains(PortsWord))
        GroupTreeView::recountMembers(from);
    groups.MoveNodeToGroup(key, GroupTreeView::key(ports), node->text(0));
    ports->setExpanded(true);
}

// The port's own ports node, or its group's node.
bool GroupsTreeEvents::sameGroup(const QTreeWidgetItem *node, const QString &targetKey) const
{
    const QTreeWidgetItem *parent = node->parent();
    if (!parent)
        return false;
    const QString parentKey = GroupTreeView::key(parent);
    if (parentKey == targetKey)
        return true;
    return parentKey.contains(PortsWord) && parent->parent() &&
           GroupTreeView::key(parent->parent()) == GroupWord + targetKey.mid(3, 20);
}

// The drop highlight was the current node; the dragged node is the current one again, so the
// groups page acts on the node the operator pressed.
void GroupsTreeEvents::endDrag()
{
    if (QTreeWidgetItem *node = view.item(draggedKey))
        tree.setCurrentItem(node);
    dragging = false;
    draggedKey.clear();
    tree.viewport()->unsetCursor();
}

void GroupsTreeEvents::tvGroups_NodeClick(QTreeWidgetItem *item, bool ctrlHeld)
{
    view.markOnClick(item, ctrlHeld);
}
