#pragma once

#include <QList>
#include <QString>

class MGroupTable;

// The captions of the port and SIM group panels: the group's name and its member ports, from
// the saved group table, so the caption names the ports a group write reaches.
class GroupCaption
{
public:
    // "Groups " and the group number of digits g1 g2: "Groups 5" for 05, "Groups 12" for 12.
    static QString groupName(int g1, int g2);
    // The port-list key of the group: "PRT" and both digits.
    static QString portListKey(int g1, int g2);
    // Each member's port number followed by ", ", in table order ("1, 7, "); empty for none.
    static QString memberPorts(const MGroupTable &groups, int g1, int g2);
    // Entry i of the digits ShowData is given (board, position, slot or the group number's
    // digits); a missing entry reads as 0.
    static int digit(const QList<int> &andx, int i) { return i < andx.size() ? andx[i] : 0; }
};
