/*
 * Paints one day's interval lines over a ready picture of the grid and captions. draw stores the
 * lines and colours and asks for a repaint; paintEvent then copies the picture and adds the lines
 * on top. The picture is made at the first paint and again when the screen's pixel ratio changes.
 */
#include "cdr/SimChart.h"

#include "monitor/BgrColor.h"

#include <QLine>
#include <QPainter>

namespace {

constexpr double TwipsPerPixel = 15.0;
constexpr int Width = 9360;
constexpr int Height = 8745;
constexpr int LineWidth = 45; // 3 pixels
constexpr unsigned PortLineColour = 0xFF0000;
constexpr int LabelTop = 345;
constexpr int PortLabelLeft = 315;
constexpr int PortLabelOffset = 60;
constexpr double CaptionPoints = 7;

int pixels(int twips)
{
    // Cuts off the fraction: hour 1 at 905 twips lands on pixel 60, not 60.33.
    return int(twips / TwipsPerPixel);
}

} // namespace

SimChart::SimChart(QWidget *parent) : QWidget(parent)
{
    using namespace SimChartModel;
    setObjectName(QStringLiteral("picDraw"));
    setFixedSize(pixels(Width), pixels(Height));
    // Qt no longer clears the widget before a paint, so each paint has to cover all of it, which
    // the background picture does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int h = 1; h < Hours; ++h)
        m_captions.append(
            {QStringLiteral("lblX%1").arg(h), QString::number(h), QPoint(hourX(h), LabelTop)});
    for (int j = 1; j <= Ports; ++j)
        m_captions.append({QStringLiteral("lblY%1").arg(j), QString::number(j),
                           QPoint(PortLabelLeft, portY(j - 1) + PortLabelOffset)});
    m_captions.append({QStringLiteral("Label2"),
                       QStringLiteral("X : Sim active time , Y : Port number"),
                       QPoint(1470, 8415)});
}

void SimChart::draw(const QList<SimChartModel::Line> &lines, const Colours &colours)
{
    m_lines = lines;
    m_colours = colours;
    update();
}

void SimChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn before the scaling, which would shrink the picture to a fifteenth.
    painter.drawPixmap(0, 0, background());
    painter.scale(1 / TwipsPerPixel, 1 / TwipsPerPixel);
    paintLines(painter);
}

const QPixmap &SimChart::background()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_background.isNull() && m_background.devicePixelRatio() == ratio)
        return m_background;
    // Sized in device pixels: at ratio 2 the 624 by 583 widget gets 1248 by 1166. Setting the
    // ratio on the picture lets the painting below keep using widget coordinates.
    m_background = QPixmap(size() * ratio);
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(Qt::white);
    QPainter painter(&m_background);
    // Captions go first, while the painter is unscaled, because the font has its real size in
    // points and their places are converted one by one.
    paintCaptions(painter);
    painter.scale(1 / TwipsPerPixel, 1 / TwipsPerPixel);
    paintGrid(painter);
    return m_background;
}

void SimChart::paintCaptions(QPainter &painter) const
{
    QFont small = font();
    small.setPointSizeF(CaptionPoints);
    painter.setFont(small);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(small);
    // drawText expects the baseline, so the ascent is added to the caption's top edge.
    for (const Caption &caption : m_captions)
        painter.drawText(QPoint(pixels(caption.at.x()), pixels(caption.at.y()) + metrics.ascent()),
                         caption.text);
}

void SimChart::paintGrid(QPainter &painter) const
{
    using namespace SimChartModel;
    // Width 0 makes a cosmetic pen, one pixel wide under any scaling; a width of 1 would be a
    // fifteenth of a pixel here.
    QPen pen(palette().color(QPalette::Disabled, QPalette::Text), 0);
    painter.setPen(pen);
    for (int h = 0; h < Hours; ++h)
        painter.drawLine(hourX(h), OriginY, hourX(h), GridBottom);
    pen.setColor(BgrColor::fromBgr(PortLineColour));
    painter.setPen(pen);
    for (int j = 0; j <= Ports; ++j)
        painter.drawLine(OriginX, portY(j), GridRight, portY(j));
}

// One pen per SIM slot, each slot's lines in one call.
void SimChart::paintLines(QPainter &painter) const
{
    std::array<QList<QLine>, SimChartModel::Slots> bySlot;
    for (const SimChartModel::Line &line : m_lines)
        bySlot.at(line.slot - 1).append(QLine(line.x1, line.y, line.x2, line.y));
    for (int slot = 0; slot < SimChartModel::Slots; ++slot) {
        // The square cap adds half the pen width at both ends, so a line of length 0 still shows
        // as a small square.
        painter.setPen(QPen(m_colours.at(slot), LineWidth, Qt::SolidLine, Qt::SquareCap));
        painter.drawLines(bySlot.at(slot));
    }
}
