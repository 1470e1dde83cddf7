#include "mainwin/pages/GroupsPage.h"

#include <QHBoxLayout>
#include <QTreeWidget>

GroupsPage::GroupsPage(Console &console, QTreeWidget *tree, QWidget *parent)
    : PageFrame(console, 4, QStringLiteral("Groups"), parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tree);
    layout->addStretch(1);
}

// The port pickers are not there yet.
void GroupsPage::fillPortLists() {}

// Groups are not deleted yet.
void GroupsPage::cmdDeleteGroup_Click() {}
