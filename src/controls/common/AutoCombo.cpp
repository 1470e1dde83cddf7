/*
 * Runs a text box with a drop-down of up to six remembered entries, stored under the keys ip0 to
 * ip5 of a named section. INIT has to come before WriteToReg, because it sets the section that
 * WriteToReg reads and writes. Key presses and focus changes of both child widgets arrive through
 * eventFilter, which refills the list from the in-memory history and opens or closes it. The Front
 * and Back signals go out as the list comes up or goes away, and Enter reports the Return key. An
 * open list is a child of the window, so layOut has to place it again after a move or resize.
 */
#include "controls/common/AutoCombo.h"

#include "model/AppPaths.h"
#include "model/XmlSettings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

// 255 x 270 twips at 15 twips per pixel.
constexpr int ButtonWidth = 17;
// Kept free above and below the button, so its height is the text box height less two pixels.
constexpr int ButtonTop = 1;
// The list sits 15 twips below the text box.
constexpr int ListGap = 1;
constexpr int PreferredWidth = 150;

// Slots run from 0 to HistorySize - 1, newest first, so slot 0 gives the key ip0.
QString slotKey(int slot)
{
    return QStringLiteral("ip") + QString::number(slot);
}

const QString ClosedCaption = QStringLiteral(">");
const QString OpenCaption = QStringLiteral("<");

} // namespace

AutoCombo::AutoCombo(QWidget *parent) : QWidget(parent)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(background);
    setAutoFillBackground(true);

    txt_ToComplete = new QLineEdit(this);
    txt_ToComplete->setObjectName(QStringLiteral("txt_ToComplete"));
    // The button covers the right end of the text box, so the text has to stop short of it.
    txt_ToComplete->setTextMargins(0, 0, ButtonWidth, 0);
    txt_ToComplete->installEventFilter(this);
    // Focus given to the control goes straight to the text box.
    setFocusProxy(txt_ToComplete);

    cmdShowList = new QToolButton(this);
    cmdShowList->setObjectName(QStringLiteral("cmdShowList"));
    cmdShowList->setText(ClosedCaption);
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSizeF(8.25);
    buttonFont.setBold(true);
    cmdShowList->setFont(buttonFont);
    cmdShowList->setFixedSize(ButtonWidth, txt_ToComplete->sizeHint().height() - 2 * ButtonTop);
    connect(cmdShowList, &QToolButton::clicked, this, &AutoCombo::cmdShowList_Click);

    // The list starts as a child of the control; openList moves it to the window the first time it
    // is shown.
    lstCompleted = new QListWidget(this);
    lstCompleted->setObjectName(QStringLiteral("lstCompleted"));
    lstCompleted->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCompleted->hide();
    lstCompleted->installEventFilter(this);
    connect(lstCompleted, &QListWidget::itemDoubleClicked, this, &AutoCombo::acceptSelectedRow);
}

AutoCombo::~AutoCombo()
{
    // The window would otherwise keep the list it was given. The list's last events, sent while
    // it is being destroyed, must not reach the filter.
    if (lstCompleted) {
        lstCompleted->removeEventFilter(this);
        delete lstCompleted.data();
    }
}

void AutoCombo::AddItem(const QString &strItem)
{
    // The row count doubles as the slot index, so the limit also keeps the write inside the array.
    const int rows = lstCompleted->count();
    if (strItem.isEmpty() || rows >= HistorySize)
        return;
    history[rows] = strItem;
    lstCompleted->addItem(strItem);
}

void AutoCombo::WriteToReg()
{
    XmlSettings store;
    store.Open(AppPaths::historyFile());
    const QString entry = txt_ToComplete->text();
    for (int slot = 0; slot < HistorySize; ++slot) {
        // A match anywhere leaves the stored order alone; a known entry is not moved to the front.
        if (store.ReadValue(sectionName, slotKey(slot)).compare(entry, Qt::CaseInsensitive) == 0)
            return;
    }
    if (entry.isEmpty())
        return;
    // Stop at the first failed write, so a store that fails midway cannot duplicate entries.
    for (int slot = HistorySize - 1; slot > 0; --slot) {
        const QString below = store.ReadValue(sectionName, slotKey(slot - 1));
        if (!store.WriteValue(sectionName, slotKey(slot), below))
            return;
    }
    store.WriteValue(sectionName, slotKey(0), entry);
}

