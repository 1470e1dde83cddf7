/*
 * Fills the two kinds of refusal, both with an empty command so that ok() is false.
 */
#include "model/BuildOutcome.h"

#include "model/CommandText.h"

BuildOutcome BuildOutcome::refused(const QString &message, int field, int row)
{
    return BuildOutcome{{}, message, CommandText::MessageTitle, field, row};
}

BuildOutcome BuildOutcome::refused(const QString &message, const QString &title, int field)
{
    return BuildOutcome{{}, message, title, field};
}
