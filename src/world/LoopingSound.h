#pragma once
// The sound of a beam, as long as the beam lasts: each update starts the sound
// afresh on a new channel (the previous one fading out), panned by where the
// beam is; stop fades it out. Clients only: the server plays nothing.

#include "core/KivBase.h"
#include "media/Vec3.h"

class Sound;
class SoundChannel;

class LoopingSound : public KivBase {
public:
    ~LoopingSound() override;

    void update(Sound* sound, const Vec3& where, double fadeIn, float pitchOffset);
    void stop(double fade);

    SoundChannel* channel = nullptr;

private:
    void start(Sound* sound, const Vec3& where, double fadeIn, float pitchOffset);
};
