/*
 * Walks a live window's widget tree once, in the constructor, and turns what it shows into a flat
 * list of drawing closures that paintEvent() replays in order. The list order is the stacking
 * order, so whatever is pushed later lies on top. Closures hold copies of places, colours, fonts,
 * texts and pictures, so later changes in the source window do not appear here. Style pointers are
 * not copies, and options filled by initFrom() keep a pointer to their source widget, so the
 * source window and its styles must outlive the painting.
 */
#include "OnePainterMonitor.h"

#include "monitor/BgrColor.h"
#include "monitor/LevelMeter.h"
#include "monitor/PortCell.h"
#include "monitor/frmSimStatus.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

OnePainterMonitor::OnePainterMonitor(const frmSimStatus &monitor)
    : m_back(monitor.palette().color(QPalette::Window))
{
    // The size must be set before take(), which drops widgets that do not intersect this widget's
    // rect().
    resize(monitor.size());
    take(monitor, {});
}

// Each paint event replays the whole list, whatever region was asked for. The painter is not saved
// and restored between items, so a font or pen set by one item stays set for the next.
void OnePainterMonitor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    for (const Item &item : m_items)
        item(painter);
}

// The shown children in stacking order, each before its own children, as the monitor paints.
void OnePainterMonitor::take(const QWidget &parent, const QPoint &offset)
{
    for (const QObject *child : parent.children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // A child that is a window of its own is not part of this picture. Skipping a hidden
        // widget skips its whole subtree too.
        if (!widget || widget->isWindow() || widget->isHidden())
            continue;
        // geometry() is relative to the parent, so the parent's corner is added: a child at (5, 5)
        // in a parent at (10, 20) lands at (15, 25), and that corner is the offset for its own
        // children.
        const QRect place = widget->geometry().translated(offset);
        if (!place.intersects(rect()))
            continue;
        takeWidget(*widget, place);
        take(*widget, place.topLeft());
    }
}

// The order of the tests matters: a QCheckBox is also a QAbstractButton, and a QLabel is also a
// QFrame, so each must be caught before the more general branch.
void OnePainterMonitor::takeWidget(const QWidget &widget, const QRect &place)
{
    takeBackground(widget, place);
    if (const auto *cell = qobject_cast<const PortCell *>(&widget))
        takeCell(*cell, place);
    else if (const auto *label = qobject_cast<const QLabel *>(&widget))
        takeLabel(*label, place);
    else if (const auto *box = qobject_cast<const QCheckBox *>(&widget))
        takeCheckBox(*box, place);
    else if (qobject_cast<const QAbstractButton *>(&widget))
        takeButton(widget, place);
    else if (const auto *meter = qobject_cast<const LevelMeter *>(&widget))
        takeMeter(place, meter->litBars());
    else
        takeFrame(widget, place);
}

// A widget that does not fill its own background adds nothing here, and what lies beneath it shows
// through.
void OnePainterMonitor::takeBackground(const QWidget &widget, const QRect &place)
{
    if (!widget.autoFillBackground())
        return;
    const QColor colour = widget.palette().color(QPalette::Window);
    m_items.push_back([place, colour](QPainter &painter) { painter.fillRect(place, colour); });
}

void OnePainterMonitor::takeCell(const PortCell &cell, const QRect &place)
{
    const QColor back = BgrColor::fromBgr(cell.back());
    m_items.push_back(
        [place, back](QPainter &painter) { PortCell::paintShape(painter, place.topLeft(), back); });
    // The list order is the painting order where labels overlap. Their geometry is relative to the
    // cell, hence the shift by the cell's corner.
    for (const CellLabel *label :
         {cell.lblSimClick, cell.imgAntenna, cell.imgStatus, cell.lblNetwork, cell.lblMsg,
          cell.lblLimit, cell.lblBCH, cell.LblSIM_num, cell.lblStrengthDB, cell.lblMsgNumber,
          cell.lblNetBCCH, cell.lblNetworkID, cell.lblRM_HM, cell.lblNetworkLed, cell.lblSimLed,
          cell.imgStatusNet, cell.imgStatusSim}) {
        if (label->isHidden())
            continue;
        const QRect at = label->geometry().translated(place.topLeft());
        if (const QPixmap picture = label->pixmap(); !picture.isNull())
            m_items.push_back(
                [at, picture](QPainter &painter) { painter.drawPixmap(at.topLeft(), picture); });
        // Runs after a picture as well, so a cell label can add both a picture and a text over it,
        // whereas in takeLabel() a picture replaces the text.
        takeText(at, label->font(), label->colour(), int(label->alignment()), label->shownText());
    }
}

