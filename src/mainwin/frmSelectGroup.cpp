/*
 * Offers the group rows of the group table in one modal dialog and turns the chosen row into a
 * ports-node key. Showing the dialog rebuilds the tree and empties the result; OK or a
 * double-click then sets it, and Cancel empties it again. A caller reads sGroupName after exec(),
 * since the text lasts only until the next showing.
 */
#include "mainwin/frmSelectGroup.h"

#include "controls/common/GroupTreeView.h"
#include "model/MGroupTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QPointer<frmSelectGroup> frmSelectGroup::shared;

frmSelectGroup &frmSelectGroup::instance(const MGroupTable &groups, QWidget *parent)
{
    // The QPointer turns null when a parent destroys the dialog, so a dead picker is not reused.
    // Deleting null is harmless, which covers first use.
    if (!shared || shared->parentWidget() != parent) {
        delete shared.data();
        shared = new frmSelectGroup(groups, parent);
    }
    // A reused picker may have been built for another table, so the pointer is renewed on each
    // call. The table must still exist when the dialog is shown.
    shared->groups = &groups;
    return *shared;
}

frmSelectGroup::frmSelectGroup(const MGroupTable &groups, QWidget *parent)
    : QDialog(parent), groups(&groups)
{
    setObjectName(QStringLiteral("frmSelectGroup"));
    setWindowTitle(QStringLiteral("Select Group"));
    setModal(true);

    tvGroups = new QTreeWidget(this);
    tvGroups->setObjectName(QStringLiteral("tvGroups"));
    tvGroups->setHeaderHidden(true);
    tvGroups->setRootIsDecorated(false);
    tvGroups->setMinimumSize(220, 240);
    connect(tvGroups, &QTreeWidget::itemDoubleClicked, this, &frmSelectGroup::cmdOK_Click);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectGroup::cmdOK_Click);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectGroup::cmdCancel_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvGroups);
    layout->addLayout(buttons);
}

void frmSelectGroup::showEvent(QShowEvent *event)
{
    Form_Load();
    QDialog::showEvent(event);
}

void frmSelectGroup::Form_Load()
{
    tvGroups->clear();
    const QIcon icon = GroupTreeView::icon(QStringLiteral("GRP"));
    const ItemTable &table = groups->GroupTable;
    // The smaller of Count and the real size bounds the loop: with Count 5 and three items, only
    // rows 0 to 2 are read.
    const int rows = int(qMin(qsizetype(table.Count), table.Items.size()));
    for (int row = 0; row < rows; ++row) {
        const ItemRec &rec = table.Items[row];
        if (rec.Kind != QLatin1String("GRP"))
            continue;
        auto *item = new QTreeWidgetItem(tvGroups, QStringList{rec.Text});
        item->setData(0, Qt::UserRole, rec.Key);
        item->setIcon(0, icon);
    }
    // Closing the window goes through QDialog's own reject, not cmdCancel_Click, so the result
    // must be empty before the operator acts.
    sGroupName.clear();
}

// With groups listed but none chosen the picker stays open and the result stays empty.
void frmSelectGroup::cmdOK_Click()
{
    // An empty list still accepts, so Accepted from exec() does not prove that a group was chosen.
    if (tvGroups->topLevelItemCount() > 0) {
        const QList<QTreeWidgetItem *> chosen = tvGroups->selectedItems();
        if (chosen.isEmpty())
            return;
        // Two characters from position 3 carry over: a key starting GRP05 gives PRT05.
        sGroupName = QStringLiteral("PRT") + GroupTreeView::key(chosen.first()).mid(3, 2);
    }
    accept();
}

void frmSelectGroup::cmdCancel_Click()
{
    sGroupName.clear();
    reject();
}
