// What the enemies shoot: zaps of the guns, the drones and the saucers,
// rockets, dropped eggs, and the tapering beams, which hum as long as they
// shine (those loop).
#include "GameSounds.h"
#include "SynthMix.h"

#include <tuple>

namespace {

using Wave = Synth::Wave;

std::string zap2()
{
    // A sawtooth at 1600 Hz that falls fast but stops at 200 Hz; crushing to 6 bits at 16 kHz
    // gives the grit, and the 5 kHz lowpass softens its top.
    Synth::Patch zap = GameSounds::blip(Wave::Saw, 1600.0, 0.3);
    zap.slide = -4.5;
    zap.minFrequency = 200.0;
    zap.crushBits = 6;
    zap.crushRate = 16000.0;
    zap.lowpass = 5000.0;
    return GameSounds::finish(Synth::render(zap), GameSounds::kWeaponLoudness);
}

std::string zap3()
{
    Synth::Patch bolt = GameSounds::blip(Wave::Sine, 700.0, 0.35);
    // Frequency modulation at twice the pitch, whose depth dies away, gives the metallic ring,
    // while the slide and fast vibrato bend it down.
    bolt.fmRatio = 2.0;
    bolt.fmIndex = 3.0;
    bolt.fmDecay = 6.0;
    bolt.slide = -2.0;
    bolt.vibratoDepth = 0.03;
    bolt.vibratoRate = 25.0;
    return GameSounds::finish(Synth::render(bolt), GameSounds::kWeaponLoudness);
}

std::string bugleZap()
{
    Synth::Patch zap = GameSounds::blip(Wave::Square, 300.0, 0.4);
    // A narrow square that rises, chopped 40 times a second by the tremolo into a buzz; a high
    // hiss at 0.3 gain adds air to its first 0.3 s.
    zap.duty = 0.3;
    zap.slide = 1.0;
    zap.tremoloDepth = 0.5;
    zap.tremoloRate = 40.0;
    zap.lowpass = 3500.0;
    std::vector<float> out = Synth::render(zap);
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.3, 3000.0, 0.0, 131)), 0.0, 0.3);
    return GameSounds::finish(out, GameSounds::kWeaponLoudness);
}

std::string zigzagZap()
{
    Synth::Patch zap = GameSounds::blip(Wave::Square, 800.0, 0.35);
    // A deep vibrato at 18 Hz makes the zigzag as the pitch slides down.
    zap.vibratoDepth = 0.25;
    zap.vibratoRate = 18.0;
    zap.slide = -1.5;
    zap.lowpass = 4000.0;
    return GameSounds::finish(Synth::render(zap), GameSounds::kWeaponLoudness);
}

std::string bugleBeep()
{
    // The egg drone's warning before it zaps: "bee-boo".
    std::vector<float> out;
    double at = 0.0;
    // Two 0.1 s tones, the second starting 0.12 s in, leave a 20 ms gap and end at 0.22 s.
    for (double frequency : {1200.0, 900.0}) {
        Synth::Patch p = GameSounds::steady(Wave::Square, frequency, 0.1);
        p.lowpass = 4000.0;
        SynthMix::add(out, Synth::render(p), at);
        at += 0.12;
    }
    // Levelled with the interface sounds rather than the weapons.
    return GameSounds::finish(out, GameSounds::kInterfaceLoudness);
}

std::string tubePop()
{
    // A cork out of a tube: the egg is shot out.
    Synth::Patch cork = GameSounds::blip(Wave::Sine, 180.0, 0.07);
    cork.slide = 4.0;
    Synth::Patch tube = GameSounds::blip(Wave::Sine, 420.0, 0.15);
    tube.slide = 0.5;
    std::vector<float> out = Synth::render(cork);
    // The tube enters 10 ms after the rising cork at half gain, and a 20 ms hiss marks the pop.
    SynthMix::add(out, Synth::render(tube), 0.01, 0.5);
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.02, 800.0, 3000.0, 137)), 0.0, 0.4);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

