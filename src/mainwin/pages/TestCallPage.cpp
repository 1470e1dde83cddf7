/*
 * Runs test calls through three stacked frames: log-on, waiting and dialling. The entered
 * credential is compared within the program first, and only a match shows the waiting frame and
 * has the controller start the log-on. The outcome then selects either the dialling frame or the
 * log-on frame again. Start builds a dial command from the chosen port and number, and Stop and
 * Logout send the ending commands and release the dial job. Start and Stop are switched in
 * opposite directions so that they follow the state of the call, and the page stays attached to
 * the console's test call for its whole life.
 */
#include "mainwin/pages/TestCallPage.h"

#include "link/Console.h"
#include "link/StripJob.h"
#include "mainwin/ConnectionController.h"
#include "mainwin/TestCallCredential.h"
#include "mainwin/TestCallCredentialDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PortCount = 32;
// Used both as the input limit of the number box and in numberRefused, so the two cannot drift
// apart.
constexpr int NumberLength = 16;
const QString InfoTitle = QStringLiteral("info");
const QString ErrorTitle = QStringLiteral("Error");
const QString WrongCredential = QStringLiteral("Username or Password is Error.");

// Port n (1 to 32) is board (n - 1) / 4 + 1, position (n - 1) % 4 + 1: port 5 is "21".
QString portKey(int port)
{
    // Four positions to a board, both counted from 1: port 32 gives 31 / 4 + 1 = 8 and 31 % 4 + 1
    // = 4, hence "84". The key stays two digits long only while there are at most nine boards.
    return QString::number((port - 1) / 4 + 1) + QString::number((port - 1) % 4 + 1);
}

} // namespace

TestCallPage::TestCallPage(Console &console, ConnectionController &controller, QWidget *parent)
    : PageFrame(console, 6, QStringLiteral("Handset"), parent), controller(controller)
{
    frames = new QStackedWidget(this);
    framHSTLogon = buildLogonFrame();
    framHSTWait = buildWaitFrame();
    framHSTTest = buildTestFrame();
    // A stacked widget shows the first page added to it, so the log-on frame must lead the list to
    // be the one seen at start.
    for (QFrame *frame : {framHSTLogon, framHSTWait, framHSTTest}) {
        frames->addWidget(frame);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frames);
    layout->addStretch(1);
    // Comes after the frames are built, since the attached test call can switch frames and enable
    // Stop.
    console.testCall.attach(*this);
}

TestCallPage::~TestCallPage()
{
    // Ends the test call's access to the page before its frames and buttons are destroyed.
    console.testCall.detach(*this);
}

QFrame *TestCallPage::newFrame(const QString &name)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QPushButton *TestCallPage::addButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QFrame *TestCallPage::buildLogonFrame()
{
    QFrame *frame = newFrame(QStringLiteral("framHSTLogon"));
    auto *form = new QFormLayout(frame);
    form->addRow(new QLabel(QStringLiteral("Enter your username and password :"), frame));
    txtHSTUsername = new QLineEdit(frame);
    txtHSTUsername->setObjectName(QStringLiteral("txtHSTUsername"));
    txtHSTUsername->setMaxLength(TestCallCredential::MaxLength);
    txtHSTPass = new QLineEdit(frame);
    txtHSTPass->setObjectName(QStringLiteral("txtHSTPass"));
    txtHSTPass->setEchoMode(QLineEdit::Password);
    txtHSTPass->setMaxLength(TestCallCredential::MaxLength);
    form->addRow(QStringLiteral("Username :"), txtHSTUsername);
    form->addRow(QStringLiteral("Password :"), txtHSTPass);
    cmdHSTLogon = addButton(frame, QStringLiteral("cmdHSTLogon"), QStringLiteral("Logon"));
    QPushButton *credential =
        addButton(frame, QStringLiteral("cmdHSTCredential"), QStringLiteral("Set credential..."));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHSTLogon);
    buttons->addWidget(credential);
    buttons->addStretch(1);
    form->addRow(buttons);
    connect(cmdHSTLogon, &QPushButton::clicked, this, &TestCallPage::cmdHSTLogon_Click);
    connect(credential, &QPushButton::clicked, this, &TestCallPage::cmdHSTCredential_Click);
    // Typing a credential makes "Logon" the button that Enter presses.
    for (QLineEdit *box : {txtHSTUsername, txtHSTPass}) {
        // textEdited reports typing only, so the clearing of the boxes after a successful check
        // does not touch the default button.
        connect(box, &QLineEdit::textEdited, cmdHSTLogon,
                [this] { cmdHSTLogon->setDefault(true); });
        // Return in either box goes through click(), so it runs the same path as the mouse and has
        // no effect while the button is disabled.
        connect(box, &QLineEdit::returnPressed, cmdHSTLogon, &QPushButton::click);
    }
    return frame;
}

