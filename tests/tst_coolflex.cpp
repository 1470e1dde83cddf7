/*
 * Tests the CoolFlex grid with mouse and key events on a real window, and with direct member calls
 * where no focus is needed. Grid coordinates include row 0 and column 0, which hold the header
 * texts and row numbers, while the Qt model and view count data cells from zero. GridWindow builds
 * the window and logs the grid's signals as strings in one list, so their order can be compared. A
 * test waits for ready() before sending input and clears the log after set-up moves. The record
 * tests use a temporary SQLite file instead.
 */
#include "GridHeaderClick.h"
#include "controls/common/CoolFlex.h"
#include "controls/common/CoolFlexView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

using Picture = CoolFlexModel::Picture;

namespace {

// A window holding one grid and one page button, shown and active so clicks move the focus.
struct GridWindow
{
    QWidget window;
    // The layout makes both widgets children of window, which deletes them; nothing here may
    // delete them again.
    CoolFlex *grid = new CoolFlex;
    QPushButton *button = new QPushButton(QStringLiteral("Write Data"));
    QStringList events;

    // Both counts include the fixed row and column: GridWindow(3, 5) has data columns 1 and 2 and
    // data rows 1 to 4.
    GridWindow(int cols, int rows)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(button);
        grid->setCols(cols);
        grid->setRows(rows);
        grid->setEditEnable(true);
        for (int row = 1; row < rows; ++row)
            grid->setTextMatrix(row, 0, QString::number(row));
        // Connected after the filling above, so signals from set-up do not enter the log.
        record();
        window.resize(400, 300);
        window.show();
        window.activateWindow();
    }

    // Activation is asynchronous. Input sent before it completes may not move the focus, and the
    // editor tests depend on focus changes.
    bool ready() { return QTest::qWaitForWindowActive(&window); }

    // Logged numbers are in grid coordinates. The check box and combo signals carry a column and
    // the new value without a row, while the button signal has row, column and value.
    void record()
    {
        QObject::connect(grid, &CoolFlex::Click, [this] { events << "Click"; });
        QObject::connect(grid, &CoolFlex::LeaveCell, [this] { events << "LeaveCell"; });
        QObject::connect(grid, &CoolFlex::RowColChange, [this] { events << "RowColChange"; });
        QObject::connect(grid, &CoolFlex::EnterCell, [this](int row, int col, const QString &) {
            events << QStringLiteral("EnterCell %1,%2").arg(row).arg(col);
        });
        QObject::connect(grid, &CoolFlex::CellCheckBoxClick, [this](int col, int value) {
            events << QStringLiteral("CheckBox %1,%2").arg(col).arg(value);
        });
        QObject::connect(grid, &CoolFlex::CellButtonClick, [this](int row, int col, int value) {
            events << QStringLiteral("Button %1,%2,%3").arg(row).arg(col).arg(value);
        });
        QObject::connect(grid, &CoolFlex::CellComboBoxClick, [this](int col, const QString &v) {
            events << QStringLiteral("ComboClick %1,%2").arg(col).arg(v);
        });
    }

    // Grid cell (3, 2) is model index (2, 1). The point is relative to the viewport, and for a
    // cell scrolled out of sight it lies outside the visible area.
    QPoint centre(int row, int col) const
    {
        CoolFlexView *view = grid->view();
        return view->visualRect(grid->model()->index(row - 1, col - 1)).center();
    }

    // The event goes to the viewport, which is the widget that receives an item view's mouse
    // input.
    void click(int row, int col)
    {
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, centre(row, col));
    }

    void clickHeader(int col) { clickGridHeader(grid, col); }

    // Row 2 is header section 1. The section's position already allows for scrolling, and half its
    // height is added to hit the middle.
    void clickRowNumber(int row)
    {
        QHeaderView *header = grid->view()->verticalHeader();
        const int y = header->sectionViewportPosition(row - 1) + header->sectionSize(row - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->width() / 2, y));
    }

    // Gives null when the open editor is not a line edit, for instance the combo box of a list
    // column.
    QLineEdit *lineEditor() const
    {
        return qobject_cast<QLineEdit *>(grid->view()->openedEditor());
    }

    // Opens the text editor on a cell and replaces its text by typing.
    QLineEdit *type(int row, int col, const QString &text)
    {
        // The click both moves to the cell and opens the editor, so it goes through the same
        // signals as a user's click. An empty text just opens the editor, and null is returned if
        // no line editor opened.
        click(row, col);
        QLineEdit *edit = lineEditor();
        if (edit)
            QTest::keyClicks(edit, text);
        return edit;
    }

    // Unlike index(), the model's picture() takes grid coordinates, so nothing is subtracted.
    Picture picture(int row, int col) const { return grid->model()->picture(row, col); }
};

