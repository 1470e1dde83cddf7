/*
 * Turns a level into a strip of coloured bars. A new level is clamped and stored, and only a
 * changed one asks for a repaint, which hands the stored count to a static drawing function that
 * needs no widget.
 */
#include "monitor/LevelMeter.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int BarWidth = 5;
constexpr int BarHeight = 12;
constexpr int GreenBars = 20;

} // namespace

LevelMeter::LevelMeter(QWidget *parent) : QWidget(parent)
{
    setFixedSize(152, 13);
}

void LevelMeter::ShowEqualizer(int nCount)
{
    const int lit = std::clamp(nCount, 0, Bars);
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

QColor LevelMeter::barColour(int bar)
{
    // Red climbs by 13 a bar, from 0 at bar 1 to 247 at bar 20; then green falls by 25 a bar,
    // reaching 5 at bar 30.
    if (bar <= GreenBars)
        return QColor(13 * (bar - 1), 255, 0);
    return QColor(247, 255 - 25 * (bar - GreenBars), 0);
}

QRect LevelMeter::barRect(int bar)
{
    return QRect(1 + (bar - 1) * BarWidth, 1, BarWidth, BarHeight);
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), m_lit);
}

void LevelMeter::paint(QPainter &painter, const QRect &place, int lit)
{
    painter.fillRect(place, Qt::white);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    for (int bar = 1; bar <= lit; ++bar)
        painter.fillRect(barRect(bar).translated(place.topLeft()), barColour(bar));
}
