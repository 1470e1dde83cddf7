/*
 * Builds and runs the page that assigns B-channels, prefix groups and numbers to gateway ports,
 * with one tab each for ports, channels, prefixes, E1 access and DELA. Data comes in two ways:
 * FillTslTab copies stored gateway data into the controls, and the setters at the end take single
 * values from the parser and live updates. Data goes out when a handler collects the controls into
 * a form or row list, a TslWriteQueues builder turns that into commands or refusals, and the write
 * pump sends them. Each grid carries a row position, rIndex, and a tag that records whether it has
 * been read since the last clearing.
 */
#include "mainwin/pages/TimeSlotPage.h"

#include "controls/common/CoolFlex.h"
#include "controls/common/CoolFlexView.h"
#include "link/AnswerFields.h"
#include "link/Console.h"
#include "link/MWriteSet.h"
#include "link/RealTimeUpdater.h"
#include "mainwin/pages/TslDragLabel.h"
#include "model/CommandText.h"
#include "model/NumberText.h"
#include "model/TslTableFile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The order is shared with FrameCaptions and with the pages of framTSL: tab n opens page n, and
// the same index chooses the reads in cmdTslGetData_Click. A new or moved tab has to change in all
// these places.
const QStringList TabCaptions = {"Ports / Prefixes", "B-Ch Numbers", "Prefixes", "Access to E1",
                                 "DELA"};
const QStringList FrameCaptions = {"Port/Prefixes Setting", "B-Ch Setting", "Prefixes",
                                   "Access to E1", "DELA"};
// One label for each data row of ucTslClearCause, in row order. channelsForm hands over the causes
// by row position, so the order here decides which cause belongs to which label.
const QStringList CauseLabels = {"Disabled B-channel",
                                 "Disabled Port",
                                 "Reserved Port",
                                 "Port is not present",
                                 "Port is not Free",
                                 "Port is Temporarily Closed",
                                 "Port is in Download Mode",
                                 "Prefix Group is without Ports",
                                 "Prefix is not defined",
                                 "Gateway is in Testing Mode",
                                 "Gateway is in Setup Mode",
                                 "Incoming GSM call not allowed, or CLI not in list",
                                 "No free B-Channel",
                                 "Reserved",
                                 "Reserved",
                                 "Reserved"};
const QString PrefixHelp = QStringLiteral(
    "- Max number of prefix is 6 digit .\n- Max number of Priority is 2 digit .\n- The Priority "
    "number must to be between 0 and 31 .\n\n- Note: When you're working in 'overlap', calls, "
    "incoming from ISDN should be 6 digits minimum.");
const QString AccessHelp = QStringLiteral("- Max length of number is 14 digit .\n- Value of "
                                          "'Access to E1' must to be 0 or 1 (disable /enable) .\n");
const QString CauseHelp = QStringLiteral("-Max number of cause is 255.");
const QColor FirstRowColour(244, 243, 248);
const QColor SecondRowColour(234, 233, 242);
// A prefix-group box's tag names its row colour: "1" the first, "2" the second.
const char *const RowColourTag = "Tag";
const QString FirstRowTag = QStringLiteral("1");
const QString SecondRowTag = QStringLiteral("2");
const QColor RowLineColour(Qt::gray);
// The group list gets the entries 0 to 31 in order, so an entry's index is also its group number.
constexpr int GroupCount = 32;
// The 32 rows stand in two halves side by side.
constexpr int HalfRows = 16;
// Port, tick, B-channel, stock and prefix group. The right half starts at grid column 5, directly
// after the left half's columns 0 to 4.
constexpr int RowColumns = 5;
// Both DELA reads, the one from opening the tab and the one from "Get Data", pass this step and
// the number of tries below.
constexpr int DelaReadStep = 2500;
constexpr int DelaFirstTries = 4;

// Without an index the object name stays bare, as in "txtWTP"; index 3 on "chkTSLPort" gives
// "chkTSLPort_3". It returns the widget with its own type, so creation and naming fit in one
// expression.
template <class T> T *named(T *widget, const QString &name, int index = -1)
{
    widget->setObjectName(index < 0 ? name : QStringLiteral("%1_%2").arg(name).arg(index));
    return widget;
}

// QLabel guesses the format of its text by default; fixing it to plain text keeps captions that
// contain markup characters from being shown as rich text.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Tests the lowest bit of the rounded number, not whether the number is non-zero: "5" gives true,
// "4" gives false.
bool bitZero(const QString &text)
{
    return (NumberText::roundHalfEven(NumberText::value(text)) & 1) == 1;
}

// The grey separator across the top of a port row, behind the row's controls.
QFrame *rowLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setFixedHeight(1);
    QPalette shades = line->palette();
    shades.setColor(QPalette::WindowText, RowLineColour);
    line->setPalette(shades);
    return line;
}

// The position of an entry is its meaning, since the write handlers pass on currentIndex and not
// the text. Reordering the entries therefore changes what is sent.
QComboBox *listOf(const QStringList &entries, const QString &name, QWidget *parent)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->addItems(entries);
    return combo;
}

} // namespace

// The frames go into framTSL in tab order, because buildTableFrame takes its caption from the
// number of pages already there. The tab signals are connected only after the tabs and frames
// exist, so filling the tab bar opens nothing. Registration with the console's tables and the live
// updates comes last, when every control they may write to has been built.
TimeSlotPage::TimeSlotPage(Console &console, RealTimeUpdater &live, QWidget *parent)
    : PageFrame(console, 7, QStringLiteral("B-Ch / Port"), parent), live(live)
{
    auto *layout = new QVBoxLayout(this);
    tabTSLPrtBch = named(new QTabBar(this), QStringLiteral("tabTSLPrtBch"));
    for (const QString &caption : TabCaptions)
        tabTSLPrtBch->addTab(caption);
    framTSL = named(new QStackedWidget(this), QStringLiteral("framTSL"));
    framTSL->addWidget(withButtons(buildPortsFrame(), portButtons()));
    framTSL->addWidget(withButtons(buildChannelsFrame(), channelButtons()));
    ucTslPrefixes = named(new CoolFlex(this), QStringLiteral("ucTslPrefixes"));
    lblTslHelp[0] = plainLabel(QString(), this);
    framTSL->addWidget(withButtons(buildTableFrame(ucTslPrefixes, lblTslHelp[0]), prefixButtons()));
    ucTslAccessE1 = named(new CoolFlex(this), QStringLiteral("ucTslAccessE1"));
    lblTslHelp[1] = plainLabel(QString(), this);
    cmbTslAccessE1 = listOf({"Disable", "Enable"}, QStringLiteral("cmbTslAccessE1"), this);
    framTSL->addWidget(withButtons(buildTableFrame(ucTslAccessE1, lblTslHelp[1], cmbTslAccessE1),
                                   accessButtons()));
    framTSL->addWidget(buildDelaFrame());
    layout->addWidget(tabTSLPrtBch);
    layout->addWidget(framTSL, 1);
    // A tab chosen by mouse or keyboard opens its frame; a click on the open tab asks again.
    connect(tabTSLPrtBch, &QTabBar::currentChanged, this, &TimeSlotPage::tabTSLPrtBch_Click);
    // The bar announces a click before it changes the current tab, so a click on another tab does
    // not match here and is handled once, by currentChanged.
    connect(tabTSLPrtBch, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == tabTSLPrtBch->currentIndex())
            tabTSLPrtBch_Click(index);
    });
    // The import and export handlers call this function object rather than askCsvFile, so the way
    // a path is chosen can be replaced without changing them.
    chooseCsvFile = [this](bool forSave) { return askCsvFile(forSave); };
    // The combo box took its first entry before its signal was connected, so the look of the
    // function box has to be set once by hand.
    cmbDELA_enable_Click();
    console.tslTables.attach(*this);
    live.setTimeSlotPage(this);
}

// Undoes the constructor's two registrations in reverse order, so that no live update is directed
// to the page while it is being destroyed.
TimeSlotPage::~TimeSlotPage()
{
    live.setTimeSlotPage(nullptr);
    console.tslTables.detach(*this);
}

// ---- layout

QPushButton *TimeSlotPage::button(const QString &caption, const QString &name,
                                  void (TimeSlotPage::*handler)())
{
    auto *push = named(new QPushButton(caption, this), name);
    connect(push, &QPushButton::clicked, this, handler);
    return push;
}

