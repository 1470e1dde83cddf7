/*
 * Drives the SIM settings frame from record to screen and from screen to gateway. Panel holds the
 * bare frame with a console and a scripted prompter, and its tests fill records and call showSim()
 * or showGroup(). LinkedPanel adds an emulated gateway, so reads fill the records and writes can
 * be compared with the lines received. Page puts the main page over a small tree, and Shell runs
 * the real window. The first tests cover display and editing, the later ones writing, refreshing
 * and node clicks. Jobs run through the event loop, so those tests wait for a visible result
 * before they compare.
 */
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "GroupRows.h"
#include "PanelRecorder.h"
#include "PumpNotices.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "WindowShell.h"
#include "controls/common/GroupTreeView.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/pages/MainPage.h"
#include "mainwin/pages/SimPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Milliseconds allowed for whole read and write jobs, in place of the five seconds that QTest
// waits by default.
constexpr int JobTimeOut = 20000;
// The backgrounds expected of BCCH fields: white while open for typing, grey while closed.
const QColor White(255, 255, 255);
const QColor Grey(224, 224, 224);

// The SIM frame on its own, prepared as at start-up.
struct Panel
{
    Panel()
    {
        // Attached before anything else runs, so that messages end up in the prompter's boxes
        // list, where the tests count and read them.
        console.prompter.attach(prompter);
        panel.prepare();
    }

    SimRec &sim(int board, int position, int slot)
    {
        return console.data.Gateway.sim(board, position, slot);
    }
    ModuleRec &module(int board, int position)
    {
        return console.data.Gateway.module(board, position);
    }
    // Finds a control by its object name. A wrong name or type stops the whole run with that name
    // in the message, so callers can use the pointer without checking it.
    template <typename T> T *child(const QString &name) const
    {
        T *found = panel.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QString text(const QString &name) const { return child<QLineEdit>(name)->text(); }
    QString entry(const QString &name) const { return child<QComboBox>(name)->currentText(); }
    QString caption() const { return child<QLabel>("lblSimCaption")->text(); }
    bool ticked(const QString &name) const { return child<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString &name) const { return child<QWidget>(name)->isEnabled(); }
    // Asks for the control's own hidden flag. isVisible() would be false for each control here as
    // long as the page around it isn't on screen.
    bool shown(const QString &name) const { return !child<QWidget>(name)->isHidden(); }
    QColor base(const QString &name) const
    {
        return child<QWidget>(name)->palette().color(QPalette::Base);
    }
    // Gives the index of the chosen BCCH option, or -1 while none is chosen, which is the state
    // after start-up.
    int option() const
    {
        for (int i = 0; i < 3; ++i) {
            if (ticked("optBcchLock" + QString::number(i)))
                return i;
        }
        return -1;
    }
    // Fills values that differ from those of an empty record, so that a test can show one SIM
    // first and then see whether something of it stays behind on the next.
    static void fillGeneral(SimRec &rec)
    {
        rec.PhoneNumber = QStringLiteral("5550100");
        rec.PIN = QStringLiteral("1234");
        rec.CallerID = QStringLiteral("2");
        rec.CallMinutes = QStringLiteral("300");
    }
    void setText(const QString &name, const QString &text)
    {
        child<QLineEdit>(name)->setText(text);
    }
    // Group 05 holds ports 1 and 7 in the saved table, with their SIMs; group 12 the same.
    void saveMembers(const QString &group)
    {
        ItemTable &saved = console.groups.SavedGroupTable;
        saved.Items = {row("GRP", group, "GRP" + group, "Group " + group)};
        // Keys are board and position with four ports to a board, so "23" is port (2 - 1) * 4 + 3
        // = 7. The PRT key ties the rows to their group.
        saved.Items << portRows("11", "Port 1", "PRT" + group)
                    << portRows("23", "Port 7", "PRT" + group);
        // The table carries its own row count, which has to match the rows just put in.
        saved.Count = int(saved.Items.size());
    }

    ScriptedPrompter prompter;
    Console console;
    QWidget page;
    // Declared last, so it is destroyed before its parent page. The other way round, the page
    // would try to delete a child that was not created with new. It also needs the console to
    // exist first.
    SimPanel panel{console, &page};
};

// The console linked to the emulated gateway over TCP or the pty, with the frame.
struct LinkedPanel : Panel
{
    LinkedPanel() { recordConnectPanel(console.strip.run(), panels); }

    bool connect(bool pty = false)
    {
        return pty ? connectOverPty(console.link, gateway)
                   : connectToEmulator(console.link, gateway);
    }
    // The port's module and one SIM read, then the SIM shown.
    bool read(int port, int slot)
    {
        const QString key = EmulatedSettings::portKey(port);
        const QString description = "Port " + QString::number(port);
        // The module is asked for before the SIM, because the frame depends on the port's module
        // kind when it is filled.
        console.readPump.startRead(
            {{"R_MOD" + key, description}, {"R_SIM" + key + QString::number(slot), description}});
        const int board = key[0].digitValue(), position = key[1].digitValue();
        // The caller ID is empty in a record that was never read, so a value there shows that the
        // answer has arrived. For a SIM read before, this wait ends at once and the loading bar is
        // what counts.
        if (!QTest::qWaitFor([&] { return !sim(board, position, slot).CallerID.isEmpty(); }))
            return false;
        if (!QTest::qWaitFor([&] { return !console.loadingBar.run().isVisible(); }))
            return false;
        // Shown after both waits, since showSim() fills the controls from the record as it is at
        // that moment.
        panel.showSim({board, position, slot});
        return true;
    }
    bool writeDone() { return !console.strip.run().writeJobActive(); }
    // Presses the write button and waits for the job to end. A true result says nothing about
    // success: a refused page starts no job and counts as done too, so callers look at the
    // received lines or the boxes.
    bool write()
    {
        // Drops the lines of earlier reads, so that receivedLines() holds this write alone.
        gateway.clearReceived();
        panel.cmdWriteSIM_Click();
        return QTest::qWaitFor([this] { return writeDone(); }, JobTimeOut);
    }

