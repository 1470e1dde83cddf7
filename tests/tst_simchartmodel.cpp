/*
 * Checks how the SIM time tables of the gateway record become chart lines, and how legend colours
 * are stored as text. The data-driven slots hand one interval, weekday or colour text straight to
 * the functions under test, while two others fill a GatewayData and examine a day's complete list.
 * Expected positions are literal twip numbers, so a change of scale, row spacing or rounding shows
 * up here. The one test that writes a colour relies on the set-up made in initTestCase.
 */
#include "SettingsFile.h"
#include "TestPaths.h"
#include "cdr/LegendColours.h"
#include "cdr/SimChartModel.h"
#include "model/GatewayData.h"
#include "model/SettingsKeys.h"

#include <QtTest>

using SimChartModel::Line;
Q_DECLARE_METATYPE(SimChartModel::Line)

class TstSimChartModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }

    void interval_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // A Line holds x1, x2, the row's y and the slot. An hour is 350 twips, counted from 555,
        // so 08:30 gives 555 + 8.5 * 350 = 3530. Rows step by 245 per port and 50 per slot from
        // 605: port 5, slot 2 lies at 605 + 4 * 245 + 50 = 1635.
        QTest::addColumn<Line>("line");
        // 17:15 lies at 6592.5 twips: the half goes to the even neighbour.
        QTest::newRow("day shift") << 5 << 2 << "08:30"
                                   << "17:15" << Line{3530, 6592, 1635, 2};
        QTest::newRow("shorter than 5") << 1 << 1 << "8:30"
                                        << "" << Line{555, 555, 605, 1};
        QTest::newRow("from after to") << 32 << 4 << "22:00"
                                       << "06:00" << Line{8255, 2655, 8350, 4};
        // Two kinds of bad text end differently: fewer than five characters gives the origin 555,
        // while a longer text whose hour or minute can't be used gives 0.
        QTest::newRow("letters") << 1 << 3 << "ab:30"
                                 << "10:xy" << Line{0, 0, 705, 3};
        QTest::newRow("hour 24 and 25") << 2 << 1 << "24:00"
                                        << "25:10" << Line{0, 0, 850, 1};
        QTest::newRow("last minute") << 2 << 2 << "23:59"
                                     << "00:01" << Line{8949, 561, 900, 2};
        QTest::newRow("longer text") << 3 << 1 << "07:45:00"
                                     << "12:00x" << Line{3268, 4755, 1095, 1};
    }
    void interval()
    {
        QFETCH(int, port);
        QFETCH(int, slot);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Line, line);
        QCOMPARE(SimChartModel::interval(port, slot, from, to), line);
    }

    void dayDrawsOnlyItsIntervals()
    {
        GatewayData gateway;
        SimRec &sim = gateway.sim(2, 1, 2); // SIM 2 of port 5
        sim.TimeFrom[1] = QStringLiteral("08:30");
        sim.TimeTo[1] = QStringLiteral("17:15");
        sim.Days[1][SimChartModel::Monday] = 1;
        const QList<Line> monday = SimChartModel::dayLines(gateway, SimChartModel::Monday);
        // 32 ports by 4 slots by 4 intervals: an interval that isn't set still has its entry in
        // the list.
        QCOMPARE(monday.size(), 512);
        QCOMPARE(monday.count(Line{3530, 6592, 1635, 2}), 1);
        // Every other interval is a mark of length 0 at its row's start.
        for (const Line &line : monday) {
            if (line != Line{3530, 6592, 1635, 2})
                QCOMPARE(line.x1 + line.x2, 2 * SimChartModel::OriginX);
        }
        // Day 4 is Tuesday, since the record counts backwards from Saturday at 0 to Monday at 5,
        // with Sunday at 6. The interval has times but no flag for this day, so it shrinks to a
        // mark at 555.
        const QList<Line> tuesday = SimChartModel::dayLines(gateway, 4);
        QCOMPARE(tuesday.size(), 512);
        QVERIFY(tuesday.contains((Line{555, 555, 1635, 2})));
        QVERIFY(!tuesday.contains((Line{3530, 6592, 1635, 2})));
    }

    void fullRecordGivesEveryLine()
    {
        GatewayData gateway;
        for (SimRec &sim : gateway.Sim) {
            for (int k = 0; k < 4; ++k) {
                sim.TimeFrom[k] = QStringLiteral("%1:00").arg(k * 6, 2, 10, QLatin1Char('0'));
                sim.TimeTo[k] = QStringLiteral("%1:30").arg(k * 6 + 4, 2, 10, QLatin1Char('0'));
                sim.Days[k].fill(1);
            }
        }
        const QList<Line> lines = SimChartModel::dayLines(gateway, 6);
        QCOMPARE(lines.size(), 512);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(lines.first(), (Line{555, 2130, 605, 1}));
        // Port 32, slot 4, interval 3: 18:00 to 22:30.
        QCOMPARE(lines.last(), (Line{6855, 8430, 8350, 4}));
    }

    void daysAndTheirMaskBits_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bit");
        const QStringList names{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};
        const QList<int> bits{2, 4, 8, 16, 32, 64, 1};
        for (int place = 0; place < 7; ++place)
            QTest::newRow(qPrintable(names[place])) << place << names[place] << bits[place];
    }
    void daysAndTheirMaskBits()
    {
        QFETCH(int, place);
        QFETCH(QString, name);
        QFETCH(int, bit);
        const int day = SimChartModel::DayOrder.at(place);
        QCOMPARE(SimChartModel::dayName(day), name);
        QCOMPARE(SimChartModel::maskBit(day), bit);
    }

    void storedColourText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QTest::addColumn<unsigned>("colour");
        // Text that isn't a whole number from 0 to 0xFFFFFF falls back to the slot's own default
        // colour; "255x" is refused as a whole and not read as 255.
        QTest::newRow("empty") << "" << 1 << 0x0000FFu;
        QTest::newRow("negative") << "-1" << 2 << 0x00FF00u;
        QTest::newRow("letters") << "blue" << 3 << 0x00FFFFu;
        QTest::newRow("number then letters") << "255x" << 4 << 0xFF0000u;
        QTest::newRow("above 0xFFFFFF") << "16777216" << 1 << 0x0000FFu;
        QTest::newRow("fraction") << "12.5" << 1 << 0x0000FFu;
        QTest::newRow("largest") << "16777215" << 2 << 0xFFFFFFu;
        // Zero is a valid colour and must not be taken for a missing one.
        QTest::newRow("black") << "0" << 3 << 0u;
    }
    void storedColourText()
    {
        QFETCH(QString, text);
        QFETCH(int, slot);
        QFETCH(unsigned, colour);
        QCOMPARE(LegendColours::fromText(text, slot), colour);
    }

    void colourIsKeptInDecimal()
    {
        QVERIFY(LegendColours::write(3, 0x123456));
        QCOMPARE(SettingsFile::read(QStringLiteral("STA"), QStringLiteral("COL3")),
                 QStringLiteral("1193046"));
        QCOMPARE(LegendColours::read(3), 0x123456u);
        // COL4 was not written here, so slot 4 answers with its default, at index slot - 1.
        QCOMPARE(LegendColours::read(4), SettingsKeys::STA::ColourDefaults[3]);
    }
};

QTEST_GUILESS_MAIN(TstSimChartModel)
#include "tst_simchartmodel.moc"
