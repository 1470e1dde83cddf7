#pragma once

#include "model/ItemRec.h"

#include <QList>
#include <QStringList>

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

// The row of a GSM port (digits: board and position) followed by the rows of its first sims SIMs.
inline QList<ItemRec> portRows(const QString &digits, const QString &text, const QString &parent,
                               int sims = 4)
{
    const QString noGroup = QStringLiteral("  ");
    const QString port = QStringLiteral("MOD") + digits;
    QList<ItemRec> rows{row(QStringLiteral("GSM"), noGroup, port, text, parent)};
    for (int slot = 1; slot <= sims; ++slot)
        rows << row(QStringLiteral("SIM"), noGroup, QStringLiteral("SIM%1%2").arg(digits).arg(slot),
                    QStringLiteral("SIM %1").arg(slot), port);
    return rows;
}

// Each row as "Kind|GroupNo|Key|Text|Parent", for comparing whole tables.
inline QStringList rowLines(const QList<ItemRec> &rows)
{
    QStringList lines;
    for (const ItemRec &rec : rows)
        lines << QStringList{rec.Kind, rec.GroupNo, rec.Key, rec.Text, rec.Parent}.join(u'|');
    return lines;
}
