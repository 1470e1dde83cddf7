/*
 * Records each box, runs whileOpen, then takes the next answer, so whileOpen can still queue the
 * answer for its own box.
 */
#include "ScriptedPrompter.h"

Prompter::Button ScriptedPrompter::ask(const QString &text, const QString &title, Icon icon,
                                       int buttons, Button defaultButton)
{
    const Box box{text, title, icon, buttons, defaultButton};
    boxes.append(box);
    if (whileOpen)
        whileOpen(box);
    if (answers.isEmpty()) {
        ++unscripted;
        return defaultButton;
    }
    return answers.takeFirst();
}
