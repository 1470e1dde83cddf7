#pragma once

#include "model/ItemTable.h"

#include <QStringList>

// The texts of a command queue's entries, in order, for comparing with what a test expects.
inline QStringList commandsOf(const ItemTable &queue)
{
    QStringList commands;
    for (const ItemRec &rec : queue.Items)
        commands << rec.Command();
    return commands;
}

inline QStringList descriptionsOf(const ItemTable &queue)
{
    QStringList descriptions;
    for (const ItemRec &rec : queue.Items)
        descriptions << rec.Description();
    return descriptions;
}
