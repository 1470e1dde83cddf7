/*
 * Turns the rows of the calls list into text lines and paints them on a printer. reportLines puts
 * five heading lines before one rowLine per row, and print paints the result once for each copy it
 * must make itself. Painting relies on the title being the first line.
 */
#include "cdr/CallsReportPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr int TitleSize = 19;
constexpr int TextSize = 10;
constexpr int RuleLength = 95;
const QString FontName = QStringLiteral("arial");

// The time of day of a call-record time text ("07-12-25 14:30:05 We" gives "14:30:05").
QString timeOf(const QString &text)
{
    return text.section(u' ', 1, 1);
}

QString dateOf(const QString &text)
{
    return text.section(u' ', 0, 0);
}

bool printCopy(QPainter &painter, QPrinter &printer, const QStringList &lines)
{
    // In pixels at the printer's resolution, the unit the font metrics below use as well.
    const int bottom = int(printer.pageLayout().paintRectPixels(printer.resolution()).height());
    QFont font(FontName, TitleSize, QFont::Bold);
    int y = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 1)
            font = QFont(FontName, TextSize);
        painter.setFont(font);
        const QFontMetrics metrics(font, &printer);
        if (y + metrics.height() > bottom && y > 0) {
            if (!printer.newPage())
                return false;
            y = 0;
        }
        // drawText places the baseline, so the ascent is added to keep the line's top at y.
        painter.drawText(0, y + metrics.ascent(), lines[i]);
        y += metrics.height();
    }
    return true;
}

} // namespace

QString CallsReportPrinter::rowLine(const QStringList &row)
{
    // value() gives an empty text for a column the row lacks, so a short row still prints.
    const QStringList fields{row.value(0),         row.value(1),         row.value(5),
                             timeOf(row.value(8)), timeOf(row.value(9)), dateOf(row.value(7)),
                             row.value(10)};
    QString line = fields[0] + QString(4, u' ');
    for (int i = 1; i < fields.size(); ++i)
        line += fields[i] + QString(6, u' ');
    return line;
}

QStringList CallsReportPrinter::reportLines(const QList<QStringList> &rows,
                                            const ClockCaptions &clock)
{
    const QString rule(RuleLength, u'-');
    QStringList lines{QStringLiteral("Talquin Communication -Oskenar "),
                      QStringLiteral("-Oskenar Time: ") + clock.hour + u':' + clock.minute + u':' +
                          clock.second + QStringLiteral(" - ") + clock.date,
                      rule,
                      QStringLiteral("[port #]   [Sim #]   [Phone #]      [Connect Time]   "
                                     "[Desconnect Time]   [Date]    [Total Time]"),
                      rule};
    for (const QStringList &row : rows)
        lines.append(rowLine(row));
    return lines;
}

bool CallsReportPrinter::print(QPrinter &printer, const QStringList &lines)
{
    // A printer that makes copies itself gets the report once; otherwise a copy count of 3 paints
    // it three times.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int copy = 0; copy < copies; ++copy) {
        // The painter starts on the first page, so only later copies ask for a new one.
        if ((copy > 0 && !printer.newPage()) || !printCopy(painter, printer, lines))
            return false;
    }
    return painter.end();
}
