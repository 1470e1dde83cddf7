#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

// The cells of the editable grid in the grid's own coordinates: row 0 is the header row and
// column 0 the row-number column, both stored here and shown through the views' headers. The
// view sees grid rows 1.. as model rows 0.. and grid columns 1.. as model columns 0... A cell
// keeps its text, its picture and its text colour apart: writing a text never changes the
// picture.
class CoolFlexModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Picture
    {
        None,
        Checked,
        Unchecked,
        DeleteReleased,
        DeletePressed,
        UpdateReleased,
        UpdatePressed
    };
    enum Kind
    {
        Text = 0,
        CheckBox = 1,
        List = 2,
        Button = 3
    };
    enum Role
    {
        PictureRole = Qt::UserRole + 1,
        KindRole
    };
    // A kind a column never had: clicks on it do nothing.
    static constexpr int NoKind = -1;

    explicit CoolFlexModel(QObject *parent = nullptr);

    int gridRows() const { return int(m_cells.size()); }
    int gridCols() const { return m_cols; }
    // Resizing keeps the cells that stay inside; new cells are empty.
    void setGridRows(int rows);
    // Also resets every column's kind to text.
    void setGridCols(int cols);
    bool contains(int row, int col) const;

    // Callers check contains() first.
    QString text(int row, int col) const { return m_cells[row][col].text; }
    void setText(int row, int col, const QString &text);
    Picture picture(int row, int col) const { return m_cells[row][col].picture; }
    void setPicture(int row, int col, Picture picture);
    void setFore(int row, int col, const QColor &fore);
    // A Qt::Alignment; 0 leaves the view's default.
    void setAlign(int row, int col, int align);
    // One empty row below the last.
    void appendGridRow();
    // Column 0 of rows 1.. becomes 1, 2, ...; the views hear of it in one header change.
    void numberRows();

    // NoKind outside the column list.
    int kind(int col) const;
    void setKind(int col, int kind);

    // Empties every text and picture; rows and columns stay.
    void clearCells();
    void removeGridRow(int row);
    // A row is an entry of the table when the text of its key column, trimmed, is not empty;
    // the key column is 1 until a host names another.
    int keyCol() const { return m_keyCol; }
    void setKeyCol(int col) { m_keyCol = col; }
    bool isEntry(int row) const;
    // Sorts the entries among rows 1.. on grid column col, numbers by value and other texts as
    // text, and keeps them packed from row 1 with every other row below them in its order; the
    // row numbers of column 0 stay where they are and the pictures travel with their rows.
    void sortRows(int col);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Cell
    {
        QString text;
        Picture picture = Picture::None;
        QColor fore;
        int align = 0;
    };
    using GridRow = QList<Cell>;

    void cellChanged(int row, int col, int role);
    bool isEntry(const GridRow &row) const;

    QList<GridRow> m_cells;
    QList<int> m_kinds;
    int m_cols = 0;
    int m_keyCol = 1;
};