// The index is the tab's index, from 0 to 3, and goes unchanged to cmdTslGetData_Click. The DELA
// tab has its own "Get Data" button with a handler of its own.
QPushButton *TimeSlotPage::refreshButton(int index)
{
    auto *push = named(new QPushButton(QStringLiteral("Refresh"), this),
                       QStringLiteral("cmdTslGetData"), index);
    connect(push, &QPushButton::clicked, this, [this, index] { cmdTslGetData_Click(index); });
    return push;
}

// The leading stretch pushes the buttons to the right edge, and the frame takes all the remaining
// height. Adding the widgets to the layout also makes them children of the new page, whatever
// parent they were created with.
QWidget *TimeSlotPage::withButtons(QWidget *frame, const QList<QWidget *> &buttons)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button);
    layout->addLayout(row);
    return page;
}

QList<QWidget *> TimeSlotPage::portButtons()
{
    chkTSLAllPort = named(new QCheckBox(QStringLiteral("Enable\\Disable All Ports"), this),
                          QStringLiteral("chkTSLAllPort"));
    // The signal is clicked and not toggled, so only the operator's own click spreads the tick to
    // all the rows; setting the box from code would not.
    connect(chkTSLAllPort, &QCheckBox::clicked, this, &TimeSlotPage::chkTSLAllPort_Click);
    return {chkTSLAllPort, refreshButton(0),
            button(QStringLiteral("Write Data"), QStringLiteral("cmdTSLWrite_PRT"),
                   &TimeSlotPage::cmdTSLWrite_PRT_Click)};
}

QList<QWidget *> TimeSlotPage::channelButtons()
{
    chkTSLAllChannel = named(new QCheckBox(QStringLiteral("Enable\\Disable All B-ch's"), this),
                             QStringLiteral("chkTSLAllChannel"));
    connect(chkTSLAllChannel, &QCheckBox::clicked, this, &TimeSlotPage::chkTSLAllChannel_Click);
    return {chkTSLAllChannel, refreshButton(1),
            button(QStringLiteral("Write Data"), QStringLiteral("cmdTSLWrite_BCH"),
                   &TimeSlotPage::cmdTSLWrite_BCH_Click)};
}

// The index carries two facts that cmdTslImport_Click takes apart again: even is import and odd is
// export, while 0 and 1 belong to the prefixes and 2 and 3 to the E1 access table.
QPushButton *TimeSlotPage::fileButton(int index)
{
    auto *push = named(
        new QPushButton(index % 2 == 0 ? QStringLiteral("Import") : QStringLiteral("Export"), this),
        QStringLiteral("cmdTslImport"), index);
    connect(push, &QPushButton::clicked, this, [this, index] { cmdTslImport_Click(index); });
    return push;
}

QList<QWidget *> TimeSlotPage::prefixButtons()
{
    return {fileButton(0), fileButton(1),
            button(QStringLiteral("Erase All"), QStringLiteral("cmdTslPrfEraseAll"),
                   &TimeSlotPage::cmdTslPrfEraseAll_Click),
            refreshButton(2),
            button(QStringLiteral("Write Data"), QStringLiteral("cmdTslWritePrefixes"),
                   &TimeSlotPage::cmdTslWritePrefixes_Click)};
}

QList<QWidget *> TimeSlotPage::accessButtons()
{
    QList<QWidget *> buttons{fileButton(2), fileButton(3)};
    const QStringList captions = {"Disable all", "Enable all"};
    for (int index = 0; index < 2; ++index) {
        auto *push =
            named(new QPushButton(captions[index], this), QStringLiteral("cmdTslAccessE1"), index);
        // The button's index is the value that goes into the cells: 0 for "Disable all", 1 for
        // "Enable all".
        connect(push, &QPushButton::clicked, this, [this, index] { cmdTslAccessE1_Click(index); });
        buttons << push;
    }
    buttons << refreshButton(3)
            << button(QStringLiteral("Write Data"), QStringLiteral("cmdTslWriteAccE1"),
                      &TimeSlotPage::cmdTslWriteAccE1_Click);
    return buttons;
}

QWidget *TimeSlotPage::buildModeBox()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    modeGroup = new QButtonGroup(box);
    const QStringList modes = {"Static", "Cyclic", "Random"};
    for (int i = 0; i < 3; ++i) {
        optTSLMode[i] = named(new QRadioButton(modes[i], box), QStringLiteral("optTSLMode"), i);
        // The button ids 0, 1 and 2 are the mode values that portsForm reads back through
        // checkedId and that selectTSLMode uses as array indexes.
        modeGroup->addButton(optTSLMode[i], i);
        row->addWidget(optTSLMode[i]);
    }
    // One button is checked from the start, and an exclusive group keeps one checked, so checkedId
    // does not give -1 to the form.
    optTSLMode[0]->setChecked(true);
    chkTSLByPrefix =
        named(new QCheckBox(QStringLiteral("By Prefixes"), box), QStringLiteral("chkTSLByPrefix"));
    // Since clicked is not sent for a change made by code, setTSLByPrefix calls the handler itself
    // after it sets the tick.
    connect(chkTSLByPrefix, &QCheckBox::clicked, this, &TimeSlotPage::chkTSLByPrefix_Click);
    row->addWidget(chkTSLByPrefix);
    row->addSpacing(20);
    row->addWidget(plainLabel(QStringLiteral("Waiting time of free port"), box));
    txtWTP = named(new QLineEdit(box), QStringLiteral("txtWTP"));
    txtWTP->setMaximumWidth(60);
    row->addWidget(txtWTP);
    row->addStretch(1);
    return box;
}

