#pragma once

#include <QString>

#include <optional>

// The monitor's status texts, keyed by the status code as the gateway wrote it ("4", never
// "04"): call states 1 to 13, network states 20 to 24, SIM states 26 to 40.
class StatusTexts
{
public:
    static std::optional<QString> text(const QString &code);
};
