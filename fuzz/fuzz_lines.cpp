// Random bytes, cut into random chunks, through the line cutter, splitString and the
// whole answer parser, with the parser's data record and queues live. The quick ways of cutting
// fields (into a reused list) and of reading digits must give what the general ones give.
#include "link/AnswerFields.h"
#include "link/Console.h"
#include "link/LineCutter.h"
#include "model/NumberText.h"

#include <QCoreApplication>
#include <QDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
Console *console = nullptr;
AnswerFields *reused = nullptr;

void compareFastPaths(const QString &line)
{
    const QStringList fields = AnswerFields::splitString(line, QStringLiteral(","));
    if (reused->split(line, u",") != fields) {
        std::abort();
    }
    for (const QString &field : fields) {
        const std::optional<QString> plain = NumberText::plainDigits(field);
        if (plain && *plain != NumberText::plain(NumberText::value(field))) {
            std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    console = new Console;
    reused = new AnswerFields;
    // A call-record download runs, so its count, record and confirmation rules take the lines.
    console->data.CDRDatabasePath = QDir::temp().filePath(QStringLiteral("fuzz-cdr.db"));
    console->cdrDownload.StartCDRDownload();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    LineCutter cutter;
    std::size_t at = 0;
    while (at < size) {
        // The first byte of each chunk chooses the chunk's length.
        const std::size_t length = std::min<std::size_t>(1 + data[at] % 97, size - at);
        const QByteArray chunk(reinterpret_cast<const char *>(data + at), qsizetype(length));
        cutter.feed(chunk, [](const QString &line) {
            compareFastPaths(line);
            AnswerFields::getIndexs(line.left(12));
            console->link.AnalyzeCmd(line, true);
        });
        at += length;
    }
    return 0;
}
