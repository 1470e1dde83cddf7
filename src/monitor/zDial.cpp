/*
 * Sends keypad keys and whole numbers to a chosen port and plays their tones. A number is split
 * into segments in which digits and pauses alternate: Dial sends the digits, tmrProgres waits for
 * the link flags, waitEnded starts the pause, and tmrPauseSend_Timer sends the next digits. Tones
 * run in their own queue, one at a time with a silence after each. A key waits for its tone before
 * it is sent, while a number is sent first. The keypad, dial buttons and port box stay locked
 * until the work is over.
 */
#include "monitor/zDial.h"

#include "link/Console.h"
#include "model/AppPaths.h"
#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"
#include "monitor/TonePlayer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int PortCount = 32;
// The wait ends on the first tick that finds the bar at 99 or more. At one step a tick that is the
// 100th tick, so an unanswered command takes 100 times waitTick.
constexpr int WaitEnd = 99;
constexpr int ButtonWidth = 52;
const QString Keypad = QStringLiteral("123A456B789C*0#D");

} // namespace

zDial::zDial(Console &console, TonePlayer &tones, QWidget *parent)
    : QWidget(parent), console(console), tones(tones)
{
    setObjectName(QStringLiteral("zDial"));
    setFixedSize(393, 262);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildKeypad());
    layout->addWidget(buildNumbers(), 1);
    connect(&tmrProgres, &QTimer::timeout, this, &zDial::tmrProgres_Timer);
    tmrPauseSend.setSingleShot(true);
    connect(&tmrPauseSend, &QTimer::timeout, this, &zDial::tmrPauseSend_Timer);
    tmrSilence.setSingleShot(true);
    tmrSilence.setInterval(ToneSilence);
    connect(&tmrSilence, &QTimer::timeout, this, &zDial::silenceEnded);
    // The stored numbers go into line edits that buildNumbers creates, so this has to come after
    // it.
    loadStoredNumbers();
}

QWidget *zDial::buildKeypad()
{
    auto *pad = new QWidget(this);
    auto *grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    cmbPortNum = new QComboBox(pad);
    cmbPortNum->setObjectName(QStringLiteral("cmbPortNum"));
    for (int port = 1; port <= PortCount; ++port) {
        cmbPortNum->addItem(QStringLiteral("Port %1").arg(port));
    }
    grid->addWidget(cmbPortNum, 0, 0, 1, 4);
    for (qsizetype i = 0; i < Keypad.size(); ++i) {
        const QChar ch = Keypad.at(i);
        auto *key = new QPushButton(QString(ch), pad);
        // The name carries the character code, as in "ucNumber49" for the key "1".
        key->setObjectName(QStringLiteral("ucNumber%1").arg(ch.unicode()));
        key->setFixedSize(36, 32);
        // pressed fires as the key goes down, so the tone does not wait for the release.
        connect(key, &QPushButton::pressed, this, [this, ch] { keyPressed(ch); });
        grid->addWidget(key, 1 + static_cast<int>(i / 4), static_cast<int>(i % 4));
        ucNumber.append(key);
    }
    return pad;
}

