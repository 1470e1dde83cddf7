#pragma once

#include <QString>
#include <QtGlobal>

// What the link and the answer parser need of the debug page: its switches and
// its text view. The page implements it; without one nothing is echoed.
class DebugSink
{
public:
    virtual ~DebugSink() = default;

    // "Show send CMD" and "Enable Debug" are both ticked.
    virtual bool echoSentCommands() const = 0;
    // "Add line time" is ticked.
    virtual bool addLineTime() const = 0;
    // Appends text, in the given colour (0xAARRGGBB), behind the last character of the view.
    virtual void append(const QString &text, quint32 colour) = 0;
    // A remark of the console itself (a refused command, dropped input).
    virtual void note(const QString &text) = 0;
};

// No debug page: nothing is echoed, remarks go nowhere.
class NoDebugSink final : public DebugSink
{
public:
    bool echoSentCommands() const override { return false; }
    bool addLineTime() const override { return false; }
    void append(const QString &, quint32) override {}
    void note(const QString &) override {}
};
