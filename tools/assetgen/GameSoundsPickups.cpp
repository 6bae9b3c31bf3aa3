// Rewards: coins, an extra life or missile, food being eaten, and the sleigh
// bells of a present shot open. Bright and happy, never shrill.
#include "DrawRandom.h"
#include "GameSounds.h"
#include "SynthMix.h"

namespace {

using Wave = Synth::Wave;

// A bright chip-tune note with a soft sine an octave up.
std::vector<float> chipNote(double frequency, double seconds, double hold)
{
    // A duty-0.25 square, plus a sine at double its pitch at 0.25 gain with the same length and
    // hold.
    Synth::Patch p = GameSounds::blip(Wave::Square, frequency, seconds);
    p.hold = hold;
    p.duty = 0.25;
    p.lowpass = 6000.0;
    Synth::Patch shine = GameSounds::blip(Wave::Sine, frequency * 2.0, seconds);
    shine.hold = hold;
    std::vector<float> out = Synth::render(p);
    SynthMix::add(out, Synth::render(shine), 0.0, 0.25);
    return out;
}

std::string coin()
{
    // The second note starts at 0.07 s, 10 ms after the 0.06 s first note ends, and rings for 0.35
    // s.
    std::vector<float> out = chipNote(987.77, 0.06, 0.02);
    SynthMix::add(out, chipNote(1318.5, 0.35, 0.04), 0.07);
    return GameSounds::finish(out, GameSounds::kPickupLoudness);
}

std::string extraLife()
{
    std::vector<float> out;
    double at = 0.0;
    // Three chip notes 0.065 s apart. Each lasts 0.08 s, so they overlap slightly, and after the
    // loop at is 0.195 s.
    for (double frequency : {1046.5, 1318.5, 1568.0}) {
        SynthMix::add(out, chipNote(frequency, 0.08, 0.02), at);
        at += 0.065;
    }
    // at is not advanced here, so both triangle notes start together at 0.195 s as a chord.
    for (double frequency : {2093.0, 2637.0}) {
        Synth::Patch p = GameSounds::blip(Wave::Triangle, frequency, 0.4);
        p.hold = 0.12;
        p.vibratoDepth = 0.01;
        p.vibratoRate = 8.0;
        SynthMix::add(out, Synth::render(p), at, 0.6);
    }
    return GameSounds::finish(out, GameSounds::kPickupLoudness);
}

std::string extraMissile()
{
    // Loaded: "ka-chunk", then a rising confirmation.
    std::vector<float> out = Synth::render(GameSounds::hiss(0.03, 1500.0, 6000.0, 500));
    // The second click and the thunk start together at 0.09 s, followed by the two chip notes at
    // 0.2 and 0.3 s.
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.05, 500.0, 3000.0, 501)), 0.09);
    Synth::Patch thunk = GameSounds::blip(Wave::Sine, 160.0, 0.08);
    thunk.slide = -2.0;
    SynthMix::add(out, Synth::render(thunk), 0.09, 0.8);
    SynthMix::add(out, chipNote(783.99, 0.1, 0.03), 0.2, 0.8);
    SynthMix::add(out, chipNote(1174.7, 0.25, 0.05), 0.3, 0.8);
    return GameSounds::finish(out, GameSounds::kPickupLoudness);
}

// One bite: a crunch of teeth and the soft thump of the jaw.
std::vector<float> bite(double crunch, uint32_t seed)
{
    // crunch scales brightness: 0.3 gives a third hiss argument of 1950 and a frequency of 3800
    // Hz, while 0.8 gives 3200 and 6800 Hz.
    Synth::Patch teeth = GameSounds::hiss(0.06, 300.0, 1200.0 + 2500.0 * crunch, seed);
    teeth.frequency = 2000.0 + 6000.0 * crunch;
    teeth.attack = 0.005;
    Synth::Patch jaw = GameSounds::blip(Wave::Sine, 150.0, 0.05);
    std::vector<float> out = Synth::render(teeth);
    SynthMix::add(out, Synth::render(jaw), 0.0, 0.6);
    return out;
}

// Returns a buffer already shifted by at, so callers mix it in at 0.0.
std::vector<float> gulp(double at)
{
    Synth::Patch p = GameSounds::blip(Wave::Sine, 320.0, 0.12);
    p.slide = -3.0;
    p.attack = 0.01;
    std::vector<float> out;
    SynthMix::add(out, Synth::render(p), at);
    return out;
}

std::vector<float> bites(std::initializer_list<double> times, double crunch, uint32_t seed)
{
    std::vector<float> out;
    // Each bite gets its own seed, counting up from seed; eat2, for example, uses 520, 521 and
    // 522. The eat sounds' seeds start 10 apart, so no two variants share one.
    for (double at : times)
        SynthMix::add(out, bite(crunch, seed++), at);
    return out;
}

