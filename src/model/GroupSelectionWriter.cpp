/*
 * Fans one page out into a queue of commands, one for each matching member of a group in the saved
 * table. Both writers check the kind of key, rewrite it to the PRT key under which member ports
 * are filed, build a command per member and collect it through addFor, which accepts only a
 * command addressed to that member. The queue is replaced once, after the last member, so a key of
 * the wrong kind leaves it untouched.
 */
#include "model/GroupSelectionWriter.h"

#include "model/MGroupTable.h"
#include "model/PortName.h"
#include "model/SimCommandBuilder.h"

#include <QPair>

namespace {

using Entries = QList<QPair<QString, QString>>;

// MOD followed by a board 1 to 8 and a position 1 to 4, so MOD84 passes and MOD91 or MOD845 does
// not.
bool isPortKey(const QString &key)
{
    return key.size() == 5 && key.startsWith(QLatin1String("MOD")) && key[3] >= u'1' &&
           key[3] <= u'8' && key[4] >= u'1' && key[4] <= u'4';
}

// A member is written only with a command that addresses it: a builder's "OK", an empty
// result or a command for another key never reaches the gateway.
bool addFor(const QString &member, const QString &command, Entries &entries, QStringList *notes)
{
    // The comma closes the key, so a command for a longer key that merely begins with this
    // member's does not match.
    if (command.startsWith(QStringLiteral("C_") + member + u',')) {
        entries.append({command, PortName::text(member)});
        return true;
    }
    if (notes)
        notes->append(QStringLiteral("Group write: \"%1\" left out, no command was made for it.")
                          .arg(member));
    return false;
}

QString membersKey(const QString &key)
{
    return QStringLiteral("PRT") + key.mid(3, 2);
}

} // namespace

QStringList GroupSelectionWriter::GetGroupMembers(const MGroupTable &groups,
                                                  const QString &parentKey)
{
    const ItemTable &saved = groups.SavedGroupTable;
    // Count and the list can differ in length; the smaller one bounds the loop, so no index runs
    // past Items.
    const int rows = int(qMin(qsizetype(saved.Count), saved.Items.size()));
    QStringList members;
    for (int row = 0; row < rows; ++row) {
        if (saved.Items[row].Parent == parentKey)
            members.append(saved.Items[row].Key);
    }
    return members;
}

void GroupSelectionWriter::WritePortSelection(QString &key, ItemTable &queue,
                                              const MGroupTable &groups,
                                              const PortCommandBuilder::Inputs &page,
                                              const PortPanelValues &panel, const GatewayData &data,
                                              QStringList *notes)
{
    if (!key.contains(QLatin1String("GRP")) && !key.contains(QLatin1String("MDD")) &&
        !key.contains(QLatin1String("PRT")))
        return;
    key = membersKey(key);
    Entries entries;
    for (const QString &member : GetGroupMembers(groups, key)) {
        PortCommandBuilder::Inputs inputs = page;
        // The builder gets the member under an MDD key, MDD12 for MOD12, while addFor still
        // expects C_MOD12 in return.
        inputs.key = QStringLiteral("MDD") + member.right(2);
        const QString command =
            isPortKey(member)
                ? PortCommandBuilder::WriteMod(inputs, false, false, panel, data).command
                : QString();
        addFor(member, command, entries, notes);
    }
    queue.fill(entries);
}

void GroupSelectionWriter::WriteSimSelection(QString &key, ItemTable &queue,
                                             const MGroupTable &groups, const QString &callerId,
                                             const QString &callMinutes, const QString &cellLock,
                                             SimPanelValues &panel, QStringList *notes)
{
    if (!key.contains(QLatin1String("SMM")))
        return;
    // Read before the next statement replaces key: SMM023 gives slot 3, and key becomes PRT02
    // without the slot.
    const QString slot = key.mid(5, 1);
    key = membersKey(key);
    Entries entries;
    for (const QString &port : GetGroupMembers(groups, key)) {
        if (!isPortKey(port)) {
            // An empty command never matches, so this call only leaves a note.
            addFor(port, QString(), entries, notes);
            continue;
        }
        for (const QString &sim : GetGroupMembers(groups, port)) {
            if (sim.mid(5, 1) != slot)
                continue;
            // A SIM row of another port's SIM under this port is no SIM of this member.
            const bool own = SimCommandBuilder::isSimKey(sim) && sim.mid(3, 2) == port.mid(3, 2);
            const QString command = own ? SimCommandBuilder::BuildGroupSimCommand(
                                              sim, callerId, callMinutes, cellLock, panel)
                                              .command
                                        : QString();
            addFor(sim, command, entries, notes);
        }
    }
    queue.fill(entries);
}