std::string rocket()
{
    Synth::Patch roar = GameSounds::hiss(0.6, 0.0, 1200.0, 139);
    roar.frequency = 300.0;  // a low, grainy rumble
    // The roar swells over 0.15 s and holds 0.3 s before its 0.6 s decay, while the jet, mixed at
    // 0.35, sweeps its highpass.
    roar.attack = 0.15;
    roar.hold = 0.3;
    Synth::Patch jet = GameSounds::hiss(0.8, 2000.0, 0.0, 149);
    jet.attack = 0.2;
    jet.highpassSweep = 1.0;
    std::vector<float> out = Synth::render(roar);
    SynthMix::add(out, Synth::render(jet), 0.0, 0.35);
    // One dB above the other weapons: -18.
    return GameSounds::finish(out, GameSounds::kWeaponLoudness + 1.0);
}

std::string eggDrop()
{
    Synth::Patch ploop = GameSounds::blip(Wave::Sine, 900.0, 0.12);
    // A steep fall from 900 Hz, stopped at 250 Hz, with a 10 ms click on top.
    ploop.slide = -6.0;
    ploop.minFrequency = 250.0;
    std::vector<float> out = Synth::render(ploop);
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.01, 1000.0, 4000.0, 151)), 0.0, 0.3);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

// A steady beam hum: voices whose beats are whole cycles of the loop, and a
// wobble of the same kind, so that the loop repeats exactly.
struct BeamVoice {
    // One voice of the hum: its waveform, pitch in Hz and gain in the mix.
    Wave wave;
    double frequency;
    double gain;
};

// Every voice is held for the whole of `seconds` through the same lowpass, resonance and tremolo
// at wobbleRate, and summed at its own gain; the loop repeats exactly only when the wobble and the
// gaps between pitches are whole cycles of it.
std::vector<float> hum(std::initializer_list<BeamVoice> voices, double seconds, double lowpass, double wobbleRate)
{
    std::vector<float> out;
    for (const BeamVoice& voice : voices) {
        Synth::Patch p = GameSounds::steady(voice.wave, voice.frequency, seconds);
        p.lowpass = lowpass;
        p.resonance = 0.4;
        p.tremoloDepth = 0.3;
        p.tremoloRate = wobbleRate;
        SynthMix::add(out, Synth::render(p), 0.0, voice.gain);
    }
    return out;
}

std::string redBeam()
{
    // A quarter second past the loop, for closeLoop's fade.
    const double loop = 1.0, seconds = loop + 0.25;
    // 90 and 91 Hz beat once a second and the 10 Hz wobble makes ten cycles, both whole in the 1 s
    // loop.
    std::vector<float> out =
        hum({{Wave::Saw, 90.0, 0.5}, {Wave::Saw, 91.0, 0.5}, {Wave::Square, 45.0, 0.3}}, seconds, 1400.0, 10.0);
    // A faint noise sizzle above 4 kHz at 0.08 gain.
    Synth::Patch sizzle = GameSounds::steady(Wave::Noise, 8000.0, seconds);
    sizzle.highpass = 4000.0;
    sizzle.seed = 157;
    SynthMix::add(out, Synth::render(sizzle), 0.0, 0.08);
    return GameSounds::finishLoop(out, loop, GameSounds::kLoopLoudness);
}

std::string greenBeam()
{
    const double loop = 1.0, seconds = loop + 0.25;
    // 140 and 142 Hz beat twice a second and the wobble runs six times, both whole in 1 s.
    std::vector<float> out =
        hum({{Wave::Square, 140.0, 0.5}, {Wave::Square, 142.0, 0.5}, {Wave::Sine, 280.0, 0.4}}, seconds, 2000.0, 6.0);
    return GameSounds::finishLoop(out, loop, GameSounds::kLoopLoudness);
}

