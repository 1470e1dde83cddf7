#include "monitor/ToneWave.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr int HeaderLength = 12;
constexpr int ChunkHeaderLength = 8;
constexpr int FormatLength = 16;

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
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
        if (length > image.size() - body) {
            return std::nullopt;
        }
        if (id == "fmt " && length >= FormatLength && u16(image, body) == 1) {
            wave.channels = u16(image, body + 2);
            wave.sampleRate = static_cast<int>(u32(image, body + 4));
            wave.bitsPerSample = u16(image, body + 14);
            haveFormat = wave.channels > 0 && wave.bitsPerSample == 16;
        } else if (id == "data" && haveFormat) {
            wave.pcm = image.mid(body, length);
            return wave;
        }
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
