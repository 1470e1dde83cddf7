#pragma once

#include <QString>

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
};
