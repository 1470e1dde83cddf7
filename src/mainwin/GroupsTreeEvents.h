#pragma once

#include "controls/common/GroupTreeView.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class MGroupTable;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;

// What the operator does in the groups tree: drags GSM port nodes into a group, marks them
// with clicks (Ctrl+click toggles one mark, a plain click marks only the port clicked), edits
// captions in place and presses Delete. The drag is the tree's own, driven by the mouse
// events of its viewport: it needs no nested event loop and the tree may be rebuilt meanwhile,
// since the dragged node is remembered by its key.
class GroupsTreeEvents : public QObject
{
    Q_OBJECT

public:
    // deleteCommand is the groups page's delete command, which the Delete key runs.
    GroupsTreeEvents(QTreeWidget &tree, MGroupTable &groups, std::function<void()> deleteCommand,
                     QObject *parent);

    // The drop of the port node keyed draggedKey on target (null: empty space). A drop on a
    // group node or its ports node files the port under that ports node, sets the counts of
    // the ports nodes concerned and stores the move in the group table; a drop on the group
    // that holds the port already, on any other node or on nothing changes nothing.
    void dropNode(const QString &draggedKey, QTreeWidgetItem *target);

    // A click on item; ctrlHeld: the Ctrl key was down.
    void tvGroups_NodeClick(QTreeWidgetItem *item, bool ctrlHeld);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mousePress(const QMouseEvent &event);
    bool mouseMove(const QMouseEvent &event);
    void mouseRelease(const QMouseEvent &event);
    bool dragMayStart(const QMouseEvent &event) const;
    bool sameGroup(const QTreeWidgetItem *node, const QString &targetKey) const;
    void endDrag();

    QTreeWidget &tree;
    GroupTreeView view;
    MGroupTable &groups;
    std::function<void()> deleteCommand;

    QString draggedKey;
    QPoint pressPoint;
    bool dragging = false;
    bool ctrlAtClick = false;
};
