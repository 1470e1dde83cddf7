/*
 * Builds the debug page and joins it to the link. The console reaches the page as its debug view,
 * which reads the switches and appends text, and as the sink for notes; both kinds of text end up
 * in the monitor widget. In the other direction, the button handlers hand the typed line to the
 * link as a command, for analysis or as raw bytes. The forwarding server belongs to the page and
 * reports back by signals, which drive the notes, the Start/Stop state and the indicator. The
 * widgets must exist before the page is attached, since the view's methods read them without a
 * check.
 */
#include "mainwin/pages/DebugPage.h"

#include "controls/common/AutoCombo.h"
#include "link/Console.h"
#include "mainwin/BinaryLine.h"
#include "mainwin/NetForwardServer.h"
#include "mainwin/pages/DebugMonitorText.h"
#include "model/AppPaths.h"
#include "model/OwnerOnly.h"
#include "model/SettingsKeys.h"
#include "model/WholeFile.h"
#include "model/XmlSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// Opaque white, in the 0xAARRGGBB order that the monitor takes.
constexpr quint32 NoteColour = 0xFFFFFFFF;
// Milliseconds between two flips of the indicator, so a full on and off takes 600 ms.
constexpr int LedBlink = 300;
constexpr int LedSize = 14;
const QColor LedColour = QColor(0, 255, 0);
const QString InfoTitle = QStringLiteral("info");

QString allowedPeers()
{
    // The settings file is read when the page is built, so a changed peer list takes effect with
    // the next page. An empty value falls back to the default list.
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    const QString stored = settings.ReadValue(SettingsKeys::NetForward::Section,
                                              SettingsKeys::NetForward::AllowedPeers);
    return stored.isEmpty() ? SettingsKeys::NetForward::AllowedPeersDefault : stored;
}

} // namespace

DebugPage::DebugPage(Console &console, QWidget *parent)
    : PageFrame(console, 5, QStringLiteral("Debug /Log"), parent)
{
    txtBuf = new DebugMonitorText(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtBuf, 1);
    layout->addWidget(buildSwitches());
    layout->addWidget(buildCommandRow());
    layout->addWidget(buildForwardFrame());
    tmrDBGLED.setInterval(LedBlink);
    connect(&tmrDBGLED, &QTimer::timeout, this, &DebugPage::blinkLed);
    // Attached last: from here on the console may call the page, and every switch, the text and
    // the server exist by now. The forward sink needs the server that buildForwardFrame() made.
    console.debugView.attach(*this);
    console.debugSink.attach(*this);
    console.link.setDebugSink(this);
    console.forwardSink.attach(*sckNetForward);
}

DebugPage::~DebugPage()
{
    // Undone in the reverse order of the constructor. The child widgets and the server are deleted
    // only after this body, by the base class, so the server is still valid here and nothing can
    // reach the page once its parts go.
    console.forwardSink.detach(*sckNetForward);
    console.link.setDebugSink(nullptr);
    console.debugSink.detach(*this);
    console.debugView.detach(*this);
}

QCheckBox *DebugPage::addCheck(const QString &name, const QString &caption, bool ticked)
{
    // The page is only the first parent; adding the box to a row's layout moves it under that row.
    // The same holds for addButton().
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setChecked(ticked);
    return box;
}

QPushButton *DebugPage::addButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    return button;
}

