/*
 * Keeps time-slot tables in memory and registers one handler per command word with the gateway. A
 * read word turns the current table contents into "A_" lines; a write word splits its arguments at
 * the commas, stores them and returns "OK". The lists silent and refused are looked up on each
 * command, so a test can change them after construction, and it can also set the tables directly.
 * Rows count from 1 on the wire and from 0 in the arrays.
 */
#include "EmulatedTimeSlots.h"

#include "GatewayEmulator.h"

namespace {

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}

// Turns a board digit and a position digit into a port number: "11" gives 0 * 4 + 1 = 1, "84"
// gives 7 * 4 + 4 = 32. Boards run from 1 to 8 and positions from 1 to 4; another key gives 0,
// which callers treat as no port.
int portOf(const QString &key)
{
    const int board = key.mid(0, 1).toInt();
    const int position = key.mid(1, 1).toInt();
    if (key.size() != 2 || board < 1 || board > 8 || position < 1 || position > 4)
        return 0;
    return (board - 1) * 4 + position;
}

// Lets the writers read fields that a short command leaves out; these come back as empty strings.
QString at(const QStringList &fields, int i)
{
    return i < fields.size() ? fields[i] : QString();
}

} // namespace

// The handlers capture this, so the object must stay alive and at the same address for as long as
// the gateway can call them.
EmulatedTimeSlots::EmulatedTimeSlots(GatewayEmulator &gateway) : m_gateway(gateway)
{
    // Port 1 starts on channel "01" and port 32 on "32".
    for (int i = 0; i < Ports; ++i)
        ports[i].bch = two(i + 1);
    for (QString &cause : causes)
        cause = QStringLiteral("41");
    answerRead("R_EDN", &EmulatedTimeSlots::numberModification);
    answerRead("R_PRT", &EmulatedTimeSlots::port);
    answerRead("R_BCH", &EmulatedTimeSlots::channel);
    answerRead("R_PRF", &EmulatedTimeSlots::prefixBlocks);
    answerRead("R_ICL", &EmulatedTimeSlots::accessBlocks);
    answerRead("R_DAC", &EmulatedTimeSlots::delaLines);
    m_gateway.setAnswer("R_SEL", [this](const QString &) {
        return silent.contains("R_SEL") ? QStringList() : QStringList{"A_SEL" + mode};
    });
    m_gateway.setAnswer("R_WTP", [this](const QString &) {
        return silent.contains("R_WTP") ? QStringList() : QStringList{"A_WTP" + waitingTime};
    });
    m_gateway.setAnswer("R_CCC", [this](const QString &) {
        return silent.contains("R_CCC")
                   ? QStringList()
                   : QStringList{"A_CCC" + QStringList(causes.begin(), causes.end()).join(u',')};
    });
    m_gateway.setAnswer("R_DST", [this](const QString &) {
        return silent.contains("R_DST") ? QStringList()
                                        : QStringList{"A_DST" + delaFlag + u',' + delaFunction};
    });
    // Words with nullptr have no writer method: answerWrite handles them by name, except "C_RBT",
    // which changes nothing and only gets its "OK".
    answerWrite("C_SEL", nullptr);
    answerWrite("C_WTP", nullptr);
    answerWrite("C_PRT", &EmulatedTimeSlots::writePort);
    answerWrite("C_BCH", &EmulatedTimeSlots::writeChannel);
    answerWrite("C_EDN", &EmulatedTimeSlots::writeNumberModification);
    answerWrite("C_CCC", nullptr);
    answerWrite("C_PRF", &EmulatedTimeSlots::writePrefixes);
    answerWrite("C_ICL", &EmulatedTimeSlots::writeAccess);
    answerWrite("C_DST", nullptr);
    answerWrite("C_DSC", &EmulatedTimeSlots::writeDelaLine);
    answerWrite("C_DCC", &EmulatedTimeSlots::deleteDelaLine);
    answerWrite("C_DLC", nullptr);
    answerWrite("C_DUC", nullptr);
    answerWrite("C_DAC", nullptr);
    answerWrite("C_RBT", nullptr);
}