// Record i has i between blanks as Port and 05i as Number, so the second holds " 2 " and "052".
// The caller's temporary folder has to outlive the use of the returned path.
QString createDatabase(const QTemporaryDir &dir, int records)
{
    const QString path = dir.filePath(QStringLiteral("records.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "writer");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE CDR (Port TEXT, Number TEXT)"));
        for (int i = 1; i <= records; ++i) {
            query.prepare(QStringLiteral("INSERT INTO CDR VALUES (?, ?)"));
            // The surrounding blanks let the fill test show that the grid trims what it reads.
            query.addBindValue(QStringLiteral(" %1 ").arg(i));
            query.addBindValue(QStringLiteral("05%1").arg(i));
            query.exec();
        }
        db.close();
    }
    // The block above ends the life of db and query first; Qt warns when a connection is removed
    // while a handle still uses it.
    QSqlDatabase::removeDatabase("writer");
    return path;
}

// The connect options take effect when the connection opens, so they are set before open(). The
// name must be unused, and the caller removes the connection once its handles are gone.
QSqlDatabase openReadOnly(const QString &path, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.open();
    return db;
}

} // namespace

// The two slots ending in _data supply rows for the slots of the same name, which build a new
// window for each row.
class TstCoolFlex : public QObject
{
    Q_OBJECT

private slots:
    void enterCellComesBeforeTheClickThatOpensAnEditor();
    void editingOffOnlyClicks();
    void checkBoxTogglesItsMarker();
    void buttonPressShowsForItsTimeThenRaises();
    void headerAndRowNumberClicksByKind();
    void textReachesItsOwnCellWhenTheGridMoves_data();
    void textReachesItsOwnCellWhenTheGridMoves();
    void escapeAndDiscardingMembersLeaveTheCell();
    void leftAndRightMoveAtTheCaretEdges();
    void editorLengthAndCommandShape_data();
    void editorLengthAndCommandShape();
    void choosingAListEntryWritesAtOnce();
    void headerSortKeepsEmptyRowsLast();
    void headerSortPacksTheEntriesOfTheKeyColumn();
    void hidingTakesPicturesAndShowingRestoresMarkers();
    void textMatrixOutsideTheGrid();
    void rowNumbersInOneHeaderChange();
    void showRecordFillsFromAReadOnlyDatabase();
    void showRecordRefusals();
};

// A click on another cell reports the move completely before Click. The editor is decided on after
// EnterCell, so a host can permit or forbid editing per column from that handler.
void TstCoolFlex::enterCellComesBeforeTheClickThatOpensAnEditor()
{
    GridWindow w(3, 5);
    QVERIFY(w.ready());
    // Gives the move a known starting cell; clearing the log afterwards drops the signals of this
    // step.
    w.grid->setRow(1);
    w.events.clear();
    // The host switches editing off for column 2 when it enters it.
    connect(w.grid, &CoolFlex::EnterCell, w.grid,
            [&w](int, int col, const QString &) { w.grid->setEditEnable(col != 2); });
    w.click(3, 2);
    QCOMPARE(w.events, QStringList({"LeaveCell", "EnterCell 3,2", "RowColChange", "Click"}));
    QVERIFY(!w.grid->isEditing());
    // Same row, column 1: the handler switches editing back on during the click, and that same
    // click already opens the editor.
    w.click(3, 1);
    QVERIFY(w.grid->isEditing());
    QCOMPARE(w.grid->Row(), 3);
    QCOMPARE(w.grid->Col(), 1);
}

// With editing off, text, check box and button columns behave alike: no editor, no marker written
// and no pressed picture.
void TstCoolFlex::editingOffOnlyClicks()
{
    GridWindow w(4, 4);
    QVERIFY(w.ready());
    w.grid->ColType(2, CoolFlexModel::CheckBox);
    w.grid->ColType(3, CoolFlexModel::Button, 0);
    w.grid->setEditEnable(false);
    for (int col = 1; col <= 3; ++col) {
        w.events.clear();
        w.click(2, col);
        // The last entry is compared because moving to the cell logs other signals first.
        QCOMPARE(w.events.last(), QStringLiteral("Click"));
    }
    QVERIFY(!w.grid->isEditing());
    QCOMPARE(w.grid->TextMatrix(2, 2), QString());
    QCOMPARE(w.picture(2, 3), Picture::DeleteReleased);
    // A column whose kind is none of the four does nothing and raises nothing.
    w.grid->setEditEnable(true);
    // The first click moves to the cell and its signals are discarded. The second hits the current
    // cell, so whatever it logged would come from the click itself.
    w.grid->ColType(1, 9);
    w.click(1, 1);
    w.events.clear();
    w.click(1, 1);
    QVERIFY(w.events.isEmpty());
    QVERIFY(!w.grid->isEditing());
}

