#pragma once

#include "model/GroupTreeLayout.h"
#include "model/ItemTable.h"

#include <QList>
#include <QString>
#include <QStringList>

class MGroupData;

// The console's own groups of ports: the working group table that the trees and the groups
// page edit, the saved group table from which group writes take their members, and the groups
// file of 37-byte records that holds them per gateway.
class MGroupTable
{
public:
    static constexpr int RecordSize = 37;

    // Reads the module types and GroupsFilePath of data whenever they are needed.
    explicit MGroupTable(const MGroupData &data);

    ItemTable GroupTable;      // the working copy
    ItemTable SavedGroupTable; // the copy taken at a save, a load with a copy, a default build

    // The gateway's groups file: GroupsFilePath below the program folder. Empty when
    // GroupsFilePath is empty, absolute or leads out of the program folder.
    QString DefaultGroupsFile() const;

    // Writes the group table to path (the default groups file when empty), replacing the file
    // atomically, and on success makes the saved group table a copy of it. On failure the old
    // file stays, the saved table is not touched and error (when given) tells why.
    bool SaveGroups(const QString &path, QString *error = nullptr);

    // Replaces the group table by the valid rows of the file at path (the default groups file
    // when empty) and, with keepCopy, the saved group table too. False when there is no such
    // file (error stays empty) or it cannot be read or holds no valid row (error says why):
    // both tables then stay as they were. Rows that are not group, port or SIM rows of the
    // console's shape are skipped, each with a line in notes.
    bool LoadGroups(const QString &path, bool keepCopy, QString *error = nullptr,
                    QStringList *notes = nullptr);

    // The default table from the module types: for board 1..8 and position 1..4 the port row,
    // then for a "GSM" port its four SIM rows; no groups. The saved table becomes a copy.
    void BuildDefaultTable();

    // The table side of a tree build. fromTable false: builds the default table first.
    // fromTable true: shows the table as it is, except that member ports whose module is no
    // longer "GSM" leave their group in the working table. Returns the nodes every chosen tree
    // shows.
    QList<GroupTreeLayout::Node> BuildTreeNodes(bool fromTable);

    QString GetModuleType(const QString &key) const;

    // Group editing: these change the working table only; the callers change the trees
    // themselves and the operator's save keeps the result.

    // A port node now hangs under the node keyed parentKey: the first row keyed key takes
    // parentKey as its Parent and caption as its Text. The port's SIM rows keep their Parent,
    // so they travel with it. No row with that key: nothing changes.
    void MoveNodeToGroup(const QString &key, const QString &parentKey, const QString &caption);

    // An empty text is refused (false, nothing changes). Otherwise the first row keyed key
    // takes text, spaces included; true also when no row has that key.
    bool RenameGroup(const QString &key, const QString &text);

    // A port key ("MOD" in it): the port leaves its group, no row goes. Any other key is a group
    // key: its row goes and every row in that group ("GRP" or "PRT" and its number) leaves it.
    void DeleteGroupRecord(const QString &key);

private:
    // The first row of the working table keyed key, -1 for none.
    int rowOf(const QString &key) const;

    const MGroupData &m_data;
};
