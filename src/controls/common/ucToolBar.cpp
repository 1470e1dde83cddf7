/*
 * Builds a fixed row of buttons and ties everything about a button to its key. The key is stored
 * as the action's data, which is how captions, enabled states and presses find their way to the
 * right button. A press arrives through the toolbar's actionTriggered signal, is checked against
 * the page slots filled in the constructor, and leaves as BtnClick.
 */
#include "controls/common/ucToolBar.h"

#include "controls/common/ToolBarKey.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int PictureSize = 24;

// A small generated picture per button: a coloured tile with the button's letter. Drawn here
// rather than looked up in an icon theme, which costs the start-up more than the whole window.
QIcon picture(const QString &key)
{
    struct Tile
    {
        QColor colour;
        QChar letter;
    };
    // Built on the first call and shared by the later ones.
    static const QHash<QString, Tile> tiles{
        {ToolBarKey::Connect, {QColor(0x2e, 0x8b, 0x57), u'C'}},
        {ToolBarKey::Main, {QColor(0x1e, 0x64, 0xc8), u'M'}},
        {ToolBarKey::Isdn, {QColor(0x20, 0x90, 0x90), u'I'}},
        {ToolBarKey::System, {QColor(0x55, 0x6b, 0x2f), u'S'}},
        {ToolBarKey::Calls, {QColor(0xd4, 0x80, 0x17), u'R'}},
        {ToolBarKey::Groups, {QColor(0x7b, 0x3f, 0xa0), u'G'}},
        {ToolBarKey::TestCall, {QColor(0x8b, 0x5a, 0x2b), u'H'}},
        {ToolBarKey::TimeSlots, {QColor(0x46, 0x82, 0xb4), u'B'}},
        {ToolBarKey::Debug, {QColor(0x60, 0x60, 0x60), u'D'}},
        {ToolBarKey::Monitor, {QColor(0x00, 0x80, 0x00), u'O'}},
        {ToolBarKey::Exit, {QColor(0xb0, 0x30, 0x30), u'X'}},
    };
    // A key without an entry still gets a button picture, a grey tile with a blank letter.
    const Tile tile = tiles.value(key, {QColor(Qt::gray), u' '});
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(tile.colour.darker(140));
    painter.setBrush(tile.colour);
    // A side of 21 starting at 1.5 ends at 22.5, which leaves the same margin on all sides of the
    // 24 pixels and room for the outline.
    painter.drawRoundedRect(QRectF(1.5, 1.5, PictureSize - 3, PictureSize - 3), 5, 5);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(PictureSize / 2 + 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(tile.letter));
    return QIcon(pixmap);
}

} // namespace

ucToolBar::ucToolBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ucToolBar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Keeps a right click from passing on to the main window, whose standard menu could hide this
    // bar.
    setContextMenuPolicy(Qt::PreventContextMenu);

    // The slot decides whether a key counts as a page: only slots 3 to 9 are searched on a press,
    // so Connect in slot 0 is not remembered. Slots without a key stay empty.
    pageKeys[0] = ToolBarKey::Connect;
    pageKeys[3] = ToolBarKey::Main;
    pageKeys[4] = ToolBarKey::Isdn;
    pageKeys[5] = ToolBarKey::System;
    pageKeys[6] = ToolBarKey::Calls;
    pageKeys[7] = ToolBarKey::Groups;
    pageKeys[8] = ToolBarKey::TimeSlots;
    pageKeys[9] = ToolBarKey::Debug;

    // The buttons appear in the order of these calls, independent of the slot numbers.
    addButton(QStringLiteral("Connect"), ToolBarKey::Connect,
              QStringLiteral("Connect to the gateway"));
    addButton(QStringLiteral("Main PRI"), ToolBarKey::Main, QStringLiteral("main PRI setting"));
    addButton(QStringLiteral("ISDN"), ToolBarKey::Isdn, QStringLiteral("setting ISDN"));
    addButton(QStringLiteral("System"), ToolBarKey::System, QStringLiteral("system setting"));
    addButton(QStringLiteral("Call Report"), ToolBarKey::Calls,
              QStringLiteral("incoming & outgoing calls report"));
    addButton(QStringLiteral("Groups"), ToolBarKey::Groups,
              QStringLiteral("Organize custom group"));
    addButton(QStringLiteral("Handset"), ToolBarKey::TestCall,
              QStringLiteral("Test the ports by handset"));
    addButton(QStringLiteral("B-Ch / Port"), ToolBarKey::TimeSlots,
              QStringLiteral("change the b-channel setting"));
    addButton(QStringLiteral("Debug"), ToolBarKey::Debug, QStringLiteral("Debug /Log"));
    addButton(QStringLiteral("Monitor"), ToolBarKey::Monitor,
              QStringLiteral("Show the gatway status"));
    addButton(QStringLiteral("Exit"), ToolBarKey::Exit, QStringLiteral("Exit the program"));

    connect(this, &QToolBar::actionTriggered, this, &ucToolBar::tlbMenu_ButtonClick);
}

// Changes the shown text only; key and tooltip stay, so the button is still found afterwards. An
// unknown key is ignored.
void ucToolBar::setButtonCaption(const QString &sKey, const QString &sCaption)
{
    if (QAction *action = button(sKey))
        action->setText(sCaption);
}

void ucToolBar::setButtonEnable(const QString &sKey, bool fEnable)
{
    if (QAction *action = button(sKey))
        action->setEnabled(fEnable);
}

// Searches the actions in toolbar order and gives the first whose data equals the key, so keys
// have to be unique.
QAction *ucToolBar::button(const QString &key) const
{
    const QList<QAction *> buttons = actions();
    for (QAction *action : buttons) {
        if (action->data().toString() == key)
            return action;
    }
    return nullptr;
}

void ucToolBar::addButton(const QString &caption, const QString &key, const QString &toolTip)
{
    QAction *action = addAction(picture(key), caption);
    // This is the value that button() and tlbMenu_ButtonClick read back; an action without it
    // could not be told apart.
    action->setData(key);
    action->setToolTip(toolTip);
    action->setObjectName(key);
}

// "hst" has no page slot: the Handset button leaves the remembered page as it was.
void ucToolBar::tlbMenu_ButtonClick(QAction *pressed)
{
    const QString key = pressed->data().toString();
    for (int slot = FirstPageSlot; slot <= LastPageSlot; ++slot) {
        if (pageKeys[slot] == key) {
            keyPressed = key;
            break;
        }
    }
    // Applies only while no page has been remembered. Pressing Monitor, Groups and Exit in turn
    // leaves "main" after the first, then the key of Groups, which Exit does not change.
    if (keyPressed.isEmpty())
        keyPressed = ToolBarKey::Main;
    // Sends the key of the button just pressed, which differs from the remembered one for a button
    // without a page. It comes last, so a receiver that calls getKetPressed sees the updated page.
    emit BtnClick(key);
}
