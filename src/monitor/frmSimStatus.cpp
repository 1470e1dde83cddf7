/*
 * Builds the gateway monitor window and passes data both ways between it and the link. The
 * constructor creates the widgets in a fixed order and puts many of them in m_parts, which is also
 * handed to the updater. Clicks and menu choices become text commands on console.link, addressed
 * by board and position. Incoming records enter through the MonitorSink overrides, which pass them
 * to the updater or the cell viewer or write labels directly. A one-second timer adds up the
 * counters that the cells show.
 */
#include "monitor/frmSimStatus.h"

#include "controls/common/CoolProgressBar.h"
#include "controls/common/DragForm.h"
#include "link/Console.h"
#include "model/AppPaths.h"
#include "monitor/BChannelPanel.h"
#include "monitor/CellPanel.h"
#include "monitor/CellViewer.h"
#include "monitor/LevelMeter.h"
#include "monitor/MonitorPictures.h"
#include "monitor/PortCell.h"
#include "monitor/PortMenu.h"
#include "monitor/SimStatistics.h"
#include "monitor/StsRecords.h"
#include "monitor/frmColorLegend.h"
#include "monitor/zDial.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int CellsLeft = 26;
constexpr int CellsTop = 69;
constexpr int CellPitchX = 222;
constexpr int CellPitchY = 75;
constexpr int Boards = 8;
constexpr int Positions = 4;
constexpr int TotalInterval = 1000;
constexpr int RefreshSkin = 3;
const QColor WindowBack(224, 224, 224);

// Turns a port number from 1 to 32 into its board digit and position digit, both counted from 1.
// Port 6 gives 5 / 4 + 1 = 2 and 5 % 4 + 1 = 2, so "22"; port 32 gives "84".
QString portKey(int port)
{
    return QStringLiteral("%1%2").arg((port - 1) / Positions + 1).arg((port - 1) % Positions + 1);
}

} // namespace