QWidget *zDial::buildNumbers()
{
    auto *side = new QWidget(this);
    auto *grid = new QGridLayout(side);
    grid->setContentsMargins(0, 0, 0, 0);
    txtDial = new QLineEdit(side);
    txtDial->setObjectName(QStringLiteral("txtDial"));
    txtDial->setMaxLength(NumberLength);
    grid->addWidget(txtDial, 0, 0);
    grid->setColumnStretch(0, 1);
    // One more dial button than there are stored numbers: button 0 belongs to txtDial, and button
    // j to stored number j - 1 in the same row.
    for (int j = 0; j <= StoredCount; ++j) {
        auto *dial = new QPushButton(QStringLiteral("Dial"), side);
        dial->setObjectName(QStringLiteral("cmdDial%1").arg(j));
        dial->setFixedWidth(ButtonWidth);
        connect(dial, &QPushButton::clicked, this, [this, j] { cmdDial_Click(j); });
        grid->addWidget(dial, j, 1);
        cmdDial.append(dial);
    }
    for (int j = 0; j < StoredCount; ++j) {
        txtStorNumber[j] = new QLineEdit(side);
        txtStorNumber[j]->setObjectName(QStringLiteral("txtStorNumber%1").arg(j));
        txtStorNumber[j]->setMaxLength(NumberLength);
        grid->addWidget(txtStorNumber[j], j + 1, 0);
        auto *store = new QPushButton(QStringLiteral("Store"), side);
        store->setObjectName(QStringLiteral("cmdStorNumber%1").arg(j));
        store->setFixedWidth(ButtonWidth);
        connect(store, &QPushButton::clicked, this, [this, j] { cmdStorNumber_Click(j); });
        grid->addWidget(store, j + 1, 2);
    }
    txtDTMF = new QLineEdit(side);
    txtDTMF->setObjectName(QStringLiteral("txtDTMF"));
    txtDTMF->setReadOnly(true);
    QFont terminal(QStringLiteral("Terminal"));
    terminal.setStyleHint(QFont::Monospace);
    txtDTMF->setFont(terminal);
    grid->addWidget(txtDTMF, StoredCount + 1, 0, 1, 3);
    prStatus = new QProgressBar(side);
    prStatus->setObjectName(QStringLiteral("prStatus"));
    prStatus->setRange(0, 100);
    prStatus->setValue(0);
    prStatus->setTextVisible(false);
    grid->addWidget(prStatus, StoredCount + 2, 0, 1, 2);
    auto *exit = new QPushButton(QStringLiteral("Close"), side);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setFixedWidth(ButtonWidth);
    connect(exit, &QPushButton::clicked, this, &zDial::cmdExit_Click);
    grid->addWidget(exit, StoredCount + 2, 2);
    return side;
}

void zDial::setTimings(int newWaitTick, int newPauseUnit)
{
    // Running timers keep their interval. The new values count from the next StartProgress and the
    // next pause.
    waitTick = newWaitTick;
    pauseUnit = newPauseUnit;
}

void zDial::showEvent(QShowEvent *event)
{
    // Each showing reads the file again, so a number typed but not stored is replaced.
    loadStoredNumbers();
    QWidget::showEvent(event);
}

// A hand-edited number that is too long or would change the command's shape is not taken.
void zDial::loadStoredNumbers()
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    for (int j = 0; j < StoredCount; ++j) {
        const QString stored = settings.ReadValue(
            SettingsKeys::DTMF::Section, SettingsKeys::DTMF::NumberPrefix + QString::number(j));
        txtStorNumber[j]->setText(refused(stored) ? QString() : stored);
    }
}

void zDial::SelectPort(const QString &numPort)
{
    cmbPortNum->setCurrentIndex(numPort.trimmed().toInt() - 1);
}

// Port n is board (n - 1) / 4 + 1, position (n - 1) % 4 + 1: port 6 is "22".
QString zDial::portKey() const
{
    // With no port selected the index is -1; max makes it 0, and the key becomes "11".
    const int index = std::max(cmbPortNum->currentIndex(), 0);
    return QString::number(index / 4 + 1) + QString::number(index % 4 + 1);
}

// A keypad key: a digit its own tone, "#" the pound tone, "*" and "A".."D" the star tone.
QString zDial::keyTone(QChar ch)
{
    const QString tone = digitTone(ch);
    return tone.isEmpty() ? QStringLiteral("TSTAR") : tone;
}

// Inside a dialled number only digits, "*" and "#" have a tone.
QString zDial::digitTone(QChar ch)
{
    if (ch.isDigit()) {
        return QStringLiteral("T") + ch;
    }
    if (ch == u'*') {
        return QStringLiteral("TSTAR");
    }
    return ch == u'#' ? QStringLiteral("TPOUND") : QString();
}

bool zDial::refused(const QString &number)
{
    // Commas separate the fields of the dial command, so "12,3" would add a field. Line ends and
    // the null character are refused too.
    static const QString breaking = QStringLiteral(",\r\n") + QChar(u'\0');
    return number.size() > NumberLength ||
           std::any_of(number.cbegin(), number.cend(),
                       [](QChar ch) { return breaking.contains(ch); });
}