std::string plimBeam()
{
    const double loop = 2.0, seconds = loop + 0.4;
    // Pairs 73.5/74 and 147/147.5 Hz each beat once in the 2 s loop, and the 2 Hz wobble makes
    // four cycles.
    std::vector<float> out = hum({{Wave::Saw, 73.5, 0.4},
                                  {Wave::Saw, 74.0, 0.4},
                                  {Wave::Saw, 110.0, 0.3},
                                  {Wave::Saw, 147.0, 0.25},
                                  {Wave::Saw, 147.5, 0.25}},
                                 seconds, 700.0, 2.0);
    Synth::Patch voice = GameSounds::steady(Wave::Sine, 587.3, seconds);
    voice.vibratoDepth = 0.01;
    // The high voice's 5 Hz vibrato and 1 Hz swell fit 10 and 2 times into the loop.
    voice.vibratoRate = 5.0;
    voice.tremoloDepth = 0.4;
    voice.tremoloRate = 1.0;
    SynthMix::add(out, Synth::render(voice), 0.0, 0.15);
    return GameSounds::finishLoop(out, loop, GameSounds::kLoopLoudness);
}

std::string plimBeamCharge()
{
    Synth::Patch charge = GameSounds::steady(Wave::Saw, 120.0, 1.4);
    // Overrides steady's split: 1.1 s rise, 0.1 s hold and 0.2 s release still total 1.4 s, and
    // the air's 1.2 + 0 + 0.2 ends with it.
    charge.attack = 1.1;
    charge.sustain = 0.1;
    charge.release = 0.2;
    charge.slide = 2.0;
    charge.lowpass = 400.0;
    charge.lowpassSweep = 3.0;
    charge.tremoloDepth = 0.4;
    charge.tremoloRate = 14.0;
    Synth::Patch air = GameSounds::steady(Wave::Noise, 8000.0, 1.4);
    air.attack = 1.2;
    air.sustain = 0.0;
    air.release = 0.2;
    air.bandpass = 1000.0;
    air.bandpassSweep = 2.0;
    air.seed = 163;
    std::vector<float> out = Synth::render(charge);
    SynthMix::add(out, Synth::render(air), 0.0, 0.5);
    // Two dB above the other weapons: -17.
    return GameSounds::finish(out, GameSounds::kWeaponLoudness + 2.0);
}

}  // namespace

std::vector<AudioRecipe> GameSounds::enemyFire()
{
    // Each entry pairs an output path and a description with the function that renders it.
    return {
        {"sfx/(zap2).ogg", "zap2: a gritty falling zap, the boss's thick laser gun and the green enemy shots", zap2},
        {"sfx/(zap3).ogg", "zap3: a round metallic \"pwuum\", the purple bolts", zap3},
        {"sfx/(buglezap).ogg", "bugleZap: a buzzing zap, the egg drone's and enemies' green laser", bugleZap},
        {"sfx/(zigzagzap).ogg", "zigzagZap: a zigzagging zap, the saucer's zigzag shot", zigzagZap},
        {"sfx/(bugleBeep).ogg", "bugleBeep: \"bee-boo\", the egg drone warns before it zaps", bugleBeep},
        {"sfx/(tubepop).ogg", "tubePop: a cork out of a tube, an egg shot out of a ship or gun", tubePop},
        {"sfx/(rocket).ogg", "rocketSound: a grainy rumbling roar, an enemy rocket fires", rocket},
        {"sfx/(eggdrop).ogg", "eggDrop: a falling \"ploop\", a Zorbel lays an egg on the players", eggDrop},
        {"sfx/(redBeam).ogg", "redBeamSound (loops): a low buzzing hum, the red tapering beam", redBeam},
        {"sfx/(greenBeam).ogg", "greenBeamSound (loops): a smoother, higher hum, the green tapering beam",
         greenBeam},
        {"sfx/(plimbeam).ogg", "plimBeamSound (loops): a deep, eerie chord, the plim beam and story scenes",
         plimBeam},
        {"sfx/(plimbeamcharge).ogg", "plimBeamCharge: a rising, quickening swell, the plim ray gun charging",
         plimBeamCharge},
    };
}
