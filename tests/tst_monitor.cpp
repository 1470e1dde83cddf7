/*
 * Builds the monitor window, its legend dialog and its panels on a Console that no test here
 * connects, then checks what they show and store. Most tests make a Console first and a
 * frmSimStatus on it, click or feed status updates, and read the child widgets back. The lifecycle
 * test goes through MonitorHost instead, which decides when the window exists. The legend tests
 * put a scripted chooser in place of the real colour dialog and compare the settings file with the
 * MonitorColors object. The region tests use clsTransForm and RegionFile mostly without the
 * window, against a slow pixel-by-pixel model.
 */
#include "SettingsFile.h"
#include "TestPaths.h"
#include "controls/common/BarMode.h"
#include "controls/common/CoolProgressBar.h"
#include "controls/common/RegionFile.h"
#include "controls/common/clsTransForm.h"
#include "link/Console.h"
#include "monitor/BChannelPanel.h"
#include "monitor/CellPanel.h"
#include "monitor/ColourChooser.h"
#include "monitor/MonitorHost.h"
#include "monitor/PortCell.h"
#include "monitor/frmColorLegend.h"
#include "monitor/frmSimStatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>
#include <QtTest>

namespace {

// Collects the captions of labels, buttons and group boxes at every depth, since findChildren
// searches recursively. Hidden panels count too, so a text found here need not be on screen.
QStringList texts(const QWidget &window)
{
    QStringList found;
    for (const QLabel *label : window.findChildren<QLabel *>())
        found << label->text();
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        found << button->text();
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        found << box->title();
    return found;
}

// Answers the colour dialog with the colours queued, an invalid one for Cancel.
struct ScriptedChooser final : ColourChooser
{
    QColor choose(const QColor &initial, QWidget *) override
    {
        offered << initial;
        // With the queue empty the answer is an invalid colour, so a test that queues nothing
        // behaves as if the operator cancelled. The offered list still records the request.
        return answers.isEmpty() ? QColor() : answers.takeFirst();
    }
    QList<QColor> answers;
    QList<QColor> offered;
};

// Reads the four colour keys in the same order as DefaultColours, so the two lists can be compared
// whole.
QStringList storedColours()
{
    QStringList colours;
    for (const char *key : {"PORT_ACTIVE", "PORT_NOT_ACTIVE", "PORT_CONNECTED", "PORT_PROBLEM"})
        colours << SettingsFile::read("Colors", key);
    return colours;
}

// Matches the caption exactly and gives the first hit, or null when there is none. The tests use
// the result directly, so the caption they pass has to exist in the window.
QPushButton *button(const QWidget &window, const QString &text)
{
    for (QPushButton *candidate : window.findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// The defaults as stored, in the order active, not active, connected, problem. A value is red +
// 256 * green + 65536 * blue: 255 + 256 * 207 + 65536 * 16 = 1101823, which the legend offers as
// QColor(255, 207, 16).
const QStringList DefaultColours{"12251024", "12238992", "8840850", "1101823"};

// The shape as the region rules define it, one pixel run at a time: the size's rectangle less
// each run of the colour, in the picture's own corner.
QRegion runByRun(const QImage &picture, const QColor &colour, const QSize &size)
{
    // The region starts as the whole size, so where the picture is smaller than that, the area it
    // does not reach stays in the shape.
    QRegion region(QRect(QPoint(0, 0), size));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Comparing rgb() leaves alpha out, because that value is always opaque. A matching
            // pixel outside the size takes nothing away, which covers pictures larger than the
            // size.
            if (picture.pixelColor(x, y).rgb() == colour.rgb())
                region -= QRect(x, y, 1, 1);
        }
    }
    return region;
}

// White blotches of a few pixels on a dark picture, the same ones on every run.
QImage blotches(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(10, 20, 30));
    QRandomGenerator random(23);
    // One round for every twelve pixels: 90 x 70 gives 525 rounds. A round whitens one or two
    // pixels, since the second offset can be (0, 0).
    for (int i = 0; i < size.width() * size.height() / 12; ++i) {
        // The bounds leave room for the second pixel: x stops at width - 3 and the offset adds at
        // most 2, y stops at height - 2 and the offset adds at most 1. The size therefore needs a
        // width of at least 3 and a height of at least 2.
        const QPoint at(random.bounded(size.width() - 2), random.bounded(size.height() - 1));
        picture.setPixelColor(at, Qt::white);
        picture.setPixelColor(at + QPoint(random.bounded(3), random.bounded(2)), Qt::white);
    }
    return picture;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, with init called before every run.
class TstMonitor : public QObject
{
    Q_OBJECT

private slots:
    // Every test and every data row starts from a new program folder, so colours stored by one
    // cannot leak into the next and a test can check that no settings file was written.
    void init() { freshProgramFolder(); }

