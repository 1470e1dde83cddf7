/*
 * Exercises the window that writes a batch of commands to the gateway, taken from a text file,
 * from a pattern with three counting indexes, or from both. The tests fill the fields by hand or
 * from a stored pattern, press Write, and then look at the boxes shown, the lines sent, the write
 * queue and the state of the job. Any refusal must leave the window open with its fields intact
 * and nothing sent. A successful Write sends the first command, leaves the rest to the strip's job
 * and hides the window, which keeps its content for the next time.
 */
#include "FileBytes.h"
#include "PumpRig.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "link/StripJob.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmFileload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The two backgrounds that tell an enabled field from a disabled one; they are compared exactly,
// so a change of theme colours shows up here.
const QColor White(255, 255, 255);
const QColor Greyed(192, 224, 224);

// The window on a console whose link can be brought up to the emulated gateway over TCP.
struct Rig : PumpRig
{
    Rig() { recordSends(); }

    template <class T> T *find(const QString &name) const
    {
        T *child = window.findChild<T *>(name);
        if (!child)
            qFatal("no control %s", qPrintable(name));
        return child;
    }
    QLineEdit *box(const QString &name) const { return find<QLineEdit>(name); }
    QString text(const QString &name) const { return box(name)->text(); }
    void type(const QString &name, const QString &text) const { box(name)->setText(text); }
    // The index is one of the window's own constants, FileBox or CommandBox.
    QCheckBox *check(int index) const
    {
        return find<QCheckBox>(QStringLiteral("chkInsertCmd%1").arg(index));
    }
    // A click toggles, so it is made only when the state differs. Unlike setChecked() it also
    // emits clicked(), as a real press does.
    void tick(int index, bool ticked) const
    {
        if (check(index)->isChecked() != ticked)
            check(index)->click();
    }
    // The handler is called directly because setting the index from code does not emit the signals
    // of a user's choice, and picking the current entry again would change nothing. It also works
    // while the list is disabled.
    void choose(const QString &entry)
    {
        auto *list = find<QComboBox>(QStringLiteral("cmbSavedCMD"));
        list->setCurrentIndex(list->findText(entry));
        window.cmbSavedCMD_Click();
    }
    void write() const { find<QPushButton>(QStringLiteral("cmdWrite"))->click(); }
    // Joins text and title as "text | title", so one comparison covers the wording, the number and
    // the order of the boxes.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Box &shown : prompter.boxes)
            texts << shown.text + QStringLiteral(" | ") + shown.title;
        return texts;
    }

    // The console belongs to the base class, so it is built before the window and destroyed after
    // it.
    frmFileload window{console};
};

// The fields a stored pattern sets, in the order head, response, Start, End and Step of
// indexes 0 to 2, tail.
QStringList patternFields()
{
    // Gives 12 names. The End values live in txtCMD1 to txtCMD3, between the head in txtCMD0 and
    // the tail in txtCMD4, which is why the numbers do not run on.
    QStringList names{QStringLiteral("txtCMD0"), QStringLiteral("txtResponse")};
    for (int i = 0; i < 3; ++i)
        names << QStringLiteral("txtINDXStart%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        names << QStringLiteral("txtCMD%1").arg(i);
    for (int i = 0; i < 3; ++i)
        names << QStringLiteral("txtINDXStep%1").arg(i);
    return names << QStringLiteral("txtCMD4");
}

// The fields "Command" governs.
QStringList commandFields()
{
    // The response field is left out because it stays enabled whether or not "Command" is ticked.
    QStringList names = patternFields();
    names.removeAll(QStringLiteral("txtResponse"));
    return names;
}

// Renders the window, shown or not, and takes a pixel 4 px from the field's left edge at half its
// height, clear of the frame. Widget and image coordinates agree only at a device pixel ratio of
// 1.
QColor backgroundOf(QWidget &window, QWidget *field)
{
    const QImage image = window.grab().toImage();
    const QPoint inside = field->mapTo(&window, QPoint(4, field->height() / 2));
    return QColor(image.pixel(inside));
}

} // namespace

class TstFileload : public QObject
{
    Q_OBJECT

private slots:
    // The program folder is made once for the whole run and shared by the tests, not renewed for
    // each row.
    void initTestCase() { freshProgramFolder(); }

