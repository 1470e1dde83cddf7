/*
 * Ends a panel write: an empty command table gets a message, a filled one goes to the write pump
 * without another link test.
 */
#include "mainwin/pages/PanelWrite.h"

#include "link/Console.h"
#include "link/MWriteSet.h"
#include "model/GroupSelectionWriter.h"

void PanelWrite::start(Console &console, const ItemTable &commands)
{
    if (commands.Count == 0) {
        console.prompter->tell(GroupSelectionWriter::NoMembers, QStringLiteral("info"));
        return;
    }
    MWriteSet::WriteJob job;
    job.panelPrefix = MWriteSet::SendDataTo;
    job.testLink = false;
    console.writePump.startWrite(commands, job);
}
