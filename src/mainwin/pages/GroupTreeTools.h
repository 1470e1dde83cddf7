#pragma once

#include <QWidget>

class Console;
class QComboBox;
class QPushButton;
class QTreeWidget;

// cmdExpand(i), cmdCollapse(i) and cmbGRPSelectPort(i) beside tree i of the main window (0 the
// port/SIM tree, 1 the groups tree). A pick in the port list selects and shows that port's
// node; in the port/SIM tree it counts as a click on the node, which shows or reads the port.
class GroupTreeTools : public QWidget
{
    Q_OBJECT

public:
    // The tools work on tree; their owner places them below it.
    GroupTreeTools(Console &console, QTreeWidget *tree, int index, QWidget *parent);

    void cmdExpand_Click();
    void cmdCollapse_Click();
    // Port position + 1 of the list; a port whose node the tree does not hold is passed over.
    void cmbGRPSelectPort_Click(int position);

    // "MOD", "CDM" or "ERR" and the port key, by the port's module type.
    QString nodeKey(int position) const;

private:
    QPushButton *addButton(const QString &name, const QString &caption);

    Console &console;
    QTreeWidget *m_tree;
    int m_index;
    QComboBox *cmbGRPSelectPort = nullptr;
};
