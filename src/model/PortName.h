#pragma once

#include <QString>

// How the console names a port to the operator: its number 1 to 32 counts the positions 1 to 4
// of board 1, then of board 2, and so on.
class PortName
{
public:
    // The port number (x - 1) * 4 + y of board x and position y; with a node key, board and
    // position are its 4th and 5th characters, read as numbers.
    static int number(int x, int y, const QString &key = QString());

    // "Port " and the port number of a port or SIM node key.
    static QString text(const QString &key);
};
