#pragma once

#include "link/CommandPattern.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class DebugSink;
class Prompter;
class QIODevice;
struct ItemTable;

// Turns a command file, a command pattern, or both combined, into write-queue entries, and sets
// the text that acknowledges them. It sends nothing and starts no job; the caller compares the
// queue's Count with what it had before. A file that cannot be opened, cannot be read to its end
// or holds a NUL byte queues nothing, and the debug view says why and at which line; so does a
// pattern that fails.
class CommandFileLoader
{
public:
    enum Mode
    {
        Nothing = 0,
        FileOnly = 1,
        PatternOnly = 2,
        Combined = 3,
    };
    // The most commands one pattern may generate (with or without a file).
    static constexpr int MaxGenerated = 301;

    inline static const QString NoFile = QStringLiteral("No file to write!.");
    inline static const QString NoFileTitle = QStringLiteral("no file");
    // What a caller tells when a load queued nothing.
    inline static const QString NoData = QStringLiteral("No data to write!.");
    inline static const QString NoDataTitle = QStringLiteral("no data");

    CommandFileLoader(Prompter &prompter, DebugSink &debug);

    // Appends the entries of nMode to queue (Items and Count only). In file mode bResetAfter
    // reports whether the last line mentioning "PRT", "BCH" or "ISD" asks for a reset after the
    // restore (a file with none, or that queues nothing, leaves it as it was); other modes leave
    // it alone.
    void LoadCMDFile(ItemTable &queue, int nMode, const QString &sResponse,
                     const CommandPattern &pattern, const QString &sPath, bool &bResetAfter);
    // The same over a device the caller supplies in place of the file at a path; it is opened
    // for reading when it is not open yet.
    void LoadCMDFile(ItemTable &queue, int nMode, const QString &sResponse,
                     const CommandPattern &pattern, QIODevice &file, bool &bResetAfter);

    // The end value of an index with its one-character prefix or suffix; nothing for an empty
    // token or a value beyond 16 bits.
    static std::optional<qint16> SplitIndexToken(const QString &sToken, QString &sPrefix,
                                                 QString &sSuffix);

private:
    bool hasPath(int nMode, const QString &sPath);
    void load(ItemTable &queue, int nMode, const CommandPattern &pattern, QIODevice *file,
              bool &bResetAfter);
    void loadFile(ItemTable &queue, QIODevice &file, bool &bResetAfter);
    void loadPattern(ItemTable &queue, const CommandPattern &pattern);
    void loadCombined(ItemTable &queue, const CommandPattern &pattern, QIODevice &file);
    std::optional<QStringList> combinedLines(QIODevice &file);
    bool openFile(QIODevice &file);
    void note(const QString &text);

    Prompter &prompter;
    DebugSink &debug;
};
