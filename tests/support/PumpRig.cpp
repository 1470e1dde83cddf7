/*
 * Wires the fakes to the console, so its prompts and page fills land in them, and brings up its
 * link to the emulator.
 */
#include "PumpRig.h"

#include "EmulatorLink.h"

PumpRig::PumpRig()
{
    console.prompter.attach(prompter);
    console.pageFiller.attach(page);
}

bool PumpRig::connectLink()
{
    return connectToEmulator(console.link, gateway);
}

void PumpRig::recordSends()
{
    sent.echo = true;
    console.link.setDebugSink(&sent);
}

ItemTable PumpRig::queueOf(const QList<QPair<QString, QString>> &entries)
{
    ItemTable table;
    table.fill(entries);
    return table;
}
