#pragma once

#include "mainwin/pages/PageFrame.h"

class QTreeWidget;

// framMenu(0): the port/SIM tree and the settings panel of the node selected in it.
class MainPage : public PageFrame
{
    Q_OBJECT

public:
    // tree: the window's port/SIM tree, which this page shows.
    MainPage(Console &console, QTreeWidget *tree, QWidget *parent);

    // The port ("MOD") or SIM ("SIM") settings panel for the board, position (and slot) digits.
    void ShowData(const QString &sKey, const QList<int> &andx);
    // Start-up: the SIM panel's BCCH lock and RSSI list.
    void prepareSimPanel();
};