QWidget *DebugPage::buildSwitches()
{
    auto *row = new QWidget(this);
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    // Debugging starts switched off, so sent commands are not echoed at first even though "Show
    // send CMD" starts ticked; echoSentCommands() wants both.
    chkDBGEnableDbg =
        addCheck(QStringLiteral("chkDBGEnableDbg"), QStringLiteral("Enable Debug"), false);
    chkDBGAnalyze =
        addCheck(QStringLiteral("chkDBGAnalyze"), QStringLiteral("Enable Analyze"), true);
    chkDBGShowSend =
        addCheck(QStringLiteral("chkDBGShowSend"), QStringLiteral("Show send CMD"), true);
    chkDBGAddTime =
        addCheck(QStringLiteral("chkDBGAddTime"), QStringLiteral("Add line time"), false);
    chkDBGEnableFilter =
        addCheck(QStringLiteral("chkDBGEnableFilter"), QStringLiteral("Enable Filter"), true);
    grid->addWidget(chkDBGEnableDbg, 0, 0);
    grid->addWidget(chkDBGAnalyze, 1, 0);
    grid->addWidget(chkDBGShowSend, 0, 1);
    grid->addWidget(chkDBGAddTime, 1, 1);
    grid->addWidget(chkDBGEnableFilter, 0, 2);

    auto *mode = new QGroupBox(QStringLiteral("Filter Mode"), row);
    auto *modeRow = new QHBoxLayout(mode);
    optDBGFilterNormal = new QRadioButton(QStringLiteral("Normal"), mode);
    optDBGFilterNormal->setObjectName(QStringLiteral("optDBGFilter0"));
    optDBGFilterInvert = new QRadioButton(QStringLiteral("Invert"), mode);
    optDBGFilterInvert->setObjectName(QStringLiteral("optDBGFilter1"));
    // The two buttons share the group box as parent, which makes them exclusive, so filterMode()
    // needs to look at Invert alone.
    optDBGFilterNormal->setChecked(true);
    modeRow->addWidget(optDBGFilterNormal);
    modeRow->addWidget(optDBGFilterInvert);
    grid->addWidget(mode, 0, 3, 2, 1);

    txtDBGFilter = new AutoCombo(row);
    txtDBGFilter->setObjectName(QStringLiteral("txtDBGFilter"));
    txtDBGFilter->setText(SettingsKeys::History::DebugFilterDefault);
    txtDBGFilter->INIT(SettingsKeys::History::DebugFilterSection);
    auto *setFilter = addButton(QStringLiteral("cmdDBGFilter"), QStringLiteral("Set Filter"));
    connect(setFilter, &QPushButton::clicked, this, &DebugPage::applyDebugFilter);
    txtDBGFilter->setMinimumWidth(280);
    grid->addWidget(txtDBGFilter, 1, 2);
    grid->addWidget(setFilter, 1, 4);

    grid->addWidget(new QLabel(QStringLiteral("Max lines"), row), 0, 5);
    txtDBGMaxLines = new QLineEdit(QStringLiteral("2000"), row);
    txtDBGMaxLines->setObjectName(QStringLiteral("txtDBGMaxLines"));
    // Four characters keep a typed number at 9999 or less. The field has no validator, and
    // maxLinesText() passes the text on as typed.
    txtDBGMaxLines->setMaxLength(4);
    txtDBGMaxLines->setMaximumWidth(60);
    grid->addWidget(txtDBGMaxLines, 0, 6);
    lblDBGLineCount = new QLabel(QStringLiteral("0"), row);
    lblDBGLineCount->setObjectName(QStringLiteral("lblDBGLineCount"));
    // The count changes with every echoed line; at a fixed size its new text relays out nothing.
    lblDBGLineCount->setFixedSize(
        lblDBGLineCount->fontMetrics().horizontalAdvance(QStringLiteral("0000000")),
        lblDBGLineCount->sizeHint().height());
    grid->addWidget(lblDBGLineCount, 1, 6);
    auto *clearBuffer = addButton(QStringLiteral("cmdClearBuffer"), QStringLiteral("Clear Buffer"));
    connect(clearBuffer, &QPushButton::clicked, this, &DebugPage::cmdClearBuffer_Click);
    grid->addWidget(clearBuffer, 1, 5);
    return row;
}

QWidget *DebugPage::buildCommandRow()
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    txtDBGSend = new QLineEdit(row);
    txtDBGSend->setObjectName(QStringLiteral("txtDBGSend"));
    line->addWidget(txtDBGSend, 1);
    cmdSEND = addButton(QStringLiteral("cmdSEND"), QStringLiteral("SEND"));
    connect(cmdSEND, &QPushButton::clicked, this, &DebugPage::cmdSEND_Click);
    // Typing a command makes SEND the button that Enter presses.
    connect(txtDBGSend, &QLineEdit::textChanged, cmdSEND, [this] { cmdSEND->setDefault(true); });
    connect(txtDBGSend, &QLineEdit::returnPressed, cmdSEND, &QPushButton::click);
    // Each entry gives a button's object name, caption and handler; the order here is the order in
    // the row, between SEND and "Write From file".
    const std::array<std::tuple<QString, QString, void (DebugPage::*)()>, 4> actions{{
        {QStringLiteral("cmdDBGAnalyze"), QStringLiteral("Analyze"),
         &DebugPage::cmdDBGAnalyze_Click},
        {QStringLiteral("cmdDBGBinary"), QStringLiteral("Binary"), &DebugPage::cmdDBGBinary_Click},
        {QStringLiteral("cmdDBGSearch"), QStringLiteral("Search"), &DebugPage::cmdDBGSearch_Click},
        {QStringLiteral("cmdDBGSaveFile"), QStringLiteral("Save To File"),
         &DebugPage::cmdDBGSaveFile_Click},
    }};
    line->addWidget(cmdSEND);
    for (const auto &[name, caption, handler] : actions) {
        QPushButton *button = addButton(name, caption);
        connect(button, &QPushButton::clicked, this, handler);
        line->addWidget(button);
    }
    QPushButton *fromFile =
        addButton(QStringLiteral("cmdWriteFromFile0"), QStringLiteral("Write From file"));
    // Signal to signal: the page itself does nothing on this click but pass it on.
    connect(fromFile, &QPushButton::clicked, this, &DebugPage::writeFromFile);
    line->addWidget(fromFile);
    return row;
}

