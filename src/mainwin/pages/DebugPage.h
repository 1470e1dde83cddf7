#pragma once

#include "mainwin/pages/PageFrame.h"

// framMenu(5): the debug monitor of the raw traffic.
class DebugPage : public PageFrame
{
    Q_OBJECT

public:
    DebugPage(Console &console, QWidget *parent);

    // "Set Filter": the filter box's text becomes the filter in force.
    void applyDebugFilter();
};