    // Each entry sets exactly its fields, whatever the entry before it left; the check boxes,
    // the path and the time-out stay as they were.
    void storedPatternFillsItsFields_data()
    {
        // Each list follows patternFields(). For SID that means head R_SID, response A_SID, starts
        // 1, 1, 1, ends 8, 4 and blank, steps 1, 1, 1 and no tail; the blank End has to overwrite
        // whatever was there.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("fields");
        const QString bcch =
            QStringLiteral(",,,,,59999,,0,0,0,0,00005923,127,00000000,0,00000000,0,00000000,0,0,");
        QTest::newRow("SID") << "SID" << QStringList{"R_SID", "A_SID", "1", "1", "1", "8",
                                                     "4",     "",      "1", "1", "1", ""};
        QTest::newRow("CDR") << "CDR" << QStringList{"C_CDR", "OK#", "1", "1", "1", "8",
                                                     "4",     "",    "1", "2", "1", ",9#"};
        QTest::newRow("MOD") << "MOD" << QStringList{"R_MOD", "A_MOD", "1", "1", "1", "8",
                                                     "4",     "",      "1", "1", "1", ""};
        QTest::newRow("SIM") << "SIM" << QStringList{"R_SIM", "A_SIM", "1", "1", "1", "8",
                                                     "4",     "4",     "1", "1", "1", ""};
        QTest::newRow("BCCH") << "BCCH" << QStringList{"C_SIM", "OK", "1", "1", "1", "8",
                                                       "4",     "4",  "1", "1", "1", bcch};
    }
    void storedPatternFillsItsFields()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, fields);
        Rig rig;
        rig.tick(frmFileload::FileBox, true);
        rig.type(QStringLiteral("txtPath"), QStringLiteral("cmd.txt"));
        rig.type(QStringLiteral("txtTimeOut"), QStringLiteral("500"));
        rig.choose(QStringLiteral("CDR"));
        // Puts a value into every field, including those an entry sets to blank. Two more choices
        // follow, so a field that any entry fails to set would show a leftover.
        for (const QString &name : patternFields())
            rig.type(name, QStringLiteral("7"));
        rig.choose(QStringLiteral("BCCH"));
        rig.choose(entry);
        QStringList shown;
        for (const QString &name : patternFields())
            shown << rig.text(name);
        QCOMPARE(shown, fields);
        QCOMPARE(rig.text(QStringLiteral("txtPath")), QStringLiteral("cmd.txt"));
        QCOMPARE(rig.text(QStringLiteral("txtTimeOut")), QStringLiteral("500"));
        QVERIFY(rig.check(frmFileload::FileBox)->isChecked());
        // Choosing an entry does not tick "Command".
        QVERIFY(!rig.check(frmFileload::CommandBox)->isChecked());
    }

    void boxesEnableAndGreyTheirFields_data()
    {
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("command");
        QTest::newRow("neither, as it opens") << false << false;
        QTest::newRow("File") << true << false;
        QTest::newRow("Command") << false << true;
        QTest::newRow("both") << true << true;
    }
    void boxesEnableAndGreyTheirFields()
    {
        QFETCH(bool, file);
        QFETCH(bool, command);
        Rig rig;
        rig.tick(frmFileload::FileBox, file);
        rig.tick(frmFileload::CommandBox, command);
        // The path follows "File" and the pattern follows "Command", while the response and the
        // time-out are open in every row.
        QList<QPair<QString, bool>> expected{{QStringLiteral("txtPath"), file},
                                             {QStringLiteral("txtResponse"), true},
                                             {QStringLiteral("txtTimeOut"), true}};
        for (const QString &name : commandFields())
            expected.append({name, command});
        for (const auto &[name, enabled] : expected) {
            QLineEdit *field = rig.box(name);
            QCOMPARE(field->isEnabled(), enabled);
            QCOMPARE(backgroundOf(rig.window, field), enabled ? White : Greyed);
        }
        auto *list = rig.find<QComboBox>(QStringLiteral("cmbSavedCMD"));
        QCOMPARE(list->isEnabled(), command);
        // The list is judged by its palette and not by a pixel, since a style may draw the button
        // with shading.
        QCOMPARE(list->palette().color(QPalette::Button), command ? White : Greyed);
        // Both buttons stay enabled in all four rows, so pressing Write with nothing ticked is
        // possible and has to be answered with a box.
        QVERIFY(rig.find<QPushButton>(QStringLiteral("cmdBrows"))->isEnabled());
        QVERIFY(rig.find<QPushButton>(QStringLiteral("cmdWrite"))->isEnabled());
    }

    void browseFillsThePath()
    {
        Rig rig;
        QStringList filters;
        QString answer = QStringLiteral("/data/commands.txt");
        // Replaces the file dialog, which would otherwise block the run. The answer is captured by
        // reference, so changing it below changes the next result.
        rig.window.chooseFile = [&](const QString &filter) {
            filters << filter;
            return answer;
        };
        rig.find<QPushButton>(QStringLiteral("cmdBrows"))->click();
        QCOMPARE(rig.text(QStringLiteral("txtPath")), QStringLiteral("/data/commands.txt"));
        // An empty answer means the dialog was cancelled, and the path already chosen must survive
        // it.
        answer.clear();
        rig.find<QPushButton>(QStringLiteral("cmdBrows"))->click();
        QCOMPARE(rig.text(QStringLiteral("txtPath")), QStringLiteral("/data/commands.txt"));
        QCOMPARE(filters, (QStringList{"Text file (*.txt)", "Text file (*.txt)"}));
    }

    void linkDownSendsNothing()
    {
        Rig rig;
        // Everything else is in order for a write, so the missing link is the only reason left to
        // refuse.
        rig.tick(frmFileload::CommandBox, true);
        rig.choose(QStringLiteral("SID"));
        rig.window.show();
        rig.write();
        QCOMPARE(rig.boxTexts(),
                 QStringList{"the gateway not connected, you must to connect first. | info"});
        QVERIFY(rig.window.isVisible());
        QCOMPARE(rig.console.writeQueue.Count, 0);
    }

    // Nothing is sent and the window stays open with what the operator typed.
    void nothingToWrite_data()
    {
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("command");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes");
        const QString noData = QStringLiteral("No data to write!. | no data");
        const QString noFile = QStringLiteral("No file to write!. | no file");
        const QString timeOut = QStringLiteral("txtTimeOut");
        QTest::newRow("neither box")
            << false << false << QByteArray() << timeOut << "3000" << QStringList{noData};
        // Two boxes in a row: the missing file is reported first, and then there is nothing left
        // to write.
        QTest::newRow("File without a path")
            << true << false << QByteArray() << timeOut << "3000" << QStringList{noFile, noData};
        QTest::newRow("both, no path: the pattern is not queued either")
            << true << true << QByteArray() << timeOut << "3000" << QStringList{noFile, noData};
        QTest::newRow("a file of blank lines")
            << true << false << QByteArray(" \r\n\r\n") << timeOut << "3000" << QStringList{noData};
        // The length of 10 is given because the constructor for C strings would stop at the NUL.
        // The good first line is not sent either.
        QTest::newRow("a file with a NUL") << true << false << QByteArray("R_SID11\r\n\0", 10)
                                           << timeOut << "3000" << QStringList{noData};
        // Raising the third End from 4 to 10 makes 8 x 4 x 10 = 320 commands instead of the 128 of
        // the plain SIM pattern.
        QTest::newRow("a pattern of too many commands")
            << false << true << QByteArray() << "txtCMD3"
            << "10" << QStringList{noData};
        QTest::newRow("a negative time-out")
            << false << true << QByteArray() << timeOut << "-1"
            << QStringList{"Time out must be 0 or more milliseconds. | info"};
        // Sent as it stands, the text after the break would reach the gateway as a command of its
        // own.
        QTest::newRow("a line break in the tail")
            << false << true << QByteArray() << "txtCMD4"
            << ",0\nC_RBT"
            << QStringList{"Line breaks are not allowed in the command fields. | info"};
    }
    // The SIM pattern, with one field typed over.
    void nothingToWrite()
    {
        QFETCH(bool, file);
        QFETCH(bool, command);
        QFETCH(QByteArray, contents);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        Rig rig;
        QVERIFY(rig.connectLink());
        QTemporaryDir folder;
        // Rows without contents keep an empty path, which is just what the "no path" rows need.
        if (!contents.isEmpty()) {
            const QString path = folder.filePath(QStringLiteral("cmd.txt"));
            store(path, contents);
            rig.type(QStringLiteral("txtPath"), path);
        }
        rig.tick(frmFileload::FileBox, file);
        rig.tick(frmFileload::CommandBox, command);
        rig.choose(QStringLiteral("SIM"));
        // Must come after choose(), which sets all the fields of the pattern and would overwrite
        // the typed value.
        rig.type(field, typed);
        rig.window.show();
        rig.write();
        QCOMPARE(rig.boxTexts(), boxes);
        for (const ScriptedPrompter::Box &shown : rig.prompter.boxes)
            QCOMPARE(shown.icon, Prompter::Icon::Information);
        QVERIFY(rig.window.isVisible());
        QVERIFY(rig.sent.lines.isEmpty());
        QVERIFY(!rig.strip().writeJobActive());
        // The refused value is still in its field for the operator to correct.
        QCOMPARE(rig.text(field), typed);
    }

    // Write sends the first command, starts the command-file job at the typed time-out and
    // hides the window; opened again it shows the same fields.
    void writeStartsTheJobAndHides()
    {
        Rig rig;
        QVERIFY(rig.connectLink());
        rig.tick(frmFileload::CommandBox, true);
        rig.choose(QStringLiteral("SID"));
        // The timer gets whole milliseconds, 2500, while the field goes on showing 2500.5.
        rig.type(QStringLiteral("txtTimeOut"), QStringLiteral("2500.5"));
        rig.window.show();
        rig.write();
        QVERIFY(!rig.window.isVisible());
        QVERIFY(rig.prompter.boxes.isEmpty());
        // The head is followed by the first two indexes, each at its Start of 1. The third has no
        // End and adds nothing.
        QCOMPARE(rig.sent.lines, QStringList{"R_SID11"});
        // 8 x 4 = 32 commands; the first one, already sent, is still part of the count.
        QCOMPARE(rig.console.writeQueue.Count, 32);
        QCOMPARE(rig.console.writeQueue.ExpectedAnswer, QStringLiteral("A_SID"));
        QVERIFY(rig.strip().writeJobActive());
        QCOMPARE(rig.strip().g_FILE_LOAD, StripJob::CommandFileMode);
        QCOMPARE(rig.strip().timerInterval(StripJob::WriteTimer), 2500);
        QCOMPARE(rig.strip().panelText(StripPanel::Connect),
                 QStringLiteral("send data : Command (1): R_SID11"));
        rig.window.show();
        QCOMPARE(rig.text(QStringLiteral("txtCMD0")), QStringLiteral("R_SID"));
        QCOMPARE(rig.text(QStringLiteral("txtTimeOut")), QStringLiteral("2500.5"));
        QVERIFY(rig.check(frmFileload::CommandBox)->isChecked());
        // Ends the job, so its timer is no longer running when the rig is destroyed.
        rig.strip().stopClicked();
    }

    // The button and the window's own close must come to the same thing: the window is hidden, not
    // destroyed, and can be shown again with its text. close() returns true only if the window
    // accepted it.
    void closeHidesWithItsFields()
    {
        Rig rig;
        rig.type(QStringLiteral("txtResponse"), QStringLiteral("OK"));
        rig.window.show();
        rig.find<QPushButton>(QStringLiteral("cmdClose"))->click();
        QVERIFY(!rig.window.isVisible());
        rig.window.show();
        QVERIFY(rig.window.close());
        QVERIFY(!rig.window.isVisible());
        QCOMPARE(rig.text(QStringLiteral("txtResponse")), QStringLiteral("OK"));
    }

    // Both "Write From file" buttons open the one window, which blocks the main window.
    void bothButtonsOpenTheOneWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("debug page") << QStringLiteral("cmdWriteFromFile0");
        QTest::newRow("system page") << QStringLiteral("cmdWriteFromFile1");
    }
    void bothButtonsOpenTheOneWindow()
    {
        QFETCH(QString, button);
        ScriptedPrompter prompter;
        Console console;
        console.prompter.attach(prompter);
        FrmPRIGroups window(console);
        window.framMenu(FrmPRIGroups::Debug);
        window.framMenu(FrmPRIGroups::System);
        // The address and the typed "OK#" are compared after the click, so a second window, or the
        // same one with its fields reset, would both be noticed.
        frmFileload *before = &window.fileLoad();
        before->findChild<QLineEdit *>(QStringLiteral("txtResponse"))
            ->setText(QStringLiteral("OK#"));
        auto *launcher = window.findChild<QPushButton *>(button);
        QVERIFY(launcher);
        QCOMPARE(launcher->text(), QStringLiteral("Write From file"));
        launcher->click();
        QCOMPARE(&window.fileLoad(), before);
        // The click has returned and the window is still up, so it blocks the others by its
        // modality and not by a nested event loop.
        QVERIFY(before->isVisible());
        QCOMPARE(before->windowModality(), Qt::ApplicationModal);
        QCOMPARE(before->windowTitle(), QStringLiteral("File Load"));
        QCOMPARE(before->findChild<QLineEdit *>(QStringLiteral("txtResponse"))->text(),
                 QStringLiteral("OK#"));
        // An application-modal window left open would keep blocking input to the other windows.
        before->hide();
    }

    // Saves two pictures for a person to look at and compares nothing. The first waits until the
    // window is really on screen; the second has the path greyed while the pattern fields stay
    // open.
    void screenshot()
    {
        Rig rig;
        rig.tick(frmFileload::FileBox, true);
        rig.tick(frmFileload::CommandBox, true);
        rig.choose(QStringLiteral("BCCH"));
        rig.type(QStringLiteral("txtPath"), QStringLiteral("/home/operator/commands.txt"));
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        saveGrab(rig.window, QStringLiteral("File Load"));
        rig.tick(frmFileload::FileBox, false);
        saveGrab(rig.window, QStringLiteral("File Load, file greyed"));
    }
};

QTEST_MAIN(TstFileload)
#include "tst_fileload.moc"
