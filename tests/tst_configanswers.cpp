/*
 * Feeds answer lines (A_) and echoes of write commands (C_) to ConfigAnswers and checks what they
 * leave in the console's data, which flags they set and which windows they call. init() makes a
 * new Console with recording windows attached, and feed() cuts a line into word and data part and
 * hands them over. The record tests start from records full of old texts, so a field that was
 * kept, emptied or written can be told apart. As a rule, an answer empties the fields its line
 * lacks and an echo keeps them. Further tests cover the file names made from serial numbers.
 */
#include "RecordingLiveUpdate.h"
#include "RecordingMonitor.h"
#include "TestPaths.h"
#include "link/ConfigAnswerSink.h"
#include "link/ConfigAnswers.h"
#include "link/Console.h"
#include "model/AppPaths.h"
#include "model/SerialFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

// Lets the records be columns of the test tables, which keep their values in QVariant. The macros
// have to stand at global scope and before the first table that uses the types.
Q_DECLARE_METATYPE(SimRec)
Q_DECLARE_METATYPE(ModuleRec)
Q_DECLARE_METATYPE(IsdnRec)
Q_DECLARE_METATYPE(ClockRec)

namespace {

// What the windows were told, in order: the main window, the monitor and the live updates
// all write their calls here.
struct WindowLog
{
    QStringList calls;
    QString mainEsnLabel;
};

// The main window, its trees and its calls page.
class FakeMainWindow : public ConfigAnswerSink, public CallsPageView
{
public:
    FakeMainWindow(WindowLog &log, const Console &console) : m_log(log), m_console(console) {}

    bool callsPage = false;
    bool groupsFileFound = true;
    QString moduleTypesAtTreeBuild; // one letter per port: G, C, E or -

    void setEsnLabel(const QString &esn) override
    {
        m_log.calls << QStringLiteral("main label");
        m_log.mainEsnLabel = esn;
    }
    bool callsPageShown() const override { return callsPage; }
    void rebuildCallsList(const QString &databasePath) override
    {
        m_log.calls << QStringLiteral("rebuildCallsList ") + databasePath;
    }
    void RestartCDRTimer() override {}
    void CDRDownloadDone() override {}
    void clearCallsListLoaded() override {}
    void callRecordStored(const CdrRec &, const QString &) override {}
    void callsCleared() override {}
    void showExportPath(const QString &) override {}
    void setCdrBarSkin(int) override {}
    bool LoadGroups(const QString &path, bool keepCopy) override
    {
        m_log.calls << QStringLiteral("LoadGroups '%1' %2").arg(path).arg(keepCopy);
        return groupsFileFound;
    }
    void BuildTreeGroups(bool fromTable, int which) override
    {
        m_log.calls << QStringLiteral("BuildTreeGroups %1 %2").arg(fromTable).arg(which);
        // Notes the types during the call, because afterwards it could not be told whether they
        // were in place before the tree was built. One letter is added for each module, in the
        // order of the array.
        moduleTypesAtTreeBuild.clear();
        for (const ModuleRec &rec : m_console.data.Gateway.Module) {
            moduleTypesAtTreeBuild += rec.ModuleType.isEmpty() ? QChar(u'-') : rec.ModuleType[0];
        }
    }

private:
    WindowLog &m_log;
    const Console &m_console;
};

using Named = QList<QPair<QString, QString>>;

// Pairs the texts of a record with their field names for differences() and allTexts(). A field
// missing from the list is not seen by either of them, so a field added to the record has to be
// added here; the same holds for the overloads below.
Named named(const SimRec &r)
{
    Named n{{"PhoneNumber", r.PhoneNumber}, {"PIN", r.PIN},
            {"Param3", r.Param3},           {"CallerID", r.CallerID},
            {"CallMinutes", r.CallMinutes}, {"Param6", r.Param6},
            {"Param19", r.Param19},         {"RegStatus", r.RegStatus},
            {"CellLock", r.CellLock},       {"BcchTimer", r.BcchTimer},
            {"BcchRssi", r.BcchRssi},       {"BcchNetID", r.BcchNetID}};
    for (int j = 0; j < SimRec::Intervals; ++j) {
        QString days;
        for (quint8 d : r.Days[j]) {
            days += QString::number(d);
        }
        n << qMakePair(QStringLiteral("TimeFrom(%1)").arg(j), r.TimeFrom[j])
          << qMakePair(QStringLiteral("TimeTo(%1)").arg(j), r.TimeTo[j])
          << qMakePair(QStringLiteral("Days(%1)").arg(j), days);
    }
    return n;
}

Named named(const ModuleRec &r)
{
    return {{"ModuleKind", r.ModuleKind},
            {"ModuleType", r.ModuleType},
            {"CdmaNumber", r.CdmaNumber},
            {"Param3", r.Param3},
            {"DayRestore", r.DayRestore},
            {"TxVolume", r.TxVolume},
            {"RxVolume", r.RxVolume},
            {"MinDigits", r.MinDigits},
            {"MaxDigits", r.MaxDigits},
            {"IntDigPause", r.IntDigPause},
            {"SendComplete", r.SendComplete},
            {"RelaxTime", r.RelaxTime},
            {"Options", r.Options}};
}

Named named(const IsdnRec &r)
{
    return {{"IsmVersion", r.IsmVersion},
            {"NetworkAccess", r.NetworkAccess},
            {"Synchronization", r.Synchronization},
            {"IncomingCalls", r.IncomingCalls},
            {"CountryCode", r.CountryCode},
            {"IsdnVersion", r.IsdnVersion},
            {"LocalNumber", r.LocalNumber},
            {"LocalSubAddress", r.LocalSubAddress},
            {"MinCalls", r.MinCalls},
            {"MaxCalls", r.MaxCalls},
            {"SystemVersion", r.SystemVersion},
            {"TypeOfNumber", r.TypeOfNumber},
            {"NumIdentif", r.NumIdentif}};
}

Named named(const ClockRec &r)
{
    return {{"Day", r.Day},   {"Month", r.Month},   {"Year", r.Year},    {"WeekDay", r.WeekDay},
            {"Hour", r.Hour}, {"Minute", r.Minute}, {"Second", r.Second}};
}

// The fields in which actual differs from expected, empty when none does.
template <typename Rec> QString differences(const Rec &actual, const Rec &expected)
{
    // Both lists come from the same overload of named(), so they agree in length and order and one
    // index serves for both. A mismatch reads like PIN "old", expected "1234". The tests compare
    // the whole result with an empty string, so that a failure lists the fields by name.
    const Named a = named(actual);
    const Named e = named(expected);
    QStringList out;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].second != e[i].second) {
            out << QStringLiteral("%1 \"%2\", expected \"%3\"")
                       .arg(a[i].first, a[i].second, e[i].second);
        }
    }
    return out.join(QStringLiteral("; "));
}

