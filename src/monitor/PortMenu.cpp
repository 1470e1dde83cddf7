/*
 * Builds the popup once and reuses it from port to port. The constructor ties each item to a
 * signal, and the handlers read the stored port or reset key when an item is triggered. prepare()
 * therefore has to run before the menu is shown, or the signals carry the values of the previous
 * port.
 */
#include "monitor/PortMenu.h"

namespace {

constexpr int SimCount = 4;
constexpr int Positions = 4;

} // namespace

PortMenu::PortMenu(QWidget *parent) : QMenu(QStringLiteral("PORT"), parent)
{
    setObjectName(QStringLiteral("mnuSims"));
    mnuPortEnable = addAction(QStringLiteral("Disable Port"));
    mnuRefreshPort = addAction(QStringLiteral("Refresh Port"));
    mnuDTMFDialer = addAction(QStringLiteral("DTMF Dialer"));
    mnuGetCell = addAction(QStringLiteral("Get cell information"));
    mnuResetPort = addAction(QStringLiteral("Reset Ports 1,2"));
    addSeparator();
    mnuRestSt = simMenu(QStringLiteral("Reset statistics"), &PortMenu::resetStatisticsChosen);
    mnuReadSt = simMenu(QStringLiteral("Read statistics"), &PortMenu::readStatisticsChosen);
    connect(mnuPortEnable, &QAction::triggered, this, [this] { emit enableChosen(m_menuPort); });
    connect(mnuRefreshPort, &QAction::triggered, this, [this] { emit refreshChosen(m_menuPort); });
    connect(mnuDTMFDialer, &QAction::triggered, this, [this] { emit dialerChosen(m_menuPort); });
    connect(mnuGetCell, &QAction::triggered, this, [this] { emit cellsChosen(m_menuPort); });
    connect(mnuResetPort, &QAction::triggered, this, [this] { emit resetPortsChosen(m_resetKey); });
}

QMenu *PortMenu::simMenu(const QString &title, void (PortMenu::*chosen)(int, int))
{
    QMenu *menu = addMenu(title);
    for (int sim = 1; sim <= SimCount; ++sim) {
        // chosen and sim are captured by value because both are gone by the time of a click; the
        // port is read at the click.
        connect(menu->addAction(QStringLiteral("SIM %1").arg(sim)), &QAction::triggered, this,
                [this, chosen, sim] { emit(this->*chosen)(m_menuPort, sim); });
    }
    return menu;
}

void PortMenu::prepare(int port, bool enabled, bool cdma)
{
    m_menuPort = port;
    mnuPortEnable->setText(enabled ? QStringLiteral("Disable Port")
                                   : QStringLiteral("Enable Port"));
    mnuGetCell->setEnabled(!cdma);
    // Ports count from 1, four to a board: port 7 is board 2, position 3, giving key "23" and
    // caption "7,8"; port 6 gives "21" and "5,6".
    const int board = (port - 1) / Positions + 1;
    const int position = (port - 1) % Positions + 1;
    m_resetKey = QStringLiteral("%1%2").arg(board).arg(position <= 2 ? 1 : 3);
    const int first = port % 2 == 0 ? port - 1 : port;
    mnuResetPort->setText(QStringLiteral("Reset Ports %1,%2").arg(first).arg(first + 1));
}
