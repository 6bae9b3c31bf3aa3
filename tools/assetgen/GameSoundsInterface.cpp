// Clicks, pops, chimes and beeps of the menus, messages and speech bubbles:
// short, clean and soft, as they play often and close to the ear.
#include "GameSounds.h"
#include "SynthMix.h"

namespace {

using Wave = Synth::Wave;

std::string mouseClick()
{
    // All three layers start at 0: a 12 ms sine tick, a 20 ms triangle an octave below at 0.6
    // gain, and a 6 ms noise burst seeded 3 at 0.4 gain.
    std::vector<float> out = Synth::render(GameSounds::blip(Wave::Sine, 2200.0, 0.012));
    SynthMix::add(out, Synth::render(GameSounds::blip(Wave::Triangle, 1100.0, 0.02)), 0.0, 0.6);
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.006, 4000.0, 0.0, 3)), 0.0, 0.4);
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

std::string pop()
{
    // An upward-sliding sine bubble, with a 12 ms noise burst seeded 5 mixed in at 0.3 gain for
    // the pop.
    Synth::Patch bubble = GameSounds::blip(Wave::Sine, 480.0, 0.07);
    bubble.slide = 6.0;
    std::vector<float> out = Synth::render(bubble);
    Synth::Patch burst = GameSounds::hiss(0.012, 1500.0, 5000.0, 5);
    SynthMix::add(out, Synth::render(burst), 0.0, 0.3);
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

// A soft chime note: a sine with a touch of bell in its attack.
Synth::Patch chime(double frequency, double seconds)
{
    // Shared by messageBeep and overheatBeep, so changing these FM settings changes both sounds.
    Synth::Patch p = GameSounds::blip(Wave::Sine, frequency, seconds);
    p.fmRatio = 2.0;
    p.fmIndex = 0.8;
    p.fmDecay = 12.0;
    return p;
}

std::string messageBeep()
{
    std::vector<float> out = Synth::render(chime(880.0, 0.16));
    // The second, higher chime starts at 0.09 s, while the 0.16 s first one is still sounding.
    SynthMix::add(out, Synth::render(chime(1318.5, 0.3)), 0.09);
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

std::string bonusBeep()
{
    std::vector<float> out;
    double at = 0.0;
    // Two duty-0.25 square notes 0.06 s apart. Each lasts 0.11 s, so they overlap by 0.05 s.
    for (double frequency : {1568.0, 2093.0}) {
        Synth::Patch p = GameSounds::blip(Wave::Square, frequency, 0.11);
        p.duty = 0.25;
        p.lowpass = 6000.0;
        SynthMix::add(out, Synth::render(p), at);
        at += 0.06;
    }
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

std::string speechBeep()
{
    // "Blip-blop-blip": a little voice starting to talk.
    std::vector<float> out;
    double at = 0.0;
    // Notes start at 0, 0.065 and 0.13 s and last 0.05 s each, leaving 15 ms gaps between the
    // syllables.
    for (double frequency : {620.0, 820.0, 700.0}) {
        Synth::Patch p = GameSounds::blip(Wave::Square, frequency, 0.05);
        p.attack = 0.004;
        p.hold = 0.02;
        p.duty = 0.4;
        p.slide = 1.5;
        p.lowpass = 2800.0;
        SynthMix::add(out, Synth::render(p), at);
        at += 0.065;
    }
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

std::string overheatBeep()
{
    // The gun has cooled down: a "ready again" rising pair.
    std::vector<float> out = Synth::render(chime(1318.5, 0.1));
    // The same chime as messageBeep, with a higher pair (1318.5 then 1760 Hz) and a shorter 0.08 s
    // step.
    SynthMix::add(out, Synth::render(chime(1760.0, 0.2)), 0.08);
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

std::string needleScratch()
{
    // The record pulled back and pushed forward under the needle.
    std::vector<float> out;
    // One scratch stroke: start time, length, starting band-pass centre and sweep, which the grit
    // and the zip both follow.
    struct Stroke {
        double at, seconds, from, sweep;
    };
    // The second stroke starts at 0.15 s, 10 ms before the first ends at 0.16 s.
    const Stroke strokes[] = {{0.0, 0.16, 900.0, 6.0}, {0.15, 0.22, 3200.0, -5.0}};
    // Incremented per stroke, so the two grit layers use seeds 41 and 42.
    uint32_t seed = 41;
    for (const Stroke& stroke : strokes) {
        Synth::Patch grit = GameSounds::hiss(stroke.seconds, 0.0, 0.0, seed++);
        grit.attack = 0.01;
        grit.hold = stroke.seconds * 0.5;
        grit.decay = stroke.seconds * 0.5;
        grit.bandpass = stroke.from;
        grit.bandpassSweep = stroke.sweep;
        grit.bandwidth = 0.7;
        SynthMix::add(out, Synth::render(grit), stroke.at);
        // A saw at one sixth of the band frequency follows the same sweep: 150 Hz for the 900 Hz
        // stroke and about 533 Hz for the 3200 Hz one.
        Synth::Patch zip = GameSounds::blip(Wave::Saw, stroke.from / 6.0, stroke.seconds);
        zip.hold = stroke.seconds * 0.4;
        zip.decay = stroke.seconds * 0.6;
        zip.slide = stroke.sweep;
        zip.lowpass = 2500.0;
        SynthMix::add(out, Synth::render(zip), stroke.at, 0.35);
    }
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

std::string doorBell()
{
    std::vector<float> out;
    // Two bell strikes 0.6 s apart. Each rings 1.7 s, so the first still decays under the second
    // and the buffer runs to about 2.3 s.
    for (const auto& [at, frequency] : {std::pair{0.0, 659.25}, std::pair{0.6, 523.25}}) {
        Synth::Patch bell = GameSounds::blip(Wave::Sine, frequency, 1.7);
        bell.fmRatio = 3.5;
        bell.fmIndex = 1.2;
        bell.fmDecay = 2.5;
        bell.curve = 3.0;
        SynthMix::add(out, Synth::render(bell), at);
        // A plain sine an octave up, at 0.2 gain, brightens each strike.
        SynthMix::add(out, Synth::render(GameSounds::blip(Wave::Sine, frequency * 2.0, 0.6)), at, 0.2);
    }
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

}  // namespace

// Each entry pairs an output path and a description with the function that renders it.
std::vector<AudioRecipe> GameSounds::interface()
{
    return {
        {"sfx/clickXP.ogg", "mouseClick: a short soft tick, every button and key of the menus", mouseClick},
        {"sfx/pop.ogg",
         "pop: a bubble pop, popups opening, name entry keys (twice the pitch for backspace), "
         "speech bubbles in the story scenes",
         pop},
        {"sfx/(messagebeep).ogg", "messageBeep: a two-note chime, a system message in the message viewer",
         messageBeep},
        {"sfx/(beep).ogg", "bonusBeep: a bright rising double beep, bonus notices other than a life or missile",
         bonusBeep},
        {"sfx/(speechbeep).ogg", "speechBeep: blip-blop-blip of a voice, a speech bubble appears (chat, story)",
         speechBeep},
        {"sfx/(overheatBeep).ogg", "overheatBeep: a rising \"ready\" pair, the overheated gun has cooled down",
         overheatBeep},
        {"sfx/(needleScratch).ogg", "needleScratch: a record scratched to a stop, the music cut in a story scene",
         needleScratch},
        {"sfx/(doorBell).ogg", "doorBell: a ding-dong door bell, a story scene", doorBell},
    };
}
