/*
 * Drives the link control with simulated mouse and keys and checks its Click signal, its saved
 * properties and its automatic size. The control holds a label that leaves a narrow border free,
 * so the mouse cases press on either one and expect the same behaviour. Host is the parent window
 * and counts the keys that the link does not use itself.
 */
#include "controls/common/ctlHyperLink.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A window that counts the keys its link passes on.
struct Host : QWidget
{
    // The link becomes a child of the window, which deletes it. It measures 200 by 40, and the
    // release points further down are chosen against that size.
    Host() : link(new ctlHyperLink(this)) { link->setGeometry(10, 10, 200, 40); }
    // Qt offers a key event to the parent when a widget ignores it, so this count shows what the
    // link left unused.
    void keyPressEvent(QKeyEvent *) override { ++keysPassedOn; }

    ctlHyperLink *link;
    int keysPassedOn = 0;
};

} // namespace

class TstHyperLink : public QObject
{
    Q_OBJECT

private slots:
    void clicksOnTheLabelAndAroundIt()
    {
        Host host;
        host.link->setCaption(QStringLiteral("Select all ports"));
        host.show();
        QSignalSpy clicks(host.link, &ctlHyperLink::Click);
        QTest::mouseClick(host.link->label(), Qt::LeftButton);
        // The point (0, 0) lies on the border outside the label, so the control itself receives
        // this press.
        QTest::mouseClick(host.link, Qt::LeftButton, {}, QPoint(0, 0));
        QTest::mouseClick(host.link->label(), Qt::RightButton);
        // Two left clicks count, one on the label and one on the border; the right click raises
        // nothing.
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(host.link->cursor().shape(), Qt::PointingHandCursor);
        // Plain text keeps a caption that looks like markup from being rendered as such.
        QCOMPARE(host.link->label()->textFormat(), Qt::PlainText);
    }

    // A press on the label or around it that is released off the control, the way an
    // operator changes their mind, raises nothing; released back on it, it clicks.
    void releaseOffTheControlIsNoClick_data()
    {
        QTest::addColumn<bool>("onLabel");
        QTest::addColumn<QPoint>("release"); // from the control's top left corner
        QTest::addColumn<int>("clicks");
        QTest::newRow("label, off to the right") << true << QPoint(260, 10) << 0;
        QTest::newRow("label, above") << true << QPoint(20, -5) << 0;
        QTest::newRow("label, back on the label") << true << QPoint(30, 20) << 1;
        QTest::newRow("label, on the border") << true << QPoint(0, 0) << 1;
        QTest::newRow("border, off below") << false << QPoint(5, 60) << 0;
    }

    void releaseOffTheControlIsNoClick()
    {
        QFETCH(bool, onLabel);
        QFETCH(QPoint, release);
        QFETCH(int, clicks);
        Host host;
        host.resize(400, 200);
        host.link->setCaption(QStringLiteral("Unselect all ports"));
        host.show();
        // The window has to be on screen with its final geometry before positions are mapped
        // between the widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy spy(host.link, &ctlHyperLink::Click);
        QWidget *pressed = onLabel ? static_cast<QWidget *>(host.link->label()) : host.link;
        const QPoint at = onLabel ? host.link->label()->rect().center() : QPoint(0, 0);
        QTest::mousePress(pressed, Qt::LeftButton, {}, at);
        // The release goes to the widget that was pressed, as Qt does while a button is held down,
        // with the point translated to its coordinates. For (260, 10) it lies beyond the control's
        // width of 200, so no click is due.
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(host.link, release));
        QCOMPARE(spy.size(), clicks);
    }

    void enter_data()
    {
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("passedOn");
        QTest::newRow("default, Return") << true << int(Qt::Key_Return) << 1 << 0;
        QTest::newRow("default, keypad Enter") << true << int(Qt::Key_Enter) << 1 << 0;
        // Space is passed on even when the link is the default; just the two Enter keys trigger
        // it.
        QTest::newRow("default, space") << true << int(Qt::Key_Space) << 0 << 1;
        QTest::newRow("not default, Return") << false << int(Qt::Key_Return) << 0 << 1;
    }
    void enter()
    {
        QFETCH(bool, isDefault);
        QFETCH(int, key);
        QFETCH(int, clicks);
        QFETCH(int, passedOn);
        Host host;
        host.link->setDefault(isDefault);
        QSignalSpy spy(host.link, &ctlHyperLink::Click);
        QTest::keyClick(host.link, Qt::Key(key));
        QCOMPARE(spy.size(), clicks);
        QCOMPARE(host.keysPassedOn, passedOn);
    }

    void savedProperties()
    {
        ctlHyperLink link;
        link.setObjectName(QStringLiteral("ucLinkSelectPorts0"));
        const QVariantMap defaults = link.save();
        // The high bit marks a system colour. It makes the number negative as an int, so the
        // expected value is converted in the same way.
        QCOMPARE(defaults.value("BackColor").toInt(), int(0x8000000F));
        QCOMPARE(defaults.value("ForeColor").toInt(), int(0x8000000D));
        QCOMPARE(defaults.value("Enabled").toBool(), true);
        QCOMPARE(defaults.value("AutoSize").toBool(), false);
        QCOMPARE(defaults.value("Alignment").toInt(), 0);

        // No Caption is given, so the object name takes its place. Alignment 2 centres the text,
        // and 0x0000FF is red because red sits in the low byte.
        link.load({{"Alignment", 2}, {"ForeColor", 0x0000FF}});
        QCOMPARE(link.Caption(), QStringLiteral("ucLinkSelectPorts0"));
        QCOMPARE(link.label()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(link.label()->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        ctlHyperLink copy;
        // The link now differs from the defaults in alignment and colour, so a property that is
        // saved but not read back would make the two maps differ.
        copy.load(link.save());
        QCOMPARE(copy.save(), link.save());
    }

    void autoSizeFitsTheText()
    {
        ctlHyperLink link;
        link.load({{"Caption", "Unselect non group ports"}, {"AutoSize", true}});
        // One pixel of border on each side adds 2 to the label's width and height.
        QCOMPARE(link.size(), link.label()->sizeHint() + QSize(2, 2));
        QFont bigger = link.font();
        bigger.setPointSize(bigger.pointSize() * 2);
        // Changing the font must resize the control by itself, without another load.
        link.setFont(bigger);
        QCOMPARE(link.size(), link.label()->sizeHint() + QSize(2, 2));
    }
};

QTEST_MAIN(TstHyperLink)
#include "tst_hyperlink.moc"
