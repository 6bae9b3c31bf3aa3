#pragma once
// The super missile's exhaust: twenty particles streaming from the emitter
// along its angle, those from the edges of the stream dying twice as fast.
// The missile sets the emitter every frame; particles are recycled.

#include "core/KivBase.h"
#include "media/Vec3.h"
#include "world/ExhaustParticle.h"

#include <array>
#include <cstdint>

class MissileExhaust : public KivBase {
public:
    static constexpr int32_t kParticleCount = 20;

    MissileExhaust();

    // Moves and fades the particles; no state tick.
    void tick(double time, double dt) override;
    void render() override;

    // Every particle from the emitter, each with a random life.
    void reset();

    Vec3 emitterPosition;
    float emitterAngle = 0.0f;
    float spread = 8.0f;
    float speed = 100.0f;
    std::array<ExhaustParticle, kParticleCount> particles;
    int32_t particleCount = kParticleCount;

private:
    void respawn(ExhaustParticle& particle);
};
