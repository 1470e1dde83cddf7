#pragma once

#include "cdr/SimChart.h"
#include "monitor/ColourChooser.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <array>

class Console;
class CoolProgressBar;
class QPushButton;
class ucButtons_H;

// The statistics window: for one weekday at a time, the hours in which each SIM of the 32 ports
// is active by its time table, one line per SIM slot in the slot's legend colour. "Get Data"
// reads every SIM of every present port first, on the console's read pump and the statistics
// bar. One instance, modeless; every showing runs the load again.
class frmStatics : public QWidget
{
    Q_OBJECT

public:
    explicit frmStatics(Console &console, QWidget *parent = nullptr);
    // A read still running ends with the window: its end action would reach a window gone.
    ~frmStatics() override;

    // Tests choose the colours; by default the system's colour dialog does.
    void setColourChooser(ColourChooser &chooser) { m_chooser = &chooser; }

    // The bar is hidden exactly when value is true.
    void FormEnableProgress(bool value);
    void DrawDay(int day);
    void cmdDay_MouseDown(int index, int button, int shift, float x, float y);
    void cmdGetSimData_Click();
    void cmdRefresh_Click();
    void cmdLegend_Click(int index);

    ucButtons_H *cmdDay(int index) const { return m_days.at(index); }
    QPushButton *cmdLegend(int index) const { return m_legend.at(index); }
    const SimChart &picDraw() const { return *m_chart; }
    CoolProgressBar &prgLoading() const { return *m_bar; }
    QColor legendColour(int index) const { return m_colours.at(index); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ucButtons_H *makeDayButton(int index);
    void buildLegend();
    void buildBar();
    void Form_Load();
    void InitChart();
    void showLegendColour(int index);
    void followBar(bool visible);
    QList<QPair<QString, QString>> simReads() const;

    Console &console;
    SimChart *m_chart = nullptr;
    CoolProgressBar *m_bar = nullptr;
    std::array<ucButtons_H *, SimChartModel::Days> m_days{};
    std::array<QPushButton *, SimChartModel::Slots> m_legend{};
    SimChart::Colours m_colours;
    int selectedDay = SimChartModel::Monday;
    DialogColourChooser dialogChooser;
    ColourChooser *m_chooser = &dialogChooser;
};
