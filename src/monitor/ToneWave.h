#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One key tone as it is stored: a RIFF WAVE image holding 16-bit PCM.
struct ToneWave
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    QByteArray pcm; // the data chunk

    int sampleCount() const
    {
        return bitsPerSample > 0 ? pcm.size() * 8 / bitsPerSample / channels : 0;
    }

    // The resource path of a tone by its name, e.g. ":/tones/T1.wav".
    static QString resourcePath(const QString &name);
    // Nothing when the image is not a PCM WAVE with a format and a data chunk.
    static std::optional<ToneWave> parse(const QByteArray &image);
    static std::optional<ToneWave> load(const QString &name);
};
