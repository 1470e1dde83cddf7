/*
 * Builds a grid of time intervals against weekdays and keeps its boxes consistent as rows and
 * weekday columns are switched on or off. A row's switch decides whether its times and day boxes
 * can be edited, while a column's switch takes that weekday out of every row, so each handler
 * checks the other's switches before enabling a box. Filling the grid from a record runs the same
 * handlers as a click. The node key has to be set before that, because a row switched on looks up
 * its times through the key and not through the record passed in.
 */
#include "mainwin/pages/SimTimeTable.h"

#include "model/GatewayData.h"
#include "model/NumberText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int TimeLength = 5;
constexpr int FirstDayColumn = 4;
const QString Midnight = QStringLiteral("00:00");
const QString DayEnd = QStringLiteral("23:59");

// The weekday index of each column, left to right, and the column's caption.
constexpr std::array<int, SimTimeTable::Weekdays> ColumnDay{5, 4, 3, 2, 1, 0, 6};
// Runs parallel to ColumnDay, so both must be reordered together: column 0 is "Mo" with day index
// 5, column 5 is "Sa" with day index 0.
constexpr std::array<const char *, SimTimeTable::Weekdays> ColumnCaption{"Mo", "Tu", "We", "Th",
                                                                         "Fr", "Sa", "Su"};

} // namespace

SimTimeTable::SimTimeTable(const GatewayData &gateway, QWidget *parent)
    : QWidget(parent), m_gateway(gateway)
{
    setObjectName(QStringLiteral("framSIMTimeTable"));
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(10);
    buildHeader(grid);
    for (int row = 0; row < Intervals; ++row)
        buildInterval(grid, row);
    buildWeekdaySwitches(grid);
    // The stretch goes to the first column and row past the used cells, which keeps the boxes
    // packed at the top left when the tab grows.
    grid->setColumnStretch(FirstDayColumn + Weekdays, 1);
    grid->setRowStretch(Intervals + 2, 1);
}

void SimTimeTable::buildHeader(QGridLayout *grid)
{
    for (int column = 0; column < Weekdays; ++column) {
        auto *caption = new QLabel(QLatin1String(ColumnCaption[column]), this);
        grid->addWidget(caption, 0, FirstDayColumn + column, Qt::AlignHCenter);
    }
}

void SimTimeTable::buildInterval(QGridLayout *grid, int row)
{
    const int line = row + 1;
    chkTimeIntEnable[row] = new QCheckBox(QStringLiteral("Int_%1").arg(line), this);
    chkTimeIntEnable[row]->setObjectName(QStringLiteral("chkTimeIntEnable%1").arg(row));
    // clicked is emitted for user clicks but not for setChecked, so code that sets the box itself
    // must call chkTimeIntEnable_Click afterwards, as showRecord does.
    connect(chkTimeIntEnable[row], &QCheckBox::clicked, this,
            [this, row] { chkTimeIntEnable_Click(row); });
    grid->addWidget(chkTimeIntEnable[row], line, 0);
    const auto timeBox = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(TimeLength);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        return edit;
    };
    txtTimeIntFrom[row] = timeBox(QStringLiteral("txtTimeIntFrom%1").arg(row));
    txtTimeIntTo[row] = timeBox(QStringLiteral("txtTimeIntTo%1").arg(row));
    grid->addWidget(txtTimeIntFrom[row], line, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), line, 2);
    grid->addWidget(txtTimeIntTo[row], line, 3);
    for (int column = 0; column < Weekdays; ++column) {
        const int day = ColumnDay[column];
        chkSIMDayOfWk[row][day] =
            dayBox(QStringLiteral("chkSIMDayOfWk_%1_%2").arg(line).arg(day), grid, line, column);
    }
}

void SimTimeTable::buildWeekdaySwitches(QGridLayout *grid)
{
    const int line = Intervals + 1;
    grid->addWidget(new QLabel(QStringLiteral("Don't use timetables :"), this), line, 0, 1,
                    FirstDayColumn);
    for (int column = 0; column < Weekdays; ++column) {
        const int day = ColumnDay[column];
        chkDayOfWkEnable[day] =
            dayBox(QStringLiteral("chkDayOfWkEnable%1").arg(day), grid, line, column);
        connect(chkDayOfWkEnable[day], &QCheckBox::clicked, this,
                [this, day] { chkDayOfWkEnable_Click(day); });
    }
}

QCheckBox *SimTimeTable::dayBox(const QString &name, QGridLayout *grid, int row, int column)
{
    auto *box = new QCheckBox(this);
    box->setObjectName(name);
    grid->addWidget(box, row, FirstDayColumn + column, Qt::AlignHCenter);
    return box;
}