frmSimStatus::frmSimStatus(Console &console, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      console(console)
{
    setObjectName(QStringLiteral("frmSimStatus"));
    setWindowTitle(QStringLiteral("Gateway Monitor"));
    setFixedSize(ClientWidth, ClientHeight);
    QPalette back = palette();
    back.setColor(QPalette::Window, WindowBack);
    setPalette(back);
    setAutoFillBackground(true);
    QFont font;
    font.setPixelSize(11);
    setFont(font);
    // The colours must be loaded before createCells, which gives the cells their "not active"
    // colour from them.
    m_parts.colors = MonitorColors::load(AppPaths::settingsFile());
    createTopBar();
    createButtons();
    createCounters();
    m_parts.bch = new BChannelPanel(this);
    m_parts.bch->move(BChannelPanel::ClosedLeft, CellsTop);
    connect(m_parts.bch, &BChannelPanel::enableClicked, this, &frmSimStatus::sendChannelEnable);
    createCells();
    // Qt stacks later siblings above earlier ones, so without this the cells would cover the
    // channel panel. The floating panels are created after it and therefore lie above both.
    m_parts.bch->raise();
    createFloatingPanels();
    m_menu = new PortMenu(this);
    // The menu has to exist before its signals can be connected.
    connectMenu();
    tmrTotalCounter.setInterval(TotalInterval);
    connect(&tmrTotalCounter, &QTimer::timeout, this, &frmSimStatus::totalCounterTick);
    tmrTotalCounter.start();
}

frmSimStatus::~frmSimStatus() = default;

QLabel *frmSimStatus::label(QWidget *parent, const QRect &geometry, const QString &text)
{
    auto *created = new QLabel(text, parent);
    // Qt would otherwise guess the format, and a caption that looks like markup would be rendered
    // instead of shown as it is.
    created->setTextFormat(Qt::PlainText);
    created->setGeometry(geometry);
    return created;
}

void frmSimStatus::createTopBar()
{
    auto *framTOP = new QFrame(this);
    framTOP->setObjectName(QStringLiteral("framTOP"));
    framTOP->setFrameShape(QFrame::StyledPanel);
    framTOP->setGeometry(0, 24, 915, 23);
    lblHoure = label(framTOP, {8, 4, 16, 14});
    label(framTOP, {24, 4, 4, 14}, QStringLiteral(":"));
    lblMinute = label(framTOP, {28, 4, 16, 14});
    label(framTOP, {44, 4, 4, 14}, QStringLiteral(":"));
    lblSecond = label(framTOP, {48, 4, 16, 14});
    lblDate = label(framTOP, {76, 4, 90, 14});
    label(framTOP, {176, 4, 80, 14}, QStringLiteral("Gateway ESN:"));
    lblESN = label(framTOP, {258, 4, 110, 14});
    lblSYS_Status = label(framTOP, {372, 4, 230, 14});
    label(framTOP, {606, 4, 150, 14}, QStringLiteral("Version of slave program :"));
    m_parts.lblSlaveVer = label(framTOP, {756, 4, 152, 14});
    m_parts.lblSlaveVer->setObjectName(QStringLiteral("lblSlaveVer"));
}

void frmSimStatus::createButtons()
{
    struct Button
    {
        const char *name;
        QString text;
        QRect geometry;
    };
    // The names in this table are what the findChild calls below look for. Rename one in both
    // places, or the lookup gives null and the button does nothing.
    const std::array<Button, 4> buttons{{
        {"cmdColors", QStringLiteral("Legend"), {377, 2, 72, 20}},
        {"cmdClose", QStringLiteral("Hide"), {600, 2, 80, 20}},
        {"cmdSTSRefresh", QStringLiteral("Refresh"), {688, 2, 80, 20}},
        {"cmdDTMF", QStringLiteral("DTMF Dialer"), {775, 2, 80, 20}},
    }};
    for (const Button &button : buttons) {
        auto *created = new QPushButton(button.text, this);
        created->setObjectName(QLatin1String(button.name));
        created->setGeometry(button.geometry);
    }
    connect(findChild<QPushButton *>(QStringLiteral("cmdColors")), &QPushButton::clicked, this,
            &frmSimStatus::openLegend);
    connect(findChild<QPushButton *>(QStringLiteral("cmdClose")), &QPushButton::clicked, this,
            &QWidget::hide);
    connect(findChild<QPushButton *>(QStringLiteral("cmdSTSRefresh")), &QPushButton::clicked, this,
            &frmSimStatus::refresh);
    // The dialer is created only later, in createFloatingPanels. The lambda reads m_dialer at the
    // click, when it is set.
    connect(findChild<QPushButton *>(QStringLiteral("cmdDTMF")), &QPushButton::clicked, this,
            [this] { m_dialer->panel()->show(); });
}

void frmSimStatus::createCounters()
{
    label(this, {4, 4, 104, 14}, QStringLiteral("Total calls minute:"));
    lblTotalCounter = label(this, {108, 4, 44, 14}, QStringLiteral("0"));
    lblTotalCounter->setObjectName(QStringLiteral("lblTotalCounter"));
    label(this, {154, 4, 50, 14}, QStringLiteral("Loading :"));
    m_parts.lblLoading = label(this, {204, 4, 18, 14}, QStringLiteral("0"));
    m_parts.lblLoading->setObjectName(QStringLiteral("lblLoading"));
    m_parts.ucEqualizer = new LevelMeter(this);
    m_parts.ucEqualizer->move(222, 5);
}

void frmSimStatus::createCells()
{
    const unsigned notActive = MonitorColors::value(m_parts.colors.notActive);
    for (int board = 1; board <= Boards; ++board) {
        for (int position = 1; position <= Positions; ++position) {
            // Ports count along a board first: board 3, position 2 is 2 * 4 + 2 = port 10. Its
            // cell lands at x = 26 + 222 = 248 and y = 69 + 2 * 75 = 219.
            const int port = (board - 1) * Positions + position;
            auto *cell = new PortCell(port, notActive, this);
            cell->move(CellsLeft + (position - 1) * CellPitchX,
                       CellsTop + (board - 1) * CellPitchY);
            connect(cell, &PortCell::enableClicked, this, &frmSimStatus::sendPortEnable);
            connect(cell, &PortCell::menuRequested, this, &frmSimStatus::openPortMenu);
            m_parts.cells[port] = cell;
            // There are two reset buttons for each board, placed at positions 1 and 3. The cell
            // must already be stored and moved, since the button takes its place from it.
            if (position == 1 || position == 3)
                createResetButton(board, position);
        }
    }
}

void frmSimStatus::createResetButton(int board, int position)
{
    // Numbers the buttons from 1 to 16, leaving slot 0 of the array empty. Board 2, position 3
    // gives 1 * 2 + 4 / 2 = 4.
    const int k = (board - 1) * 2 + (position + 1) / 2;
    const QPoint cell = m_parts.cells[(board - 1) * Positions + position]->pos();
    auto *backing = new QLabel(this);
    backing->setGeometry(QRect(cell + QPoint(207, 22), QSize(24, 24)));
    backing->hide();
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("cmdResetSlave%1").arg(k));
    button->setGeometry(QRect(cell + QPoint(214, 28), QSize(10, 13)));
    MonitorPictures::showWhilePressed(*button, MonitorPictures::reset(false),
                                      MonitorPictures::reset(true));
    button->setToolTip(QStringLiteral("RESET"));
    button->setProperty("tag", QStringLiteral("%1%2").arg(board).arg(position));
    button->hide();
    // The target comes from the "tag" property at the moment of the click: the button at board 1,
    // position 3 sends "C_RST13".
    connect(button, &QToolButton::clicked, this, [this, button] {
        console.link.SendCommand(QStringLiteral("C_RST") + button->property("tag").toString());
    });
    m_resetButtons[k] = button;
}