// The state of a check box is kept as cell text, "C" for checked and "U" for unchecked, with a
// picture beside it. A click on an empty cell therefore gives C, and the next one gives U.
void TstCoolFlex::checkBoxTogglesItsMarker()
{
    GridWindow w(3, 4);
    QVERIFY(w.ready());
    // A lower-case c does not count as checked, so the picture starts unchecked and the first
    // click writes the capital letter.
    w.grid->setTextMatrix(2, 1, QStringLiteral("c"));
    w.grid->ColType(1, CoolFlexModel::CheckBox);
    QCOMPARE(w.picture(1, 1), Picture::Unchecked);
    QCOMPARE(w.picture(2, 1), Picture::Unchecked);
    w.click(1, 1);
    QCOMPARE(w.grid->TextMatrix(1, 1), QStringLiteral("C"));
    QCOMPARE(w.picture(1, 1), Picture::Checked);
    w.click(1, 1);
    QCOMPARE(w.grid->TextMatrix(1, 1), QStringLiteral("U"));
    QCOMPARE(w.picture(1, 1), Picture::Unchecked);
    w.click(2, 1);
    QCOMPARE(w.grid->TextMatrix(2, 1), QStringLiteral("C"));
    // The second number is the state after the click, 1 for checked and 0 for unchecked.
    QCOMPARE(w.events.filter("CheckBox"),
             QStringList({"CheckBox 1,1", "CheckBox 1,0", "CheckBox 1,1"}));
    // For these cells the check box signal takes the place of Click.
    QVERIFY(!w.events.contains("Click"));
    // Writing a text never repaints the picture.
    w.grid->setTextMatrix(1, 1, QStringLiteral("C"));
    QCOMPARE(w.picture(1, 1), Picture::Unchecked);
}

// The last argument of ColType picks the picture pair: 0 for Delete and 1 for Update. The pressed
// picture appears at once, while the signal waits until the press time is over.
void TstCoolFlex::buttonPressShowsForItsTimeThenRaises()
{
    GridWindow w(4, 4);
    QVERIFY(w.ready());
    w.grid->ColType(2, CoolFlexModel::Button, 0);
    w.grid->ColType(3, CoolFlexModel::Button, 1);
    QCOMPARE(w.picture(1, 3), Picture::UpdateReleased);
    w.click(2, 2);
    w.events.clear();
    QElapsedTimer clock;
    clock.start();
    w.click(2, 2);
    QCOMPARE(w.picture(2, 2), Picture::DeletePressed);
    w.click(3, 3); // ignored while the press shows
    // Nothing may be raised yet; a host acting on the signal would otherwise run while the button
    // still looks pressed.
    QVERIFY(w.events.filter("Button").isEmpty());
    // The event loop has to run for the press to end. A single entry proves that the click on (3,
    // 3) was dropped and not queued for later.
    QTRY_COMPARE(w.events.filter("Button"), QStringList({"Button 2,2,0"}));
    // Qt's coarse timers may fire slightly early, hence the 10 ms of slack.
    QVERIFY(clock.elapsed() >= CoolFlex::PressMs - 10);
    QCOMPARE(w.picture(2, 2), Picture::DeleteReleased);
    QCOMPARE(w.picture(3, 3), Picture::UpdateReleased);
    QVERIFY(!w.events.contains("Click"));
}

void TstCoolFlex::headerAndRowNumberClicksByKind()
{
    GridWindow w(4, 4);
    QVERIFY(w.ready());
    w.grid->ColType(2, CoolFlexModel::CheckBox);
    w.grid->ColType(3, CoolFlexModel::Button, 0);
    // Expected Click counts for the text, check box and button columns, read as raised[col - 1]. A
    // button column's header raises neither Click nor the button signal.
    const QList<int> raised = {1, 1, 0};
    for (int col = 1; col <= 3; ++col) {
        w.events.clear();
        w.clickHeader(col);
        QCOMPARE(w.events.count("Click"), raised[col - 1]);
        QVERIFY(w.events.filter("Button").isEmpty());
    }
    // Lets pending events run, so an editor opened with a delay would be noticed too.
    QTest::qWait(0);
    QVERIFY(!w.grid->isEditing());
    // Column 0 is never edited: a row-number click of a text column only clicks.
    w.grid->setCol(1);
    // The current column is now a text column, where a click on a cell would open an editor. That
    // makes the row-number click a real test.
    w.events.clear();
    w.clickRowNumber(2);
    QCOMPARE(w.events.count("Click"), 1);
    QVERIFY(!w.grid->isEditing());
    // MouseCol() and MouseRow() give the clicked place in grid coordinates, so the number column
    // is 0 and the second data row is 2.
    QCOMPARE(w.grid->MouseCol(), 0);
    QCOMPARE(w.grid->MouseRow(), 2);
}

