#pragma once

#include "monitor/TonePlayer.h"

#include <QBuffer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAudioSink;

// Plays the key tones on the default sound output, one at a time. With no output device, a
// format the device refuses or a playback error nothing is heard and done reports false.
class AudioTonePlayer : public QObject, public TonePlayer
{
    Q_OBJECT

public:
    explicit AudioTonePlayer(QObject *parent = nullptr);
    ~AudioTonePlayer() override;

    void play(const QString &name, std::function<void(bool played)> done) override;

private:
    bool start(const QString &name);
    void finish(bool played);

    QPointer<QAudioSink> m_sink;
    QBuffer m_buffer;
    QTimer m_guard;
    std::function<void(bool)> m_done;
};
