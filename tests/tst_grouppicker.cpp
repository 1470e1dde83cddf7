/*
 * Tests the dialog in which the operator picks a port group. One small table feeds the tests:
 * init() refills it before each of them, and shown() fetches the dialog and opens it without
 * blocking. choose() and click() then stand in for the operator, and the answer is read from
 * sGroupName once the dialog has closed. instance() hands out one shared dialog, so cleanup()
 * hides it again and state from an earlier showing could reach a later test.
 */
#include "GroupRows.h"
#include "Screenshots.h"
#include "controls/common/GroupTreeView.h"
#include "mainwin/frmSelectGroup.h"
#include "model/MGroupData.h"
#include "model/MGroupTable.h"

#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The key is made from the number, so "02" gives a row with the key "GRP02".
ItemRec groupRow(const QString &nn, const QString &name)
{
    return row(QStringLiteral("GRP"), nn, QStringLiteral("GRP") + nn, name);
}

QStringList captions(QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

class TstGroupPicker : public QObject
{
    Q_OBJECT

private:
    MGroupData m_data;
    // Has to stay declared after m_data, which it is built on: members are initialised in the
    // order of declaration.
    MGroupTable m_groups{m_data};
    QWidget m_owner;

    void setGroups(const QList<ItemRec> &rows)
    {
        // The table holds its row count apart from the list, so both are set together.
        m_groups.GroupTable.Items = rows;
        m_groups.GroupTable.Count = int(rows.size());
    }

    frmSelectGroup &shown()
    {
        frmSelectGroup &picker = frmSelectGroup::instance(m_groups, &m_owner);
        // open() returns at once, so a test can go on to click; exec() would block here.
        picker.open();
        return picker;
    }

    void click(frmSelectGroup &picker, const char *button)
    {
        picker.findChild<QPushButton *>(QLatin1String(button))->click();
    }

    void choose(frmSelectGroup &picker, const QString &key)
    {
        QTreeWidget *list = picker.groupList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (GroupTreeView::key(list->topLevelItem(i)) == key) {
                list->setCurrentItem(list->topLevelItem(i));
                return;
            }
        }
        // Reached when no row has the key. QFAIL leaves this helper only, so the calling test runs
        // on after the failure is recorded.
        QFAIL(qPrintable(key));
    }

private slots:
    void init()
    {
        // The middle row is a port that belongs to group 07. It stands between the two groups to
        // show that the list takes group rows alone and keeps their order.
        setGroups({groupRow(QStringLiteral("02"), QStringLiteral("Sales")),
                   row(QStringLiteral("GSM"), QStringLiteral("  "), QStringLiteral("MOD11"),
                       QStringLiteral("Port 1"), QStringLiteral("PRT07")),
                   groupRow(QStringLiteral("07"), QStringLiteral("Night shift"))});
    }

    void cleanup() { frmSelectGroup::instance(m_groups, &m_owner).hide(); }

    void listsTheGroupRowsInTableOrder()
    {
        frmSelectGroup &picker = shown();
        QCOMPARE(picker.windowTitle(), QStringLiteral("Select Group"));
        QCOMPARE(captions(picker.groupList()),
                 (QStringList{QStringLiteral("Sales"), QStringLiteral("Night shift")}));
        QCOMPARE(&frmSelectGroup::instance(m_groups, &m_owner), &picker);
    }

    void okGivesThePortsNodeOfTheChosenGroup()
    {
        frmSelectGroup &picker = shown();
        choose(picker, QStringLiteral("GRP07"));
        click(picker, "cmdOK");
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        // The answer is the key of the node that holds the group's ports: row "GRP07" is chosen,
        // "PRT07" comes back.
        QCOMPARE(picker.sGroupName, QStringLiteral("PRT07"));
    }

    void doubleClickActsAsOk()
    {
        frmSelectGroup &picker = shown();
        choose(picker, QStringLiteral("GRP02"));
        QTreeWidget *list = picker.groupList();
        emit list->itemDoubleClicked(list->currentItem(), 0);
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.sGroupName, QStringLiteral("PRT02"));
    }

    void okWithNothingChosenStaysOpen()
    {
        frmSelectGroup &picker = shown();
        click(picker, "cmdOK");
        // Groups are listed but none is current, so OK is refused. With an empty list, as in the
        // next test, OK closes the dialog.
        QVERIFY(picker.isVisible());
        QCOMPARE(picker.sGroupName, QString());
    }

    void okWithNoGroupsGivesNothing()
    {
        setGroups({});
        frmSelectGroup &picker = shown();
        QCOMPARE(picker.groupList()->topLevelItemCount(), 0);
        click(picker, "cmdOK");
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.sGroupName, QString());
    }

    void cancelAndTheCloseBoxGiveNothingAfterAChoice_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelAndTheCloseBoxGiveNothingAfterAChoice()
    {
        QFETCH(bool, closeBox);
        frmSelectGroup &picker = shown();
        choose(picker, QStringLiteral("GRP07"));
        if (closeBox)
            picker.close();
        else
            click(picker, "cmdCancel");
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.sGroupName, QString());
    }

    // A group created after the last showing appears, and the last result is forgotten.
    void eachShowingRebuildsTheListAndForgetsTheResult()
    {
        frmSelectGroup &first = shown();
        choose(first, QStringLiteral("GRP02"));
        click(first, "cmdOK");
        // The row is appended while the dialog is hidden, so it can be listed only if the next
        // showing reads the table again.
        m_groups.GroupTable.Items.append(groupRow(QStringLiteral("03"), QStringLiteral("Group 3")));
        ++m_groups.GroupTable.Count;
        frmSelectGroup &again = shown();
        QCOMPARE(again.sGroupName, QString());
        QCOMPARE(captions(again.groupList()).last(), QStringLiteral("Group 3"));
        QVERIFY(again.groupList()->selectedItems().isEmpty());
    }

    void execReturnsTheChoiceToItsCaller()
    {
        frmSelectGroup &picker = frmSelectGroup::instance(m_groups, &m_owner);
        // exec() blocks in its own event loop, so the clicks are queued first and run once that
        // loop has started.
        QTimer::singleShot(0, this, [&] {
            choose(picker, QStringLiteral("GRP07"));
            click(picker, "cmdOK");
        });
        picker.exec();
        QCOMPARE(picker.sGroupName, QStringLiteral("PRT07"));
    }

    void screenshot()
    {
        frmSelectGroup &picker = shown();
        choose(picker, QStringLiteral("GRP07"));
        saveGrab(picker, QStringLiteral("group_picker"));
    }
};

QTEST_MAIN(TstGroupPicker)
#include "tst_grouppicker.moc"