// The rows are ways of leaving an open editor. The string picks the branch in the test, and
// "reader" falls through to the final else.
void TstCoolFlex::textReachesItsOwnCellWhenTheGridMoves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("another cell") << "cell";
    QTest::newRow("a page button") << "button";
    QTest::newRow("scroll") << "scroll";
    QTest::newRow("header sort") << "sort";
    QTest::newRow("a reader commits") << "reader";
}

// Typed text belongs to the cell where the editor was opened, even when a click, a focus change, a
// scroll or a sort comes before it is written.
void TstCoolFlex::textReachesItsOwnCellWhenTheGridMoves()
{
    QFETCH(QString, how);
    // Sixty rows do not fit into the 300 pixel high window, which gives the scroll case something
    // to scroll.
    GridWindow w(3, 60);
    QVERIFY(w.ready());
    // Needed for the sort case. Row 1 is the only row with text, so it stays on top after sorting
    // and the checks hold for that case as well.
    w.grid->SortOnHeaderClick(true, 1);
    w.grid->setTextMatrix(1, 1, QStringLiteral("old"));
    w.grid->setTextMatrix(1, 2, QStringLiteral("keep"));
    QVERIFY(w.type(1, 1, QStringLiteral("0123")));
    QStringList order;
    // Records the cell's text at the moment of LeaveCell. Seeing "0123" there proves that the text
    // is written before the signal, so a handler can already read the new value.
    connect(w.grid, &CoolFlex::LeaveCell, w.grid, [&] { order << w.grid->TextMatrix(1, 1); });
    if (how == "cell")
        w.click(2, 2);
    else if (how == "button")
        QTest::mouseClick(w.button, Qt::LeftButton);
    else if (how == "scroll")
        w.grid->view()->verticalScrollBar()->setValue(10);
    else if (how == "sort")
        w.clickHeader(1);
    else
        w.grid->CommitEdit();
    // A click on another text cell opens the editor there.
    QTRY_VERIFY(w.grid->view()->editedIndex() != w.grid->model()->index(0, 0));
    QCOMPARE(w.grid->TextMatrix(1, 1), QStringLiteral("0123"));
    // The neighbour and the newly clicked cell must stay as they were, which shows that the text
    // did not follow the current cell.
    QCOMPARE(w.grid->TextMatrix(1, 2), QStringLiteral("keep"));
    QCOMPARE(w.grid->TextMatrix(2, 2), QString());
    if (how == "cell")
        QCOMPARE(order, QStringList({"0123"}));
}

// Escape, setSort(), RemoveItem() and Clear() drop the text being typed. A sort by header click
// differs: it writes the text first.
void TstCoolFlex::escapeAndDiscardingMembersLeaveTheCell()
{
    GridWindow w(3, 5);
    QVERIFY(w.ready());
    w.grid->setTextMatrix(1, 1, QStringLiteral("old"));
    QLineEdit *edit = w.type(1, 1, QStringLiteral("new"));
    QVERIFY(edit);
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!w.grid->isEditing());
    // Moving on after Escape must not bring the abandoned text back.
    w.click(2, 1);
    QCOMPARE(w.grid->TextMatrix(1, 1), QStringLiteral("old"));

    w.type(1, 1, QStringLiteral("sorted"));
    w.grid->setSort(1);
    QVERIFY(!w.grid->isEditing());
    QCOMPARE(w.grid->TextMatrix(1, 1), QStringLiteral("old"));

    // Switched on while editing, the grid empties the editor and leaves it open.
    edit = w.type(1, 1, QStringLiteral("x"));
    w.grid->setGridEnabled(true);
    QVERIFY(w.grid->isEditing());
    QCOMPARE(edit->text(), QString());
    // Switching the grid off closes the editor without writing, so the emptied text does not
    // replace "old".
    w.grid->setGridEnabled(false);
    QVERIFY(!w.grid->isEditing());
    QCOMPARE(w.grid->TextMatrix(1, 1), QStringLiteral("old"));
    w.grid->setGridEnabled(true);

    w.type(2, 1, QStringLiteral("gone"));
    // The editor is on row 2 and row 3 is removed, yet the editor still closes. Rows() drops from
    // 5 to 4, header row included.
    w.grid->RemoveItem(3);
    QVERIFY(!w.grid->isEditing());
    QCOMPARE(w.grid->Rows(), 4);
    w.type(2, 1, QStringLiteral("gone"));
    w.grid->Clear();
    QVERIFY(!w.grid->isEditing());
    QCOMPARE(w.grid->TextMatrix(2, 1), QString());
}