void AutoCombo::INIT(const QString &sNameID)
{
    XmlSettings store;
    store.Open(AppPaths::historyFile());
    sectionName = sNameID;
    int slot = 0;
    for (; slot < HistorySize; ++slot) {
        history[slot] = store.ReadValue(sNameID, slotKey(slot));
        lstCompleted->addItem(history[slot]);
        if (history[slot].isEmpty())
            break;
    }
    // The loop leaves slot at the number of filled entries before the first empty one: 3 for three
    // entries, 6 when all are filled.
    store.WriteValue(sNameID, QStringLiteral("index"), QString::number(slot));
    // Text the host has already set wins over the newest stored entry; only a blank box is filled.
    if (txt_ToComplete->text().trimmed().isEmpty())
        txt_ToComplete->setText(history[0]);
}

QString AutoCombo::text() const
{
    return txt_ToComplete->text();
}

void AutoCombo::setText(const QString &text)
{
    txt_ToComplete->setText(text);
}

QSize AutoCombo::sizeHint() const
{
    return {PreferredWidth, txt_ToComplete->sizeHint().height()};
}

// Returning true uses the key up; returning false lets the watched widget handle it as usual.
bool AutoCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_ToComplete && event->type() == QEvent::KeyPress)
        return textKeyDown(static_cast<QKeyEvent *>(event)->key());
    if (watched != lstCompleted)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return listKeyDown(static_cast<QKeyEvent *>(event)->key());
    case QEvent::FocusIn:
        emit Front();
        // Selecting the first row gives Return and Backspace a row to take as soon as the list has
        // the focus.
        if (lstCompleted->count() > 0)
            lstCompleted->setCurrentRow(0);
        break;
    case QEvent::FocusOut:
        lstCompleted->hide();
        emit Back();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void AutoCombo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// An open list belongs to the window and does not move along with the control, so it is placed
// again here.
void AutoCombo::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    layOut();
}

bool AutoCombo::listOpen() const
{
    return !lstCompleted->isHidden();
}

// Runs before the key changes the text, so the filters see the text as it was. True when the key
// is used up here.
bool AutoCombo::textKeyDown(int key)
{
    const QString typed = txt_ToComplete->text();
    switch (key) {
    case Qt::Key_Backspace:
        backspaceInText(typed);
        return false;
    case Qt::Key_Space:
        lstCompleted->clear();
        lstCompleted->hide();
        emit Back();
        return false;
    // Moving the focus into the list makes eventFilter select its first row.
    case Qt::Key_Down:
        emit Front();
        if (listOpen())
            lstCompleted->setFocus();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit Enter();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        otherKeyInText(typed);
        return false;
    }
}

bool AutoCombo::listKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
        takeSelectedRow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        acceptSelectedRow();
        emit Enter();
        return true;
    default:
        return false;
    }
}

// Gets the text as it was before the deletion. Backspace in a box that is already empty closes an
// open list; with text present, the list is refilled with the entries that begin with that text.
void AutoCombo::backspaceInText(const QString &typed)
{
    if (listOpen() && typed.isEmpty()) {
        lstCompleted->clear();
        lstCompleted->hide();
        cmdShowList->setText(ClosedCaption);
        txt_ToComplete->setFocus();
        emit Back();
        return;
    }
    // Only a list the operator has been in (and so holds a selected row) comes back.
    if (typed.isEmpty() || lstCompleted->selectedItems().isEmpty())
        return;
    emit Front();
    if (fillWithPrefix(typed) > 0)
        openList();
}

// The filter runs one key behind: typing 2 after 1 lists the entries that begin with 1. The first
// key in an empty box therefore opens nothing.
void AutoCombo::otherKeyInText(const QString &typed)
{
    if (typed.isEmpty())
        return;
    if (fillWithPrefix(typed) == 0) {
        lstCompleted->clear();
        lstCompleted->hide();
        layOut();
        return;
    }
    emit Front();
    openList();
    // Must follow openList, because it may hide the list that was just shown.
    applyPickedFlag(typed);
    layOut();
}