// Every text of the record the configuration answers write.
QStringList allTexts(const GatewayData &g)
{
    QStringList texts{g.ESN, g.EmailMask};
    auto add = [&texts](const Named &n) {
        for (const auto &field : n) {
            texts << field.second;
        }
    };
    for (const SimRec &rec : g.Sim) {
        add(named(rec));
    }
    for (const ModuleRec &rec : g.Module) {
        add(named(rec));
    }
    add(named(g.Isdn));
    add(named(g.Clock));
    return texts;
}

// A SIM record that has been read before: every field holds something, so a test
// sees which fields a line writes.
SimRec oldSim()
{
    SimRec r;
    for (QString *text :
         {&r.PhoneNumber, &r.PIN, &r.Param3, &r.CallerID, &r.CallMinutes, &r.Param6, &r.Param19,
          &r.RegStatus, &r.CellLock, &r.BcchTimer, &r.BcchRssi, &r.BcchNetID}) {
        *text = QStringLiteral("old");
    }
    r.TimeFrom.fill(QStringLiteral("01:02"));
    r.TimeTo.fill(QStringLiteral("03:04"));
    for (auto &row : r.Days) {
        row.fill(1);
    }
    return r;
}

// f1 to f10 in field order.
void setSimFields(SimRec &r, const QStringList &values)
{
    // This is the order of the line, not that of named(): field 8 is BcchRssi and field 9 is
    // BcchTimer. With fewer than ten values the remaining fields stay as they are; more than ten
    // would run past the array.
    QString *fields[] = {&r.PhoneNumber, &r.PIN,      &r.Param3,   &r.CallerID,  &r.CallMinutes,
                         &r.Param6,      &r.CellLock, &r.BcchRssi, &r.BcchTimer, &r.BcchNetID};
    for (int i = 0; i < values.size(); ++i) {
        *fields[i] = values[i];
    }
}

// The mask has seven bits with the first day highest: shifting by 6 - d puts bit 6 in day 0 and
// bit 0 in day 6. 65 is 1000001 in binary and sets days 0 and 6; 64 sets day 0 alone, and 1 sets
// day 6 alone.
void setInterval(SimRec &r, int j, const QString &from, const QString &to, int mask)
{
    r.TimeFrom[j] = from;
    r.TimeTo[j] = to;
    for (int d = 0; d < 7; ++d) {
        r.Days[j][d] = (mask >> (6 - d)) & 1;
    }
}

// What an answer leaves of oldSim() when it holds only the given fields.
SimRec answeredSim(const QStringList &values)
{
    // The ten numbered fields, Param19 and the four intervals end up empty unless values gives a
    // text. RegStatus stays old, because no field of the line carries it. Rows that expect times
    // or days add them with setInterval().
    SimRec r = oldSim();
    setSimFields(r, {"", "", "", "", "", "", "", "", "", ""});
    setSimFields(r, values);
    r.Param19.clear();
    for (int j = 0; j < 4; ++j) {
        setInterval(r, j, "", "", 0);
    }
    return r;
}

// The kind is left to the caller, since an echo reads its volumes by the kind already stored. The
// other fields get a text that no line in these tests sends.
ModuleRec oldModule(const QString &kind)
{
    ModuleRec r;
    for (const auto &field :
         {&r.ModuleType, &r.CdmaNumber, &r.Param3, &r.DayRestore, &r.TxVolume, &r.RxVolume,
          &r.MinDigits, &r.MaxDigits, &r.IntDigPause, &r.SendComplete, &r.RelaxTime, &r.Options}) {
        *field = QStringLiteral("old");
    }
    r.ModuleKind = kind;
    return r;
}

// ModuleRec fields from DayRestore on, in record order.
ModuleRec withSettings(ModuleRec r, const QStringList &values)
{
    // r is a copy, so old0 and old1 can serve several rows. An empty string in values empties its
    // field, while values missing at the end leave their fields alone.
    QString *fields[] = {&r.DayRestore,  &r.TxVolume,     &r.RxVolume,  &r.MinDigits, &r.MaxDigits,
                         &r.IntDigPause, &r.SendComplete, &r.RelaxTime, &r.Options};
    for (int i = 0; i < values.size(); ++i) {
        *fields[i] = values[i];
    }
    return r;
}

ModuleRec withKind(ModuleRec r, const QString &kind, const QString &type, const QString &cdma,
                   const QString &param3)
{
    r.ModuleKind = kind;
    r.ModuleType = type;
    r.CdmaNumber = cdma;
    r.Param3 = param3;
    return r;
}

IsdnRec isdnWith(const QStringList &values)
{
    IsdnRec r;
    QString *fields[] = {&r.IsmVersion,  &r.NetworkAccess,   &r.Synchronization, &r.IncomingCalls,
                         &r.CountryCode, &r.IsdnVersion,     &r.MinCalls,        &r.MaxCalls,
                         &r.LocalNumber, &r.LocalSubAddress, &r.TypeOfNumber,    &r.NumIdentif};
    // The order is that of the answer line, where MinCalls and MaxCalls come before LocalNumber. A
    // value not given becomes old, so isdnWith({}) is a record read before, and a short list
    // describes one whose later fields were kept.
    for (int i = 0; i < 12; ++i) {
        *fields[i] = values.value(i, QStringLiteral("old"));
    }
    // SystemVersion is written by A_SYS and A_VER lines, not by ISD lines, so it must still be old
    // after one of those.
    r.SystemVersion = QStringLiteral("old");
    return r;
}