void TstCoolFlex::leftAndRightMoveAtTheCaretEdges()
{
    GridWindow w(4, 4);
    QVERIFY(w.ready());
    // An empty editor has its caret at both edges, so a single Left leaves the cell and closes the
    // editor.
    QLineEdit *edit = w.type(2, 2, QString());
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(w.grid->Col(), 1);
    QVERIFY(!w.grid->isEditing());
    // At the first data column there is no column to move to; the editor stays.
    edit = w.type(2, 1, QStringLiteral("ab"));
    // Home puts the caret at the left edge first; otherwise Left would just move it within "ab".
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(w.grid->Col(), 1);
    QVERIFY(w.grid->isEditing());
    // From the right edge Right moves to column 2, and the text typed in column 1 is written on
    // the way.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.grid->TextMatrix(2, 1), QStringLiteral("ab"));
    // Right at the caret's end in the last column keeps the editor.
    edit = w.type(2, 3, QStringLiteral("z"));
    QTest::keyClick(edit, Qt::Key_Right);
    QVERIFY(w.grid->isEditing());
    // Return and Tab neither close the editor nor move the cell. Down then moves to row 3 and
    // writes "z" to the row it leaves.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(w.grid->isEditing());
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(w.grid->Row(), 3);
    QCOMPARE(w.grid->TextMatrix(2, 3), QStringLiteral("z"));
}

// Keys are filtered one at a time, so "12,34" loses just its comma. Pasted text is taken whole or
// refused whole: after "12", pasting "3\r4" adds nothing, not even the 3.
void TstCoolFlex::editorLengthAndCommandShape_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell");
    // Longer than the largest limit tested, 50, so in each row that types it the limit cuts it
    // off.
    const QString long60 = QString(60, QLatin1Char('7'));
    const QString none;
    QTest::newRow("number modification 6") << 6 << long60 << none << QString(6, QChar('7'));
    QTest::newRow("clearing causes 3") << 3 << long60 << none << QStringLiteral("777");
    QTest::newRow("access 14") << 14 << long60 << none << QString(14, QChar('7'));
    QTest::newRow("DELA 50") << 50 << long60 << none << QString(50, QChar('7'));
    QTest::newRow("typed comma") << 6 << "12,34" << none << "1234";
    QTest::newRow("pasted CR") << 50 << "12"
                               << "3\r4"
                               << "12";
    QTest::newRow("pasted LF") << 50 << "12"
                               << "3\n4"
                               << "12";
    // Built from a QChar because a plain literal would end at the NUL and paste an empty string.
    QTest::newRow("pasted NUL") << 50 << "12" << QString(QChar(0)) << "12";
    QTest::newRow("pasted plain") << 50 << "12"
                                  << "34"
                                  << "1234";
    // The euro sign is dropped on its own while the 5 and 6 around it are kept.
    QTest::newRow("typed outside Latin-1") << 50 << QStringLiteral("5\u20ac6") << none << "56";
    QTest::newRow("pasted outside Latin-1") << 50 << "12" << QStringLiteral("3\u0411") << "12";
    // U+0085 fits into Latin-1 but is a control character, so checking for Latin-1 alone would let
    // it through.
    QTest::newRow("pasted C1 control") << 50 << "12" << QStringLiteral("3\u0085") << "12";
    QTest::newRow("Latin-1 letters")
        << 50 << QStringLiteral("\u00e9\u00df") << none << QStringLiteral("\u00e9\u00df");
}

void TstCoolFlex::editorLengthAndCommandShape()
{
    QFETCH(int, length);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    GridWindow w(3, 4);
    QVERIFY(w.ready());
    // Set before the click that opens the editor, which then works with this limit.
    w.grid->setEditTextLenght(length);
    QLineEdit *edit = w.type(1, 1, QString());
    QVERIFY(edit);
    // A key of another keyboard layout brings its character as the event's text.
    for (const QChar c : typed) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // insert() validates the result as a whole and leaves the text alone if it is invalid, as
    // pasting does. The rows without pasted text insert nothing here.
    edit->insert(pasted);
    w.grid->CommitEdit();
    QCOMPARE(w.grid->TextMatrix(1, 1), cell);
}

