/*
 * Turns header clicks into sorts of the list's model and chooses the comparison that suits each
 * column's type. A click reaches Sort, which stores the type, settles the order, places the mark
 * and then asks the model to sort. SetUp has to run first, since Sort returns at once while there
 * is no list or model.
 */
#include "controls/common/oPw_ListView_Xtended_Sort.h"

#include "model/NumberText.h"

#include <QDate>
#include <QHeaderView>
#include <QTime>
#include <QTreeView>

namespace {

constexpr int ArticleText = 1;
constexpr int FirstNumber = 2;
constexpr int LastNumber = 4;
constexpr int DateType = 5;
constexpr int TimeType = 6;

QStringView withoutArticle(QStringView text)
{
    // The space in each article keeps "Theory" whole, and at most one article goes: "The A Team"
    // is compared as "A Team". The result is a view into the caller's text, so nothing is copied.
    for (const QStringView article : {u"the ", u"a "}) {
        if (text.startsWith(article, Qt::CaseInsensitive))
            return text.mid(article.size());
    }
    return text;
}

QString dateKey(const QString &text)
{
    // Year, month and day stand in that order with leading zeros, so comparing the keys as text
    // compares the dates. Text that is no date stays its own key, spaces included.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : text;
}

QString timeKey(const QString &text)
{
    // Both spellings end in one key, so "09:05:00" and "09-05-00" compare as equal.
    QTime time = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(text.trimmed(), QStringLiteral("hh-mm-ss"));
    return time.isValid() ? time.toString(QStringLiteral("hh-mm-ss")) : text;
}

} // namespace

oPw_ListView_Xtended_Sort::oPw_ListView_Xtended_Sort(QObject *parent) : QObject(parent) {}

void oPw_ListView_Xtended_Sort::SetUp(QTreeView *list)
{
    this->list = list;
    QHeaderView *header = list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { Sort(true, section + 1, columnType(section + 1)); });
    // Sort flips the order of the current column, so ascending set here comes out as descending.
    current = 1;
    sortOrder = Qt::AscendingOrder;
    Sort(true, 1, columnType(1));
}

void oPw_ListView_Xtended_Sort::Sort(bool, int column, int type)
{
    if (!list || !list->model() || column < 1 || column > list->model()->columnCount())
        return;
    // Stored before the model sorts, because sectionLess looks the type up by column.
    setColumnType(column, type);
    if (column == current) {
        sortOrder = sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        current = column;
        sortOrder = Qt::AscendingOrder;
    }
    // The header click flips the mark itself; the mark is set to the order sorted here.
    list->header()->setSortIndicator(column - 1, sortOrder);
    list->model()->sort(column - 1, sortOrder);
}

oPw_ListView_Xtended_Sort::CellLess oPw_ListView_Xtended_Sort::lessFor(int type)
{
    if (type == ArticleText)
        return [](QStringView a, QStringView b) { return withoutArticle(a) < withoutArticle(b); };
    if (type >= FirstNumber && type <= LastNumber) {
        return [](QStringView a, QStringView b) {
            return NumberText::value(a.toString()) < NumberText::value(b.toString());
        };
    }
    if (type == DateType)
        return [](QStringView a, QStringView b) {
            return dateKey(a.toString()) < dateKey(b.toString());
        };
    if (type == TimeType)
        return [](QStringView a, QStringView b) {
            return timeKey(a.toString()) < timeKey(b.toString());
        };
    return [](QStringView a, QStringView b) { return a < b; };
}
