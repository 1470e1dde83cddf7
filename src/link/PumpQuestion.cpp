/*
 * Asks the operator while the pump's clock is held, and marks the question as open for that time.
 */
#include "link/PumpQuestion.h"

#include <QScopedValueRollback>

#include <utility>

PumpQuestion::PumpQuestion(const Operator &prompter, Hold hold)
    : prompter(prompter), hold(std::move(hold))
{}

Prompter::Button PumpQuestion::ask(const QString &text, const QString &title, int buttons,
                                   Prompter::Button defaultButton)
{
    // Resets the mark on every way out, an exception included, and only after the clock is
    // released.
    const QScopedValueRollback guard(open, true);
    hold(true);
    const Prompter::Button answer =
        prompter->ask(text, title, Prompter::Icon::Information, buttons, defaultButton);
    hold(false);
    return answer;
}