// A list column needs no confirming key: choosing an entry writes its text to the cell and closes
// the editor.
void TstCoolFlex::choosingAListEntryWritesAtOnce()
{
    GridWindow w(3, 4);
    QVERIFY(w.ready());
    w.grid->ColType(2, CoolFlexModel::List);
    w.grid->ComboBoxAddItem(2, QStringLiteral("Enable"));
    w.grid->ComboBoxAddItem(2, QStringLiteral("Disable"));
    // The arguments are column, zero-based entry and value, so 7 belongs to "Disable". The
    // editor's combo box has to carry it as item data.
    w.grid->setComboBoxItemData(2, 1, 7);
    QCOMPARE(w.grid->ComboBoxListCount(2), 2);
    QSignalSpy changes(w.grid, &CoolFlex::CellComboBoxChange);
    w.click(1, 2);
    auto *combo = qobject_cast<QComboBox *>(w.grid->view()->openedEditor());
    QVERIFY(combo);
    QCOMPARE(combo->itemData(1).toInt(), 7);
    // No entry is chosen at first, so one Down lands on entry 0, "Enable".
    QTest::keyClick(combo, Qt::Key_Down);
    QTRY_VERIFY(!w.grid->isEditing());
    QCOMPARE(w.grid->TextMatrix(1, 2), QStringLiteral("Enable"));
    QCOMPARE(w.events.filter("ComboClick"), QStringList({"ComboClick 2,Enable"}));
    QCOMPARE(w.grid->ComboBoxListIndex(2), 0);
    QVERIFY(changes.count() >= 2);
    // The grid has columns 0 to 2. Asking for one outside raises an exception instead of returning
    // a count of 0.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, w.grid->ComboBoxListCount(5));
}

// Numbers are ordered by value and come before other text, and empty rows go to the end whatever
// they looked like before.
void TstCoolFlex::headerSortKeepsEmptyRowsLast()
{
    GridWindow w(3, 9);
    QVERIFY(w.ready());
    w.grid->SortOnHeaderClick(true, 1);
    w.grid->ColType(2, CoolFlexModel::CheckBox);
    // Fills rows 1 to 7 and leaves row 8 empty, which makes four empty rows in the expected order.
    const QStringList numbers = {"10", "", "9", "abc", "", "0123", ""};
    for (int row = 1; row <= numbers.size(); ++row)
        w.grid->setTextMatrix(row, 1, numbers[row - 1]);
    // A row with only its check box marked counts as empty.
    w.grid->setTextMatrix(2, 2, QStringLiteral("C"));
    w.grid->setTextMatrix(3, 2, QStringLiteral("C"));
    w.grid->setRows(9);
    w.clickHeader(1);
    QStringList sorted;
    for (int row = 1; row < 9; ++row)
        sorted << w.grid->TextMatrix(row, 1);
    // "0123" counts as 123 and so follows 10, but its text keeps the leading zero.
    QCOMPARE(sorted, QStringList({"9", "10", "0123", "abc", "", "", "", ""}));
    // Markers and pictures travel with their rows. The marked "9" moves from row 3 to row 1, and
    // the marked empty row 2 becomes row 5, the first of the empty ones, which keep their order.
    QCOMPARE(w.picture(1, 2), Picture::Checked);
    QCOMPARE(w.picture(5, 2), Picture::Checked);
    QCOMPARE(w.grid->TextMatrix(5, 2), QStringLiteral("C"));
    // Column 0 is left out of the sort, so the numbers still count from the top.
    QCOMPARE(w.grid->TextMatrix(3, 0), QStringLiteral("3"));
    // Off, a header click does not sort.
    w.grid->SortOnHeaderClick(false, 1);
    // Sorting would move "zz" below the numbers, so finding it in row 1 afterwards proves that
    // nothing was sorted.
    w.grid->setTextMatrix(1, 1, QStringLiteral("zz"));
    w.clickHeader(1);
    QCOMPARE(w.grid->TextMatrix(1, 1), QStringLiteral("zz"));
}

// With a key column named, a row is an entry by that column alone: blanks there, or text only in
// other columns, leave the row below the sorted entries, in its order.
void TstCoolFlex::headerSortPacksTheEntriesOfTheKeyColumn()
{
    GridWindow w(4, 8);
    QVERIFY(w.ready());
    w.grid->SortOnHeaderClick(true, 1);
    // From here on column 2 decides alone whether a row is an entry; text in columns 1 and 3 no
    // longer counts.
    w.grid->model()->setKeyCol(2);
    const QList<QStringList> rows = {
        {"a", "30"}, {"b", "", "only an extension"}, {"c", "10"}, {"d", "  "}, {"e", "20"}};
    // The inner loop runs to the length of that row's list, so column 3 gets a text in row 2 and
    // stays empty elsewhere.
    for (int row = 1; row <= rows.size(); ++row) {
        for (int col = 1; col <= rows[row - 1].size(); ++col)
            w.grid->setTextMatrix(row, col, rows[row - 1][col - 1]);
    }
    QVERIFY(w.grid->model()->isEntry(1));
    QVERIFY(!w.grid->model()->isEntry(4));
    w.clickHeader(2);
    QStringList order;
    for (int row = 1; row < 8; ++row)
        order << w.grid->TextMatrix(row, 1);
    // The entries 10, 20 and 30 give c, e, a. Then b and d follow in their old order, ahead of the
    // two rows that are wholly empty.
    QCOMPARE(order, QStringList({"c", "e", "a", "b", "d", "", ""}));
    // The whole row moves: the text in column 3 went with b from row 2 to row 4.
    QCOMPARE(w.grid->TextMatrix(4, 3), QStringLiteral("only an extension"));
}