QFrame *TestCallPage::buildWaitFrame()
{
    QFrame *frame = newFrame(QStringLiteral("framHSTWait"));
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Please wait..."), frame));
    return frame;
}

QFrame *TestCallPage::buildTestFrame()
{
    QFrame *frame = newFrame(QStringLiteral("framHSTTest"));
    auto *form = new QFormLayout(frame);
    cmbHSTPorts = new QComboBox(frame);
    cmbHSTPorts->setObjectName(QStringLiteral("cmbHSTPorts"));
    cmbHSTPortKey = new QComboBox(frame);
    cmbHSTPortKey->setObjectName(QStringLiteral("cmbHSTPortKey"));
    // This list is never shown. It holds the port keys in the same order as the visible list, so
    // one index serves both.
    cmbHSTPortKey->hide();
    for (int port = 1; port <= PortCount; ++port) {
        cmbHSTPorts->addItem(QStringLiteral("Port %1").arg(port));
        cmbHSTPortKey->addItem(portKey(port));
    }
    // Starts with no port selected, which makes the user choose one; cmdHSTStart_Click treats the
    // index -1 as a missing choice.
    cmbHSTPorts->setCurrentIndex(-1);
    txtHSTNumber = new QLineEdit(frame);
    txtHSTNumber->setObjectName(QStringLiteral("txtHSTNumber"));
    txtHSTNumber->setMaxLength(NumberLength);
    form->addRow(QStringLiteral("Select the port that you want to test :"), cmbHSTPorts);
    form->addRow(QStringLiteral("Enter the dial number :"), txtHSTNumber);
    cmdHSTStart = addButton(frame, QStringLiteral("cmdHSTStart"), QStringLiteral("Start"));
    cmdHSTStop = addButton(frame, QStringLiteral("cmdHSTStop"), QStringLiteral("Stop"));
    QPushButton *logout =
        addButton(frame, QStringLiteral("cmdHSTLogout"), QStringLiteral("Logout"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {cmdHSTStart, cmdHSTStop, logout}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    form->addRow(buttons);
    connect(cmdHSTStart, &QPushButton::clicked, this, &TestCallPage::cmdHSTStart_Click);
    connect(cmdHSTStop, &QPushButton::clicked, this, &TestCallPage::cmdHSTStop_Click);
    connect(logout, &QPushButton::clicked, this, &TestCallPage::cmdHSTLogout_Click);
    return frame;
}

void TestCallPage::arrangeTestCallFrames()
{
    showFrame(framHSTLogon);
}

void TestCallPage::showFrame(QFrame *frame)
{
    frames->setCurrentWidget(frame);
}

// A refusal leads back to the log-on frame, where the name and password must be typed again
// because they were cleared before the log-on began.
void TestCallPage::showTestCallFrames(bool accepted)
{
    showFrame(accepted ? framHSTTest : framHSTLogon);
}

// Changes Stop alone and leaves Start as it is, unlike endDialJob, which sets both.
void TestCallPage::enableTestCallStop()
{
    cmdHSTStop->setEnabled(true);
}

// The log-on's job would end a running write, and its "OK" would count as that write's.
void TestCallPage::cmdHSTLogon_Click()
{
    // The link is tested first, so without one the user is told about that and the check for a
    // running write is not made.
    if (!console.linkUpOrTell() || console.writePump.refuseWhileWriting()) {
        return;
    }
    // Tested before the comparison, so a credential that was never set gets its own message
    // instead of being reported as a wrong entry.
    if (!TestCallCredential::isSet()) {
        console.prompter->tell(QStringLiteral("No test-call credential is set."), InfoTitle);
        return;
    }
    if (!TestCallCredential::matches(txtHSTUsername->text(), txtHSTPass->text())) {
        console.prompter->tell(WrongCredential, ErrorTitle, Prompter::Icon::Critical);
        return;
    }
    // Cleared only after a match. A wrong entry stays in the boxes, so the user can correct it.
    txtHSTUsername->clear();
    txtHSTPass->clear();
    // The waiting frame goes up before the log-on starts, so a frame chosen by the log-on's
    // outcome is not covered by it afterwards.
    showFrame(framHSTWait);
    controller.startLogon();
    // Sets the buttons for a new session with no call running, whatever the previous session left
    // behind.
    cmdHSTStart->setEnabled(true);
    cmdHSTStop->setEnabled(false);
}

// A dial still waiting for its acknowledgement ends first, so the answers to the log-off are not
// taken for it.
void TestCallPage::cmdHSTLogout_Click()
{
    endDialJob();
    console.link.SendCommand(QStringLiteral("C_HST0"));
    console.link.SendCommand(QStringLiteral("C_TST0"));
    showFrame(framHSTLogon);
}

void TestCallPage::cmdHSTStart_Click()
{
    if (!console.linkUpOrTell()) {
        return;
    }
    const QString number = txtHSTNumber->text();
    if (numberRefused(number)) {
        return;
    }
    // The index is -1 when no port is selected; otherwise it also points at the matching key in
    // the hidden list.
    const int position = cmbHSTPorts->currentIndex();
    if (position < 0) {
        console.prompter->tell(QStringLiteral("Error: you must select port to test "), InfoTitle);
        return;
    }
    // Port 5 with the number "0123" gives "C_HST21,0123". Spaces around the number are dropped
    // here, though they have already counted towards the length limit.
    const QString command =
        QStringLiteral("C_HST") + cmbHSTPortKey->itemText(position) + u',' + number.trimmed();
    // If the controller does not start the dial, the buttons and the status strip stay as they
    // were, so Start can be pressed again.
    if (!controller.startDial(command)) {
        return;
    }
    cmdHSTStart->setEnabled(false);
    cmdHSTStop->setEnabled(true);
    console.strip.run().setPanelText(QStringLiteral("Dialing to:") + number, StripPanel::Connect);
}

// A comma, CR, LF or NUL would change the command's fields or lines.
bool TestCallPage::numberRefused(const QString &number)
{
    // The NUL is appended as a QChar, so it is part of the searched set like the comma and the
    // line ends.
    static const QString breaking = QStringLiteral(",\r\n") + QChar(u'\0');
    const bool refused =
        number.isEmpty() || number.size() > NumberLength ||
        std::any_of(number.cbegin(), number.cend(), [](QChar ch) { return breaking.contains(ch); });
    if (refused) {
        console.prompter->tell(QStringLiteral("Error: The dial number is not correct"), InfoTitle);
    }
    return refused;
}

// Needs no link check or selected port, since the ending command is the same for every port.
void TestCallPage::cmdHSTStop_Click()
{
    console.link.SendCommand(QStringLiteral("C_HST0"));
    endDialJob();
}

// Only the test call's own job is ended: a settings write that runs goes on.
void TestCallPage::endDialJob()
{
    console.writeQueue.Tag = 0;
    StatusStripRun &strip = console.strip.run();
    // Both conditions are needed: a job must be active and it must be the dial. If another job is
    // running, the strip is left alone.
    if (strip.writeJobActive() && strip.g_PROG_MOD == StripJob::DialCode) {
        // The timer of the dial job is ended before the strip returns to its connected state, so
        // the two do not overlap.
        strip.EndProgress(StripJob::WriteTimer);
        strip.StartProgress(StripJob::Connected);
    }
    // Done whether or not a dial job was found, so Stop and Logout always leave the page ready for
    // the next call.
    cmdHSTStart->setEnabled(true);
    cmdHSTStop->setEnabled(false);
}

void TestCallPage::cmdHSTCredential_Click()
{
    // A second click brings the open dialog to the front, so there is never more than one and
    // entries in progress are kept.
    if (credentialDialog) {
        credentialDialog->raise();
        return;
    }
    credentialDialog = new TestCallCredentialDialog(TestCallCredential::isSet(), this);
    // The dialog deletes itself once closed, so the test above relies on credentialDialog reading
    // as null from then on.
    credentialDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(credentialDialog, &QDialog::accepted, this, &TestCallPage::credentialEntered);
    // finished is emitted for acceptance and cancellation alike, so the typed texts are cleared
    // either way.
    connect(credentialDialog, &QDialog::finished, credentialDialog,
            &TestCallCredentialDialog::clearTexts);
    // open() returns at once without waiting for the user, which is why the result is picked up
    // through the accepted signal.
    credentialDialog->open();
}

// Reads the entries straight from the dialog, so it may run only while the dialog exists and still
// holds its texts.
void TestCallPage::credentialEntered()
{
    const TestCallCredential::Change outcome = TestCallCredential::change(
        credentialDialog->current(), credentialDialog->newText(), credentialDialog->repeat());
    switch (outcome) {
    // Success is silent. Each other outcome gets a message, and another try means opening the
    // dialog again.
    case TestCallCredential::Change::Stored:
        break;
    case TestCallCredential::Change::WrongCurrent:
        console.prompter->tell(WrongCredential, ErrorTitle, Prompter::Icon::Critical);
        break;
    case TestCallCredential::Change::EmptyOrDiffer:
        console.prompter->tell(QStringLiteral("The two entries are empty or differ."), InfoTitle);
        break;
    case TestCallCredential::Change::NotSaved:
        console.prompter->tell(QStringLiteral("The test-call credential could not be saved."),
                               ErrorTitle, Prompter::Icon::Critical);
        break;
    }
}