    GatewayEmulator gateway;
    QStringList panels;
};

// The real main window with the SIM frame's caption and the loading bar at hand.
struct Shell : WindowShell
{
    QString caption() const { return child<QLabel>("lblSimCaption")->text(); }
    bool loading() { return console.loadingBar.run().isVisible(); }
};

// The main page over a tree of the given node keys, linked to the emulated gateway.
struct Page
{
    explicit Page(const QStringList &keys)
    {
        console.prompter.attach(prompter);
        for (const QString &key : keys) {
            auto *item = new QTreeWidgetItem(tree, {key});
            // The key is stored as item data as well as being the visible text, so a node can be
            // identified without relying on its caption.
            item->setData(0, Qt::UserRole, key);
        }
    }
    // Makes the node with this key current. A key that isn't in the tree leaves the selection
    // alone, which the "no node" row of refresh uses with its empty key.
    void select(const QString &key)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (GroupTreeView::key(*it) == key)
                tree->setCurrentItem(*it);
        }
    }

    ScriptedPrompter prompter;
    Console console;
    GatewayEmulator gateway;
    // Must stand before page, which receives the pointer in its own initializer.
    QTreeWidget *tree = new QTreeWidget; // the page takes it over
    MainPage page{console, tree, nullptr};
};

} // namespace

class TstSimPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }

    // Start-up: the RSSI list from -111 db to -80 db on its first entry, and "Auto BCCH Lock"'s
    // fields, with no option chosen yet.
    void startUp()
    {
        Panel p;
        const auto *rssi = p.child<QComboBox>("cmbBcchRssi");
        // One entry per dB from -111 to -80, so entry i reads i - 111: entry 5 is -106. Stored
        // RSSI values are these indexes, which limits them to 0 to 31.
        QCOMPARE(rssi->count(), 32);
        QCOMPARE(rssi->itemText(0), QStringLiteral("-111 db"));
        QCOMPARE(rssi->itemText(5), QStringLiteral("-106 db"));
        QCOMPARE(rssi->itemText(31), QStringLiteral("-80 db"));
        QCOMPARE(rssi->currentIndex(), 0);
        QCOMPARE(p.option(), -1);
        for (const char *field : {"txtCelLock", "txtBcchTimer", "txtBcchNetID"}) {
            QCOMPARE(p.text(field), QStringLiteral("0"));
            QVERIFY(!p.enabled(field));
            QCOMPARE(p.base(field), Grey);
        }
        for (int i = 0; i < SimPanelValues::IncludeBoxes; ++i) {
            const auto *box = p.child<QCheckBox>("chkIncGrpSim" + QString::number(i));
            QVERIFY(box->isChecked());
            QVERIFY(!box->isTristate());
        }
        // Clearing the BCCH box must reach values() as state Cleared and leave its neighbour, the
        // time table box, alone.
        p.child<QCheckBox>("chkIncGrpSim3")->setChecked(false);
        QCOMPARE(p.panel.values().include[3], IncludeState::Cleared);
        QCOMPARE(p.panel.values().include[4], IncludeState::Set);
    }

    // A WaveCom SIM chooses its option from the record and the option sets the fields.
    void waveComBcch_data()
    {
        QTest::addColumn<QStringList>("record"); // cell lock, RSSI, timer, operator ID
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("shown"); // cell lock, timer, operator ID texts
        QTest::addColumn<int>("rssi");
        QTest::addColumn<bool>("lockOpen"); // txtCelLock enabled; the other three the reverse
        const auto row = [](const char *name, const QStringList &record, int option,
                            const QStringList &shown, int rssi, bool lockOpen) {
            QTest::newRow(name) << record << option << shown << rssi << lockOpen;
        };
        // RSSI, timer and operator ID are looked at before the lock: one of them other than 0
        // chooses option 1. Failing that, a lock other than 0 chooses option 0, and with nothing
        // set it is option 2.
        row("random by RSSI", {"0", "5", "0", "0"}, 1, {"0", "0", "0"}, 5, false);
        row("lock", {"100", "0", "0", "0"}, 0, {"100", "0", "0"}, 0, true);
        row("auto", {"0", "0", "0", "0"}, 2, {"0", "0", "0"}, 0, false);
        // Empty texts count as 0 for the choice but are shown as they are, not replaced by "0".
        row("never read", {"", "", "", ""}, 2, {"", "", ""}, 0, false);
        // Timer 60 wins over lock 100, yet the lock field still shows the stored 100 while it is
        // closed.
        row("random by timer keeps the lock shown", {"100", "0", "60", "0"}, 1, {"100", "60", "0"},
            0, false);
        row("random by operator", {"0", "0", "0", "26201"}, 1, {"0", "0", "26201"}, 0, false);
        // 40 is other than 0, so it chooses option 1, but the list has no such entry and stays on
        // its first one.
        row("RSSI above 31", {"0", "40", "0", "0"}, 1, {"0", "0", "0"}, 0, false);
        row("RSSI negative", {"0", "-3", "0", "0"}, 1, {"0", "0", "0"}, 0, false);
        row("RSSI not a number", {"0", "x", "0", "0"}, 2, {"0", "0", "0"}, 0, false);
        // The choice reads the leading number, 7, while the list position needs the whole text to
        // be a number; hence option 1 with entry 0. "x" has no leading number and counts as 0.
        row("RSSI with a tail", {"0", "7a", "0", "0"}, 1, {"0", "0", "0"}, 0, false);
        row("leading numbers", {"12abc", "0", "0", "0"}, 0, {"12abc", "0", "0"}, 0, true);
    }
    void waveComBcch()
    {
        QFETCH(QStringList, record);
        QFETCH(int, option);
        QFETCH(QStringList, shown);
        QFETCH(int, rssi);
        QFETCH(bool, lockOpen);
        Panel p;
        SimRec &rec = p.sim(2, 1, 2);
        rec.CellLock = record[0];
        rec.BcchRssi = record[1];
        rec.BcchTimer = record[2];
        rec.BcchNetID = record[3];
        p.panel.showSim({2, 1, 2});
        QCOMPARE(p.caption(), QStringLiteral("Port 5, SIM 2 Setting"));
        QCOMPARE(p.option(), option);
        QCOMPARE(
            (QStringList{p.text("txtCelLock"), p.text("txtBcchTimer"), p.text("txtBcchNetID")}),
            shown);
        QCOMPARE(p.child<QComboBox>("cmbBcchRssi")->currentIndex(), rssi);
        QCOMPARE(p.enabled("txtCelLock"), lockOpen);
        QCOMPARE(p.base("txtCelLock"), lockOpen ? White : Grey);
        // Taken from the option and not from lockOpen, because option 2 closes the lock field and
        // the other three together.
        const bool othersOpen = option == 1;
        for (const char *field : {"txtBcchTimer", "txtBcchNetID", "cmbBcchRssi"}) {
            QVERIFY2(p.enabled(field) == othersOpen, field);
            QVERIFY2(p.base(field) == (othersOpen ? White : Grey), field);
        }
        QCOMPARE(p.panel.shownKey(), QStringLiteral("SIM212"));
    }

    // A Siemens SIM shows only its operator ID and keeps the option chosen before; the hidden
    // fields take this SIM's own values, not those of the SIM shown before.
    void siemensBcch()
    {
        Panel p;
        p.sim(1, 1, 1).CellLock = QStringLiteral("100");
        // Kind "1" makes port 2 a Siemens port. Port 1 keeps its default kind and is handled as
        // WaveCom.
        p.module(1, 2).ModuleKind = QStringLiteral("1");
        SimRec &rec = p.sim(1, 2, 4);
        rec.CellLock = QStringLiteral("600");
        rec.BcchRssi = QStringLiteral("7");
        rec.BcchTimer = QStringLiteral("40");
        rec.BcchNetID = QStringLiteral("12");
        // The lock 100 of this SIM chooses option 0. It must survive the next showSim(), which
        // does not touch the option for a Siemens SIM.
        p.panel.showSim({1, 1, 1});
        p.panel.setBcchLockShown(false);
        p.panel.showSim({1, 2, 4});
        QCOMPARE(p.option(), 0);
        QCOMPARE(p.text("txtBcchNetID"), QStringLiteral("12"));
        QVERIFY(p.shown("txtBcchNetID"));
        QVERIFY(p.enabled("txtBcchNetID"));
        QCOMPARE(p.base("txtBcchNetID"), White);
        QCOMPARE(p.text("txtCelLock"), QStringLiteral("600"));
        QCOMPARE(p.text("txtBcchTimer"), QStringLiteral("40"));
        QCOMPARE(p.child<QComboBox>("cmbBcchRssi")->currentIndex(), 7);
        for (const char *hidden : {"optBcchLock0", "optBcchLock1", "optBcchLock2", "lblBCCH0",
                                   "lblBCCH1", "txtCelLock", "cmbBcchRssi", "txtBcchTimer"})
            QVERIFY2(!p.shown(hidden), hidden);
        // 32 is the first value past the end of the list, so the entry goes back to 0 and does not
        // stay on the 7 shown before.
        rec.BcchRssi = QStringLiteral("32");
        p.panel.showSim({1, 2, 4});
        QCOMPARE(p.child<QComboBox>("cmbBcchRssi")->currentIndex(), 0);
    }

    // The option handler, also for an option chosen again after its fields were edited.
    void optionHandler()
    {
        Panel p;
        p.child<QRadioButton>("optBcchLock1")->click();
        p.setText("txtBcchTimer", "90");
        p.child<QComboBox>("cmbBcchRssi")->setCurrentIndex(4);
        // A radio button that is already checked still reports a click. The handler runs again and
        // must not put the edited timer and RSSI back to their start values.
        p.child<QRadioButton>("optBcchLock1")->click();
        QCOMPARE(p.text("txtBcchTimer"), QStringLiteral("90"));
        QCOMPARE(p.text("txtCelLock"), QStringLiteral("0"));
        QCOMPARE(p.child<QComboBox>("cmbBcchRssi")->currentIndex(), 4);
        // Changing to the lock option resets what belongs to the other one: the timer 90 becomes
        // "0" and the RSSI entry 4 becomes 0. The second click below keeps the typed lock 120.
        p.child<QRadioButton>("optBcchLock0")->click();
        p.setText("txtCelLock", "120");
        p.child<QRadioButton>("optBcchLock0")->click();
        QCOMPARE(p.text("txtCelLock"), QStringLiteral("120"));
        QCOMPARE(p.text("txtBcchTimer"), QStringLiteral("0"));
        QCOMPARE(p.child<QComboBox>("cmbBcchRssi")->currentIndex(), 0);
        QVERIFY(p.enabled("txtCelLock"));
        p.child<QRadioButton>("optBcchLock2")->click();
        QCOMPARE(p.text("txtCelLock"), QStringLiteral("0"));
        QVERIFY(!p.enabled("txtCelLock"));
        // An index with no option behind it must pass without effect.
        p.panel.optBcchLock_Click(3);
        QCOMPARE(p.text("txtCelLock"), QStringLiteral("0"));
    }

    // Phone number and PIN as stored, the caller-ID mode only when it names an entry, the call
    // minutes as a plain number; nothing stays of the SIM shown before.
    void generalFields_data()
    {
        QTest::addColumn<QString>("callerId");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("shownMinutes");
        // The minutes are shown as a number, so leading zeros go: "00120" appears as "120".
        QTest::newRow("CLIR Show") << "2"
                                   << "00120"
                                   << "CLIR Show"
                                   << "120";
        QTest::newRow("CLIR Hide") << "1"
                                   << "59999"
                                   << "CLIR Hide"
                                   << "59999";
        QTest::newRow("never read") << ""
                                    << ""
                                    << "By network"
                                    << "0";
        QTest::newRow("not a mode") << "7"
                                    << "abc"
                                    << "By network"
                                    << "0";
        // "-1" is a number but names no entry, so the list falls back to "By network". Of "12x"
        // the leading 12 is used.
        QTest::newRow("negative") << "-1"
                                  << "12x"
                                  << "By network"
                                  << "12";
        // The caller ID is judged by its value and not its length, so a long row of zeros ending
        // in 1 is mode 1. "1e3" is read with its exponent and gives 1000.
        QTest::newRow("over-long") << "000000000000000000001"
                                   << "1e3"
                                   << "CLIR Hide"
                                   << "1000";
    }
    void generalFields()
    {
        QFETCH(QString, callerId);
        QFETCH(QString, minutes);
        QFETCH(QString, mode);
        QFETCH(QString, shownMinutes);
        Panel p;
        // SIM 1 of port 1 is filled and shown first. The second SIM has no PIN, so the empty PIN
        // field below proves that "1234" has not been left over.
        p.fillGeneral(p.sim(1, 1, 1));
        p.panel.showSim({1, 1, 1});
        SimRec &rec = p.sim(8, 4, 3);
        // The comma is shown unchanged; it matters when the page is written, not when it is
        // displayed.
        rec.PhoneNumber = QStringLiteral("+49 30,1");
        rec.CallerID = callerId;
        rec.CallMinutes = minutes;
        p.panel.showSim({8, 4, 3});
        QCOMPARE(p.caption(), QStringLiteral("Port 32, SIM 3 Setting"));
        QCOMPARE(p.text("txtPhoneNum"), QStringLiteral("+49 30,1"));
        QCOMPARE(p.text("txtPIN"), QString());
        QCOMPARE(p.entry("CmbCallID"), mode);
        QCOMPARE(p.text("txtCallMinutes"), shownMinutes);
        QCOMPARE(p.child<QLineEdit>("txtPIN")->echoMode(), QLineEdit::Password);
    }

    // An interval is switched on only with a time other than 00:00-00:00 and a weekday; the
    // weekday boxes take the record's flags last.
    void timeTableFromRecord_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("times");
        QTest::newRow("time and weekday")
            << "08:00"
            << "17:00" << QList<int>{5} << true << QStringList{"08:00", "17:00"};
        QTest::newRow("time without weekday")
            << "08:00"
            << "17:00" << QList<int>{} << false << QStringList{"00:00", "00:00"};
        // The interval stays off although it has weekdays, because 00:00 to 00:00 counts as no
        // time. Its flags still appear in the weekday boxes, which are closed.
        QTest::newRow("weekdays at midnight")
            << "00:00"
            << "00:00" << QList<int>{1, 2} << false << QStringList{"00:00", "00:00"};
        // The start 00:00 alone does not switch the interval off; the end 23:59 is enough to make
        // it count.
        QTest::newRow("whole day")
            << "00:00"
            << "23:59" << QList<int>{0, 6} << true << QStringList{"00:00", "23:59"};
        QTest::newRow("never read") << ""
                                    << "" << QList<int>{} << false << QStringList{"00:00", "00:00"};
    }
    void timeTableFromRecord()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<int>, days);
        QFETCH(bool, on);
        QFETCH(QStringList, times);
        Panel p;
        SimRec &rec = p.sim(1, 1, 2);
        rec.TimeFrom[1] = from;
        rec.TimeTo[1] = to;
        for (int d : days)
            rec.Days[1][d] = 1;
        // This neighbour has the same interval on, for the full week and with other times, so
        // whatever showSim() forgets to reset shows up on the second SIM.
        p.sim(1, 1, 1).TimeFrom[1] = QStringLiteral("06:00");
        p.sim(1, 1, 1).TimeTo[1] = QStringLiteral("07:00");
        p.sim(1, 1, 1).Days[1] = {1, 1, 1, 1, 1, 1, 1};
        p.panel.showSim({1, 1, 1});
        // Ticking a chkDayOfWkEnable box takes that weekday out of use, contrary to what its name
        // suggests; unticked means that the weekday can be chosen.
        p.child<QCheckBox>("chkDayOfWkEnable3")->click();
        p.panel.showSim({1, 1, 2});
        QCOMPARE(p.ticked("chkTimeIntEnable1"), on);
        QCOMPARE((QStringList{p.text("txtTimeIntFrom1"), p.text("txtTimeIntTo1")}), times);
        QCOMPARE(p.enabled("txtTimeIntFrom1"), on);
        SimPanelValues values = p.panel.values();
        for (int d = 0; d < 7; ++d) {
            // Compared for the switched-off rows too: values() reports the record's flags whether
            // the interval is on or not.
            QCOMPARE(values.days[1][d], days.contains(d));
            QVERIFY(!p.ticked("chkDayOfWkEnable" + QString::number(d)));
            // The weekday taken out for the SIM shown before is back in this SIM's intervals.
            QCOMPARE(p.enabled(QStringLiteral("chkSIMDayOfWk_2_%1").arg(d)), on);
        }
        QVERIFY(!p.ticked("chkTimeIntEnable0"));
    }

    // The operator's switches: an interval on takes the SIM's times or the whole day and ticks
    // every weekday in use; off empties it; a weekday taken out leaves every interval.
    void timeTableEditor()
    {
        Panel p;
        SimRec &rec = p.sim(1, 1, 1);
        // Times without a weekday leave the interval off when the SIM is shown, but the record
        // still offers them once the operator switches it on.
        rec.TimeFrom[2] = QStringLiteral("08:00");
        rec.TimeTo[2] = QStringLiteral("17:00");
        p.panel.showSim({1, 1, 1});
        const auto box = [&p](int interval, int day) {
            return p.child<QCheckBox>(
                QStringLiteral("chkSIMDayOfWk_%1_%2").arg(interval + 1).arg(day));
        };
        p.child<QCheckBox>("chkDayOfWkEnable0")->click(); // "Sa" out
        p.child<QCheckBox>("chkTimeIntEnable2")->click();
        QCOMPARE(p.text("txtTimeIntFrom2"), QStringLiteral("08:00"));
        QCOMPARE(p.text("txtTimeIntTo2"), QStringLiteral("17:00"));
        QVERIFY(!box(2, 0)->isChecked() && !box(2, 0)->isEnabled());
        for (int d = 1; d < 7; ++d)
            QVERIFY(box(2, d)->isChecked() && box(2, d)->isEnabled());
        // Interval 0 has no stored times, so switching it on gives the whole day, 00:00 to 23:59.
        p.child<QCheckBox>("chkTimeIntEnable0")->click();
        QCOMPARE(p.text("txtTimeIntFrom0"), QStringLiteral("00:00"));
        QCOMPARE(p.text("txtTimeIntTo0"), QStringLiteral("23:59"));

        p.child<QCheckBox>("chkDayOfWkEnable5")->click(); // "Mo" out
        for (int i = 0; i < 4; ++i)
            QVERIFY(!box(i, 5)->isChecked() && !box(i, 5)->isEnabled());
        // Putting the weekday back reopens its boxes in the intervals that are on, 0 and 2, but
        // does not tick them again: the earlier choice is lost.
        p.child<QCheckBox>("chkDayOfWkEnable5")->click();
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!box(i, 5)->isChecked());
            QCOMPARE(box(i, 5)->isEnabled(), i == 0 || i == 2);
        }

        // One day is cleared by hand before the interval goes off and on again. Afterwards days 1
        // to 6 are ticked, this one included, so switching on ignores earlier choices. Day 0 stays
        // out, because its own switch is still set.
        box(2, 3)->click();
        p.child<QCheckBox>("chkTimeIntEnable2")->click();
        QCOMPARE(p.text("txtTimeIntFrom2"), QStringLiteral("00:00"));
        QCOMPARE(p.text("txtTimeIntTo2"), QStringLiteral("00:00"));
        QVERIFY(!p.enabled("txtTimeIntFrom2"));
        for (int d = 0; d < 7; ++d)
            QVERIFY(!box(2, d)->isChecked() && !box(2, d)->isEnabled());
        p.child<QCheckBox>("chkTimeIntEnable2")->click();
        for (int d = 1; d < 7; ++d)
            QVERIFY(box(2, d)->isChecked());
        QVERIFY(!box(2, 0)->isChecked());
    }

    // A group slot hides the BCCH lock but the operator ID, empties the lock fields so that the
    // lock of the SIM shown before never reaches the members, and names its members.
    void groupPanel()
    {
        Panel p;
        SimRec &rec = p.sim(1, 1, 1);
        p.fillGeneral(rec);
        rec.CellLock = QStringLiteral("100");
        rec.BcchNetID = QStringLiteral("5");
        p.panel.showSim({1, 1, 1});
        p.saveMembers("12");
        // The first two numbers are the digits of the group and the third is the slot: 1, 2, 3
        // means group 12, slot 3, with the key SMM123.
        p.panel.showGroup({1, 2, 3});
        QCOMPARE(p.caption(), QStringLiteral("Groups 12 Sim 3 - Ports : 1, 7,  Setting"));
        for (const char *hidden : {"optBcchLock0", "optBcchLock1", "optBcchLock2", "lblBCCH0",
                                   "lblBCCH1", "txtCelLock", "cmbBcchRssi", "txtBcchTimer"})
            QVERIFY2(!p.shown(hidden), hidden);
        QVERIFY(p.shown("txtBcchNetID") && p.enabled("txtBcchNetID"));
        for (const char *empty : {"txtCelLock", "txtBcchTimer", "txtBcchNetID", "txtPhoneNum",
                                  "txtPIN", "txtCallMinutes"})
            QVERIFY2(p.text(empty).isEmpty(), empty);
        QCOMPARE(p.child<QComboBox>("cmbBcchRssi")->currentIndex(), 0);
        QCOMPARE(p.entry("CmbCallID"), QStringLiteral("By network"));
        QCOMPARE(p.panel.shownKey(), QStringLiteral("SMM123"));
        // With no times of its own to offer here, the group's interval starts as the whole day.
        p.child<QCheckBox>("chkTimeIntEnable3")->click();
        QCOMPARE(p.text("txtTimeIntFrom3"), QStringLiteral("00:00"));
        QCOMPARE(p.text("txtTimeIntTo3"), QStringLiteral("23:59"));
        // Group 05 is not in the saved table, so the caption has an empty port list. The number
        // loses its leading zero: 0 and 5 give 5.
        p.panel.showGroup({0, 5, 2});
        QCOMPARE(p.caption(), QStringLiteral("Groups 5 Sim 2 - Ports :  Setting"));
        p.panel.setBcchLockShown(true);
        QVERIFY(p.shown("txtCelLock") && p.shown("optBcchLock2"));
    }
    // Nothing leaves with the link down, for a frame never filled, or for a refused page; the
    // refused field gets the focus.
    void writesThatSendNothing()
    {
        LinkedPanel p;
        // This frame is filled, so the missing link is the reason for the message.
        p.panel.showSim({1, 1, 1});
        p.panel.cmdWriteSIM_Click();
        QCOMPARE(p.prompter.boxes.size(), 1);
        QCOMPARE(p.prompter.boxes[0].text, NotConnected);

        LinkedPanel fresh;
        QVERIFY(fresh.connect());
        fresh.gateway.clearReceived();
        // A frame on which nothing was shown has no SIM to write to. It returns without a message,
        // even with the link up.
        fresh.panel.cmdWriteSIM_Click();
        QVERIFY(fresh.prompter.boxes.isEmpty());
        // Keyboard focus exists in an active window alone, so the page has to be on screen before
        // focusWidget() can be compared.
        fresh.page.show();
        fresh.page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fresh.page));
        fresh.panel.showSim({1, 1, 1});
        fresh.setText("txtPIN", "12,34");
        fresh.panel.cmdWriteSIM_Click();
        // The PIN is corrected so that the next write gets past it and stops at the cell lock.
        fresh.setText("txtPIN", "1234");
        // Opens the lock field; while disabled it could not take the focus checked below.
        fresh.child<QRadioButton>("optBcchLock0")->click();
        fresh.setText("txtCelLock", "100,7");
        fresh.panel.cmdWriteSIM_Click();
        // 900 lies in the gap between 885 and 975, so it passes the search for commas and fails
        // the range check.
        fresh.setText("txtCelLock", "900");
        fresh.panel.cmdWriteSIM_Click();
        QCOMPARE(fresh.prompter.boxes.size(), 3);
        QCOMPARE(
            fresh.prompter.boxes[0].text,
            QStringLiteral("ERROR: ',' and line breaks are not allowed in the settings fields ."));
        QCOMPARE(fresh.prompter.boxes[0].title, QStringLiteral("Quorvex message"));
        QCOMPARE(fresh.prompter.boxes[2].text,
                 QStringLiteral("ERROR: BCCH Lock must to be in the ranges: 0-124 OR 512-885 OR "
                                "975-1024 "));
        QCOMPARE(QApplication::focusWidget(), fresh.child<QWidget>("txtCelLock"));
        QVERIFY(fresh.gateway.receivedLines().isEmpty());
    }

    // Empty time boxes of a table that is written are filled in on the panel, also when a
    // later check refuses the page.
    void timesFilledInOnRefusal()
    {
        LinkedPanel p;
        QVERIFY(p.connect());
        p.panel.showSim({1, 1, 1});
        p.child<QCheckBox>("chkTimeIntEnable1")->click();
        p.setText("txtTimeIntFrom1", "");
        p.setText("txtTimeIntTo1", "");
        // Interval 2 is switched off, but the whole table is written, so its empty start is filled
        // in as well.
        p.setText("txtTimeIntFrom2", "");
        // Too few minute digits in the last interval: this refuses the page after the other times
        // have been filled in.
        p.setText("txtTimeIntTo3", "08:5");
        p.gateway.clearReceived();
        p.panel.cmdWriteSIM_Click();
        QCOMPARE(p.prompter.boxes.size(), 1);
        QCOMPARE(p.prompter.boxes[0].text,
                 QStringLiteral("ERROR: 'Time table limit to' must to be Number in the format: "
                                "HH:MM "));
        QCOMPARE(p.text("txtTimeIntFrom1"), QStringLiteral("00:00"));
        QCOMPARE(p.text("txtTimeIntTo1"), QStringLiteral("23:59"));
        QCOMPARE(p.text("txtTimeIntFrom2"), QStringLiteral("00:00"));
        QVERIFY(p.gateway.receivedLines().isEmpty());
    }

    void writeIsTakenAndEchoed_data()
    {
        QTest::addColumn<bool>("pty");
        QTest::newRow("tcp") << false;
        QTest::newRow("pty") << true;
    }
    // The SIM read from the gateway is written back as edited; the gateway takes the line and
    // the record follows its echo.
    void writeIsTakenAndEchoed()
    {
        QFETCH(bool, pty);
        LinkedPanel p;
        EmulatedSettings &settings = p.gateway.settings();
        // Arguments are port, slot, field and value. Fields count from 0 in the order of the C_SIM
        // line after its key: 0 is the phone number, 6 to 9 the BCCH values, and 10 the first
        // interval's times.
        settings.setSimField(32, 3, 0, QStringLiteral("5550100"));
        QVERIFY(p.connect(pty));
        // The frame has to be filled from the gateway first, because the write sends each value on
        // it, not just the edited ones.
        QVERIFY(p.read(32, 3));
        QCOMPARE(p.caption(), QStringLiteral("Port 32, SIM 3 Setting"));
        QCOMPARE(p.text("txtPhoneNum"), QStringLiteral("5550100"));
        QVERIFY(p.ticked("chkTimeIntEnable0"));
        p.setText("txtPhoneNum", "5550199");
        p.setText("txtPIN", "4321");
        // The position in the list is the stored caller-ID mode, so entry 2 goes out as 2.
        p.child<QComboBox>("CmbCallID")->setCurrentIndex(2);
        p.setText("txtCallMinutes", "120");
        p.child<QRadioButton>("optBcchLock0")->click();
        p.setText("txtCelLock", "124");
        p.child<QCheckBox>("chkTimeIntEnable1")->click();
        p.setText("txtTimeIntFrom1", "08:00");
        p.setText("txtTimeIntTo1", "17:30");
        p.child<QCheckBox>("chkDayOfWkEnable6")->click(); // "Su" out
        QVERIFY(p.write());
        QVERIFY(p.panels.contains(QStringLiteral("send data to: Port 32 Sim 3")));
        // Port 32 is board 8, position 4, hence SIM843 for slot 3. With Sunday out, the mask is
        // 127 - 1 = 126 for both active intervals. 17:30 is sent as 3017, minutes first, and the
        // two unused intervals go out as 00000000 with mask 0.
        const QString line = QStringLiteral(
            "C_SIM843,5550199,4321,,2,120,,124,0,0,0,00005923,126,00083017,126,00000000,0,"
            "00000000,0,0,");
        QCOMPARE(p.gateway.receivedLines(), QStringList{line});
        QCOMPARE(settings.sim(32, 3).mid(0, 14),
                 (QStringList{"5550199", "4321", "", "2", "120", "", "124", "0", "0", "0",
                              "00005923", "126", "00083017", "126"}));
        // The record is compared separately from the gateway's settings: it holds times as HH:MM,
        // so the 3017 of the line has to come back as 17:30.
        const SimRec &rec = p.sim(8, 4, 3);
        QCOMPARE((QStringList{rec.PhoneNumber, rec.PIN, rec.CallerID, rec.CallMinutes, rec.CellLock,
                              rec.TimeFrom[1], rec.TimeTo[1]}),
                 (QStringList{"5550199", "4321", "2", "120", "124", "08:00", "17:30"}));
        QCOMPARE(rec.Days[1][6], quint8(0));
        QVERIFY(p.prompter.boxes.isEmpty());
    }

    // A refused write asks the pump's question; the record keeps what the gateway holds.
    void refusedWriteAsks()
    {
        LinkedPanel p;
        QVERIFY(p.connect());
        QVERIFY(p.read(32, 3));
        // Set after the read, so that the SIM arrives normally and the write alone is answered
        // with an error.
        p.gateway.settings().setReply(QStringLiteral("C_SIM"), EmulatedSettings::Reply::Error);
        p.setText("txtCallMinutes", "77");
        // The answer is laid down before the write, as the question comes up while the job runs
        // and nobody is there to reply. Cancel ends the job, and a second box then reports the
        // failure.
        p.prompter.answer({Prompter::Cancel});
        p.panel.cmdWriteSIM_Click();
        QTRY_COMPARE_WITH_TIMEOUT(p.prompter.boxes.size(), 2, JobTimeOut);
        QCOMPARE(p.prompter.boxes[0].title, QStringLiteral("Port 32 Sim 3"));
        QCOMPARE(p.prompter.boxes[0].buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(p.prompter.boxes[1].text,
                 QStringLiteral("Error: can't write data to : \r\nPort 32 Sim 3"));
        // 59999 is what the read brought in; the 77 typed on the frame must reach neither the
        // record nor the gateway.
        QCOMPARE(p.sim(8, 4, 3).CallMinutes, QStringLiteral("59999"));
        QCOMPARE(p.gateway.settings().sim(32, 3)[4], QStringLiteral("59999"));
    }

    // A Siemens SIM shown after a WaveCom SIM writes its own BCCH values.
    void siemensWritesItsOwnBcch()
    {
        LinkedPanel p;
        EmulatedSettings &settings = p.gateway.settings();
        settings.setSimField(1, 1, 6, QStringLiteral("100"));
        settings.setModuleKind(2, EmulatedSettings::Siemens);
        const QStringList own{"600", "7", "40", "12"};
        // Fields 6 to 9 are lock, RSSI, timer and operator ID. Each gets a value other than that
        // of port 1, so a mix-up of the two SIMs is visible.
        for (int field = 0; field < own.size(); ++field)
            settings.setSimField(2, 1, 6 + field, own[field]);
        QVERIFY(p.connect());
        QVERIFY(p.read(1, 1));
        QCOMPARE(p.text("txtCelLock"), QStringLiteral("100"));
        QVERIFY(p.read(2, 1));
        QVERIFY(p.write());
        const QStringList sent = p.gateway.receivedLines();
        QCOMPARE(sent.size(), 1);
        // After the split, the command key is entry 0, which moves each field up by one: field 6
        // is found at entry 7.
        QCOMPARE(sent[0].split(u',').mid(7, 4), own);
    }

    // A SIM group write after a SIM was shown carries lock "0" to every member's SIM of the
    // slot.
    void groupWriteCarriesLockZero()
    {
        LinkedPanel p;
        // SIM 2 of port 1 is both the SIM shown first and a member of the group, so its lock must
        // change from 100 to 0.
        p.gateway.settings().setSimField(1, 2, 6, QStringLiteral("100"));
        QVERIFY(p.connect());
        QVERIFY(p.read(1, 2));
        QCOMPARE(p.text("txtCelLock"), QStringLiteral("100"));
        p.saveMembers("05");
        p.panel.showGroup({0, 5, 2});
        // The group frame starts with this field empty, so the 0 expected at the end of the BCCH
        // entries is typed here.
        p.setText("txtBcchNetID", "0");
        QVERIFY(p.write());
        QVERIFY(p.panels.contains(QStringLiteral("send data to: Port 1")));
        const QStringList sent = p.gateway.receivedLines();
        // One line per member, ports 1 and 7, both for slot 2 of the group node.
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].startsWith(QLatin1String("C_SIM112,")));
        QVERIFY(sent[1].startsWith(QLatin1String("C_SIM232,")));
        for (const QString &line : sent)
            QCOMPARE(line.split(u',').mid(7, 4), (QStringList{"0", "0", "", "0"}));
        QCOMPARE(p.gateway.settings().sim(1, 2)[6], QStringLiteral("0"));

        // Group 06 has no rows in the saved table. The write stops with a message instead of
        // starting a job without lines.
        p.panel.showGroup({0, 6, 2});
        p.gateway.clearReceived();
        p.panel.cmdWriteSIM_Click();
        QCOMPARE(p.prompter.boxes.size(), 1);
        QCOMPARE(p.prompter.boxes[0].text, QStringLiteral("There is no ports in this group!!"));
        QCOMPARE(p.prompter.boxes[0].title, QStringLiteral("info"));
        QVERIFY(p.gateway.receivedLines().isEmpty());
    }

    // "Refresh" reads the selected port or SIM again; a group node or no node is refused.
    void refresh_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("bar");
        // The last digit of a SIM key is the slot and the two before it give the port: board 2,
        // position 3 is port 7. The loading bar names the port, not the SIM.
        QTest::newRow("SIM") << "SIM234"
                             << "R_SIM234"
                             << "Loading Port 7";
        QTest::newRow("port") << "MOD11"
                              << "R_MOD11"
                              << "Loading Port 1";
        QTest::newRow("CDMA port") << "CDM31"
                                   << "R_CDM31"
                                   << "Loading Port 9";
        QTest::newRow("no node") << ""
                                 << ""
                                 << "";
        for (const char *group : {"GRP01", "SMM011", "MDD01", "PRT01"})
            QTest::newRow(group) << group << ""
                                 << "";
    }
    void refresh()
    {
        QFETCH(QString, selected);
        QFETCH(QString, request);
        QFETCH(QString, bar);
        Page p({"MOD11", "CDM31", "SIM234", "GRP01", "SMM011", "MDD01", "PRT01"});
        // Pressed before the link is up: the missing link is reported ahead of the missing
        // selection.
        p.page.refreshSelectedNode();
        QCOMPARE(p.prompter.boxes.size(), 1);
        QCOMPARE(p.prompter.boxes[0].text, NotConnected);
        QVERIFY(connectToEmulator(p.console.link, p.gateway));
        p.select(selected);
        QCOMPARE(p.page.selectedNodeKey(), selected);
        // Goes through the button on the SIM frame, so its connection to the page is tested along
        // with the refresh itself.
        p.page.simPanel()->findChild<QPushButton *>(QStringLiteral("cmdSimRefresh"))->click();
        if (request.isEmpty()) {
            // The first box is the one from the unconnected attempt above, so a refusal adds the
            // second.
            QCOMPARE(p.prompter.boxes.size(), 2);
            QCOMPARE(p.prompter.boxes[1].text,
                     QStringLiteral("Please select first the port in the ports list."));
            QCOMPARE(p.prompter.boxes[1].title, QString());
            QCOMPARE(p.prompter.boxes[1].icon, Prompter::Icon::Information);
            QVERIFY(!p.console.loadingBar.run().isVisible());
            return;
        }
        // The bar is up as soon as the click returns, whereas the request leaves later, from the
        // event loop. value(0) gives an empty text until then, so the wait can poll it without
        // running past the end.
        QCOMPARE(p.console.loadingBar.run().text(), bar);
        QTRY_COMPARE_WITH_TIMEOUT(p.gateway.receivedLines().value(0), request, JobTimeOut);
    }

    // A kind of node the panel has no frame for changes neither frame.
    void unknownKind()
    {
        Page p({"SIM111"});
        // Shows a known kind first, so that there is a state to be kept when the unknown one
        // arrives.
        p.page.ShowData(QStringLiteral("SIM"), {1, 1, 1});
        p.page.ShowData(QStringLiteral("XYZ"), {1, 2, 3});
        QCOMPARE(p.page.simPanel()->shownKey(), QStringLiteral("SIM111"));
        QVERIFY(!p.page.simPanel()->isHidden());
        QVERIFY(p.page.portSlot()->isHidden());
    }

    // In the real window: an unread SIM is read at its click and shown in the SIM frame in
    // place of the port frame.
    void unreadSimClick()
    {
        Shell shell;
        shell.gateway.settings().setSimField(1, 1, 0, QStringLiteral("5550111"));
        QVERIFY(shell.connect());
        // Reads go on after the connection is made. They have to finish before the list is
        // cleared, or their lines would mix with the one expected from the click.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        shell.gateway.clearReceived();
        QVERIFY(shell.click(QStringLiteral("SIM111")));
        QTRY_COMPARE_WITH_TIMEOUT(shell.gateway.receivedLines(), QStringList{"R_SIM111"},
                                  JobTimeOut);
        QTRY_COMPARE_WITH_TIMEOUT(shell.caption(), QStringLiteral("Port 1, SIM 1 Setting"),
                                  JobTimeOut);
        QCOMPARE(shell.child<QLineEdit>("txtPhoneNum")->text(), QStringLiteral("5550111"));
        QVERIFY(shell.child<QWidget>("framSim")->isVisible());
        QVERIFY(!shell.child<QWidget>("portSlot")->isVisible());
        shell.gateway.clearReceived();
        // The second click finds the record filled and sends no request; the cleared list must
        // stay empty.
        QVERIFY(shell.click(QStringLiteral("SIM111")));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        QVERIFY(shell.gateway.receivedLines().isEmpty());
    }

    // A click on a SIM whose read is given up leaves the frame on the SIM it showed, and the
    // write goes there, not to the SIM selected.
    void writeAfterAGivenUpRead()
    {
        Shell shell;
        QVERIFY(shell.connect());
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        QVERIFY(shell.click(QStringLiteral("SIM111")));
        QTRY_COMPARE_WITH_TIMEOUT(shell.caption(), QStringLiteral("Port 1, SIM 1 Setting"),
                                  JobTimeOut);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        // From here on the gateway receives R_SIM requests but returns no lines, so the read of
        // the next SIM can't complete.
        shell.gateway.setAnswer(QStringLiteral("R_SIM"),
                                [](const QString &) { return QStringList(); });
        QVERIFY(shell.click(QStringLiteral("SIM112")));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(shell.prompter.boxes[0].text, CheckConnection);
        QCOMPARE(shell.caption(), QStringLiteral("Port 1, SIM 1 Setting"));
        // Removes the unanswered R_SIM requests, so that the count of one below is about the
        // write.
        shell.gateway.clearReceived();
        shell.child<QPushButton>("cmdWriteSIM")->click();
        // Compared right after the click: the strip names its target at once, and that is the SIM
        // in the caption, although the tree has moved on to SIM112.
        QCOMPARE(shell.console.strip.run().panelText(QStringLiteral("connect")),
                 QStringLiteral("send data to: Port 1 Sim 1"));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.console.strip.run().writeJobActive(), JobTimeOut);
        QCOMPARE(shell.gateway.receivedLines().size(), 1);
        QVERIFY(shell.gateway.receivedLines()[0].startsWith(QLatin1String("C_SIM111,")));
    }
    // The SIM frame at 1280 x 800 for a WaveCom SIM in BCCH Lock with a time table, and for a
    // Siemens SIM, after its port, with only the operator ID.
    void screenshots()
    {
        Shell shell;
        EmulatedSettings &settings = shell.gateway.settings();
        // Fourteen fields from the phone number on. Lock 100 chooses the lock option; mask 62 is
        // Monday to Friday from 08:00 to 17:30, and 65 is 64 + 1, Saturday and Sunday from 18:00
        // to 22:00.
        const QStringList waveCom{"5550100", "1234", "",  "2",        "00120", "",         "100",
                                  "0",       "0",    "0", "00083017", "62",    "00180022", "65"};
        for (int field = 0; field < waveCom.size(); ++field)
            settings.setSimField(1, 2, field, waveCom[field]);
        settings.setModuleKind(2, EmulatedSettings::Siemens);
        settings.setSimField(2, 1, 9, QStringLiteral("26201"));
        QVERIFY(shell.connect());
        shell.window->resize(1280, 800);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        QVERIFY(shell.click(QStringLiteral("SIM112")));
        QTRY_COMPARE_WITH_TIMEOUT(shell.caption(), QStringLiteral("Port 1, SIM 2 Setting"),
                                  JobTimeOut);
        // The caption alone is not enough: the picture is taken once the loading bar has gone, so
        // that it doesn't appear in it.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        saveGrab(*shell.window, QStringLiteral("simpanel-wavecom"));
        QVERIFY(shell.click(QStringLiteral("MOD12")));
        QTRY_COMPARE_WITH_TIMEOUT(shell.child<QLabel>("lblModCaption")->text(),
                                  QStringLiteral("GSM Port 2 Setting"), JobTimeOut);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        QVERIFY(shell.click(QStringLiteral("SIM121")));
        QTRY_COMPARE_WITH_TIMEOUT(shell.caption(), QStringLiteral("Port 2, SIM 1 Setting"),
                                  JobTimeOut);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), JobTimeOut);
        QVERIFY(shell.child<QLineEdit>("txtCelLock")->isHidden());
        // Showing the frames must not have forced the window larger than the size it was given.
        QCOMPARE(shell.window->size(), QSize(1280, 800));
        saveGrab(*shell.window, QStringLiteral("simpanel-siemens"));
    }
};

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(TstSimPanel)
#include "tst_simpanel.moc"
