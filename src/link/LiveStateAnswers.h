#pragma once

#include "link/AnswerFields.h"

#include <QString>
#include <QStringList>

class Console;

// The lines in which the gateway reports its running state: alarms, the
// monitor's status answers and cell lists, the result lines that acknowledge or
// refuse a write, and the status lines. Most go straight to the monitor; alarms
// also keep the SIMs' registration text in the data record.
class LiveStateAnswers
{
public:
    explicit LiveStateAnswers(Console &console);

    // The command words handled here: "I_ALR", "A_STS", "A_STR", "A_MON",
    // "A_CLM", "A_CLN", the result lines "OK" and "ERROR", and the status
    // lines "B_OK", "P_OK", "B_ER", "P_ER".
    static bool handles(const QString &word);
    // word: the line's first five characters; data: the rest of it.
    void handle(const QString &word, const QString &data);

private:
    void alarm(const QString &data);
    void registration(int board, int position, int slot, QStringList &record,
                      const QString &network);
    void portStatus(const QString &data);
    void simStatistics(const QString &data);
    void cells(const QString &key, const QString &data);
    void snapshot(const QString &data);
    void refused();
    void statusLine(const QString &word, const QString &data);
    void liveUpdate(const QString &key, const QStringList &fields);

    QStringList presentFields(const QString &data);

    Console &m_console;
    AnswerFields m_fields;
};
