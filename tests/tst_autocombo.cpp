/*
 * Drives an AutoCombo the way a user would, by setting text, pressing keys and clicking its
 * button, then checks what it shows and what has reached the history file. The helpers at the top
 * fill the slots ip0 to ip5 and read them back through an XmlSettings of their own, so a stored
 * result is not taken from the box itself. History has to be in the file before INIT, which loads
 * it. Tests that look at the list give the box a parent window, because the list is searched for
 * there.
 */
#include "TestPaths.h"
#include "controls/common/AutoCombo.h"
#include "model/AppPaths.h"
#include "model/XmlSettings.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Section = QStringLiteral("IPSave");

QString slotKey(int slot)
{
    return QStringLiteral("ip") + QString::number(slot);
}

// Opens the history file anew for each value, so a test sees what a box has written since the last
// read.
QString stored(const QString &section, const QString &key)
{
    XmlSettings store;
    store.Open(AppPaths::historyFile());
    return store.ReadValue(section, key);
}

void storeHistory(const QStringList &entries)
{
    XmlSettings store;
    store.Open(AppPaths::historyFile());
    for (int slot = 0; slot < entries.size(); ++slot)
        store.WriteValue(Section, slotKey(slot), entries.at(slot));
}

// All six slots, empty ones included.
QStringList storedHistory(const QString &section = Section)
{
    QStringList entries;
    for (int slot = 0; slot < AutoCombo::HistorySize; ++slot)
        entries.append(stored(section, slotKey(slot)));
    return entries;
}

// Pads an expected history with empty strings to the length storedHistory() returns: {"c", "a",
// "b"} gains three empty slots. Without this the comparison would fail on length alone.
QStringList sixSlots(QStringList entries)
{
    while (entries.size() < AutoCombo::HistorySize)
        entries.append(QString());
    return entries;
}

// The list belongs to the box's top-level window and not to the box, which lets it lie over
// neighbouring widgets. For a box without a parent, window() is the box itself.
QListWidget *list(const AutoCombo &box)
{
    return box.window()->findChild<QListWidget *>(QStringLiteral("lstCompleted"));
}

QStringList rows(const AutoCombo &box)
{
    QStringList texts;
    const QListWidget *shown = list(box);
    for (int row = 0; row < shown->count(); ++row)
        texts.append(shown->item(row)->text());
    return texts;
}

QToolButton *button(const AutoCombo &box)
{
    return box.findChild<QToolButton *>(QStringLiteral("cmdShowList"));
}

} // namespace

