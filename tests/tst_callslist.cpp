/*
 * Checks the model behind the calls list for reading, sorting, inserting and clearing rows. Every
 * test starts with a new rig that loads four rows through the same kind of callback the database
 * reader calls, three as joined lines and one as a list of fields. The tests then work on the
 * model directly, while Qt's model tester watches its signals and fails the running test when they
 * break the rules for item models. Column 0 serves as the sort key and column 5 tells rows with
 * equal keys apart.
 */
#include "cdr/CallsDatabase.h"
#include "cdr/CallsListModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QTest>

#include <memory>

namespace {

// Only columns 0 and 5 differ between rows; the rest hold "x", so a test can name a row by its
// port and dialled text.
QStringList row(const QString &port, const QString &dialled)
{
    QStringList values(CallsListModel::ColumnCount, QStringLiteral("x"));
    values[0] = port;
    values[5] = dialled;
    return values;
}

// The calls list's model, watched by Qt's model tester, filled as the database fills it: rows
// joined by the separator, and a row whose field holds the separator as its list of fields.
struct ListRig
{
    ListRig()
    {
        model.load([](const CallsDatabase::JoinedRowFn &sink) {
            for (const QStringList &r : {row("9", "a"), row("10", "b"), row("9", "c")})
                sink(r.join(CallsDatabase::FieldSeparator), QStringList());
            // The null line sends the model to the list of fields. Joined, this row would split
            // into one field too many, because "d" and "e" have the separator between them.
            sink(QString(), row("2", QStringLiteral("d\x1f"
                                                    "e")));
        });
    }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts.append(model.data(model.index(r, c)).toString());
        return texts;
    }

    CallsListModel model{QStringList(CallsListModel::ColumnCount, QStringLiteral("h"))};
    // Declared after the model because it is built on a pointer to it; members are destroyed in
    // reverse, so the tester goes first.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

// The list's rows, their sorting and the rows added while the list is sorted.
class TstCallsList : public QObject
{
    Q_OBJECT

private slots:
    // A new rig for each test keeps sort order, comparison and added rows from reaching the next
    // one.
    void init() { rig = std::make_unique<ListRig>(); }
    void cleanup() { rig.reset(); }

    void rowsComeAsRead()
    {
        QCOMPARE(rig->column(0), (QStringList{"9", "10", "9", "2"}));
        QCOMPARE(rig->column(5), (QStringList{"a", "b", "c",
                                              QStringLiteral("d\x1f"
                                                             "e")}));
        QCOMPARE(rig->model.rowTexts(3), row("2", QStringLiteral("d\x1f"
                                                                 "e")));
        QCOMPARE(rig->column(15), QStringList(4, QStringLiteral("x")));
    }

    void aShortJoinedRowGetsEmptyFields()
    {
        rig->model.load([](const CallsDatabase::JoinedRowFn &sink) {
            // Two fields arrive for a row of ColumnCount, and the rest must read as empty. The
            // load also replaces the four rows of the rig, since the new row is row 0.
            sink(QStringList{"4", "2"}.join(CallsDatabase::FieldSeparator), QStringList());
        });
        QStringList expected(CallsListModel::ColumnCount, QString());
        expected[0] = QStringLiteral("4");
        expected[1] = QStringLiteral("2");
        QCOMPARE(rig->model.rowTexts(0), expected);
    }

    // Equal keys keep the order they had, in either direction, as the list control sorted.
    void sortingIsStable_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("dialled");
        // As text the ports sort 10, 2, 9, 9. The two rows with port 9 are "a" and "c", and "a"
        // comes first in both directions, so descending is not simply the ascending list reversed.
        QTest::newRow("ascending") << int(Qt::AscendingOrder)
                                   << QStringList{"b",
                                                  "d\x1f"
                                                  "e",
                                                  "a", "c"};
        QTest::newRow("descending") << int(Qt::DescendingOrder)
                                    << QStringList{"a", "c",
                                                   "d\x1f"
                                                   "e",
                                                   "b"};
    }
    void sortingIsStable()
    {
        QFETCH(int, order);
        QFETCH(QStringList, dialled);
        rig->model.sort(0, Qt::SortOrder(order));
        QCOMPARE(rig->column(5), dialled);
    }

    void addedRowsLandInPlace()
    {
        // Nothing is sorted yet, so the row goes to the end.
        rig->model.insertSorted(row("5", "f"));
        QCOMPARE(rig->column(0).last(), QStringLiteral("5"));
        rig->model.sort(0, Qt::DescendingOrder);
        rig->model.insertSorted(row("3", "g"));
        // A row with an equal key goes before those already there: "h" lands ahead of "a" and "c",
        // the other rows with port 9.
        rig->model.insertSorted(row("9", "h"));
        QCOMPARE(rig->column(0), (QStringList{"9", "9", "9", "5", "3", "2", "10"}));
        QCOMPARE(rig->column(5).first(), QStringLiteral("h"));
    }

    // The comparison comes from the column's sorter; here numbers by value.
    void columnComparisonDecides()
    {
        // Set before the sort that is to use it. As text 10 would come first; by value it comes
        // last.
        rig->model.setLessFor([](int) -> CallsListModel::CellLess {
            return [](QStringView a, QStringView b) { return a.toInt() < b.toInt(); };
        });
        rig->model.sort(0, Qt::AscendingOrder);
        QCOMPARE(rig->column(0), (QStringList{"2", "9", "9", "10"}));
    }

    void selectionFollowsItsRow()
    {
        QItemSelectionModel selection(&rig->model);
        // Row 1 is the one with port 10, which the descending sort moves to the end. The selection
        // holds persistent indexes, so it follows only if the model updates them.
        selection.setCurrentIndex(rig->model.index(1, 5), QItemSelectionModel::SelectCurrent);
        rig->model.sort(0, Qt::DescendingOrder);
        QCOMPARE(selection.currentIndex().data().toString(), QStringLiteral("b"));
        QCOMPARE(selection.selectedIndexes().value(0).data().toString(), QStringLiteral("b"));
        // As text "99" sorts above "9", so the row goes to the top and pushes the selected one
        // down once more.
        rig->model.insertSorted(row("99", "z"));
        QCOMPARE(selection.currentIndex().data().toString(), QStringLiteral("b"));
    }

    void clearEmptiesTheList()
    {
        rig->model.clear();
        QCOMPARE(rig->model.rowCount(), 0);
        // Inserting has to work on an emptied list too.
        rig->model.insertSorted(row("1", "a"));
        QCOMPARE(rig->model.rowCount(), 1);
    }

private:
    std::unique_ptr<ListRig> rig;
};

QTEST_GUILESS_MAIN(TstCallsList)
#include "tst_callslist.moc"