    void setUpTexts()
    {
        Console console;
        frmSimStatus monitor(console);
        QCOMPARE(monitor.windowTitle(), QString("Gateway Monitor"));
        QCOMPARE(monitor.size(), QSize(920, 669));
        const QStringList shown = texts(monitor);
        // The match is on the whole caption, so the runs of spaces and the blanks before the
        // colons are part of what is checked.
        for (const char *text :
             {"Legend", "Hide", "Refresh", "DTMF Dialer", "B-Ch Status", "System Status",
              "Com Port :", "Network  :", "ISDN Line :", "        #     Cause",
              "Total calls minute:", "Loading :", "Version of slave program :", "Gateway ESN:", ">",
              "<", "Close"})
            QVERIFY2(shown.contains(text), text);
        // The buttons are looked up by object name, so cmdColors and the other names used here
        // have to stay set on the widgets.
        const QPushButton *legend = monitor.findChild<QPushButton *>("cmdColors");
        QCOMPARE(legend->geometry(), QRect(377, 2, 72, 20));
        QCOMPARE(monitor.findChild<QPushButton *>("cmdDTMF")->geometry(), QRect(775, 2, 80, 20));
    }

    void portCellsAndResetButtons()
    {
        Console console;
        frmSimStatus monitor(console);
        // The samples fix a grid of four columns 222 pixels apart and eight rows 75 apart. Port 32
        // is the last column of the last row: x = 26 + 3 * 222 = 692 and y = 69 + 7 * 75 = 594.
        const QList<QPair<int, QPoint>> places{
            {1, {26, 69}}, {4, {692, 69}}, {5, {26, 144}}, {32, {692, 594}}};
        for (const auto &[port, place] : places)
            QCOMPARE(monitor.cell(port)->geometry(), QRect(place, QSize(217, 70)));
        for (int port = 1; port <= 32; ++port) {
            const PortCell &cell = *monitor.cell(port);
            // The same number as the default not-active colour, here as an unsigned value and not
            // as text.
            QCOMPARE(cell.back(), 12238992u);
            // The window is not shown in this test, so isVisible() would be false for all its
            // children. isHidden() asks about the widget's own state and still tells the two cases
            // apart.
            QVERIFY(cell.lblSimClick->isHidden());
            QCOMPARE(cell.tmrAnimation.interval(), 200);
            QVERIFY(!cell.tmrAnimation.isActive());
            QCOMPARE(cell.lblNetwork->text(), QString("NetID:"));
            QCOMPARE(cell.lblLimit->text(), QString("Count:"));
            QCOMPARE(cell.lblBCH->text(), QString("B-Ch #"));
            QCOMPARE(cell.lblStrengthDB->text(), QString("-"));
            QCOMPARE(cell.lblNetBCCH->text(), QString("BTS:"));
        }
        // The tag is a board digit and the first position of a port pair, two buttons to a board.
        // Button 3 carries 21, which is board 2 from position 1, and button 16 carries 83.
        QStringList tags;
        for (int k = 1; k <= 16; ++k) {
            QVERIFY(monitor.resetButton(k)->isHidden());
            tags << monitor.resetButton(k)->property("tag").toString();
        }
        QCOMPARE(tags, (QStringList{"11", "13", "21", "23", "31", "33", "41", "43", "51", "53",
                                    "61", "63", "71", "73", "81", "83"}));
    }

