#include "link/AnswerParser.h"

#include "controls/common/BarMode.h"
#include "link/AnswerFields.h"
#include "link/BackupLineRule.h"
#include "link/BackupSink.h"
#include "link/Console.h"
#include "link/DebugTime.h"
#include "link/DebugView.h"
#include "link/ForwardSink.h"
#include "link/PinMask.h"
#include "link/StripJob.h"
#include "link/TimeSlotAnswers.h"
#include "model/NumberText.h"

namespace {

constexpr int FilterWordsTaken = 7;
constexpr quint32 EchoColour = 0xFFFFFF00; // yellow
constexpr int HurriedSpeed = 2;

// The filter text up to its eighth word: only seven words count, and a text cut
// there always splits, however many words it held. The first separator is
// looked for from the second character on, as the field split does.
QString firstFilterWords(const QString &filter)
{
    qsizetype from = 1;
    for (int i = 0; i < FilterWordsTaken; ++i) {
        const qsizetype separator = filter.indexOf(u'|', from);
        if (separator < 0) {
            break;
        }
        if (i == FilterWordsTaken - 1) {
            return filter.left(separator);
        }
        from = separator + 1;
    }
    return filter;
}

} // namespace

AnswerParser::AnswerParser(Console &console)
    : m_console(console), m_config(console), m_liveState(console)
{}

void AnswerParser::AnalyzeCmd(const QString &strLine, bool fShowInDBG)
{
    try {
        noteReceiving(strLine);
        forward(strLine);
        echo(strLine, fShowInDBG);
        if (!analyzeEnabled()) {
            return;
        }
        QString word;
        QString data;
        const bool marked = strLine.contains(u'#'); // one search spares most lines the three below
        if (marked && strLine.contains(u"OK#")) {
            m_console.cdrDownload.onConfirmation(strLine);
        } else if (marked && strLine.contains(u"END#")) {
            if (m_console.data.Flags.dialSending) {
                m_console.data.Flags.dialEnd = true;
            }
        } else if (marked && strLine.contains(u"ERROR#")) {
            if (m_console.data.Flags.dialSending) {
                m_console.data.Flags.dialError = true;
            }
        } else {
            word = strLine.left(AnswerFields::WordLength);
            data = strLine.mid(AnswerFields::WordLength, AnswerFields::MaxDataLength);
        }
        acknowledgeRead(strLine);
        if (acknowledgeFileOrBackup(strLine)) {
            dispatch(word, data);
        }
    } catch (...) {
        // A line that fails ends here, whatever it changed so far; the next one is parsed anew.
    }
}

// Given once per connection, on the first line that shows the gateway answering.
void AnswerParser::noteReceiving(const QString &line)
{
    if (m_console.g_Receiving) {
        return;
    }
    if (line.contains(u"MOD") || line.contains(u"ESN") || line.contains(u"SIM")) {
        m_console.g_Receiving = true;
        m_console.strip.run().setPanelText(QStringLiteral("Receiving Data..."),
                                           StripPanel::Connect);
    }
}

void AnswerParser::forward(const QString &line)
{
    if (m_console.forwardSink->clientConnected()) {
        m_console.forwardSink->forwardLine(line);
    }
}

void AnswerParser::echo(const QString &line, bool showInDebug)
{
    DebugView &view = *m_console.debugView;
    if (!view.enableDebug()) {
        return;
    }
    if (showInDebug && !(view.enableFilter() && hiddenByFilter(line))) {
        print(line);
    }
    view.refresh();
}

// "Normal" hides a line that matches a filter word, "Invert" hides every line
// that matches none. Seven items count, the end marker behind the last word
// and the empty items behind it included.
bool AnswerParser::hiddenByFilter(const QString &line)
{
    if (m_filterWords.isEmpty() || m_filterText != m_console.g_DBG_Filter) {
        m_filterText = m_console.g_DBG_Filter;
        m_filterWords.clear();
        const QStringList items =
            AnswerFields::splitString(firstFilterWords(m_filterText), QStringLiteral("|"));
        for (int i = 0; i < FilterWordsTaken; ++i) {
            m_filterWords.append({items[i], LikePattern(u'*' + items[i] + u'*')});
        }
    }
    const bool invert = m_console.debugView->filterMode() == DebugView::FilterMode::Invert;
    bool hide = false;
    for (const FilterWord &filter : m_filterWords) {
        if (!filter.word.isEmpty() && matchesFilterWord(filter, line)) {
            return !invert;
        }
        if (invert) {
            hide = true;
        }
    }
    return hide;
}

