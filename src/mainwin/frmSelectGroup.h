#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class MGroupTable;
class QPushButton;
class QTreeWidget;

// The "Select Group" picker: the groups of the group table ("GRP" rows, in table order), one
// of which the operator chooses. Shown modally; after exec() sGroupName holds the chosen
// group's ports-node key ("PRT" and its two digits), or "" when the operator cancelled, closed
// the window or there was no group to choose.
class frmSelectGroup : public QDialog
{
    Q_OBJECT

public:
    // The one picker, created on first use as a child of parent (a new one when parent
    // changed). Its list is built from groups' working table each time it is shown.
    static frmSelectGroup &instance(const MGroupTable &groups, QWidget *parent);

    QString sGroupName;

    QTreeWidget *groupList() const { return tvGroups; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    frmSelectGroup(const MGroupTable &groups, QWidget *parent);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    static QPointer<frmSelectGroup> shared;

    const MGroupTable *groups;
    QTreeWidget *tvGroups = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
