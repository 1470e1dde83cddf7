/*
 * Stores the grid's cells in the grid's own coordinates and presents them to Qt as a table without
 * row 0 and column 0, which become the headers. Methods taking a row and column use grid
 * coordinates, while those overriding Qt's interface add one to reach the same cell. Changes of
 * size reset the model or announce a single row, and changes of one cell go through cellChanged.
 * The cell setters do not check their position, so callers test it with contains first.
 */
#include "controls/common/CoolFlexModel.h"

#include <algorithm>

namespace {

// Generic ascending: two numbers compare by value, anything else as text.
bool genericLess(const QString &a, const QString &b)
{
    // Blanks around a number are ignored: " 9" and "10" compare as 9 and 10, so " 9" comes first,
    // whereas "9a" and "10" compare as text and "10" comes first.
    bool aNumber = false;
    bool bNumber = false;
    const double av = a.trimmed().toDouble(&aNumber);
    const double bv = b.trimmed().toDouble(&bNumber);
    if (aNumber && bNumber)
        return av < bv;
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// The row-number texts, one copy shared by the cells of every grid.
QString rowNumber(int row)
{
    static QStringList numbers;
    while (numbers.size() <= row)
        numbers.append(QString::number(numbers.size()));
    return numbers[row];
}

} // namespace

CoolFlexModel::CoolFlexModel(QObject *parent) : QAbstractTableModel(parent)
{
    setGridCols(2);
    setGridRows(2);
}

void CoolFlexModel::setGridRows(int rows)
{
    rows = std::max(rows, 0);
    beginResetModel();
    m_cells.resize(rows);
    for (GridRow &row : m_cells)
        row.resize(m_cols);
    endResetModel();
}

void CoolFlexModel::setGridCols(int cols)
{
    cols = std::max(cols, 0);
    beginResetModel();
    m_cols = cols;
    for (GridRow &row : m_cells)
        row.resize(cols);
    // Changing the column count turns every column back into a text column, so kinds have to be
    // set again afterwards.
    m_kinds = QList<int>(cols, Text);
    endResetModel();
}

bool CoolFlexModel::contains(int row, int col) const
{
    return row >= 0 && row < gridRows() && col >= 0 && col < m_cols;
}

void CoolFlexModel::setText(int row, int col, const QString &text)
{
    // An unchanged text sends no signal, which spares the view a repaint.
    if (m_cells[row][col].text == text)
        return;
    m_cells[row][col].text = text;
    cellChanged(row, col, Qt::DisplayRole);
}

void CoolFlexModel::setPicture(int row, int col, Picture picture)
{
    if (m_cells[row][col].picture == picture)
        return;
    m_cells[row][col].picture = picture;
    cellChanged(row, col, PictureRole);
}

void CoolFlexModel::setFore(int row, int col, const QColor &fore)
{
    m_cells[row][col].fore = fore;
    cellChanged(row, col, Qt::ForegroundRole);
}

void CoolFlexModel::setAlign(int row, int col, int align)
{
    m_cells[row][col].align = align;
    cellChanged(row, col, Qt::TextAlignmentRole);
}

void CoolFlexModel::appendGridRow()
{
    const int row = gridRows();
    // The first row becomes the header, which is no model row, so it cannot be announced as an
    // insertion. Later, with two grid rows, the new grid row 2 is announced as model row 1.
    if (row == 0) {
        setGridRows(1);
        return;
    }
    beginInsertRows({}, row - 1, row - 1);
    m_cells.append(GridRow(m_cols));
    endInsertRows();
}

void CoolFlexModel::numberRows()
{
    if (m_cols == 0 || gridRows() < 2)
        return;
    // The texts are written directly so that one signal covers all rows instead of one for each.
    for (int row = 1; row < gridRows(); ++row)
        m_cells[row][0].text = rowNumber(row);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

int CoolFlexModel::kind(int col) const
{
    return col >= 0 && col < m_kinds.size() ? m_kinds[col] : NoKind;
}

void CoolFlexModel::setKind(int col, int kind)
{
    m_kinds[col] = kind;
    if (col >= 1)
        emit dataChanged(index(0, col - 1), index(rowCount() - 1, col - 1), {KindRole});
}

void CoolFlexModel::clearCells()
{
    beginResetModel();
    // Header texts and row numbers go too; the grid's size and the column kinds stay.
    for (GridRow &row : m_cells)
        std::fill(row.begin(), row.end(), Cell{});
    endResetModel();
}

void CoolFlexModel::removeGridRow(int row)
{
    if (row < 0 || row >= gridRows())
        return;
    // Without row 0 the next row becomes the header and every model row shifts, hence a reset.
    if (row == 0) {
        beginResetModel();
        m_cells.removeAt(0);
        endResetModel();
        return;
    }
    beginRemoveRows({}, row - 1, row - 1);
    m_cells.removeAt(row);
    endRemoveRows();
}

bool CoolFlexModel::isEntry(int row) const
{
    return row >= 0 && row < gridRows() && isEntry(m_cells[row]);
}

bool CoolFlexModel::isEntry(const GridRow &row) const
{
    // Blanks alone do not make an entry, and while m_keyCol lies outside the row no row is one, so
    // sortRows then moves nothing.
    return m_keyCol >= 0 && m_keyCol < row.size() && !row[m_keyCol].text.trimmed().isEmpty();
}

void CoolFlexModel::sortRows(int col)
{
    if (col < 0 || col >= m_cols || gridRows() < 3)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<GridRow> rows(m_cells.begin() + 1, m_cells.end());
    // Rows that are no entries go to the end in their old order: keys "b", blank, "a" sorted on
    // that column give "a", "b", blank.
    auto firstOther = std::stable_partition(rows.begin(), rows.end(),
                                            [this](const GridRow &r) { return isEntry(r); });
    std::stable_sort(rows.begin(), firstOther, [col](const GridRow &a, const GridRow &b) {
        return genericLess(a[col].text, b[col].text);
    });
    // Row numbers belong to the position, not the record, so column 0 is taken back from the old
    // rows; this must happen before they are erased.
    for (int r = 0; r < rows.size(); ++r)
        rows[r][0] = m_cells[r + 1][0];
    m_cells.erase(m_cells.begin() + 1, m_cells.end());
    m_cells.append(rows);
    // Editors are closed before a sort, so the current cell keeps its position, not its row.
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int CoolFlexModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(gridRows() - 1, 0);
}

int CoolFlexModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(m_cols - 1, 0);
}

QVariant CoolFlexModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    if (!index.isValid() || !contains(row, col))
        return {};
    const Cell &cell = m_cells[row][col];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.text;
    case PictureRole:
        return int(cell.picture);
    case KindRole:
        return kind(col);
    case Qt::TextAlignmentRole:
        // Alignment 0 and an invalid colour mean unset; the empty value leaves the choice to the
        // view.
        return cell.align != 0 ? QVariant(cell.align) : QVariant();
    case Qt::ForegroundRole:
        return cell.fore.isValid() ? QVariant(cell.fore) : QVariant();
    default:
        return {};
    }
}

bool CoolFlexModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !contains(index.row() + 1, index.column() + 1))
        return false;
    setText(index.row() + 1, index.column() + 1, value.toString());
    return true;
}

QVariant CoolFlexModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Horizontal section 2 reads row 0, column 3; vertical section 2 reads row 3, column 0.
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    return contains(row, col) ? m_cells[row][col].text : QString();
}

Qt::ItemFlags CoolFlexModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every cell counts as editable here; whether an editor opens is decided by the column's kind
    // in the delegate's createEditor.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void CoolFlexModel::cellChanged(int row, int col, int role)
{
    // The corner cell 0, 0 belongs to neither header nor table, so its change sends nothing.
    if (row == 0 && col >= 1)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0 && row >= 1)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else if (row >= 1 && col >= 1)
        emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1), {role});
}
