#pragma once

#include "cdr/SimChartModel.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <array>

// The white chart of the statistics window: the hour and port grid with its labels and the
// note, and the interval lines of the day drawn last, each in the colour its SIM slot had when
// it was drawn. Everything is placed and painted in twips, 15 to a pixel. The grid and its
// captions never change, so they are painted once into a picture that every paint copies.
class SimChart : public QWidget
{
    Q_OBJECT

public:
    using Colours = std::array<QColor, SimChartModel::Slots>;
    // A text of the chart: the hour captions lblX(1..23), the port captions lblY(1..32) and the
    // note Label2, with its top left corner in twips.
    struct Caption
    {
        QString name;
        QString text;
        QPoint at;
    };

    explicit SimChart(QWidget *parent = nullptr);

    // Replaces what was drawn.
    void draw(const QList<SimChartModel::Line> &lines, const Colours &colours);
    const QList<SimChartModel::Line> &lines() const { return m_lines; }
    const Colours &lineColours() const { return m_colours; }
    const QList<Caption> &captions() const { return m_captions; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGrid(QPainter &painter) const;
    void paintCaptions(QPainter &painter) const;
    void paintLines(QPainter &painter) const;
    const QPixmap &background();

    QList<Caption> m_captions;
    QPixmap m_background;
    QList<SimChartModel::Line> m_lines;
    Colours m_colours;
};
