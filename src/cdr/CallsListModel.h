#pragma once

#include "cdr/CallsDatabase.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

// The calls list's rows: the sixteen texts of each call record held in one string per row, as
// the database joins them, and the order the list shows them in. A sorted list stays sorted: rows
// added later land at their sorted place. Sorting is stable, so rows that compare equal keep the
// order they were in.
class CallsListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 16;
    using RowSink = std::function<void(const QStringList &)>;
    using Fill = std::function<void(const CallsDatabase::JoinedRowFn &)>;
    // True when a sorts before b.
    using CellLess = bool (*)(QStringView a, QStringView b);
    // The comparison of a column (counted from 0).
    using LessFor = std::function<CellLess(int column)>;

    explicit CallsListModel(const QStringList &headers, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setLessFor(const LessFor &less) { lessFor = less; }
    int sortColumn() const { return sortedColumn; }
    Qt::SortOrder sortOrder() const { return sortedOrder; }

    // Every row fill gives replaces the rows, in the order the list is sorted in.
    void load(const Fill &fill);
    // A row at its sorted place, at the end while the list is not sorted.
    void insertSorted(const QStringList &values);
    void clear();

    QStringView cell(int row, int column) const;
    QStringList rowTexts(int row) const;
    // The rows in the order shown.
    void forEachRow(const RowSink &sink) const;

private:
    struct Row
    {
        QString text;                          // the fields joined by the field separator
        std::array<quint32, ColumnCount> ends; // where each field ends in text
    };

    static Row compact(const QStringList &values);
    static Row compact(const QString &joined);
    static QStringView field(const Row &row, int column);
    bool before(int a, int b) const;
    void sortShown();

    QStringList headers;
    std::vector<Row> rows;     // in the order read or added
    std::vector<qint32> shown; // shown row -> index in rows
    LessFor lessFor;
    CellLess less = nullptr; // the sorted column's comparison
    int sortedColumn = -1;
    Qt::SortOrder sortedOrder = Qt::AscendingOrder;
};
