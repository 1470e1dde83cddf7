#pragma once

#include "GatewayEmulator.h"
#include "RecordingDebugSink.h"
#include "RecordingPage.h"
#include "ScriptedPrompter.h"
#include "link/Console.h"
#include "model/ItemTable.h"

#include <QList>
#include <QPair>
#include <QString>

// The console the pump suites drive, with its own pumps: a scripted prompter and a recording
// page attached, and an emulated gateway to bring the link up to over loopback TCP. The sinks
// are declared first, so they outlive the console that holds them.
struct PumpRig
{
    PumpRig();

    bool connectLink();
    // From here on `sent` holds every command the link is asked to send, in order.
    void recordSends();

    StatusStripRun &strip() { return console.strip.run(); }

    // A write queue of (command, description) entries, as a page's builder hands it over.
    static ItemTable queueOf(const QList<QPair<QString, QString>> &entries);

    ScriptedPrompter prompter;
    RecordingDebugSink sent;
    RecordingPage page;
    GatewayEmulator gateway;
    Console console;
};
