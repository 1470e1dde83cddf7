#pragma once

#include "link/ConfigAnswers.h"
#include "link/LikePattern.h"
#include "link/LineConsumer.h"
#include "link/LiveStateAnswers.h"

#include <QList>
#include <QString>

class Console;

// Every protocol line the console gets (received, fed back by the write pump
// after its acknowledgement, or typed on the debug page) goes through here in a
// fixed order: the receiving notice, forwarding to the network-forward client,
// the echo into the debug view, the "Enable Analyze" switch, the markers, the
// read acknowledgement, the command-file and backup acknowledgement, and the
// dispatch of the command word to its answer branch.
// It keeps nothing of a line once the line is done. A line it cannot read ends
// quietly where the failure arises; the next line is parsed as usual.
class AnswerParser : public LineConsumer
{
public:
    explicit AnswerParser(Console &console);

    // fShowInDBG lets the line be echoed into the debug view: the link's receive
    // handlers and the debug page pass true, the write pump false.
    void AnalyzeCmd(const QString &strLine, bool fShowInDBG);
    void analyzeLine(const QString &line, bool showInDebug) override
    {
        AnalyzeCmd(line, showInDebug);
    }

private:
    struct FilterWord
    {
        QString word;
        LikePattern pattern;
    };

    void noteReceiving(const QString &line);
    void forward(const QString &line);
    void echo(const QString &line, bool showInDebug);
    bool hiddenByFilter(const QString &line);
    bool matchesFilterWord(const FilterWord &filter, const QString &line) const;
    void print(const QString &line);
    bool analyzeEnabled() const;
    void acknowledgeRead(const QString &line);
    bool acknowledgeFileOrBackup(const QString &line);
    void dispatch(const QString &word, const QString &data);

    Console &m_console;
    ConfigAnswers m_config;
    LiveStateAnswers m_liveState;
    // The debug filter as last split, so a line does not split it again.
    QString m_filterText;
    QList<FilterWord> m_filterWords;
};