    // The port menu and controller reset buttons show their pressed picture only while the mouse
    // holds them down; a press that leaves the button shows the released picture again.
    void pressedPictures_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QColor>("released");
        QTest::addColumn<QColor>("pressed");
        // Each row names a colour found in the released picture but not in the pressed one, and
        // one for which the reverse holds, so counting two colours is enough to tell which picture
        // is painted.
        QTest::newRow("port menu") << true << QColor(210, 210, 210) << QColor(150, 150, 150);
        QTest::newRow("controller reset") << false << QColor(220, 40, 40) << QColor(140, 0, 0);
    }
    void pressedPictures()
    {
        QFETCH(bool, menu);
        QFETCH(QColor, released);
        QFETCH(QColor, pressed);
        Console console;
        frmSimStatus monitor(console);
        // The two buttons are reached through different members, so both are cast to their common
        // base. A failed cast gives null and stops the test at the check below.
        auto *target = menu ? qobject_cast<QAbstractButton *>(monitor.cell(6)->cmdResetLimit)
                            : qobject_cast<QAbstractButton *>(monitor.resetButton(3));
        QVERIFY(target);
        // The controller reset buttons start hidden and would stay so when the window appears, so
        // the target is shown explicitly first.
        target->show();
        monitor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        // Counts the pixels of exactly this colour in a fresh rendering. grab() paints the widget
        // on the spot, so the count follows the current state without waiting for a paint event.
        const auto shown = [target](const QColor &colour) {
            const QImage picture = target->grab().toImage();
            int count = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    count += picture.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
            return count;
        };
        QVERIFY(shown(released) > 0);
        QCOMPARE(shown(pressed), 0);
        const QPoint middle = target->rect().center();
        QTest::mousePress(target, Qt::LeftButton, {}, middle);
        QVERIFY(shown(pressed) > 0);
        QCOMPARE(shown(released), 0);
        QTest::mouseRelease(target, Qt::LeftButton, {}, middle);
        QVERIFY(shown(released) > 0);
        QCOMPARE(shown(pressed), 0);
        QTest::mousePress(target, Qt::LeftButton, {}, middle);
        // The move is built by hand to carry the left button as still held. QAbstractButton
        // ignores a move without it, and the press would then not notice that the mouse had left.
        QMouseEvent away(QEvent::MouseMove, QPointF(-20, -20),
                         target->mapToGlobal(QPointF(-20, -20)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &away);
        QCOMPARE(shown(pressed), 0);
        // Ends the press outside the button, so the mouse is not left held when the window is
        // destroyed.
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-20, -20));
    }

    void bChannelPanel()
    {
        Console console;
        frmSimStatus monitor(console);
        BChannelPanel &panel = *monitor.bchPanel();
        // At rest the panel sits mostly left of the window: it is 153 wide at x = -128, so a strip
        // of 25 pixels stays in view.
        QCOMPARE(panel.geometry(), QRect(-128, 69, 153, 616));
        // The arrays count from 0 while the captions count from 1. The label, the enable box and
        // the cause of a channel share one line, 16 pixels below the one before.
        for (int row = 0; row < 30; ++row) {
            QCOMPARE(panel.lblSTBBch[row]->text(), QString::number(row + 1));
            QCOMPARE(panel.lblSTBBch[row]->y(), 26 + 16 * row);
            QCOMPARE(panel.chkSTBEnable[row]->y(), 26 + 16 * row);
            QCOMPARE(panel.lblSTBCause[row]->y(), 26 + 16 * row);
        }
        // Clicking twice shows that the button sets a fixed position and does not toggle or add to
        // it. The hide button below is held to the same rule.
        for (int press = 0; press < 2; ++press) {
            panel.cmdOpenWindow->click();
            QCOMPARE(panel.x(), 10);
        }
        for (int press = 0; press < 2; ++press) {
            panel.cmdHideWindow->click();
            QCOMPARE(panel.x(), -128);
        }
        // Moved into window coordinates, the open button has to lie wholly within the visible
        // strip, or a closed panel could not be opened again.
        QVERIFY(QRect(0, 0, 25, 616).contains(panel.cmdOpenWindow->geometry().translated(-128, 0)));
    }

    void floatingPanelsCentredAndHidden()
    {
        Console console;
        frmSimStatus monitor(console);
        for (QWidget *panel :
             std::initializer_list<QWidget *>{monitor.messagePanel(), monitor.cellPanel(),
                                              monitor.dialerPanel(), monitor.progressBar()}) {
            // An odd difference has no exact centre: (920 - 393) / 2 is 263.5 for the dialer, so
            // either neighbouring pixel passes.
            QVERIFY(qAbs(panel->x() - (920 - panel->width()) / 2.0) <= 0.5);
            QVERIFY(qAbs(panel->y() - (669 - panel->height()) / 2.0) <= 0.5);
            QVERIFY(panel->isHidden());
        }
        QCOMPARE(monitor.dialerPanel()->size(), QSize(393, 262));
        QCOMPARE(monitor.cellPanel()->size(), QSize(321, 325));
        QCOMPARE(monitor.messagePanel()->size(), QSize(370, 207));
    }

    // The accepted range is 0 to 16777215, the largest 24-bit value, with both ends included.
    // Letters, a sign, a larger number or a leading blank make the window fall back to the default
    // for that key.
    void colours_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("active");
        QTest::newRow("black stays") << "0"
                                     << "0";
        QTest::newRow("a colour") << "255"
                                  << "255";
        QTest::newRow("the highest") << "16777215"
                                     << "16777215";
        QTest::newRow("letters") << "abc"
                                 << "12251024";
        QTest::newRow("negative") << "-1"
                                  << "12251024";
        QTest::newRow("too large") << "99999999"
                                   << "12251024";
        QTest::newRow("blank") << " 255"
                               << "12251024";
    }

    void colours()
    {
        QFETCH(QString, stored);
        QFETCH(QString, active);
        QVERIFY(SettingsFile::store("Colors", "PORT_ACTIVE", stored));
        // Taken after the test's own store, so the comparison at the end shows that loading leaves
        // even a refused value in the file as it was.
        const QStringList before = SettingsFile::stored();
        Console console;
        frmSimStatus monitor(console);
        QCOMPARE(monitor.colors().active, active);
        QCOMPARE(monitor.colors().notActive, QString("12238992"));
        QCOMPARE(monitor.colors().connected, QString("8840850"));
        QCOMPARE(monitor.colors().problem, QString("1101823"));
        QCOMPARE(SettingsFile::stored(), before);
    }

    void defaultColoursWriteNothing()
    {
        Console console;
        frmSimStatus monitor(console);
        QCOMPARE(monitor.colors(), MonitorColors::defaults());
        // The defaults live in memory until the legend saves them, so opening the monitor in a new
        // folder must not create the file.
        QVERIFY(!QFile::exists(AppPaths::settingsFile()));
    }

    // The host loads the window on the first update, hides it on the close box with its
    // panels, and a reset brings back a window in its set-up state.
    void lifecycle()
    {
        Console console;
        MonitorHost host(console);
        QVERIFY(!host.isLoaded());
        console.monitorCaptions->setClockCaptions({"12", "30", "00", "19/12/2026"});
        console.monitorCaptions->setSysStatus("caption");
        QVERIFY(!host.isLoaded());
        // Captions set while no window is loaded are dropped, not kept for later: they read back
        // empty, and the host stays unloaded.
        QCOMPARE(console.monitorCaptions->clockCaptions(), ClockCaptions{});

        // The first two fields are board and position, so 2 and 3 mean port (2 - 1) * 4 + 3 = 7.
        // Unlike the captions, a port status does load the window.
        console.monitor->UpdateSimStatus("ALR", {"2", "3", "1", "23"});
        QVERIFY(host.isLoaded());
        QCOMPARE(host.instance().cell(7)->lblMsg->text(), QString("REGISTERED"));
        console.monitorCaptions->setClockCaptions({"12", "30", "00", "19/12/2026"});
        QCOMPARE(console.monitorCaptions->clockCaptions().minute, QString("30"));

        host.show();
        frmSimStatus &shown = host.instance();
        QVERIFY(shown.isVisible());
        shown.cellPanel()->show();
        shown.dialerPanel()->show();
        shown.close();
        QVERIFY(!shown.isVisible());
        QVERIFY(shown.cellPanel()->isHidden());
        QVERIFY(shown.dialerPanel()->isHidden());
        // Closing only hides, so the host still hands out the same object, and the update that
        // follows reaches it while it is out of sight.
        QCOMPARE(&host.instance(), &shown);
        console.monitor->UpdateSimStatus("ALR", {"2", "3", "1", "4", "00001:00"});
        QCOMPARE(shown.cell(7)->lblMsg->text(), QString("MS CONNECTED"));
        host.show();
        QCOMPARE(shown.cell(7)->lblMsg->text(), QString("MS CONNECTED"));
        shown.findChild<QPushButton *>("cmdClose")->click();
        QVERIFY(!shown.isVisible());

        // The progress run belongs to the console and outlives the window. Unloading therefore has
        // to hide it and stop its timer, or it would go on running with no window.
        CoolProgressRun &bar = console.monitorBar.run();
        bar.setVisible(true);
        bar.StartProgress(BarMode::Refresh, 300, 32);
        host.unload();
        QVERIFY(!host.isLoaded());
        QVERIFY(!bar.isVisible());
        QVERIFY(!bar.timerEnabled(BarMode::Refresh));
        console.monitor->UpdateSimStatus("ALR", {"2", "4", "1", "40"});
        // An empty cell 7 shows that this is a new window without the old one's state. The update
        // fills in port 8 and loads the window without showing it.
        QCOMPARE(host.instance().cell(7)->lblMsg->text(), QString());
        QCOMPARE(host.instance().cell(8)->lblMsg->text(), QString("SIM ready"));
        QVERIFY(!host.instance().isVisible());
    }

    void legendDefaultAndSave()
    {
        for (const char *key : {"PORT_ACTIVE", "PORT_NOT_ACTIVE", "PORT_CONNECTED", "PORT_PROBLEM"})
            QVERIFY(SettingsFile::store("Colors", key, "65280"));
        MonitorColors colors = MonitorColors::load(AppPaths::settingsFile());
        ScriptedChooser chooser;
        frmColorLegend legend(colors, chooser);
        QCOMPARE(legend.swatch(0)->property("bgr").toString(), QString("65280"));
        button(legend, "Default")->click();
        // Default changes the dialog's swatches and leaves the shared MonitorColors alone. The
        // object and the file take the new values at Save.
        QCOMPARE(colors.active, QString("65280"));
        button(legend, "Save")->click();
        QCOMPARE(legend.result(), int(QDialog::Accepted));
        QCOMPARE(storedColours(), DefaultColours);
        QCOMPARE(colors, MonitorColors::defaults());
    }

    // Save writes all four keys even when nothing was changed and just one was stored before. The
    // stored 0 is a valid black and must not be replaced by the default.
    void legendSaveUnchangedWritesAllKeys()
    {
        QVERIFY(SettingsFile::store("Colors", "PORT_ACTIVE", "0"));
        MonitorColors colors = MonitorColors::load(AppPaths::settingsFile());
        ScriptedChooser chooser;
        frmColorLegend legend(colors, chooser);
        button(legend, "Save")->click();
        QCOMPARE(storedColours(), (QStringList{"0", "12238992", "8840850", "1101823"}));
    }

    void legendPicksAColour()
    {
        MonitorColors colors = MonitorColors::defaults();
        ScriptedChooser chooser;
        // The queue answers the two swatch clicks below in order: pure red for the first, then an
        // invalid colour that stands for Cancel.
        chooser.answers = {QColor(255, 0, 0), QColor()};
        frmColorLegend legend(colors, chooser);
        legend.swatch(3)->click();
        QCOMPARE(chooser.offered.first(), QColor(255, 207, 16));
        legend.swatch(1)->click(); // cancelled: the swatch keeps its colour
        QCOMPARE(legend.swatch(1)->property("bgr").toString(), QString("12238992"));
        button(legend, "Save")->click();
        QCOMPARE(SettingsFile::read("Colors", "PORT_PROBLEM"), QString("255"));
        QCOMPARE(colors.problem, QString("255"));
        QCOMPARE(colors.notActive, QString("12238992"));
    }

    void legendCancelChangesNothing()
    {
        MonitorColors colors = MonitorColors::defaults();
        // A value other than the default, so that a Default press reaching the shared colours too
        // early would show.
        colors.active = "255";
        ScriptedChooser chooser;
        frmColorLegend legend(colors, chooser);
        button(legend, "Default")->click();
        button(legend, "Cancel")->click();
        QCOMPARE(legend.result(), int(QDialog::Rejected));
        QCOMPARE(colors.active, QString("255"));
        QVERIFY(!QFile::exists(AppPaths::settingsFile()));
    }

    void legendButtonOpensTheLegend()
    {
        Console console;
        frmSimStatus monitor(console);
        ScriptedChooser chooser;
        chooser.answers = {QColor(0, 0, 255)};
        // Has to come before the swatch is clicked, or the click would go to the window's own
        // chooser and not to the scripted one.
        monitor.setColourChooser(chooser);
        monitor.findChild<QPushButton *>("cmdColors")->click();
        auto *legend = monitor.findChild<frmColorLegend *>();
        // The legend is modal, yet the click that opens it returns at once, so the test can go on
        // to operate it.
        QVERIFY(legend && legend->isVisible() && legend->isModal());
        QCOMPARE(legend->windowTitle(), QString("Color Legend"));
        legend->swatch(0)->click();
        button(*legend, "Save")->click();
        QCOMPARE(monitor.colors().active, QString("16711680"));
        // The cell still wears the not-active colour; saving a new active colour does not repaint
        // it.
        QCOMPARE(monitor.cell(1)->back(), 12238992u);
    }

    void regionFileRoundTrip()
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The left edge shifts from row to row, so no two neighbouring rows merge into one
        // rectangle. The 14 rows give 14 rectangles, and the file is 32 + 16 * 14 = 256 bytes
        // long.
        for (int y = 3; y < 17; ++y) {
            for (int x = 5 + y % 4; x < 30; ++x)
                picture.setPixelColor(x, y, QColor(10, 20, 30));
        }
        const QRegion region = clsTransForm::regionOf(picture, Qt::white, picture.size());
        QVERIFY(region.contains(QPoint(20, 10)));
        QVERIFY(!region.contains(QPoint(2, 2)));
        const QString path = QDir(freshProgramFolder()).filePath("cells.rgn");
        QString error;
        QVERIFY(RegionFile::SaveRegionDataToFile(region, path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 32 + 16 * region.rectCount());
        // Two little-endian 32-bit numbers, the header size 32 and the type 1. The damage test
        // below changes these same fields.
        QCOMPARE(bytes.left(8), QByteArray::fromHex("2000000001000000"));
        QCOMPARE(RegionFile::LoadRegionDataFromFile(path, &error), region);

        QWidget shaped;
        shaped.resize(40, 20);
        clsTransForm shaper;
        // The picture passed is empty, so the mask can come only from the saved file.
        QVERIFY(shaper.ShapeMe(shaped, {}, Qt::white, true, path, &error));
        QCOMPARE(shaped.mask(), region);
    }

    // Covers the real panel picture, pictures smaller and larger than the wanted size, and an
    // all-white one whose region is empty.
    void regionOfMatchesThePixels_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("cell panel")
            << CellPanel(nullptr).picture() << QSize(CellPanel::Width, CellPanel::Height);
        QTest::newRow("blotches") << blotches({90, 70}) << QSize(90, 70);
        QTest::newRow("picture smaller") << blotches({40, 30}) << QSize(60, 50);
        QTest::newRow("picture larger") << blotches({60, 50}) << QSize(40, 30);
        QImage white(20, 10, QImage::Format_RGB32);
        white.fill(Qt::white);
        QTest::newRow("all cut") << white << QSize(20, 10);
    }

    // The shape is exactly the pixels', in the form QRegion keeps, so a saved region file holds
    // the same rectangles; the same picture again gets the region already made for it.
    void regionOfMatchesThePixels()
    {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        const QRegion expected = runByRun(picture, Qt::white, size);
        const QRegion region = clsTransForm::regionOf(picture, Qt::white, size);
        QCOMPARE(region, expected);
        // The bytes depend on how the area is split into rectangles and on their order, so this is
        // compared as well as the region itself.
        QCOMPARE(RegionFile::toData(region), RegionFile::toData(expected));
        // copy() makes a separate image with equal pixels, so a match has to be found by content
        // and not by image identity.
        const QRegion again = clsTransForm::regionOf(picture.copy(), Qt::white, size);
        QCOMPARE(again, expected);
        // Equal pointers mean shared rectangle data. The first region is still alive, so its
        // address cannot have been reused.
        QCOMPARE(again.begin(), region.begin());
        // The same picture with another colour must not be given the region kept for white.
        QCOMPARE(clsTransForm::regionOf(picture, Qt::black, size),
                 runByRun(picture, Qt::black, size));
    }

    void regionFileRefusesDamage_data()
    {
        QTest::addColumn<QByteArray>("data");
        // The two squares overlap in height, so QRegion splits them into bands: two rectangles for
        // rows 0 to 4 and one for rows 5 to 9. That makes 32 + 3 * 16 = 80 bytes, and losing one
        // cuts into the last rectangle.
        const QByteArray sound = RegionFile::toData(QRegion(0, 0, 10, 10) + QRegion(20, 0, 5, 5));
        QTest::newRow("cut in the rectangles") << sound.left(sound.size() - 1);
        QTest::newRow("cut in the header") << sound.left(20);
        QTest::newRow("empty") << QByteArray();
        QByteArray size = sound;
        size[0] = 33;
        QTest::newRow("header size") << size;
        QByteArray type = sound;
        type[4] = 2;
        QTest::newRow("type") << type;
        QByteArray count = sound;
        // Byte 11 is the top byte of the little-endian count at offset 8. With 0x7F the count of 3
        // becomes 0x7F000003, still positive, but 16 times that no longer fits in 32 bits. With
        // 0xFF, as below, it is negative when read as signed.
        count[11] = char(0x7F);
        QTest::newRow("huge count") << count;
        QByteArray negative = sound;
        negative[11] = char(0xFF);
        QTest::newRow("negative count") << negative;
        // These bytes differ on every run. Data that happened to start with a valid header is too
        // unlikely to matter.
        QByteArray random(4000, Qt::Uninitialized);
        for (char &byte : random)
            byte = char(QRandomGenerator::global()->bounded(256));
        QTest::newRow("random") << random;
    }

    void regionFileRefusesDamage()
    {
        QFETCH(QByteArray, data);
        QString error;
        QVERIFY(!RegionFile::fromData(data, &error));
        // Every kind of damage gives the same message, so callers cannot tell the cases apart by
        // the text.
        QCOMPARE(error, QString("Unable to read region data in LoadRegionDataFromFile"));
    }

    void cellPanelIsShapedAndDragged()
    {
        Console console;
        frmSimStatus monitor(console);
        CellPanel &panel = *monitor.cellPanel();
        panel.show();
        QVERIFY(!panel.mask().isEmpty());
        const QPoint white(2, 2);
        const QPoint block = CellPanelLayout::blockRect(6).center();
        QVERIFY(!panel.mask().contains(white));
        QVERIFY(panel.mask().contains(block));
        QVERIFY(panel.mask().contains(panel.cmdAutoCell->geometry()));
        // A point cut out of the mask does not belong to the panel, so the window finds whatever
        // lies beneath it there.
        QVERIFY(monitor.childAt(panel.mapToParent(white)) != &panel);

        const QPoint start = panel.pos();
        const QPoint to = block + QPoint(30, 20);
        // Presses on a block, moves by (30, 20) with the button held, and releases. The points are
        // in the panel's own coordinates, so the panel has to move by the difference and not to
        // the point.
        const auto drag = [&](Qt::MouseButton button) {
            QTest::mousePress(&panel, button, {}, block);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), panel.mapToGlobal(QPointF(to)),
                             Qt::NoButton, button, {});
            QApplication::sendEvent(&panel, &move);
            QTest::mouseRelease(&panel, button, {}, to);
        };
        // The right button goes first, while the panel is still at its start, to show that it
        // drags nothing.
        drag(Qt::RightButton);
        QCOMPARE(panel.pos(), start);
        drag(Qt::LeftButton);
        QCOMPARE(panel.pos(), start + QPoint(30, 20));
    }

    // The window's bar has no visibility of its own here: it follows the console's run both ways.
    void barFollowsItsRun()
    {
        Console console;
        frmSimStatus monitor(console);
        console.monitorBar.run().setVisible(true);
        QVERIFY(!monitor.progressBar()->isHidden());
        console.monitorBar.run().setVisible(false);
        QVERIFY(monitor.progressBar()->isHidden());
    }
};

// Supplies main() with an application object for the widgets. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstMonitor)
#include "tst_monitor.moc"
