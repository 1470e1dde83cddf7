#pragma once

#include "mainwin/FrmPRIGroups.h"

#include <QSignalSpy>

// The window's load and the steps its start-up runs after the first paint (the monitor, the
// other pages, the connect the saved settings ask for), as the console is a moment after it
// shows. Returns at once when the last step has run, before anything the connect started has
// had a turn.
inline bool loadAndStartUp(FrmPRIGroups &window)
{
    QSignalSpy startedUp(&window, &FrmPRIGroups::startedUp);
    window.Form_Load();
    return startedUp.wait();
}
