/*
 * Builds a tree control from a flat node list and reads everything back from the items themselves.
 * The key and the mark of a node live in item data, so lookups and mark queries walk the tree
 * instead of a separate index. A rebuild deletes all items, which drops the marks and leaves item
 * pointers taken earlier dangling. Icons are drawn on first use and shared by all views through a
 * static cache.
 */
#include "controls/common/GroupTreeView.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int iconSize = 16;

QColor pictureColour(const QString &picture)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("MOD"), QColor(0x2e, 0x8b, 0x57)},
        {QStringLiteral("CDM"), QColor(0x1e, 0x64, 0xc8)},
        {QStringLiteral("ERR"), QColor(0xb0, 0x30, 0x30)},
        {QStringLiteral("SIM"), QColor(0xd4, 0xa0, 0x17)},
        {QStringLiteral("GRP"), QColor(0x7b, 0x3f, 0xa0)},
        {QStringLiteral("SMM"), QColor(0xe0, 0x7b, 0x20)},
        {QStringLiteral("MDD"), QColor(0x20, 0x90, 0x90)},
        {QStringLiteral("PRT"), QColor(0x8b, 0x5a, 0x2b)},
    };
    return colours.value(picture, QColor(Qt::gray));
}

bool isPortKey(const QString &key)
{
    // Wider than the test in markOnClick(): a key with "CDM" or "ERR" counts as a member port but
    // takes no mark.
    return key.contains(QLatin1String("MOD")) || key.contains(QLatin1String("CDM")) ||
           key.contains(QLatin1String("ERR"));
}

} // namespace

GroupTreeView::GroupTreeView(QTreeWidget *tree, bool editable) : m_tree(tree), m_editable(editable)
{}

void GroupTreeView::apply(const QList<GroupTreeLayout::Node> &nodes)
{
    clear();
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const GroupTreeLayout::Node &node : nodes) {
        QTreeWidgetItem *parent = nullptr;
        if (!node.Parent.isEmpty()) {
            // Only nodes made earlier in this pass are found. A node listed before its parent is
            // skipped, and so are its own children, since it never enters byKey.
            parent = byKey.value(node.Parent);
            if (!parent)
                continue;
        }
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.Caption);
        item->setData(0, Qt::UserRole, node.Key);
        if (m_editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setIcon(0, icon(node.Picture));
        // With a duplicate key the later node takes the entry, so children that follow go under
        // it, while item() still returns the first in tree order.
        byKey.insert(node.Key, item);
    }
}

void GroupTreeView::clear()
{
    m_tree->clear();
}

QTreeWidgetItem *GroupTreeView::item(const QString &key) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (GroupTreeView::key(*it) == key)
            return *it;
    }
    return nullptr;
}

QString GroupTreeView::key(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

bool GroupTreeView::selectFirst()
{
    QTreeWidgetItem *first = m_tree->topLevelItem(0);
    if (!first)
        return false;
    m_tree->setCurrentItem(first);
    first->setSelected(true);
    return true;
}

// One icon per picture for the life of the application: pictures made anew at every tree build
// would each take a place in the pixmap cache and grow it up to its limit.
QIcon GroupTreeView::icon(const QString &picture)
{
    static QHash<QString, QIcon> icons;
    // Pixmaps must not outlive the application, so the cache is emptied as it shuts down. The
    // cache is empty only before its first insert or after such a clearing, so the routine is
    // registered once per application.
    if (icons.isEmpty())
        qAddPostRoutine([] { icons.clear(); });
    auto found = icons.constFind(picture);
    if (found == icons.constEnd())
        found = icons.insert(picture, drawIcon(picture));
    return *found;
}

QIcon GroupTreeView::drawIcon(const QString &picture)
{
    QPixmap pixmap(iconSize, iconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pictureColour(picture));
    painter.drawRoundedRect(QRectF(1, 1, iconSize - 2, iconSize - 2), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Only the first letter fits, so "MOD" and "MDD" both show an M and differ by colour alone.
    painter.drawText(pixmap.rect(), Qt::AlignCenter, picture.left(1));
    painter.end();
    return QIcon(pixmap);
}

bool GroupTreeView::isMarked(const QTreeWidgetItem *item) const
{
    return item->data(0, MarkRole).toBool();
}

void GroupTreeView::setMarked(QTreeWidgetItem *item, bool marked)
{
    if (marked) {
        item->setData(0, MarkRole, true);
        // The brushes are taken from the tree's palette at this moment; a mark already set doesn't
        // follow a later palette change.
        item->setBackground(0, m_tree->palette().brush(QPalette::Highlight));
        item->setForeground(0, m_tree->palette().brush(QPalette::HighlightedText));
        return;
    }
    // Invalid values remove the overrides, so the node is painted in the view's normal colours
    // again.
    item->setData(0, MarkRole, QVariant());
    item->setData(0, Qt::BackgroundRole, QVariant());
    item->setData(0, Qt::ForegroundRole, QVariant());
}

QList<QTreeWidgetItem *> GroupTreeView::markedItems() const
{
    QList<QTreeWidgetItem *> marked;
    for (QTreeWidgetItem *item : allItems()) {
        if (isMarked(item))
            marked.append(item);
    }
    return marked;
}

void GroupTreeView::markOnClick(QTreeWidgetItem *item, bool ctrlHeld)
{
    if (!item)
        return;
    const bool port = key(item).contains(QStringLiteral("MOD"));
    if (ctrlHeld && port) {
        // Ctrl on a port touches this node alone, so marks gather over several clicks. Ctrl on any
        // other node falls through to the plain click below and clears the marks.
        const bool marked = !isMarked(item);
        setMarked(item, marked);
        if (!marked)
            item->setSelected(false);
        return;
    }
    for (QTreeWidgetItem *other : allItems()) {
        if (other != item && isMarked(other))
            setMarked(other, false);
    }
    if (port)
        setMarked(item, true);
}

void GroupTreeView::recountMembers(QTreeWidgetItem *ports)
{
    int count = 0;
    // Direct children only, and ports must not be null. Children keyed "MOD1", "CDM2" and "GRP3"
    // give a count of 2.
    for (int i = 0; i < ports->childCount(); ++i)
        count += isPortKey(key(ports->child(i))) ? 1 : 0;
    ports->setText(0, GroupTreeLayout::membersCaption(count));
}

QList<QTreeWidgetItem *> GroupTreeView::allItems() const
{
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        items.append(*it);
    return items;
}
