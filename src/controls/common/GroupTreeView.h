#pragma once

#include "model/GroupTreeLayout.h"

#include <QIcon>
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Shows a node list of GroupTreeLayout in a tree control: each node's key in Qt::UserRole,
// its picture as an icon, its caption as plain text. Also the marks of the groups tree: a
// marked node carries a flag in MarkRole and is painted with the highlight background. Works on
// the tree it is given and keeps nothing of the nodes, so the tree may be edited in between.
class GroupTreeView
{
public:
    // The mark flag of a node (a bool; absent is unmarked).
    static constexpr int MarkRole = Qt::UserRole + 1;

    // editable: the nodes apply() makes can have their captions edited in place.
    explicit GroupTreeView(QTreeWidget *tree, bool editable = false);

    // Replaces every node of the tree by nodes (parents before their children); a node whose
    // parent is not in the tree is left out.
    void apply(const QList<GroupTreeLayout::Node> &nodes);
    void clear();

    // The node with this key, or null.
    QTreeWidgetItem *item(const QString &key) const;
    static QString key(const QTreeWidgetItem *item);

    // Makes the first top-level node the current, selected one; false when the tree is empty.
    bool selectFirst();

    // A small generated image per picture key ("MOD", "CDM", "ERR", "SIM", "GRP", "SMM",
    // "MDD", "PRT"); any other key gets a neutral one.
    static QIcon icon(const QString &picture);

    bool isMarked(const QTreeWidgetItem *item) const;
    // The mark only: the node's selection stays as it is.
    void setMarked(QTreeWidgetItem *item, bool marked);
    QList<QTreeWidgetItem *> markedItems() const;
    // A click on a node: with Ctrl a port node (key containing "MOD") toggles its mark, and a
    // port that loses its mark is unselected too; otherwise every other node is unmarked and
    // the clicked one is marked when it is a port.
    void markOnClick(QTreeWidgetItem *item, bool ctrlHeld);

    // Sets the "Ports(n)" caption of a group's member-ports node to the port nodes under it.
    static void recountMembers(QTreeWidgetItem *ports);

private:
    static QIcon drawIcon(const QString &picture);
    QList<QTreeWidgetItem *> allItems() const;

    QTreeWidget *m_tree;
    bool m_editable;
};
