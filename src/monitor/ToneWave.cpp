/*
 * Finds a key tone among the program's resources and splits its WAVE image into format fields and
 * raw samples. load reads the file that resourcePath names and passes its bytes to parse, which
 * walks the chunks in file order. Either step gives an empty optional on failure.
 */
#include "monitor/ToneWave.h"

#include <QFile>

namespace {

constexpr int HeaderLength = 12;
constexpr int ChunkHeaderLength = 8;
constexpr int FormatLength = 16;

// Little-endian fields; the callers have checked that the bytes are there.
quint32 littleEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uchar>(bytes.at(at + i));
    }
    return value;
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return littleEndian(bytes, at, 4);
}

quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return static_cast<quint16>(littleEndian(bytes, at, 2));
}

} // namespace

QString ToneWave::resourcePath(const QString &name)
{
    return QStringLiteral(":/tones/") + name + QStringLiteral(".wav");
}

std::optional<ToneWave> ToneWave::parse(const QByteArray &image)
{
    if (image.size() < HeaderLength || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    ToneWave wave;
    bool haveFormat = false;
    for (qsizetype at = HeaderLength; at + ChunkHeaderLength <= image.size();) {
        const QByteArray id = image.mid(at, 4);
        const qsizetype length = u32(image, at + 4);
        const qsizetype body = at + ChunkHeaderLength;
        // Comparing with the bytes left refuses a cut-off chunk before anything of it is read.
        if (length > image.size() - body) {
            return std::nullopt;
        }
        // The format must come before the samples: a data chunk met while haveFormat is false is
        // skipped like an unknown one.
        if (id == "fmt " && length >= FormatLength && u16(image, body) == 1) {
            wave.channels = u16(image, body + 2);
            wave.sampleRate = static_cast<int>(u32(image, body + 4));
            wave.bitsPerSample = u16(image, body + 14);
            haveFormat = wave.channels > 0 && wave.bitsPerSample == 16;
        } else if (id == "data" && haveFormat) {
            wave.pcm = image.mid(body, length);
            return wave;
        }
        // RIFF pads chunks to an even length, so a body of 5 bytes moves on by 6.
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

std::optional<ToneWave> ToneWave::load(const QString &name)
{
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return parse(file.readAll());
}
