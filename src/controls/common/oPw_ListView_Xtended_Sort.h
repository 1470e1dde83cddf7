#pragma once

#include <QHash>
#include <QObject>
#include <QTreeWidgetItem>

class QTreeWidget;

// Sorts a report list by a clicked column: the same column again flips the order, a new column
// starts ascending; the header marks the sorted column and its order. A column may carry a type
// (1 text without a leading "the " or "a ", 2 to 4 numbers by value, 5 dates yyyy-mm-dd,
// 6 times hh-mm-ss); its keys are worked out for each comparison and never written into a cell.
// Untyped columns sort as plain text. Rows added later land at their sorted place.
class oPw_ListView_Xtended_Sort : public QObject
{
    Q_OBJECT

public:
    explicit oPw_ListView_Xtended_Sort(QObject *parent = nullptr);

    // Attaches the list and sorts it descending on its first column, which carries the mark.
    void SetUp(QTreeWidget *list);
    // column counts from 1, as the header's columns are numbered.
    void Sort(bool byClick, int column, int type);
    void setColumnType(int column, int type) { types.insert(column, type); }
    int columnType(int column) const { return types.value(column, 0); }
    int currentColumn() const { return current; }
    Qt::SortOrder order() const { return sortOrder; }

    // Compares two cell texts of a column by its type.
    static bool lessThan(const QString &a, const QString &b, int type);

private:
    QTreeWidget *list = nullptr;
    QHash<int, int> types;
    int current = 1;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
};

// A row of a list sorted by oPw_ListView_Xtended_Sort: it compares by its column's type.
class SortedListItem : public QTreeWidgetItem
{
public:
    SortedListItem(const oPw_ListView_Xtended_Sort &sorter, const QStringList &texts)
        : QTreeWidgetItem(texts), sorter(sorter)
    {}
    bool operator<(const QTreeWidgetItem &other) const override;

private:
    const oPw_ListView_Xtended_Sort &sorter;
};
