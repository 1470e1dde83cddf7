/*
 * Paints the pictures of grid cells and creates, fills and reads back the editors of text and list
 * columns. Model indexes leave out the grid's header row and number column, so a model column is
 * raised by one before it addresses a list. Entries, their numbers and the chosen entry belong to
 * a column and are shared by its rows. Callers size the lists with setColumns and check hasList
 * first, since the list methods do not check the column themselves.
 */
#include "controls/common/CoolFlexDelegate.h"

#include "controls/common/CoolFlexModel.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace {

using Picture = CoolFlexModel::Picture;

constexpr int ButtonWidth = 42;
constexpr int ButtonHeight = 18;

// The printable Latin-1 characters but the comma: the table files and the lines to the gateway
// are Latin-1, so anything else would reach them as "?".
QValidator *commandSafeValidator(QObject *parent)
{
    static const QRegularExpression safe(QStringLiteral("[\\x20-\\x2b\\x2d-\\x7e\\xa0-\\xff]*"));
    return new QRegularExpressionValidator(safe, parent);
}

// Relies on the order of Picture: the button pictures must stay at DeleteReleased or after it,
// with no other kind of picture behind them.
bool isButton(int picture)
{
    return picture >= int(Picture::DeleteReleased);
}

QString buttonCaption(int picture)
{
    const bool deletes =
        picture == int(Picture::DeleteReleased) || picture == int(Picture::DeletePressed);
    return deletes ? QStringLiteral("delete") : QStringLiteral("update");
}

bool isPressed(int picture)
{
    return picture == int(Picture::DeletePressed) || picture == int(Picture::UpdatePressed);
}

QRect centred(const QRect &cell, QSize size)
{
    // A small cell shrinks the picture: a 42 by 18 button in a 30 by 20 cell becomes 30 by 18 and
    // stays off the neighbours.
    QRect rect(QPoint(), size.boundedTo(cell.size()));
    rect.moveCenter(cell.center());
    return rect;
}

} // namespace

CoolFlexDelegate::CoolFlexDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void CoolFlexDelegate::setColumns(int cols)
{
    // Columns that remain keep their lists; new ones start empty with nothing chosen.
    m_lists.resize(std::max(cols, 0));
}

void CoolFlexDelegate::addItem(int col, const QString &item)
{
    m_lists[col].items.append(item);
    m_lists[col].data.append(0);
}

void CoolFlexDelegate::clearItems(int col)
{
    m_lists[col] = ColumnList{};
}

void CoolFlexDelegate::removeItem(int col, int index)
{
    ColumnList &list = m_lists[col];
    if (index < 0 || index >= list.items.size())
        return;
    list.items.removeAt(index);
    list.data.removeAt(index);
    // With three entries and the last one chosen, chosen is 2; after a removal two are left, 2
    // names no entry and the choice is dropped.
    if (list.chosen >= list.items.size())
        list.chosen = -1;
}

void CoolFlexDelegate::setListIndex(int col, int index)
{
    m_lists[col].chosen = index >= 0 && index < itemCount(col) ? index : -1;
}

int CoolFlexDelegate::itemData(int col, int index) const
{
    const ColumnList &list = m_lists[col];
    return index >= 0 && index < list.data.size() ? list.data[index] : 0;
}

void CoolFlexDelegate::setItemData(int col, int index, int data)
{
    ColumnList &list = m_lists[col];
    if (index >= 0 && index < list.data.size())
        list.data[index] = data;
}

QWidget *CoolFlexDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    const int kind = index.data(CoolFlexModel::KindRole).toInt();
    if (kind == CoolFlexModel::List)
        return createList(parent, index.column() + 1);
    // On null the view opens no editor, which keeps the other kinds out of text editing.
    if (kind != CoolFlexModel::Text)
        return nullptr;
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (m_editLength > 0)
        edit->setMaxLength(m_editLength);
    edit->setValidator(commandSafeValidator(edit));
    return edit;
}

QWidget *CoolFlexDelegate::createList(QWidget *parent, int col) const
{
    if (!hasList(col))
        return nullptr;
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    // Typed text must not join the combo box's entries, or its indexes would no longer match those
    // of m_lists.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setValidator(commandSafeValidator(combo));
    const ColumnList &list = m_lists[col];
    for (int i = 0; i < list.items.size(); ++i)
        combo->addItem(list.items[i], list.data[i]);
    auto *self = const_cast<CoolFlexDelegate *>(this);
    // Connected after the fill, because adding the first entry sets the edit text and would emit
    // listTextChanged.
    connect(combo, &QComboBox::editTextChanged, self, &CoolFlexDelegate::listTextChanged);
    // activated reports a choice by the user, not a call of setCurrentIndex, so filling the editor
    // does not count as one. The choice is stored before the signal so that a receiver reading
    // listIndex gets the new value.
    connect(combo, &QComboBox::activated, self, [self, combo, col](int chosen) {
        self->m_lists[col].chosen = chosen;
        emit self->listChosen(combo);
    });
    return combo;
}

void CoolFlexDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // setCurrentIndex replaces the edit text with the entry's, so the cell's own text must be
        // set after it, or the editor would show the column's last choice.
        combo->setCurrentIndex(m_lists[index.column() + 1].chosen);
        combo->setEditText(text);
        combo->lineEdit()->selectAll();
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
        edit->selectAll();
    }
}

void CoolFlexDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

bool CoolFlexDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Swallowed here because the base class would commit the text and close the editor.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab)
        return true;
    if (auto *edit = qobject_cast<QLineEdit *>(object); edit && lineEditKey(edit, key))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}

bool CoolFlexDelegate::lineEditKey(QLineEdit *edit, int key)
{
    // Left and Right leave the cell just when the caret can go no further: in "abc" Right moves on
    // from position 3, but from 2 it moves the caret. setEditorData selects the text, so the first
    // press in a filled cell goes to the line edit and ends the selection.
    const bool nothingSelected = !edit->hasSelectedText();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        emit moveRequested(key == Qt::Key_Up ? -1 : 1, 0);
        return true;
    }
    if (key == Qt::Key_Left && nothingSelected && edit->cursorPosition() == 0) {
        emit moveRequested(0, -1);
        return true;
    }
    if (key == Qt::Key_Right && nothingSelected && edit->cursorPosition() == edit->text().size()) {
        emit moveRequested(0, 1);
        return true;
    }
    return false;
}

void CoolFlexDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const int picture = index.data(CoolFlexModel::PictureRole).toInt();
    if (picture == int(Picture::None)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem background = option;
    // This call fills in the cell's text, so the text is cleared after it; the style still draws
    // background and selection beneath the picture.
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    paintPicture(painter, option, picture);
}

void CoolFlexDelegate::paintPicture(QPainter *painter, const QStyleOptionViewItem &option,
                                    int picture) const
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    if (isButton(picture)) {
        QStyleOptionButton button;
        button.rect = centred(option.rect, QSize(ButtonWidth, ButtonHeight));
        button.text = buttonCaption(picture);
        button.palette = option.palette;
        button.state = QStyle::State_Enabled |
                       (isPressed(picture) ? QStyle::State_Sunken : QStyle::State_Raised);
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        return;
    }
    // Every picture that is neither None nor a button ends here, and all but Checked are drawn
    // unticked.
    QStyleOptionButton box;
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    box.rect = centred(option.rect, QSize(side, side));
    box.palette = option.palette;
    box.state = QStyle::State_Enabled |
                (picture == int(Picture::Checked) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}
