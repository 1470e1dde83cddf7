#pragma once

#include "link/TslTableSink.h"

#include <QString>
#include <QStringList>

class Console;

// The answers of the time-slot and DELA pages: port and B-channel allocation and the
// allocation mode go into the data record and to the live update; the waiting time, the
// number-modification, clearing-cause, prefix, access and DELA tables and their switches go to
// the page's tables. A prefix or access block b fills rows 8(b-1)+1 to 8b whatever the grid's
// rIndex holds, so a block that was skipped never shifts the blocks after it; rIndex still
// advances by the block's rows.
class TimeSlotAnswers
{
public:
    static constexpr int BlockRows = 8;
    static constexpr int DelaRows = 512;

    explicit TimeSlotAnswers(Console &console);

    // "A_PRT", "C_PRT", "A_BCH", "C_BCH", "A_SEL", "C_SEL", "A_WTP", "A_EDN", "A_CCC",
    // "A_PRF", "C_PRF", "A_ICL", "A_DAC", "A_DST"; and the echoes that are not applied:
    // "C_WTP", "C_EDN", "C_CCC", "C_ICL", "C_DST", "C_DCC", "C_DLC", "C_DUC", "C_DAC", "C_DSC".
    static bool handles(const QString &word);
    // word: the line's first five characters; data: the rest of it.
    void handle(const QString &word, const QString &data);

private:
    using Grid = TslTableSink::Grid;

    void port(const QStringList &fields);
    void channel(const QStringList &fields);
    void allocation(const QString &data, QStringList fields);
    void numberModification(const QStringList &fields);
    void clearCauses(const QStringList &fields);
    void prefixes(const QStringList &fields);
    void accessE1(const QStringList &fields);
    void delaLine(const QStringList &fields);
    void delaSwitch(const QStringList &fields);
    // The first row of block f0, 0 when f0 names no block.
    static int blockFirstRow(const QString &f0);

    Console &m_console;
};