ClockRec clockWith(const QStringList &values)
{
    ClockRec r;
    QString *fields[] = {&r.Day, &r.Month, &r.Year, &r.WeekDay, &r.Hour, &r.Minute};
    for (int i = 0; i < 6; ++i) {
        *fields[i] = values.value(i, QStringLiteral("old"));
    }
    r.Second = QStringLiteral("old");
    return r;
}

// Up to 245 characters may come from the serial number. With groups in front and .dat behind, that
// makes a name of 255 characters, the longest that many file systems take.
const QRegularExpression safeDatabaseName(QStringLiteral("^CDR[A-Za-z0-9_-]{1,245}\\.db$"));
const QRegularExpression safeGroupsName(QStringLiteral("^groups[A-Za-z0-9_-]{1,245}\\.dat$"));

// Serial numbers that could not be used in a file name as they stand: parent folders, absolute
// paths, separators of two platforms, a NUL, line ends, shell characters, a letter outside ASCII
// and texts of 300 characters. fromLatin1 is given the length for the text with the NUL, as it
// would stop there otherwise.
QStringList hostileSerials()
{
    return {QStringLiteral("../../../etc/passwd"),
            QStringLiteral("/etc/passwd"),
            QStringLiteral(".."),
            QStringLiteral("."),
            QStringLiteral("..\\..\\Windows\\x"),
            QStringLiteral("C:\\x"),
            QString::fromLatin1("a\0b", 3),
            QStringLiteral("a\r\nb"),
            QStringLiteral("~root"),
            QStringLiteral("$(rm -rf x)*?"),
            QString::fromLatin1("caf\xe9"),
            QString(300, u'A'),
            QString(300, u'/'),
            QStringLiteral("../") + QString(297, u'.')};
}

} // namespace

// Members are destroyed in reverse order, so the recording windows go before the log they write
// to, and the log before the console. Keep that order when adding a member.
class TstConfigAnswers : public QObject
{
    Q_OBJECT

    std::unique_ptr<Console> console;
    WindowLog windows;
    std::unique_ptr<FakeMainWindow> mainWindow;
    std::unique_ptr<RecordingMonitor> monitor;
    std::unique_ptr<RecordingLiveUpdate> liveUpdate;

    // The way the dispatcher cuts a line: a five-character word, then the data
    // part of at most 255 characters.
    void feed(const QString &line)
    {
        // For A_SIM111,0999 the word is A_SIM and the data part 111,0999, so the key is the first
        // field. As a new ConfigAnswers handles each line, whatever one line leaves for the next
        // must lie in the console. A failing QVERIFY2 leaves feed() alone; the calling test goes
        // on.
        const QString word = line.left(5);
        QVERIFY2(ConfigAnswers::handles(word), qPrintable(word));
        ConfigAnswers(*console).handle(word, line.mid(5, 255));
    }

