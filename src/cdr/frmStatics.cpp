/*
 * Runs the statistics window: day buttons, the chart, a legend with changeable colours and a
 * button that reads the SIM data. The constructor only builds the widgets; showing the window
 * loads the colours and draws Monday. Drawing uses the gateway data the console holds at that
 * moment, while reading goes through the console's read pump, which gets an end action that draws
 * again. The progress bar's state also lives in the console, and the window merely follows its
 * signals. The console therefore has to outlive the window.
 */
#include "cdr/frmStatics.h"

#include "cdr/LegendColours.h"
#include "controls/buttons/ucButtons_H.h"
#include "controls/common/CoolProgressBar.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "monitor/BgrColor.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Places in pixels of the window's twips layout (15 twips to a pixel).
constexpr QSize ClientSize{759, 615};
constexpr QPoint ChartAt{16, 24};
constexpr int DayTop = 1;
constexpr int DayHeight = 22;
constexpr QRect LegendFrame{648, 90, 106, 157};
constexpr QRect GetDataButton{655, 290, 88, 32};
constexpr int SwatchSize = 13;
constexpr int ReadStep = 1000;
constexpr int FirstTries = 2;
const QString Absent = QStringLiteral("ERR");

} // namespace

frmStatics::frmStatics(Console &console, QWidget *parent)
    : QWidget(parent, Qt::Window), console(console)
{
    setObjectName(QStringLiteral("frmStatics"));
    setWindowTitle(QStringLiteral("Statistics "));
    setFixedSize(ClientSize);
    m_chart = new SimChart(this);
    m_chart->move(ChartAt);
    // Whole pixels: 624 / 7 gives 89, of which each button takes 87 and leaves a gap of 2.
    const int width = m_chart->width() / SimChartModel::Days;
    for (int place = 0; place < SimChartModel::Days; ++place) {
        // place counts from the left, while the button carries the time tables' day index: the
        // leftmost one gets 5, Monday.
        ucButtons_H *button = makeDayButton(SimChartModel::DayOrder.at(place));
        button->setGeometry(ChartAt.x() + place * width, DayTop, width - 2, DayHeight);
    }
    buildLegend();
    auto *getData = new QPushButton(QStringLiteral("Get Data"), this);
    getData->setObjectName(QStringLiteral("cmdGetSimData"));
    getData->setGeometry(GetDataButton);
    connect(getData, &QPushButton::clicked, this, &frmStatics::cmdGetSimData_Click);
    buildBar();
}

frmStatics::~frmStatics()
{
    // Deleting a window sends no close event, so the read has to be abandoned here as well as in
    // closeEvent.
    console.readPump.abandonRead(console.statsBar.run());
}

// Every day button: a command button handled on MouseDown, for any mouse button.
ucButtons_H *frmStatics::makeDayButton(int index)
{
    auto *button = new ucButtons_H(this);
    button->setObjectName(QStringLiteral("cmdDay%1").arg(index));
    button->setButtonStyle(0);
    button->setButtonShape(0);
    button->setMode(0);
    button->setCaption(SimChartModel::dayName(index));
    connect(button, &ucButtons_H::MouseDown, this,
            [this, index](int b, int shift, float x, float y) {
                cmdDay_MouseDown(index, b, shift, x, y);
            });
    // Kept by day index, not by place on the screen, so cmdDay(0) is Saturday.
    m_days[index] = button;
    return button;
}

void frmStatics::buildLegend()
{
    auto *frame = new QGroupBox(QStringLiteral("Legend"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(LegendFrame);
    for (int index = 0; index < SimChartModel::Slots; ++index) {
        // Rows start at 26, 50, 74 and 98 within the frame; the Refresh button at 122 continues
        // the same step of 24.
        const int top = 26 + 24 * index;
        auto *swatch = new QPushButton(frame);
        swatch->setObjectName(QStringLiteral("cmdLegend%1").arg(index));
        swatch->setGeometry(14, top, SwatchSize, SwatchSize);
        connect(swatch, &QPushButton::clicked, this, [this, index] { cmdLegend_Click(index); });
        m_legend[index] = swatch;
        auto *name = new QLabel(QStringLiteral("Sim %1").arg(index + 1), frame);
        name->setGeometry(36, top - 2, 60, 17);
    }
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), frame);
    refresh->setObjectName(QStringLiteral("cmdRefresh"));
    refresh->setGeometry(12, 122, 82, 26);
    connect(refresh, &QPushButton::clicked, this, &frmStatics::cmdRefresh_Click);
}

