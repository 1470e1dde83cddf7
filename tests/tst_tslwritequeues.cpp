/*
 * Checks how filled-in forms become ordered lists of device commands, and when a write is refused.
 * Each builder takes a form or a list of rows and returns a command queue together with refusal
 * messages; in the refusal cases here the queue stays empty. The tests start from a valid form,
 * change a few fields and compare command texts by their position in the queue, so a change in the
 * order of commands breaks them even if the texts stay the same.
 */
#include "model/TslWriteQueues.h"

#include <QtTest>

namespace {

QStringList commandsOf(const TslWriteQueues::Result &result)
{
    QStringList commands;
    for (const ItemRec &item : result.commands.Items)
        commands << item.Command();
    return commands;
}

// A valid form that the tests alter: ports with an even index are on, port i has the number i + 1,
// and one number modification line is filled.
TslPortsForm portsForm()
{
    TslPortsForm form;
    form.mode = 1;
    form.waitingTime = QStringLiteral("30");
    form.numModMode = 1;
    for (int i = 0; i < 32; ++i)
        form.ports[i] = {i % 2 == 0, QString::number(i + 1), QStringLiteral("2")};
    form.numModif[8] = {QStringLiteral("2"), QStringLiteral("0044")};
    return form;
}

} // namespace

class TstTslWriteQueues : public QObject
{
    Q_OBJECT

private slots:
    void portsQueue();
    void allocationModeDigit_data();
    void allocationModeDigit();
    void waitingTime_data();
    void waitingTime();
    void channelsQueue();
    void prefixAndAccessBlocks();
    void unsafeTextsRefuseTheWrite_data();
    void unsafeTextsRefuseTheWrite();
};

void TstTslWriteQueues::portsQueue()
{
    TslPortsForm form = portsForm();
    // These three ports cover a one-digit number, an empty number and an empty prefix group.
    form.ports[6] = {true, QStringLiteral("7"), QStringLiteral("2")};
    form.ports[7] = {false, QString(), QStringLiteral("1")};
    form.ports[8] = {true, QStringLiteral("31"), QString()};
    const auto result = TslWriteQueues::WriteTslPortsQueue(form);
    QVERIFY(result.refusals.isEmpty());
    const QStringList commands = commandsOf(result);
    // One mode command, one waiting time, 32 ports, one number modification mode, its 16 lines and
    // the final reset make 52.
    QCOMPARE(commands.size(), 52);
    QCOMPARE(result.commands.Count, 52);
    QCOMPARE(commands[0], QStringLiteral("C_SEL1"));
    QCOMPARE(commands[1], QStringLiteral("C_WTP30"));
    QCOMPARE(commands[2], QStringLiteral("C_PRT11,1,01,2"));
    // Port index i is command i + 2 and is named by i / 4 + 1 and i % 4 + 1: index 6 gives 2 and
    // 3, hence "23". The number is padded to two digits.
    QCOMPARE(commands[8], QStringLiteral("C_PRT23,1,07,2"));
    // An empty number is sent as 00, while the empty prefix group in the next command stays empty
    // and leaves a trailing comma.
    QCOMPARE(commands[9], QStringLiteral("C_PRT24,0,00,1"));
    QCOMPARE(commands[10], QStringLiteral("C_PRT31,1,31,"));
    QCOMPARE(commands[33], QStringLiteral("C_PRT84,0,32,2"));
    QCOMPARE(commands[34], QStringLiteral("C_EDN00,1"));
    QCOMPARE(commands[43], QStringLiteral("C_EDN09,2,0044"));
    QCOMPARE(commands[35], QStringLiteral("C_EDN01,,"));
    QCOMPARE(commands[51], QStringLiteral("C_RBT"));
    QCOMPARE(result.commands.Items[51].Text, QStringLiteral("Reset request"));
    QCOMPARE(result.commands.Items[8].Text, QStringLiteral("Port 7"));
    QCOMPARE(result.commands.Items[43].Text, QStringLiteral("Number Modification Line: 9"));
    // -1 is neither refused nor replaced; it goes into the command as it is.
    form.numModMode = -1;
    QCOMPARE(commandsOf(TslWriteQueues::WriteTslPortsQueue(form))[34],
             QStringLiteral("C_EDN00,-1"));
}

