// Things hitting things: shots glancing off armour, rocks and crystal
// breaking, eggs cracking and splatting on the screen's glass, bubbles, a
// bonk, a skid and a comet rushing past.
#include "DrawRandom.h"
#include "GameSounds.h"
#include "SynthMix.h"

namespace {

using Wave = Synth::Wave;

// Plays one of three ricochets. N picks an entry from each table below by N - 1, so only 1, 2 and
// 3 are valid. For example, ricochet<2> is a 3100 Hz whine of 0.6 s falling at -1.8, over a noise
// burst seeded 602.
template <int N>
std::string ricochet()
{
    static constexpr double kPitch[] = {2600.0, 3100.0, 2200.0};
    static constexpr double kFall[] = {-1.4, -1.8, -1.1};
    static constexpr double kLength[] = {0.45, 0.6, 0.5};
    Synth::Patch whine = GameSounds::blip(Wave::Triangle, kPitch[N - 1], kLength[N - 1]);
    whine.hold = 0.05;
    whine.slide = kFall[N - 1];
    whine.vibratoDepth = 0.015;
    whine.vibratoRate = 35.0;
    whine.curve = 1.5;
    // The short noise crack starts the buffer. The whine is mixed in 0.005 s later at 0.7 gain, so
    // the crack leads.
    std::vector<float> out = Synth::render(GameSounds::hiss(0.012, 2000.0, 0.0, uint32_t(600 + N)));
    SynthMix::add(out, Synth::render(whine), 0.005, 0.7);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

// One of four rock breaks: a falling sine thud, gritty noise and 4 + N pebble clicks. N sets the
// seed (610 + N), the thud pitch (70 + 15 * N: 85 Hz for rock<1>, 130 Hz for rock<4>) and the
// pebble count (5 for rock<1>, 8 for rock<4>).
template <int N>
std::string rock()
{
    // Every random value comes from this one generator in call order, so adding or moving a draw
    // changes all the draws after it.
    DrawRandom random(uint32_t(610 + N));
    Synth::Patch thud = GameSounds::blip(Wave::Sine, 70.0 + 15.0 * N, 0.15);
    thud.slide = -1.0;
    Synth::Patch grit = GameSounds::hiss(0.25, 0.0, 900.0, random.next());
    grit.frequency = 800.0;
    std::vector<float> out = Synth::render(thud);
    SynthMix::add(out, Synth::render(grit), 0.0, 0.9);
    // Each pebble is a 10 to 25 ms click band-passed between 1800 and 4000 Hz. It lands somewhere
    // from 0.02 to 0.3 s in.
    for (int pebble = 0; pebble < 4 + N; ++pebble) {
        Synth::Patch bit = GameSounds::hiss(random.uniform(0.01, 0.025), 0.0, 0.0, random.next());
        bit.bandpass = random.uniform(1800.0, 4000.0);
        bit.bandwidth = 0.4;
        SynthMix::add(out, Synth::render(bit), random.uniform(0.02, 0.3), random.uniform(0.2, 0.5));
    }
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

// The plim shell cracking: a glassy snap and the ring of its pieces.
template <int N>
std::string plimCrack()
{
    DrawRandom random(uint32_t(620 + N));
    std::vector<float> out = Synth::render(GameSounds::hiss(0.008, 3000.0, 0.0, random.next()));
    // Three FM pings at random pitches between 2000 and 4500 Hz, each started within the first
    // 0.05 s.
    for (int ping = 0; ping < 3; ++ping) {
        Synth::Patch p = GameSounds::blip(Wave::Sine, random.uniform(2000.0, 4500.0), random.uniform(0.15, 0.35));
        p.fmRatio = 2.76;
        p.fmIndex = 1.0;
        p.fmDecay = 10.0;
        SynthMix::add(out, Synth::render(p), random.uniform(0.0, 0.05), random.uniform(0.3, 0.6));
    }
    // A short bit-crushed saw under the snap. Its pitch rises with N, from 180 Hz for plimCrack<1>
    // to 240 Hz for plimCrack<4>.
    Synth::Patch creak = GameSounds::blip(Wave::Saw, 160.0 + 20.0 * N, 0.06);
    creak.crushRate = 6000.0;
    creak.lowpass = 2500.0;
    SynthMix::add(out, Synth::render(creak), 0.0, 0.4);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

// The five click times are fixed. Only each click's band and gain are drawn from the generator
// seeded 630.
std::string eggShellCrack()
{
    DrawRandom random(630);
    std::vector<float> out;
    for (double at : {0.0, 0.05, 0.08, 0.15, 0.22}) {
        Synth::Patch click = GameSounds::hiss(0.006, 0.0, 0.0, random.next());
        click.bandpass = random.uniform(3000.0, 5000.0);
        click.bandwidth = 0.3;
        SynthMix::add(out, Synth::render(click), at, random.uniform(0.6, 1.0));
    }
    // The creak starts at 0.04 s, just before the second click at 0.05 s.
    Synth::Patch creak = GameSounds::steady(Wave::Square, 110.0, 0.15);
    creak.duty = 0.1;
    creak.crushRate = 5000.0;
    creak.lowpass = 1500.0;
    SynthMix::add(out, Synth::render(creak), 0.04, 0.3);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

// A wet splat: a burst of soft noise and a squelch that wobbles down.
std::vector<float> splat(double size, uint32_t seed)
{
    // Size stretches both parts: size 1.0 gives 0.35 s of noise and a 0.2 s squelch, and size 0.4
    // gives 0.26 s and 0.14 s. The noise uses seed and the opening crack uses seed + 1, so callers
    // must leave both numbers free.
    Synth::Patch wet = GameSounds::hiss(0.2 + 0.15 * size, 0.0, 1500.0, seed);
    wet.lowpassSweep = -3.0;
    Synth::Patch squelch = GameSounds::blip(Wave::Sine, 300.0, 0.1 + 0.1 * size);
    squelch.slide = -2.5;
    squelch.vibratoDepth = 0.1;
    squelch.vibratoRate = 40.0;
    std::vector<float> out = Synth::render(GameSounds::hiss(0.01, 1500.0, 0.0, seed + 1));
    SynthMix::add(out, Synth::render(wet), 0.0, 1.0);
    SynthMix::add(out, Synth::render(squelch), 0.0, 0.7);
    return out;
}

std::string eggSplat()
{
    // The egg flies at the glass, its whistle rising as it nears, and splats.
    Synth::Patch flight = GameSounds::steady(Wave::Sine, 500.0, 0.15);
    // Attack 0.1 s plus sustain 0.04 s ends at 0.14 s, which is where eggSplat mixes in the splat,
    // so the impact lands as the whistle's hold ends.
    flight.attack = 0.1;
    flight.sustain = 0.04;
    flight.slide = 4.0;
    std::vector<float> out = Synth::render(flight);
    // Faint noise at 0.1 gain under the whistle, seeded 640. The splat then takes 641 and 642.
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.15, 2000.0, 0.0, 640)), 0.0, 0.1);
    SynthMix::add(out, splat(1.0, 641), 0.14);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

std::string glassSqueak()
{
    // Egg running down the glass: rubbing that catches and slips.
    Synth::Patch rub = GameSounds::steady(Wave::Square, 1000.0, 1.2);
    // Attack 0.05 + sustain 0.9 + release 0.25 add up to the 1.2 s passed to steady, so the
    // envelope fills the note.
    rub.attack = 0.05;
    rub.sustain = 0.9;
    rub.release = 0.25;
    rub.slide = 0.3;
    rub.slideAcceleration = -0.8;
    rub.bandpass = 1800.0;
    rub.bandwidth = 0.7;
    rub.vibratoDepth = 0.04;
    rub.vibratoRate = 7.0;
    rub.tremoloDepth = 0.6;
    rub.tremoloRate = 28.0;
    // Finished 2 below kImpactLoudness; every other sound in this file uses that level unchanged.
    return GameSounds::finish(Synth::render(rub), GameSounds::kImpactLoudness - 2.0);
}

std::string eggBreak()
{
    // An 8 ms crack seeded 650, then a smaller splat (size 0.4, seeds 651 and 652) 0.01 s later.
    std::vector<float> out = Synth::render(GameSounds::hiss(0.008, 2500.0, 0.0, 650));
    SynthMix::add(out, splat(0.4, 651), 0.01);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

std::string plimBubble()
{
    std::vector<float> out;
    // Three bloops at 0, 0.08 and 0.17 s with pitches 400, 520 and 340 Hz. Each lasts 0.07 s, so
    // they never overlap.
    for (const auto& [at, frequency] : {std::pair{0.0, 400.0}, std::pair{0.08, 520.0}, std::pair{0.17, 340.0}}) {
        Synth::Patch bloop = GameSounds::blip(Wave::Sine, frequency, 0.07);
        bloop.attack = 0.01;
        bloop.slide = 5.0;
        SynthMix::add(out, Synth::render(bloop), at);
    }
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

std::string bonk()
{
    Synth::Patch block = GameSounds::blip(Wave::Sine, 800.0, 0.08);
    block.fmRatio = 2.5;
    block.fmIndex = 1.5;
    block.fmDecay = 30.0;
    Synth::Patch boing = GameSounds::blip(Wave::Sine, 500.0, 0.35);
    boing.slide = -1.5;
    boing.vibratoDepth = 0.05;
    boing.vibratoRate = 20.0;
    std::vector<float> out = Synth::render(block);
    SynthMix::add(out, Synth::render(boing), 0.0, 0.6);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

std::string skid()
{
    Synth::Patch squeal = GameSounds::steady(Wave::Square, 1100.0, 1.0);
    squeal.attack = 0.03;
    squeal.sustain = 0.67;
    squeal.release = 0.3;
    squeal.lowpass = 3000.0;
    squeal.vibratoDepth = 0.02;
    squeal.vibratoRate = 11.0;
    squeal.slide = -0.3;
    // The scrape is copied after the squeal is fully set, so it shares the 0.03 + 0.67 + 0.3
    // envelope, the slide and the vibrato. Only wave, pitch, filters and seed change, and lowpass
    // is set back to 0.
    Synth::Patch scrape = squeal;
    scrape.wave = Wave::Noise;
    scrape.frequency = 8000.0;
    scrape.lowpass = 0.0;
    scrape.bandpass = 1800.0;
    scrape.seed = 660;
    std::vector<float> out = Synth::render(squeal);
    SynthMix::add(out, Synth::render(scrape), 0.0, 0.8);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

std::string cometWhoosh()
{
    // Attack 0.9 s and release 0.9 s with no sustain fill the 1.8 s, so the rush swells to its
    // middle and fades out.
    Synth::Patch rush = GameSounds::steady(Wave::Noise, 8000.0, 1.8);
    rush.attack = 0.9;
    rush.sustain = 0.0;
    rush.release = 0.9;
    rush.bandpass = 700.0;
    rush.bandpassSweep = 1.2;
    rush.bandwidth = 0.5;
    rush.seed = 670;
    // The roar copies the rush, envelope and seed included, then swaps in a 60 Hz sine with the
    // band-pass set to 0.
    Synth::Patch roar = rush;
    roar.wave = Wave::Sine;
    roar.frequency = 60.0;
    roar.bandpass = 0.0;
    std::vector<float> out = Synth::render(rush);
    SynthMix::add(out, Synth::render(roar), 0.0, 0.4);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

}  // namespace

// Each entry pairs an output path and a description with the function that renders it. Each
// template use, such as rock<3>, is a separate function with its own seed.
std::vector<AudioRecipe> GameSounds::impacts()
{
    return {
        {"sfx/(ricochet1).ogg", "ricochet1: a shot glancing off armour, \"pyeeow\" (egg ships, boss shells)",
         ricochet<1>},
        {"sfx/(ricochet2).ogg", "ricochet2: a higher, faster-falling ricochet", ricochet<2>},
        {"sfx/(ricochet3).ogg", "ricochet3: a lower, longer ricochet", ricochet<3>},
        {"sfx/(rock1).ogg", "rock1: a rock breaking, thud and crumble (asteroids, comets, a bonked head)",
         rock<1>},
        {"sfx/(rock2).ogg", "rock2: a rock breaking", rock<2>},
        {"sfx/(rock3).ogg", "rock3: a rock breaking", rock<3>},
        {"sfx/(rock4).ogg", "rock4: a rock breaking", rock<4>},
        {"sfx/(plimcrack1).ogg", "plimCrack1: a glassy snap and ringing pieces, the plim shell hit", plimCrack<1>},
        {"sfx/(plimcrack2).ogg", "plimCrack2: the plim shell cracking", plimCrack<2>},
        {"sfx/(plimcrack3).ogg", "plimCrack3: the plim shell cracking", plimCrack<3>},
        {"sfx/(plimcrack4).ogg", "plimCrack4: the plim shell cracking", plimCrack<4>},
        {"sfx/(eggshellcrack).ogg", "eggShellCrack: crisp cracks and a creak, the brood mother's egg shell",
         eggShellCrack},
        {"sfx/(eggsplat,dopplered).ogg", "eggSplat: an egg whistles in and splats on the screen's glass",
         eggSplat},
        {"sfx/(glasssqueak-long).ogg", "glassSqueak: a long squeak, the splat sliding down the glass",
         glassSqueak},
        {"sfx/(splat).ogg", "eggBreakSound: a crack and a small wet splat, an egg breaks", eggBreak},
        {"sfx/(bubble).ogg", "plimBubble: \"bloop-bloop\", the plim egg wobbles when hit", plimBubble},
        {"sfx/(bonk).ogg", "bonk: a cartoon wood-block bonk, a head meets a rock", bonk},
        {"sfx/skid.ogg", "skid: a tyre-like squeal, the ship brakes hard in a story scene", skid},
        {"sfx/(cometWhoosh).ogg", "cometWhoosh: a swelling rush of air, comets fly past", cometWhoosh},
    };
}
