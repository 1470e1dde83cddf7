#pragma once

#include "model/ItemTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The ports tab as its write reads it.
struct TslPortsForm
{
    struct Port
    {
        bool enabled = false;
        QString bchTag; // the B-channel number text of the port's slot, empty when none
        QString prefixGroup;
    };
    int mode = 0; // the selected option 0 "Static", 1 "Cyclic", 2 "Random"; -1 none
    bool byPrefix = false;
    QString waitingTime;
    std::array<Port, 32> ports;
    int numModMode = -1; // the list position, -1 when none is selected
    // Rows 1 to 16: ignored digits, added digits.
    std::array<std::array<QString, 2>, 16> numModif;
};

// The B-channel tab as its write reads it: B-channels 1 to 30 and the 16 clearing causes.
struct TslChannelsForm
{
    std::array<bool, 30> enabled{};
    std::array<QString, 30> numbers;
    std::array<QString, 16> causes;
};

// The write queues of the time-slot page. Every text that goes into a command is checked
// first: one with a comma, CR, LF or NUL refuses the whole write, naming its table or box and
// row, and nothing is queued.
class TslWriteQueues
{
public:
    static constexpr int MaxWaitingTime = 250;
    static constexpr int PrefixRows = 512;
    static constexpr int AccessRows = 1024;
    static constexpr int BlockRows = 8;
    inline static const QString NoChange = QStringLiteral("No change in the data!!");
    inline static const QString WaitingTimeRange =
        QStringLiteral("'Waiting time of free port' value mast be between 0 and 250 .");

    // The commands, or the boxes to show instead (title "info", information icon), in order.
    struct Result
    {
        ItemTable commands;
        QStringList refusals;
    };

    // 52 commands: mode, waiting time, 32 ports, number-modification mode and 16 lines, reset.
    static Result WriteTslPortsQueue(const TslPortsForm &form);
    // 32 commands: B-channels 1 to 30, the clearing causes, reset.
    static Result WriteTslBchQueue(const TslChannelsForm &form);
    // 64 blocks of eight rows of prefix, priority group 1, priority group 2.
    static Result prefixBlocks(const QList<std::array<QString, 3>> &rows);
    // The mode, then 128 blocks of eight rows; rows are (CLIP number, access flag) and go out
    // flag first.
    static Result accessBlocks(int mode, const QList<std::array<QString, 2>> &rows);

    // "C_DST" with the switch (list position 0 "Enable" sends 1) and the function, then one
    // "C_DSC255,number,extension" per unlimited row down to the first empty number.
    static Result delaWrite(int enableIndex, const QString &function,
                            const QList<std::array<QString, 2>> &rows);
    // One unlimited line, added or updated.
    static Result delaLine(const QString &number, const QString &extension,
                           const QString &description, const QString &caption, int row);

    // The box that refuses text for a command: "ERROR: ',' and line breaks are not allowed: "
    // and the caption and row.
    static QString unsafeText(const QString &caption, int row);
};
