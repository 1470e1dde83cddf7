/*
 * Wraps the table view's editing so that one remembered index, m_edited, stands for the open
 * editor. openEditor() sets it, the commit and discard paths look the widget up through it, and
 * closeEditor(), where both paths end, clears it and announces the closing.
 */
#include "controls/common/CoolFlexView.h"

#include <QMouseEvent>

CoolFlexView::CoolFlexView(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(NoEditTriggers);
    // With single items selected, a header press neither selects nor moves the current cell.
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
}

bool CoolFlexView::openEditor(const QModelIndex &index)
{
    if (!edit(index, AllEditTriggers, nullptr))
        return false;
    // edit() may report success without putting a widget on the cell; m_edited must then stay
    // unset.
    if (!indexWidget(index))
        return false;
    m_edited = index;
    return true;
}

QWidget *CoolFlexView::openedEditor() const
{
    return m_edited.isValid() ? indexWidget(m_edited) : nullptr;
}

void CoolFlexView::commitEditor()
{
    if (QWidget *editor = openedEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CoolFlexView::discardEditor()
{
    if (QWidget *editor = openedEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void CoolFlexView::setMouseCell(int row, int col)
{
    m_mouseRow = row;
    m_mouseCol = col;
}

void CoolFlexView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    commitEditor();
    QTableView::currentChanged(current, previous);
    emit currentMoved(current, previous);
}

void CoolFlexView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Copied first, since m_edited is cleared before the base call and editorClosed still needs
    // the index.
    const QModelIndex closed = m_edited;
    if (editor == openedEditor())
        m_edited = QPersistentModelIndex();
    // Up, Down and the caret edges move the cell themselves; the delegate's own hints do not.
    QTableView::closeEditor(editor, hint == QAbstractItemDelegate::RevertModelCache
                                        ? hint
                                        : QAbstractItemDelegate::NoHint);
    if (closed.isValid())
        emit editorClosed(closed);
}

void CoolFlexView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // View row 2 is stored as grid row 3. This comes before the base handler, which may move the
    // current cell and so raise currentMoved.
    setMouseCell(rowAt(at.y()) + 1, columnAt(at.x()) + 1);
    QTableView::mousePressEvent(event);
}