class TstAutoCombo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Oskenar")); }
    // Qt Test calls this before each data row too, so no row inherits history written by the one
    // before.
    void init() { freshProgramFolder(); }

    void writeToRegPushesTheTextToTheHead_data()
    {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        const QStringList six{"h1", "h2", "h3", "h4", "h5", "h6"};
        QTest::newRow("new host at the head")
            << QStringList{"a", "b"} << "c" << sixSlots({"c", "a", "b"});
        QTest::newRow("six stored: the oldest drops")
            << six << "new" << QStringList{"new", "h1", "h2", "h3", "h4", "h5"};
        // Matching ignores letter case, and the spelling already stored wins: GW.Example adds no
        // second entry beside gw.example.
        QTest::newRow("stored in other letter case")
            << QStringList{"gw.example", "b"} << "GW.Example" << sixSlots({"gw.example", "b"});
        // A known text is not moved to the head: H4 matches h4 in slot 3 and all six slots stay as
        // they were.
        QTest::newRow("stored further down keeps its place") << six << "H4" << six;
        QTest::newRow("empty text") << QStringList{"a"} << "" << sixSlots({"a"});
        QTest::newRow("markup kept as text")
            << QStringList{"a"} << "<b>&x|y" << sixSlots({"<b>&x|y", "a"});
    }

    void writeToRegPushesTheTextToTheHead()
    {
        QFETCH(QStringList, history);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        storeHistory(history);
        AutoCombo box;
        box.INIT(Section);
        box.setText(text);
        box.WriteToReg();
        QCOMPARE(storedHistory(), expected);
    }

    void writeToRegBeforeInitUsesTheEmptySection()
    {
        AutoCombo box;
        box.setText(QStringLiteral("gw"));
        box.WriteToReg();
        QCOMPARE(storedHistory(QString()), sixSlots({"gw"}));
    }

    void initLoadsUpToTheFirstEmptyEntry_data()
    {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");

        QTest::newRow("none stored") << QStringList{} << ""
                                     << "0"
                                     << "" << QStringList{};
        // The empty slot 1 ends the loading, so c in slot 2 is neither counted nor listed and the
        // stored index is 1.
        QTest::newRow("gap after the first") << QStringList{"a", "", "c"} << ""
                                             << "1"
                                             << "a" << QStringList{"a"};
        QTest::newRow("typed text stays") << QStringList{"a", "b"} << "mine"
                                          << "2"
                                          << "mine" << QStringList{"a", "b"};
        // Three spaces count as blank, so INIT replaces them with h1 from slot 0. In the row
        // above, "mine" is real text and survives.
        QTest::newRow("blank box takes the newest")
            << QStringList{"h1", "h2", "h3", "h4", "h5", "h6"} << "   "
            << "6"
            << "h1" << QStringList{"h1", "h2", "h3", "h4", "h5", "h6"};
    }

    void initLoadsUpToTheFirstEmptyEntry()
    {
        QFETCH(QStringList, history);
        QFETCH(QString, typed);
        QFETCH(QString, index);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        storeHistory(history);
        QWidget window;
        auto *box = new AutoCombo(&window);
        // The text has to be there before INIT, because INIT decides between keeping it and
        // filling in the newest entry.
        box->setText(typed);
        box->INIT(Section);
        // INIT writes the number of entries it loaded under the key index, so this value shows
        // where loading stopped.
        QCOMPARE(stored(Section, QStringLiteral("index")), index);
        QCOMPARE(box->text(), text);
        // The full list shows what was loaded, never what lies beyond the gap.
        button(*box)->click();
        QCOMPARE(rows(*box), listed);
    }

    void damagedHistoryStartsEmpty()
    {
        QFile file(AppPaths::historyFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The XML breaks off inside the first key. Its readable part, gw, must not turn up as an
        // entry: the box starts blank, the count is 0 and the damaged file is kept under the added
        // suffix .bad. The store must then accept new entries again.
        file.write("<settings><section name=\"IPSave\"><key name=\"ip0\">gw");
        file.close();
        AutoCombo box;
        box.INIT(Section);
        QCOMPARE(box.text(), QString());
        QCOMPARE(stored(Section, QStringLiteral("index")), QStringLiteral("0"));
        QVERIFY(QFile::exists(AppPaths::historyFile() + QStringLiteral(".bad")));
        box.setText(QStringLiteral("gw2"));
        box.WriteToReg();
        QCOMPARE(storedHistory(), sixSlots({"gw2"}));
    }

    void addItemFillsTheSlotOfTheListsRowCount_data()
    {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<bool>("init");
        QTest::addColumn<bool>("openedAndClosed");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("listed");

        // A counted empty text would leave no room for the sixth.
        QTest::newRow("empty text takes no row")
            << QStringList{} << false << false << QStringList{"1", "", "2", "3", "4", "5", "6"}
            << QStringList{"1", "2", "3", "4", "5", "6"};
        QTest::newRow("six rows at most")
            << QStringList{} << false << false << QStringList{"1", "2", "3", "4", "5", "6", "7"}
            << QStringList{"1", "2", "3", "4", "5", "6"};
        // INIT leaves a row for every loaded entry and one for the empty entry it stopped at.
        QTest::newRow("after INIT, past the empty entry")
            << QStringList{"a", "b"} << true << false << QStringList{"c", "d", "e", "f"}
            << QStringList{"a", "b", "c", "d", "e"};
        // Five loaded entries and the row for the empty slot make six rows, so f finds no place.
        QTest::newRow("INIT of five leaves no room")
            << QStringList{"a", "b", "c", "d", "e"} << true << false << QStringList{"f"}
            << QStringList{"a", "b", "c", "d", "e"};
        // Closing the list empties it, so the next item takes slot 0 over the newest entry.
        QTest::newRow("list closed: slot 0 again")
            << QStringList{"a", "b"} << true << true << QStringList{"z"} << QStringList{"z", "b"};
    }

    // AddItem takes the current row count as the slot to fill. After INIT with a and b there are
    // three rows, so c, d and e go to slots 3, 4 and 5 and f is dropped. Slot 2 stays empty, and
    // the full list passes over it, which is why the expected rows show no gap.
    void addItemFillsTheSlotOfTheListsRowCount()
    {
        QFETCH(QStringList, history);
        QFETCH(bool, init);
        QFETCH(bool, openedAndClosed);
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        storeHistory(history);
        QWidget window;
        auto *box = new AutoCombo(&window);
        if (init)
            box->INIT(Section);
        // The first click opens the full list and the second closes it, which brings the row count
        // back to zero before anything is added.
        if (openedAndClosed) {
            button(*box)->click();
            button(*box)->click();
        }
        for (const QString &item : added)
            box->AddItem(item);
        // The full list shows the history, which is what AddItem fills.
        button(*box)->click();
        QCOMPARE(rows(*box), listed);
    }

    // Follows the filter one key behind the text. On C it still sees "ab" and finds abc and ABD,
    // whatever their case; on X it sees "abc" and finds one entry; on Q it sees "abcx", finds none
    // and hides the list.
    void typingListsTheEntriesThatBeginWithTheText()
    {
        storeHistory({"abc", "xyz", "ABD"});
        QWidget window;
        auto *box = new AutoCombo(&window);
        box->INIT(Section);
        box->setText(QStringLiteral("ab"));
        QSignalSpy front(box, &AutoCombo::Front);

        // The filter sees the text as it was before the key.
        QTest::keyClick(box->lineEdit(), Qt::Key_C);
        QCOMPARE(box->text(), QStringLiteral("abc"));
        // The window is never shown, so isVisible() would be false in any case. isHidden() tells
        // whether the list itself has been hidden or shown.
        QVERIFY(!list(*box)->isHidden());
        QCOMPARE(rows(*box), (QStringList{"abc", "ABD"}));
        QCOMPARE(front.count(), 1);
        QTest::keyClick(box->lineEdit(), Qt::Key_X);
        QCOMPARE(rows(*box), QStringList{"abc"});
        QTest::keyClick(box->lineEdit(), Qt::Key_Q);
        QVERIFY(list(*box)->isHidden());
    }

    // INIT has put abc in the blank box, so pressing B filters by "abc" and opens the list. Space
    // closes it and raises Back once, yet the space is still typed into the text.
    void spaceClosesTheList()
    {
        storeHistory({"abc"});
        QWidget window;
        auto *box = new AutoCombo(&window);
        box->INIT(Section);
        QTest::keyClick(box->lineEdit(), Qt::Key_B);
        QVERIFY(!list(*box)->isHidden());
        QSignalSpy back(box, &AutoCombo::Back);
        QTest::keyClick(box->lineEdit(), Qt::Key_Space);
        QVERIFY(list(*box)->isHidden());
        QCOMPARE(back.count(), 1);
        QCOMPARE(box->text(), QStringLiteral("abcb "));
    }

    void buttonOpensAndClosesTheFullList()
    {
        storeHistory({"gw1", "gw2"});
        QWidget window;
        auto *box = new AutoCombo(&window);
        box->INIT(Section);
        QToolButton *show = button(*box);
        QCOMPARE(show->text(), QStringLiteral(">"));
        show->click();
        QCOMPARE(show->text(), QStringLiteral("<"));
        QVERIFY(!list(*box)->isHidden());
        QCOMPARE(rows(*box), (QStringList{"gw1", "gw2"}));
        // Laid over the widgets below the text box, as wide as it.
        QVERIFY(list(*box)->geometry().top() > box->lineEdit()->geometry().bottom());
        QCOMPARE(list(*box)->width(), box->lineEdit()->width());
        show->click();
        QCOMPARE(show->text(), QStringLiteral(">"));
        QVERIFY(list(*box)->isHidden());
    }

    // An entry of spaces is not empty, so INIT does load it, but the full list leaves blank
    // entries out. With no rows left the click must not open the list or turn the button's arrow.
    void buttonWithOnlyBlankEntriesStaysClosed()
    {
        storeHistory({"   "});
        QWidget window;
        auto *box = new AutoCombo(&window);
        box->INIT(Section);
        button(*box)->click();
        QVERIFY(list(*box)->isHidden());
        QCOMPARE(button(*box)->text(), QStringLiteral(">"));
    }

    void enterInTheTextBoxRaisesEnter()
    {
        AutoCombo box;
        QSignalSpy enter(&box, &AutoCombo::Enter);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        QCOMPARE(enter.count(), 1);
    }
};

// Widgets need a QApplication, so the GUI-less main of the other tests would not do here.
QTEST_MAIN(TstAutoCombo)
#include "tst_autocombo.moc"
