// Random bytes as a command file and a command pattern through the command-file loader in each
// of its modes. Whatever it queues holds no line end and no NUL, and a pattern never queues more
// than a load may generate.
#include "link/CommandFileLoader.h"
#include "link/DebugSink.h"
#include "link/Prompter.h"
#include "model/ItemTable.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class SilentPrompter : public Prompter
{
public:
    Button ask(const QString &, const QString &, Icon, int, Button defaultButton) override
    {
        return defaultButton;
    }
};

// The first line of the input, cut at '|', gives head, Starts, Ends, Steps and tail.
CommandPattern patternOf(const QByteArray &line)
{
    const QList<QByteArray> parts = line.split('|');
    const auto part = [&parts](int i) { return QString::fromLatin1(parts.value(i)); };
    CommandPattern pattern;
    pattern.head = part(0);
    for (int i = 0; i < CommandPattern::Indexes; ++i) {
        pattern.start[i] = part(1 + i);
        pattern.end[i] = part(4 + i);
        pattern.step[i] = part(7 + i);
    }
    pattern.tail = part(10);
    return pattern;
}

bool sound(const ItemTable &queue, int mode)
{
    if (queue.Count != queue.Items.size())
        return false;
    if (mode >= CommandFileLoader::PatternOnly && queue.Count > CommandFileLoader::MaxGenerated)
        return false;
    for (const ItemRec &rec : queue.Items) {
        const QString &command = rec.Command();
        if (command.contains(u'\r') || command.contains(u'\n') || command.contains(QChar(0)))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 4;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype firstEnd = bytes.indexOf('\n');
    const CommandPattern pattern = patternOf(bytes.left(firstEnd < 0 ? bytes.size() : firstEnd));
    QBuffer file(&bytes);
    SilentPrompter prompter;
    NoDebugSink debug;
    ItemTable queue;
    bool reset = false;
    CommandFileLoader(prompter, debug)
        .LoadCMDFile(queue, mode, QStringLiteral("OK"), pattern, file, reset);
    if (!sound(queue, mode))
        std::abort();
    return 0;
}
