/*
 * Checks a progress bar widget against the CoolProgressRun that feeds it: the caption and
 * percentage it reports and the pixels it paints. The tests drive the run by hand ticks, by a
 * directly set percentage or through real timers, then read the bar's values or a grabbed image. A
 * bar is either built on a run declared before it or, when none is passed, brings its own.
 */
#include "controls/common/CoolProgressBar.h"
#include "controls/common/CoolProgressRun.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

namespace {

const QColor Background(0xEA, 0xED, 0xF4);

// Renders the widget to an image without needing a window on screen, so that colours can be
// checked pixel by pixel.
QImage picture(CoolProgressBar &bar)
{
    return bar.grab().toImage();
}

} // namespace

class TstCoolProgressBar : public QObject
{
    Q_OBJECT

private slots:
    void showsWhatTheRunGivesOut()
    {
        CoolProgressRun run;
        CoolProgressBar bar(run);
        QCOMPARE(bar.caption(), QStringLiteral("CDR Progress"));
        QCOMPARE(bar.shownPercent(), 0);
        QCOMPARE(bar.size(), QSize(191, 54));

        // Four steps make 100 / 4 = 25 ticks per step. After 30 ticks, giving back one step leaves
        // 30 - 25 = 5.
        run.StartProgress(3, 1000, 4);
        for (int tick = 0; tick < 30; ++tick)
            run.tick(3);
        QCOMPARE(bar.shownPercent(), 30);
        run.giveBackStep();
        QCOMPARE(bar.shownPercent(), 5);
        run.EndProgress(3);
        QCOMPARE(bar.shownPercent(), 0);

        run.StartProgress(0, 100);
        QCOMPARE(bar.caption(), QStringLiteral("Please Wait..."));
        bar.setText(QStringLiteral("Loading ISDN   50%"));
        QCOMPARE(bar.caption(), QStringLiteral("Loading ISDN   50%"));
        QCOMPARE(bar.text(), QStringLiteral("Loading ISDN   50%"));
    }

    void ownRunTicksOnRealTimers()
    {
        CoolProgressBar bar;
        bar.run().StartProgress(0, 5);
        // The macro keeps the event loop turning while it waits; without that the 5 ms timer could
        // not fire.
        QTRY_VERIFY(bar.shownPercent() >= 3);
        bar.run().EndProgress(0);
        QCOMPARE(bar.shownPercent(), 0);
    }

    // The width is 25 units per percent and stops growing at 99: 98 * 25 = 2450 and 99 * 25 =
    // 2475, and both 100 and 150 give 2475 as well.
    void sectionGrowsWithThePercentage_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("width");
        QTest::newRow("0 empty") << 0 << 0;
        QTest::newRow("1") << 1 << 25;
        QTest::newRow("98") << 98 << 2450;
        QTest::newRow("99 full") << 99 << 2475;
        QTest::newRow("100 full") << 100 << 2475;
        QTest::newRow("beyond 100 full") << 150 << 2475;
    }

    void sectionGrowsWithThePercentage()
    {
        QFETCH(int, percent);
        QFETCH(int, width);
        QCOMPARE(CoolProgressBar::sectionWidth(percent), width);
    }

    void paintsTheSkin_data()
    {
        QTest::addColumn<QList<int>>("skins");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("colour");

        const QColor blueRow5(0x9C, 0xC5, 0xEF);
        const QColor redRow7(0xEF, 0x7B, 0x7B);
        QTest::newRow("empty bar shows the background")
            << QList<int>{0} << 0 << QPoint(40, 20) << Background;
        QTest::newRow("blue skin") << QList<int>{0} << 50 << QPoint(40, 18) << blueRow5;
        QTest::newRow("red skin") << QList<int>{2} << 50 << QPoint(40, 20) << redRow7;
        QTest::newRow("bar ends with the percentage")
            << QList<int>{2} << 10 << QPoint(60, 20) << Background;
        QTest::newRow("full bar reaches the right cap")
            << QList<int>{0} << 100 << QPoint(185, 18) << blueRow5;
        // Skin 7 is set after skin 2 and must be ignored, so the red picture stays.
        QTest::newRow("skin out of range keeps the pictures")
            << QList<int>{2, 7} << 50 << QPoint(40, 20) << redRow7;
        QTest::newRow("empty custom skin shows nothing")
            << QList<int>{4} << 50 << QPoint(40, 20) << Background;
    }

    void paintsTheSkin()
    {
        QFETCH(QList<int>, skins);
        QFETCH(int, percent);
        QFETCH(QPoint, pixel);
        QFETCH(QColor, colour);
        CoolProgressRun run;
        CoolProgressBar bar(run);
        // Skins are set in list order, so a later one meets the state the earlier one left.
        for (int skin : skins)
            bar.setSkin(skin);
        run.SetProgress(percent);
        QCOMPARE(picture(bar).pixelColor(pixel), colour);
    }

    void customSkinIsShown()
    {
        CoolProgressRun run;
        CoolProgressBar bar(run);
        // The section is only 3 pixels wide, yet the pixel at x 40 must be green: it has to cover
        // the bar's length, not be drawn just once.
        QPixmap section(3, 12);
        section.fill(Qt::darkGreen);
        bar.setSkinCustomSection(section);
        bar.setSkin(CoolProgressBar::CustomSkin);
        run.SetProgress(50);
        QCOMPARE(picture(bar).pixelColor(40, 20), QColor(Qt::darkGreen));
    }

    // A picture for a reviewer to look at, next to the test in the build folder.
    void grabsToAPicture()
    {
        CoolProgressRun run;
        CoolProgressBar bar(run);
        bar.setSkin(1);
        bar.setText(QStringLiteral("Loading ISDN   60%"));
        run.SetProgress(60);
        const QImage image = picture(bar);
        QCOMPARE(image.size(), QSize(191, 54));

        // The caption is drawn: its line holds more than its background.
        bool captionDrawn = false;
        // Both loops stop at the first pixel that differs from the caption's background.
        for (int x = 2; x < 189 && !captionDrawn; ++x) {
            for (int y = 38; y < 51 && !captionDrawn; ++y)
                captionDrawn = image.pixelColor(x, y) != bar.TextBackColor();
        }
        QVERIFY(captionDrawn);

        const QString file =
            QDir(QCoreApplication::applicationDirPath()).filePath("coolprogressbar.png");
        QVERIFY(image.save(file));
        QVERIFY(QFileInfo(file).size() > 0);
    }
};

// QTEST_MAIN supplies the application object that must exist before a widget is built.
QTEST_MAIN(TstCoolProgressBar)
#include "tst_coolprogressbar.moc"
