/*
 * Lays out the groups tree with its buttons and links, and carries out their actions on two things
 * that must agree: the working table console.groups.GroupTable and the nodes of m_tree. Creating
 * and moving patch both in place, while delete, refresh, reset and import end in a rebuild of the
 * tree by configSink. Nodes are told apart by a word inside their key: GRP for a group, MOD for a
 * port, PRT for the node that holds a group's ports. Save and export share saveGroups, which
 * leaves the writing to console.groups and shows its error text.
 */
#include "mainwin/pages/GroupsPage.h"

#include "controls/common/GroupTreeView.h"
#include "controls/common/ctlHyperLink.h"
#include "link/Console.h"
#include "mainwin/ConnectionController.h"
#include "mainwin/frmSelectGroup.h"
#include "mainwin/pages/GroupTreeTools.h"
#include "model/GroupTreeLayout.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int MaxGroups = 32;
const QString InfoTitle = QStringLiteral("info");
const QString ErrorTitle = QStringLiteral("Error");
const QString LineBreak = QStringLiteral("\r\n");
const QString RenameRefused = QStringLiteral("you can only rename groups node!!");
const QString DeleteRefused = QStringLiteral("you can only delete groups or port items!");
const QString DeleteQuestion = QStringLiteral("are you sure that you want to delete this Item:");
const QString ResetQuestion = QStringLiteral("this action will remove all the groups that you "
                                             "was created!!, are you want to continue?");
const QString NotConnected =
    QStringLiteral("You must connecting to the gateway to save the groups!") + LineBreak +
    QStringLiteral("Do you want to export the groups to external file?");
const QString NoSerialNumber =
    QStringLiteral("Error gateway ESN number") + LineBreak +
    QStringLiteral("Do you want to get the right ESN numbet from the gateway now?");
const QString Unreadable = QStringLiteral("Can't read the groups file ");

const QString GroupWord = QStringLiteral("GRP");
const QString PortWord = QStringLiteral("MOD");
const QString PortsWord = QStringLiteral("PRT");

// The smallest group number 1 to 32 that no row uses; 0 when all are taken. A blank number
// counts as 0.
int freeGroupNumber(const ItemTable &table)
{
    QSet<int> used;
    // The smaller of Count and the list's size bounds the walk, so a Count larger than the list
    // cannot index past its end.
    const int rows = int(qMin(qsizetype(table.Count), table.Items.size()));
    for (int row = 0; row < rows; ++row)
        used.insert(table.Items[row].GroupNo.trimmed().toInt());
    // With 1, 2 and 4 in use the loop stops at 3, so a gap is filled before a higher number is
    // taken. The 0 that a blank number puts into the set does no harm, because the search starts
    // at 1.
    for (int number = 1; number <= MaxGroups; ++number) {
        if (!used.contains(number))
            return number;
    }
    return 0;
}

// Makes the table row of a new group. Number 3 gives GroupNo "03", Key "GRP03" and Text "Group 3":
// the key is padded to two digits, the caption is not.
ItemRec groupRow(int number)
{
    const QString digits = QString::number(number).rightJustified(2, u'0');
    ItemRec row;
    row.Kind = GroupWord;
    row.GroupNo = digits;
    row.Key = GroupWord + digits;
    row.Text = QStringLiteral("Group ") + QString::number(number);
    return row;
}

// Takes the node out of the tree with its children and without deleting it; Qt has separate calls
// for a child and for a top-level node. The node then belongs to no tree, so the caller has to add
// it somewhere.
void detach(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (QTreeWidgetItem *parent = item->parent())
        parent->removeChild(item);
    else
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
}

} // namespace

GroupsPage::GroupsPage(Console &console, ConnectionController &controller, QTreeWidget *tree,
                       QWidget *parent)
    : PageFrame(console, 4, QStringLiteral("Groups"), parent), controller(controller), m_tree(tree)
{
    // The default opens the file dialogs. As the member is public and replaceable, a path can also
    // be supplied without a dialog.
    chooseGroupsFile = [this](bool forSave) { return askGroupsFile(forSave); };
    auto *side = new QVBoxLayout;
    side->addWidget(buildButtons());
    side->addWidget(buildLinks());
    side->addStretch(1);
    auto *treeColumn = new QVBoxLayout;
    // Once the layouts are installed the page is the tree's parent widget. Stretch 1 gives the
    // tree the spare height, and its tools stay at the bottom.
    treeColumn->addWidget(tree, 1);
    treeColumn->addWidget(new GroupTreeTools(console, tree, 1, this));
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(treeColumn);
    layout->addLayout(side);
    layout->addStretch(1);
}

