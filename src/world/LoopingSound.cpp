#include "world/LoopingSound.h"

#include "core/ExecutesOnServerScope.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "net/NetRole.h"

#include <algorithm>
#include <optional>

// Also when no role runs (an object torn down with its world): a channel
// left behind would sound on, and live, for the rest of the run.
LoopingSound::~LoopingSound()
{
    stop(0.25);
}

void LoopingSound::update(Sound* sound, const Vec3& where, double fadeIn, float pitchOffset)
{
    NetRole* role = NetRole::current();
    if (role && role->bIsServer)
        return;
    // Sounds are no lockstep matter: nothing here may start a call for both sides.
    std::optional<ExecutesOnServerScope> clientOnly;
    if (role)
        clientOnly.emplace();
    start(sound, where, fadeIn, pitchOffset);
}

void LoopingSound::start(Sound* sound, const Vec3& where, double fadeIn, float pitchOffset)
{
    AudioMixer* mixer = KivAudio::activeMixer();
    if (channel) {
        if (mixer)
            mixer->slideAttribute(channel->channel, AudioMixer::ATTRIB_VOL, -0.001f, 250);
        delete channel;
        channel = nullptr;
    }
    channel = new SoundChannel(sound);
    channel->setFrequency(pitchOffset + 1.0f, 0.0);
    if (mixer) {
        const KivGraphics* graphics = KivGraphics::active();
        const float halfWidth = float((graphics ? graphics->designWidth : 800) / 2);
        mixer->setAttribute(channel->channel, AudioMixer::ATTRIB_PAN, std::clamp(where.x / halfWidth, -1.0f, 1.0f));
    }
    if (fadeIn > 0.0) {
        channel->setVolume(0.0f, 0.0);
        channel->setVolume(1.0f, fadeIn);
    }
    channel->play();
}

void LoopingSound::stop(double fade)
{
    if (!channel)
        return;
    channel->setVolume(0.0f, fade);
    delete channel;
    channel = nullptr;
}
