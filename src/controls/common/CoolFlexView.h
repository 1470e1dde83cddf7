#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

// The inner grid of CoolFlex. It opens at most one editor, only when asked, and keeps track
// of it so the control can commit it into its own cell or discard it. A move of the current
// cell commits the open editor before the move is reported.
class CoolFlexView : public QTableView
{
    Q_OBJECT

public:
    explicit CoolFlexView(QWidget *parent = nullptr);

    // Opens the delegate's editor on index; false when none opens.
    bool openEditor(const QModelIndex &index);
    QWidget *openedEditor() const;
    QModelIndex editedIndex() const { return m_edited; }
    void commitEditor();
    void discardEditor();

    // The grid cell under the last mouse press: row 0 is the header row, column 0 the row
    // numbers.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }
    void setMouseCell(int row, int col);

signals:
    // After the editor of previous, if any, was written back.
    void currentMoved(const QModelIndex &current, const QModelIndex &previous);
    void editorClosed(const QModelIndex &index);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPersistentModelIndex m_edited;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
};
