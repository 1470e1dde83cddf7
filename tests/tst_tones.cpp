/*
 * Checks stored tone images and their playback. One data-driven test loads an image by tone name,
 * parses it and measures the wave with two helpers, one for the strength of a single frequency and
 * one for the largest sample magnitude. A second test feeds broken images to the same parser and
 * expects no wave. The last one drives the player through its completion callback, which needs a
 * running event loop to arrive.
 */
#include "monitor/AudioTonePlayer.h"
#include "monitor/ToneWave.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QtTest>

#include <cmath>
#include <numbers>

namespace {

// The power of one frequency in the samples (Goertzel), relative to the signal's length.
double power(const ToneWave &wave, double frequency)
{
    const auto *samples = reinterpret_cast<const qint16 *>(wave.pcm.constData());
    const int count = wave.sampleCount();
    // At 11025 samples a second, 697 Hz turns about 0.397 radians per sample, which makes the
    // coefficient about 1.844.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / wave.sampleRate);
    double previous = 0;
    double beforePrevious = 0;
    for (int n = 0; n < count; ++n) {
        const double current = samples[n] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double value = previous * previous + beforePrevious * beforePrevious -
                         coefficient * previous * beforePrevious;
    // Dividing twice by the count removes the length: a sine of amplitude A at this frequency
    // gives about A²/4 for 661 samples as for 881. The count must not be zero.
    return value / count / count;
}

int peak(const ToneWave &wave)
{
    const auto *samples = reinterpret_cast<const qint16 *>(wave.pcm.constData());
    int most = 0;
    for (int n = 0; n < wave.sampleCount(); ++n) {
        // Widening to int first lets -32768 count as 32768, which the caller's upper limit of
        // 32767 then rejects.
        most = std::max(most, std::abs(int(samples[n])));
    }
    return most;
}

} // namespace

class TestTones : public QObject
{
    Q_OBJECT

private slots:
    void generatedTone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("samples");
        // At 11025 samples a second, 881 samples last about 80 ms and 661 about 60 ms.
        QTest::newRow("T1") << "T1" << 697.0 << 1209.0 << 881;
        QTest::newRow("T2") << "T2" << 697.0 << 1336.0 << 881;
        QTest::newRow("T3") << "T3" << 697.0 << 1477.0 << 881;
        QTest::newRow("T4") << "T4" << 770.0 << 1209.0 << 661;
        QTest::newRow("T5") << "T5" << 770.0 << 1336.0 << 661;
        QTest::newRow("T6") << "T6" << 770.0 << 1477.0 << 881;
        QTest::newRow("T7") << "T7" << 852.0 << 1209.0 << 881;
        QTest::newRow("T8") << "T8" << 852.0 << 1336.0 << 881;
        QTest::newRow("T9") << "T9" << 852.0 << 1477.0 << 881;
        QTest::newRow("T0") << "T0" << 941.0 << 1336.0 << 881;
        QTest::newRow("TSTAR") << "TSTAR" << 941.0 << 1209.0 << 881;
        QTest::newRow("TPOUND") << "TPOUND" << 941.0 << 1477.0 << 881;
    }
    // Format, length, level, and the two frequencies standing far above every other key
    // frequency.
    void generatedTone()
    {
        QFETCH(QString, name);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, samples);
        QFile file(ToneWave::resourcePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray image = file.readAll();
        QCOMPARE(image.size(), 44 + 2 * samples);
        const std::optional<ToneWave> wave = ToneWave::parse(image);
        // A failed check returns from the test here, so the empty optional is not dereferenced
        // below.
        QVERIFY(wave);
        QCOMPARE(wave->sampleRate, 11025);
        QCOMPARE(wave->channels, 1);
        QCOMPARE(wave->bitsPerSample, 16);
        QCOMPARE(wave->sampleCount(), samples);
        QVERIFY2(peak(*wave) > 29000 && peak(*wave) <= 32767,
                 qPrintable(QString::number(peak(*wave))));
        const double lowPower = power(*wave, low);
        const double highPower = power(*wave, high);
        // The tolerance is relative to the low tone: at a low power of 100 the high one must lie
        // between 80 and 120.
        QVERIFY(std::abs(lowPower - highPower) < 0.2 * lowPower);
        for (double other : {697.0, 770.0, 852.0, 941.0, 1209.0, 1336.0, 1477.0}) {
            if (other != low && other != high) {
                QVERIFY2(power(*wave, other) < lowPower / 20, qPrintable(QString::number(other)));
            }
        }
    }

    void damagedImages_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::newRow("empty") << QByteArray();
        // The explicit length keeps the zero bytes; without it the array would end after "RIFX".
        QTest::newRow("not RIFF") << QByteArray("RIFX\0\0\0\0WAVE", 12);
        // These 36 bytes are the 12-byte RIFF header and a complete format chunk of 8 + 16 bytes,
        // with no data chunk after it.
        QTest::newRow("no data") << QByteArray(
            "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x11\x2b\0\0\x22\x56\0\0\2\0\x10\0", 36);
        // The chunk announces 65535 bytes, but the image ends at byte 20, right after the chunk
        // header.
        QTest::newRow("chunk past end") << QByteArray("RIFF\0\0\0\0WAVEdata\xff\xff\0\0", 20);
    }
    void damagedImages()
    {
        QFETCH(QByteArray, image);
        QVERIFY(!ToneWave::parse(image));
    }

    // Without a sound device (as on a build machine) nothing is heard and the call ends at once;
    // an unknown tone never plays.
    void playbackCompletes()
    {
        AudioTonePlayer player;
        for (const char *name : {"T1", "T4", "NOSUCH"}) {
            bool ended = false;
            // Starts as true so that the check below passes only if the callback has reported
            // false.
            bool played = true;
            QElapsedTimer clock;
            clock.start();
            player.play(QLatin1String(name), [&](bool heard) {
                ended = true;
                played = heard;
            });
            // The callback must not run inside play(); it comes later, while the next line spins
            // the event loop.
            QVERIFY(!ended);
            QTRY_VERIFY_WITH_TIMEOUT(ended, 2000);
            if (QLatin1String(name) == "NOSUCH" || QMediaDevices::audioOutputs().isEmpty()) {
                QVERIFY(!played);
                QVERIFY(clock.elapsed() < 100);
            }
        }
    }
};

QTEST_MAIN(TestTones)
#include "tst_tones.moc"
