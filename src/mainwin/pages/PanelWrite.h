#pragma once

class Console;
struct ItemTable;

// The last step of the port and SIM panel writes, once the page passed its checks.
class PanelWrite
{
public:
    // A queue with nothing in it is a group without members: the operator is told so and
    // nothing is sent. Otherwise the write job starts, "send data to: " and the first entry's
    // description on the status strip. The caller has tested the link.
    static void start(Console &console, const ItemTable &commands);
};
