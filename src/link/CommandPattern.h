#pragma once

#include <QString>

#include <algorithm>
#include <array>

// A command pattern as the operator types it: head, up to three indexes given as Start, End and
// Step texts, and tail. An index whose End is empty is absent, and so is every index after it.
struct CommandPattern
{
    static constexpr int Indexes = 3;

    QString head;
    std::array<QString, Indexes> start;
    std::array<QString, Indexes> end;
    std::array<QString, Indexes> step;
    QString tail;

    // True when a text that goes into the commands (head, End tokens, tail) holds a CR, LF or
    // NUL, which would cut a command in two on the wire.
    bool breaksLines() const
    {
        const auto breaks = [](const QString &text) {
            return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
        };
        return breaks(head) || breaks(tail) || std::any_of(end.begin(), end.end(), breaks);
    }
};