void TstTslWriteQueues::allocationModeDigit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byPrefix");
    QTest::addColumn<QString>("command");
    QTest::newRow("static") << 0 << false << "C_SEL0";
    QTest::newRow("random") << 2 << false << "C_SEL2";
    // Choosing by prefix adds 4 to the mode, so 1 becomes 5 and 2 becomes 6.
    QTest::newRow("by prefixes cyclic") << 1 << true << "C_SEL5";
    QTest::newRow("by prefixes random") << 2 << true << "C_SEL6";
    // Mode 0 is the exception and stays 0 with prefixes.
    QTest::newRow("by prefixes static") << 0 << true << "C_SEL0";
    // The addition also applies to -1, which gives 3.
    QTest::newRow("none chosen") << -1 << true << "C_SEL3";
}

void TstTslWriteQueues::allocationModeDigit()
{
    QFETCH(int, mode);
    QFETCH(bool, byPrefix);
    QFETCH(QString, command);
    TslPortsForm form = portsForm();
    form.mode = mode;
    form.byPrefix = byPrefix;
    QCOMPARE(commandsOf(TslWriteQueues::WriteTslPortsQueue(form)).first(), command);
}

void TstTslWriteQueues::waitingTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("command"); // empty: refused
    QTest::newRow("250") << "250"
                         << "C_WTP250";
    QTest::newRow("0") << "0"
                       << "C_WTP0";
    // An empty text is accepted and sent empty, not as a written 0.
    QTest::newRow("empty passes as 0") << ""
                                       << "C_WTP";
    // Trailing letters do not cause a refusal, and the text is sent with them.
    QTest::newRow("12abc as typed") << "12abc"
                                    << "C_WTP12abc";
    // The accepted range is 0 to 250, so 251 and -1 are the nearest values outside it.
    QTest::newRow("251") << "251"
                         << "";
    QTest::newRow("-1") << "-1"
                        << "";
}

void TstTslWriteQueues::waitingTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, command);
    TslPortsForm form = portsForm();
    form.waitingTime = typed;
    const auto result = TslWriteQueues::WriteTslPortsQueue(form);
    if (command.isEmpty()) {
        QCOMPARE(result.commands.Count, 0);
        // A value out of range brings two messages, the range itself and then the notice that
        // nothing was changed.
        QCOMPARE(result.refusals,
                 QStringList({TslWriteQueues::WaitingTimeRange, TslWriteQueues::NoChange}));
    } else {
        QCOMPARE(commandsOf(result)[1], command);
    }
}

void TstTslWriteQueues::channelsQueue()
{
    TslChannelsForm form;
    for (int n = 0; n < 30; ++n) {
        // Only the second channel is off, which shows up as the 0 in C_BCH02.
        form.enabled[n] = n != 1;
        form.numbers[n] = QStringLiteral("05%1").arg(n + 1);
    }
    for (int r = 0; r < 16; ++r)
        form.causes[r] = QString::number(r + 40);
    const auto result = TslWriteQueues::WriteTslBchQueue(form);
    const QStringList commands = commandsOf(result);
    // 30 channels, one command that carries all 16 causes, and the reset make 32.
    QCOMPARE(commands.size(), 32);
    QCOMPARE(commands[0], QStringLiteral("C_BCH01,1,051"));
    QCOMPARE(commands[1], QStringLiteral("C_BCH02,0,052"));
    // The number is "05" followed by the channel count without padding, so channel 30 has 0530
    // while channel 1 has 051.
    QCOMPARE(commands[29], QStringLiteral("C_BCH30,1,0530"));
    QCOMPARE(commands[30], QStringLiteral("C_CCC40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55"));
    QCOMPARE(commands[31], QStringLiteral("C_RBT"));
    QCOMPARE(result.commands.Items[4].Text, QStringLiteral("B-CH 5"));
}

