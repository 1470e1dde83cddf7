#include "cdr/SimChart.h"

#include <QImage>
#include <QtTest>

namespace {

constexpr double TwipsPerPixel = 15.0;

// The pixel of the chart at a point given in twips.
QRgb pixelAt(const QImage &image, int x, int y)
{
    return image.pixel(int(x / TwipsPerPixel), int(y / TwipsPerPixel));
}

} // namespace

class TstSimChart : public QObject
{
    Q_OBJECT

private slots:
    // Each slot's lines are drawn in that slot's own colour, whichever slot it is.
    void aLineHasTheColourOfItsSlot_data()
    {
        QTest::addColumn<int>("slot");
        for (int slot = 1; slot <= SimChartModel::Slots; ++slot)
            QTest::newRow(qPrintable(QStringLiteral("slot %1").arg(slot))) << slot;
    }

    void aLineHasTheColourOfItsSlot()
    {
        QFETCH(int, slot);
        const SimChart::Colours colours{QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 220),
                                        QColor(180, 140, 0)};
        // Port 5 from 08:30 to 17:15.
        const SimChartModel::Line line = SimChartModel::interval(5, slot, "08:30", "17:15");
        SimChart chart;
        chart.draw({line}, colours);
        const QImage image = chart.grab().toImage();
        const int middle = (line.x1 + line.x2) / 2;
        QCOMPARE(QColor(pixelAt(image, middle, line.y)), colours.at(slot - 1));
        // Past the line's end the chart stays white.
        QCOMPARE(QColor(pixelAt(image, line.x2 + 100, line.y)), QColor(Qt::white));
    }
};

QTEST_MAIN(TstSimChart)
#include "tst_simchart.moc"