void EmulatedTimeSlots::answerRead(const QString &word,
                                   QStringList (EmulatedTimeSlots::*lines)(const QString &))
{
    m_gateway.setAnswer(word, [this, word, lines](const QString &arguments) {
        return silent.contains(word) ? QStringList() : (this->*lines)(arguments);
    });
}

void EmulatedTimeSlots::answerWrite(const QString &word, Apply apply)
{
    m_gateway.setAnswer(word, [this, word, apply](const QString &arguments) -> QStringList {
        // Refusal comes before any change, so a refused write leaves the tables as they were. The
        // match is by prefix: "C_PRF02" refuses that one block, "C_PRF" refuses them all.
        for (const QString &refusedLine : refused) {
            if ((word + arguments).startsWith(refusedLine))
                return {QStringLiteral("ERROR")};
        }
        const QStringList fields = arguments.split(u',');
        // The mode and the waiting time keep the whole argument text, commas included, not a split
        // field.
        if (word == u"C_SEL")
            mode = arguments;
        else if (word == u"C_WTP")
            waitingTime = arguments;
        else if (word == u"C_CCC")
            std::copy_n(fields.begin(), std::min<qsizetype>(fields.size(), 16), causes.begin());
        else if (word == u"C_DST")
            delaFlag = at(fields, 0), delaFunction = at(fields, 1);
        else if (word == u"C_DLC" || word == u"C_DUC" || word == u"C_DAC")
            dela.removeIf([&word](const DelaLine &line) {
                // "C_DAC" removes every line. For the other two words both comparisons must agree:
                // "C_DUC" removes the lines of kind "255", and "C_DLC" removes the rest, since
                // false == false for a line of kind "30".
                return word == u"C_DAC" || (line.kind == u"255") == (word == u"C_DUC");
            });
        else if (apply)
            (this->*apply)(fields);
        return {QStringLiteral("OK")};
    });
}

// Gives 17 lines: row 00 carries the mode, rows 01 to 16 the two values of each entry.
QStringList EmulatedTimeSlots::numberModification(const QString &)
{
    QStringList lines{"A_EDN00," + numModMode};
    for (int j = 1; j <= 16; ++j)
        lines
            << QStringLiteral("A_EDN%1,%2,%3").arg(two(j), numModif[j - 1][0], numModif[j - 1][1]);
    return lines;
}

QStringList EmulatedTimeSlots::port(const QString &key)
{
    const int n = portOf(key);
    if (n == 0)
        return {};
    const Port &p = ports[n - 1];
    return {QStringLiteral("A_PRT%1,%2,%3,%4").arg(key, p.enabled, p.bch, p.group)};
}

// The key is echoed as it was received, so "07" and "7" read the same channel but give differently
// written answers.
QStringList EmulatedTimeSlots::channel(const QString &key)
{
    const int n = key.toInt();
    if (n < 1 || n > Ports)
        return {};
    const Channel &c = channels[n - 1];
    return {QStringLiteral("A_BCH%1,%2,%3").arg(key, c.enabled, c.number)};
}

QStringList EmulatedTimeSlots::prefixBlocks(const QString &)
{
    QStringList lines;
    // The 512 rows leave as 64 lines of eight rows with three fields each; block 2 covers rows 8
    // to 15 of the array.
    for (int block = 1; block <= PrefixRows / BlockRows; ++block) {
        QString line = "A_PRF" + two(block);
        for (int r = (block - 1) * BlockRows; r < block * BlockRows; ++r)
            line += u',' + prefixes[r][0] + u',' + prefixes[r][1] + u',' + prefixes[r][2];
        lines << line;
    }
    return lines;
}

