/*
 * Collects every theme's recipes into one list and supplies the shared pieces they build on:
 * patches for short tones, noise bursts and held sounds, a spark scatterer, and the last stage,
 * which levels samples to a loudness and encodes them. finishLoop closes the loop, then hands on
 * to finish.
 */
#include "GameSounds.h"

#include "DrawRandom.h"
#include "OggWriter.h"
#include "SynthMix.h"

std::vector<AudioRecipe> gameSounds()
{
    std::vector<AudioRecipe> sounds;
    // The recipes come out in this order of themes.
    for (const auto& theme : {GameSounds::jingles, GameSounds::interface, GameSounds::weapons,
                              GameSounds::enemyFire, GameSounds::explosions, GameSounds::zorbels, GameSounds::pickups,
                              GameSounds::impacts, GameSounds::machines}) {
        const std::vector<AudioRecipe> part = theme();
        sounds.insert(sounds.end(), part.begin(), part.end());
    }
    return sounds;
}

std::string GameSounds::finish(std::vector<float> samples, double loudnessDb)
{
    SynthMix::level(samples, 1, loudnessDb, kPeakDb);
    return OggWriter::encode(samples, 1, Synth::kRate, kQuality);
}

std::string GameSounds::finishLoop(std::vector<float> samples, double loopSeconds, double loudnessDb)
{
    // The loop length in samples: 1 s at 44.1 kHz is 44100; closing comes before levelling, so the
    // level is measured on the closed loop.
    SynthMix::closeLoop(samples, 1, size_t(loopSeconds * Synth::kRate));
    return finish(std::move(samples), loudnessDb);
}

Synth::Patch GameSounds::blip(Synth::Wave wave, double frequency, double seconds)
{
    Synth::Patch p;
    p.wave = wave;
    p.frequency = frequency;
    // No sustain or release: the sound is a 2 ms attack, then a decay over `seconds`.
    p.attack = 0.002;
    p.decay = seconds;
    p.sustainLevel = 0.0;
    p.sustain = 0.0;
    p.release = 0.0;
    return p;
}

Synth::Patch GameSounds::hiss(double seconds, double low, double high, uint32_t seed)
{
    Synth::Patch p = blip(Synth::Wave::Noise, 8000.0, seconds);
    p.highpass = low;
    p.lowpass = high;
    p.seed = seed;
    return p;
}

Synth::Patch GameSounds::steady(Synth::Wave wave, double frequency, double seconds)
{
    Synth::Patch p;
    p.wave = wave;
    p.frequency = frequency;
    p.attack = 0.01;
    // Leaves room for both 10 ms fades, so the three stages add up to `seconds`: 0.1 gives 0.01 +
    // 0.08 + 0.01.
    p.sustain = seconds - 0.02;
    p.release = 0.01;
    p.curve = 1.0;
    return p;
}

std::vector<float> GameSounds::crackle(double seconds, double perSecond, uint32_t seed)
{
    DrawRandom random(seed);
    std::vector<float> out(size_t(seconds * Synth::kRate));
    // Truncated to whole sparks: 0.5 s at 25 a second gives 12.
    const int sparks = int(seconds * perSecond);
    for (int k = 0; k < sparks; ++k) {
        Synth::Patch spark = hiss(random.uniform(0.003, 0.02), 0.0, 0.0, random.next());
        spark.bandpass = random.uniform(1500.0, 6000.0);
        spark.bandwidth = 0.3;
        SynthMix::add(out, Synth::render(spark), random.uniform(0.0, seconds), random.uniform(0.3, 1.0));
    }
    // Sparks drawn near the end may run past it; this trims back to exactly `seconds`.
    out.resize(size_t(seconds * Synth::kRate));
    return out;
}
