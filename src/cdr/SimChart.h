#pragma once

#include "cdr/SimChartModel.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <array>

class QLabel;

// The white chart of the statistics window: the hour and port grid with its labels and the
// note, and the interval lines of the day drawn last, each in the colour its SIM slot had when
// it was drawn. Everything is placed and painted in twips, 15 to a pixel.
class SimChart : public QWidget
{
    Q_OBJECT

public:
    using Colours = std::array<QColor, SimChartModel::Slots>;

    explicit SimChart(QWidget *parent = nullptr);

    // Replaces what was drawn.
    void draw(const QList<SimChartModel::Line> &lines, const Colours &colours);
    const QList<SimChartModel::Line> &lines() const { return m_lines; }
    const Colours &lineColours() const { return m_colours; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label(const QString &name, const QString &text, int left, int top, int width);
    void paintGrid(QPainter &painter) const;
    void paintLines(QPainter &painter) const;

    QList<SimChartModel::Line> m_lines;
    Colours m_colours;
};
