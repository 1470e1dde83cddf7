/*
 * Checks how CommandFileLoader fills a command queue in the modes FileOnly, PatternOnly, Combined
 * and Nothing: from the lines of a file, from counting loops, from both joined, or not at all. The
 * _data slots build tables, and the slot of the same name without that ending runs once for each
 * row. The tests of LoadCMDFile make a Loader, call device() or path() on it and then compare the
 * queue, the reset flag, the message boxes and the debug notes. Damaged files and patterns that
 * cannot be carried out are fed in as well and must add nothing to the queue.
 */
#include "FailingReadDevice.h"
#include "QueueTexts.h"
#include "RecordingDebugSink.h"
#include "ScriptedPrompter.h"
#include "link/CommandFileLoader.h"
#include "model/ItemTable.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

using Mode = CommandFileLoader::Mode;

// Head, Start/End/Step of the three indexes, and tail, as the window's boxes hold them.
CommandPattern pattern(const QString &head, const QStringList &start, const QStringList &end,
                       const QStringList &step, const QString &tail = {})
{
    // A list may be shorter than the number of indexes, as value(i) gives an empty string past its
    // end. With {"8", "4"} for end, the End of index 2 is empty, which is how a row leaves that
    // index out.
    CommandPattern p;
    p.head = head;
    for (int i = 0; i < CommandPattern::Indexes; ++i) {
        p.start[i] = start.value(i);
        p.end[i] = end.value(i);
        p.step[i] = step.value(i);
    }
    p.tail = tail;
    return p;
}

// Index 0 alone, from start to end by step.
CommandPattern single(const QString &start, const QString &end, const QString &step,
                      const QString &head = QStringLiteral("X"))
{
    return pattern(head, {start}, {end}, {step});
}

QByteArray lines(int count, const QByteArray &prefix = "L")
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += prefix + QByteArray::number(i) + "\r\n";
    return bytes;
}

QByteArray allHighBytes()
{
    // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and the loop would not
    // end. The result is 128 bytes long.
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += char(b);
    return bytes;
}

// What one load needs around it: the queue and the flag it changes, and the recorders the loader
// reports to. Members are initialised in the order they are declared, so prompter and debug have
// to stay above loader, whose constructor takes them.
struct Loader
{
    ItemTable queue;
    bool reset = false;
    ScriptedPrompter prompter;
    RecordingDebugSink debug;
    CommandFileLoader loader{prompter, debug};

    // Loads from memory instead of a file on disk. good is the number of bytes that can be read
    // before reading fails, and piece is the most that one read hands over; left at the largest
    // qint64, neither has an effect.
    void device(int mode, const QByteArray &bytes, const CommandPattern &p = {},
                qint64 good = std::numeric_limits<qint64>::max(),
                qint64 piece = std::numeric_limits<qint64>::max())
    {
        FailingReadDevice file(bytes, good, piece);
        loader.LoadCMDFile(queue, mode, QStringLiteral("A_RSP"), p, file, reset);
    }
    void path(int mode, const QString &path, const CommandPattern &p = {})
    {
        loader.LoadCMDFile(queue, mode, QStringLiteral("A_RSP"), p, path, reset);
    }
};

} // namespace

// Lets a CommandPattern be kept in a QVariant, which addColumn and QFETCH need. The macro has to
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(CommandPattern)

