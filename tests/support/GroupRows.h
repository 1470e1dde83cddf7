#pragma once

#include "model/ItemRec.h"

#include <QString>

// One row of a groups table.
inline ItemRec row(const QString &kind, const QString &groupNo, const QString &key,
                   const QString &text, const QString &parent = QString())
{
    ItemRec rec;
    rec.Kind = kind;
    rec.GroupNo = groupNo;
    rec.Key = key;
    rec.Text = text;
    rec.Parent = parent;
    return rec;
}