void OnePainterMonitor::takeLabel(const QLabel &label, const QRect &place)
{
    if (const QPixmap picture = label.pixmap(); !picture.isNull()) {
        m_items.push_back(
            [place, picture](QPainter &painter) { painter.drawPixmap(place.topLeft(), picture); });
        return;
    }
    takeText(place, label.font(), label.palette().color(QPalette::WindowText),
             int(label.alignment()), label.text());
}

void OnePainterMonitor::takeCheckBox(const QCheckBox &box, const QRect &place)
{
    QStyleOptionButton option;
    // initFrom() sets the rectangle in the widget's own coordinates, starting at (0, 0), so it has
    // to be replaced by the place in this widget. It does not know the checked state, which is
    // added by hand.
    option.initFrom(&box);
    option.rect = place;
    option.state |= box.isChecked() ? QStyle::State_On : QStyle::State_Off;
    QStyle *style = box.style();
    m_items.push_back([option, style](QPainter &painter) {
        style->drawControl(QStyle::CE_CheckBox, &option, &painter, nullptr);
    });
}

void OnePainterMonitor::takeButton(const QWidget &widget, const QRect &place)
{
    // The cast relies on takeWidget() having tested for QAbstractButton before calling.
    const auto &button = static_cast<const QAbstractButton &>(widget);
    if (qobject_cast<const QToolButton *>(&button)) {
        const QPixmap icon = button.icon().pixmap(button.iconSize());
        m_items.push_back(
            [place, icon](QPainter &painter) { painter.drawPixmap(place.topLeft(), icon); });
        return;
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = place;
    option.text = button.text();
    // The button is drawn raised whatever its current state, so a pressed one looks released.
    option.state |= QStyle::State_Raised;
    QStyle *style = button.style();
    const QFont font = button.font();
    m_items.push_back([option, style, font](QPainter &painter) {
        // The style draws the caption with the painter's font, which may be left over from an
        // earlier item.
        painter.setFont(font);
        style->drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
    });
}

// Group boxes and QFrames are drawn by their style; a plain QWidget contributes only the
// background that takeBackground() may have added.
void OnePainterMonitor::takeFrame(const QWidget &frame, const QRect &place)
{
    QStyle *style = frame.style();
    if (const auto *box = qobject_cast<const QGroupBox *>(&frame)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.rect = place;
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        m_items.push_back([option, style](QPainter &painter) {
            style->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, nullptr);
        });
        return;
    }
    const auto *shaped = qobject_cast<const QFrame *>(&frame);
    if (!shaped)
        return;
    QStyleOptionFrame option;
    option.initFrom(shaped);
    option.rect = place;
    option.frameShape = shaped->frameShape();
    option.lineWidth = shaped->lineWidth();
    m_items.push_back([option, style](QPainter &painter) {
        style->drawControl(QStyle::CE_ShapedFrame, &option, &painter, nullptr);
    });
}

void OnePainterMonitor::takeMeter(const QRect &place, int lit)
{
    m_items.push_back([place, lit](QPainter &painter) { LevelMeter::paint(painter, place, lit); });
}

void OnePainterMonitor::takeText(const QRect &place, const QFont &font, const QColor &colour,
                                 int flags, const QString &text)
{
    // An empty text adds no item, so it does not count in items() either.
    if (text.isEmpty())
        return;
    m_items.push_back([place, font, colour, flags, text](QPainter &painter) {
        painter.setFont(font);
        painter.setPen(colour);
        // Alignment and text flags share one int. Forcing left to right keeps the layout direction
        // even when the text begins with right-to-left letters.
        painter.drawText(place, flags | Qt::TextForceLeftToRight, text);
    });
}