void frmSimStatus::createFloatingPanels()
{
    createMessagePanel();
    picBStat = new CellPanel(this);
    auto *dialer = new zDial(console, m_tones, this);
    dialer->setObjectName(QStringLiteral("ucDTMF"));
    connect(dialer, &zDial::exitRequested, dialer, &QWidget::hide);
    new DragForm(*dialer);
    // Two pointers lead to the same dialer: m_dialer for its dialling interface, ucDTMF for
    // showing, hiding and placing it as a plain widget.
    m_dialer = dialer;
    ucDTMF = dialer;
    ucCoolProgressBar = new CoolProgressBar(console.monitorBar.run(), this);
    ucCoolProgressBar->setObjectName(QStringLiteral("ucCoolProgressBar"));
    // Centring works from the current size, so it has to follow the creation and sizing of the
    // panels.
    for (QWidget *panel :
         std::initializer_list<QWidget *>{framMSG, picBStat, ucDTMF, ucCoolProgressBar})
        centre(panel);
    picBStat->hide();
    ucDTMF->hide();
    followBar();
    // The viewer takes references to the cell panel and the progress bar, so both must exist by
    // now.
    m_viewer = new CellViewer(console, *picBStat, *ucCoolProgressBar, *this);
    m_shaper.ShapeMe(*picBStat, picBStat->picture(), Qt::white, false, {});
}

void frmSimStatus::createMessagePanel()
{
    framMSG = new QFrame(this);
    framMSG->setObjectName(QStringLiteral("framMSG"));
    framMSG->resize(370, 207);
    framMSG->setFrameShape(QFrame::Box);
    QPalette white = framMSG->palette();
    white.setColor(QPalette::Window, Qt::white);
    framMSG->setPalette(white);
    framMSG->setAutoFillBackground(true);
    lblMSG_Caption = label(framMSG, {10, 6, 350, 16});
    lblMSG_Caption->setObjectName(QStringLiteral("lblMSG_Caption"));
    QFont bold = lblMSG_Caption->font();
    bold.setBold(true);
    lblMSG_Caption->setFont(bold);
    lblMSG_BOX = label(framMSG, {10, 26, 350, 140});
    lblMSG_BOX->setObjectName(QStringLiteral("lblMSG_BOX"));
    lblMSG_BOX->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *close = new QPushButton(QStringLiteral("Close"), framMSG);
    close->setObjectName(QStringLiteral("cmdMSG_BOX"));
    close->setGeometry(145, 174, 80, 24);
    // The panel is only hidden, so its texts stay until updateSTR replaces them.
    connect(close, &QPushButton::clicked, framMSG, &QWidget::hide);
    framMSG->hide();
}

