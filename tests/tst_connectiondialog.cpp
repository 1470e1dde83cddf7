/*
 * Drives the connection dialog through its named child controls and checks what it shows from
 * stored settings, what it hands back in its public members and what it leaves on disk. init()
 * renews the surroundings before a test, then the test stores its settings, builds the dialog,
 * edits controls and presses OK or leaves it. Settings have to be stored before the dialog is
 * built, because the controls are already filled when the constructor returns. A ScriptedPrompter
 * takes the place of message boxes and records them, so a refused OK can be told from an accepted
 * one.
 */
#include "PtyEndpoint.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "controls/common/AutoCombo.h"
#include "link/frmConnectionSelect.h"
#include "model/AppPaths.h"
#include "model/AutostartEntry.h"
#include "model/XmlSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

// The order matters: g_com is the one-based position in this list, so ttyS0 is 1 and ttyUSB0 is 3,
// while the combo box index for the same entries runs from 0 to 2.
const QStringList Devices{"ttyS0", "ttyS1", "ttyUSB0"};

// Call it before the dialog is built; a later change would not reach controls that are already
// filled.
void storeSetting(const QString &key, const QString &value)
{
    SettingsFile::store(QStringLiteral("IPConfig"), key, value);
}

// A file that cannot be opened gives the same empty array as an empty file, so a test that needs
// the file to be there has to check that separately.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks a control up by object name and type among the dialog's children at whatever depth. A
// wrong name or type ends the test program through qFatal, so callers can use the result without a
// null check.
template <typename T> T *part(const frmConnectionSelect &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The lookup goes by type alone, so it relies on the dialog having a single stacked widget; with a
// second one the result would depend on child order.
QWidget *shownFrame(const frmConnectionSelect &dialog)
{
    return dialog.findChild<QStackedWidget *>()->currentWidget();
}

// click() runs the connected slots before it returns, so the result members and recorded boxes can
// be read on the next line.
void pressOk(frmConnectionSelect &dialog)
{
    part<QPushButton>(dialog, "cmdOK")->click();
}

// A dialog in network mode with the given host and port typed in.
void typeHost(frmConnectionSelect &dialog, const QString &host, const QString &port)
{
    // Index 1 is network mode and index 0 the serial mode.
    part<QComboBox>(dialog, "cmbConSelect")->setCurrentIndex(1);
    dialog.txtIP().setText(host);
    part<QLineEdit>(dialog, "txtPort")->setText(port);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TstConnectionDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once ahead of the first init(), so the application name is in place before a folder is
    // prepared or a dialog is built.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Oskenar")); }

    // Runs before every test and every data row, so a stored setting or an autostart entry cannot
    // leak into the next one. remove() has to report success when there is no entry too, which is
    // the usual case here.
    void init()
    {
        freshProgramFolder();
        QVERIFY(AutostartEntry::remove());
    }

    // Checks an untouched dialog twice: as built, and after OK has been pressed without choosing a
    // device.
    void noSettingsFileGivesTheDefaults()
    {
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Connection"));
        QCOMPARE(dialog.g_Mode, QStringLiteral("COM"));
        QCOMPARE(part<QComboBox>(dialog, "cmbConSelect")->currentIndex(), 0);
        QCOMPARE(shownFrame(dialog), part<QWidget>(dialog, "framCOM"));
        // The list holds three devices, yet none is preselected, so a user does not connect to the
        // first one by accident.
        QCOMPARE(part<QComboBox>(dialog, "cmbComNum")->currentText(), QString());
        QCOMPARE(part<QLineEdit>(dialog, "txtPort")->text(), QStringLiteral("4001"));
        // The control name doubles as the failure message, which tells which pass of the loop went
        // wrong.
        for (const char *box : {"chkStarup", "chkAutoCon", "chkReceivingMode"})
            QVERIFY2(!part<QCheckBox>(dialog, box)->isChecked(), box);
        // Building the dialog must not create the file; the same check after OK covers accepting.
        QVERIFY(!QFile::exists(AppPaths::settingsFile()));

        QSignalSpy accepted(&dialog, &QDialog::accepted);
        pressOk(dialog);
        QCOMPARE(accepted.count(), 1);
        // Positions start at 1, so 0 with an empty device name means that nothing was chosen. OK
        // still accepts this in serial mode.
        QCOMPARE(dialog.g_com, 0);
        QCOMPARE(dialog.g_comDevice, QString());
        QCOMPARE(dialog.g_StartUp, QStringLiteral("0"));
        QCOMPARE(dialog.g_receiving_mode, 0);
        QVERIFY(prompter.boxes.isEmpty());
        QVERIFY(!QFile::exists(AppPaths::settingsFile()));
    }

    // Stored values have to reach the controls first and, after OK, the result members.
    void savedSettingsAreShown()
    {
        storeSetting(QStringLiteral("LastCon"), QStringLiteral("1"));
        storeSetting(QStringLiteral("NetPort"), QStringLiteral("5000"));
        storeSetting(QStringLiteral("startup"), QStringLiteral("1"));
        storeSetting(QStringLiteral("Auto"), QStringLiteral("1"));
        storeSetting(QStringLiteral("RecMode"), QStringLiteral("1"));
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        QCOMPARE(dialog.g_Mode, QStringLiteral("NET"));
        QCOMPARE(shownFrame(dialog), part<QWidget>(dialog, "framNET"));
        QCOMPARE(part<QLineEdit>(dialog, "txtPort")->text(), QStringLiteral("5000"));
        for (const char *box : {"chkStarup", "chkAutoCon", "chkReceivingMode"})
            QVERIFY2(part<QCheckBox>(dialog, box)->isChecked(), box);

        // Network mode refuses an empty host, so one is filled in to let OK get as far as the
        // results.
        dialog.txtIP().setText(QStringLiteral("gw"));
        pressOk(dialog);
        QCOMPARE(dialog.g_StartUp, QStringLiteral("1"));
        QCOMPARE(dialog.autoConnectValue(), QStringLiteral("1"));
        QCOMPARE(dialog.g_receiving_mode, 1);
    }

    // An empty or blank stored port gives 4001. Other text is shown as it was stored, so the user
    // sees what has to be corrected.
    void netPortDefault_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "4001";
        QTest::newRow("blanks") << "   "
                                << "4001";
        QTest::newRow("not a number is shown, OK refuses it") << "abc"
                                                              << "abc";
    }

    // No LastCon is stored, so the dialog opens in serial mode; the port box is filled even while
    // its frame is not the one shown.
    void netPortDefault()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        storeSetting(QStringLiteral("NetPort"), stored);
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        QCOMPARE(part<QLineEdit>(dialog, "txtPort")->text(), shown);
    }

    // A stored port is either a one-based number or a device. With three devices, "2" gives ttyS1,
    // while "0" and "13" lie outside 1 to 3 and select nothing.
    void storedSerialPort_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("g_com");
        QTest::newRow("number n picks the n-th entry") << "2"
                                                       << "ttyS1" << 2;
        QTest::newRow("device name") << "ttyUSB0"
                                     << "ttyUSB0" << 3;
        QTest::newRow("number past the list") << "13"
                                              << "" << 0;
        QTest::newRow("number 0") << "0"
                                  << "" << 0;
        QTest::newRow("missing device path") << "/dev/ttyNOPE7"
                                             << "" << 0;
        QTest::newRow("missing device name") << "ttyNOPE7"
                                             << "" << 0;
    }

    // The column shown serves twice: as the text expected in the combo box and as the device
    // handed back after OK.
    void storedSerialPort()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, g_com);
        storeSetting(QStringLiteral("CComNum"), stored);
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        QCOMPARE(part<QComboBox>(dialog, "cmbComNum")->currentText(), shown);
        pressOk(dialog);
        QCOMPARE(dialog.g_com, g_com);
        QCOMPARE(dialog.g_comDevice, shown);
    }

    // A stored path that exists is accepted although it is not in Devices. It has no position
    // there, so g_com stays 0 and g_comDevice alone identifies the port. The endpoint is declared
    // before the dialog and so outlives it, keeping the path valid during the test.
    void storedPseudoTerminalCanBeUsed()
    {
        PtyEndpoint pty;
        QVERIFY(pty.open());
        storeSetting(QStringLiteral("CComNum"), pty.slavePath());
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        pressOk(dialog);
        QCOMPARE(dialog.g_Mode, QStringLiteral("COM"));
        QCOMPARE(dialog.g_comDevice, pty.slavePath());
        QCOMPARE(dialog.g_com, 0);
    }

    // The messages column lists the expected boxes in order. The port rows fall outside the whole
    // numbers from 1 to 65535 in different ways: too low, too high, negative and fractional.
    void hostAndPortAreChecked_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("messages");

        const QString host =
            QStringLiteral("Wrong host address, please enter a valid host address!!");
        const QString port =
            QStringLiteral("Wrong port number, please enter a valid port number!!");
        // One press of OK reports both faults, the host before the port, instead of stopping at
        // the first.
        QTest::newRow("empty host, port abc") << ""
                                              << "abc" << QStringList{host, port};
        QTest::newRow("blank host") << "   "
                                    << "4001" << QStringList{host};
        QTest::newRow("port 0") << "gw"
                                << "0" << QStringList{port};
        QTest::newRow("port above 65535") << "gw"
                                          << "70000" << QStringList{port};
        QTest::newRow("negative port") << "gw"
                                       << "-5" << QStringList{port};
        QTest::newRow("fractional port") << "gw"
                                         << "4001.5" << QStringList{port};
    }

    void hostAndPortAreChecked()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QStringList, messages);
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        // Ticked on purpose: if the entry were written before the host and port are checked, the
        // last line of this test would find it.
        part<QCheckBox>(dialog, "chkStarup")->setChecked(true);
        // Without show() the visibility check after OK would fail whether or not the dialog had
        // been accepted.
        dialog.show();
        typeHost(dialog, host, port);
        pressOk(dialog);

        QStringList shown;
        // as_const keeps the range loop from detaching, and so copying, the shared Qt container.
        for (const ScriptedPrompter::Box &box : std::as_const(prompter.boxes)) {
            shown.append(box.text);
            QCOMPARE(box.title, QStringLiteral("info"));
            QCOMPARE(box.icon, Prompter::Icon::Information);
            QCOMPARE(box.buttons, int(Prompter::Ok));
        }
        QCOMPARE(shown, messages);
        QVERIFY(dialog.isVisible());
        // The refused text stays in the box for the user to correct.
        QCOMPARE(part<QLineEdit>(dialog, "txtPort")->text(), port);
        // A refused choice leaves the autostart entry alone.
        QVERIFY(!AutostartEntry::exists());
    }

    void networkResultsAreTrimmed()
    {
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        typeHost(dialog, QStringLiteral(" 10.0.0.7 "), QStringLiteral(" 4001 "));
        part<QLineEdit>(dialog, "txtPass")->setText(QStringLiteral(" secret "));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        pressOk(dialog);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.g_Mode, QStringLiteral("NET"));
        QCOMPARE(dialog.g_ip, QStringLiteral("10.0.0.7"));
        QCOMPARE(dialog.g_port, QStringLiteral("4001"));
        QCOMPARE(dialog.g_Pass, QStringLiteral("secret"));
        QCOMPARE(part<QLineEdit>(dialog, "txtPass")->echoMode(), QLineEdit::Password);
        // The password must not end up in the history file. A history file that does not exist
        // passes as well, since fileBytes() then returns nothing.
        QVERIFY(!fileBytes(AppPaths::historyFile()).contains("secret"));
        // OK hands the choice back in members and writes no settings file, so storing it is left
        // to the caller.
        QVERIFY(!QFile::exists(AppPaths::settingsFile()));
    }

    void serialChoiceGivesPositionAndDevice()
    {
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        // Index 2 is the third entry, hence the 3 expected in g_com.
        part<QComboBox>(dialog, "cmbComNum")->setCurrentIndex(2);
        pressOk(dialog);
        QCOMPARE(dialog.g_Mode, QStringLiteral("COM"));
        QCOMPARE(dialog.g_com, 3);
        QCOMPARE(dialog.g_comDevice, QStringLiteral("ttyUSB0"));
    }

    // The key goes to the line edit inside the host box. A count of exactly 1 also rules out that
    // both the box and the dialog act on the same Return.
    void enterInTheHostBoxPressesOk()
    {
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        typeHost(dialog, QStringLiteral("gw"), QStringLiteral("4001"));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QTest::keyClick(dialog.txtIP().lineEdit(), Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.g_ip, QStringLiteral("gw"));
    }

    // A new host goes to the front of the history and moves the previous one down a place.
    void hostBoxKeepsTheHistory()
    {
        XmlSettings history;
        history.Open(AppPaths::historyFile());
        // Seeded before the dialog is built, because the host box takes its first text from ip0.
        history.WriteValue(QStringLiteral("IPSave"), QStringLiteral("ip0"), QStringLiteral("gw1"));
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        QCOMPARE(dialog.txtIP().text(), QStringLiteral("gw1"));
        dialog.txtIP().setText(QStringLiteral("gw2"));
        pressOk(dialog);
        // The history is written on request here: gw2 takes ip0 and gw1 moves to ip1. The reads
        // below go through the object opened earlier, which has to see this write.
        dialog.txtIP().WriteToReg();
        QCOMPARE(history.ReadValue(QStringLiteral("IPSave"), QStringLiteral("ip0")),
                 QStringLiteral("gw2"));
        QCOMPARE(history.ReadValue(QStringLiteral("IPSave"), QStringLiteral("ip1")),
                 QStringLiteral("gw1"));
    }

    void runAtStartupWritesAndRemovesTheEntry()
    {
        ScriptedPrompter prompter;
        {
            // The inner block destroys the dialog before the checks, so the entry is shown to
            // outlast it.
            frmConnectionSelect dialog(prompter, Devices);
            part<QCheckBox>(dialog, "chkStarup")->setChecked(true);
            pressOk(dialog);
        }
        QVERIFY(AutostartEntry::exists());
        const QByteArray entry = fileBytes(AutostartEntry::path());
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nType=Application\n"));
        // The line breaks at both ends make the search match the whole Exec line, so extra text
        // after the path would fail.
        const QString exec = QStringLiteral("\nExec=") +
                             AutostartEntry::execValue(QCoreApplication::applicationFilePath()) +
                             u'\n';
        QVERIFY(entry.contains(exec.toUtf8()));

        // Unticked, also when there is nothing left to remove.
        for (int round = 0; round < 2; ++round) {
            // The box starts unticked although the entry exists, since no startup setting is
            // stored. Round 0 removes the entry and round 1 finds none; both have to accept
            // without a message.
            frmConnectionSelect dialog(prompter, Devices);
            QSignalSpy accepted(&dialog, &QDialog::accepted);
            pressOk(dialog);
            QCOMPARE(accepted.count(), 1);
            QVERIFY(!AutostartEntry::exists());
        }
        QVERIFY(prompter.boxes.isEmpty());
    }

    // Two layers of escaping are expected. Inside the quotes a special character gets a backslash,
    // then the file format doubles that backslash, so a double quote in the path is preceded by
    // two of them.
    void execValueQuotesThePath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/oskenar"
                               << "\"/usr/bin/oskenar\"";
        QTest::newRow("blank") << "/opt/my app/oskenar"
                               << "\"/opt/my app/oskenar\"";
        QTest::newRow("quote") << "/a\"b"
                               << "\"/a\\\\\"b\"";
        QTest::newRow("dollar and backtick") << "/a$b`c"
                                             << "\"/a\\\\$b\\\\`c\"";
        // One backslash becomes two for the quoted argument and four for the file format.
        QTest::newRow("backslash") << "/a\\b"
                                   << "\"/a\\\\\\\\b\"";
        // A percent sign starts a field code in an Exec line, so a literal one is doubled.
        QTest::newRow("field code") << "/a%fb"
                                    << "\"/a%%fb\"";
        // A real line break would end the Exec line, so it is written as a backslash and the
        // letter n.
        QTest::newRow("line break") << "/a\nb"
                                    << "\"/a\\nb\"";
    }

    void execValueQuotesThePath()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(AutostartEntry::execValue(program), exec);
    }

    void cancelOrCloseSavesNothing_data()
    {
        // The number picks the branch in the test; 2 is handled by the final else.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window closed") << 2;
    }

    void cancelOrCloseSavesNothing()
    {
        QFETCH(int, how);
        // Storing a value first makes sure there is a file, so the comparison at the end is not
        // between two empty arrays.
        storeSetting(QStringLiteral("NetPort"), QStringLiteral("5000"));
        const QByteArray before = fileBytes(AppPaths::settingsFile());
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, Devices);
        // The dialog has to be visible, because closing a hidden QDialog does not reject it.
        dialog.show();
        part<QCheckBox>(dialog, "chkStarup")->setChecked(true);
        typeHost(dialog, QStringLiteral("gw"), QStringLiteral("6000"));
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        if (how == 0)
            part<QPushButton>(dialog, "cmdCancel")->click();
        else if (how == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        QCOMPARE(rejected.count(), 1);
        // ERR tells the caller that there is no choice to use, although network mode had been
        // selected before leaving.
        QCOMPARE(dialog.g_Mode, QStringLiteral("ERR"));
        QCOMPARE(fileBytes(AppPaths::settingsFile()), before);
        QVERIFY(!AutostartEntry::exists());
        QVERIFY(prompter.boxes.isEmpty());
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstConnectionDialog)
#include "tst_connectiondialog.moc"
