#include "controls/common/oPw_ListView_Xtended_Sort.h"

#include "model/NumberText.h"

#include <QDate>
#include <QHeaderView>
#include <QTime>
#include <QTreeWidget>

namespace {

constexpr int ArticleText = 1;
constexpr int FirstNumber = 2;
constexpr int LastNumber = 4;
constexpr int DateType = 5;
constexpr int TimeType = 6;

QString withoutArticle(const QString &text)
{
    for (const QString &article : {QStringLiteral("the "), QStringLiteral("a ")}) {
        if (text.startsWith(article, Qt::CaseInsensitive))
            return text.mid(article.size());
    }
    return text;
}

QString dateKey(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : text;
}

QString timeKey(const QString &text)
{
    QTime time = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(text.trimmed(), QStringLiteral("hh-mm-ss"));
    return time.isValid() ? time.toString(QStringLiteral("hh-mm-ss")) : text;
}

} // namespace

oPw_ListView_Xtended_Sort::oPw_ListView_Xtended_Sort(QObject *parent) : QObject(parent) {}

void oPw_ListView_Xtended_Sort::SetUp(QTreeWidget *list)
{
    this->list = list;
    QHeaderView *header = list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { Sort(true, section + 1, columnType(section + 1)); });
    current = 1;
    sortOrder = Qt::AscendingOrder;
    Sort(true, 1, columnType(1));
}

void oPw_ListView_Xtended_Sort::Sort(bool, int column, int type)
{
    if (!list || column < 1 || column > list->columnCount())
        return;
    setColumnType(column, type);
    if (column == current) {
        sortOrder = sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        current = column;
        sortOrder = Qt::AscendingOrder;
    }
    list->setSortingEnabled(true);
    list->sortByColumn(column - 1, sortOrder);
}

bool oPw_ListView_Xtended_Sort::lessThan(const QString &a, const QString &b, int type)
{
    if (type == ArticleText)
        return withoutArticle(a) < withoutArticle(b);
    if (type >= FirstNumber && type <= LastNumber)
        return NumberText::value(a) < NumberText::value(b);
    if (type == DateType)
        return dateKey(a) < dateKey(b);
    if (type == TimeType)
        return timeKey(a) < timeKey(b);
    return a < b;
}

bool SortedListItem::operator<(const QTreeWidgetItem &other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return oPw_ListView_Xtended_Sort::lessThan(text(column), other.text(column),
                                               sorter.columnType(column + 1));
}
