#pragma once

#include <QStyledItemDelegate>

class MGroupTable;

// The end of a caption edit in the groups tree: the edited node's own key and the new text go
// to the group table; a text the table refuses (an empty one) leaves the old caption.
class CaptionEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CaptionEditDelegate(MGroupTable &groups, QObject *parent);

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    MGroupTable &groups;
};
