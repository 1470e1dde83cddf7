/*
 * Answers each question at once with its default button, noting the text.
 */
#include "link/UnattendedPrompter.h"

Prompter::Button UnattendedPrompter::ask(const QString &text, const QString &, Icon, int,
                                         Button defaultButton)
{
    notes->note(text);
    return defaultButton;
}