void TstTslWriteQueues::prefixAndAccessBlocks()
{
    QList<std::array<QString, 3>> prefixes(512);
    prefixes[0] = {"050", "1", "2"};
    prefixes[511] = {"9", "", "31"};
    const QStringList blocks = commandsOf(TslWriteQueues::prefixBlocks(prefixes));
    // Eight rows share a command, so 512 rows make 64. Row index i goes to block i / 8 + 1, which
    // puts index 511 in the last place of block 64.
    QCOMPARE(blocks.size(), 64);
    // A row adds three fields, each led by a comma, so an empty row is ",,," and the seven empty
    // rows after the first remain visible as commas.
    QCOMPARE(blocks[0], QStringLiteral("C_PRF01,050,1,2") + QString(",,,").repeated(7));
    QCOMPARE(blocks[1], QStringLiteral("C_PRF02") + QString(",,,").repeated(8));
    QCOMPARE(blocks[63], QStringLiteral("C_PRF64") + QString(",,,").repeated(7) + ",9,,31");

    QList<std::array<QString, 2>> access(1024, {QString(), QStringLiteral("1")});
    access[0] = {"0501234", "0"};
    const auto result = TslWriteQueues::accessBlocks(1, access);
    const QStringList commands = commandsOf(result);
    // 1024 rows in groups of eight make 128 blocks, and the mode command numbered 000 comes before
    // them.
    QCOMPARE(commands.size(), 129);
    QCOMPARE(commands[0], QStringLiteral("C_ICL000,1"));
    // The pair is sent in reverse order, the flag before the number: {"0501234", "0"} becomes
    // ",0,0501234", and an empty number with flag 1 becomes ",1,".
    QCOMPARE(commands[1], QStringLiteral("C_ICL001,0,0501234") + QString(",1,").repeated(7));
    QCOMPARE(commands[128], QStringLiteral("C_ICL128") + QString(",1,").repeated(8));
    QCOMPARE(result.commands.Items[128].Text, QStringLiteral("Access to E1 block: 128"));
    QCOMPARE(commandsOf(TslWriteQueues::accessBlocks(-1, access))[0],
             QStringLiteral("C_ICL000,-1"));
}

void TstTslWriteQueues::unsafeTextsRefuseTheWrite_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("ERROR: ',' and line breaks are not allowed: ");
    QTest::newRow("prefix group comma") << "group"
                                        << "1,2" << prefix + "Prefix group, row 4";
    QTest::newRow("waiting time CR") << "wait"
                                     << "12\r" << prefix + "Waiting time of free port, row 1";
    QTest::newRow("number modification LF") << "edn"
                                            << "1\n2" << prefix + "Number Modification, row 9";
    // The zero byte is added as a QChar because a plain literal would end at it. It is refused
    // with the same message as commas and line breaks.
    QTest::newRow("B-channel number NUL")
        << "number" << QString("05") + QChar(0) << prefix + "Outgoing Number, row 3";
    QTest::newRow("cause comma") << "cause"
                                 << "4," << prefix + "Cause, row 16";
    QTest::newRow("prefix CR") << "prefix"
                               << "05\r0" << prefix + "Prefixes, row 512";
    QTest::newRow("access comma") << "access"
                                  << "0,1" << prefix + "Access to E1, row 1024";
}

void TstTslWriteQueues::unsafeTextsRefuseTheWrite()
{
    QFETCH(QString, where);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TslPortsForm ports = portsForm();
    TslChannelsForm channels;
    QList<std::array<QString, 3>> prefixes(512);
    QList<std::array<QString, 2>> access(1024);
    // One field receives the bad text and the others a harmless one. Indexes count from zero and
    // messages from one, so port index 3 is reported as row 4.
    ports.ports[3].prefixGroup = where == "group" ? text : "1";
    ports.waitingTime = where == "wait" ? text : "30";
    ports.numModif[8][1] = where == "edn" ? text : "";
    channels.numbers[2] = where == "number" ? text : "";
    channels.causes[15] = where == "cause" ? text : "";
    prefixes[511][0] = where == "prefix" ? text : "";
    access[1023][0] = where == "access" ? text : "";
    // All four builders run for each case, including the three whose input is valid.
    const QList<TslWriteQueues::Result> results = {
        TslWriteQueues::WriteTslPortsQueue(ports), TslWriteQueues::WriteTslBchQueue(channels),
        TslWriteQueues::prefixBlocks(prefixes), TslWriteQueues::accessBlocks(1, access)};
    int refusedWrites = 0;
    for (const auto &result : results) {
        if (result.refusals.isEmpty())
            continue;
        ++refusedWrites;
        // The list must hold exactly this message, so "12\r" as waiting time must not bring the
        // range message as well.
        QCOMPARE(result.refusals, QStringList{message});
        QCOMPARE(result.commands.Count, 0);
    }
    // Without this count a case in which no builder refused would pass, because the loop would
    // skip all the results.
    QCOMPARE(refusedWrites, 1);
}

QTEST_MAIN(TstTslWriteQueues)
#include "tst_tslwritequeues.moc"