// A word that is no valid pattern is looked for as it stands, so a mistyped
// filter still filters and never stops a line.
bool AnswerParser::matchesFilterWord(const FilterWord &filter, const QString &line) const
{
    return filter.pattern.isValid() ? filter.pattern.matches(line) : line.contains(filter.word);
}

void AnswerParser::print(const QString &line)
{
    DebugView &view = *m_console.debugView;
    const int count = view.lineCount();
    view.showLineCount(count);
    if (NumberText::value(view.maxLinesText()) < count) {
        view.clear();
        view.showLineCount(1);
    }
    QString text = PinMask::masked(line) + QStringLiteral("\r\n");
    if (view.addLineTime()) {
        text.prepend(DebugTime::timeOfDay() + QStringLiteral(" > "));
    }
    view.append(text, EchoColour);
}

bool AnswerParser::analyzeEnabled() const
{
    return m_console.debugView->enableAnalyze();
}

// The request in flight counts as answered when its command without "R_"
// occurs anywhere in the line.
void AnswerParser::acknowledgeRead(const QString &line)
{
    CoolProgressRun &loading = m_console.loadingBar.run();
    CoolProgressRun &stats = m_console.statsBar.run();
    if (!loading.isVisible() && !stats.isVisible()) {
        return;
    }
    const ItemRec *entry = m_console.readQueue.current();
    if (!entry || !line.contains(entry->Command().mid(2, AnswerFields::MaxDataLength))) {
        return;
    }
    m_console.data.Flags.readAnswered = true;
    loading.setProgressSpeed(BarMode::Read, HurriedSpeed);
    stats.setProgressSpeed(BarMode::Read, HurriedSpeed);
}

// While a command-file job runs, a line holding the file's response text (any
// line when it has none) acknowledges the command in flight. While a backup
// runs, a line holding the answer word of the read in flight acknowledges it
// and goes to the backup file as the command that restores it. A restore opens
// no backup file; its commands are acknowledged by the result lines.
// False when the line must not be parsed further: it is the answer of a backup
// read that could not be turned into a backup line or written.
bool AnswerParser::acknowledgeFileOrBackup(const QString &line)
{
    StatusStripRun &strip = m_console.strip.run();
    const int mode = strip.g_FILE_LOAD;
    if (!strip.writeJobActive() ||
        (mode != StripJob::CommandFileMode && mode != StripJob::BackupMode)) {
        return true;
    }
    ItemTable &queue = m_console.writeQueue;
    if (mode == StripJob::BackupMode) {
        const ItemRec *entry = queue.current();
        if (!entry) {
            return true;
        }
        queue.ExpectedAnswer = QStringLiteral("A_") + entry->Command().mid(2, 3);
    }
    if (!queue.ExpectedAnswer.isEmpty() && !line.contains(queue.ExpectedAnswer)) {
        return true;
    }
    if (mode == StripJob::BackupMode) {
        BackupSink &backup = *m_console.backup;
        if (!backup.isOpen()) {
            return true;
        }
        const std::optional<QString> command = BackupLineRule::restoreCommand(line);
        if (!command || !backup.writeLine(*command)) {
            return false;
        }
    }
    m_console.link.raiseWriteResult(true);
    return true;
}

void AnswerParser::dispatch(const QString &word, const QString &data)
{
    if (word == u"A_CDR") {
        m_console.cdrDownload.onAnswer(data);
    } else if (ConfigAnswers::handles(word)) {
        m_config.handle(word, data);
    } else if (LiveStateAnswers::handles(word)) {
        m_liveState.handle(word, data);
    } else if (TimeSlotAnswers::handles(word)) {
        TimeSlotAnswers(m_console).handle(word, data);
    }
}
