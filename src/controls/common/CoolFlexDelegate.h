#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>

class QLineEdit;

// Draws the cell pictures of the editable grid and creates its two editors: a line edit for
// text columns and an editable list for list columns. Neither editor takes a control character
// or a comma, since the grids' cells become fields of comma-separated commands, nor a character
// outside Latin-1, the code of those commands and of the table files. Enter and Tab
// mean nothing; Escape discards; Up and Down, and Left and Right at the caret's edges, ask the
// grid to move its current cell.
class CoolFlexDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CoolFlexDelegate(QObject *parent = nullptr);

    int editLength() const { return m_editLength; }
    void setEditLength(int length) { m_editLength = length; }

    // The list editors' entries by grid column.
    void setColumns(int cols);
    bool hasList(int col) const { return col >= 0 && col < m_lists.size(); }
    void addItem(int col, const QString &item);
    void clearItems(int col);
    void removeItem(int col, int index);
    int itemCount(int col) const { return int(m_lists[col].items.size()); }
    int listIndex(int col) const { return m_lists[col].chosen; }
    void setListIndex(int col, int index);
    int itemData(int col, int index) const;
    void setItemData(int col, int index, int data);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

signals:
    void moveRequested(int rows, int cols);
    void listChosen(QWidget *editor);
    void listTextChanged();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    struct ColumnList
    {
        QList<QString> items;
        QList<int> data;
        int chosen = -1;
    };

    QWidget *createList(QWidget *parent, int col) const;
    bool lineEditKey(QLineEdit *edit, int key);
    void paintPicture(QPainter *painter, const QStyleOptionViewItem &option, int picture) const;

    QList<ColumnList> m_lists;
    int m_editLength = 0;
};