// Works in three passes because the handlers overwrite what earlier steps set: rows are reset and
// given the record's times, then the used rows are switched on, and the day boxes come last.
void SimTimeTable::showRecord(const SimRec &rec)
{
    for (int i = 0; i < Intervals; ++i) {
        chkTimeIntEnable[i]->setChecked(false);
        chkTimeIntEnable_Click(i);
        txtTimeIntFrom[i]->setText(rec.TimeFrom[i]);
        txtTimeIntTo[i]->setText(rec.TimeTo[i]);
    }
    for (int i = 0; i < Intervals; ++i) {
        // An interval counts as used only with a time other than 00:00 and at least one weekday.
        // With 08:00 to 17:00 but no day set, the row stays off and the handler puts both times
        // back to 00:00.
        const bool timeUsed = rec.TimeFrom[i] != Midnight || rec.TimeTo[i] != Midnight;
        bool daysUsed = false;
        for (int d = 0; d < Weekdays; ++d)
            daysUsed = daysUsed || rec.Days[i][d] == 1;
        chkTimeIntEnable[i]->setChecked(timeUsed && daysUsed);
        chkTimeIntEnable_Click(i);
    }
    // Switching a row on ticks all its free weekdays, so the record's days are applied only now.
    // Clearing the column switch first enables boxes that a switch left on from the previous
    // record had kept disabled.
    for (int d = 0; d < Weekdays; ++d) {
        chkDayOfWkEnable[d]->setChecked(false);
        chkDayOfWkEnable_Click(d);
        for (int i = 0; i < Intervals; ++i)
            chkSIMDayOfWk[i][d]->setChecked(rec.Days[i][d] == 1);
    }
}

// Takes the boxes as they stand, whether enabled or not, and copies the times as typed without
// checking them.
void SimTimeTable::readInto(SimPanelValues &panel) const
{
    for (int i = 0; i < Intervals; ++i) {
        panel.timeFrom[i] = txtTimeIntFrom[i]->text();
        panel.timeTo[i] = txtTimeIntTo[i]->text();
        for (int d = 0; d < Weekdays; ++d)
            panel.days[i][d] = chkSIMDayOfWk[i][d]->isChecked();
    }
}

void SimTimeTable::showTimes(const SimPanelValues &panel)
{
    for (int i = 0; i < Intervals; ++i)
        setTimes(i, panel.timeFrom[i], panel.timeTo[i]);
}

// Returns null for a row outside the table or a field that is not one of the two times, so callers
// must test the result.
QLineEdit *SimTimeTable::timeBox(int field, int row) const
{
    if (row < 0 || row >= Intervals)
        return nullptr;
    if (field == SimPanelValues::TimeFrom)
        return txtTimeIntFrom[row];
    return field == SimPanelValues::TimeTo ? txtTimeIntTo[row] : nullptr;
}

void SimTimeTable::chkTimeIntEnable_Click(int index)
{
    const bool on = chkTimeIntEnable[index]->isChecked();
    txtTimeIntFrom[index]->setEnabled(on);
    txtTimeIntTo[index]->setEnabled(on);
    if (on)
        fillTimes(index);
    else
        setTimes(index, Midnight, Midnight);
    // Columns whose weekday is switched out are skipped, so turning a row on cannot bring such a
    // day back. In the other columns the ticks are overwritten, not remembered.
    for (int d = 0; d < Weekdays; ++d) {
        if (chkDayOfWkEnable[d]->isChecked())
            continue;
        chkSIMDayOfWk[index][d]->setEnabled(on);
        chkSIMDayOfWk[index][d]->setChecked(on);
    }
}

// A SIM's own times when its record holds an interval; the whole day for a SIM without one and
// for a group's SIM slot.
void SimTimeTable::fillTimes(int index)
{
    if (m_nodeKey.contains(QLatin1String("SIM"))) {
        const auto digit = [this](qsizetype at) {
            return static_cast<int>(NumberText::value(m_nodeKey.mid(at, 1)));
        };
        // Board and position are the characters after "SIM" and the slot is the last one: "SIM213"
        // gives board 2, position 1, slot 3.
        const int board = digit(3), position = digit(4), slot = digit(m_nodeKey.size() - 1);
        // The digits come from text, so they are checked before they are used to look up a record.
        if (GatewayData::validKey(board, position, slot)) {
            const SimRec &rec = m_gateway.sim(board, position, slot);
            const QString &from = rec.TimeFrom[index], &to = rec.TimeTo[index];
            // An empty time or 00:00 at both ends means the record holds no interval, and the row
            // falls through to 00:00 to 23:59.
            if (!from.isEmpty() && !to.isEmpty() && (from != Midnight || to != Midnight)) {
                setTimes(index, from, to);
                return;
            }
        }
        setTimes(index, Midnight, DayEnd);
    } else if (m_nodeKey.contains(QLatin1String("SMM"))) {
        setTimes(index, Midnight, DayEnd);
    }
}

void SimTimeTable::setTimes(int index, const QString &from, const QString &to)
{
    txtTimeIntFrom[index]->setText(from);
    txtTimeIntTo[index]->setText(to);
}

// Switching a weekday out clears its ticks for good: switching it back enables the boxes of the
// rows that are on but leaves them unticked.
void SimTimeTable::chkDayOfWkEnable_Click(int index)
{
    const bool out = chkDayOfWkEnable[index]->isChecked();
    for (int i = 0; i < Intervals; ++i) {
        if (out) {
            chkSIMDayOfWk[i][index]->setChecked(false);
            chkSIMDayOfWk[i][index]->setEnabled(false);
        } else if (chkTimeIntEnable[i]->isChecked()) {
            chkSIMDayOfWk[i][index]->setEnabled(true);
        }
    }
}