// The shared bar shows and hides as its run says, here or in a monitor loaded later.
void frmSimStatus::followBar()
{
    CoolProgressRun &run = console.monitorBar.run();
    // Signals report only changes still to come. The present state is copied first, so a monitor
    // created in the middle of a run shows the bar and its text at once.
    ucCoolProgressBar->setVisible(run.isVisible());
    ucCoolProgressBar->setText(run.text());
    connect(&run, &CoolProgressRun::visibleChanged, ucCoolProgressBar, &QWidget::setVisible);
    connect(&run, &CoolProgressRun::textChanged, ucCoolProgressBar, &CoolProgressBar::setText);
    ucCoolProgressBar->raise();
}

void frmSimStatus::centre(QWidget *panel)
{
    // Integer halves are used: the message panel of 370 by 207 goes to 460 - 185 = 275 and 334 -
    // 103 = 231.
    panel->move(ClientWidth / 2 - panel->width() / 2, ClientHeight / 2 - panel->height() / 2);
}

void frmSimStatus::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window and its contents alive. The cell panel and the dialer
    // are hidden as well, since children that are not hidden themselves would come back with the
    // window. The "Hide" button calls hide directly and leaves those two as they are.
    event->ignore();
    hide();
    picBStat->hide();
    ucDTMF->hide();
}

void frmSimStatus::sendPortEnable(int port, bool checked)
{
    // Switching port 6 on sends "C_STP22,1".
    console.link.SendCommand(QStringLiteral("C_STP") + portKey(port) + u',' +
                             (checked ? u'1' : u'0'));
}

void frmSimStatus::sendChannelEnable(int row, bool checked)
{
    // Rows count from 0 here and from 1 in the command, with two digits: row 4 switched off sends
    // "C_STB05,0".
    console.link.SendCommand(QStringLiteral("C_STB%1,").arg(row + 1, 2, 10, QChar(u'0')) +
                             (checked ? u'1' : u'0'));
}

void frmSimStatus::refresh()
{
    if (!console.linkUpOrTell())
        return;
    // The bar is shared with the cell viewer, so its place and skin are set again for each refresh
    // before the run starts.
    centre(ucCoolProgressBar);
    picBStat->hide();
    ucCoolProgressBar->setSkin(RefreshSkin);
    console.writePump.startRefresh();
}

void frmSimStatus::openLegend()
{
    // show returns at once, so the legend lives on the heap and deletes itself when it closes. It
    // edits m_parts.colors by reference and takes the chooser set at this moment; a later
    // setColourChooser reaches only the next legend.
    auto *legend = new frmColorLegend(m_parts.colors, *m_chooser, this);
    legend->setObjectName(QStringLiteral("frmColorLegend"));
    legend->setAttribute(Qt::WA_DeleteOnClose);
    legend->setWindowModality(Qt::ApplicationModal);
    legend->show();
}

void frmSimStatus::openPortMenu(int port)
{
    const PortCell &cell = *m_parts.cells[port];
    // The menu is prepared from what the cell shows now: its enable box and whether its network
    // label reads "CDMA". popup does not wait; the choice arrives through the connections made in
    // connectMenu.
    m_menu->prepare(port, cell.chkSTPEnable->isChecked(), cell.lblNetBCCH->text() == u"CDMA");
    m_menu->popup(QCursor::pos());
}

void frmSimStatus::connectMenu()
{
    connect(m_menu, &PortMenu::enableChosen, this, &frmSimStatus::toggleFromMenu);
    connect(m_menu, &PortMenu::refreshChosen, this,
            [this](int port) { sendFromMenu(QStringLiteral("R_STS") + portKey(port)); });
    // This signal brings the finished key text rather than a port number, so portKey is not
    // applied.
    connect(m_menu, &PortMenu::resetPortsChosen, this,
            [this](const QString &key) { sendFromMenu(QStringLiteral("C_RST") + key); });
    connect(m_menu, &PortMenu::readStatisticsChosen, this, [this](int port, int sim) {
        // Port 6 with sim 2 sends "R_STR22,2,"; the closing comma is part of the command.
        sendFromMenu(QStringLiteral("R_STR%1,%2,").arg(portKey(port)).arg(sim));
    });
    connect(m_menu, &PortMenu::resetStatisticsChosen, this, &frmSimStatus::resetStatistics);
    connect(m_menu, &PortMenu::dialerChosen, this, &frmSimStatus::openDialer);
    connect(m_menu, &PortMenu::cellsChosen, this, &frmSimStatus::openCells);
}