QWidget *GroupsPage::buildButtons()
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // Each entry holds the object name, the caption and the handler, and the buttons stand in this
    // order.
    const std::initializer_list<std::tuple<const char *, const char *, void (GroupsPage::*)()>>
        buttons{
            {"cmdCreateGroup", "Create Group", &GroupsPage::cmdCreateGroup_Click},
            {"cmdRenameGroup", "Rename", &GroupsPage::cmdRenameGroup_Click},
            {"cmdDeleteGroup", "Delete", &GroupsPage::cmdDeleteGroup_Click},
            {"cmdMoveToGroup", "Move To Group", &GroupsPage::cmdMoveToGroup_Click},
            {"cmdSaveGroups", "Save Groups", &GroupsPage::cmdSaveGroups_Click},
            {"cmdRefreshTree", "Refresh", &GroupsPage::cmdRefreshTree_Click},
            {"cmdResetTree", "Reset", &GroupsPage::cmdResetTree_Click},
            {"cmdExportGroups", "Export Groups", &GroupsPage::cmdExportGroups_Click},
            {"cmdImportGroups", "Import Groups", &GroupsPage::cmdImportGroups_Click},
        };
    for (const auto &[name, caption, handler] : buttons)
        column->addWidget(addButton(box, QLatin1String(name), QLatin1String(caption), handler));
    return box;
}

QPushButton *GroupsPage::addButton(QWidget *parent, const QString &name, const QString &caption,
                                   void (GroupsPage::*handler)())
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

QWidget *GroupsPage::buildLinks()
{
    static const std::array<const char *, 4> captions{"Select all ports", "Select non group ports",
                                                      "Unselect all ports",
                                                      "Unselect non group ports"};
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 12, 0, 0);
    // The position in captions is also the number that ucLinkSelectPorts_Click decodes, so
    // reordering the captions would change what each link does.
    for (int index = 0; index < int(captions.size()); ++index) {
        auto *link = new ctlHyperLink(box);
        link->setObjectName(QStringLiteral("ucLinkSelectPorts%1").arg(index));
        link->setCaption(QLatin1String(captions[index]));
        link->setAutoSize(true);
        connect(link, &ctlHyperLink::Click, this,
                [this, index] { ucLinkSelectPorts_Click(index); });
        column->addWidget(link);
    }
    return box;
}

QString GroupsPage::askGroupsFile(bool forSave)
{
    if (forSave)
        return QFileDialog::getSaveFileName(this, QString(), QString(), FileFilter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(this, QString(), QString(), FileFilter);
}

// --- the actions -----------------------------------------------------------------------------

void GroupsPage::cmdCreateGroup_Click()
{
    ItemTable &table = console.groups.GroupTable;
    const int number = freeGroupNumber(table);
    // A full table ends the action here, before the focus, the table or the tree is touched.
    if (number == 0) {
        console.prompter->tell(QStringLiteral("you can create only %1 groups!!").arg(MaxGroups),
                               InfoTitle);
        return;
    }
    m_tree->setFocus();
    // Entries past Count are dropped first, so the new row directly follows the counted ones and
    // Count can be set to the list's size. With Count 3 and five entries, the list is cut to three
    // and the new group becomes index 3 with Count 4.
    table.Items.resize(qMin(qsizetype(table.Count), table.Items.size()));
    table.Items.append(groupRow(number));
    table.Count = int(table.Items.size());
    // Count - 1 is the index of the row just appended. Row and nodes exist before the edit starts,
    // so a cancelled edit still leaves the group under its default caption.
    editCaption(addGroupNodes(table.Count - 1));
}

void GroupsPage::cmdRenameGroup_Click()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    if (!GroupTreeView::key(node).contains(GroupWord)) {
        console.prompter->tell(RenameRefused, InfoTitle);
        return;
    }
    editCaption(node);
}

// The selected node decides what is deleted: a group node deletes that one group, a port node
// deletes the marked ports wherever they sit in the tree. The records go first and the tree is
// then rebuilt from the table, so no node is removed by hand.
void GroupsPage::cmdDeleteGroup_Click()
{
    m_tree->setFocus();
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    const QString key = GroupTreeView::key(node);
    if (!key.contains(PortWord) && !key.contains(GroupWord)) {
        console.prompter->tell(DeleteRefused, InfoTitle);
        return;
    }
    if (!askYes(DeleteQuestion + node->text(0), Prompter::Icon::Warning))
        return;
    if (key.contains(GroupWord)) {
        console.groups.DeleteGroupRecord(key);
    } else {
        // Marked nodes that are not ports, such as a group marked along with them, are passed
        // over.
        for (const QTreeWidgetItem *marked : GroupTreeView(m_tree).markedItems()) {
            if (GroupTreeView::key(marked).contains(PortWord))
                console.groups.DeleteGroupRecord(GroupTreeView::key(marked));
        }
    }
    rebuildGroupsTree(true);
}

