// Engines: the UFO boss's warbling engine (looped and retuned by the game),
// the flying saucers' hum, and the players' hyperspace drive spooling up
// between planets and winding down on arrival.
#include "GameSounds.h"
#include "SynthMix.h"

#include <tuple>

namespace {

using Wave = Synth::Wave;

// The warble of a flying saucer: a round tone swung up and down.
std::vector<float> warble(double frequency, double seconds, double attack, double release)
{
    // Two steady tones share one envelope and vibrato: a sine at the base pitch at full gain and a
    // triangle an octave up at 0.3 gain.
    std::vector<float> out;
    for (const auto& [wave, ratio, gain] :
         {std::tuple{Wave::Sine, 1.0, 1.0}, std::tuple{Wave::Triangle, 2.0, 0.3}}) {
        Synth::Patch p = GameSounds::steady(wave, frequency * ratio, seconds);
        p.attack = attack;
        p.release = release;
        // Sustain is whatever attack and release leave, so the envelope spans the whole length.
        // Callers keep attack + release below seconds: 0.02 of 2.4 s for ufoEngine, 0.8 of 1.4 s
        // for saucerEngine.
        p.sustain = seconds - attack - release;
        p.vibratoDepth = 0.15;
        p.vibratoRate = 6.0;
        SynthMix::add(out, Synth::render(p), 0.0, gain);
    }
    // A low-passed saw at a third of the pitch adds the drone, for example 60 Hz under the 180 Hz
    // UFO.
    Synth::Patch drone = GameSounds::steady(Wave::Saw, frequency / 3.0, seconds);
    drone.attack = attack;
    drone.release = release;
    drone.sustain = seconds - attack - release;
    drone.lowpass = 300.0;
    SynthMix::add(out, Synth::render(drone), 0.0, 0.3);
    return out;
}

std::string ufoEngine()
{
    // Six wobbles a second and whole cycles of every tone in two seconds:
    // the loop repeats exactly.
    const double loop = 2.0;
    // Rendered 0.4 s past the 2.0 s loop length passed to finishLoop, with 10 ms edges.
    return GameSounds::finishLoop(warble(180.0, loop + 0.4, 0.01, 0.01), loop, GameSounds::kLoopLoudness);
}

std::string saucerEngine()
{
    // A slow 0.3 s swell and 0.5 s fade at a higher 240 Hz. It is played once through finish, one
    // level above the loops.
    return GameSounds::finish(warble(240.0, 1.4, 0.3, 0.5), GameSounds::kLoopLoudness + 1.0);
}

std::string hyperspaceEngine()
{
    const double seconds = 6.0;
    // The whine's envelope, 2.0 + 3.0 + 1.0, fills the 6 s; the rumble's 1.5 + 3.5 + 1.0 does too.
    Synth::Patch whine = GameSounds::steady(Wave::Saw, 110.0, seconds);
    whine.attack = 2.0;
    whine.sustain = 3.0;
    whine.release = 1.0;
    whine.slide = 0.5;
    whine.lowpass = 500.0;
    whine.lowpassSweep = 0.6;
    // Copied from the whine after its setup, so it keeps the envelope, slide and filter sweep.
    // Lowpass is set back to 0 and a 9 Hz tremolo is added.
    Synth::Patch shine = whine;
    shine.wave = Wave::Sine;
    shine.frequency = 220.0;
    shine.lowpass = 0.0;
    shine.tremoloDepth = 0.5;
    shine.tremoloRate = 9.0;
    Synth::Patch rumble = GameSounds::steady(Wave::Noise, 200.0, seconds);
    rumble.attack = 1.5;
    rumble.sustain = 3.5;
    rumble.release = 1.0;
    rumble.lowpass = 400.0;
    rumble.seed = 700;
    std::vector<float> out = Synth::render(whine);
    SynthMix::add(out, Synth::render(shine), 0.0, 0.4);
    SynthMix::add(out, Synth::render(rumble), 0.0, 1.2);
    // Levelled against the explosion loudness, 4 below it, rather than against a loop or weapon
    // level.
    return GameSounds::finish(out, GameSounds::kExplosionLoudness - 4.0);
}

std::string hyperspaceEngineStop()
{
    // All three layers start at 0. The falling 2.2 s whine outlasts the 2.0 s rumble and the short
    // 90 Hz whump.
    Synth::Patch whine = GameSounds::blip(Wave::Saw, 880.0, 2.2);
    whine.slide = -1.2;
    whine.lowpass = 3000.0;
    whine.lowpassSweep = -1.2;
    whine.curve = 1.5;
    Synth::Patch rumble = GameSounds::blip(Wave::Noise, 200.0, 2.0);
    rumble.lowpass = 400.0;
    rumble.seed = 710;
    Synth::Patch whump = GameSounds::blip(Wave::Sine, 90.0, 0.5);
    whump.slide = -1.0;
    std::vector<float> out = Synth::render(whine);
    SynthMix::add(out, Synth::render(rumble), 0.0, 1.2);
    SynthMix::add(out, Synth::render(whump), 0.0, 0.8);
    return GameSounds::finish(out, GameSounds::kExplosionLoudness - 4.0);
}

}  // namespace

std::vector<AudioRecipe> GameSounds::machines()
{
    return {
        {"sfx/(ufoEngine).ogg", "ufoEngine (loops): the warbling engine of the UFO boss, retuned as it flies",
         ufoEngine},
        {"sfx/(saucer).ogg", "saucerEngine: a warbling hum swelling and fading, a flying saucer passes",
         saucerEngine},
        {"sfx/(hyperspaceengine).ogg", "hyperspaceEngine: a whine and rumble spooling up, the jump to hyperspace",
         hyperspaceEngine},
        {"sfx/(hyperspaceenginestop).ogg",
         "hyperspaceEngineStop: the whine winding down and a soft whump, arriving at a planet",
         hyperspaceEngineStop},
    };
}
