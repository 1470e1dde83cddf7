#pragma once

#include "link/Prompter.h"
#include "mainwin/pages/PageFrame.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class ConnectionController;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// framMenu(4): the groups tree and the editing of the console's groups of ports. Every action
// changes the working group table and the groups tree only, until Save writes the gateway's
// groups file or Export a file of the operator's choice.
class GroupsPage : public PageFrame
{
    Q_OBJECT

public:
    static inline const QString FileFilter = QStringLiteral("Groups Data (*.grp)");

    // tree: the window's groups tree, which this page shows.
    GroupsPage(Console &console, ConnectionController &controller, QTreeWidget *tree,
               QWidget *parent);

    void cmdCreateGroup_Click();
    void cmdRenameGroup_Click();
    // The Delete button and the groups tree's Delete key.
    void cmdDeleteGroup_Click();
    void cmdMoveToGroup_Click();
    void cmdSaveGroups_Click();
    void cmdRefreshTree_Click();
    void cmdResetTree_Click();
    void cmdExportGroups_Click();
    void cmdImportGroups_Click();
    // 0 "Select all ports", 1 "Select non group ports", 2 "Unselect all ports",
    // 3 "Unselect non group ports".
    void ucLinkSelectPorts_Click(int index);

    // The file dialogs: a path to write (forSave) or to read, empty when the operator cancelled.
    // The save dialog does not ask before an existing file is replaced.
    std::function<QString(bool forSave)> chooseGroupsFile;

private:
    QWidget *buildButtons();
    QWidget *buildLinks();
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption,
                           void (GroupsPage::*handler)());
    QString askGroupsFile(bool forSave);

    // The groups tree's current node while it is selected, else null.
    QTreeWidgetItem *selectedNode() const;
    // The port ("MOD") nodes of the tree, or of its top level only.
    QList<QTreeWidgetItem *> portNodes(bool rootOnly) const;
    QSet<QTreeWidgetItem *> moveMarkedPorts(QTreeWidgetItem *members);
    QTreeWidgetItem *addGroupNodes(int row);
    void editCaption(QTreeWidgetItem *node);
    void rebuildGroupsTree(bool fromTable);
    bool saveGroups(const QString &path);
    // A Yes/No question titled "info": true for Yes.
    bool askYes(const QString &text, Prompter::Icon icon) const;

    ConnectionController &controller;
    QTreeWidget *m_tree;
};
