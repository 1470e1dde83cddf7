/*
 * Presents call records as a table whose cells are views into one joined string per row. The
 * records stay in the order they came, and a separate list of indexes holds the order shown, so
 * sorting moves small numbers and not texts. load() fills both from the caller's source and
 * applies the sort in force, while insertSorted() adds a single record. A comparison given to
 * setLessFor() takes effect with the next sort(), which looks it up for its column.
 */
#include "cdr/CallsListModel.h"

#include <algorithm>

namespace {

bool plainLess(QStringView a, QStringView b)
{
    // Compares UTF-16 code units, so "10" sorts before "9"; a column of numbers needs its own
    // comparison through setLessFor().
    return a < b;
}

} // namespace

CallsListModel::CallsListModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent), headers(headers), lessFor([](int) { return &plainLess; })
{}

int CallsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(shown.size());
}

int CallsListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CallsListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    return cell(index.row(), index.column()).toString();
}

QVariant CallsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers.value(section);
}

// The ends are recorded while the text grows and not searched for, so a separator inside a field
// stays part of that field. Fields "3", "" and "Out" give ends 1, 2 and 6. Values beyond the
// sixteenth are left out.
CallsListModel::Row CallsListModel::compact(const QStringList &values)
{
    Row row;
    qsizetype size = ColumnCount - 1;
    for (int c = 0; c < ColumnCount; ++c)
        size += values.value(c).size();
    row.text.reserve(size);
    for (int c = 0; c < ColumnCount; ++c) {
        if (c > 0)
            row.text += CallsDatabase::FieldSeparator;
        if (c < values.size())
            row.text += values[c];
        row.ends[c] = quint32(row.text.size());
    }
    return row;
}

// A joined row short of separators is taken field by field, the missing fields empty.
CallsListModel::Row CallsListModel::compact(const QString &joined)
{
    Row row{joined, {}};
    qsizetype at = 0;
    for (int c = 0; c < ColumnCount - 1; ++c) {
        at = joined.indexOf(CallsDatabase::FieldSeparator, at);
        if (at < 0)
            return compact(joined.split(CallsDatabase::FieldSeparator));
        row.ends[c] = quint32(at++);
    }
    row.ends[ColumnCount - 1] = quint32(joined.size());
    return row;
}

QStringView CallsListModel::field(const Row &row, int column)
{
    // A later field begins one past the separator that closes the field before it: with ends 1, 2
    // and 6, column 2 starts at 3 and is 3 long.
    const quint32 start = column == 0 ? 0 : row.ends[column - 1] + 1;
    return QStringView(row.text).mid(start, row.ends[column] - start);
}

QStringView CallsListModel::cell(int row, int column) const
{
    if (row < 0 || row >= int(shown.size()) || column < 0 || column >= ColumnCount)
        return QStringView();
    return field(rows[shown[row]], column);
}

QStringList CallsListModel::rowTexts(int row) const
{
    QStringList texts;
    texts.reserve(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        texts.append(cell(row, c).toString());
    return texts;
}

void CallsListModel::forEachRow(const RowSink &sink) const
{
    for (int r = 0; r < int(shown.size()); ++r)
        sink(rowTexts(r));
}

bool CallsListModel::before(int a, int b) const
{
    const QStringView x = field(rows[a], sortedColumn);
    const QStringView y = field(rows[b], sortedColumn);
    return sortedOrder == Qt::AscendingOrder ? less(x, y) : less(y, x);
}

// The column's cells are looked up once, not at every comparison.
void CallsListModel::sortShown()
{
    if (sortedColumn < 0)
        return;
    // keys is indexed like rows, not like shown, since the numbers being sorted are indexes into
    // rows.
    std::vector<QStringView> keys;
    keys.reserve(rows.size());
    for (const Row &row : rows)
        keys.push_back(field(row, sortedColumn));
    const auto ascending = [&](int a, int b) { return less(keys[a], keys[b]); };
    // Swapping the arguments, instead of reversing the sorted list, keeps equal rows in their
    // order.
    const auto descending = [&](int a, int b) { return less(keys[b], keys[a]); };
    if (sortedOrder == Qt::AscendingOrder)
        std::stable_sort(shown.begin(), shown.end(), ascending);
    else
        std::stable_sort(shown.begin(), shown.end(), descending);
}

// The selection and the current row follow their rows to the new places.
void CallsListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after layoutAboutToBeChanged, on which selection models save their indexes as
    // persistent ones. The row numbers are turned into indexes of rows before shown changes.
    const QModelIndexList kept = persistentIndexList();
    std::vector<qint32> stored;
    stored.reserve(kept.size());
    for (const QModelIndex &index : kept)
        stored.push_back(shown[index.row()]);
    sortedColumn = column;
    sortedOrder = order;
    less = lessFor(column);
    sortShown();
    // place is the inverse of shown: shown {2, 0, 1} gives place {1, 2, 0}.
    std::vector<qint32> place(rows.size());
    for (int r = 0; r < int(shown.size()); ++r)
        place[shown[r]] = r;
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (int i = 0; i < kept.size(); ++i)
        moved.append(index(place[stored[i]], kept[i].column()));
    changePersistentIndexList(kept, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CallsListModel::load(const Fill &fill)
{
    beginResetModel();
    rows.clear();
    shown.clear();
    fill([this](const QString &joined, const QStringList &fields) {
        rows.push_back(joined.isNull() ? compact(fields) : compact(joined));
    });
    rows.shrink_to_fit();
    shown.resize(rows.size());
    for (int i = 0; i < int(shown.size()); ++i)
        shown[i] = i;
    sortShown();
    endResetModel();
}

void CallsListModel::insertSorted(const QStringList &values)
{
    rows.push_back(compact(values));
    const int added = int(rows.size()) - 1;
    auto place = shown.end();
    // The record is already in rows because before() compares by index. The search needs shown in
    // sorted order and finds the first row that does not sort before the new one, so it lands
    // ahead of its equals.
    if (sortedColumn >= 0)
        place = std::lower_bound(shown.begin(), shown.end(), added,
                                 [this](int a, int b) { return before(a, b); });
    const int row = int(place - shown.begin());
    beginInsertRows(QModelIndex(), row, row);
    shown.insert(place, added);
    endInsertRows();
}

// The chosen column, order and comparison stay, so the next load() is sorted as before.
void CallsListModel::clear()
{
    beginResetModel();
    rows = {};
    shown = {};
    endResetModel();
}
