#pragma once

#include "link/Attached.h"
#include "link/Prompter.h"
#include "link/UnattendedPrompter.h"

#include <QString>

#include <functional>

// A pump's question to the operator. While it is open the pump's clock is held, and isOpen()
// tells the pump not to step: the box lets timers fire and answers arrive, and neither may move
// the queue behind the question or open a second one.
class PumpQuestion
{
public:
    using Operator = Attached<Prompter, UnattendedPrompter>;
    // Called with true as the question opens and with false once it is answered.
    using Hold = std::function<void(bool held)>;

    PumpQuestion(const Operator &prompter, Hold hold);

    bool isOpen() const { return open; }
    // An information box; the button chosen.
    Prompter::Button ask(const QString &text, const QString &title, int buttons,
                         Prompter::Button defaultButton);

private:
    const Operator &prompter;
    Hold hold;
    bool open = false;
};
