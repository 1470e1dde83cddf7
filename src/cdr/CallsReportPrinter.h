#pragma once

#include "mainwin/ClockCaptions.h"

#include <QList>
#include <QStringList>

class QPrinter;

// The printed calls report: a title, the gateway's clock, the column header between two rules
// and one line per listed row, in Arial, broken into pages here. Each copy the printer cannot
// make itself is printed again.
class CallsReportPrinter
{
public:
    // rows hold the calls list's 16 texts each, in the order shown.
    static QStringList reportLines(const QList<QStringList> &rows, const ClockCaptions &clock);
    static QString rowLine(const QStringList &row);
    // lines as reportLines gives them; the first is the title.
    static bool print(QPrinter &printer, const QStringList &lines);
};
