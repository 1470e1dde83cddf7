#include "cdr/SimChart.h"

#include "monitor/BgrColor.h"

#include <QLabel>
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
constexpr int LabelWidth = 300;

int pixels(int twips)
{
    return int(twips / TwipsPerPixel);
}

} // namespace

SimChart::SimChart(QWidget *parent) : QWidget(parent)
{
    using namespace SimChartModel;
    setObjectName(QStringLiteral("picDraw"));
    setFixedSize(pixels(Width), pixels(Height));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    for (int h = 1; h < Hours; ++h)
        label(QStringLiteral("lblX%1").arg(h), QString::number(h), hourX(h), LabelTop, LabelWidth);
    for (int j = 1; j <= Ports; ++j)
        label(QStringLiteral("lblY%1").arg(j), QString::number(j), PortLabelLeft,
              portY(j - 1) + PortLabelOffset, LabelWidth);
    label(QStringLiteral("Label2"), QStringLiteral("X : Sim active time , Y : Port number"), 1470,
          8415, 3180);
}

void SimChart::draw(const QList<SimChartModel::Line> &lines, const Colours &colours)
{
    m_lines = lines;
    m_colours = colours;
    update();
}

QLabel *SimChart::label(const QString &name, const QString &text, int left, int top, int width)
{
    auto *caption = new QLabel(text, this);
    caption->setObjectName(name);
    caption->setTextFormat(Qt::PlainText);
    QFont small = caption->font();
    small.setPointSizeF(7);
    caption->setFont(small);
    caption->move(pixels(left), pixels(top) - 2);
    caption->resize(pixels(width), caption->sizeHint().height());
    return caption;
}

void SimChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.scale(1 / TwipsPerPixel, 1 / TwipsPerPixel);
    paintGrid(painter);
    paintLines(painter);
}

void SimChart::paintGrid(QPainter &painter) const
{
    using namespace SimChartModel;
    QPen pen(palette().color(QPalette::Disabled, QPalette::Text), 0);
    painter.setPen(pen);
    for (int h = 0; h < Hours; ++h)
        painter.drawLine(hourX(h), OriginY, hourX(h), GridBottom);
    pen.setColor(BgrColor::fromBgr(PortLineColour));
    painter.setPen(pen);
    for (int j = 0; j <= Ports; ++j)
        painter.drawLine(OriginX, portY(j), GridRight, portY(j));
}

void SimChart::paintLines(QPainter &painter) const
{
    QPen pen;
    pen.setWidth(LineWidth);
    pen.setCapStyle(Qt::SquareCap);
    for (const SimChartModel::Line &line : m_lines) {
        pen.setColor(m_colours.at(line.slot - 1));
        painter.setPen(pen);
        painter.drawLine(line.x1, line.y, line.x2, line.y);
    }
}
