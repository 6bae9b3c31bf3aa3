/*
 * Runs a fixed pool of exhaust particles. respawn sets a particle at a random offset across the
 * stream, moving along the emitter angle. tick moves, fades and ages each one, respawning it when
 * its life reaches 1, and render draws them in array order. The emitter fields are read only at
 * respawn, so a change reaches each particle as it recycles.
 */
#include "world/MissileExhaust.h"

#include "world/EffectRandom.h"

#include <cmath>
#include <numbers>

namespace {


}  // namespace

MissileExhaust::MissileExhaust()
{
    reset();
}

void MissileExhaust::reset()
{
    for (ExhaustParticle& particle : particles)
        respawn(particle);
    // Each particle starts part-way through its life, so the ages are staggered from the first
    // frame.
    for (ExhaustParticle& particle : particles)
        particle.life = effectRandom();
}

void MissileExhaust::respawn(ExhaustParticle& particle)
{
    particle.life = 0.0f;
    const float s = 2.0f * effectRandom() - 1.0f;
    // s runs from −1 to 1. The rate goes from 4 at the centre (a quarter second of life) to 8 at
    // the edges (an eighth). The size goes from 1 at the centre to 0.5 at the edges.
    particle.rate = 4.0f + 4.0f * std::fabs(s);
    const float size = std::cos(s * std::numbers::pi_v<float> / 2) * 0.5f + 0.5f;
    particle.scale = {size, size, 1.0f};
    particle.velocity = {std::cos(emitterAngle) * speed, std::sin(emitterAngle) * speed, 0.0f};
    // The offset lies at right angles to the flight. For example, spread 8 and s = 0.5 put the
    // particle 2 units to one side.
    const float across = spread / 2 * s;
    particle.position = {emitterPosition.x + std::cos(emitterAngle + std::numbers::pi_v<float> / 2) * across,
                         emitterPosition.y + std::sin(emitterAngle + std::numbers::pi_v<float> / 2) * across, emitterPosition.z};
    particle.updateXform();
}

void MissileExhaust::tick(double, double dt)
{
    for (ExhaustParticle& particle : particles) {
        particle.position.x += float(double(particle.velocity.x) * dt);
        particle.position.y += float(double(particle.velocity.y) * dt);
        particle.position.z += float(double(particle.velocity.z) * dt);
        particle.updateXform();
        // Alpha comes from the life before this tick's ageing: 255 at birth, falling to 0 at life
        // 1.
        particle.color = withAlpha(particle.color, uint32_t(255.0f * (1.0f - std::fmin(particle.life, 1.0f))));
        particle.life = float(double(particle.life) + double(particle.rate) * dt);
        if (particle.life >= 1.0f)
            respawn(particle);
    }
}

void MissileExhaust::render()
{
    for (ExhaustParticle& particle : particles)
        particle.render();
}
