#pragma once

#include <QString>

#include <array>

// A number to dial split at the pause letter "P" (upper case only) into digit runs and
// pause counts, alternating: "12PP34" is "12", "2", "34"; "P5" is "1", "5" with a leading
// pause. A character that would go beyond the last entry is dropped.
struct DialSegments
{
    static constexpr int EntryCount = 31;

    std::array<QString, EntryCount> entries;
    bool leadingPause = false;

    static DialSegments split(const QString &number);
};
