#pragma once

#include "model/SimPanelValues.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QGridLayout;
class QLineEdit;
struct GatewayData;
struct SimRec;

// framSIMTimeTable, the "Time Table" tab of the SIM frame: four intervals, each switched on or
// off as a row and valid on a set of weekdays, and seven weekday switches that take a weekday
// out of every interval. Box d of an interval is weekday d of the SIM record's day table; the
// columns "Mo".."Su" carry the indexes 5, 4, 3, 2, 1, 0, 6.
class SimTimeTable : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Intervals = SimPanelValues::Intervals;
    static constexpr int Weekdays = SimPanelValues::Weekdays;

    SimTimeTable(const GatewayData &gateway, QWidget *parent);

    // The node whose record an interval switched on takes its times from: a "SIM" key gives
    // that SIM's times, an "SMM" key the whole day, any other key leaves the times alone.
    void setNodeKey(const QString &key) { m_nodeKey = key; }

    // The grid from a SIM record: the intervals in use switched on, the weekday switches off,
    // then every weekday box as the record says.
    void showRecord(const SimRec &rec);

    // The grid as the SIM command builders read it, and the times they filled in.
    void readInto(SimPanelValues &panel) const;
    void showTimes(const SimPanelValues &panel);
    QLineEdit *timeBox(int field, int row) const;

    void chkTimeIntEnable_Click(int index);
    void chkDayOfWkEnable_Click(int index);

private:
    void buildHeader(QGridLayout *grid);
    void buildInterval(QGridLayout *grid, int row);
    void buildWeekdaySwitches(QGridLayout *grid);
    QCheckBox *dayBox(const QString &name, QGridLayout *grid, int row, int column);
    void fillTimes(int index);
    void setTimes(int index, const QString &from, const QString &to);

    const GatewayData &m_gateway;
    QString m_nodeKey;
    std::array<QCheckBox *, Intervals> chkTimeIntEnable{};
    std::array<QLineEdit *, Intervals> txtTimeIntFrom{};
    std::array<QLineEdit *, Intervals> txtTimeIntTo{};
    // chkSIMDayOfWk_1 .. chkSIMDayOfWk_4
    std::array<std::array<QCheckBox *, Weekdays>, Intervals> chkSIMDayOfWk{};
    std::array<QCheckBox *, Weekdays> chkDayOfWkEnable{};
};
