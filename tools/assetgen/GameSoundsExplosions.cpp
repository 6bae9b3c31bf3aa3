// Explosions, from a saucer popping to a boss going up: all made by one
// recipe whose size stretches the boom, lowers it and lengthens its rumble
// and falling debris.
#include "DrawRandom.h"
#include "GameSounds.h"
#include "SynthMix.h"

#include <cmath>

namespace {

using Wave = Synth::Wave;

std::vector<float> explosion(double size, uint32_t seed)
{
    DrawRandom random(seed);
    // The crack of the blast itself.
    Synth::Patch crack = GameSounds::hiss(0.02 + 0.02 * size, 1000.0, 0.0, random.next());
    // The boom: a low thud that drops.
    Synth::Patch boom = GameSounds::blip(Wave::Sine, 110.0 / std::sqrt(size), 0.25 + 0.35 * size);
    boom.slide = -2.0;
    boom.minFrequency = 30.0;
    boom.drive = 1.5;
    // The body: noise whose brightness closes as the fireball cools.
    Synth::Patch body = GameSounds::hiss(0.3 + 0.6 * size, 0.0, 3500.0 / std::sqrt(size), random.next());
    body.lowpassSweep = -2.5 / size;
    body.lowpassMin = 150.0;
    body.resonance = 0.2;
    body.curve = 2.5;
    // The rumble: slow, grainy noise that lasts.
    Synth::Patch rumble = GameSounds::hiss(0.4 + 1.2 * size, 0.0, 500.0, random.next());
    rumble.frequency = 150.0;
    rumble.attack = 0.03;
    rumble.curve = 1.8;

    std::vector<float> out = Synth::render(crack);
    SynthMix::add(out, Synth::render(boom), 0.0, 1.0);
    SynthMix::add(out, Synth::render(body), 0.0, 0.9);
    SynthMix::add(out, Synth::render(rumble), 0.0, 1.1);
    // Debris: small bits that crackle and patter down, thinning out.
    const int bits = int(8 * size);
    for (int k = 0; k < bits; ++k) {
        const double at = 0.05 + size * 0.6 * std::pow(random.uniform(), 1.5);
        Synth::Patch bit = GameSounds::hiss(random.uniform(0.01, 0.04), 1500.0, 7000.0, random.next());
        SynthMix::add(out, Synth::render(bit), at, random.uniform(0.1, 0.3) * (1.0 - at / (size + 0.2)));
    }
    return out;
}

std::string small()
{
    return GameSounds::finish(explosion(0.45, 1), GameSounds::kExplosionLoudness - 3.0);
}

std::string medium()
{
    return GameSounds::finish(explosion(0.9, 2), GameSounds::kExplosionLoudness - 1.0);
}

std::string missile()
{
    std::vector<float> out = explosion(1.1, 3);
    // A sharper, brighter blast than an enemy going up.
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.15, 2500.0, 9000.0, 31)), 0.0, 0.4);
    return GameSounds::finish(out, GameSounds::kExplosionLoudness);
}

std::string player()
{
    std::vector<float> out = explosion(1.5, 4);
    // The ship's systems going down with it.
    Synth::Patch down = GameSounds::blip(Wave::Saw, 420.0, 1.2);
    down.slide = -2.0;
    down.lowpass = 1500.0;
    down.vibratoDepth = 0.03;
    down.vibratoRate = 9.0;
    SynthMix::add(out, Synth::render(down), 0.05, 0.25);
    return GameSounds::finish(out, GameSounds::kExplosionLoudness);
}

std::string boss()
{
    // Three blasts, one inside the other, then a long roll of thunder.
    std::vector<float> out = explosion(2.6, 5);
    SynthMix::add(out, explosion(1.2, 6), 0.3, 0.7);
    SynthMix::add(out, explosion(1.6, 7), 0.7, 0.8);
    return GameSounds::finish(out, GameSounds::kExplosionLoudness);
}

}  // namespace

std::vector<AudioRecipe> GameSounds::explosions()
{
    return {
        {"sfx/(smallExplosion).ogg", "explosionSmall: a short crackling pop, saucers and drones destroyed", small},
        {"sfx/(mediumExplosion).ogg", "explosionMedium: a solid blast, egg ships and rockets destroyed", medium},
        {"sfx/(missileexplosion).ogg", "explosionMissile: a sharp, bright blast, a player's super missile",
         missile},
        {"sfx/(playerexplosion).ogg",
         "explosionPlayer: a big blast with the ship's systems whining down, a player's ship is lost", player},
        {"sfx/(bossexplosion).ogg",
         "explosionBoss: three blasts and a long rumble, a boss destroyed (also an octave lower in the finale)",
         boss},
    };
}
