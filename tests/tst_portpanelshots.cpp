/*
 * Takes pictures of the port frame in the main window for each kind of display, with an emulated
 * gateway supplying the three ports. The ports are read once, and each ShowData then switches the
 * frame before the window is grabbed. Captions are compared along the way, but the images
 * themselves are only saved.
 */
#include "GroupRows.h"
#include "Screenshots.h"
#include "TestPaths.h"
#include "WindowShell.h"

#include <QLabel>
#include <QtTest>

namespace {

constexpr int JobTimeOut = 10000;

} // namespace

// The port frame on the main page of the connected main window, at 1280 x 800: a WaveCom GSM
// port, a Siemens port, a CDMA port and a port group with two members.
class TstPortPanelShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }

    void portPanels()
    {
        WindowShell shell;
        shell.gateway.settings().setModuleKind(2, EmulatedSettings::Siemens);
        shell.gateway.settings().setCdma(3, QStringLiteral("0521234567"));
        QVERIFY(shell.connect());
        Console &console = shell.console;
        FrmPRIGroups &window = *shell.window;
        window.resize(1280, 800);
        console.readPump.startRead(
            {{"R_MOD11", "Port 1"}, {"R_MOD12", "Port 2"}, {"R_MOD13", "Port 3"}});
        // Port 3 is the last in the queue, so its filled record means that the two before it have
        // had their turn.
        QTRY_VERIFY_WITH_TIMEOUT(!console.data.Gateway.module(1, 3).ModuleKind.isEmpty(),
                                 JobTimeOut);
        // A loading bar still on show would end up in the first picture.
        QTRY_VERIFY(!console.loadingBar.run().isVisible());
        const auto *caption = window.findChild<QLabel *>(QStringLiteral("lblModCaption"));

        window.ShowData(QStringLiteral("MOD"), {1, 1});
        QCOMPARE(caption->text(), QStringLiteral("GSM Port 1 Setting"));
        saveGrab(window, QStringLiteral("portpanel-gsm"));
        window.ShowData(QStringLiteral("MOD"), {1, 2});
        saveGrab(window, QStringLiteral("portpanel-siemens"));
        window.ShowData(QStringLiteral("CDM"), {1, 3});
        QCOMPARE(caption->text(), QStringLiteral("CDMA Port 3 Setting"));
        saveGrab(window, QStringLiteral("portpanel-cdma"));

        ItemTable &saved = console.groups.SavedGroupTable;
        saved.Items = {row("PRT", "03", "MOD11", "Port 1", "PRT03"),
                       row("PRT", "03", "MOD23", "Port 7", "PRT03")};
        saved.Count = int(saved.Items.size());
        window.ShowData(QStringLiteral("MDD"), {0, 3});
        QCOMPARE(caption->text(), QStringLiteral("Groups 3 Ports: 1, 7,  Setting"));
        saveGrab(window, QStringLiteral("portpanel-group"));
        // Comes last, over the group page: the fields keep what they showed and only the
        // missing-port caption and the disabled write differ.
        window.ShowData(QStringLiteral("ERR"), {3, 4});
        saveGrab(window, QStringLiteral("portpanel-missing"));
    }
};

QTEST_MAIN(TstPortPanelShots)
#include "tst_portpanelshots.moc"