    GatewayData &gateway() { return console->data.Gateway; }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Oskenar"));
        freshProgramFolder();
    }

    // QtTest calls this before each row of a table as well as before a test without one, so
    // records, flags and log start afresh and rows cannot influence one another.
    void init()
    {
        console = std::make_unique<Console>();
        windows = WindowLog{};
        mainWindow = std::make_unique<FakeMainWindow>(windows, *console);
        monitor = std::make_unique<RecordingMonitor>(windows.calls);
        liveUpdate = std::make_unique<RecordingLiveUpdate>(windows.calls);
        console->configSink.attach(*mainWindow);
        console->callsPage.attach(*mainWindow);
        console->monitor.attach(*monitor);
        console->liveUpdate.attach(*liveUpdate);
    }

    // Echoes are taken for CLK, ISD, SIM, MOD and EML, but not for ESN, VER, SYS and PPR. The word
    // has to match in case and length, so a_sim, A_SI and A_SIM1 are refused.
    void handles_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("handled");
        for (const char *word : {"A_ESN", "A_VER", "A_SYS", "A_PPR", "A_CLK", "C_CLK", "A_ISD",
                                 "C_ISD", "A_SIM", "C_SIM", "A_MOD", "C_MOD", "A_EML", "C_EML"}) {
            QTest::newRow(word) << QString::fromLatin1(word) << true;
        }
        for (const char *word : {"C_ESN", "C_VER", "C_SYS", "C_PPR", "R_SIM", "A_PRT", "A_STS",
                                 "I_ALR", "a_sim", "A_SI", "A_SIM1", "OK", ""}) {
            QTest::newRow(word) << QString::fromLatin1(word) << false;
        }
    }
    void handles()
    {
        QFETCH(QString, word);
        QFETCH(bool, handled);
        QCOMPARE(ConfigAnswers::handles(word), handled);
    }

    // Every row starts from a SIM 111 that has been read before.
    void sim_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<SimRec>("expected");

        // After the key come ten plain fields, then four pairs of time field and day mask, then
        // Param19 as field 19. A time field has eight digits, minute before hour: 00005923 splits
        // into 0000 and 5923, which gives 00:00 to 23:59.
        SimRec e = answeredSim({"0123456", "", "", "1", "200", "", "0", "15", "0", "0"});
        e.Param19 = "0";
        setInterval(e, 0, "00:00", "23:59", 127);
        for (int j = 1; j < 4; ++j) {
            setInterval(e, j, "00:00", "00:00", 0);
        }
        QTest::newRow("answer") << "A_SIM111,0123456,,,1,200,,0,15,0,0,00005923,127,00000000,0,"
                                   "00000000,0,00000000,0,0"
                                << e;

        e = answeredSim({"1", "2", "3", "7", "5", "6", "7", "8", "9", "10"});
        e.Param19 = "19";
        // 30081517 splits into 3008 and 1517 and gives 08:30 to 17:15. CallerID is read as a
        // number, so the 07 in the line is stored as 7.
        setInterval(e, 0, "08:30", "17:15", 65);
        setInterval(e, 1, "00:00", "00:00", 0);
        setInterval(e, 2, "00:00", "00:00", 1);
        setInterval(e, 3, "00:00", "00:00", 64);
        QTest::newRow("answer: mask 65, CallerID 07")
            << "A_SIM111,1,2,3,07,5,6,7,8,9,10,30081517,65,00000000,0,00000000,1,00000000,64,19"
            << e;

        QTest::newRow("answer short: absent fields are empty")
            << "A_SIM111,0999" << answeredSim({"0999"});

        // Four digits are too few for a time field, so both times come out empty, yet the mask
        // after them is still used. CallerID is present but empty and counts as 0, unlike in the
        // row above, where the line ends before it.
        e = answeredSim({"", "", "", "0"});
        setInterval(e, 0, "", "", 127);
        QTest::newRow("answer: short time field gives no time")
            << "A_SIM111,,,,,,,,,,,0000,127" << e;

        // Fields are stored as they are read. 1e10 is too large for the mask, so reading stops
        // there: what came before is written, while the days of interval 0, the later intervals
        // and Param19 stay old.
        e = oldSim();
        setSimFields(e, {"0999", "", "", "0", "", "", "", "", "", ""});
        e.TimeFrom[0] = "00:00";
        e.TimeTo[0] = "23:59";
        QTest::newRow("answer: mask too large ends the line there")
            << "A_SIM111,0999,,,,,,,,,,00005923,1e10,00000000,0,00000000,0,00000000,0,19" << e;

        e = oldSim();
        setSimFields(e, {"0999", "1234", "x"});
        QTest::newRow("answer: CallerID too large ends the line there")
            << "A_SIM111,0999,1234,x,1e400,60" << e;

        // In an echo, unlike in an answer, an empty field means no change. A phone number or PIN
        // made of blanks counts as empty too, as the next row shows.
        QTest::newRow("echo of empty fields changes nothing") << "C_SIM111,,,,,,,,,,," << oldSim();
        QTest::newRow("echo of blank phone and PIN changes nothing")
            << "C_SIM111,   , ,,,,,,,,," << oldSim();

        e = oldSim();
        e.PhoneNumber = "0999";
        QTest::newRow("echo short: PIN untouched") << "C_SIM111,0999" << e;

        e = oldSim();
        e.TimeFrom[0] = "00:00";
        e.TimeTo[0] = "00:12";
        QTest::newRow("echo short time table: only interval 0 times")
            << "C_SIM111,,,,,,,,,,,00001200" << e;

        // Interval 1 has a time field of four digits and is passed over together with its mask of
        // 0, so its old days stay. The intervals after it are still read.
        e = oldSim();
        setInterval(e, 0, "00:00", "00:12", 127);
        setInterval(e, 2, "00:00", "00:00", 0);
        setInterval(e, 3, "00:00", "00:00", 0);
        QTest::newRow("echo: short time field keeps its interval")
            << "C_SIM111,,,,,,,,,,,00001200,127,0000,0,00000000,0,00000000,0" << e;

        // With the first time field empty the whole table is passed over, even the complete entry
        // for interval 1.
        QTest::newRow("echo: empty first time field keeps the table")
            << "C_SIM111,,,,,,,,,,,,127,00001200,1" << oldSim();

        e = oldSim();
        setSimFields(e, {"0999", "1234", "old", "2", "60", "old", "5", "20", "30", "262"});
        setInterval(e, 0, "08:30", "17:15", 65);
        setInterval(e, 1, "00:00", "00:00", 0);
        setInterval(e, 2, "00:00", "00:00", 0);
        setInterval(e, 3, "00:00", "00:00", 127);
        QTest::newRow("echo of a whole write command")
            << "C_SIM111,0999,1234,,2,60,,5,20,30,262,30081517,65,00000000,0,00000000,0,00000000,"
               "127"
            << e;
    }
    void sim()
    {
        QFETCH(QString, line);
        QFETCH(SimRec, expected);
        gateway().sim(1, 1, 1) = oldSim();
        feed(line);
        QCOMPARE(differences(gateway().sim(1, 1, 1), expected), QString());
    }

    // The digits of the key are board, position and SIM, and 844 is the highest key. Once the two
    // phone numbers are cleared, the whole gateway must equal a new one, which shows that no other
    // record was changed.
    void simKeyAddressesItsRecord()
    {
        feed("A_SIM243,0999");
        QCOMPARE(gateway().sim(2, 4, 3).PhoneNumber, QStringLiteral("0999"));
        feed("C_SIM844,0888");
        QCOMPARE(gateway().sim(8, 4, 4).PhoneNumber, QStringLiteral("0888"));
        gateway().sim(2, 4, 3).PhoneNumber.clear();
        gateway().sim(8, 4, 4).PhoneNumber.clear();
        QCOMPARE(gateway(), GatewayData{});
    }

    // A SIM key has three digits, from 1 to 8, 1 to 4 and 1 to 4; a module key has two, from 1 to
    // 8 and 1 to 4. Another key names no record, so the line must be dropped without writing
    // anywhere. The key of 12 digits would not even fit in 32 bits.
    void keyNamingNoRecordDropsTheLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("board 0") << "A_SIM011,0999";
        QTest::newRow("board 9") << "A_SIM911,0999";
        QTest::newRow("position 5") << "A_SIM151,0999";
        QTest::newRow("SIM 5") << "C_SIM115,0999";
        QTest::newRow("SIM 0") << "A_SIM110,0999";
        QTest::newRow("SIM digit missing") << "A_SIM11,0999";
        QTest::newRow("letter") << "A_SIM1a1,0999";
        QTest::newRow("blank") << "A_SIM 111,0999";
        QTest::newRow("sign") << "C_SIM-11,0999";
        QTest::newRow("empty key") << "A_SIM,0999";
        QTest::newRow("no data") << "A_SIM";
        QTest::newRow("12 digits") << "A_SIM111111111111,0999";
        QTest::newRow("module board 0") << "A_MOD01,2,,,1,5,40";
        QTest::newRow("module position 5") << "C_MOD15,2,,,1,5,40";
        QTest::newRow("module position missing") << "A_MOD1,2,,,1,5,40";
        QTest::newRow("module letter") << "A_MOD1x,2,,,1,5,40";
        QTest::newRow("module board 9") << "A_MOD94,2,,,1,5,40";
    }
    void keyNamingNoRecordDropsTheLine()
    {
        QFETCH(QString, line);
        gateway().sim(1, 1, 1) = oldSim();
        gateway().module(1, 1) = oldModule("0");
        const GatewayData before = gateway();
        feed(line);
        QCOMPARE(gateway(), before);
    }

    // Every row starts from module 11 read before, of the kind in startKind.
    void module_data()
    {
        QTest::addColumn<QString>("startKind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<ModuleRec>("expected");

        const ModuleRec old0 = oldModule("0");
        const ModuleRec old1 = oldModule("1");
        // Field 1 of an answer sets kind and type: 2 gives kind 1 and GSM, 0 gives kind 0 and GSM,
        // 1 gives kind 0 and CDM. Kind 1 stores the volumes as sent, kind 0 as steps. The relax
        // time is divided by 50, so 75 becomes 1.5.
        QTest::newRow("answer: kind 1, volumes as numbers")
            << "0"
            << "A_MOD11,2,,,1,5,40,4,20,5,0,75,3"
            << withSettings(withKind(old0, "1", "GSM", "", ""),
                            {"1", "5", "40", "4", "20", "5", "0", "1.5", "3"});
        // The 5 has no step for TxVolume, so the old text stays. For RxVolume, 40 lies in the band
        // from 32 to 47 and gives step 4.
        QTest::newRow("answer: kind 0, volumes as steps")
            << "1"
            << "A_MOD11,0,,,1,5,40,4,20,5,0,75,3"
            << withSettings(withKind(old1, "0", "GSM", "", ""),
                            {"1", "old", "4", "4", "20", "5", "0", "1.5", "3"});
        QTest::newRow("answer: CDMA, numbers read")
            << "1"
            << "A_MOD11,1,777,p3,1,250,0,07,020,05,1,100,3"
            << withSettings(withKind(old1, "0", "CDM", "777", "p3"),
                            {"1", "0", "6", "07", "20", "5", "1", "2", "3"});
        QTest::newRow("answer: kind 1 keeps volumes of empty fields")
            << "0"
            << "A_MOD11,2,,,1,,,4,20,5,0,75,3"
            << withSettings(withKind(old0, "1", "GSM", "", ""),
                            {"1", "old", "old", "4", "20", "5", "0", "1.5", "3"});
        // With kind 0 an empty volume reads as 0, which is step 3 for TxVolume and step 6 for
        // RxVolume. With kind 1, in the row above, it leaves the old text.
        QTest::newRow("answer: kind 0 reads empty volumes as 0")
            << "1"
            << "A_MOD11,0,,,1,,,4,20,5,0,75,3"
            << withSettings(withKind(old1, "0", "GSM", "", ""),
                            {"1", "3", "6", "4", "20", "5", "0", "1.5", "3"});
        QTest::newRow("answer short: absent fields are empty")
            << "0"
            << "A_MOD11,2"
            << withSettings(withKind(old0, "1", "GSM", "", ""),
                            {"", "", "", "", "", "", "", "", ""});
        QTest::newRow("answer: relax time too large ends the line there")
            << "0"
            << "A_MOD11,2,,,1,5,40,4,20,5,0,1e400,3"
            << withSettings(withKind(old0, "1", "GSM", "", ""),
                            {"1", "5", "40", "4", "20", "5", "0", "old", "old"});
        // Field 1 is 2, which an answer would take as kind 1. The echo goes by the stored kind 0
        // instead, so 254 becomes step 2 and 100 becomes step 0, while kind, type and number stay.
        QTest::newRow("echo: kind from the record, not from f1")
            << "0"
            << "C_MOD11,2,,,2,254,100,4,20,5,0,150,6"
            << withSettings(old0, {"2", "2", "0", "4", "20", "5", "0", "3", "6"});
        // MinDigits to RelaxTime are empty in the line and keep their texts. Options is stored
        // whether it is empty or not, as the next row shows, but a line that ends before it leaves
        // it alone.
        QTest::newRow("echo: empty dial fields kept, options always")
            << "1"
            << "C_MOD11,1,,,2,6,50,,,,,,4"
            << withSettings(old1, {"2", "6", "50", "old", "old", "old", "old", "old", "4"});
        QTest::newRow("echo: empty options stored")
            << "1"
            << "C_MOD11,1,,,2,6,50,,,,,,"
            << withSettings(old1, {"2", "6", "50", "old", "old", "old", "old", "old", ""});
        QTest::newRow("echo short changes nothing") << "0"
                                                    << "C_MOD11,1" << old0;
    }
    void module()
    {
        QFETCH(QString, startKind);
        QFETCH(QString, line);
        QFETCH(ModuleRec, expected);
        gateway().module(1, 1) = oldModule(startKind);
        feed(line);
        QCOMPARE(differences(gateway().module(1, 1), expected), QString());
    }

    // TxVolume has a step for 250, 252, 254, 0, 2, 4 and 6, which give 0 to 6 in that order;
    // values such as 1, 256 or -6 keep the old text. RxVolume falls in bands of 16 that count
    // down: 0 to 15 is step 6, 16 to 31 step 5, and so on until 96 to 111, which is step 0.
    void volumeSteps_data()
    {
        QTest::addColumn<QString>("tx");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("txStep");
        QTest::addColumn<QString>("rxStep");
        QTest::newRow("250 / 0") << "250"
                                 << "0"
                                 << "0"
                                 << "6";
        QTest::newRow("252 / 15") << "252"
                                  << "15"
                                  << "1"
                                  << "6";
        QTest::newRow("254 / 16") << "254"
                                  << "16"
                                  << "2"
                                  << "5";
        QTest::newRow("0 / 31") << "0"
                                << "31"
                                << "3"
                                << "5";
        QTest::newRow("2 / 32") << "2"
                                << "32"
                                << "4"
                                << "4";
        QTest::newRow("4 / 47") << "4"
                                << "47"
                                << "5"
                                << "4";
        QTest::newRow("6 / 48") << "6"
                                << "48"
                                << "6"
                                << "3";
        QTest::newRow("1 / 63") << "1"
                                << "63"
                                << "old"
                                << "3";
        QTest::newRow("251 / 64") << "251"
                                  << "64"
                                  << "old"
                                  << "2";
        QTest::newRow("-6 / 79") << "-6"
                                 << "79"
                                 << "old"
                                 << "2";
        QTest::newRow("2.0 / 80") << "2.0"
                                  << "80"
                                  << "4"
                                  << "1";
        QTest::newRow("256 / 95") << "256"
                                  << "95"
                                  << "old"
                                  << "1";
        QTest::newRow("250x / 96") << "250x"
                                   << "96"
                                   << "0"
                                   << "0";
        QTest::newRow("6 / 111") << "6"
                                 << "111"
                                 << "6"
                                 << "0";
        QTest::newRow("6 / 112") << "6"
                                 << "112"
                                 << "6"
                                 << "old";
        // 15.5 lies between the band that ends at 15 and the one that starts at 16, so it has no
        // step.
        QTest::newRow("6 / 15.5") << "6"
                                  << "15.5"
                                  << "6"
                                  << "old";
        QTest::newRow("6 / -1") << "6"
                                << "-1"
                                << "6"
                                << "old";
    }
    void volumeSteps()
    {
        QFETCH(QString, tx);
        QFETCH(QString, rx);
        QFETCH(QString, txStep);
        QFETCH(QString, rxStep);
        gateway().module(1, 1) = oldModule("0");
        feed(QStringLiteral("A_MOD11,0,,,1,%1,%2,4,20,5,0,75,3").arg(tx, rx));
        QCOMPARE(gateway().module(1, 1).TxVolume, txStep);
        QCOMPARE(gateway().module(1, 1).RxVolume, rxStep);
    }

    // The answer begins with IsmVersion and the echo with NetworkAccess, so the fields of an echo
    // stand one place earlier and IsmVersion keeps its text.
    void isdn_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<IsdnRec>("expected");
        QTest::newRow("answer: version first")
            << "A_ISD5,8,4,26,49,11,0,16,1234,1,2,3"
            << isdnWith({"5", "8", "4", "26", "49", "11", "0", "16", "1234", "1", "2", "3"});
        QTest::newRow("echo: network access first")
            << "C_ISD8,4,26,49,11,0,16,1234,1,2,3"
            << isdnWith({"old", "8", "4", "26", "49", "11", "0", "16", "1234", "1", "2", "3"});
        QTest::newRow("answer short: MaxCalls a number, absent fields empty")
            << "A_ISD5,8,4,26,49,11,0,016"
            << isdnWith({"5", "8", "4", "26", "49", "11", "0", "16", "", "", "", ""});
        QTest::newRow("echo short") << "C_ISD8,4" << isdnWith({"old", "8", "4"});
    }
    void isdn()
    {
        QFETCH(QString, line);
        QFETCH(IsdnRec, expected);
        gateway().Isdn = isdnWith({});
        feed(line);
        QCOMPARE(differences(gateway().Isdn, expected), QString());
    }

    // shown is the list of values the live update gets. It matches the record after the line is
    // stored: for what the line lacks, a short echo shows the old texts and a short answer shows
    // empty ones. Leading zeros, as in 05, stay.
    void clock_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<ClockRec>("expected");
        QTest::addColumn<QStringList>("shown");
        const QStringList full{"05", "03", "07", "2", "14", "30"};
        QTest::newRow("answer") << "A_CLK05,03,07,2,14,30" << clockWith(full) << full;
        QTest::newRow("echo") << "C_CLK05,03,07,2,14,30" << clockWith(full) << full;
        const QStringList shortAnswer{"05", "03", "", "", "", ""};
        QTest::newRow("answer short") << "A_CLK05,03" << clockWith(shortAnswer) << shortAnswer;
        const QStringList shortEcho{"05", "03", "old", "old", "old", "old"};
        QTest::newRow("echo short") << "C_CLK05,03" << clockWith(shortEcho) << shortEcho;
    }
    void clock()
    {
        QFETCH(QString, line);
        QFETCH(ClockRec, expected);
        QFETCH(QStringList, shown);
        gateway().Clock = clockWith({});
        feed(line);
        QVERIFY(console->data.Flags.clockReceived);
        QCOMPARE(differences(gateway().Clock, expected), QString());
        QCOMPARE(windows.calls, QStringList{"RealTimeUpdate CLK"});
        QCOMPARE(liveUpdate->updates.value(0).second, shown);
    }

    // A_SYS and A_VER both write SystemVersion. A_SYS also tells the live update but leaves
    // identityReceived alone, while A_VER sets that flag and tells no window, so the log still
    // holds one call after it.
    void versions()
    {
        feed("A_SYS3.1,1,0,2");
        QCOMPARE(gateway().Isdn.SystemVersion, QStringLiteral("3.1"));
        QVERIFY(!console->data.Flags.identityReceived);
        QCOMPARE(windows.calls, QStringList{"RealTimeUpdate SYS"});
        const QStringList shown = liveUpdate->updates.value(0).second;
        // The line has four fields, yet the list has 51 entries. The first place after the fields
        // is empty, and the end marker must not show up among the rest.
        QCOMPARE(shown.size(), 51);
        QCOMPARE(shown.mid(0, 5), (QStringList{"3.1", "1", "0", "2", ""}));
        QVERIFY(!shown.contains("<end>"));

        feed("A_VER4.0");
        QCOMPARE(gateway().Isdn.SystemVersion, QStringLiteral("4.0"));
        QVERIFY(console->data.Flags.identityReceived);
        QCOMPARE(windows.calls.size(), 1);
    }

    // The mask is taken when the data part is a single field. A comma makes two fields, and the
    // old mask stays even if the first of them is empty. No data at all is one empty field and
    // clears the mask.
    void emailMask_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mask");
        QTest::newRow("answer") << "A_EML5"
                                << "5";
        QTest::newRow("echo") << "C_EML31"
                              << "31";
        QTest::newRow("empty data part") << "A_EML"
                                         << "";
        QTest::newRow("comma keeps the mask") << "A_EML5,1"
                                              << "old";
        QTest::newRow("leading comma keeps the mask") << "C_EML,5"
                                                      << "old";
    }
    void emailMask()
    {
        QFETCH(QString, line);
        QFETCH(QString, mask);
        gateway().EmailMask = "old";
        feed(line);
        QCOMPARE(gateway().EmailMask, mask);
    }

    // types: one letter a port, G for "GSM", E for "ERR", in key order 11 ... 84.
    void modulePresence_data()
    {
        // One character stands for one port: 1 gives GSM, while another character or a missing one
        // gives ERR. So 1101 gives GSM for ports 11, 12 and 14, and ERR for port 13 and the 28
        // ports after 14.
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("groupsFileFound");
        QTest::addColumn<QString>("types");
        QTest::newRow("all present") << QString(32, u'1') << true << QString(32, u'G');
        QTest::newRow("every other port, no groups file")
            << QString("10").repeated(16) << false << QString("GE").repeated(16);
        QTest::newRow("short data part") << "1101" << true << "GGEG" + QString(28, u'E');
        QTest::newRow("empty data part") << "" << true << QString(32, u'E');
        QTest::newRow("only 1 counts")
            << "2x 1" + QString(28, u'0') << true << "EEEG" + QString(28, u'E');
    }
    void modulePresence()
    {
        QFETCH(QString, data);
        QFETCH(bool, groupsFileFound);
        QFETCH(QString, types);
        mainWindow->groupsFileFound = groupsFileFound;
        // Makes module 11 a CDMA module first, to show what the presence answer changes: the type
        // is overwritten, even when the port is present, while kind and number stay.
        feed("A_MOD11,1,777");
        QCOMPARE(gateway().module(1, 1).ModuleType, QStringLiteral("CDM"));
        // Drops whatever the A_MOD line may have logged, so that the list compared below holds the
        // calls of A_PPR alone.
        windows.calls.clear();

        feed("A_PPR" + data);
        QVERIFY(console->data.Flags.pprReceived);
        QCOMPARE(mainWindow->moduleTypesAtTreeBuild, types);
        // The groups have to be loaded before the tree is built, because the result of LoadGroups
        // is the first argument of BuildTreeGroups.
        QCOMPARE(windows.calls,
                 (QStringList{"LoadGroups '' 1",
                              QStringLiteral("BuildTreeGroups %1 2").arg(groupsFileFound),
                              "UpdateCDMA"}));
        QCOMPARE(gateway().module(1, 1).ModuleKind, QStringLiteral("0"));
        QCOMPARE(gateway().module(1, 1).CdmaNumber, QStringLiteral("777"));
    }

    // expectedName: the database file name in the Data folder, or in the program
    // folder itself when there is no serial number.
    void serialNumber_data()
    {
        // A character other than an ASCII letter, a digit, a minus or an underscore becomes one
        // underscore in the file names: ../../x gets six of them before its x.
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("databaseName");
        QTest::addColumn<QString>("groupsFile");
        QTest::newRow("plain") << "GW-1234_a"
                               << "Data/CDRGW-1234_a.db"
                               << "Data/groupsGW-1234_a.dat";
        QTest::newRow("none") << ""
                              << "CDR_NO_ESN.db"
                              << "Data/groups.grp";
        QTest::newRow("parent folders") << "../../x"
                                        << "Data/CDR______x.db"
                                        << "Data/groups______x.dat";
        QTest::newRow("separators") << "a/b\\c"
                                    << "Data/CDRa_b_c.db"
                                    << "Data/groupsa_b_c.dat";
        QTest::newRow("NUL") << QString::fromLatin1("a\0b", 3) << "Data/CDRa_b.db"
                             << "Data/groupsa_b.dat";
        QTest::newRow("dot and blank") << "1.2 3"
                                       << "Data/CDR1_2_3.db"
                                       << "Data/groups1_2_3.dat";
    }
    void serialNumber()
    {
        QFETCH(QString, serial);
        QFETCH(QString, databaseName);
        QFETCH(QString, groupsFile);
        feed("A_ESN" + serial);
        // The record and both labels keep the serial number as it was received; the replacement
        // applies to the file names alone.
        QCOMPARE(gateway().ESN, serial);
        QCOMPARE(windows.mainEsnLabel, serial);
        QCOMPARE(monitor->esnLabel, serial);
        QCOMPARE(console->data.CDRDatabasePath,
                 QDir(AppPaths::programFolder()).filePath(databaseName));
        QCOMPARE(console->data.GroupsFilePath, groupsFile);
        QVERIFY(console->data.Flags.identityReceived);
    }

    void serialNumberRebuildsTheShownCallsList_data()
    {
        QTest::addColumn<bool>("callsPage");
        QTest::newRow("calls page shown") << true;
        QTest::newRow("other page") << false;
    }
    void serialNumberRebuildsTheShownCallsList()
    {
        QFETCH(bool, callsPage);
        mainWindow->callsPage = callsPage;
        feed("A_ESN77,x");
        QCOMPARE(gateway().ESN, QStringLiteral("77"));
        // The main window's label first, then the monitor's.
        QStringList expected{"main label", "setEsnLabel"};
        if (callsPage) {
            expected << "rebuildCallsList " + SerialFileName::CDRDatabasePath("77");
        }
        QCOMPARE(windows.calls, expected);
    }

    void serialFileNameReduce_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("reduced");
        QTest::newRow("kept") << "AZaz09-_"
                              << "AZaz09-_";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("dots") << ".."
                              << "__";
        QTest::newRow("separators") << "/\\:"
                                    << "___";
        QTest::newRow("NUL") << QString::fromLatin1("\0", 1) << "_";
        QTest::newRow("Latin-1 letter") << QString::fromLatin1("\xe9") << "_";
        QTest::newRow("300 characters") << QString(300, u'A') << QString(245, u'A');
    }
    void serialFileNameReduce()
    {
        QFETCH(QString, serial);
        QFETCH(QString, reduced);
        QCOMPARE(SerialFileName::reduce(serial), reduced);
    }

    // The files a hostile serial number names are usable files right inside the
    // Data folder.
    void hostileSerialStaysInTheDataFolder()
    {
        // canonicalFilePath() gives an empty string for a folder that does not exist, so the Data
        // folder has to be there for the comparisons below to hold.
        const QString dataFolder = QFileInfo(AppPaths::dataFolder()).canonicalFilePath();
        for (const QString &serial : hostileSerials()) {
            const QFileInfo database(SerialFileName::CDRDatabasePath(serial));
            QCOMPARE(database.absolutePath(), dataFolder);
            QVERIFY2(safeDatabaseName.match(database.fileName()).hasMatch(),
                     qPrintable(database.fileName()));
            const QFileInfo groups(
                QDir(AppPaths::programFolder()).filePath(SerialFileName::GroupsFilePath(serial)));
            QCOMPARE(QFileInfo(groups.absoluteFilePath()).absolutePath(), dataFolder);
            QVERIFY2(safeGroupsName.match(groups.fileName()).hasMatch(),
                     qPrintable(groups.fileName()));

            // A name that fits the pattern could still be refused by the file system, so both
            // files are really created, and then removed.
            for (const QString &path : {database.filePath(), groups.filePath()}) {
                QFile file(path);
                QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
                file.close();
                QVERIFY(file.remove());
            }
        }
        // Nothing may be left behind, under the expected names or under others. A file that
        // another test leaves in the Data folder would make this fail too.
        QCOMPARE(QDir(dataFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), {});
    }

    void tooManyFieldsDropTheLine_data()
    {
        QTest::addColumn<QString>("line");
        // This adds 50 fields to the one already in the line, which makes 51. The data part is 101
        // to 103 characters long, so feed() does not shorten it and the number of fields is what
        // drops the line.
        const QString fields51 = QStringLiteral(",1").repeated(50);
        QTest::newRow("clock") << "A_CLK1" + fields51;
        QTest::newRow("SIM") << "A_SIM111" + fields51;
        QTest::newRow("serial number") << "A_ESN1" + fields51;
    }
    void tooManyFieldsDropTheLine()
    {
        QFETCH(QString, line);
        // A copy of the data from before the line. A number out of range keeps the fields before
        // it, but too many fields drop the line as a whole, so not even the first may be stored.
        const MGroupData before = console->data;
        feed(line);
        QCOMPARE(console->data.Gateway, before.Gateway);
        QCOMPARE(console->data.Flags, before.Flags);
        QCOMPARE(console->data.GroupsFilePath, before.GroupsFilePath);
        QCOMPARE(windows.calls, {});
    }

    // Neither the end marker nor the ':' of an empty time field reaches the record
    // or a window, whatever a line lacks.
    void shortLinesStoreNoMarker()
    {
        // The lines break off at different places: right after the word or key, among the plain
        // fields and inside the time table. They go into one console, and the records and live
        // updates are searched once at the end.
        for (const char *line : {"A_SIM111",
                                 "A_SIM111,1",
                                 "A_SIM111,,,,,,,,,,,",
                                 "A_SIM111,,,,,,,,,,,0,,1",
                                 "C_SIM111,1",
                                 "C_SIM111,1,2",
                                 "C_SIM111,,,,,,,,,,,0000",
                                 "C_SIM111,,,,,,,,,,,00001200",
                                 "A_MOD11",
                                 "A_MOD11,2",
                                 "A_MOD11,0,,,1,250",
                                 "C_MOD11,1,,,",
                                 "A_ISD",
                                 "A_ISD1,2",
                                 "C_ISD1",
                                 "A_CLK",
                                 "A_CLK1,2",
                                 "C_CLK1",
                                 "A_ESN",
                                 "A_VER",
                                 "A_SYS",
                                 "A_SYS1",
                                 "A_EML"}) {
            feed(QString::fromLatin1(line));
        }
        const QStringList texts = allTexts(gateway());
        QVERIFY(!texts.contains(QStringLiteral("<end>")));
        QVERIFY(!texts.contains(QStringLiteral(":")));
        for (const RecordingLiveUpdate::Update &update : std::as_const(liveUpdate->updates)) {
            QVERIFY(!update.second.contains(QStringLiteral("<end>")));
        }
    }

    void noWindowsAttached()
    {
        // With nothing attached, the handlers must pass over their window calls and still store
        // the data. The four words fed here are ones that call windows in the tests above.
        console->configSink.clear();
        console->callsPage.clear();
        console->monitor.clear();
        console->liveUpdate.clear();
        for (const char *line : {"A_ESN123", "A_SYS1", "A_PPR1111", "A_CLK05,03,07,2,14,30"}) {
            feed(QString::fromLatin1(line));
        }
        QCOMPARE(gateway().ESN, QStringLiteral("123"));
        QCOMPARE(gateway().module(1, 4).ModuleType, QStringLiteral("GSM"));
        QCOMPARE(gateway().Clock.Minute, QStringLiteral("30"));
        QCOMPARE(windows.calls, {});
    }
};

// The windows in these tests are plain recording objects, so a QCoreApplication without a display
// is enough.
QTEST_GUILESS_MAIN(TstConfigAnswers)
#include "tst_configanswers.moc"
