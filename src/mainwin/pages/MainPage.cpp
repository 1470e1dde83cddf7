/*
 * Shows the port/SIM tree beside a settings panel and switches that panel by the kind of node it
 * is given. ShowData passes the node's numbers to the SIM or the port panel and, for most kinds,
 * brings the matching frame forward. The refresh signals of both panels lead back to
 * refreshSelectedNode, which turns the selected node's key into a read command.
 */
#include "mainwin/pages/MainPage.h"

#include "controls/common/GroupTreeView.h"
#include "link/Console.h"
#include "mainwin/pages/PortPanel.h"
#include "mainwin/pages/SimPanel.h"
#include "model/PortName.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int PortReadStep = 1000;
constexpr int FirstTries = 2;
const QString SelectPortFirst = QStringLiteral("Please select first the port in the ports list.");

} // namespace

MainPage::MainPage(Console &console, QTreeWidget *tree, QWidget *parent)
    : PageFrame(console, 0, QStringLiteral("Main PRI setting"), parent), m_tree(tree)
{
    m_treeColumn = new QVBoxLayout;
    m_treeColumn->addWidget(tree, 1);
    m_simPanel = new SimPanel(console, this);
    m_portSlot = new QWidget(this);
    m_portSlot->setObjectName(QStringLiteral("portSlot"));
    auto *portLayout = new QVBoxLayout(m_portSlot);
    portLayout->setContentsMargins(0, 0, 0, 0);
    m_portPanel = new PortPanel(console, m_portSlot);
    portLayout->addWidget(m_portPanel);
    // Hidden from the start, so the SIM frame is the one in place until a port is shown.
    m_portSlot->hide();
    auto *panel = new QVBoxLayout;
    panel->addWidget(m_simPanel);
    panel->addWidget(m_portSlot);
    panel->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(m_treeColumn);
    layout->addSpacing(8);
    layout->addLayout(panel, 1);
    connect(m_simPanel, &SimPanel::refreshClicked, this, &MainPage::refreshSelectedNode);
    connect(m_portPanel, &PortPanel::refreshClicked, this, &MainPage::refreshSelectedNode);
    // Joined here so that the port panel can pass on the BCCH lock state without knowing the SIM
    // panel.
    connect(m_portPanel, &PortPanel::bcchLockShown, m_simPanel, &SimPanel::setBcchLockShown);
}

void MainPage::ShowData(const QString &sKey, const QList<int> &andx)
{
    // Runs for every kind, SIM nodes included, before the kind is looked at. An unknown kind does
    // nothing beyond this.
    m_portPanel->commonStart();
    if (sKey == u"SIM") {
        showSimFrame(true);
        m_simPanel->showSim(andx);
    } else if (sKey == u"SMM") {
        showSimFrame(true);
        m_simPanel->showGroup(andx);
    } else if (sKey == u"MOD" || sKey == u"CDM") {
        showSimFrame(false);
        m_portPanel->showPort(sKey, andx);
    } else if (sKey == u"MDD") {
        showSimFrame(false);
        m_portPanel->showGroup(andx);
    } else if (sKey == u"ERR") {
        // This kind does not switch frames: whichever was showing stays.
        m_portPanel->showMissing(andx);
    }
}

void MainPage::showSimFrame(bool sim)
{
    // The frame going away is hidden first, so the page never holds both at once.
    QWidget *shown = sim ? static_cast<QWidget *>(m_simPanel) : m_portSlot;
    QWidget *hidden = sim ? m_portSlot : static_cast<QWidget *>(m_simPanel);
    hidden->hide();
    shown->show();
}

void MainPage::prepareSimPanel()
{
    m_simPanel->prepare();
}

QString MainPage::selectedNodeKey() const
{
    // A current node that has been deselected gives an empty key, which refreshSelectedNode treats
    // like a group: nothing to read.
    const QTreeWidgetItem *selected = m_tree->currentItem();
    return selected && selected->isSelected() ? GroupTreeView::key(selected) : QString();
}

// Group nodes name nothing the gateway can answer for, so only a port or SIM node is read.
void MainPage::refreshSelectedNode()
{
    if (!console.linkUpOrTell())
        return;
    const QString key = selectedNodeKey();
    const bool group = key.isEmpty() || key.contains(QLatin1String("GRP")) ||
                       key.contains(QLatin1String("SMM")) || key.contains(QLatin1String("MDD")) ||
                       key.contains(QLatin1String("PRT"));
    if (group) {
        console.prompter->tell(SelectPortFirst, QString());
        return;
    }
    // The command is the key behind "R_", so a key starting with MOD is read by a command starting
    // with R_MOD.
    console.readPump.startRead({{QStringLiteral("R_") + key, PortName::text(key)}}, PortReadStep,
                               FirstTries);
}
