#pragma once

#include "link/DebugSink.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A debug page that shows nothing and keeps what the link hands it. Its echo of sent commands
// is off until a test turns it on; from then on `lines` holds every command the link was asked
// to send, in order.
class RecordingDebugSink : public DebugSink
{
public:
    bool echoSentCommands() const override { return echo; }
    bool addLineTime() const override { return lineTime; }
    void append(const QString &text, quint32 colour) override;
    void note(const QString &text) override { notes << text; }

    bool echo = false;
    bool lineTime = false;
    // Each text as it came, with its CR LF, and its colour.
    QList<QPair<QString, quint32>> appended;
    // Each text without its CR LF.
    QStringList lines;
    QStringList notes;
};
