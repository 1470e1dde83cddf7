/*
 * Runs a two-step query for a port's cells, paced by the shared progress bar. open() sends the
 * serving cell request and starts the short wait; when that ends, waitEnded() sends the neighbour
 * request and starts the long one, or closes the panel if no serving answer is recorded for the
 * port. Answers come in separately through showCells(), which fills the panel and marks the port
 * as answered. The panel's portKey is the one record of which port is being viewed, and requests,
 * answers and locks all go by it.
 */
#include "monitor/CellViewer.h"

#include "controls/common/BarMode.h"
#include "controls/common/CoolProgressBar.h"
#include "link/Console.h"
#include "model/NumberText.h"
#include "monitor/CellPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

constexpr int Ports = 32;
constexpr int HurriedSpeed = 2;
constexpr int ServingSkin = 1;
constexpr int NeighbourSkin = 0;
constexpr int RxColumn = 5;
constexpr int BcchColumn = 4;
constexpr int MaxRssi = 31;
const QString EndMarker = QStringLiteral("<end>");

QString field(const QStringList &fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

// Turns a two-digit key into a port, or 0 if it is none: "11" is 1 and "84" is (8 - 1) * 4 + 4 =
// 32. Characters after the second are ignored. isDigit() also accepts the digits of other scripts,
// hence the comparison with '9'.
int portOfKey(const QString &key)
{
    if (key.size() < 2 || !key[0].isDigit() || !key[1].isDigit() || key[0] > u'9' || key[1] > u'9')
        return 0;
    const int port = (key[0].digitValue() - 1) * 4 + key[1].digitValue();
    return port >= 1 && port <= Ports ? port : 0;
}

// The reverse, for ports from 1: port 6 gives 5 / 4 + 1 = 2 and 5 % 4 + 1 = 2, so "22".
QString portKey(int port)
{
    return QStringLiteral("%1%2").arg((port - 1) / 4 + 1).arg((port - 1) % 4 + 1);
}

// An RSSI reading as the panel shows it: none for 0 or 99, readings above 31 as 31.
QString rxText(QString text, const QString &unit)
{
    if (text == u"99" || text == u"0")
        text.clear();
    if (NumberText::value(text) > MaxRssi)
        text = QString::number(MaxRssi);
    // No reading stays blank instead of turning into -113.
    if (text.isEmpty())
        return text;
    // A reading of 20 gives 2 * 20 - 113 = -73; the cap of 31 gives -51.
    return NumberText::plain(2 * NumberText::value(text) - 113) + unit;
}

} // namespace

CellViewer::CellViewer(Console &console, CellPanel &panel, CoolProgressBar &bar, QWidget &window)
    : QObject(&panel), console(console), m_panel(panel), m_bar(bar), m_window(window)
{
    connect(&console.monitorBar.run(), &CoolProgressRun::progressTimeEnd, this,
            &CellViewer::waitEnded);
    connect(&panel, &CellPanel::selectClicked, this, &CellViewer::select);
    connect(panel.cmdCloseCell, &QPushButton::clicked, this, &CellViewer::close);
    connect(panel.cmdAutoCell, &QPushButton::clicked, this, [this] {
        this->console.link.SendCommand(QStringLiteral("C_CLM") + m_panel.portKey +
                                       QStringLiteral(",0"));
        close();
    });
}

void CellViewer::open(int port)
{
    centre(m_panel);
    m_panel.raise();
    // Both widgets are centred on the same point, so the bar is raised last to lie above the
    // panel.
    centre(m_bar);
    m_bar.raise();
    m_panel.clearCells();
    // The key must be set before the request, since showCells() drops answers whose key differs
    // from it.
    m_panel.portKey = portKey(port);
    request(m_panel.portKey);
}