// The key's tone first, then its command.
void zDial::keyPressed(QChar ch)
{
    DisableForm(false);
    queueTone(keyTone(ch), [this, ch] { sendKey(ch); });
}

void zDial::sendKey(QChar ch)
{
    // Marks the coming wait as a key's, so that waitEnded does not take it for the end of a
    // segment.
    keyWait = true;
    send(QString(ch));
    StartProgress();
}

void zDial::send(const QString &digits)
{
    LinkFlags &flags = console.data.Flags;
    // The flags are reset before the command goes out; otherwise the answer to an earlier one
    // would end this wait. Port 6 with "12" sends "C_TGN22,1,12,".
    flags.dialSending = true;
    flags.dialError = false;
    flags.dialEnd = false;
    lastSent = digits;
    console.link.SendCommand(QStringLiteral("C_TGN") + portKey() + QStringLiteral(",1,") + digits +
                             u',');
}

bool zDial::Dial(const QString &number)
{
    keyWait = false;
    send(number);
    StartProgress();
    if (number.isEmpty()) {
        return false;
    }
    for (const QChar ch : number) {
        // Characters without a tone are still part of the command sent above; they are only
        // silent.
        const QString tone = digitTone(ch);
        if (!tone.isEmpty()) {
            queueTone(tone);
        }
    }
    return true;
}

void zDial::cmdDial_Click(int index)
{
    const QString number = index == 0 ? txtDial->text() : txtStorNumber[index - 1]->text();
    if (refused(number)) {
        return;
    }
    // A pause left over from an earlier sequence must not fire into the new one.
    tmrPauseSend.stop();
    segments = DialSegments::split(number);
    currentSegment = 0;
    // An empty first entry means there is nothing to dial, so the method leaves before the form is
    // locked.
    if (segments.entries[0].isEmpty()) {
        return;
    }
    sequenceRunning = true;
    DisableForm(false);
    // With a leading pause, entry 0 is a length and not digits. An entry "3" with a pauseUnit of
    // 1000 waits 3000 ms, and the timer then dials entry 1.
    if (segments.leadingPause) {
        tmrPauseSend.start(segments.entries[0].toInt() * pauseUnit);
    } else {
        Dial(segments.entries[0]);
    }
}

void zDial::cmdStorNumber_Click(int index)
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    settings.WriteValue(SettingsKeys::DTMF::Section,
                        SettingsKeys::DTMF::NumberPrefix + QString::number(index),
                        txtStorNumber[index]->text());
}

// A pause still running is stopped too, and the tones still to come with what waits for them:
// no digits go out after the panel is closed.
void zDial::cmdExit_Click()
{
    tmrPauseSend.stop();
    dropTones();
    segments = DialSegments();
    sequenceRunning = false;
    DisableForm(true);
    EndProgress();
    txtDTMF->clear();
    // The signal comes last, when the timers are stopped and the form is free again, so the panel
    // is idle when it is next opened.
    emit exitRequested();
}

void zDial::StartProgress()
{
    tmrProgres.stop();
    // setProgressSpeed may have left the step at 10, so each wait sets it back to 1.
    progressStep = 1;
    prStatus->setValue(prStatus->minimum());
    tmrProgres.setInterval(waitTick);
    tmrProgres.start();
    DisableForm(false);
}

void zDial::EndProgress()
{
    prStatus->setValue(prStatus->minimum());
    tmrProgres.stop();
}

void zDial::setProgressSpeed(int speed)
{
    if (!tmrProgres.isActive()) {
        return;
    }
    // Runs the bar quickly to its end once an answer is in. From 31 it goes 41, 51 and so on to
    // 91, then 100, where the caller caps it, and the next tick closes the wait.
    progressStep = 10;
    tmrProgres.stop();
    tmrProgres.setInterval(speed);
    tmrProgres.start();
}

void zDial::DisableForm(bool fEnb)
{
    // fEnb is the enabled state itself: false locks the form and true frees it. The Store and
    // Close buttons are not touched, so a running sequence can be broken off.
    for (QPushButton *button : std::as_const(ucNumber)) {
        button->setEnabled(fEnb);
    }
    for (QPushButton *button : std::as_const(cmdDial)) {
        button->setEnabled(fEnb);
    }
    cmbPortNum->setEnabled(fEnb);
}