// Hiding a row or column removes its pictures, and showing it again rebuilds them from the cell
// texts, so a picture without a marker behind it is lost.
void TstCoolFlex::hidingTakesPicturesAndShowingRestoresMarkers()
{
    GridWindow w(4, 5);
    QVERIFY(w.ready());
    w.grid->setColWidth(1, 900);
    w.grid->setColWidth(2, 1500);
    w.grid->ColType(2, CoolFlexModel::CheckBox);
    w.grid->ColType(3, CoolFlexModel::Button, 1);
    // Markers for three states: C is checked, U is unchecked and P is a pressed button. Row 3 gets
    // none on purpose.
    w.grid->setTextMatrix(1, 2, QStringLiteral("C"));
    w.grid->setTextMatrix(2, 2, QStringLiteral("U"));
    w.grid->setTextMatrix(1, 3, QStringLiteral("P"));
    w.grid->setHideCol(2, true);
    QVERIFY(w.grid->HideCol(2));
    QCOMPARE(w.picture(1, 2), Picture::None);
    QCOMPARE(w.picture(3, 2), Picture::None);
    w.grid->setHideCol(2, false);
    QVERIFY(!w.grid->HideCol(2));
    // The view counts from zero, so its column 1 is grid column 2, the one just shown again. Its
    // width is 60 pixels, which is 900 / 15, the figure of column 1; its own 1500 would give 100.
    QCOMPARE(w.grid->view()->columnWidth(1), 60);
    QCOMPARE(w.picture(1, 2), Picture::Checked);
    QCOMPARE(w.picture(2, 2), Picture::Unchecked);
    // This cell had its unchecked picture from ColType() alone, with no text to rebuild it from.
    QCOMPARE(w.picture(3, 2), Picture::None);

    w.grid->setHideRow(1, true);
    QVERIFY(w.grid->HideRow(1));
    QCOMPARE(w.picture(1, 2), Picture::None);
    QCOMPARE(w.picture(1, 3), Picture::None);
    w.grid->setHideRow(1, false);
    QVERIFY(!w.grid->HideRow(1));
    QCOMPARE(w.picture(1, 2), Picture::Checked);
    // The P marker brings back the pressed picture, not the released one that ColType() starts
    // with.
    QCOMPARE(w.picture(1, 3), Picture::UpdatePressed);
    // Without a marker a cell stays without its picture once hidden and shown again.
    w.grid->setHideRow(3, true);
    w.grid->setHideRow(3, false);
    QCOMPARE(w.picture(3, 2), Picture::None);
    QCOMPARE(w.picture(3, 3), Picture::None);
    // Row 4 was not hidden, so it keeps the picture it got from ColType().
    QCOMPARE(w.picture(4, 3), Picture::UpdateReleased);
    // Column 4 and row 5 are the first ones past the end, as the counts of 4 and 5 include index
    // 0. Setter and getter both throw.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, w.grid->setHideCol(4, true));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, w.grid->HideRow(5));
}

// Writing and reading outside the grid differ: a write is ignored and does not enlarge the grid,
// while a read throws.
void TstCoolFlex::textMatrixOutsideTheGrid()
{
    CoolFlex grid;
    grid.setCols(4);
    grid.setRows(513);
    // With these counts the last row is 512 and the last column 3, so both writes miss the grid.
    grid.setTextMatrix(600, 1, QStringLiteral("x"));
    grid.setTextMatrix(1, 4, QStringLiteral("x"));
    QCOMPARE(grid.Rows(), 513);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.TextMatrix(600, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.TextMatrix(1, -1));
    // Row 0 and column 0 are stored as header texts. Grid column 3 is horizontal section 2, and
    // grid row 512 is vertical section 511.
    grid.setTextMatrix(0, 3, QStringLiteral("Prefix"));
    grid.setTextMatrix(512, 0, QStringLiteral("512"));
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Prefix"));
    QCOMPARE(grid.model()->headerData(511, Qt::Vertical, Qt::DisplayRole).toString(),
             QStringLiteral("512"));
}

// A grid of 512 rows is numbered at start-up; one change for every number keeps the views from
// laying out their header 512 times.
void TstCoolFlex::rowNumbersInOneHeaderChange()
{
    CoolFlex grid;
    grid.setCols(3);
    grid.setRows(513);
    // Created after setRows(), so header changes from sizing the grid are not counted.
    QSignalSpy headers(grid.model(), &QAbstractItemModel::headerDataChanged);
    grid.model()->numberRows();
    QCOMPARE(headers.count(), 1);
    // The signal names zero-based sections, so 0 to 511 covers grid rows 1 to 512 in one go.
    QCOMPARE(headers[0], (QVariantList{QVariant::fromValue(Qt::Vertical), 0, 511}));
    QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(grid.TextMatrix(512, 0), QStringLiteral("512"));
    // Read through the model the view itself holds, since that is where its header gets the
    // numbers.
    QCOMPARE(grid.view()->model()->headerData(511, Qt::Vertical).toString(), QStringLiteral("512"));
}

