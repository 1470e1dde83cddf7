#pragma once

#include <QString>

#include <functional>

// Plays one of the dialer's key tones ("T0".."T9", "TSTAR", "TPOUND") without blocking. done
// runs once, after the call has returned: played is true when the tone was heard to its end,
// false when nothing could be played (no sound device, an unknown name, a playback error).
class TonePlayer
{
public:
    virtual ~TonePlayer() = default;
    virtual void play(const QString &name, std::function<void(bool played)> done) = 0;
};