void zDial::tmrProgres_Timer()
{
    if (prStatus->value() < WaitEnd) {
        prStatus->setValue(std::min(prStatus->value() + progressStep, 100));
        const LinkFlags &flags = console.data.Flags;
        if (flags.dialEnd || flags.dialError) {
            setProgressSpeed(1);
        }
        return;
    }
    prStatus->setValue(prStatus->maximum());
    // The timer stops before the message is shown, so no further tick can come in while it is
    // open.
    tmrProgres.stop();
    const LinkFlags &flags = console.data.Flags;
    // No answer by the end of the wait counts as an error, just like dialError. Only digits
    // confirmed by dialEnd are added to txtDTMF.
    if (flags.dialError || !flags.dialEnd) {
        console.prompter->tell(QStringLiteral("Error send number!!"), QStringLiteral("DTMF"));
    } else {
        txtDTMF->setText(txtDTMF->text() + lastSent);
    }
    waitEnded();
}

// A key's wait never moves a number's sequence on.
void zDial::waitEnded()
{
    // A key's wait, or one outside a sequence, ends here. The form is freed only if no sequence is
    // still running.
    if (keyWait || !sequenceRunning) {
        keyWait = false;
        if (!sequenceRunning) {
            DisableForm(true);
        }
        return;
    }
    // Steps from digits to the pause after them. For the entries "12", "3", "45" this moves from 0
    // to 1 and waits 3 units; tmrPauseSend_Timer then moves to 2 and dials "45".
    ++currentSegment;
    if (currentSegment < DialSegments::EntryCount && !segments.entries[currentSegment].isEmpty()) {
        tmrPauseSend.start(segments.entries[currentSegment].toInt() * pauseUnit);
        return;
    }
    sequenceOver();
}

void zDial::tmrPauseSend_Timer()
{
    ++currentSegment;
    // The bound is tested first, so a sequence that fills all entries never reads past them. An
    // empty entry marks an earlier end.
    if (currentSegment < DialSegments::EntryCount && !segments.entries[currentSegment].isEmpty()) {
        Dial(segments.entries[currentSegment]);
        return;
    }
    sequenceOver();
}

void zDial::sequenceOver()
{
    tmrPauseSend.stop();
    sequenceRunning = false;
    DisableForm(true);
}

// The tone being played still reports its end; that report belongs to no queue any more.
void zDial::dropTones()
{
    toneQueue.clear();
    tmrSilence.stop();
    afterSilence = nullptr;
    tonePlaying = false;
    // A tone started in round 4 finds 5 here when it reports, and its callback does nothing.
    ++toneRound;
}

void zDial::queueTone(const QString &tone, std::function<void()> then)
{
    toneQueue.append({tone, std::move(then)});
    // Starts the queue only when it is at rest. During a tone or its silence, toneDone or
    // silenceEnded gets to the new entry.
    if (!tonePlaying && !tmrSilence.isActive()) {
        playNextTone();
    }
}

void zDial::playNextTone()
{
    if (toneQueue.isEmpty()) {
        return;
    }
    tonePlaying = true;
    // The entry stays at the front until toneDone removes it. The round is copied into the
    // callback, so that it can be compared with the current one.
    tones.play(toneQueue.front().tone, [this, round = toneRound](bool played) {
        if (round == toneRound) {
            toneDone(played);
        }
    });
}

// A tone that was heard is followed by its silence, and what waits for the tone comes after
// that; a tone that could not be played holds nothing up.
void zDial::toneDone(bool played)
{
    tonePlaying = false;
    // Taken off the queue before its follow-up runs, since that code may change the queue itself.
    ToneStep step = toneQueue.takeFirst();
    if (played) {
        afterSilence = std::move(step.then);
        tmrSilence.start();
        return;
    }
    if (step.then) {
        step.then();
    }
    playNextTone();
}

void zDial::silenceEnded()
{
    // exchange empties afterSilence before the call, so the follow-up runs once and may safely set
    // a new state.
    if (std::function<void()> then = std::exchange(afterSilence, nullptr)) {
        then();
    }
    playNextTone();
}
