/*
 * Checks that the ucProgress strip mirrors a StatusStripRun. Each test creates the run first and
 * passes it to the strip, then changes the run and reads the strip's child widgets, or clicks its
 * buttons and reads the run. The children are looked up by object name, so those names are part of
 * what the tests rely on.
 */
#include "controls/common/ucProgress.h"
#include "link/StatusStripRun.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Samples the middle of the lamp picture, away from its edges. The name must belong to an existing
// QLabel, because the result of findChild is used without a null check.
QColor lampCentre(const ucProgress &strip, const char *name)
{
    const auto *lamp = strip.findChild<QLabel *>(name);
    const QImage image = lamp->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TstUcProgress : public QObject
{
    Q_OBJECT

private:
    static QString text(const ucProgress &strip, const char *name)
    {
        return strip.findChild<QLabel *>(name)->text();
    }

private slots:
    void showsTheInitialModel()
    {
        StatusStripRun run;
        ucProgress strip(run);
        QCOMPARE(text(strip, "connectText"), "Disconnected");
        QCOMPARE(strip.findChild<QWidget *>("connect")->toolTip(), "Disconnected");
        QVERIFY(!strip.findChild<QLabel *>("connectPicture")->pixmap().isNull());
        QCOMPARE(text(strip, "timeText"), "Time");
        QCOMPARE(text(strip, "readyText"), "Ready");
        QCOMPARE(strip.findChild<QToolButton *>("cmdPauseProgress")->toolTip(),
                 "Click to pause/play the progress");
        QCOMPARE(strip.findChild<QToolButton *>("cmdEndProgress")->toolTip(),
                 "Click to stop the progress");
        QCOMPARE(lampCentre(strip, "imOK"), QColor(0xff, 0xb0, 0x00));
        QCOMPARE(lampCentre(strip, "imWorking"), QColor(0xe0, 0x20, 0x20));
    }

    void followsTheRun()
    {
        StatusStripRun run;
        ucProgress strip(run);
        auto *bar = strip.findChild<QProgressBar *>("prStatus");
        run.StartProgress("write", 8, 3);
        // One tick of timer 3 advances the bar to 1 of 8. That is 12.5 percent, shown without its
        // fraction as 12%.
        run.tick(3);
        QCOMPARE(text(strip, "connectText"), "Sending Data...");
        QCOMPARE(text(strip, "readyText"), "12%");
        QVERIFY(!strip.findChild<QLabel *>("readyPicture")->pixmap().isNull());
        QCOMPARE(bar->maximum(), 8);
        QCOMPARE(bar->value(), 1);

        run.setPanelText("12:30:00", "time");
        QCOMPARE(text(strip, "timeText"), "12:30:00");

        // Starting this run clears what the write left behind: the ready text, its picture and the
        // bar value. The trailing blanks in the connect text are part of it and count in the
        // comparison.
        run.StartProgress("connected");
        QCOMPARE(text(strip, "connectText"), "Connected        ");
        QCOMPARE(text(strip, "readyText"), "");
        QVERIFY(strip.findChild<QLabel *>("readyPicture")->pixmap().isNull());
        QCOMPARE(bar->value(), 0);
        QCOMPARE(lampCentre(strip, "imOK"), QColor(0x20, 0xc0, 0x20));
        QCOMPARE(lampCentre(strip, "imWorking"), QColor(0xff, 0xb0, 0x00));
    }

    void gatewayTextStaysPlain()
    {
        StatusStripRun run;
        ucProgress strip(run);
        const QString description = "send data : <b>Port 1</b>";
        // Without a panel name the text goes to the connect panel. A QLabel left on automatic
        // format would render the tags as bold text, so the format has to be plain.
        run.setPanelText(description);
        auto *label = strip.findChild<QLabel *>("connectText");
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), description);
        QCOMPARE(strip.findChild<QWidget *>("connect")->toolTip(), description);
    }

    void buttonsReachTheRun()
    {
        StatusStripRun run;
        ucProgress strip(run);
        run.StartProgress("write", 3, 3);
        // The first click pauses and tags timer 3 with P; the second sets it running again.
        strip.findChild<QToolButton *>("cmdPauseProgress")->click();
        QCOMPARE(run.timerTag(3), "P");
        strip.findChild<QToolButton *>("cmdPauseProgress")->click();
        QVERIFY(run.timerRunning(3));
        strip.findChild<QToolButton *>("cmdEndProgress")->click();
        QVERIFY(!run.timerRunning(3));
        QCOMPARE(text(strip, "connectText"), "Disconnected");
        // Ending a run leaves the time panel empty; it does not bring back the initial "Time".
        QCOMPARE(text(strip, "timeText"), "");
    }

    void paints()
    {
        StatusStripRun run;
        ucProgress strip(run);
        strip.resize(700, 26);
        run.StartProgress("receive");
        run.tick(2);
        run.animate();
        const QPixmap shot = strip.grab();
        QVERIFY(!shot.isNull());
        const QString path = QCoreApplication::applicationDirPath() + "/ucprogress.png";
        // Reads the picture back from disk, so the folder of the test program has to be writable.
        QVERIFY(shot.save(path));
        const QImage image(path);
        QCOMPARE(image.size(), shot.size());
        // Something was painted: the picture is not one flat colour.
        const QRgb first = image.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; ++y) {
            for (int x = 0; x < image.width() && !varied; ++x)
                varied = image.pixel(x, y) != first;
        }
        QVERIFY(varied);
    }
};

QTEST_MAIN(TstUcProgress)
#include "tst_ucprogress.moc"