void frmSimStatus::toggleFromMenu(int port)
{
    // The link is tested before the box changes, so that a refused toggle leaves the box as it
    // was.
    if (!console.linkUpOrTell())
        return;
    QCheckBox *box = m_parts.cells[port]->chkSTPEnable;
    // setChecked does not emit clicked, so the command is sent explicitly. It follows the change
    // and therefore carries the new state.
    box->setChecked(!box->isChecked());
    sendPortEnable(port, box->isChecked());
}

void frmSimStatus::sendFromMenu(const QString &command)
{
    if (console.linkUpOrTell())
        console.link.SendCommand(command);
}

void frmSimStatus::resetStatistics(int port, int sim)
{
    // Testing the link first spares the user a question whose answer could not be carried out.
    if (!console.linkUpOrTell())
        return;
    const Prompter::Button answer =
        console.prompter->ask(QStringLiteral("Are you sure you want to reset the sim statistics ?"),
                              QStringLiteral("Reset sim"), Prompter::Icon::Information,
                              Prompter::Yes | Prompter::No, Prompter::No);
    // Only an explicit Yes sends the reset. The command differs from the one that reads the
    // statistics in its first letter: "C_STR" here, "R_STR" there.
    if (answer == Prompter::Yes)
        console.link.SendCommand(QStringLiteral("C_STR%1,%2,").arg(portKey(port)).arg(sim));
}

void frmSimStatus::openDialer(int port)
{
    m_dialer->SelectPort(port);
    m_dialer->panel()->show();
}

void frmSimStatus::openCells(int port)
{
    if (console.linkUpOrTell())
        m_viewer->open(port);
}

void frmSimStatus::UpdateSimStatus(const QString &sKey, const QStringList &arrData)
{
    m_updater.UpdateSimStatus(sKey, arrData);
}

void frmSimStatus::updateSTS(const QStringList &arrData)
{
    // One message can hold several records. Each goes through the same updater as a single status
    // message, under the key "ALR".
    for (const QStringList &record : StsRecords::build(arrData))
        m_updater.UpdateSimStatus(QStringLiteral("ALR"), record);
}

void frmSimStatus::updateSTR(const QStringList &arrData)
{
    const SimStatistics::Message message = SimStatistics::message(arrData);
    lblMSG_BOX->setText(message.text);
    // A message without a caption leaves the previous one standing; the text is replaced each
    // time.
    if (message.caption)
        lblMSG_Caption->setText(*message.caption);
    framMSG->show();
    framMSG->raise();
}

void frmSimStatus::UpdateCDMA()
{
    for (int board = 1; board <= Boards; ++board) {
        for (int position = 1; position <= Positions; ++position) {
            // Cells are only ever marked here: a module of another type leaves its cell untouched.
            // Board 2, position 1 is cell 5.
            if (console.data.Gateway.module(board, position).ModuleType == u"CDM")
                m_parts.cells[(board - 1) * Positions + position]->showCdma();
        }
    }
}

void frmSimStatus::showCells(const QStringList &arrData, const QString &sKey)
{
    m_viewer->showCells(arrData, sKey);
}

void frmSimStatus::setEsnLabel(const QString &esn)
{
    lblESN->setText(esn);
}

ClockCaptions frmSimStatus::clockCaptions() const
{
    // The labels are the only place where this window keeps the clock, so the captions are read
    // back from them. setClockCaptions is the counterpart that puts such a set into a window.
    return {lblHoure->text(), lblMinute->text(), lblSecond->text(), lblDate->text()};
}

void frmSimStatus::setClockCaptions(const ClockCaptions &captions)
{
    lblHoure->setText(captions.hour);
    lblMinute->setText(captions.minute);
    lblSecond->setText(captions.second);
    lblDate->setText(captions.date);
}

void frmSimStatus::setSysStatus(const QString &caption)
{
    lblSYS_Status->setText(caption);
}

void frmSimStatus::totalCounterTick()
{
    QStringList captions;
    // Ports count from 1, so slot 0 is passed over. The sum is made from the captions as
    // displayed, and a change to their wording has to suit TotalCounter::total.
    for (int port = 1; port <= MonitorParts::Ports; ++port)
        captions.append(m_parts.cells[port]->lblLimit->text());
    lblTotalCounter->setText(TotalCounter::total(captions));
}
