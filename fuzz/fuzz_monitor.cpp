// Random bytes as live-state records for the monitor window: each line is split at commas
// and handed to the status update under a key taken from its first byte, and to the port
// status answer, the statistics and the cell answers. Qt's font cache outlives the run, so
// run it with ASAN_OPTIONS=detect_leaks=0.
#include "link/Console.h"
#include "monitor/frmSimStatus.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

namespace {
frmSimStatus *monitor = nullptr;
const QStringList Keys{QStringLiteral("SYS"), QStringLiteral("PRT"), QStringLiteral("BCH"),
                       QStringLiteral("ALR")};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static Console console;
    monitor = new frmSimStatus(console);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    for (const QString &line : text.split(u'\r')) {
        const QStringList fields = line.split(u',');
        monitor->UpdateSimStatus(Keys[data[0] % Keys.size()], fields);
        monitor->updateSTS(fields);
        monitor->updateSTR(fields);
        monitor->showCells(fields, data[0] % 2 ? QStringLiteral("CLM") : QStringLiteral("CLN"));
    }
    return 0;
}