QStringList EmulatedTimeSlots::accessBlocks(const QString &)
{
    // Block 000 carries only the mode. The 1024 rows follow in blocks 001 to 128, numbered with
    // three digits where the prefix blocks use two.
    QStringList lines{"A_ICL000," + accessMode};
    for (int block = 1; block <= AccessRows / BlockRows; ++block) {
        QString line = QStringLiteral("A_ICL%1").arg(block, 3, 10, QChar('0'));
        for (int r = (block - 1) * BlockRows; r < block * BlockRows; ++r)
            line += u',' + access[r][0] + u',' + access[r][1];
        lines << line;
    }
    return lines;
}

QStringList EmulatedTimeSlots::delaLines(const QString &)
{
    QStringList lines;
    for (const DelaLine &line : dela)
        lines << QStringLiteral("A_DAC%1,%2,%3").arg(line.kind, line.number, line.extension);
    return lines;
}

// Replaces the whole entry, so a field missing from the command becomes empty instead of keeping
// its old value. An invalid port key changes nothing.
void EmulatedTimeSlots::writePort(const QStringList &fields)
{
    const int n = portOf(at(fields, 0));
    if (n > 0)
        ports[n - 1] = {at(fields, 1), at(fields, 2), at(fields, 3)};
}

void EmulatedTimeSlots::writeChannel(const QStringList &fields)
{
    const int n = at(fields, 0).toInt();
    if (n >= 1 && n <= Ports)
        channels[n - 1] = {at(fields, 1), at(fields, 2)};
}

void EmulatedTimeSlots::writeNumberModification(const QStringList &fields)
{
    const int j = at(fields, 0).toInt();
    // Row 0 is the mode, matching the first line of the read answer.
    if (j == 0)
        numModMode = at(fields, 1);
    else if (j >= 1 && j <= 16)
        numModif[j - 1] = {at(fields, 1), at(fields, 2)};
}

void EmulatedTimeSlots::writePrefixes(const QStringList &fields)
{
    const int block = at(fields, 0).toInt();
    // Block 0 has no rows of its own: it empties the whole table.
    if (block == 0) {
        prefixes.fill({});
        return;
    }
    // Field 0 is the block, so row j starts at field 3 * j + 1. In block 2, j = 1 puts fields 4 to
    // 6 into prefixes[9]. A block above 64 is ignored.
    for (int j = 0; j < BlockRows && block <= PrefixRows / BlockRows; ++j)
        prefixes[(block - 1) * BlockRows + j] = {at(fields, 3 * j + 1), at(fields, 3 * j + 2),
                                                 at(fields, 3 * j + 3)};
}

void EmulatedTimeSlots::writeAccess(const QStringList &fields)
{
    const int block = at(fields, 0).toInt();
    if (block == 0) {
        accessMode = at(fields, 1);
        return;
    }
    // Two fields per row here: j = 7 takes fields 15 and 16, and in block 128 that fills the last
    // row, 1023.
    for (int j = 0; j < BlockRows && block <= AccessRows / BlockRows; ++j)
        access[(block - 1) * BlockRows + j] = {at(fields, 2 * j + 1), at(fields, 2 * j + 2)};
}

// "C_DSC255,number,extension": adds the line or updates its extension.
void EmulatedTimeSlots::writeDelaLine(const QStringList &fields)
{
    // Kind and number together identify a line, so the same number under another kind is a
    // separate entry.
    for (DelaLine &line : dela) {
        if (line.kind == at(fields, 0) && line.number == at(fields, 1)) {
            line.extension = at(fields, 2);
            return;
        }
    }
    dela.append({at(fields, 0), at(fields, 1), at(fields, 2)});
}

// The command carries just the number, and only a line of kind "255" matches; one with the same
// number and another kind stays.
void EmulatedTimeSlots::deleteDelaLine(const QStringList &fields)
{
    dela.removeIf([&fields](const DelaLine &line) {
        return line.kind == u"255" && line.number == at(fields, 0);
    });
}