void frmStatics::buildBar()
{
    CoolProgressRun &run = console.statsBar.run();
    m_bar = new CoolProgressBar(run, this);
    m_bar->setObjectName(QStringLiteral("prgLoading"));
    m_bar->setText(run.text());
    connect(&run, &CoolProgressRun::textChanged, m_bar, &CoolProgressBar::setText);
    connect(&run, &CoolProgressRun::visibleChanged, this, &frmStatics::followBar);
    // The signals tell only of changes, so the text and the visibility the run already has are
    // taken over once by hand.
    followBar(run.isVisible());
}

void frmStatics::FormEnableProgress(bool value)
{
    // Sets the console's run, not the widget: the bar itself changes through visibleChanged and
    // followBar.
    console.statsBar.run().setVisible(!value);
}

void frmStatics::followBar(bool visible)
{
    // Centred anew at each change, then raised above the chart and the other widgets.
    m_bar->move((width() - m_bar->width()) / 2, (height() - m_bar->height()) / 2);
    m_bar->setVisible(visible);
    m_bar->raise();
}

void frmStatics::Form_Load()
{
    FormEnableProgress(true);
    setWindowIcon(parentWidget() ? parentWidget()->windowIcon() : QIcon());
    // Has to come before the day is drawn, since DrawDay hands the chart the colours loaded here.
    InitChart();
    selectedDay = SimChartModel::Monday;
    // Only the day index counts; the handler ignores the other four arguments.
    cmdDay_MouseDown(SimChartModel::Monday, 1, 1, 1, 1);
}

void frmStatics::InitChart()
{
    for (int index = 0; index < SimChartModel::Slots; ++index) {
        // The legend counts from 0, the stored slots from 1. Stored colours have blue in the high
        // byte, hence the conversion.
        m_colours[index] = BgrColor::fromBgr(LegendColours::read(index + 1));
        showLegendColour(index);
    }
}

void frmStatics::showLegendColour(int index)
{
    // QColor::name gives the "#rrggbb" form that style sheets read.
    m_legend.at(index)->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;")
            .arg(m_colours.at(index).name()));
}

void frmStatics::DrawDay(int day)
{
    // The chart keeps its own copy of the lines and colours, so a later change to either shows
    // only after another draw.
    m_chart->draw(SimChartModel::dayLines(console.data.Gateway, day), m_colours);
}

void frmStatics::cmdDay_MouseDown(int index, int, int, float, float)
{
    DrawDay(index);
}

void frmStatics::cmdRefresh_Click()
{
    DrawDay(selectedDay);
}

void frmStatics::cmdLegend_Click(int index)
{
    const QColor chosen = m_chooser->choose(m_colours.at(index), this);
    // An invalid colour means the choice was cancelled; the legend and the stored setting then
    // stay as they are.
    if (!chosen.isValid())
        return;
    m_colours[index] = chosen;
    showLegendColour(index);
    LegendColours::write(index + 1, BgrColor::toBgr(chosen));
}

void frmStatics::cmdGetSimData_Click()
{
    if (!console.linkUpOrTell())
        return;
    const QList<QPair<QString, QString>> reads = simReads();
    // Empty when every position is marked absent, and then no read is started.
    if (reads.isEmpty())
        return;
    console.readPump.startStatsRead(
        reads, [this] { cmdRefresh_Click(); }, ReadStep, FirstTries);
}

// Every SIM of every port that is not known to be absent, before the presence list all 128.
QList<QPair<QString, QString>> frmStatics::simReads() const
{
    QList<QPair<QString, QString>> reads;
    for (int m = 1; m <= GatewayData::Boards; ++m) {
        for (int c = 1; c <= GatewayData::Positions; ++c) {
            // Only the exact text "ERR" skips a position; one whose type is still empty is read.
            if (console.data.Gateway.module(m, c).ModuleType == Absent)
                continue;
            // Board and position stand side by side as digits: board 2, position 1, slot 3 gives
            // "R_SIM213", paired with the port text for "MOD21".
            const QString port = QString::number(m) + QString::number(c);
            for (int s = 1; s <= GatewayData::Slots; ++s)
                reads.append({QStringLiteral("R_SIM") + port + QString::number(s),
                              FrmPRIGroups::getTextPort(QStringLiteral("MOD") + port)});
        }
    }
    return reads;
}

void frmStatics::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. Loading then would throw the user back to Monday.
    if (!event->spontaneous())
        Form_Load();
}

void frmStatics::closeEvent(QCloseEvent *event)
{
    // Closing a widget normally just hides it, so the destructor cannot be relied on to end the
    // read at this point.
    console.readPump.abandonRead(console.statsBar.run());
    QWidget::closeEvent(event);
}
