/*
 * Drives the debug page through its own widgets and checks what lands in its text pane, in saved
 * files, in message boxes and at an emulated gateway. A test builds a Rig, types into the page's
 * boxes, clicks its buttons and reads the result back; received lines are fed straight into the
 * link's parser, so many tests need no connection. Where a line must not go out, the test sends a
 * harmless one after it and checks that this one arrived alone, since the link keeps the order.
 * Work that finishes in the event loop is awaited with the QTRY macros rather than fixed sleeps.
 */
#include "EmulatorLink.h"
#include "FileBytes.h"
#include "GatewayEmulator.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "controls/common/AutoCombo.h"
#include "link/Console.h"
#include "mainwin/pages/DebugMonitorText.h"
#include "mainwin/pages/DebugPage.h"
#include "model/AppPaths.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

// The debug page on a console of its own, its boxes answered from a script.
struct Rig
{
    // The prompter is attached before the page exists, so a box raised from the page's constructor
    // onwards is answered by the script instead of blocking the run.
    Rig()
    {
        console.prompter.attach(prompter);
        page = std::make_unique<DebugPage>(console, nullptr);
        page->applyDebugFilter();
    }
    // The body runs before the members are destroyed, so the console lets go of the prompter while
    // both still exist.
    ~Rig() { console.prompter.detach(prompter); }

    // Looks the control up by object name through the whole widget tree. A missing name ends the
    // program with qFatal, which is why callers use the result without a null check.
    template <typename T> T *find(const QString &name) const
    {
        T *found = page->findChild<T *>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    QCheckBox *check(const char *name) const { return find<QCheckBox>(QLatin1String(name)); }
    // click() does nothing on a disabled button, so a test whose button is greyed fails at its
    // next expectation and not here.
    void press(const char *name) const { find<QPushButton>(QLatin1String(name))->click(); }
    // Replaces the whole content of the box. The same box feeds Send, Analyze, Search and Binary,
    // so text typed for one of them is still there for the next press.
    void type(const QString &text) const
    {
        find<QLineEdit>(QStringLiteral("txtDBGSend"))->setText(text);
    }
    DebugMonitorText *text() const { return find<DebugMonitorText>(QStringLiteral("txtBuf")); }
    // Line breaks come back as CR LF, and text still waiting to be flushed is included;
    // toPlainText() on the same widget shows neither.
    QString shown() const { return text()->plainTextCrLf(); }
    QString countLabel() const { return find<QLabel>(QStringLiteral("lblDBGLineCount"))->text(); }
    // Hands the line to the link as if the gateway had sent it, so it works with the link down and
    // takes effect without waiting.
    void receive(const QString &line) { console.link.AnalyzeCmd(line, true); }

    // Members are destroyed in reverse order: the page goes first, then the console it was built
    // on, then the gateway and the prompter.
    ScriptedPrompter prompter;
    GatewayEmulator gateway;
    Console console;
    std::unique_ptr<DebugPage> page;
};

// The names are fixed and the folder outlives the run, so a test that expects no replace question
// must remove the file first.
QString tempName(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(name);
}

} // namespace

class TestDebugPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Oskenar")); }
    // Qt Test calls this before each test function and again before each data row, so settings or
    // history written by one row never reach the next.
    void init() { freshProgramFolder(); }

    void switchesAtStart()
    {
        Rig rig;
        QVERIFY(!rig.check("chkDBGEnableDbg")->isChecked());
        QVERIFY(rig.check("chkDBGAnalyze")->isChecked());
        QVERIFY(rig.check("chkDBGShowSend")->isChecked());
        QVERIFY(!rig.check("chkDBGAddTime")->isChecked());
        QVERIFY(rig.check("chkDBGEnableFilter")->isChecked());
        QVERIFY(rig.find<QRadioButton>(QStringLiteral("optDBGFilter0"))->isChecked());
        QCOMPARE(rig.find<QLineEdit>(QStringLiteral("txtDBGMaxLines"))->text(),
                 QStringLiteral("2000"));
        QCOMPARE(rig.console.g_DBG_Filter, QStringLiteral("I_ALR*,25*|A_CDR*|C_CDR*"));
        // Nothing is echoed until "Enable Debug" is ticked.
        rig.receive(QStringLiteral("A_ESN123"));
        // The line does not match the default filter, so only the unticked box can have kept it
        // out.
        QCOMPARE(rig.shown(), QString());
    }

    // Sent lines are echoed while "Show send CMD" is ticked, also with the link down; a line
    // holding an LF is not sent.
    void sendEchoes()
    {
        Rig rig;
        rig.check("chkDBGEnableDbg")->setChecked(true);
        rig.type(QStringLiteral("R_ESN"));
        rig.press("cmdSEND");
        QCOMPARE(rig.shown(), QStringLiteral("R_ESN\r\n"));

        // The first line was echoed with no link at all; from here on the gateway's own record
        // shows what really goes out.
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.check("chkDBGShowSend")->setChecked(false);
        rig.type(QStringLiteral("R_NOP"));
        rig.press("cmdSEND");
        QTRY_COMPARE(rig.gateway.receivedLines(), QStringList{QStringLiteral("R_NOP")});
        // The gateway already has R_NOP at this point, so the unchanged text shows that the line
        // was sent without an echo.
        QCOMPARE(rig.shown(), QStringLiteral("R_ESN\r\n"));

        rig.type(QStringLiteral("R_CLK\nC_RBT"));
        rig.press("cmdSEND");
        // R_END marks the end: with R_NOP it makes two lines at the gateway. Had the line with the
        // LF gone out, it would have arrived before R_END and the count would be higher.
        rig.type(QStringLiteral("R_END"));
        rig.press("cmdSEND");
        QTRY_COMPARE(rig.gateway.receivedLines().size(), 2);
        QCOMPARE(rig.gateway.receivedLines().last(), QStringLiteral("R_END"));
        // The refusal is written to the pane even though the echo of sent lines is switched off.
        QVERIFY(rig.shown().contains(QStringLiteral("Command not sent, it holds an LF.")));
    }

    // Analyze treats the typed text as a received line, so it appears once, with CR LF added, and
    // needs no link.
    void analyzeEchoesTheTypedLine()
    {
        Rig rig;
        rig.check("chkDBGEnableDbg")->setChecked(true);
        rig.type(QStringLiteral("A_ESN77"));
        rig.press("cmdDBGAnalyze");
        QCOMPARE(rig.shown(), QStringLiteral("A_ESN77\r\n"));
    }

    // The default filter has three patterns separated by "|". I_ALR01,25,x matches "I_ALR*,25*",
    // while I_ALR01,24,x does not. Normal hides the matches, invert shows nothing but the matches,
    // and with the filter off all five lines appear in the order received.
    void filter_data()
    {
        QTest::addColumn<bool>("invert");
        QTest::addColumn<bool>("filterOn");
        QTest::addColumn<QString>("expected");
        QTest::newRow("normal") << false << true << "I_ALR01,24,x\r\nA_ESN1\r\n";
        QTest::newRow("invert") << true << true << "I_ALR01,25,x\r\nA_CDR9\r\nC_CDR0\r\n";
        QTest::newRow("off") << false << false
                             << "I_ALR01,25,x\r\nI_ALR01,24,x\r\nA_CDR9\r\nA_ESN1\r\nC_CDR0\r\n";
    }
    void filter()
    {
        QFETCH(bool, invert);
        QFETCH(bool, filterOn);
        QFETCH(QString, expected);
        Rig rig;
        rig.check("chkDBGEnableDbg")->setChecked(true);
        rig.check("chkDBGEnableFilter")->setChecked(filterOn);
        // The two radio buttons are the two directions of the filter; the choice is made before
        // the first line arrives, so it applies to all five.
        rig.find<QRadioButton>(invert ? QStringLiteral("optDBGFilter1")
                                      : QStringLiteral("optDBGFilter0"))
            ->setChecked(true);
        for (const char *line : {"I_ALR01,25,x", "I_ALR01,24,x", "A_CDR9", "A_ESN1", "C_CDR0"}) {
            rig.receive(QLatin1String(line));
        }
        QCOMPARE(rig.shown(), expected);
    }

    // A filter set from the box is in force at once and joins the history under "DBGFilter";
    // the next start begins with the default filter again.
    void setFilterKeepsHistory()
    {
        {
            Rig rig;
            rig.find<AutoCombo>(QStringLiteral("txtDBGFilter"))->setText(QStringLiteral("A_ESN"));
            rig.press("cmdDBGFilter");
            QCOMPARE(rig.console.g_DBG_Filter, QStringLiteral("A_ESN"));
        }
        // The block above has destroyed its page and console, so the file is read in the state a
        // finished session leaves behind.
        const QByteArray history = contents(AppPaths::historyFile());
        QVERIFY(history.contains("DBGFilter"));
        QVERIFY(history.contains(">A_ESN<"));
        // No init() runs between the two rigs, so this one starts in the same program folder with
        // the history present, and still gets the default filter.
        Rig again;
        QCOMPARE(again.console.g_DBG_Filter, QStringLiteral("I_ALR*,25*|A_CDR*|C_CDR*"));
    }

    // The limit is one above the number of lines kept, because the empty line after the last CR LF
    // is counted too: 2000 lines give 2001. Text that is no number leaves a single line, hence 2.
    void maxLines_data()
    {
        QTest::addColumn<QString>("maxLines");
        QTest::addColumn<int>("limit");
        QTest::newRow("2000") << "2000" << 2001;
        QTest::newRow("x") << "x" << 2;
    }
    void maxLines()
    {
        QFETCH(QString, maxLines);
        QFETCH(int, limit);
        Rig rig;
        rig.check("chkDBGEnableDbg")->setChecked(true);
        rig.find<QLineEdit>(QStringLiteral("txtDBGMaxLines"))->setText(maxLines);
        // The peak is taken after every line and not just at the end, so an overshoot that is
        // trimmed later would still show. 2500 lines are enough to pass the limit of 2000.
        int most = 0;
        for (int i = 0; i < 2500; ++i) {
            rig.receive(QStringLiteral("A_ESN%1").arg(i));
            most = std::max(most, rig.text()->lineCount());
        }
        QCOMPARE(most, limit);
        // The running count and the text agree.
        QCOMPARE(rig.shown().count(QStringLiteral("\r\n")) + 1, rig.text()->lineCount());
        // Trimming takes the oldest lines, so the last one received must still close the text.
        QVERIFY(rig.shown().endsWith(QStringLiteral("A_ESN2499\r\n")));
    }

    // Appends reach the widget within the flush interval, and at once for every read.
    void appendsAreBatched()
    {
        Rig rig;
        // The CR and the LF of one break arrive in separate appends and must count as a single
        // break: "A", "B" and the empty line after it make 3.
        rig.page->append(QStringLiteral("A\r"), 0xFFFFFF00);
        rig.page->append(QStringLiteral("\nB\r\n"), 0xFFFFFF00);
        QCOMPARE(rig.page->lineCount(), 3);
        // Asks the widget directly, without the flush that shown() brings, so the pending text is
        // not there yet although lineCount() already includes it.
        QCOMPARE(rig.text()->toPlainText(), QString());
        QTRY_COMPARE(rig.text()->toPlainText(), QStringLiteral("A\nB\n"));
        // Text without a line break is continued, not closed: "C" lands on the empty last line,
        // and shown() returns it without any wait.
        rig.page->append(QStringLiteral("C"), 0xFFFFFF00);
        QCOMPARE(rig.shown(), QStringLiteral("A\r\nB\r\nC"));
    }

    void clearBuffer()
    {
        Rig rig;
        rig.check("chkDBGEnableDbg")->setChecked(true);
        rig.receive(QStringLiteral("A_ESN1"));
        rig.receive(QStringLiteral("A_ESN2"));
        // The label counts the two complete lines; lineCount() would also include the empty line
        // behind them. After clearing, both read 0.
        QCOMPARE(rig.countLabel(), QStringLiteral("2"));
        rig.press("cmdClearBuffer");
        QCOMPARE(rig.shown(), QString());
        QCOMPARE(rig.page->lineCount(), 0);
        QCOMPARE(rig.countLabel(), QStringLiteral("0"));
    }

    // Repeated presses step through the occurrences, letter case ignored; a miss starts over,
    // and another text starts at the beginning.
    void search()
    {
        Rig rig;
        // Positions in the document count a line break as one character: "abc" starts at 3, the
        // break is at 6, "ABC" starts at 7 and the second "abc" at 10.
        rig.page->append(QStringLiteral("xx abc\r\nABCabc\r\n"), 0xFFFFFF00);
        // Returns where the match starts, or -1 when nothing is selected after the press, which is
        // how a miss shows.
        const auto press = [&rig](const QString &text) {
            rig.type(text);
            rig.press("cmdDBGSearch");
            const QTextCursor cursor = rig.text()->textCursor();
            return cursor.hasSelection() ? cursor.selectionStart() : -1;
        };
        QCOMPARE(press(QStringLiteral("bca")), 8);
        // The text differs from the last search, so it begins at the top and finds 3, which lies
        // before the match at 8.
        QCOMPARE(press(QStringLiteral("abc")), 3);
        QCOMPARE(press(QStringLiteral("abc")), 7);
        QCOMPARE(press(QStringLiteral("abc")), 10);
        // The move also drops the selection at 10, which could otherwise hide the miss behind an
        // old match.
        rig.text()->moveCursor(QTextCursor::End);
        QCOMPARE(press(QStringLiteral("abc")), -1);
        QCOMPARE(press(QStringLiteral("abc")), 3);
        QCOMPARE(press(QStringLiteral("ABCA")), 7);
    }

    // The suffix picks the format, in any letter case: "log.Txt" gives plain text, which begins
    // with the echoed command, and "log.rtf" begins with the RTF header.
    void save_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("rtf") << "log.rtf" << QByteArray("{\\rtf1");
        QTest::newRow("Txt") << "log.Txt" << QByteArray("R_ESN\r\n");
    }
    void save()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        Rig rig;
        rig.check("chkDBGEnableDbg")->setChecked(true);
        rig.type(QStringLiteral("R_ESN"));
        rig.press("cmdSEND");
        // Braces and the backslash have a meaning in RTF, and the last character lies outside
        // ASCII, so both formats have to cope with all of them.
        rig.receive(QStringLiteral("A_{x}\\\u00e9"));
        const QString path = tempName(name);
        QFile::remove(path);
        rig.page->saveToFile(path);
        QVERIFY(contents(path).startsWith(start));
        // Qt reports the rights of the current user next to those of the owner, so this set means
        // mode 0600: group and others get nothing.
        QCOMPARE(QFileInfo(path).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QVERIFY(rig.prompter.boxes.isEmpty());

        // An existing file is kept unless the operator says Yes.
        store(path, "old");
        // One answer for each of the two saves below: the first leaves "old" in place, the second
        // replaces it.
        rig.prompter.answer({Prompter::No, Prompter::Yes});
        rig.page->saveToFile(path);
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(rig.prompter.boxes.at(0).text,
                 path + QStringLiteral("  already exists.\r\nDo you want to replace it?"));
        QCOMPARE(rig.prompter.boxes.at(0).defaultButton, Prompter::No);
        rig.page->saveToFile(path);
        QVERIFY(contents(path).startsWith(start));
    }

    // Each colour gets an entry in the colour table after the empty first one, so 0xFFFFFF00 is
    // \cf1 and 0xFF64FF64 is \cf2, the latter written as red 100, green 255, blue 100.
    void savedRichTextIsWellFormed()
    {
        Rig rig;
        rig.page->append(QStringLiteral("a{b}\\c\r\n"), 0xFFFFFF00);
        rig.page->append(QStringLiteral("\u00e9"), 0xFF64FF64);
        const QString path = tempName(QStringLiteral("colours.rtf"));
        QFile::remove(path);
        rig.page->saveToFile(path);
        const QByteArray rtf = contents(path);
        QVERIFY(
            rtf.contains("{\\colortbl ;\\red255\\green255\\blue0;\\red100\\green255\\blue100;}"));
        // CR LF becomes \par, braces and backslash are escaped, and é is written as its hex code.
        // The last piece has no line break, so the closing brace follows it directly.
        QVERIFY(rtf.contains("\\cf1 a\\{b\\}\\\\c\\par\r\n\\cf2 \\'e9}"));
        // Escaped braces are text and do not open or close a group, so they are subtracted before
        // the two counts are compared.
        QCOMPARE(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    }

    void saveRefusals()
    {
        Rig rig;
        const QString doc = tempName(QStringLiteral("log.doc"));
        store(doc, "kept");
        // The file exists, so a Yes is ready for the replace question; the unknown suffix must
        // still leave "kept" untouched.
        rig.prompter.answer({Prompter::Yes});
        rig.page->saveToFile(doc);
        QCOMPARE(contents(doc), QByteArray("kept"));
        QCOMPARE(rig.prompter.boxes.last().text, QStringLiteral("File format is not known!!"));
        QCOMPARE(rig.prompter.boxes.last().title, QStringLiteral("info"));

        // The folder does not exist, so the file cannot be opened; this refusal has the Critical
        // icon and the title "err", unlike the one for the format.
        rig.page->saveToFile(tempName(QStringLiteral("no/such/folder/log.txt")));
        QCOMPARE(rig.prompter.boxes.last().text, QStringLiteral("Error export file !"));
        QCOMPARE(rig.prompter.boxes.last().title, QStringLiteral("err"));
        QCOMPARE(rig.prompter.boxes.last().icon, Prompter::Icon::Critical);
    }

    // Raw bytes go to the serial port only, and only when every item converts.
    void binary()
    {
        Rig rig;
        QVERIFY(rig.gateway.openPty());
        rig.console.link.InitCOM(rig.gateway.ptyPath());
        rig.console.link.FillBuffer();
        QVERIFY(rig.console.link.isConnected());
        // 300 does not fit in a byte, so the whole input is dropped, the valid 10 included, and no
        // box appears.
        rig.type(QStringLiteral("10,300"));
        rig.press("cmdDBGBinary");
        rig.type(QStringLiteral("1B,41,0D"));
        rig.press("cmdDBGBinary");
        // An item made of decimal digits is read as decimal, so 41 becomes 0x29; 1B and 0D can
        // only be hexadecimal and become 0x1B and 0x0D.
        QTRY_COMPARE(rig.gateway.receivedBytes(), QByteArray("\x1b\x29\x0d"));
        QVERIFY(rig.prompter.boxes.isEmpty());
    }

    void binaryNotOverTcp()
    {
        Rig rig;
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.type(QStringLiteral("1B,41,0D"));
        rig.press("cmdDBGBinary");
        // An ordinary command follows on the same connection. Its bytes, with the CR that ends a
        // command, must be all that the gateway ever received.
        rig.console.link.SendCommand(QStringLiteral("R_END"));
        QTRY_COMPARE(rig.gateway.receivedBytes(), QByteArray("R_END\r"));
    }

    // Covers no number, zero, a number with a letter behind it, one above 65535 and a negative
    // one; "80x" must not pass as 80.
    void refusedPorts_data()
    {
        QTest::addColumn<QString>("port");
        for (const char *port : {"", "abc", "0", "80x", "70000", "-1"}) {
            QTest::newRow(port) << QString::fromLatin1(port);
        }
    }
    void refusedPorts()
    {
        QFETCH(QString, port);
        Rig rig;
        rig.find<QLineEdit>(QStringLiteral("txtDBGPort"))->setText(port);
        rig.press("cmdDBGListenStart");
        QCOMPARE(rig.prompter.boxes.size(), 1);
        QCOMPARE(rig.prompter.boxes.at(0).text, QStringLiteral("Invalid Port number !"));
        QCOMPARE(rig.prompter.boxes.at(0).title, QStringLiteral("info"));
        QCOMPARE(rig.find<QPushButton>(QStringLiteral("cmdDBGListenStart"))->text(),
                 QStringLiteral("Start"));
    }

    // Start, Stop ("Strat") and start again on the port then in the box; a busy port is
    // refused with the socket's error number in the title.
    void startAndStop()
    {
        Rig rig;
        QTcpServer probe;
        // Port 0 lets the system choose a free port. The probe is closed again so that the page
        // can listen on the same number.
        QVERIFY(probe.listen(QHostAddress::Any, 0));
        const quint16 free = probe.serverPort();
        probe.close();
        auto *port = rig.find<QLineEdit>(QStringLiteral("txtDBGPort"));
        auto *button = rig.find<QPushButton>(QStringLiteral("cmdDBGListenStart"));
        auto *led = rig.find<QFrame>(QStringLiteral("shpDBG_LED"));
        // The blanks around the number are ignored when the port is read.
        port->setText(QStringLiteral(" %1 ").arg(free));
        button->click();
        QCOMPARE(button->text(), QStringLiteral("Stop"));
        QVERIFY(!led->isHidden());
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, free);
        QVERIFY(client.waitForConnected(5000));
        button->click();
        QCOMPARE(button->text(), QStringLiteral("Strat"));
        QVERIFY(led->isHidden());
        // Stop drops the connection already made as well as the listener, so the client sees it
        // close, and a later connect fails.
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, free);
        QVERIFY(!late.waitForConnected(1000));

        QTcpServer busy;
        // This server keeps its port open for the rest of the test, so the page's attempt to
        // listen there has to fail.
        QVERIFY(busy.listen(QHostAddress::Any, 0));
        port->setText(QString::number(busy.serverPort()));
        button->click();
        // A failed start leaves the caption as the last Stop set it.
        QCOMPARE(button->text(), QStringLiteral("Strat"));
        QCOMPARE(rig.prompter.boxes.size(), 1);
        QCOMPARE(rig.prompter.boxes.at(0).title,
                 QStringLiteral("ERR: %1").arg(int(QAbstractSocket::AddressInUseError)));
        // The box is read at each press, so after the failure a free port is enough to start
        // again.
        port->setText(QString::number(free));
        button->click();
        QCOMPARE(button->text(), QStringLiteral("Stop"));
    }
};

// Creates the application object and runs the slots. The moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDebugPage)
#include "tst_debugpage.moc"
