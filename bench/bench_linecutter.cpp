// Feeds 50 MB of gateway-like lines, in random chunk sizes, through the line cutter and
// splitString, and prints the load average, the median and the slowest of 11 runs in lines per
// second, and the peak resident memory.
#include "LoadAverage.h"
#include "TimedRuns.h"
#include "link/AnswerFields.h"
#include "link/LineCutter.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int Runs = 11;

// Each marker is replaced as plain text, and a marker that a shape lacks changes nothing. In
// "I_ALR%1%20,21", "%2" is found before the 0, so digits 3 and 4 give "I_ALR340,21".
QByteArray sampleLine(QRandomGenerator &rng)
{
    static const char *const shapes[] = {
        "I_ALR%1%2%3,22",
        "I_ALR%1%20,21,NETWORK-%3",
        "A_STS%1%2,1,%3,0,0,0,1,2,3,4,5,6,7,8,9,10,11,12,21,34,1234,5678",
        "A_SIM%1%2%3,0123456,1234,,1,200,,0,15,0,0,00005923,127,00000000,0,00000000,0,00000000,0,0",
        "A_CDR%1%2,1,1234,7,1,0,01234567890123,,26/11/12 10:20:30,26/11/12 10:20:40,26/11/12 "
        "10:25:00,260,16,0,21",
        "A_MOD%1%2,1,,,1,5,40,3,20,5,1,75,3",
    };
    // The bound must equal the number of shapes above; the upper bound is exclusive, so the next
    // lines draw 1 to 8, then 1 to 4 twice.
    QByteArray line(shapes[rng.bounded(6)]);
    line.replace("%1", QByteArray::number(rng.bounded(1, 9)));
    line.replace("%2", QByteArray::number(rng.bounded(1, 5)));
    line.replace("%3", QByteArray::number(rng.bounded(1, 5)));
    return line;
}

// ru_maxrss is a high-water mark in kilobytes on Linux: it never falls, so the baseline has to be
// read before the runs.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main()
{
    QRandomGenerator rng(12345);
    QByteArray stream;
    const qsizetype target = 50 * 1024 * 1024;
    // The last line may pass the target by less than its own length, which the 256 spare bytes
    // cover. Growing the buffer instead would briefly hold two copies and raise the peak.
    stream.reserve(target + 256);
    while (stream.size() < target)
        stream += sampleLine(rng) + '\r';
    const long memoryBefore = peakKilobytes();

    qint64 lines = 0;
    qint64 fields = 0;
    const RunTimes times = timedRuns(Runs, [&] {
        // The same chunks every run.
        QRandomGenerator chunks(678);
        LineCutter cutter;
        lines = 0;
        fields = 0;
        for (qsizetype at = 0; at < stream.size();) {
            // A chunk is 1 to 4096 bytes, cut short at the end of the input, so the loop always
            // advances.
            const qsizetype size = qMin<qsizetype>(1 + chunks.bounded(4096), stream.size() - at);
            // fromRawData copies nothing, so the stream must stay unchanged while the cutter works
            // on a chunk.
            cutter.feed(QByteArray::fromRawData(stream.constData() + at, size),
                        [&](const QString &l) {
                            ++lines;
                            fields += AnswerFields::splitString(l.mid(AnswerFields::WordLength,
                                                                      AnswerFields::MaxDataLength),
                                                                QStringLiteral(","))
                                          .size();
                        });
            at += size;
        }
    });

    printLoadAverage();
    // The times are in milliseconds, hence the division by 1000: 500,000 lines in 250 ms are
    // 2,000,000 lines/s. The longest time gives the lowest rate.
    std::printf("lines: %lld (%lld field items) a run; median of %d runs %.0f lines/s, slowest "
                "%.0f lines/s\n",
                static_cast<long long>(lines), static_cast<long long>(fields), Runs,
                double(lines) / (times.median / 1000), double(lines) / (times.worst / 1000));
    std::printf("peak memory: %ld kB with the 50 MB input held, %ld kB before cutting\n",
                peakKilobytes(), memoryBefore);
    return 0;
}
