#include "link/TimeSlotAnswers.h"

#include "link/AnswerFields.h"
#include "link/Console.h"
#include "link/LiveUpdateSink.h"
#include "model/NumberText.h"

#include <QSet>

#include <algorithm>

namespace {

using Combo = TslTableSink::Combo;
using Box = TslTableSink::Box;

constexpr int Causes = 16;
constexpr int UnlimitedLine = 255;
// Beyond any table; keeps the row arithmetic in range for absurd block numbers.
constexpr int MaxBlock = 1000;
constexpr double OutOfRange = 1e6;

QString number(const QString &field)
{
    return NumberText::plain(NumberText::value(field));
}

// The number of a field as an index, halves to even; absurd values are clamped far outside
// every table and list.
int wholeNumber(const QString &field)
{
    const double v = std::clamp(NumberText::value(field), -OutOfRange, OutOfRange);
    return int(NumberText::roundHalfEven(v));
}

// The fields with the end marker and what follows it as empty texts, so that a missing field
// never lands in a table as "<end>".
QStringList presentFields(const QString &data)
{
    QStringList fields = AnswerFields::splitString(data, QStringLiteral(","));
    const qsizetype end = fields.indexOf(AnswerFields::EndMarker);
    for (qsizetype i = end; i >= 0 && i < fields.size(); ++i)
        fields[i].clear();
    return fields;
}

QString at(const QStringList &fields, int i)
{
    return i < fields.size() ? fields[i] : QString();
}

} // namespace

TimeSlotAnswers::TimeSlotAnswers(Console &console) : m_console(console) {}

bool TimeSlotAnswers::handles(const QString &word)
{
    static const QSet<QString> words{"A_PRT", "C_PRT", "A_BCH", "C_BCH", "A_SEL", "C_SEL",
                                     "A_WTP", "A_EDN", "A_CCC", "A_PRF", "C_PRF", "A_ICL",
                                     "A_DAC", "A_DST", "C_WTP", "C_EDN", "C_CCC", "C_ICL",
                                     "C_DST", "C_DCC", "C_DLC", "C_DUC", "C_DAC", "C_DSC"};
    return words.contains(word);
}

void TimeSlotAnswers::handle(const QString &word, const QString &data)
{
    const QStringList fields = presentFields(data);
    if (fields.isEmpty())
        return; // more fields than a line can hold
    const QString key = word.mid(2);
    if (key == u"PRT")
        port(fields);
    else if (key == u"BCH")
        channel(fields);
    else if (key == u"SEL")
        allocation(data, fields);
    else if (key == u"PRF")
        prefixes(fields);
    else if (!word.startsWith(u"A_"))
        return;
    else if (key == u"WTP")
        m_console.tslTables->setBoxText(Box::WaitingTime, number(at(fields, 0)));
    else if (key == u"EDN")
        numberModification(fields);
    else if (key == u"CCC")
        clearCauses(fields);
    else if (key == u"ICL")
        accessE1(fields);
    else if (key == u"DAC")
        delaLine(fields);
    else if (key == u"DST")
        delaSwitch(fields);
}

// f0 the port key (board, position digits), f1 the flags, f2 the B-channel, f3 the group.
void TimeSlotAnswers::port(const QStringList &fields)
{
    const QList<int> digits = AnswerFields::getIndexs(at(fields, 0));
    if (digits.size() < 2 || !GatewayData::validKey(digits[0], digits[1]))
        return;
    TslPortRec &rec = m_console.data.Gateway.tslPort(digits[0], digits[1]);
    rec.Enabled = number(at(fields, 1));
    rec.BChannel = at(fields, 2);
    rec.PrefixGroup = number(at(fields, 3));
    m_console.liveUpdate->RealTimeUpdate(QStringLiteral("PRT"), fields);
}

// f0 the B-channel 1 to 32, f1 the flags, f2 its number.
void TimeSlotAnswers::channel(const QStringList &fields)
{
    const int n = wholeNumber(at(fields, 0));
    if (!GatewayData::validChannel(n))
        return;
    TslBchRec &rec = m_console.data.Gateway.tslBch(n);
    rec.Enabled = number(at(fields, 1));
    rec.Number = at(fields, 2);
    m_console.liveUpdate->RealTimeUpdate(QStringLiteral("BCH"), fields);
}