// A fill starts with Show_Record() and goes on in the event loop until ShowRecordDone. In between,
// isLoading() is true and a second request is refused.
void TstCoolFlex::showRecordFillsFromAReadOnlyDatabase()
{
    QTemporaryDir dir;
    const QString path = createDatabase(dir, 3);
    {
        // The inner block destroys the grid, which was handed the connection, before the
        // connection is removed below.
        CoolFlex grid;
        grid.setDataName(openReadOnly(path, "reader"));
        grid.setAutoFixCol(true);
        QSignalSpy done(&grid, &CoolFlex::ShowRecordDone);
        QString error;
        // The question mark is bound to "none", which no Port equals, so the three records all
        // match.
        QVERIFY2(grid.Show_Record(QStringLiteral("SELECT Port, Number FROM CDR WHERE Port <> ?"),
                                  {QStringLiteral("none")}, &error),
                 qPrintable(error));
        QVERIFY(grid.isLoading());
        QVERIFY(!grid.Show_Record(QStringLiteral("SELECT * FROM CDR"), {}, &error));
        // Waiting here runs the event loop that the fill needs to finish.
        QTRY_COMPARE(done.count(), 1);
        // An empty text in the signal means that the fill ended without an error.
        QCOMPARE(done.first().first().toString(), QString());
        QVERIFY(!grid.isLoading());
        QCOMPARE(grid.TotalRecord(), 3);
        // Three records plus the header row make 4 rows, and two fields plus the number column
        // make 3 columns.
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(grid.Cols(), 3);
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("No."));
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("Port"));
        QCOMPARE(grid.TextMatrix(0, 2), QStringLiteral("Number"));
        QCOMPARE(grid.TextMatrix(3, 0), QStringLiteral("3"));
        // Stored as " 2 ", so the blanks were cut while filling.
        QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("2"));
        // The value stays text, which keeps its leading zero.
        QCOMPARE(grid.TextMatrix(3, 2), QStringLiteral("053"));
        QCOMPARE(grid.progressLabel()->text(), QStringLiteral("100  % Completed"));

        // No records: the table stays and editing is possible again.
        done.clear();
        // An empty result counts as success and is finished when the call returns, without the
        // event loop. The earlier rows and the record count of 3 stay in place.
        QVERIFY(grid.Show_Record(QStringLiteral("SELECT * FROM CDR WHERE Port = ?"),
                                 {QStringLiteral("x")}));
        QVERIFY(!grid.isLoading());
        QCOMPARE(grid.TotalRecord(), 3);
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(done.count(), 1);
    }
    QSqlDatabase::removeDatabase("reader");
}

// Show_Record() refuses by returning false, here for a missing connection, a writable one and a
// statement that cannot run.
void TstCoolFlex::showRecordRefusals()
{
    QTemporaryDir dir;
    const QString path = createDatabase(dir, 1);
    {
        CoolFlex grid;
        QString error;
        QVERIFY(!grid.Show_Record(QStringLiteral("SELECT * FROM CDR"), {}, &error));
        QVERIFY(!error.isEmpty());
        QSqlDatabase writable = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "rw");
        writable.setDatabaseName(path);
        // Opening succeeds, so the refusal that follows is due to the connection being writable
        // and not to a failed open.
        QVERIFY(writable.open());
        grid.setDataName(writable);
        QVERIFY(!grid.Show_Record(QStringLiteral("SELECT * FROM CDR"), {}, &error));
        grid.setDataName(openReadOnly(path, "ro"));
        QVERIFY(!grid.Show_Record(QStringLiteral("SELECT * FROM Missing"), {}, &error));
        // A failing statement must not leave the grid in its loading state, or later requests
        // would be refused as well.
        QVERIFY(!grid.isLoading());
        // No call here sets a row count, so 2 is the count a new grid starts with, and the refused
        // requests left it alone.
        QCOMPARE(grid.Rows(), 2);
    }
    // By now the grid and the writable handle are gone with their block, so both connections can
    // be removed.
    QSqlDatabase::removeDatabase("rw");
    QSqlDatabase::removeDatabase("ro");
}

// The grid tests need a QApplication with a window system that can activate windows, because
// ready() waits for that.
QTEST_MAIN(TstCoolFlex)
#include "tst_coolflex.moc"