void AutoCombo::cmdShowList_Click()
{
    if (listOpen()) {
        cmdShowList->setText(ClosedCaption);
        txt_ToComplete->setFocus();
        lstCompleted->clear();
        lstCompleted->hide();
        layOut();
        return;
    }
    cmdShowList->setText(OpenCaption);
    lstCompleted->clear();
    // The full history is listed here, whatever the box contains; blank slots are left out.
    for (const QString &entry : history) {
        if (!entry.trimmed().isEmpty())
            lstCompleted->addItem(entry);
    }
    if (lstCompleted->count() == 0) {
        cmdShowList->setText(ClosedCaption);
        txt_ToComplete->setFocus();
        lstCompleted->hide();
        layOut();
        return;
    }
    emit Front();
    openList();
    applyPickedFlag(txt_ToComplete->text());
    layOut();
}

void AutoCombo::takeSelectedRow()
{
    if (const QListWidgetItem *item = lstCompleted->currentItem()) {
        txt_ToComplete->setText(item->text());
        txt_ToComplete->end(false);
    }
    // Remembered until the list is next opened, when applyPickedFlag uses it up.
    picked = true;
    emit Back();
    // The text box takes the focus first, so hiding the list does not hand it elsewhere.
    txt_ToComplete->setFocus();
    lstCompleted->hide();
    layOut();
}

void AutoCombo::acceptSelectedRow()
{
    if (const QListWidgetItem *item = lstCompleted->currentItem()) {
        txt_ToComplete->setText(item->text());
        txt_ToComplete->end(false);
    }
    // If the list had the focus, losing it makes eventFilter hide the list and emit Back, so no
    // Back is emitted here.
    txt_ToComplete->setFocus();
    lstCompleted->hide();
    cmdShowList->setText(ClosedCaption);
}

int AutoCombo::fillWithPrefix(const QString &typed)
{
    lstCompleted->clear();
    for (const QString &entry : history) {
        if (!entry.isEmpty() && entry.startsWith(typed, Qt::CaseInsensitive))
            lstCompleted->addItem(entry);
    }
    return lstCompleted->count();
}

void AutoCombo::openList()
{
    QWidget *host = window();
    // A control that is itself the window keeps the list as its own child. Otherwise the list
    // moves to the window, so that it can reach beyond the control's edges. Changing the parent
    // hides a widget, so show has to come afterwards.
    if (host != this && lstCompleted->parentWidget() != host)
        lstCompleted->setParent(host);
    lstCompleted->show();
    lstCompleted->raise();
    layOut();
}

// After an entry was taken with Backspace, reopening on that very text closes the list again.
void AutoCombo::applyPickedFlag(const QString &typed)
{
    if (picked) {
        for (const QString &entry : history) {
            if (entry.compare(typed, Qt::CaseInsensitive) == 0) {
                lstCompleted->hide();
                emit Back();
            }
        }
    }
    // The flag works once: it is cleared whether or not an entry matched.
    picked = false;
}

// The box leaves one button width free at the right, and the button lies over the box's right end.
// At a width of 150 the box is 133 wide and the button starts at 116.
void AutoCombo::layOut()
{
    const int boxHeight = txt_ToComplete->sizeHint().height();
    const int boxWidth = qMax(0, width() - ButtonWidth);
    txt_ToComplete->setGeometry(0, 0, boxWidth, boxHeight);
    cmdShowList->move(qMax(0, boxWidth - ButtonWidth), ButtonTop);
    if (!listOpen())
        return;
    const int rows = lstCompleted->count();
    const int rowHeight = rows > 0 ? lstCompleted->sizeHintForRow(0) : 0;
    // Takes the first row's height for all rows: three rows of 18 pixels with a frame of 1 give
    // 56.
    const int listHeight = rows * rowHeight + 2 * lstCompleted->frameWidth();
    QWidget *host = lstCompleted->parentWidget();
    const QPoint origin =
        host == this ? QPoint(0, boxHeight + ListGap) : mapTo(host, QPoint(0, boxHeight + ListGap));
    lstCompleted->setGeometry(origin.x(), origin.y(), boxWidth, listHeight);
}
