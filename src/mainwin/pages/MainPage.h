#pragma once

#include "mainwin/pages/PageFrame.h"

class QTreeWidget;
class PortPanel;
class QVBoxLayout;
class SimPanel;

// framMenu(0): the port/SIM tree and the settings panel of the node selected in it. The panel's
// two frames, the SIM frame and the port frame, take turns in the same place.
class MainPage : public PageFrame
{
    Q_OBJECT

public:
    // tree: the window's port/SIM tree, which this page shows.
    MainPage(Console &console, QTreeWidget *tree, QWidget *parent);

    // The panel for a node kind ("SIM", "SMM", "MOD", "CDM", "ERR" or "MDD") and the digits of
    // its key: board, position (and slot), or the group number's two digits (and slot).
    void ShowData(const QString &sKey, const QList<int> &andx);
    // Start-up: the SIM panel's BCCH lock and RSSI list.
    void prepareSimPanel();

    // The key of the port/SIM tree's selected node, "" when none is selected.
    QString selectedNodeKey() const;
    // The panels' "Refresh": the selected port or SIM read again from the gateway.
    void refreshSelectedNode();

    // The column beside the port/SIM tree's that holds the tree's own tools below it.
    QVBoxLayout *treeColumn() const { return m_treeColumn; }
    // Where the port frame sits; shown instead of the SIM frame for port and port-group nodes.
    QWidget *portSlot() const { return m_portSlot; }
    SimPanel *simPanel() const { return m_simPanel; }

private:
    void showSimFrame(bool sim);

    QTreeWidget *m_tree;
    QVBoxLayout *m_treeColumn = nullptr;
    SimPanel *m_simPanel = nullptr;
    QWidget *m_portSlot = nullptr;
    PortPanel *m_portPanel = nullptr;
};
