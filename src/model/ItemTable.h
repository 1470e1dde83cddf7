#pragma once

#include "model/ItemRec.h"

#include <QList>

// One command queue (or the group table's rows).
struct ItemTable
{
    int Tag = 0; // write queue: 0 for an ordinary write job
    QList<ItemRec> Items;
    int Count = 0;
    int Index = 0;
    QString ExpectedAnswer; // write queue: what acknowledges a command-file or backup write

    // Replaces the entries with (command, description) pairs and starts at entry 0.
    void fill(const QList<QPair<QString, QString>> &entries)
    {
        Items.clear();
        for (const auto &[command, description] : entries) {
            ItemRec rec;
            rec.Key = command;
            rec.Text = description;
            Items.append(rec);
        }
        Count = int(Items.size());
        Index = 0;
    }

    // One more entry at position Count; the place and the tag stay.
    void append(QString command, QString description)
    {
        ItemRec rec;
        rec.Key = std::move(command);
        rec.Text = std::move(description);
        Items.append(std::move(rec));
        ++Count;
    }

    bool hasCurrent() const { return Index >= 0 && Index < Count && Index < Items.size(); }
    const ItemRec *current() const { return hasCurrent() ? &Items[Index] : nullptr; }
    ItemRec *current() { return hasCurrent() ? &Items[Index] : nullptr; }
};
