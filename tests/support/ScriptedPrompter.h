#pragma once

#include "link/Prompter.h"

#include <QList>
#include <QString>

#include <functional>

// A prompter that shows nothing: it records every box and answers from a script, first answer
// first. A box for which the script holds no answer gets its default button, and is counted.
class ScriptedPrompter : public Prompter
{
public:
    struct Box
    {
        QString text;
        QString title;
        Icon icon = Icon::None;
        int buttons = NoButton;
        Button defaultButton = NoButton;
    };

    Button ask(const QString &text, const QString &title, Icon icon, int buttons,
               Button defaultButton) override;

    // Queues answers for the boxes still to come.
    void answer(std::initializer_list<Button> buttons) { answers.append(buttons); }

    QList<Box> boxes;
    QList<Button> answers;
    int unscripted = 0;
    // Runs while a box is open, before it is answered, so a test can look at what stands still
    // or try to open a second one.
    std::function<void(const Box &)> whileOpen;
};