std::string eat1()
{
    return GameSounds::finish(bites({0.0, 0.13}, 0.3, 510), GameSounds::kPickupLoudness - 1.0);
}

std::string eat2()
{
    return GameSounds::finish(bites({0.0, 0.09, 0.18}, 0.5, 520), GameSounds::kPickupLoudness - 1.0);
}

std::string eat3()
{
    std::vector<float> out = bites({0.0}, 0.4, 530);
    SynthMix::add(out, gulp(0.14), 0.0);
    return GameSounds::finish(out, GameSounds::kPickupLoudness - 1.0);
}

std::string eat4()
{
    // A big helping: munch, munch and a happy "mmm".
    std::vector<float> out = bites({0.0, 0.14}, 0.3, 540);
    // Attack 0.04 + sustain 0.19 + release 0.12 fill the 0.35 s. The note starts at 0.3 s, after
    // the second bite (at 0.14 s, 0.06 s long) has ended.
    Synth::Patch mmm = GameSounds::steady(Wave::Saw, 220.0, 0.35);
    mmm.attack = 0.04;
    mmm.release = 0.12;
    mmm.sustain = 0.19;
    mmm.slide = 0.5;
    mmm.lowpass = 600.0;
    mmm.vibratoDepth = 0.015;
    mmm.vibratoRate = 6.0;
    SynthMix::add(out, Synth::render(mmm), 0.3, 0.8);
    return GameSounds::finish(out, GameSounds::kPickupLoudness - 1.0);
}

std::string eat5()
{
    // A crunchy feast, swallowed, and a little burp.
    std::vector<float> out = bites({0.0, 0.1, 0.2}, 0.8, 550);
    // The gulp comes 0.13 s after the last bite at 0.2 s, and the burp follows at 0.5 s.
    SynthMix::add(out, gulp(0.33), 0.0);
    Synth::Patch burp = GameSounds::steady(Wave::Saw, 95.0, 0.18);
    burp.fmRatio = 0.5;
    burp.fmIndex = 1.0;
    burp.lowpass = 700.0;
    burp.release = 0.06;
    SynthMix::add(out, Synth::render(burp), 0.5, 0.7);
    return GameSounds::finish(out, GameSounds::kPickupLoudness - 1.0);
}

std::string sleighBells()
{
    // One generator, seeded 560, feeds every bell pitch, offset and gain and each hiss seed, in
    // loop order.
    DrawRandom random(560);
    std::vector<float> out;
    // Four shakes of five FM bells each, 20 bells in all, each nudged up to 25 ms after its shake.
    // A short hiss at 0.3 gain marks each shake.
    for (double shake : {0.0, 0.12, 0.24, 0.42}) {
        for (int bell = 0; bell < 5; ++bell) {
            Synth::Patch p = GameSounds::blip(Wave::Sine, random.uniform(2500.0, 4000.0), 0.25);
            p.fmRatio = 1.41;
            p.fmIndex = 2.0;
            p.fmDecay = 6.0;
            SynthMix::add(out, Synth::render(p), shake + random.uniform(0.0, 0.025), random.uniform(0.3, 0.6));
        }
        SynthMix::add(out, Synth::render(GameSounds::hiss(0.05, 6000.0, 0.0, random.next())), shake, 0.3);
    }
    return GameSounds::finish(out, GameSounds::kPickupLoudness);
}

}  // namespace

// Each entry pairs an output path and a description with the function that renders it.
std::vector<AudioRecipe> GameSounds::pickups()
{
    return {
        {"sfx/(coin).ogg", "coinSound: a bright two-note \"ding-ding\", a coin collected", coin},
        {"sfx/(extraLife).ogg", "extraLife: a quick rising fanfare, an extra life", extraLife},
        {"sfx/(extraMissile).ogg", "extraMissile: \"ka-chunk\" and a rising beep, an extra missile loaded",
         extraMissile},
        {"sfx/(eating1).ogg", "eat1: two bites, small food eaten", eat1},
        {"sfx/(eating2).ogg", "eat2: three quick bites, small food eaten", eat2},
        {"sfx/(eating3).ogg", "eat3: a bite and a gulp, small food eaten", eat3},
        {"sfx/(eating4).ogg", "eat4: munch, munch, \"mmm\", big food eaten", eat4},
        {"sfx/(eating5).ogg", "eat5: a crunchy feast, a gulp and a little burp, big food eaten", eat5},
        {"sfx/(sleigh).ogg", "sleighBells: shaken sleigh bells, a present shot open", sleighBells},
    };
}
