#pragma once

#include "mainwin/pages/PageFrame.h"

class QTreeWidget;

// framMenu(4): the groups tree and the editing of the console's groups of ports.
class GroupsPage : public PageFrame
{
    Q_OBJECT

public:
    // tree: the window's groups tree, which this page shows.
    GroupsPage(Console &console, QTreeWidget *tree, QWidget *parent);

    // Start-up: the 32 port entries of the port pickers.
    void fillPortLists();

    // The Delete button and the groups tree's Delete key.
    void cmdDeleteGroup_Click();
};
