/*
 * Plays a named tone from memory through a new audio sink and reports the outcome through a
 * callback. play() first ends the tone before it, then start() opens the sink. The sink's state
 * changes, the guard timer and a failed start all lead to finish(), which releases the sink and
 * hands over the result.
 */
#include "monitor/AudioTonePlayer.h"

#include "monitor/ToneWave.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <utility>

namespace {

// A device that never reports the end of a tone does not hold the dialer longer than this
// beyond the tone's own length.
constexpr int GuardMargin = 500;

} // namespace

AudioTonePlayer::AudioTonePlayer(QObject *parent) : QObject(parent)
{
    m_guard.setSingleShot(true);
    connect(&m_guard, &QTimer::timeout, this, [this] { finish(true); });
}

AudioTonePlayer::~AudioTonePlayer()
{
    // A tone cut off by destruction reports nothing to its caller.
    m_done = nullptr;
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
}

void AudioTonePlayer::play(const QString &name, std::function<void(bool played)> done)
{
    finish(false);
    m_done = std::move(done);
    if (!start(name)) {
        // A failed start is reported from the event loop, after play() has returned.
        QTimer::singleShot(0, this, [this] { finish(false); });
    }
}

bool AudioTonePlayer::start(const QString &name)
{
    const std::optional<ToneWave> wave = ToneWave::load(name);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!wave || device.isNull()) {
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(wave->sampleRate);
    format.setChannelCount(wave->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return false;
    }
    // QBuffer ignores setData() while it is open.
    m_buffer.close();
    m_buffer.setData(wave->pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState ||
            (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError)) {
            finish(state == QAudio::IdleState);
        }
    });
    m_sink->start(&m_buffer);
    if (m_sink->error() != QAudio::NoError) {
        return false;
    }
    // In milliseconds: 4000 samples at 8000 Hz give 500, plus the margin of 500 makes 1000.
    m_guard.start(wave->sampleCount() * 1000 / wave->sampleRate + GuardMargin);
    return true;
}

// The sink is let go after its own signal has returned.
void AudioTonePlayer::finish(bool played)
{
    m_guard.stop();
    if (m_sink) {
        QAudioSink *sink = m_sink;
        m_sink = nullptr;
        sink->disconnect(this);
        sink->stop();
        sink->deleteLater();
    }
    // The callback is taken out before it runs, so it may call play() at once without its new
    // callback being lost.
    if (std::function<void(bool)> done = std::exchange(m_done, nullptr)) {
        done(played);
    }
}
