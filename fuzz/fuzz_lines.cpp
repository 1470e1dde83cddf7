// Random bytes, cut into random chunks, through the line cutter, splitString and the
// whole answer parser, with the parser's data record and queues live.
#include "link/AnswerFields.h"
#include "link/Console.h"
#include "link/LineCutter.h"

#include <QCoreApplication>
#include <QDir>

#include <cstddef>
#include <cstdint>

namespace {
Console *console = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    console = new Console;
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
            AnswerFields::splitString(line, QStringLiteral(","));
            AnswerFields::getIndexs(line.left(12));
            console->link.AnalyzeCmd(line, true);
        });
        at += length;
    }
    return 0;
}
