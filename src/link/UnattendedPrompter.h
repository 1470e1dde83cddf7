#pragma once

#include "link/Attached.h"
#include "link/DebugSink.h"
#include "link/Prompter.h"

// The prompter of a console that no window serves: every question takes its default button, and
// its text is noted in the debug sink so it is not lost.
class UnattendedPrompter final : public Prompter
{
public:
    using Notes = Attached<DebugSink, NoDebugSink>;

    explicit UnattendedPrompter(const Notes &notes) : notes(notes) {}

    Button ask(const QString &text, const QString &title, Icon icon, int buttons,
               Button defaultButton) override;

private:
    const Notes &notes;
};
