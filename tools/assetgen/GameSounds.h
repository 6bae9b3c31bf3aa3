#pragma once
// The game's sound effects, made with the synthesiser (Synth), one function
// a file, mono at 44.1 kHz, levelled by kind so that a click is never louder
// than an explosion and sounds of one kind are about equally loud, then
// encoded to OGG Vorbis. Each theme lives in a file of its own
// (GameSounds<Theme>.cpp); gameSounds() gathers them all.
//
// Sounds the game loops are rendered a little longer than their loop and
// closed with SynthMix::closeLoop, so that their end runs on into their start.

#include "Recipes.h"
#include "Synth.h"

#include <string>
#include <vector>

class GameSounds {
public:
    // Loudness of each kind of sound, as the loudest 50 ms in dBFS; no
    // sound peaks above kPeakDb.
    static constexpr double kPeakDb = -3.0;
    static constexpr double kInterfaceLoudness = -19.0;
    static constexpr double kWeaponLoudness = -19.0;
    static constexpr double kLoopLoudness = -20.0;
    static constexpr double kCreatureLoudness = -17.0;
    static constexpr double kPickupLoudness = -17.0;
    static constexpr double kImpactLoudness = -17.0;
    static constexpr double kExplosionLoudness = -12.0;
    static constexpr double kJingleLoudness = -14.0;
    static constexpr float kQuality = 0.4f;

    static std::vector<AudioRecipe> jingles();
    static std::vector<AudioRecipe> interface();
    static std::vector<AudioRecipe> weapons();
    static std::vector<AudioRecipe> enemyFire();
    static std::vector<AudioRecipe> explosions();
    static std::vector<AudioRecipe> zorbels();
    static std::vector<AudioRecipe> pickups();
    static std::vector<AudioRecipe> impacts();
    static std::vector<AudioRecipe> machines();

    // Levels a mono sound and encodes it.
    static std::string finish(std::vector<float> samples, double loudnessDb);
    // The same for a sound the game loops: samples runs loopSeconds and
    // then on for the fade that closes the loop.
    static std::string finishLoop(std::vector<float> samples, double loopSeconds, double loudnessDb);

    // Building blocks shared by the themes.
    // A tone that starts at once and dies away over `seconds`.
    static Synth::Patch blip(Synth::Wave wave, double frequency, double seconds);
    // A burst of white noise through a band from `low` to `high` Hz (0
    // leaves that side open), dying away over `seconds`.
    static Synth::Patch hiss(double seconds, double low, double high, uint32_t seed);
    // A steady sound of `seconds` with short fades at both ends.
    static Synth::Patch steady(Synth::Wave wave, double frequency, double seconds);
    // Electric crackle: `perSecond` tiny sparks of noise at random times
    // over `seconds`, each with its own colour.
    static std::vector<float> crackle(double seconds, double perSecond, uint32_t seed);
};
