#pragma once

#include <QString>
#include <QtGlobal>

// What the answer parser needs of the debug page to echo received lines: its
// switches, its "Max lines" box, its line-count label and its text box. The page
// implements it; without one nothing is echoed and every line is parsed.
class DebugView
{
public:
    enum class FilterMode
    {
        Normal,
        Invert
    };

    virtual ~DebugView() = default;

    virtual bool enableDebug() const = 0;   // "Enable Debug"
    virtual bool enableFilter() const = 0;  // "Enable Filter"
    virtual bool enableAnalyze() const = 0; // "Enable Analyze"
    virtual bool addLineTime() const = 0;   // "Add line time"
    // "Normal" hides the lines that match a filter word, "Invert" shows only those.
    virtual FilterMode filterMode() const = 0;
    virtual QString maxLinesText() const = 0; // the "Max lines" box as typed

    // The pieces of the box's text split at CR LF: 0 for an empty box, and the
    // empty piece behind a final CR LF counts.
    virtual int lineCount() const = 0;
    virtual void clear() = 0;
    virtual void showLineCount(int count) = 0;
    // Appends text, in the given colour (0xAARRGGBB, as a QRgb), behind the last
    // character of the box.
    virtual void append(const QString &text, quint32 colour) = 0;
    virtual void refresh() = 0;
};

// No debug page: nothing is echoed and every line is parsed.
class NoDebugView final : public DebugView
{
public:
    bool enableDebug() const override { return false; }
    bool enableFilter() const override { return false; }
    bool enableAnalyze() const override { return true; }
    bool addLineTime() const override { return false; }
    FilterMode filterMode() const override { return FilterMode::Normal; }
    QString maxLinesText() const override { return {}; }
    int lineCount() const override { return 0; }
    void clear() override {}
    void showLineCount(int) override {}
    void append(const QString &, quint32) override {}
    void refresh() override {}
};