QWidget *DebugPage::buildForwardFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Net forwarding"), this);
    auto *line = new QHBoxLayout(frame);
    line->addWidget(new QLabel(QStringLiteral("Listen Port"), frame));
    txtDBGPort = new QLineEdit(frame);
    txtDBGPort->setObjectName(QStringLiteral("txtDBGPort"));
    txtDBGPort->setMaxLength(6);
    txtDBGPort->setMaximumWidth(80);
    line->addWidget(txtDBGPort);
    cmdDBGListenStart = addButton(QStringLiteral("cmdDBGListenStart"), QStringLiteral("Start"));
    connect(cmdDBGListenStart, &QPushButton::clicked, this, &DebugPage::cmdDBGListenStart_Click);
    line->addWidget(cmdDBGListenStart);
    shpDBG_LED = new QFrame(frame);
    shpDBG_LED->setObjectName(QStringLiteral("shpDBG_LED"));
    shpDBG_LED->setFixedSize(LedSize, LedSize);
    shpDBG_LED->setAutoFillBackground(true);
    shpDBG_LED->setStyleSheet(QStringLiteral("background-color: %1;").arg(LedColour.name()));
    shpDBG_LED->hide();
    line->addWidget(shpDBG_LED);
    line->addStretch(1);

    sckNetForward = new NetForwardServer(console.link, this);
    sckNetForward->setAllowedPeers(allowedPeers());
    // The server gets a function and not a value, so whenever it asks it sees the port box as it
    // stands then.
    sckNetForward->setPortSource([this] { return txtDBGPort->text(); });
    connect(sckNetForward, &NetForwardServer::note, this, &DebugPage::note);
    connect(sckNetForward, &NetForwardServer::clientChanged, this,
            &DebugPage::forwardClientChanged);
    // The server has ended by itself here, so the page must be put back to its stopped state, or
    // the next click on the button would count as a stop.
    connect(sckNetForward, &NetForwardServer::stoppedByError, this, [this](const QString &text) {
        note(text);
        showStopped();
    });
    return frame;
}

void DebugPage::applyDebugFilter()
{
    // The box's text takes effect even when it is empty. Writing the history before the second
    // INIT lets the reloaded list take in the new entry.
    console.g_DBG_Filter = txtDBGFilter->text();
    txtDBGFilter->WriteToReg();
    txtDBGFilter->INIT(SettingsKeys::History::DebugFilterSection);
}

// The link refuses CR and NUL itself; an LF would split the line at the gateway too.
void DebugPage::cmdSEND_Click()
{
    const QString line = txtDBGSend->text();
    if (line.contains(QLatin1Char('\n'))) {
        note(QStringLiteral("Command not sent, it holds an LF."));
        return;
    }
    console.link.SendCommand(line, false);
}

void DebugPage::cmdDBGAnalyze_Click()
{
    console.link.AnalyzeCmd(txtDBGSend->text(), true);
}

void DebugPage::cmdDBGBinary_Click()
{
    // A line that yields no bytes is dropped without a message.
    if (const std::optional<QByteArray> bytes = BinaryLine::bytes(txtDBGSend->text())) {
        console.link.writeRaw(*bytes);
    }
}

void DebugPage::cmdClearBuffer_Click()
{
    clear();
    // Clearing the text leaves the label alone, so the count shown is reset separately.
    showLineCount(0);
}

void DebugPage::cmdDBGSearch_Click()
{
    const QString text = txtDBGSend->text();
    // A new search text starts at the top; the same text goes on from where the last hit left off.
    if (text != m_lastSearch) {
        m_searchPosition = 0;
        m_lastSearch = text;
    }
    const int found = txtBuf->findFrom(text, m_searchPosition);
    if (found < 0) {
        // After a miss the position and the remembered text are reset, so the next click searches
        // from the top again. An empty search text also ends up here.
        m_searchPosition = 0;
        m_lastSearch.clear();
        return;
    }
    // One past the start of the hit, not past its end, so overlapping hits are found: "aa" in
    // "aaa" is found at 0 and then at 1.
    m_searchPosition = found + 1;
    txtBuf->setFocus();
}