// The mode is the whole data part, commas included.
void TimeSlotAnswers::allocation(const QString &data, QStringList fields)
{
    m_console.data.Gateway.AllocMode = data;
    fields[0] = data;
    m_console.liveUpdate->RealTimeUpdate(QStringLiteral("SEL"), fields);
}

// Block 0 the mode; block r row r: ignored digits, added digits.
void TimeSlotAnswers::numberModification(const QStringList &fields)
{
    const int r = wholeNumber(at(fields, 0));
    if (r == 0) {
        m_console.tslTables->selectEntry(Combo::NumMod, wholeNumber(at(fields, 1)));
        return;
    }
    m_console.tslTables->setCell(Grid::NumModif, r, 1, at(fields, 1));
    m_console.tslTables->setCell(Grid::NumModif, r, 2, at(fields, 2));
}

void TimeSlotAnswers::clearCauses(const QStringList &fields)
{
    for (int i = 0; i < Causes; ++i)
        m_console.tslTables->setCell(Grid::ClearCause, i + 1, 2, number(at(fields, i)));
}

int TimeSlotAnswers::blockFirstRow(const QString &f0)
{
    const int block = wholeNumber(f0);
    return block >= 1 && block <= MaxBlock ? (block - 1) * BlockRows + 1 : 0;
}

// Block 0 is ignored; block b: eight rows of prefix and two priority groups.
void TimeSlotAnswers::prefixes(const QStringList &fields)
{
    const int first = blockFirstRow(at(fields, 0));
    if (first == 0)
        return;
    TslTableSink &tables = *m_console.tslTables;
    for (int j = 0; j < BlockRows; ++j) {
        for (int col = 1; col <= 3; ++col)
            tables.setCell(Grid::Prefixes, first + j, col, at(fields, 3 * j + col));
    }
    tables.setRowIndex(Grid::Prefixes, tables.rowIndex(Grid::Prefixes) + BlockRows);
}

// Block 0 the mode; block b: eight rows of CLIP and access flag.
void TimeSlotAnswers::accessE1(const QStringList &fields)
{
    TslTableSink &tables = *m_console.tslTables;
    if (wholeNumber(at(fields, 0)) == 0) {
        tables.selectEntry(Combo::AccessE1, wholeNumber(at(fields, 1)));
        return;
    }
    const int first = blockFirstRow(at(fields, 0));
    if (first == 0)
        return;
    for (int j = 0; j < BlockRows; ++j) {
        tables.setCell(Grid::AccessE1, first + j, 2, number(at(fields, 2 * j + 1)));
        tables.setCell(Grid::AccessE1, first + j, 1, at(fields, 2 * j + 2));
    }
    tables.setRowIndex(Grid::AccessE1, tables.rowIndex(Grid::AccessE1) + BlockRows);
}

// f0 255 for an unlimited line, otherwise its waiting time; f1 the number, f2 the extension.
void TimeSlotAnswers::delaLine(const QStringList &fields)
{
    const int kind = wholeNumber(at(fields, 0));
    if (kind == 0)
        return;
    const Grid grid = kind == UnlimitedLine ? Grid::DelaUnlimited : Grid::DelaLimited;
    TslTableSink &tables = *m_console.tslTables;
    const int row = tables.rowIndex(grid);
    if (row > DelaRows)
        return;
    tables.setCell(grid, row, 2, at(fields, 1));
    tables.setCell(grid, row, 3, at(fields, 2));
    if (grid == Grid::DelaLimited)
        tables.setCell(grid, row, 4, at(fields, 0));
    tables.setRowIndex(grid, row + 1);
}

// f0 the enabled flag (the list holds "Enable" first), f1 the function number.
void TimeSlotAnswers::delaSwitch(const QStringList &fields)
{
    const int flag = wholeNumber(at(fields, 0));
    if (!m_console.tslTables->selectEntry(Combo::DelaEnable, flag ^ 1))
        return;
    m_console.tslTables->setBoxText(Box::DelaFunction, number(at(fields, 1)));
}
