/*
 * Commits a caption edit in two stages, group table first and tree model second, so a refused name
 * does not reach the model.
 */
#include "mainwin/CaptionEditDelegate.h"

#include "model/MGroupTable.h"

#include <QLineEdit>

CaptionEditDelegate::CaptionEditDelegate(MGroupTable &groups, QObject *parent)
    : QStyledItemDelegate(parent), groups(groups)
{}

void CaptionEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    const auto *line = qobject_cast<QLineEdit *>(editor);
    // An editor that is not a QLineEdit changes nothing.
    if (!line || !groups.RenameGroup(index.data(Qt::UserRole).toString(), line->text()))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}