void CellViewer::request(const QString &key)
{
    console.link.SendCommand(QStringLiteral("R_CLM") + key);
    m_panel.show();
    CoolProgressRun &bar = console.monitorBar.run();
    bar.setVisible(true);
    m_bar.setSkin(ServingSkin);
    bar.StartProgress(BarMode::ShortDisplay, ServingWait);
}

void CellViewer::showCells(const QStringList &fields, const QString &key)
{
    if (key != u"CLM" && key != u"CLN")
        return;
    // The first field begins with the port key. Before any open() the panel's key is empty and
    // would match an empty field, so the port is checked as well.
    if (field(fields, 0).left(2) != m_panel.portKey || panelPort() == 0)
        return;
    if (key == u"CLM")
        showServing(fields);
    else
        showNeighbours(fields);
    m_panel.showSelectAreas();
}

void CellViewer::showServing(const QStringList &fields)
{
    // The answer only changes the speed of the wait; the next request is still sent when the wait
    // ends.
    console.monitorBar.run().setProgressSpeed(BarMode::ShortDisplay, HurriedSpeed);
    m_serving[panelPort()] = true;
    for (int column = 0; column < CellPanel::Columns; ++column) {
        const QString text = field(fields, column + 1);
        // Columns from the end marker on keep their text, whereas fields missing from the list are
        // set to empty.
        if (text == EndMarker)
            break;
        m_panel.value(CellPanelLayout::ServingBlock, column)
            ->setText(column == RxColumn ? rxText(text, QStringLiteral("db")) : text);
    }
}

void CellViewer::showNeighbours(const QStringList &fields)
{
    m_neighbours[panelPort()] = true;
    console.monitorBar.run().setProgressSpeed(BarMode::LongDisplay, HurriedSpeed);
    for (int block = 0; block < CellPanel::Neighbours; ++block) {
        for (int column = 0; column < CellPanel::Columns; ++column) {
            // Field 0 is the port key, so block 2, column 4 is read from field 2 * 6 + 4 + 1 = 17.
            const QString text = field(fields, block * CellPanel::Columns + column + 1);
            // Leaves this block only; the next one goes on at its own offset.
            if (text == EndMarker)
                break;
            m_panel.value(block, column)
                ->setText(column == RxColumn ? rxText(text, QStringLiteral(" db")) : text);
        }
    }
}

void CellViewer::waitEnded(int tCode)
{
    const int port = panelPort();
    if (tCode == BarMode::ShortDisplay) {
        if (port && m_serving[port]) {
            console.link.SendCommand(QStringLiteral("R_CLN") + m_panel.portKey);
            m_bar.setSkin(NeighbourSkin);
            console.monitorBar.run().StartProgress(BarMode::LongDisplay);
        } else {
            close();
        }
    } else if (tCode == BarMode::LongDisplay && port && m_neighbours[port]) {
        // Only the bar goes; the panel stays open for the operator to pick a neighbour.
        console.monitorBar.run().setVisible(false);
    }
}

// The lock goes out only for a BCCH of one to four digits: the caption is gateway text.
void CellViewer::select(int block)
{
    static const QRegularExpression bcch(QStringLiteral("^[0-9]{1,4}$"));
    const QString channel = m_panel.value(block, BcchColumn)->text();
    if (!bcch.match(channel).hasMatch())
        return;
    // For port 6 and channel 975 this sends "C_CLM22,975".
    console.link.SendCommand(QStringLiteral("C_CLM") + m_panel.portKey + u',' + channel);
    close();
}

void CellViewer::close()
{
    // The port key is kept, so a late answer still fills the hidden panel; the next open() clears
    // it.
    m_panel.hide();
    console.monitorBar.run().setVisible(false);
}

int CellViewer::panelPort() const
{
    return portOfKey(m_panel.portKey);
}

void CellViewer::centre(QWidget &widget)
{
    // move() works in the parent's coordinates, so this centres direct children of the window.
    widget.move(m_window.width() / 2 - widget.width() / 2,
                m_window.height() / 2 - widget.height() / 2);
}