// The moved nodes keep their marks and SIM nodes. The "Ports(n)" captions of the chosen group
// and of every group a port left count what they hold now.
void GroupsPage::cmdMoveToGroup_Click()
{
    frmSelectGroup &picker = frmSelectGroup::instance(console.groups, this);
    picker.exec();
    // Read after exec() returns, which is when the dialog has closed. The text serves as a node
    // key: if it is empty, if the tree holds no such node or if nothing is selected, the move ends
    // with nothing changed.
    const QString target = picker.sGroupName;
    QTreeWidgetItem *members = GroupTreeView(m_tree).item(target);
    if (!selectedNode() || target.isEmpty() || !members)
        return;
    // Being a set, it makes several ports that left the same group cost one recount. The target is
    // added because its number of ports changed too.
    QSet<QTreeWidgetItem *> changed = moveMarkedPorts(members);
    changed.insert(members);
    for (QTreeWidgetItem *ports : std::as_const(changed)) {
        if (GroupTreeView::key(ports).contains(PortsWord))
            GroupTreeView::recountMembers(ports);
    }
}

// From the last marked node to the first; gives the nodes the ports left.
QSet<QTreeWidgetItem *> GroupsPage::moveMarkedPorts(QTreeWidgetItem *members)
{
    const QString target = GroupTreeView::key(members);
    QSet<QTreeWidgetItem *> left;
    const QList<QTreeWidgetItem *> marked = GroupTreeView(m_tree).markedItems();
    // Each addChild appends, so going backwards puts marked ports A, B, C below the target as C,
    // B, A.
    for (auto it = marked.crbegin(); it != marked.crend(); ++it) {
        QTreeWidgetItem *node = *it;
        const QString key = GroupTreeView::key(node);
        if (!key.contains(PortWord))
            continue;
        // The parent has to be noted before detach, which clears it. A port from the top level has
        // none and adds nothing to the set.
        if (QTreeWidgetItem *from = node->parent())
            left.insert(from);
        // Qt ignores addChild for an item that still has a parent or a tree, so the node must be
        // detached first. The table is then told of the same move, port by port, to keep it in
        // step with the tree.
        detach(m_tree, node);
        members->addChild(node);
        console.groups.MoveNodeToGroup(key, target, node->text(0));
    }
    return left;
}

void GroupsPage::cmdSaveGroups_Click()
{
    // An open link and a known ESN are required before anything is written. When one is missing,
    // the operator is offered an export or a read of the ESN instead, and neither resumes the
    // save: it has to be started again.
    if (!controller.linkOpen()) {
        if (askYes(NotConnected, Prompter::Icon::Information))
            cmdExportGroups_Click();
        return;
    }
    if (console.data.Gateway.ESN.isEmpty()) {
        if (askYes(NoSerialNumber, Prompter::Icon::Information))
            console.link.SendCommand(QStringLiteral("R_ESN"));
        return;
    }
    if (!saveGroups(QString()))
        return;
    // After a successful save the groups are loaded again, and the result of that load decides
    // whether the build takes them from the table.
    const bool loaded = console.configSink->LoadGroups(QString(), true);
    console.configSink->BuildTreeGroups(loaded, 2);
}

void GroupsPage::cmdRefreshTree_Click()
{
    // Copying the saved table over the working one drops the edits made since; the saved table
    // itself is not changed.
    console.groups.GroupTable = console.groups.SavedGroupTable;
    rebuildGroupsTree(true);
}

// The groups file stays until the next save, and the port/SIM tree as it is.
void GroupsPage::cmdResetTree_Click()
{
    if (console.prompter->ask(ResetQuestion, QString(), Prompter::Icon::Warning,
                              Prompter::Ok | Prompter::Cancel, Prompter::Ok) == Prompter::Ok)
        rebuildGroupsTree(false);
}

// An existing file is replaced without a question; the saved table becomes the exported one,
// so group writes then reach the exported members.
void GroupsPage::cmdExportGroups_Click()
{
    const QString path = chooseGroupsFile(true);
    if (!path.isEmpty())
        saveGroups(path);
}

