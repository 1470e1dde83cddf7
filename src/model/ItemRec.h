#pragma once

#include <QString>
#include <QtGlobal>

// One row of the group table or one entry of a command queue. The group table
// names the texts Kind, GroupNo, Key, Text and Parent; a queue entry keeps its
// line to send in Key (Command) and what the operator sees in Text (Description).
struct ItemRec
{
    QString Kind;
    QString GroupNo;
    QString Key;
    QString Text;
    QString Parent;
    int Tries = 0;

    QString &Command() { return Key; }
    const QString &Command() const { return Key; }
    QString &Description() { return Text; }
    const QString &Description() const { return Text; }
};

// Its texts move as plain bytes, so a growing queue of a large command file is not copied entry
// by entry.
Q_DECLARE_TYPEINFO(ItemRec, Q_RELOCATABLE_TYPE);
