#include "media/SoundChannel.h"

#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "core/TimeKeeper.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(SoundChannel, KivBase)

namespace {

// Frequencies up to this are factors of the sound's own frequency.
constexpr float kLargestFactor = 100.0f;
// A volume slide to this makes the mixer stop the voice when it ends.
constexpr float kStopVolume = -0.001f;

double now()
{
    return kivCore && kivCore->pTimeKeeper ? kivCore->pTimeKeeper->getTime() : 0.0;
}

}  // namespace

SoundChannel::SoundChannel(Sound* sound) : pSound(sound)
{
    KIV_ASSERT(pSound!=NULL);
    if (!pSound->sample)
        pSound->recreateSound();
    if (AudioMixer* mixer = KivAudio::activeMixer())
        channel = mixer->getSampleChannel(pSound->sample);
}

SoundChannel::~SoundChannel()
{
    if (bPlayed)
        return;
    if (AudioMixer* mixer = KivAudio::activeMixer())
        mixer->stop(channel);
}

uint32_t SoundChannel::slideMilliseconds(double slideSeconds)
{
    if (!(slideSeconds > 0.0))
        return 0;
    return uint32_t(std::min(slideSeconds * 1000.0, double(std::numeric_limits<uint32_t>::max())));
}

void SoundChannel::setFrequency(float frequency, double slideSeconds)
{
    if (frequency <= kLargestFactor) {
        frequency = std::max(frequency, 0.0f);
        if (!pSound->sample)
            pSound->recreateSound();
        frequency *= float(pSound->info.frequency);
    }
    AudioMixer* mixer = KivAudio::activeMixer();
    if (!mixer)
        return;
    if (slideSeconds > 0.0)
        mixer->slideAttribute(channel, AudioMixer::ATTRIB_FREQ, frequency, slideMilliseconds(slideSeconds));
    else
        mixer->setAttribute(channel, AudioMixer::ATTRIB_FREQ, frequency);
}

void SoundChannel::setVolume(float volume, double slideSeconds)
{
    setVoiceVolume(channel, volume, slideSeconds);
}

void SoundChannel::setVoiceVolume(uint32_t voice, float volume, double slideSeconds)
{
    AudioMixer* mixer = KivAudio::activeMixer();
    if (!mixer)
        return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // A negative or missing slide length is no slide: nothing waits on it.
    if (slideSeconds > 0.0)
        mixer->slideAttribute(voice, AudioMixer::ATTRIB_VOL, volume == 0.0f ? kStopVolume : volume,
                              slideMilliseconds(slideSeconds));
    else
        mixer->setAttribute(voice, AudioMixer::ATTRIB_VOL, volume);
}

// The start counts only when the mixer took it: a channel the mixer refused
// (no sound, or the output paused) is given back when the object goes.
void SoundChannel::play()
{
    double time = now();
    if (time < pSound->lastPlayTime + pSound->minimumInterval)
        return;
    AudioMixer* mixer = KivAudio::activeMixer();
    bPlayed = mixer && mixer->play(channel, false);
    pSound->lastPlayTime = time;
}