// A file that cannot be read changes nothing: without groups in the tables the next save
// would write the gateway's groups file without its groups.
void GroupsPage::cmdImportGroups_Click()
{
    const QString path = chooseGroupsFile(false);
    if (path.isEmpty())
        return;
    // The tree is rebuilt only after a successful load. The message here is for a path where no
    // file exists.
    if (console.configSink->LoadGroups(path, false))
        rebuildGroupsTree(true);
    else if (!QFileInfo::exists(path))
        console.prompter->tell(Unreadable + path, ErrorTitle, Prompter::Icon::Critical);
}

void GroupsPage::ucLinkSelectPorts_Click(int index)
{
    // 0 and 1 mark, 2 and 3 unmark; 1 and 3 are limited to ports without a parent node, which are
    // the ports outside the groups. Index 3 therefore unmarks the top-level ports and leaves those
    // inside groups as they are.
    const bool mark = index == 0 || index == 1;
    const bool rootOnly = index == 1 || index == 3;
    GroupTreeView view(m_tree);
    for (QTreeWidgetItem *node : portNodes(rootOnly))
        view.setMarked(node, mark);
    // A current node that is not a port loses its selection, after which selectedNode() gives null
    // until a node is selected again.
    QTreeWidgetItem *current = m_tree->currentItem();
    if (current && !GroupTreeView::key(current).contains(PortWord))
        current->setSelected(false);
    m_tree->setFocus();
}

// --- helpers ---------------------------------------------------------------------------------

QTreeWidgetItem *GroupsPage::selectedNode() const
{
    // Qt keeps a current item even after it has been deselected, so currentItem() alone could make
    // an action work on a row that no longer looks selected.
    QTreeWidgetItem *current = m_tree->currentItem();
    return current && current->isSelected() ? current : nullptr;
}

QList<QTreeWidgetItem *> GroupsPage::portNodes(bool rootOnly) const
{
    QList<QTreeWidgetItem *> nodes;
    // The iterator visits children as well as top-level nodes; a null parent is what identifies
    // the top level.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (GroupTreeView::key(*it).contains(PortWord) && (!rootOnly || !(*it)->parent()))
            nodes.append(*it);
    }
    return nodes;
}

// The nodes of the group in table row `row`, as a build from the table shows them, placed
// after the groups already shown.
QTreeWidgetItem *GroupsPage::addGroupNodes(int row)
{
    // A table of this one row is laid out in a scratch tree, so the new group gets its sub-nodes
    // from the layout code and not from a second copy of it here. takeTopLevelItem must come
    // before the end of the method, since the scratch tree deletes the items it still holds.
    ItemTable only;
    only.Items = {console.groups.GroupTable.Items[row]};
    only.Count = 1;
    QTreeWidget scratch;
    GroupTreeView(&scratch).apply(GroupTreeLayout::FromTable(only, console.data.Gateway).Nodes);
    QTreeWidgetItem *group = scratch.takeTopLevelItem(0);
    group->setFlags(group->flags() | Qt::ItemIsEditable);
    // Counts the group nodes at the head of the tree. With two groups followed by loose ports it
    // stops at 2, and the new group becomes the third node; in an empty tree it stays 0.
    int position = 0;
    while (position < m_tree->topLevelItemCount() &&
           GroupTreeView::key(m_tree->topLevelItem(position)).contains(GroupWord))
        ++position;
    m_tree->insertTopLevelItem(position, group);
    return group;
}

// The end of the edit stores the caption with RenameGroup, which refuses an empty one.
void GroupsPage::editCaption(QTreeWidgetItem *node)
{
    // Qt opens no editor on an item without this flag, so it is added to nodes that lack it.
    if (!(node->flags() & Qt::ItemIsEditable))
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    m_tree->setCurrentItem(node);
    node->setSelected(true);
    m_tree->editItem(node, 0);
}

void GroupsPage::rebuildGroupsTree(bool fromTable)
{
    console.configSink->BuildTreeGroups(fromTable, 1);
}

// A failed save leaves the old file and the saved table, and says why.
bool GroupsPage::saveGroups(const QString &path)
{
    // SaveGroups supplies the text shown on failure. The returned bool lets cmdSaveGroups_Click
    // stop before it loads and rebuilds anything.
    QString error;
    if (console.groups.SaveGroups(path, &error))
        return true;
    console.prompter->tell(error, ErrorTitle, Prompter::Icon::Critical);
    return false;
}

bool GroupsPage::askYes(const QString &text, Prompter::Icon icon) const
{
    // Any answer other than Yes counts as a refusal.
    return console.prompter->ask(text, InfoTitle, icon, Prompter::Yes | Prompter::No,
                                 Prompter::Yes) == Prompter::Yes;
}
