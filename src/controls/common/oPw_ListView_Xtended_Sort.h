#pragma once

#include <QHash>
#include <QObject>
#include <QStringView>

class QTreeView;

// Sorts a report list by a clicked column: the same column again flips the order, a new column
// starts ascending; the header marks the sorted column and its order. A column may carry a type
// (1 text without a leading "the " or "a ", 2 to 4 numbers by value, 5 dates yyyy-mm-dd,
// 6 times hh-mm-ss); its keys are worked out for each comparison and never written into a cell.
// Untyped columns sort as plain text. The list's model does the sorting, comparing its cells with
// sectionLess, and keeps rows added later at their sorted place.
class oPw_ListView_Xtended_Sort : public QObject
{
    Q_OBJECT

public:
    // True when cell text a sorts before b.
    using CellLess = bool (*)(QStringView a, QStringView b);

    explicit oPw_ListView_Xtended_Sort(QObject *parent = nullptr);

    // Attaches the list and sorts it descending on its first column, which carries the mark.
    void SetUp(QTreeView *list);
    // column counts from 1, as the header's columns are numbered.
    void Sort(bool byClick, int column, int type);
    void setColumnType(int column, int type) { types.insert(column, type); }
    int columnType(int column) const { return types.value(column, 0); }
    int currentColumn() const { return current; }
    Qt::SortOrder order() const { return sortOrder; }

    // Compares two cell texts of a column by its type.
    static bool lessThan(QStringView a, QStringView b, int type) { return lessFor(type)(a, b); }
    static CellLess lessFor(int type);
    // The comparison of the header's section (counted from 0), by the type its column carries.
    CellLess sectionLess(int section) const { return lessFor(columnType(section + 1)); }

private:
    QTreeView *list = nullptr;
    QHash<int, int> types;
    int current = 1;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
};
