#include "mainwin/pages/DebugPage.h"

DebugPage::DebugPage(Console &console, QWidget *parent)
    : PageFrame(console, 5, QStringLiteral("Debug /Log"), parent)
{}

// The filter box is not there yet.
void DebugPage::applyDebugFilter() {}