QWidget *TimeSlotPage::buildPortsFrame()
{
    auto *frame = new QGroupBox(FrameCaptions[0], this);
    auto *layout = new QGridLayout(frame);
    layout->addWidget(buildModeBox(), 0, 0, 1, 2);
    layout->addWidget(buildPortRows(), 1, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(buildGroupSetter(), 1, 1);
    layout->addWidget(buildNumberModification(), 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return frame;
}

// Creates the controls of all port rows and places them in two halves of sixteen. The arrays run
// from 0 and the captions from 1, so index 0 is "Port #1".
QWidget *TimeSlotPage::buildPortRows()
{
    auto *rows = new QWidget;
    auto *grid = new QGridLayout(rows);
    grid->setVerticalSpacing(1);
    const QStringList heads = {"Port", "", "B-Channel", "Stock", "Prefix group"};
    for (int c = 0; c < heads.size(); ++c)
        for (int half = 0; half < 2; ++half)
            grid->addWidget(plainLabel(heads[c], rows), 0, half * RowColumns + c);
    for (int i = 0; i < Rows; ++i) {
        lblTSLPort[i] = named(plainLabel(QString(), rows), QStringLiteral("lblTSLPort"), i);
        chkTSLPort[i] = named(new QCheckBox(rows), QStringLiteral("chkTSLPort"), i);
        lblTSLBch[i] = named(new TslDragLabel(rows), QStringLiteral("lblTSLBch"), i);
        lblTSLStock[i] = named(new TslDragLabel(rows), QStringLiteral("lblTSLStock"), i);
        txtTSLPRF[i] = named(new QLineEdit(rows), QStringLiteral("txtTSLPRF"), i);
        lblTSLBch[i]->setMinimumWidth(90);
        lblTSLStock[i]->setMinimumWidth(90);
        txtTSLPRF[i]->setMaximumWidth(60);
        // Each label reports a drop together with its source. The captured index names the target
        // row, so the source may be a B-channel label or a stock label of any row.
        connect(lblTSLBch[i], &TslDragLabel::droppedOn, this,
                [this, i](TslDragLabel *source) { MoveToBchLabel(i, source); });
        connect(lblTSLStock[i], &TslDragLabel::droppedOn, this,
                [this, i](TslDragLabel *source) { MoveToStockLabel(i, source); });
        const QList<QWidget *> cells = {lblTSLPort[i], chkTSLPort[i], lblTSLBch[i], lblTSLStock[i],
                                        txtTSLPRF[i]};
        // Grid row 0 holds the headings, hence the added 1. Index 17 goes to row 17 % 16 + 1 = 2
        // and starts at column 17 / 16 * 5 = 5, the second line of the right half.
        for (int c = 0; c < cells.size(); ++c)
            grid->addWidget(cells[c], i % HalfRows + 1, (i / HalfRows) * RowColumns + c);
        shpLine[i] = named(rowLine(rows), QStringLiteral("shpLine"), i);
        grid->addWidget(shpLine[i], i % HalfRows + 1, (i / HalfRows) * RowColumns, 1, RowColumns,
                        Qt::AlignTop);
        // The line shares its grid cells with the row's controls; lowering it puts it behind them,
        // so it neither covers them nor takes their mouse events.
        shpLine[i]->lower();
    }
    return rows;
}

QWidget *TimeSlotPage::buildGroupSetter()
{
    auto *box = new QGroupBox(QStringLiteral("Prefix group of ports"), this);
    auto *layout = new QGridLayout(box);
    txtTSLGRPCol = named(new QLineEdit(GroupExample, box), QStringLiteral("txtTSLGRPCol"));
    // A line edit has no signal for a click, so the press is caught in eventFilter.
    txtTSLGRPCol->installEventFilter(this);
    cmbTSLGRP = named(new QComboBox(box), QStringLiteral("cmbTSLGRP"));
    txtTSLGRPSet = named(new QPushButton(QStringLiteral("Set"), box), "txtTSLGRPSet");
    connect(txtTSLGRPSet, &QPushButton::clicked, this, &TimeSlotPage::txtTSLGRPSet_Click);
    layout->addWidget(plainLabel(QStringLiteral("Ports :"), box), 0, 0);
    layout->addWidget(txtTSLGRPCol, 0, 1, 1, 2);
    layout->addWidget(plainLabel(QStringLiteral("Select Prefix group No.  below :"), box), 1, 0);
    layout->addWidget(cmbTSLGRP, 1, 1);
    layout->addWidget(txtTSLGRPSet, 1, 2);
    return box;
}

QWidget *TimeSlotPage::buildNumberModification()
{
    auto *box = new QGroupBox(QStringLiteral("Number Modification "), this);
    auto *layout = new QVBoxLayout(box);
    cmbTslNumMod = listOf({"Disable", "Enable"}, QStringLiteral("cmbTslNumMod"), box);
    ucTslNumModif = named(new CoolFlex(box), QStringLiteral("ucTslNumModif"));
    layout->addWidget(cmbTslNumMod, 0, Qt::AlignLeft);
    layout->addWidget(ucTslNumModif, 1);
    return box;
}

// A control is created for every row, including the channels that are not shown; DrawTslMap hides
// those. Code that loops over the whole arrays therefore finds no null entry.
QWidget *TimeSlotPage::buildChannelsFrame()
{
    auto *frame = new QGroupBox(FrameCaptions[1], this);
    auto *layout = new QHBoxLayout(frame);
    auto *rows = new QWidget;
    auto *grid = new QGridLayout(rows);
    grid->setVerticalSpacing(1);
    for (int i = 0; i < Rows; ++i) {
        lblTSLBchNum[i] = named(plainLabel(QString(), rows), QStringLiteral("lblTSLBchNum"), i);
        chkTSLChannel[i] = named(new QCheckBox(rows), QStringLiteral("chkTSLChannel"), i);
        txtTSLNumber[i] = named(new QLineEdit(rows), QStringLiteral("txtTSLNumber"), i);
        // The filter watches for the loss of focus, which is when a finished number is compared
        // with the others.
        txtTSLNumber[i]->installEventFilter(this);
        const int row = i % HalfRows;
        // Each half takes three columns, so index 16 starts again at row 0 in column 3.
        const int column = (i / HalfRows) * 3;
        grid->addWidget(lblTSLBchNum[i], row, column);
        grid->addWidget(chkTSLChannel[i], row, column + 1);
        grid->addWidget(txtTSLNumber[i], row, column + 2);
    }
    layout->addWidget(rows, 1, Qt::AlignTop);
    ucTslClearCause = named(new CoolFlex(frame), QStringLiteral("ucTslClearCause"));
    // The grid is set up as not editable; entering a cell opens or closes editing according to its
    // column, which keeps the cause labels fixed.
    connect(ucTslClearCause, &CoolFlex::EnterCell, this,
            [this](int row, int col, const QString &) { ucTslClearCause_EnterCell(row, col); });
    lblTslHelp[2] = plainLabel(QString(), frame);
    auto *right = new QVBoxLayout;
    right->addWidget(ucTslClearCause, 1);
    right->addWidget(lblTslHelp[2]);
    layout->addLayout(right, 2);
    return frame;
}

QWidget *TimeSlotPage::buildTableFrame(CoolFlex *table, QLabel *help, QWidget *above)
{
    // The page under construction has not been added yet, so the count is its future index: 2 for
    // the prefixes and 3 for the E1 access table. Calling this out of tab order would give the
    // frame another tab's caption.
    const int index = framTSL->count();
    auto *frame = new QGroupBox(FrameCaptions[index], this);
    auto *layout = new QHBoxLayout(frame);
    auto *left = new QVBoxLayout;
    // Only the E1 access tab passes a control to stand above its table; for the prefixes this is
    // null.
    if (above)
        left->addWidget(above, 0, Qt::AlignLeft);
    left->addWidget(table, 1);
    layout->addLayout(left, 2);
    help->setWordWrap(true);
    layout->addWidget(help, 1, Qt::AlignTop);
    return frame;
}

QVBoxLayout *TimeSlotPage::delaControls(QWidget *frame)
{
    auto *rows = new QVBoxLayout;
    auto *row = new QHBoxLayout;
    rows->addLayout(row);
    // Here "Enable" is entry 0, the reverse of the two lists that begin with "Disable".
    // cmbDELA_enable_Click and the DELA write both depend on this order.
    cmbDELA_enable = listOf({"Enable", "Disable"}, QStringLiteral("cmbDELA_enable"), frame);
    connect(cmbDELA_enable, &QComboBox::currentIndexChanged, this,
            &TimeSlotPage::cmbDELA_enable_Click);
    txtDELA_function = named(new QLineEdit(frame), QStringLiteral("txtDELA_function"));
    txtDELA_function->setMaximumWidth(60);
    row->addWidget(cmbDELA_enable);
    row->addWidget(plainLabel(QStringLiteral("Function"), frame));
    row->addWidget(txtDELA_function);
    // Box 0 takes the number and box 1 the extension; cmdDelaAdd_Click reads them by these
    // positions.
    for (int i = 0; i < 2; ++i) {
        txtDelaAdd[i] = named(new QLineEdit(frame), QStringLiteral("txtDelaAdd"), i);
        row->addWidget(plainLabel(
            i == 0 ? QStringLiteral("OUT/IN number") : QStringLiteral("Extention Number"), frame));
        row->addWidget(txtDelaAdd[i]);
    }
    row->addWidget(button(QStringLiteral("Add "), QStringLiteral("cmdDelaAdd"),
                          &TimeSlotPage::cmdDelaAdd_Click));
    row->addStretch(1);
    // From here on the variable stands for the second line of controls; the first one already
    // belongs to the outer layout.
    row = new QHBoxLayout;
    rows->addLayout(row);
    row->addStretch(1);
    const QStringList clears = {"Clear limited DELA", "Clear unlimited DELA", "Clear All DELA"};
    // Index 0 clears the limited table, 1 the unlimited one and 2 both. The first two equal the
    // table's index in ucDELA, which cmdDELA_clearLimit_Click relies on.
    for (int i = 0; i < 3; ++i) {
        auto *push = named(new QPushButton(clears[i], frame), "cmdDELA_clearLimit", i);
        connect(push, &QPushButton::clicked, this, [this, i] { cmdDELA_clearLimit_Click(i); });
        row->addWidget(push);
    }
    for (int i = 0; i < 2; ++i) {
        auto *push =
            named(new QPushButton(i == 0 ? "Import" : "Export", frame), "cmdDelaImport", i);
        connect(push, &QPushButton::clicked, this, [this, i] { cmdDelaImport_Click(i); });
        row->addWidget(push);
    }
    row->addWidget(button(QStringLiteral("Get Data"), QStringLiteral("cmdDELA"),
                          &TimeSlotPage::cmdDELA_Click));
    row->addWidget(button(QStringLiteral("Write "), QStringLiteral("cmdWriteDela"),
                          &TimeSlotPage::cmdWriteDela_Click));
    return rows;
}

QWidget *TimeSlotPage::buildDelaFrame()
{
    auto *frame = new QGroupBox(FrameCaptions[4], this);
    auto *layout = new QGridLayout(frame);
    const QStringList captions = {"Limited DELA Calls", "Unlimited DELA Calls"};
    // Table 0 holds the limited calls and is only displayed; table 1 holds the unlimited calls and
    // is the one the operator can edit, add to, import and write.
    for (int k = 0; k < 2; ++k) {
        ucDELA[k] = named(new CoolFlex(frame), QStringLiteral("ucDELA"), k);
        if (k == 1) {
            // The number is the key of a line, so it cannot be typed over in place; a different
            // number comes in through the add controls or an import.
            connect(ucDELA[1], &CoolFlex::EnterCell, this,
                    [this](int, int col, const QString &) { ucDELA[1]->setEditEnable(col != 2); });
            connect(ucDELA[1], &CoolFlex::CellButtonClick, this,
                    &TimeSlotPage::ucDELA_CellButtonClick);
        }
        layout->addWidget(plainLabel(captions[k], frame), 0, k);
        layout->addWidget(ucDELA[k], 1, k);
    }
    layout->addLayout(delaControls(frame), 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    return frame;
}

// Only observes: both checks run before the watched box handles the event, and the event then goes
// on to the base class, so the boxes keep their normal behaviour.
bool TimeSlotPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTSLGRPCol && event->type() == QEvent::MouseButtonPress)
        txtTSLGRPCol_Click();
    if (event->type() == QEvent::FocusOut) {
        // Only the number boxes of the channel rows lead to a check; loss of focus by the port
        // list box matches none of them and passes through.
        for (int i = 0; i < Rows; ++i) {
            if (watched == txtTSLNumber[i])
                CheckBchDuplicate(i);
        }
    }
    return PageFrame::eventFilter(watched, event);
}

// ---- start-up

void TimeSlotPage::InitTslGrids()
{
    lblTslHelp[0]->setText(PrefixHelp);
    lblTslHelp[1]->setText(AccessHelp);
    lblTslHelp[2]->setText(CauseHelp);
    // Row counts include heading row 0, so 17 leaves 16 rows of data, 513 leaves 512 and 1025
    // leaves 1024. The last argument is the length limit for typed text and agrees with the help
    // texts: 6 for a prefix, 14 for a number, 3 for a cause up to 255.
    setUpGrid(ucTslNumModif, 3, 17, true, 6);
    setUpColumn(ucTslNumModif, 0, QStringLiteral("#"), 400);
    setUpColumn(ucTslNumModif, 1, QStringLiteral("Ignored Digits"), 1500);
    setUpColumn(ucTslNumModif, 2, QStringLiteral("Added Digits"), 1500);
    setUpGrid(ucTslPrefixes, 4, 513, true, 6);
    setUpColumn(ucTslPrefixes, 0, QStringLiteral("#"), 400);
    setUpColumn(ucTslPrefixes, 1, QStringLiteral("Prefix"), 1500);
    setUpColumn(ucTslPrefixes, 2, QStringLiteral("Priority group 1"), 1500);
    setUpColumn(ucTslPrefixes, 3, QStringLiteral("Priority group 2"), 1500);
    setUpGrid(ucTslClearCause, 3, 17, false, 3);
    setUpColumn(ucTslClearCause, 0, QStringLiteral("#"), 400);
    setUpColumn(ucTslClearCause, 1, QStringLiteral("The calling B-ch not got the PORT"), 4000);
    setUpColumn(ucTslClearCause, 2, QStringLiteral("Cause"), 1000);
    setUpGrid(ucTslAccessE1, 3, 1025, true, 14);
    setUpColumn(ucTslAccessE1, 0, QStringLiteral("#"), 500);
    setUpColumn(ucTslAccessE1, 1, QStringLiteral("Incoming Call(CLIP)"), 2000);
    setUpColumn(ucTslAccessE1, 2, QStringLiteral("Access to E1"), 1400);
    // The DELA tables are not in this list because setUpDela numbers its own rows.
    for (CoolFlex *table : {ucTslClearCause, ucTslNumModif, ucTslPrefixes, ucTslAccessE1})
        numberRows(table);
    // Data row r takes label r - 1, since row 0 is the heading. These texts are written once, so
    // clearTimeSlotTables has to leave column 1 of this grid alone.
    for (int r = 1; r <= CauseLabels.size(); ++r)
        ucTslClearCause->setTextMatrix(r, 1, CauseLabels[r - 1]);
    setUpDela(ucDELA[0], false);
    setUpDela(ucDELA[1], true);
}

// Applies the settings all the grids share. Sorting by heading is switched off here and switched
// on again by setUpDela alone; in the other grids the position of a row matters to the reads and
// writes. rIndex starts at 1, the first data row.
void TimeSlotPage::setUpGrid(CoolFlex *table, int cols, int rows, bool editable, int length)
{
    table->setCols(cols);
    table->setRows(rows);
    table->setEditEnable(editable);
    table->setEditTextLenght(length);
    table->SortOnHeaderClick(false, 1);
    table->rIndex = 1;
}

// The heading is stored before the width is checked, because the check measures the heading's
// text. Column 0 holds the row numbers and gets neither a type nor the check.
void TimeSlotPage::setUpColumn(CoolFlex *table, int col, const QString &header, int twips, int kind,
                               int pictures)
{
    table->setTextMatrix(0, col, header);
    table->setColWidth(col, twips);
    if (col > 0) {
        table->ColType(col, kind, pictures);
        widenToHeader(table, col);
    }
}

// Both tables have the same first four columns, so the number is in column 2 and the extension in
// column 3 for either kind. After them the limited table has a waiting time, and the unlimited one
// a delete and an update button.
void TimeSlotPage::setUpDela(CoolFlex *table, bool unlimited)
{
    setUpGrid(table, unlimited ? 6 : 5, 513, true, 50);
    table->SortOnHeaderClick(true, 1);
    setUpColumn(table, 0, QStringLiteral("#"), 400);
    setUpColumn(table, 1, QStringLiteral("select"), 300, CoolFlexModel::CheckBox);
    // The column stays in the model although it is not seen, so the column numbers used elsewhere
    // still count it.
    table->setHideCol(1, true);
    setUpColumn(table, 2, QStringLiteral("OUT/IN number"), 1500);
    setUpColumn(table, 3, QStringLiteral("Extention Number"), 1500);
    // A line of the table is a row with a number; the write, the delete, the add and the sort
    // all go by it.
    table->model()->setKeyCol(2);
    if (!unlimited) {
        setUpColumn(table, 4, QStringLiteral("Waiting time"), 1500);
        // Overrides the editable setting that setUpGrid has just made.
        table->setEditEnable(false);
    } else {
        setUpColumn(table, 4, QStringLiteral("delete"), 650, CoolFlexModel::Button, 0);
        setUpColumn(table, 5, QStringLiteral("update"), 650, CoolFlexModel::Button, 1);
    }
    numberRows(table);
}

// The widths were chosen for a smaller font than the desktop's; a header is always shown whole.
void TimeSlotPage::widenToHeader(CoolFlex *table, int col)
{
    // The view's sections do not count the row-number column, so table column 1 is section 0. This
    // is why setUpColumn does not call this for column 0.
    QHeaderView *header = table->view()->horizontalHeader();
    const int needed = header->sectionSizeHint(col - 1);
    // A hidden section reports a width of 0 and would look too narrow, so it is excluded first. A
    // column is only ever made wider here.
    if (!header->isSectionHidden(col - 1) && header->sectionSize(col - 1) < needed)
        header->resizeSection(col - 1, needed);
}

void TimeSlotPage::numberRows(CoolFlex *table)
{
    table->model()->numberRows();
}

// Gives the rows their captions and colours, hides the channels beyond ShownChannels and returns
// to the first tab. Clearing the group list first keeps a repeated call from doubling its entries.
void TimeSlotPage::DrawTslMap()
{
    cmbTSLGRP->clear();
    for (int g = 0; g < GroupCount; ++g)
        cmbTSLGRP->addItem(QString::number(g));
    for (int i = 0; i < Rows; ++i) {
        lblTSLPort[i]->setText(QStringLiteral("Port #%1").arg(i + 1));
        lblTSLBchNum[i]->setText(QStringLiteral("B-Ch #%1").arg(i + 1));
        // Each row takes the other colour of the row above it.
        const bool first =
            i == 0 || txtTSLPRF[i - 1]->property(RowColourTag).toString() != FirstRowTag;
        txtTSLPRF[i]->setProperty(RowColourTag, first ? FirstRowTag : SecondRowTag);
        QPalette palette = txtTSLPRF[i]->palette();
        palette.setColor(QPalette::Base, first ? FirstRowColour : SecondRowColour);
        txtTSLPRF[i]->setPalette(palette);
        const bool shown = i < ShownChannels;
        lblTSLBchNum[i]->setVisible(shown);
        chkTSLChannel[i]->setVisible(shown);
        txtTSLNumber[i]->setVisible(shown);
    }
    // A tab signal comes only when the index really changes, so the frame is also set directly.
    tabTSLPrtBch->setCurrentIndex(0);
    framTSL->setCurrentIndex(0);
}

// ---- page fill

void TimeSlotPage::pageShown()
{
    // Runs at each showing, so ticks, dragged channels and channel numbers that have not reached
    // the stored data are replaced by it.
    FillTslTab();
}

// Copies ports, channels and allocation mode from the stored gateway data into the controls and
// sends nothing. The prefix-group boxes are not part of it; they get their text from setTSLPort or
// from the group setter.
void TimeSlotPage::FillTslTab()
{
    const GatewayData &gw = console.data.Gateway;
    for (int board = 1; board <= GatewayData::Boards; ++board) {
        for (int position = 1; position <= GatewayData::Positions; ++position) {
            // Numbers the ports through all the boards, starting at 1. With four positions to a
            // board, position 3 of board 2 is (2 - 1) * 4 + 3 = 7, which is element 6 of the
            // arrays.
            const int n = (board - 1) * GatewayData::Positions + position;
            const TslPortRec &port = gw.tslPort(board, position);
            const double bch = NumberText::value(port.BChannel);
            // Channels 31 and 32 appear under a reserved name, but the label's tag always keeps
            // the plain channel text. portsForm reads the tag, so the wording of the caption does
            // not affect a write.
            const QString caption = bch == 31   ? QStringLiteral("RESERVED1")
                                    : bch == 32 ? QStringLiteral("RESERVED2")
                                                : QStringLiteral("B-ch #") + port.BChannel;
            lblTSLBch[n - 1]->take(caption, port.BChannel);
            chkTSLPort[n - 1]->setChecked(bitZero(port.Enabled));
            // Every channel is back at the port the data gives it, so a copy parked in the stock
            // must go, or the channel would appear twice.
            lblTSLStock[n - 1]->setText(QString());
            if (n <= ShownChannels) {
                txtTSLNumber[n - 1]->setText(gw.tslBch(n).Number);
                chkTSLChannel[n - 1]->setChecked(bitZero(gw.tslBch(n).Enabled));
            }
        }
    }
    const double mode = NumberText::value(gw.AllocMode);
    // Modes 0 to 2 are the three buttons without prefixes; 5 and 6 are "Cyclic" and "Random" with
    // "By Prefixes" ticked. Any other value leaves the present choice. A fraction inside the range
    // is rounded, half to even, so 1.5 selects button 2.
    if (mode >= 0 && mode <= 2) {
        setTSLByPrefix(false);
        selectTSLMode(int(NumberText::roundHalfEven(mode)));
    } else if (mode == 5 || mode == 6) {
        setTSLByPrefix(true);
        selectTSLMode(mode == 5 ? 1 : 2);
    }
}

// While "By Prefixes" is ticked "Static" cannot be chosen; a chosen "Static" moves to "Cyclic".
void TimeSlotPage::chkTSLByPrefix_Click()
{
    const bool byPrefix = chkTSLByPrefix->isChecked();
    optTSLMode[0]->setEnabled(!byPrefix);
    // Disabling a radio button does not uncheck it, so without the move checkedId would still
    // report 0 for a mode that can no longer be chosen.
    if (byPrefix && optTSLMode[0]->isChecked())
        optTSLMode[1]->setChecked(true);
}

// Moves a channel and never copies or overwrites one: the target must be empty and the source
// filled, judged by their texts. A label dropped on itself fails one of the two tests. To exchange
// the channels of ports 1 and 2, the operator puts one into the stock, moves the other across and
// brings the first one back.
void TimeSlotPage::MoveToBchLabel(int Index, TslDragLabel *Source)
{
    TslDragLabel *target = lblTSLBch[Index];
    if (!target->text().isEmpty() || Source->text().isEmpty())
        return;
    // The target takes caption and tag before the source is emptied; the other order would lose
    // both.
    target->take(Source->text(), Source->tag());
    Source->take(QString(), QString());
}

// Follows the same rule for the stock column. A channel left there is not in the form that
// portsForm builds; its former port row goes into the form with an empty tag.
void TimeSlotPage::MoveToStockLabel(int Index, TslDragLabel *Source)
{
    TslDragLabel *target = lblTSLStock[Index];
    if (Source->text().isEmpty() || !target->text().isEmpty())
        return;
    target->take(Source->text(), Source->tag());
    Source->take(QString(), QString());
}

// Counts the box itself as well, so 1 means unique and 2 is the first real duplicate. The
// comparison is by exact text, so "012" and "12" count as different. The operator is only told;
// the number stays as typed.
void TimeSlotPage::CheckBchDuplicate(int Index)
{
    const QString number = txtTSLNumber[Index]->text();
    if (number.isEmpty())
        return;
    int count = 0;
    for (const QLineEdit *box : txtTSLNumber)
        count += box->text() == number ? 1 : 0;
    if (count >= 2)
        console.prompter->tell(
            QStringLiteral("    This number appear  %1  times       ").arg(count),
            QStringLiteral("info"));
}

void TimeSlotPage::txtTSLGRPCol_Click()
{
    // Only the example text contains "Ex", so ports typed by the operator survive later clicks.
    if (txtTSLGRPCol->text().contains(QStringLiteral("Ex")))
        txtTSLGRPCol->clear();
}

// Ports "1-3,7" get the chosen group. The walk ends at the first piece, or the first port of a
// range, that names no port box; the boxes set before keep their new value. With no group chosen
// nothing changes.
void TimeSlotPage::txtTSLGRPSet_Click()
{
    // The index serves as the group number because DrawTslMap adds the groups from 0 upwards; it
    // is -1 while the list is empty.
    const int group = cmbTSLGRP->currentIndex();
    if (group < 0)
        return;
    const QStringList pieces = AnswerFields::splitString(txtTSLGRPCol->text(), ",");
    for (const QString &piece : pieces) {
        if (!setGroupBoxes(piece, group))
            return;
    }
}

// False when the piece names no port box.
bool TimeSlotPage::setGroupBoxes(const QString &piece, int group)
{
    // A piece without a dash is a range of one: "7" gives from and to both 7, while "1-3" sets
    // ports 1, 2 and 3. Spaces around either number are dropped before the numeric test.
    const qsizetype dash = piece.indexOf(u'-');
    const QString from = (dash >= 0 ? piece.left(dash) : piece).trimmed();
    const QString to = (dash >= 0 ? piece.mid(dash + 1) : piece).trimmed();
    if (!NumberText::isNumeric(from) || !NumberText::isNumeric(to))
        return false;
    // The range is checked port by port, so with 32 boxes "30-34" sets 30, 31 and 32 and then
    // returns false at 33. A reversed range such as "5-2" sets nothing but still returns true, and
    // the caller goes on to the next piece.
    for (int port = NumberText::wholeNumber(from); port <= NumberText::wholeNumber(to); ++port) {
        if (port < 1 || port > Rows)
            return false;
        txtTSLPRF[port - 1]->setText(QString::number(group));
    }
    return true;
}

void TimeSlotPage::ucTslClearCause_EnterCell(int, int Colsel)
{
    ucTslClearCause->setEditEnable(Colsel == 2);
}

// A tab's table is read the first time the tab opens while the link is up; the read marks it.
void TimeSlotPage::tabTSLPrtBch_Click(int index)
{
    // A tab bar reports -1 when it has no current tab. The frame is changed even without a link;
    // only the automatic read needs one.
    if (index < 0 || index >= framTSL->count())
        return;
    framTSL->setCurrentIndex(index);
    if (!console.link.isConnected())
        return;
    // The channel tab has no tag and counts as unread while the first channel's record is still in
    // its default state. For DELA one tag is enough, because the read marks both tables together.
    // The ports tab is read only through its button.
    const bool unread = index == 1   ? console.data.Gateway.tslBch(1) == TslBchRec{}
                        : index == 2 ? ucTslPrefixes->Tag().isEmpty()
                        : index == 3 ? ucTslAccessE1->Tag().isEmpty()
                        : index == 4 ? ucDELA[0]->Tag().isEmpty()
                                     : false;
    if (unread)
        cmdTslGetData_Click(index);
}

// ---- reads and writes

void TimeSlotPage::cmdTslGetData_Click(int Index)
{
    // The index is tested first, so a wrong one ends here without involving the link check. The
    // tags below are set when the read is requested, not when its answer arrives.
    if (Index < 0 || Index > 4 || !console.linkUpOrTell())
        return;
    Reads reads;
    if (Index == 0) {
        ucTslNumModif->rIndex = 1;
        reads = {{"R_EDN", "Number Modification"},
                 {"R_SEL", "Allocation Mode"},
                 {"R_WTP", "Waiting time of free port"}};
        // The command names board and position, both from 1, with four positions to a board: i = 5
        // gives 5 / 4 + 1 = 2 and 5 % 4 + 1 = 2, so "R_PRT22" for port 6.
        for (int i = 0; i < Rows; ++i)
            reads.append({QStringLiteral("R_PRT%1%2").arg(i / 4 + 1).arg(i % 4 + 1),
                          QStringLiteral("Port %1").arg(i + 1)});
    } else if (Index == 1) {
        ucTslClearCause->rIndex = 1;
        reads = {{"R_CCC", "Call clearing causes"}};
        // The channel number is padded to two digits: 7 is read with "R_BCH07".
        for (int n = 1; n <= ShownChannels; ++n)
            reads.append({QStringLiteral("R_BCH%1").arg(n, 2, 10, QChar('0')),
                          QStringLiteral("BCCH %1").arg(n)});
    } else if (Index == 4) {
        for (CoolFlex *table : ucDELA) {
            table->setTag(QStringLiteral("OK"));
            table->rIndex = 1;
        }
        // Returns here instead of joining the common start below, because these reads need their
        // own step and number of tries.
        console.readPump.startRead({{"R_DAC", "DELA"}, {"R_DST", "DELA Mode"}}, DelaReadStep,
                                   DelaFirstTries);
        return;
    } else {
        CoolFlex *table = Index == 2 ? ucTslPrefixes : ucTslAccessE1;
        table->setTag(QStringLiteral("OK"));
        table->rIndex = 1;
        reads = {Index == 2 ? qMakePair(QStringLiteral("R_PRF"), QStringLiteral("Prefix"))
                            : qMakePair(QStringLiteral("R_ICL"), QStringLiteral("Access to E1"))};
    }
    startRead(reads);
}

// Takes a snapshot of the ports tab for the write builder. Ports are stored in row order with the
// channel's tag rather than its caption.
TslPortsForm TimeSlotPage::portsForm() const
{
    TslPortsForm form;
    form.mode = modeGroup->checkedId();
    form.byPrefix = chkTSLByPrefix->isChecked();
    form.waitingTime = txtWTP->text();
    for (int i = 0; i < Rows; ++i)
        form.ports[i] = {chkTSLPort[i]->isChecked(), lblTSLBch[i]->tag(), txtTSLPRF[i]->text()};
    form.numModMode = cmbTslNumMod->currentIndex();
    // Text still in an open cell editor is not in the model yet; committing first brings the last
    // typed value into the form. The other handlers that read a table commit for the same reason.
    ucTslNumModif->CommitEdit();
    // Grid rows start at 1 below the heading and the form's array at 0, so row j fills element j -
    // 1.
    for (int j = 1; j <= int(form.numModif.size()); ++j)
        form.numModif[j - 1] = {ucTslNumModif->TextMatrix(j, 1), ucTslNumModif->TextMatrix(j, 2)};
    return form;
}

// Only the shown channels are collected; the hidden boxes hold no part of the form.
TslChannelsForm TimeSlotPage::channelsForm() const
{
    TslChannelsForm form;
    for (int n = 0; n < ShownChannels; ++n) {
        form.enabled[n] = chkTSLChannel[n]->isChecked();
        form.numbers[n] = txtTSLNumber[n]->text();
    }
    ucTslClearCause->CommitEdit();
    for (int r = 1; r <= int(form.causes.size()); ++r)
        form.causes[r - 1] = ucTslClearCause->TextMatrix(r, 2);
    return form;
}

// Starts the write job over a builder's commands, or shows its refusal boxes; true when started.
bool TimeSlotPage::startTslWrite(const TslWriteQueues::Result &built, CoolFlex *refilled)
{
    // All refusals are shown, so the operator learns of every bad entry in one go, and a single
    // one stops the whole write; no part of the commands is sent.
    for (const QString &refusal : built.refusals)
        console.prompter->tell(refusal, QStringLiteral("info"));
    if (!built.refusals.isEmpty())
        return false;
    // The row position goes back to the first data row before the job starts, and only when it is
    // going to be started, so a refused write leaves the position as it was.
    if (refilled)
        refilled->rIndex = 1;
    return console.writePump.startWrite(built.commands);
}

void TimeSlotPage::cmdTSLWrite_PRT_Click()
{
    if (console.linkUpOrTell())
        startTslWrite(TslWriteQueues::WriteTslPortsQueue(portsForm()));
}

void TimeSlotPage::cmdTSLWrite_BCH_Click()
{
    if (console.linkUpOrTell())
        startTslWrite(TslWriteQueues::WriteTslBchQueue(channelsForm()));
}

void TimeSlotPage::cmdTslWritePrefixes_Click()
{
    if (!console.linkUpOrTell())
        return;
    ucTslPrefixes->CommitEdit();
    QList<std::array<QString, 3>> rows;
    // Rows() counts the heading, so this covers every data row. Blank rows are handed over too;
    // what becomes of them is left to the builder.
    for (int r = 1; r < ucTslPrefixes->Rows(); ++r)
        rows.append({ucTslPrefixes->TextMatrix(r, 1), ucTslPrefixes->TextMatrix(r, 2),
                     ucTslPrefixes->TextMatrix(r, 3)});
    startTslWrite(TslWriteQueues::prefixBlocks(rows), ucTslPrefixes);
}

void TimeSlotPage::cmdTslPrfEraseAll_Click()
{
    if (!console.linkUpOrTell())
        return;
    // "No" is the default button, so pressing Enter by reflex erases nothing. The table is blanked
    // only after a clear "Yes".
    const auto answer = console.prompter->ask(
        QStringLiteral("this action will clear all the Prefixes table !. \nare you sure that you "
                       "want to continue?"),
        QStringLiteral("warning"), Prompter::Icon::Warning, Prompter::Yes | Prompter::No,
        Prompter::No);
    if (answer != Prompter::Yes)
        return;
    blankData(ucTslPrefixes, 1);
    TslWriteQueues::Result erase;
    erase.commands.fill({{QStringLiteral("C_PRF00"), QStringLiteral("Erase Prefixes")}});
    startTslWrite(erase, ucTslPrefixes);
}

void TimeSlotPage::cmdTslWriteAccE1_Click()
{
    if (!console.linkUpOrTell())
        return;
    ucTslAccessE1->CommitEdit();
    QList<std::array<QString, 2>> rows;
    for (int r = 1; r < ucTslAccessE1->Rows(); ++r)
        rows.append({ucTslAccessE1->TextMatrix(r, 1), ucTslAccessE1->TextMatrix(r, 2)});
    // The list's index, 0 for "Disable" and 1 for "Enable", travels with the rows as one write.
    startTslWrite(TslWriteQueues::accessBlocks(cmbTslAccessE1->currentIndex(), rows),
                  ucTslAccessE1);
}

// Fills column 2 of every data row, including rows without a number. Nothing is sent until the
// operator presses "Write Data".
void TimeSlotPage::cmdTslAccessE1_Click(int Index)
{
    // Committing first means a value still being typed in column 2 is replaced like the rest,
    // instead of being stored after the loop.
    ucTslAccessE1->CommitEdit();
    for (int r = 1; r < ucTslAccessE1->Rows(); ++r)
        ucTslAccessE1->setTextMatrix(r, 2, QString::number(Index));
}

// ---- DELA tables

namespace {

const QString NotConnected =
    QStringLiteral("the gateway not connected, you must to connect first.");
const QString NumberEmpty = QStringLiteral("the IN/OUT number is empty.");
const QString ExtensionEmpty = QStringLiteral("the extention number is empty.");
// Equals the 513 rows that setUpDela gives the tables, less the heading. The two numbers have to
// change together.
constexpr int DelaRows = 512;

} // namespace

// The single DELA writes: 3000 ms per step, "send data to: " on the strip.
void TimeSlotPage::startDelaWrite(const TslWriteQueues::Result &built)
{
    for (const QString &refusal : built.refusals)
        console.prompter->tell(refusal, QStringLiteral("info"));
    if (!built.refusals.isEmpty())
        return;
    // Only the caption prefix is set; every other setting of the job, the step time among them,
    // keeps its default.
    MWriteSet::WriteJob job;
    job.panelPrefix = QStringLiteral("send data to: ");
    console.writePump.startWrite(built.commands, job);
}

void TimeSlotPage::cmdDELA_Click()
{
    if (!console.linkUpOrTell())
        return;
    // The positions are reset before the read starts, so the first answer finds row 1.
    for (CoolFlex *table : ucDELA)
        table->rIndex = 1;
    if (!console.readPump.startRead(
            {{"R_DAC", "ALL Direct extension line"}, {"R_DST", "Direct extension line"}},
            DelaReadStep, DelaFirstTries))
        return;
    // Reached only when the read has started; if it could not start, the tables keep their
    // contents. Blanking begins at column 2, which leaves the hidden select column untouched.
    for (CoolFlex *table : ucDELA) {
        blankData(table, 2);
        table->rIndex = 1;
    }
}

void TimeSlotPage::cmdDELA_clearLimit_Click(int Index)
{
    if (Index < 0 || Index > 2 || !console.linkUpOrTell())
        return;
    const auto answer = console.prompter->ask(
        QStringLiteral("Are you sure you want to clear the DELA table?"), QStringLiteral("Warning"),
        Prompter::Icon::Warning, Prompter::Yes | Prompter::No, Prompter::No);
    if (answer != Prompter::Yes)
        return;
    // With index 1 only table 1 is blanked; with index 2 both are, since the first test holds for
    // either k.
    for (int k = 0; k < 2; ++k) {
        if (Index == 2 || Index == k)
            blankData(ucDELA[k], 2);
    }
    // Both lists follow the order of the three buttons, so one index picks the matching command
    // and description.
    const QStringList words = {"C_DLC", "C_DUC", "C_DAC"};
    const QStringList descriptions = {"Erase all limited calls", "Erase all unlimited calls",
                                      "Erase all DELA calls"};
    TslWriteQueues::Result erase;
    erase.commands.fill({{words[Index], descriptions[Index]}});
    startDelaWrite(erase);
}

// Adds an entry or, when the number is already listed, changes its extension. The command is built
// before anything is asked or stored, so a refusal leaves the table unchanged.
void TimeSlotPage::cmdDelaAdd_Click()
{
    if (!console.linkUpOrTell())
        return;
    const QString number = txtDelaAdd[0]->text();
    const QString extension = txtDelaAdd[1]->text();
    if (number.isEmpty() || extension.isEmpty()) {
        console.prompter->tell(number.isEmpty() ? NumberEmpty : ExtensionEmpty,
                               QStringLiteral("info"));
        return;
    }
    CoolFlex *table = ucDELA[1];
    table->CommitEdit();
    int found = 0;
    int row = 1;
    // Looks for the number and the first free row in one pass, relying on the table being packed
    // from row 1. With three entries and a match in the second, found is 2 and row stops at 4. If
    // a number occurs more than once, the last match counts.
    for (; row <= DelaRows; ++row) {
        if (!table->model()->isEntry(row))
            break;
        if (table->TextMatrix(row, 2).trimmed() == number)
            found = row;
    }
    const bool update = found > 0;
    const auto built = TslWriteQueues::delaLine(
        number, extension, update ? "Update unlimited DELA call" : "Add unlimited DELA call",
        QStringLiteral("OUT/IN number"), 1);
    // With refusals present this call only shows them and sends nothing.
    if (!built.refusals.isEmpty())
        return startDelaWrite(built);
    if (update &&
        console.prompter->ask(QStringLiteral("the number existing in the table, are "
                                             "you want to update this number?"),
                              QStringLiteral("Warning"), Prompter::Icon::Warning,
                              Prompter::Yes | Prompter::No, Prompter::No) != Prompter::Yes)
        return;
    if (!update)
        table->setTextMatrix(row, 2, number);
    // An update changes the extension in the row found; an addition uses the free row, which has
    // just received the number.
    table->setTextMatrix(update ? found : row, 3, extension);
    startDelaWrite(built);
}

void TimeSlotPage::cmdWriteDela_Click()
{
    if (!console.linkUpOrTell())
        return;
    CoolFlex *table = ucDELA[1];
    table->CommitEdit();
    QList<std::array<QString, 2>> rows;
    // Stops at the first row without a number, so only the packed block at the top is written.
    for (int r = 1; r <= DelaRows && table->model()->isEntry(r); ++r)
        rows.append({table->TextMatrix(r, 2), table->TextMatrix(r, 3)});
    const auto built =
        TslWriteQueues::delaWrite(cmbDELA_enable->currentIndex(), txtDELA_function->text(), rows);
    startTslWrite(built);
}

// Column 4 deletes the row's entry and column 5 sends its present extension as an update. Deleting
// needs only the number, so an empty extension is refused for an update alone.
void TimeSlotPage::ucDELA_CellButtonClick(int RowIndex, int ColIndex, int)
{
    if (ColIndex != 4 && ColIndex != 5)
        return;
    if (!console.linkUpOrTell())
        return;
    CoolFlex *table = ucDELA[1];
    table->CommitEdit();
    const QString number = table->TextMatrix(RowIndex, 2);
    const QString extension = table->TextMatrix(RowIndex, 3);
    if (number.isEmpty() || (ColIndex == 5 && extension.isEmpty())) {
        console.prompter->tell(number.isEmpty() ? NumberEmpty : ExtensionEmpty,
                               QStringLiteral("info"));
        return;
    }
    if (ColIndex == 5) {
        startDelaWrite(TslWriteQueues::delaLine(number, extension, "Update unlimited DELA call",
                                                QStringLiteral("Unlimited DELA Calls"), RowIndex));
        return;
    }
    // The delete command is put together here by appending the number to the command word, so the
    // number is tested here as well. A refusal leaves both the row and the gateway as they were.
    if (CommandText::unsafe(number)) {
        console.prompter->tell(TslWriteQueues::unsafeText("Unlimited DELA Calls", RowIndex),
                               QStringLiteral("info"));
        return;
    }
    TslWriteQueues::Result remove;
    remove.commands.fill({{QStringLiteral("C_DCC") + number, "Delete unlimited DELA call"}});
    // The number was copied before this step and is already in the command; removing the row
    // overwrites its cells with those of the next entry.
    RemoveDelaRow(RowIndex);
    startDelaWrite(remove);
}

// The rows below move up one; the table stays packed from row 1.
void TimeSlotPage::RemoveDelaRow(int row)
{
    CoolFlex *table = ucDELA[1];
    int i = row;
    // With entries in rows 1 to 4, removing row 2 copies 3 to 2 and 4 to 3, and i ends at 4. At
    // the last row the bound is tested first, so the row after the table is not looked at.
    for (; i < DelaRows && table->model()->isEntry(i + 1); ++i) {
        table->setTextMatrix(i, 2, table->TextMatrix(i + 1, 2));
        table->setTextMatrix(i, 3, table->TextMatrix(i + 1, 3));
    }
    // Row i now holds either a copy of the entry moved up or the removed entry itself, when that
    // was the last one.
    table->setTextMatrix(i, 2, QString());
    table->setTextMatrix(i, 3, QString());
}

// Reads the state from the list instead of taking it as an argument, so the constructor and the
// list's signal can use it alike. Entry 0 is "Enable".
void TimeSlotPage::cmbDELA_enable_Click()
{
    const bool enabled = cmbDELA_enable->currentIndex() == 0;
    txtDELA_function->setEnabled(enabled);
    QPalette palette = txtDELA_function->palette();
    palette.setColor(QPalette::Base, enabled ? QApplication::palette().color(QPalette::Window)
                                             : QColor(192, 192, 192));
    txtDELA_function->setPalette(palette);
}

void TimeSlotPage::cmdDelaImport_Click(int Index)
{
    CoolFlex *table = ucDELA[1];
    const QString path = chooseCsvFile(Index == 1);
    if (path.isEmpty())
        return;
    // The commit comes after the file choice, so a cancelled dialog does not touch an open edit.
    table->CommitEdit();
    if (Index == 1) {
        exportTable(table, path);
        return;
    }
    // The file supplies two columns, number and extension, which go into table columns 2 and 3;
    // the button columns are not part of it.
    importTable(table, 2, TslTableFile::read(path, 2, DelaRows, TslTableFile::Layout::Dela));
}

// ---- table files

void TimeSlotPage::cmdTslImport_Click(int Index)
{
    if (Index < 0 || Index > 3)
        return;
    // Index 3, for example, is not below 2 and is odd, so it exports the E1 access table.
    CoolFlex *table = Index < 2 ? ucTslPrefixes : ucTslAccessE1;
    const bool exporting = Index % 2 == 1;
    const QString path = chooseCsvFile(exporting);
    if (path.isEmpty())
        return;
    table->CommitEdit();
    if (exporting)
        exportTable(table, path);
    else
        importTable(table, 1, TslTableFile::read(path, table->Cols() - 1, table->Rows() - 1));
}

// A file that cannot be read leaves the table as it was; a damaged one leaves the rows before
// the damage in a table blanked first. The table stays read: the operator writes what came in.
void TimeSlotPage::importTable(CoolFlex *table, int firstCol, const TslTableFile::Read &read)
{
    // The two flags answer different questions: readable decides whether the table is replaced,
    // and ok decides whether the error is shown. A damaged file can be readable without being ok,
    // and then both happen.
    if (read.readable) {
        blankData(table, firstCol);
        for (int r = 0; r < read.rows.size(); ++r) {
            // File rows count from 0 and table rows from 1. For DELA, where the first column is 2,
            // the first file row fills columns 2 and 3 of row 1.
            for (int c = 0; c < read.rows[r].size(); ++c)
                table->setTextMatrix(r + 1, firstCol + c, read.rows[r][c]);
        }
    }
    if (!read.ok)
        console.prompter->tell(QStringLiteral("Error Import file !"), QStringLiteral("err"),
                               Prompter::Icon::Critical);
}

void TimeSlotPage::exportTable(CoolFlex *table, const QString &path)
{
    // The save dialog is opened without its own overwrite question, so an existing file is asked
    // about here, once, with "No" as the default.
    if (QFileInfo::exists(path)) {
        const auto answer = console.prompter->ask(
            path + QStringLiteral("  already exists.\nDo you want to replace it?"), QString(),
            Prompter::Icon::Warning, Prompter::Yes | Prompter::No, Prompter::No);
        if (answer != Prompter::Yes)
            return;
    }
    QList<QStringList> rows;
    const bool dela = table == ucDELA[1];
    for (int r = 1; r < table->Rows(); ++r) {
        // DELA exports end at the first row without a number; the other tables write all their
        // rows, blank ones included, so each row keeps its place when imported again.
        if (dela && !table->model()->isEntry(r))
            break;
        QStringList row;
        // DELA contributes columns 2 and 3, the other tables everything from column 1. The row
        // numbers in column 0 are left out, which matches the columns the import fills.
        for (int c = dela ? 2 : 1; c < (dela ? 4 : table->Cols()); ++c)
            row << table->TextMatrix(r, c);
        rows << row;
    }
    if (!TslTableFile::write(path, rows))
        console.prompter->tell(QStringLiteral("Error export file !"), QStringLiteral("err"),
                               Prompter::Icon::Critical);
}

// Returns an empty path when the operator cancels, which both callers take as the sign to stop.
QString TimeSlotPage::askCsvFile(bool forSave)
{
    const QString filter = QStringLiteral("Comma Separated Values file (*.csv)");
    if (forSave)
        return QFileDialog::getSaveFileName(this, QString(), QString(), filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(this, QString(), QString(), filter);
}

// Copies the state of the common box to every port row. It changes only the screen; the ports are
// sent by "Write Data".
void TimeSlotPage::chkTSLAllPort_Click()
{
    for (QCheckBox *box : chkTSLPort)
        box->setChecked(chkTSLAllPort->isChecked());
}

void TimeSlotPage::chkTSLAllChannel_Click()
{
    // This also reaches the hidden rows, which has no effect on a write because channelsForm stops
    // at ShownChannels.
    for (QCheckBox *box : chkTSLChannel)
        box->setChecked(chkTSLAllChannel->isChecked());
}

void TimeSlotPage::clearTimeSlotTables()
{
    // Only a new connection makes a table unread; an import or a read keeps its tag.
    for (CoolFlex *table : {ucTslNumModif, ucTslPrefixes, ucTslAccessE1, ucDELA[0], ucDELA[1]}) {
        blankData(table, 1);
        table->setTag(QString());
    }
    // Column 1 holds the fixed labels from InitTslGrids, so only the causes are blanked. This grid
    // needs no tag, since its tab is judged by the stored channel data.
    blankData(ucTslClearCause, 2);
}

// Empties all data rows from the given column on and returns the row position to the start.
// Callers pass 1 or more, because column 0 holds the row numbers; DELA reads and imports pass 2 to
// start at the number.
void TimeSlotPage::blankData(CoolFlex *table, int fromCol)
{
    table->setSort(0); // discards an open edit of the old table
    for (int r = 1; r < table->Rows(); ++r) {
        for (int c = fromCol; c < table->Cols(); ++c) {
            // A button column has no data of its own, so its cells are passed over.
            if (table->model()->kind(c) != CoolFlexModel::Button)
                table->setTextMatrix(r, c, QString());
        }
    }
    table->rIndex = 1;
}

// ---- what the parser and the live updates write

CoolFlex *TimeSlotPage::grid(Grid which) const
{
    switch (which) {
    case Grid::NumModif:
        return ucTslNumModif;
    case Grid::Prefixes:
        return ucTslPrefixes;
    case Grid::ClearCause:
        return ucTslClearCause;
    case Grid::AccessE1:
        return ucTslAccessE1;
    case Grid::DelaLimited:
        return ucDELA[0];
    case Grid::DelaUnlimited:
        return ucDELA[1];
    }
    // Reached only by a value outside the enumeration; the callers use the result without a null
    // test, so a real table is returned.
    return ucTslPrefixes;
}

QComboBox *TimeSlotPage::combo(Combo which) const
{
    switch (which) {
    case Combo::NumMod:
        return cmbTslNumMod;
    case Combo::AccessE1:
        return cmbTslAccessE1;
    case Combo::DelaEnable:
        return cmbDELA_enable;
    }
    return cmbTslNumMod;
}

// Together with setRowIndex this lets a caller that fills a table piece by piece keep its place in
// the table itself. The reads set it back to 1 before they start.
int TimeSlotPage::rowIndex(Grid which) const
{
    return grid(which)->rIndex;
}

void TimeSlotPage::setRowIndex(Grid which, int row)
{
    grid(which)->rIndex = row;
}

void TimeSlotPage::setCell(Grid which, int row, int col, const QString &text)
{
    // Row 0 holds the headings and column 0 the row numbers, so neither can be overwritten from
    // outside. The upper limits are not tested at this point.
    if (row >= 1 && col >= 1)
        grid(which)->setTextMatrix(row, col, text);
}

// An index outside the list changes nothing and returns false, so the caller can tell that a value
// did not fit. A real change of the DELA list also runs cmbDELA_enable_Click through its signal.
bool TimeSlotPage::selectEntry(Combo which, int index)
{
    QComboBox *list = combo(which);
    if (index < 0 || index >= list->count())
        return false;
    list->setCurrentIndex(index);
    return true;
}

void TimeSlotPage::setBoxText(Box box, const QString &text)
{
    (box == Box::WaitingTime ? txtWTP : txtDELA_function)->setText(text);
}

void TimeSlotPage::setTSLByPrefix(bool ticked)
{
    chkTSLByPrefix->setChecked(ticked);
    // setChecked does not send clicked, so the rule for "Static" is applied by calling the handler
    // directly.
    chkTSLByPrefix_Click();
}

// Changes only whether "Static" can be chosen, neither the tick nor the selected mode.
// chkTSLByPrefix_Click sets the same state, so the later of the two calls decides.
void TimeSlotPage::setTSLStaticAvailable(bool available)
{
    optTSLMode[0]->setEnabled(available);
}

void TimeSlotPage::selectTSLMode(int mode)
{
    // A mode outside the three buttons is ignored and the present choice stays.
    if (mode >= 0 && mode < int(optTSLMode.size()))
        optTSLMode[mode]->setChecked(true);
}

// Fills one port row, counted from 0. Caption and channel tag come separately because the tag is
// what a later write reads. The row's stock label is left as it is.
void TimeSlotPage::setTSLPort(int i, bool enabled, const QString &bchCaption, const QString &bchTag,
                              const QString &prefixGroup)
{
    if (i < 0 || i >= Rows)
        return;
    chkTSLPort[i]->setChecked(enabled);
    lblTSLBch[i]->take(bchCaption, bchTag);
    txtTSLPRF[i]->setText(prefixGroup);
}

void TimeSlotPage::setTSLChannel(int i, bool enabled, const QString &number)
{
    // The limit is the number of rows and not of shown channels, so values for a hidden row are
    // accepted and stored in its controls.
    if (i < 0 || i >= Rows)
        return;
    chkTSLChannel[i]->setChecked(enabled);
    txtTSLNumber[i]->setText(number);
}