void DebugPage::cmdDBGSaveFile_Click()
{
    // The dialog's own overwrite question is turned off because saveToFile() asks it, which also
    // covers callers that come with a name of their own.
    const QString name = QFileDialog::getSaveFileName(
        this, QString(), QString(), QStringLiteral("Rich Text Format (*.rtf);;Text File (*.txt)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty()) {
        saveToFile(name);
    }
}

void DebugPage::saveToFile(const QString &name)
{
    if (QFileInfo::exists(name) &&
        console.prompter->ask(
            name + QStringLiteral("  already exists.\r\nDo you want to replace it?"), QString(),
            Prompter::Icon::Warning, Prompter::Yes | Prompter::No, Prompter::No) != Prompter::Yes) {
        return;
    }
    // Only the last three characters decide, in any letter case: "log.Rtf" gives "RTF". The filter
    // picked in the dialog plays no part and no ending is added, so a name without a known one is
    // turned down before any file is opened.
    const QString ending = name.right(3).toUpper();
    QByteArray bytes;
    if (ending == u"RTF") {
        bytes = txtBuf->richText();
    } else if (ending == u"TXT") {
        // Written as Latin-1, one byte for each character.
        bytes = txtBuf->plainTextCrLf().toLatin1();
    } else {
        console.prompter->tell(QStringLiteral("File format is not known!!"), InfoTitle);
        return;
    }
    // The log may hold what the gateway was sent, so only its owner may read it.
    QSaveFile file(name);
    // The order matters: the permissions are set before the first byte is written, so the log is
    // never in a file that others can read. The chain stops at the first failure; without a commit
    // QSaveFile drops its temporary file and an existing target stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(OwnerOnly::FileAccess) &&
                         file.write(bytes) == bytes.size() && WholeFile::commit(file);
    if (!written) {
        console.prompter->tell(QStringLiteral("Error export file !"), QStringLiteral("err"),
                               Prompter::Icon::Critical);
    }
}

void DebugPage::cmdDBGListenStart_Click()
{
    // One button does both jobs, and m_serving tells which.
    if (m_serving) {
        sckNetForward->stop();
        showStopped();
        return;
    }
    startListening();
}

void DebugPage::startListening()
{
    const std::optional<quint16> port = NetForwardServer::portOf(txtDBGPort->text());
    if (!port) {
        console.prompter->tell(QStringLiteral("Invalid Port number !"), InfoTitle);
        return;
    }
    // The page turns to its serving state only after a successful start; a bad port or a failed
    // start leaves the button and the indicator as they were.
    if (!sckNetForward->start(*port)) {
        console.prompter->tell(sckNetForward->errorString(),
                               QStringLiteral("ERR: %1").arg(sckNetForward->errorNumber()));
        return;
    }
    m_serving = true;
    cmdDBGListenStart->setText(QStringLiteral("Stop"));
    shpDBG_LED->show();
}

void DebugPage::showStopped()
{
    tmrDBGLED.stop();
    // blinkLed() flips the flag before it paints, so starting from false always ends lit. The
    // indicator is then hidden in its own colour and is ready for the next start.
    m_ledLit = false;
    blinkLed();
    shpDBG_LED->hide();
    m_serving = false;
    cmdDBGListenStart->setText(QStringLiteral("Strat"));
}

void DebugPage::forwardClientChanged(bool connected)
{
    if (connected) {
        // A steady indicator means listening, a blinking one means a client is connected.
        tmrDBGLED.start();
        return;
    }
    // Stopped mid-blink, the indicator shows its own colour again.
    tmrDBGLED.stop();
    m_ledLit = false;
    blinkLed();
}

void DebugPage::blinkLed()
{
    m_ledLit = !m_ledLit;
    // The dark phase is painted in the window's colour instead of hiding the frame, so the row
    // does not shift with each blink.
    const QColor shown = m_ledLit ? LedColour : palette().color(QPalette::Window);
    shpDBG_LED->setStyleSheet(QStringLiteral("background-color: %1;").arg(shown.name()));
}

bool DebugPage::enableDebug() const
{
    return chkDBGEnableDbg->isChecked();
}

bool DebugPage::enableFilter() const
{
    return chkDBGEnableFilter->isChecked();
}

bool DebugPage::enableAnalyze() const
{
    return chkDBGAnalyze->isChecked();
}

bool DebugPage::addLineTime() const
{
    return chkDBGAddTime->isChecked();
}

DebugView::FilterMode DebugPage::filterMode() const
{
    return optDBGFilterInvert->isChecked() ? FilterMode::Invert : FilterMode::Normal;
}

QString DebugPage::maxLinesText() const
{
    return txtDBGMaxLines->text();
}

int DebugPage::lineCount() const
{
    return txtBuf->lineCount();
}

void DebugPage::clear()
{
    txtBuf->clearAll();
}

void DebugPage::showLineCount(int count)
{
    lblDBGLineCount->setNum(count);
}

void DebugPage::append(const QString &text, quint32 colour)
{
    txtBuf->appendRun(text, colour);
}

bool DebugPage::echoSentCommands() const
{
    return chkDBGShowSend->isChecked() && chkDBGEnableDbg->isChecked();
}

void DebugPage::note(const QString &text)
{
    // The CR LF ends the line, so text appended next starts on a new one.
    txtBuf->appendRun(text + QStringLiteral("\r\n"), NoteColour);
}
