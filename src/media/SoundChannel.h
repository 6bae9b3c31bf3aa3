#pragma once
// One voice of a sound: made to play it once and be dropped, or held by a
// game object to play, retune, fade and stop it. A channel that was started
// plays on after the object is gone; one never started is given back.

#include "core/KivBase.h"
#include "core/RuntimeClass.h"

#include <cstdint>

class Sound;

class SoundChannel : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // sound must not be null; its sample is loaded when missing.
    explicit SoundChannel(Sound* sound);
    ~SoundChannel() override;

    // Up to 100 a factor of the sound's own frequency (below 0 counts as 0),
    // above that in Hz; over slideSeconds, or at once for 0.
    void setFrequency(float frequency, double slideSeconds);
    // Volume 0 to 1, over slideSeconds or at once; a slide to 0 stops the
    // channel when it ends.
    void setVolume(float volume, double slideSeconds);
    // Starts, unless the sound was started less than its minimum interval ago.
    void play();

    // Volume of any voice, the way channels and music set it.
    static void setVoiceVolume(uint32_t voice, float volume, double slideSeconds);
    // A slide's length in whole milliseconds; none for negative or absurd lengths.
    static uint32_t slideMilliseconds(double slideSeconds);

    Sound* pSound;
    bool bPlayed = false;
    // The mixer's voice; game code sets the pan on it directly.
    uint32_t channel = 0;
};