class TstCmdFileLoader : public QObject
{
    Q_OBJECT

private slots:
    void fileLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("blank lines skipped, leading blank kept")
            << QByteArray("R_SID11\r\n\r\n   \r\n R_X\r\n") << QStringList{"R_SID11", " R_X"};
        QTest::newRow("LF ends") << QByteArray("A\nB\n") << QStringList{"A", "B"};
        QTest::newRow("CR ends, last line unended") << QByteArray("A\rB") << QStringList{"A", "B"};
        QTest::newRow("CR LF, CR and LF mixed")
            << QByteArray("A\r\nB\rC\nD\r\n") << QStringList{"A", "B", "C", "D"};
        QTest::newRow("CR CR LF is a blank line between")
            << QByteArray("A\r\r\nB") << QStringList{"A", "B"};
        QTest::newRow("LF CR is a blank line between")
            << QByteArray("A\n\rB") << QStringList{"A", "B"};
        QTest::newRow("trailing blanks kept")
            << QByteArray("C_SIM111,, \t\n") << QStringList{"C_SIM111,, \t"};
        // fromLatin1 turns a byte into the character of the same value, so the 128 bytes must come
        // out as U+0080 to U+00FF, without being decoded as UTF-8 on the way.
        QTest::newRow("bytes 0x80 to 0xFF") << allHighBytes() + "\r\n"
                                            << QStringList{QString::fromLatin1(allHighBytes())};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("blanks only") << QByteArray(" \r\n\t\n\r") << QStringList{};
    }
    // Every file is also read a byte, two and three bytes at a time, so a CR LF split between
    // two reads is one line end.
    void fileLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, commands);
        // The number in a description counts queued commands, not lines of the file: in the first
        // row R_X is the fourth line of the file but gets Line: 2.
        QStringList descriptions;
        for (int n = 1; n <= commands.size(); ++n)
            descriptions << QStringLiteral("Wite from file Line: %1").arg(n);
        // With a piece of 1, the CR and the LF of one line end arrive in different reads, so the
        // loader has to remember the CR. The last size, 1048576 bytes, is larger than the files
        // here and does not split them. A new Loader for each size keeps the results apart.
        for (const qint64 piece : {qint64(1), qint64(2), qint64(3), qint64(1) << 20}) {
            Loader load;
            load.device(Mode::FileOnly, bytes, {}, std::numeric_limits<qint64>::max(), piece);
            QCOMPARE(commandsOf(load.queue), commands);
            QCOMPARE(descriptionsOf(load.queue), descriptions);
            QCOMPARE(load.queue.Count, commands.size());
            QCOMPARE(load.queue.ExpectedAnswer, QStringLiteral("A_RSP"));
            QVERIFY(load.debug.notes.isEmpty());
        }
    }

    // Room for the table is made from the file's size and its first lines: whichever way the
    // lines' lengths change further on, the file is queued whole, and the room the table keeps
    // stays close to what it holds.
    void tableRoomFromTheFileSize_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("room"); // at most this many entries' room per entry
        const QByteArray sim = "C_SIM111,0551234,1234,,1,200,,0,15,0,0,00005923,127\r\n";
        QTest::newRow("lines alike") << sim.repeated(10000) << 10000 << 1.02;
        // Judged by its first lines, of 2 bytes each, this file of 159128 bytes would hold 79564
        // entries, but it holds 3064, as a SIM line takes 53 bytes. The table may end with room
        // for 6128 at most.
        QTest::newRow("short lines first")
            << QByteArray("A\n").repeated(64) + sim.repeated(3000) << 3064 << 2.0;
        // The opposite case: 21392 bytes at 53 a line suggest about 400 entries, and the table has
        // to grow to take 9064.
        QTest::newRow("long lines first")
            << sim.repeated(64) + QByteArray("B\n").repeated(9000) << 9064 << 2.0;
        QTest::newRow("fewer lines than the sample") << sim.repeated(10) << 10 << 2.0;
    }
    void tableRoomFromTheFileSize()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(double, room);
        Loader load;
        load.device(Mode::FileOnly, bytes);
        QCOMPARE(load.queue.Count, count);
        QCOMPARE(load.queue.Items.size(), count);
        QVERIFY2(load.queue.Items.capacity() <= count * room,
                 qPrintable(QString::number(load.queue.Items.capacity())));
    }

    void highBytesReachTheWireUnchanged()
    {
        Loader load;
        load.device(Mode::FileOnly, allHighBytes());
        // value(0) gives a default entry when the queue is empty, so the comparison fails instead
        // of reading past the end. The bytes have no line end after them, and still count as a
        // line.
        QCOMPARE(load.queue.Items.value(0).Command().toLatin1(), allHighBytes());
    }

    // Entries are numbered from the queue's count before them; the queue's place and tag stay.
    void entriesFollowThoseQueued()
    {
        Loader load;
        load.queue.fill({{QStringLiteral("C_ONE"), QStringLiteral("one")}});
        load.queue.Index = 1;
        load.queue.Tag = 7;
        load.device(Mode::FileOnly, "C_TWO\n");
        QCOMPARE(commandsOf(load.queue), (QStringList{"C_ONE", "C_TWO"}));
        QCOMPARE(load.queue.Items[1].Description(), QStringLiteral("Wite from file Line: 2"));
        QCOMPARE(load.queue.Index, 1);
        QCOMPARE(load.queue.Tag, 7);
    }

    // The flag follows the last line that holds one of three words: PRT or BCH turns it on, ISD
    // turns it off, and a line with none of them leaves it. In the first row ISD gives false, PRT
    // then gives true, and the SIM line after it changes nothing. Where a change is expected,
    // before is the opposite of after, so that the change can be seen.
    void resetAfterRestore_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        const QByteArray prt = "C_PRT11,1,05,2\r\n";
        const QByteArray bch = "C_BCH1,1,0\r\n";
        const QByteArray isd = "C_ISD8,4,26,49,11,0,16,1234,1,2,3\r\n";
        const QByteArray sim = "C_SIM111,0551,,,1,200\r\n";
        QTest::newRow("port line last") << isd + prt + sim << false << true;
        QTest::newRow("B-channel line last") << isd + bch << false << true;
        QTest::newRow("ISDN line last") << prt + bch + isd + sim << true << false;
        QTest::newRow("ISD beats PRT on one line") << QByteArray("C_PRT ISD\n") << true << false;
        QTest::newRow("none keeps true") << sim << true << true;
        QTest::newRow("none keeps false") << sim << false << false;
        QTest::newRow("case counts") << QByteArray("c_prt11\n") << false << false;
        QTest::newRow("word at the line end") << QByteArray("X,BCH") << false << true;
        QTest::newRow("ISD at the line end beats PRT") << QByteArray("PRT,ISD") << true << false;
        // IS and BC are the beginnings of ISD and BCH, cut short by the line end or the end of the
        // file. They must not count, and with before set to true a wrongly found ISD would show.
        QTest::newRow("part of a word at the line end") << QByteArray("X,IS\nY,BC") << true << true;
    }
    void resetAfterRestore()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, before);
        QFETCH(bool, after);
        Loader load;
        load.reset = before;
        load.device(Mode::FileOnly, bytes);
        QCOMPARE(load.reset, after);
    }

    // Nothing of a damaged file is queued in either file mode, what was queued before stays, the
    // reset flag is untouched and the debug view names the line.
    void damagedFileQueuesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("good");
        QTest::addColumn<QString>("note");
        // Undamaged, this file would turn the reset flag on in FileOnly mode through its PRT and
        // BCH lines. A flag that is still false therefore shows that it is not changed while the
        // lines are being read.
        const QByteArray file = "C_PRT11,1,05,2\r\nC_BCH1,1,0\r\nC_SEL1\r\n";
        // This is 28, the offset of the third line: 16 bytes for the first line and 12 for the
        // second, line ends included. Reading that fails there has delivered two whole lines.
        const qint64 twoLines = file.indexOf("C_SEL");
        const qint64 all = std::numeric_limits<qint64>::max();
        for (const int mode : {int(Mode::FileOnly), int(Mode::Combined)}) {
            const QByteArray tag = mode == Mode::FileOnly ? "file: " : "combined: ";
            QTest::newRow(tag + "read fails after two lines")
                << mode << file << twoLines << QStringLiteral("line 3: the file cannot be read");
            // insert() changes the array it is called on, so a copy of file is used. Offset 30
            // puts the NUL just after the C_ of the third line.
            QTest::newRow(tag + "NUL on line 3")
                << mode << QByteArray(file).insert(twoLines + 2, '\0') << all
                << QStringLiteral("line 3: a NUL byte");
            QTest::newRow(tag + "NUL at the very end")
                << mode << file + '\0' << all << QStringLiteral("line 4: a NUL byte");
        }
    }
    void damagedFileQueuesNothing()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, good);
        QFETCH(QString, note);
        Loader load;
        load.queue.fill({{QStringLiteral("C_ONE"), QStringLiteral("one")}});
        // In Combined mode the pattern asks for nine lines, more than the file has, so the loop
        // gets as far as the damaged line.
        load.device(mode, bytes,
                    single(QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("1")), good);
        QCOMPARE(commandsOf(load.queue), QStringList{"C_ONE"});
        QCOMPARE(load.queue.Count, 1);
        QCOMPARE(load.reset, false);
        QCOMPARE(load.debug.notes.size(), 1);
        QVERIFY2(load.debug.notes[0].contains(note), qPrintable(load.debug.notes[0]));
        QVERIFY(load.prompter.boxes.isEmpty());
    }

    void unopenableFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("folder");
        QTest::newRow("missing, file") << int(Mode::FileOnly) << false;
        QTest::newRow("missing, combined") << int(Mode::Combined) << false;
        QTest::newRow("folder, file") << int(Mode::FileOnly) << true;
        QTest::newRow("folder, combined") << int(Mode::Combined) << true;
    }
    void unopenableFile()
    {
        QFETCH(int, mode);
        QFETCH(bool, folder);
        QTemporaryDir dir;
        Loader load;
        const QString path = folder ? dir.path() : dir.filePath(QStringLiteral("none.txt"));
        // The pattern would give three commands by itself; in Combined mode, without a file, it
        // must give none.
        load.path(mode, path,
                  single(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1")));
        QCOMPARE(load.queue.Count, 0);
        QCOMPARE(load.debug.notes.size(), 1);
        QVERIFY2(load.debug.notes[0].contains(QStringLiteral("cannot be opened")),
                 qPrintable(load.debug.notes[0]));
    }

    void fileByPath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cmd.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("R_SID11\r\nR_SID12\r\n");
        file.close();
        Loader load;
        load.path(Mode::FileOnly, path);
        QCOMPARE(commandsOf(load.queue), (QStringList{"R_SID11", "R_SID12"}));
    }

    // Modes 1 and 3 say so and queue nothing, not even the pattern; the other modes need no path.
    void pathCheck_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("told");
        QTest::newRow("file, empty path") << int(Mode::FileOnly) << QString() << true;
        QTest::newRow("file, blanks") << int(Mode::FileOnly) << QStringLiteral("  \t") << true;
        QTest::newRow("combined, empty path") << int(Mode::Combined) << QString() << true;
        QTest::newRow("pattern, empty path") << int(Mode::PatternOnly) << QString() << false;
        QTest::newRow("nothing, empty path") << int(Mode::Nothing) << QString() << false;
    }
    void pathCheck()
    {
        QFETCH(int, mode);
        QFETCH(QString, path);
        QFETCH(bool, told);
        Loader load;
        load.queue.ExpectedAnswer = QStringLiteral("old");
        load.path(mode, path,
                  single(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1")));
        QCOMPARE(load.queue.ExpectedAnswer, QStringLiteral("A_RSP"));
        QCOMPARE(load.prompter.boxes.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(load.prompter.boxes[0].text, QStringLiteral("No file to write!."));
            QCOMPARE(load.prompter.boxes[0].title, QStringLiteral("no file"));
            QCOMPARE(load.prompter.boxes[0].icon, Prompter::Icon::Information);
        }
        QCOMPARE(load.queue.Count, mode == Mode::PatternOnly ? 3 : 0);
    }

    // A command is the head, the counters of the indexes in use and the tail. Index 0 is the
    // outermost loop. An empty End leaves out index 1 or 2, and leaving out index 1 takes index 2
    // with it; for index 0 an empty End is an error in this mode.
    void generated_data()
    {
        QTest::addColumn<CommandPattern>("pattern");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("fails");
        const auto add = [](const char *name, const CommandPattern &p, int count,
                            const QStringList &first, const QString &last) {
            QTest::newRow(name) << p << count << first << last << false;
        };
        const auto fails = [](const char *name, const CommandPattern &p) {
            QTest::newRow(name) << p << 0 << QStringList() << QString() << true;
        };
        const QStringList ones{"1", "1", "1"};
        add("SID: 32 port keys, index 1 fastest",
            pattern(QStringLiteral("R_SID"), ones, {"8", "4"}, ones), 32,
            {"R_SID11", "R_SID12", "R_SID13", "R_SID14", "R_SID21"}, QStringLiteral("R_SID84"));
        add("CDR: 16 controllers",
            pattern(QStringLiteral("C_CDR"), ones, {"8", "4"}, {"1", "2", "1"},
                    QStringLiteral(",9#")),
            16, {"C_CDR11,9#", "C_CDR13,9#", "C_CDR21,9#"}, QStringLiteral("C_CDR83,9#"));
        add("SIM: 128 SIM keys", pattern(QStringLiteral("R_SIM"), ones, {"8", "4", "4"}, ones), 128,
            {"R_SIM111", "R_SIM112"}, QStringLiteral("R_SIM844"));
        // Text around the number in End is put around the counter: A3 means counting up to 3 and
        // writing A1, A2, A3.
        add("End prefix", single("1", "A3", "1"), 3, {"XA1", "XA2", "XA3"}, QStringLiteral("XA3"));
        add("End suffix", single("1", "3,", "1"), 3, {"X1,", "X2,", "X3,"}, QStringLiteral("X3,"));
        add("one prefix, the other letter dropped", single("8", "A8B", "1"), 1, {"XA8"},
            QStringLiteral("XA8"));
        add("Step -2 counts down", single("5", "1", "-2"), 3, {"X5", "X3", "X1"},
            QStringLiteral("X1"));
        add("Start beyond End", single("5", "1", "1"), 0, {}, QString());
        add("index 2 without index 1 is ignored",
            pattern(QStringLiteral("X"), ones, {"2", "", "3"}, ones), 2, {"X1", "X2"},
            QStringLiteral("X2"));
        add("head trimmed, tail as typed",
            pattern(QStringLiteral("  R_X "), {"1"}, {"1"}, {"1"}, QStringLiteral(" ,9# ")), 1,
            {"R_X1 ,9# "}, QStringLiteral("R_X1 ,9# "));
        // &H10 is 16 and &o7 is 7, so the loops run from 16 to 17 and from 7 to 8. The counters
        // are written in decimal, which gives 167, 168, 177 and 178.
        add("&H10 and &O7", pattern(QStringLiteral("X"), {"&H10", "&o7"}, {"17", "8"}, {"1", "1"}),
            4, {"X167", "X168", "X177"}, QStringLiteral("X178"));
        add("blanks, tabs and LFs in numbers ignored", single(" 1\t0", "12", "\n1 "), 3,
            {"X10", "X11", "X12"}, QStringLiteral("X12"));
        add("Start without a number is 0", single("x5", "1", "1"), 2, {"X0", "X1"},
            QStringLiteral("X1"));
        add("empty Start is 0", single("", "1", "1"), 2, {"X0", "X1"}, QStringLiteral("X1"));
        // Start 2.5 rounds to 2 and Step 1.5 rounds to 2, giving 2, 4, 6. Rounding halves up would
        // start at 3 and give 3 and 5.
        add("halves to even", single("2.5", "6", "1.5"), 3, {"X2", "X4", "X6"},
            QStringLiteral("X6"));
        add("negative values", single("-2", "0", "1"), 3, {"X-2", "X-1", "X0"},
            QStringLiteral("X0"));
        // The most a pattern may make is 301 commands. One more fails as a whole, and not even the
        // first 301 are queued.
        add("301 commands", single("1", "301", "1"), 301, {"X1"}, QStringLiteral("X301"));
        // With Step 0, index 0 would stay at 1 for ever, but index 1 makes no pass from 5 up to 1,
        // so no command arises. The result is an empty queue without a note, not an error.
        add("Step 0 inside a loop without passes",
            pattern(QStringLiteral("X"), {"1", "5"}, {"8", "1"}, {"0", "1"}), 0, {}, QString());
        fails("302 commands", single("1", "302", "1"));
        fails("320 commands", pattern(QStringLiteral("X"), ones, {"8", "4", "10"}, ones));
        fails("Step 0", single("1", "8", "0"));
        fails("End of index 0 empty", single("1", "", "1"));
        fails("Start beyond 16 bits", single("40000", "40001", "1"));
        fails("End beyond 16 bits", single("1", "32768", "1"));
        // &H8000 counts as 32768, one too many, and not as the -32768 that the same 16 bits hold
        // when signed.
        fails("hex beyond 16 bits", single("&H8000", "1", "-1"));
        // The single value 32767 fits, but the step taken after it to end the loop gives 32768,
        // which does not.
        fails("counter runs beyond 16 bits", single("32767", "32767", "1"));
        fails("counter runs below 16 bits", single("-32767", "-32768", "-2"));
        // A line end in the head or tail would make two commands out of one, so the pattern is
        // refused. In a number it is ignored, as a row above shows.
        fails("LF in the head", single("1", "2", "1", QStringLiteral("R_X\nC_RBT")));
        fails("CR in the tail",
              pattern(QStringLiteral("R_X"), {"1"}, {"2"}, {"1"}, QStringLiteral("\rC_RBT")));
        fails("NUL as an End prefix", single("1", QString(QChar(0)) + u'2', "1"));
    }
    // A pattern that fails queues nothing and says why in the debug view.
    void generated()
    {
        QFETCH(CommandPattern, pattern);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        QFETCH(QString, last);
        QFETCH(bool, fails);
        Loader load;
        load.path(Mode::PatternOnly, {}, pattern);
        const QStringList commands = commandsOf(load.queue);
        QCOMPARE(commands.size(), count);
        QCOMPARE(load.queue.Count, count);
        QCOMPARE(commands.mid(0, first.size()), first);
        // For a count of 0, value(-1) gives an empty string, which is what those rows hold in
        // last.
        QCOMPARE(commands.value(count - 1), last);
        const QStringList descriptions = descriptionsOf(load.queue);
        for (int n = 0; n < count; ++n)
            QCOMPARE(descriptions[n],
                     QStringLiteral("Command (%1): %2").arg(n + 1).arg(commands[n]));
        QCOMPARE(load.debug.notes.size(), fails ? 1 : 0);
        QVERIFY(load.prompter.boxes.isEmpty());
    }

    // A command uses up one line of the file, which is put after the head, the counters and the
    // tail. The load ends with whichever runs out first, the loops or the lines.
    void combined_data()
    {
        QTest::addColumn<CommandPattern>("pattern");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("commands");
        // Head and tail are both trimmed in this mode, so the tail becomes ,T here, while
        // PatternOnly keeps the blanks of a tail.
        const CommandPattern toFour =
            pattern(QStringLiteral("R_X"), {"1"}, {"4"}, {"1"}, QStringLiteral(" ,T "));
        QTest::newRow("two lines end a loop of four")
            << toFour << QByteArray("a\r\nb\r\n") << QStringList{"R_X1,Ta", "R_X2,Tb"};
        // Unlike in FileOnly mode, an empty line and a line of blanks use up a pass of the loop,
        // and the blanks are kept.
        QTest::newRow("blank lines used, as they are")
            << toFour << QByteArray("a\r\n\r\n  \r\n")
            << QStringList{"R_X1,Ta", "R_X2,T", "R_X3,T  "};
        QTest::newRow("lines left over")
            << toFour << lines(6) << QStringList{"R_X1,TL0", "R_X2,TL1", "R_X3,TL2", "R_X4,TL3"};
        QTest::newRow("empty file") << toFour << QByteArray() << QStringList{};
        // Without an End for index 0 there is no loop and no counter: the first line is joined to
        // head and tail, and b is left over.
        QTest::newRow("empty End: the first line")
            << pattern(QStringLiteral(" R_X "), {"1"}, {""}, {"1"}, QStringLiteral(" ,T "))
            << QByteArray("a\nb\n") << QStringList{"R_X,Ta"};
        QTest::newRow("empty End, empty file")
            << pattern(QStringLiteral("R_X"), {"1"}, {""}, {"1"}) << QByteArray() << QStringList{};
        QTest::newRow("Step 0 ends with the file")
            << single("1", "8", "0", QStringLiteral("R_X")) << QByteArray("a\nb\nc\n")
            << QStringList{"R_X1a", "R_X1b", "R_X1c"};
        // The lines fill three of six possible passes. The inner loop stops halfway through its
        // second round, and the outer loop must then not go on to 3.
        QTest::newRow("outer loops find the file ended")
            << pattern(QStringLiteral("R_X"), {"1", "1"}, {"3", "2"}, {"1", "1"})
            << QByteArray("a\nb\nc\n") << QStringList{"R_X11a", "R_X12b", "R_X21c"};
        QStringList many;
        for (int i = 0; i < 301; ++i)
            many << QStringLiteral("R_X1L%1").arg(i);
        QTest::newRow("Step 0 over 301 lines")
            << single("1", "8", "0", QStringLiteral("R_X")) << lines(301) << many;
        QTest::newRow("Step 0 over 302 lines")
            << single("1", "8", "0", QStringLiteral("R_X")) << lines(302) << QStringList{};
        QTest::newRow("overflow") << single("40000", "1", "1", QStringLiteral("R_X")) << lines(2)
                                  << QStringList{};
    }
    void combined()
    {
        QFETCH(CommandPattern, pattern);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, commands);
        Loader load;
        load.reset = true;
        load.device(Mode::Combined, file, pattern);
        QCOMPARE(commandsOf(load.queue), commands);
        QStringList descriptions;
        // In this mode the number starts at 0, not 1, so the first description reads Line: 0
        // ,Command: R_X1,Ta.
        for (int n = 0; n < commands.size(); ++n)
            descriptions
                << QStringLiteral("Wite from file Line: %1 ,Command: %2").arg(n).arg(commands[n]);
        QCOMPARE(descriptionsOf(load.queue), descriptions);
        QCOMPARE(load.reset, true);
    }

    void modeNothing()
    {
        Loader load;
        load.device(Mode::Nothing, "R_X\n", single("1", "3", "1"));
        QCOMPARE(load.queue.Count, 0);
        QCOMPARE(load.queue.ExpectedAnswer, QStringLiteral("A_RSP"));
        QVERIFY(load.prompter.boxes.isEmpty());
        QVERIFY(load.debug.notes.isEmpty());
    }

    void splitIndexToken_data()
    {
        QTest::addColumn<QString>("token");
        // -1 stands for no value. That is free for the purpose because a minus sign is taken as a
        // prefix, so -3 gives 3.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("number") << QStringLiteral("12") << 12 << QString() << QString();
        QTest::newRow("prefix") << QStringLiteral("A3") << 3 << QStringLiteral("A") << QString();
        QTest::newRow("suffix") << QStringLiteral("3,") << 3 << QString() << QStringLiteral(",");
        QTest::newRow("a sign is a prefix")
            << QStringLiteral("-3") << 3 << QStringLiteral("-") << QString();
        QTest::newRow("prefix alone")
            << QStringLiteral("A") << 0 << QStringLiteral("A") << QString();
        QTest::newRow("empty") << QString() << -1 << QString() << QString();
        QTest::newRow("beyond 16 bits") << QStringLiteral("99999") << -1 << QString() << QString();
    }
    void splitIndexToken()
    {
        QFETCH(QString, token);
        QFETCH(int, value);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        // Both texts start out filled, so a call that left one unwritten would fail. They must be
        // emptied even when no value is returned.
        QString gotPrefix = QStringLiteral("old");
        QString gotSuffix = QStringLiteral("old");
        const std::optional<qint16> got =
            CommandFileLoader::SplitIndexToken(token, gotPrefix, gotSuffix);
        QCOMPARE(got.has_value(), value >= 0);
        if (got)
            QCOMPARE(int(*got), value);
        QCOMPARE(gotPrefix, prefix);
        QCOMPARE(gotSuffix, suffix);
    }
};

// Makes a main() with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstCmdFileLoader)
#include "tst_cmdfileloader.moc"
