/*
 * Builds a note of each instrument kind from synth voices. play dispatches on the kind to a
 * builder; most builders render one or more Synth patches and sum them with SynthMix::add. play
 * then scales the result by velocity and a fixed trim for that kind. heldNote fits the sustain so
 * that attack, decay and sustain fill the note and the release follows it; struck gives a sound
 * with no sustain that only dies away. Drums ignore the note length, and all except the tom ignore
 * the pitch. Pluck is computed directly as a Karplus-Strong string rather than through Synth.
 * Every result runs past the note by at least its release tail.
 */
#include "SynthInstrument.h"

#include "DrawRandom.h"
#include "Synth.h"
#include "SynthMix.h"

#include <algorithm>
#include <cmath>

namespace {

using Wave = Synth::Wave;
using Patch = Synth::Patch;

// A held note: attack and decay, then the sustain until the note ends.
Patch heldNote(Wave wave, double frequency, double seconds, double attack, double decay, double sustainLevel,
               double release)
{
    Patch p;
    p.wave = wave;
    p.frequency = frequency;
    p.attack = attack;
    p.decay = decay;
    p.sustainLevel = sustainLevel;
    // The sustain is clamped at 0, so a note shorter than attack plus decay still plays both in
    // full and ends later than asked: 0.1 s with 0.004 + 0.2 lasts 0.284 s including the 0.08
    // release.
    p.sustain = std::max(0.0, seconds - attack - decay);
    p.release = release;
    return p;
}

// A struck sound that dies away by itself.
Patch struck(Wave wave, double frequency, double decay)
{
    // A struck patch lasts 0.001 + decay seconds, falling to silence along (1 − x)³.
    Patch p;
    p.wave = wave;
    p.frequency = frequency;
    p.attack = 0.001;
    p.decay = decay;
    p.sustainLevel = 0.0;
    p.sustain = 0.0;
    p.release = 0.0;
    p.curve = 3.0;
    return p;
}

// Several copies of a patch a little out of tune with each other: the
// slow beating between them is what makes pads and brass wide and warm.
std::vector<float> detuned(Patch p, std::initializer_list<double> ratios)
{
    std::vector<float> out;
    const double base = p.frequency;
    // Consecutive seeds keep noise copies from repeating each other. Each copy is added with
    // weight 1 / (number of ratios), so three ratios give a third each.
    uint32_t seed = p.seed;
    for (double ratio : ratios) {
        p.frequency = base * ratio;
        p.seed = seed++;
        SynthMix::add(out, Synth::render(p), 0.0, 1.0 / double(ratios.size()));
    }
    return out;
}

std::vector<float> bass(double f, double seconds)
{
    Patch saw = heldNote(Wave::Saw, f, seconds, 0.004, 0.2, 0.7, 0.08);
    // The cutoff starts at 8 × pitch, capped at 4000, and falls 5 octaves a second to a floor of 2
    // × pitch. For f = 55 it goes from 440 Hz to 110 Hz, reaching the floor at 0.4 s.
    saw.lowpass = std::min(f * 8.0, 4000.0);
    saw.lowpassSweep = -5.0;
    saw.lowpassMin = f * 2.0;
    saw.resonance = 0.25;
    Patch sub = heldNote(Wave::Sine, f, seconds, 0.004, 0.2, 0.8, 0.08);
    std::vector<float> out = Synth::render(saw);
    SynthMix::add(out, Synth::render(sub), 0.0, 0.7);
    return out;
}

std::vector<float> pluckBass(double f, double seconds)
{
    Patch p = heldNote(Wave::Square, f, seconds, 0.003, 0.25, 0.4, 0.06);
    p.duty = 0.35;
    // For f = 110 the cutoff falls from 1320 Hz by 9 octaves a second to 165 Hz, three octaves
    // down, in a third of a second.
    p.lowpass = std::min(f * 12.0, 5000.0);
    p.lowpassSweep = -9.0;
    p.lowpassMin = f * 1.5;
    p.resonance = 0.45;
    Patch sub = heldNote(Wave::Sine, f, seconds, 0.003, 0.25, 0.6, 0.06);
    std::vector<float> out = Synth::render(p);
    SynthMix::add(out, Synth::render(sub), 0.0, 0.6);
    return out;
}

std::vector<float> subBass(double f, double seconds)
{
    Patch p = heldNote(Wave::Sine, f, seconds, 0.005, 0.3, 0.8, 0.1);
    p.drive = 1.5;
    // A triangle an octave up, low passed at 900 Hz, adds a little edge over the saturated sine.
    Patch edge = heldNote(Wave::Triangle, f * 2.0, seconds, 0.005, 0.3, 0.5, 0.1);
    edge.lowpass = 900.0;
    std::vector<float> out = Synth::render(p);
    SynthMix::add(out, Synth::render(edge), 0.0, 0.25);
    return out;
}

std::vector<float> lead(double f, double seconds)
{
    // Saw and square sit 0.3 % either side of the pitch. At 440 Hz that is 441.32 and 438.68 Hz,
    // which beat about 2.6 times a second.
    Patch saw = heldNote(Wave::Saw, f * 1.003, seconds, 0.01, 0.12, 0.8, 0.14);
    saw.vibratoDepth = 0.006;
    saw.vibratoRate = 5.5;
    saw.vibratoDelay = 0.18;
    saw.lowpass = std::min(f * 6.0, 5000.0);
    // The square copies every setting of the saw, including its vibrato and filter, and changes
    // only the wave and the tuning.
    Patch square = saw;
    square.wave = Wave::Square;
    square.frequency = f * 0.997;
    std::vector<float> out = Synth::render(saw);
    SynthMix::add(out, Synth::render(square), 0.0, 0.7);
    return out;
}

std::vector<float> softLead(double f, double seconds)
{
    Patch p = heldNote(Wave::Triangle, f, seconds, 0.03, 0.1, 0.85, 0.15);
    p.vibratoDepth = 0.008;
    p.vibratoRate = 5.0;
    p.vibratoDelay = 0.2;
    p.lowpass = 3500.0;
    Patch octave = p;
    octave.wave = Wave::Sine;
    octave.frequency = f * 2.0;
    std::vector<float> out = Synth::render(p);
    SynthMix::add(out, Synth::render(octave), 0.0, 0.2);
    return out;
}

std::vector<float> brass(double f, double seconds)
{
    Patch p = heldNote(Wave::Saw, f, seconds, 0.03, 0.2, 0.8, 0.15);
    // The filter opens upward at 7 octaves a second from 2f to min(8f, 6000). For f = 220 it goes
    // from 440 to 1760 Hz in about 0.29 s.
    p.lowpass = f * 2.0;
    p.lowpassSweep = 7.0;
    p.lowpassMin = f * 2.0;
    p.lowpassMax = std::min(f * 8.0, 6000.0);
    p.drive = 0.4;
    p.vibratoDepth = 0.004;
    p.vibratoRate = 5.0;
    p.vibratoDelay = 0.3;
    return detuned(p, {0.996, 1.0, 1.004});
}

std::vector<float> pad(double f, double seconds)
{
    // Short notes get a proportionally shorter swell: a 0.5 s note has a 0.2 s attack, and notes
    // longer than 0.875 s have 0.35 s.
    const double attack = std::min(0.35, seconds * 0.4);
    Patch p = heldNote(Wave::Saw, f, seconds, attack, 0.3, 0.85, 0.7);
    p.lowpass = std::min(f * 4.0, 2200.0);
    p.resonance = 0.1;
    p.tremoloDepth = 0.1;
    p.tremoloRate = 3.0;
    return detuned(p, {0.993, 1.0, 1.007});
}

std::vector<float> strings(double f, double seconds)
{
    const double attack = std::min(0.2, seconds * 0.3);
    Patch p = heldNote(Wave::Saw, f, seconds, attack, 0.2, 0.9, 0.4);
    p.lowpass = std::min(f * 6.0, 3500.0);
    p.vibratoDepth = 0.004;
    p.vibratoRate = 5.2;
    p.vibratoDelay = 0.1;
    return detuned(p, {0.995, 1.0, 1.005});
}

std::vector<float> choir(double f, double seconds)
{
    const double attack = std::min(0.3, seconds * 0.4);
    std::vector<float> out;
    // An open "aah": the two lowest resonances of a voice.
    for (double formant : {750.0, 1150.0}) {
        Patch p = heldNote(Wave::Saw, f, seconds, attack, 0.2, 0.9, 0.5);
        p.bandpass = formant;
        p.bandwidth = 0.6;
        p.vibratoDepth = 0.006;
        p.vibratoRate = 4.8;
        p.vibratoDelay = 0.15;
        // The lower formant is mixed at 1.0 and the upper at 0.6; the plain sine body below adds
        // 0.4.
        SynthMix::add(out, detuned(p, {0.996, 1.004}), 0.0, formant < 1000.0 ? 1.0 : 0.6);
    }
    Patch body = heldNote(Wave::Sine, f, seconds, attack, 0.2, 0.9, 0.5);
    SynthMix::add(out, Synth::render(body), 0.0, 0.4);
    return out;
}

std::vector<float> arp(double f, double seconds)
{
    // The note's own length only sets the decay: 1.5 × seconds, kept within 0.08..0.25, so 0.1 s
    // gives 0.15 s.
    Patch p = struck(Wave::Square, f, std::clamp(seconds * 1.5, 0.08, 0.25));
    p.duty = 0.25;
    p.lowpass = std::min(f * 5.0, 7000.0);
    return Synth::render(p);
}

// Karplus-Strong: a burst of noise circulating in a delay as long as one
// period, softened a little on each pass, as a plucked string dies away.
std::vector<float> pluck(double f, double seconds)
{
    // The delay is the period in whole samples and is at least 2. At 220 Hz, 44100 / 220 ≈ 200.45
    // rounds to 200.
    const size_t period = std::max<size_t>(2, size_t(std::lround(Synth::kRate / f)));
    // 0.4 s of extra samples is left for the string to die away after the note ends.
    const size_t frames = size_t((seconds + 0.4) * Synth::kRate);
    // Seeding by the period gives the same burst for the same pitch on every run.
    DrawRandom random{uint32_t(period)};
    std::vector<float> line(period);
    for (float& value : line)
        value = float(random.uniform(-1.0, 1.0));
    // A soft pick rather than a sharp one: the burst is smoothed round the
    // string a few times before it sounds, which also keeps its first peak
    // from standing far above the tone.
    for (int pass = 0; pass < 3; ++pass) {
        // Starting from the last value makes the smoothing wrap round the delay line as a closed
        // loop.
        float previous = line.back();
        for (float& value : line) {
            const float current = value;
            value = 0.5f * (current + previous);
            previous = current;
        }
    }
    std::vector<float> out(frames);
    // The number of samples before the string is damped, which is the note's own length in
    // samples.
    const size_t held = frames - size_t(0.4 * Synth::kRate);
    size_t at = 0;
    for (size_t i = 0; i < frames; ++i) {
        const size_t next = (at + 1) % period;
        // After the note ends the string is damped quickly.
        const float loss = i < held ? 0.996f : 0.96f;
        out[i] = line[at];
        // Averaging neighbouring values takes away a little treble on each trip round the loop,
        // and the loss factor shortens the ring; at 0.96 it dies quickly.
        line[at] = loss * 0.5f * (line[at] + line[next]);
        at = next;
    }
    SynthMix::fadeOut(out, 1, 0.35);
    return out;
}

std::vector<float> bell(double f, double seconds)
{
    // A bell rings at least 1.2 s, or twice the note when that is longer, whatever the note
    // length.
    Patch p = struck(Wave::Sine, f, std::max(seconds * 2.0, 1.2));
    p.fmRatio = 3.5;
    p.fmIndex = 2.0;
    p.fmDecay = 3.0;
    // A plain sine an octave up, dying in half a second, adds to the start of the strike.
    Patch partial = struck(Wave::Sine, f * 2.0, 0.5);
    std::vector<float> out = Synth::render(p);
    SynthMix::add(out, Synth::render(partial), 0.0, 0.25);
    return out;
}

std::vector<float> kick()
{
    // The body falls from 160 Hz by 20 octaves a second and reaches the 48 Hz floor after about
    // 0.087 s.
    Patch body = struck(Wave::Sine, 160.0, 0.38);
    body.slide = -20.0;
    body.minFrequency = 48.0;
    body.drive = 0.8;
    body.curve = 2.0;
    // At 8000 Hz the noise takes 256000 values a second, far above the rate, so the click is white
    // before its high pass.
    Patch click = struck(Wave::Noise, 8000.0, 0.012);
    click.highpass = 2500.0;
    std::vector<float> out = Synth::render(body);
    SynthMix::add(out, Synth::render(click), 0.0, 0.25);
    return out;
}

std::vector<float> snare()
{
    Patch body = struck(Wave::Sine, 210.0, 0.1);
    body.slide = -3.0;
    body.minFrequency = 160.0;
    Patch rattle = struck(Wave::Noise, 8000.0, 0.2);
    rattle.highpass = 1200.0;
    rattle.lowpass = 9000.0;
    rattle.seed = 7;
    std::vector<float> out = Synth::render(body);
    SynthMix::add(out, Synth::render(rattle), 0.0, 0.75);
    return out;
}

std::vector<float> clap()
{
    std::vector<float> out;
    // A few hands that do not quite meet, then the room.
    for (int hand = 0; hand < 3; ++hand) {
        // Three short bursts, each with its own seed, start 11 ms apart; the longer tail enters at
        // 33 ms.
        Patch p = struck(Wave::Noise, 8000.0, 0.009);
        p.bandpass = 1400.0;
        p.bandwidth = 0.3;
        p.seed = uint32_t(11 + hand);
        SynthMix::add(out, Synth::render(p), 0.011 * hand);
    }
    Patch tail = struck(Wave::Noise, 8000.0, 0.18);
    tail.bandpass = 1300.0;
    tail.bandwidth = 0.3;
    tail.seed = 17;
    SynthMix::add(out, Synth::render(tail), 0.033, 0.8);
    return out;
}

std::vector<float> hat(double decay, uint32_t seed)
{
    Patch p = struck(Wave::Noise, 8000.0, decay);
    p.highpass = 7000.0;
    p.seed = seed;
    return Synth::render(p);
}

std::vector<float> crash()
{
    Patch p = struck(Wave::Noise, 8000.0, 1.6);
    p.highpass = 3500.0;
    p.lowpass = 11000.0;
    p.seed = 23;
    // fmDecay stays at 0, so the shimmer keeps its full modulation index of 6 for its whole
    // second.
    Patch shimmer = struck(Wave::Square, 540.0, 1.0);
    shimmer.fmRatio = 2.71;
    shimmer.fmIndex = 6.0;
    shimmer.highpass = 3000.0;
    std::vector<float> out = Synth::render(p);
    SynthMix::add(out, Synth::render(shimmer), 0.0, 0.15);
    return out;
}

std::vector<float> tom(double f)
{
    Patch p = struck(Wave::Sine, f, 0.4);
    p.slide = -1.5;
    p.minFrequency = f * 0.6;
    p.curve = 2.0;
    // At 4000 Hz the noise changes 128000 times a second, so it is white before the 3000 Hz low
    // pass.
    Patch skin = struck(Wave::Noise, 4000.0, 0.05);
    skin.lowpass = 3000.0;
    std::vector<float> out = Synth::render(p);
    SynthMix::add(out, Synth::render(skin), 0.0, 0.2);
    return out;
}

std::vector<float> shaker()
{
    Patch p = struck(Wave::Noise, 8000.0, 0.05);
    // The 12 ms attack makes the shaker swell in instead of clicking.
    p.attack = 0.012;
    p.bandpass = 7000.0;
    p.bandwidth = 0.2;
    p.seed = 31;
    return Synth::render(p);
}

// How much each instrument is raised or lowered (dB) so that a typical note
// of any of them at full velocity is about equally loud (-6 dBFS over its
// loudest 50 ms): a score then balances its parts by their track gains
// alone.
double trimDb(SynthInstrument::Kind kind)
{
    using Kind = SynthInstrument::Kind;
    switch (kind) {
    case Kind::Bass: return 4.4;
    case Kind::PluckBass: return -7.3;
    case Kind::SubBass: return -4.3;
    case Kind::Lead: return -4.9;
    case Kind::SoftLead: return -0.6;
    case Kind::Brass: return 0.7;
    case Kind::Pad: return 1.8;
    case Kind::Strings: return 0.9;
    case Kind::Choir: return -1.8;
    case Kind::Arp: return 0.0;
    case Kind::Pluck: return 6.0;
    case Kind::Bell: return -2.6;
    case Kind::Kick: return -3.1;
    case Kind::Snare: return 1.8;
    case Kind::Clap: return 16.6;
    case Kind::HiHat: return 9.8;
    case Kind::OpenHat: return 3.8;
    case Kind::Crash: return 6.7;
    case Kind::Tom: return -2.0;
    case Kind::Shaker: return 13.3;
    }
    return 0.0;
}

}  // namespace

std::vector<float> SynthInstrument::play(Kind kind, double f, double seconds, double velocity)
{
    std::vector<float> out;
    switch (kind) {
    // Drum kinds drop seconds, and all of them except Tom drop f.
    case Kind::Bass: out = bass(f, seconds); break;
    case Kind::PluckBass: out = pluckBass(f, seconds); break;
    case Kind::SubBass: out = subBass(f, seconds); break;
    case Kind::Lead: out = lead(f, seconds); break;
    case Kind::SoftLead: out = softLead(f, seconds); break;
    case Kind::Brass: out = brass(f, seconds); break;
    case Kind::Pad: out = pad(f, seconds); break;
    case Kind::Strings: out = strings(f, seconds); break;
    case Kind::Choir: out = choir(f, seconds); break;
    case Kind::Arp: out = arp(f, seconds); break;
    case Kind::Pluck: out = pluck(f, seconds); break;
    case Kind::Bell: out = bell(f, seconds); break;
    case Kind::Kick: out = kick(); break;
    case Kind::Snare: out = snare(); break;
    case Kind::Clap: out = clap(); break;
    // The closed and open hats differ in decay (45 ms against 0.3 s) and in seed.
    case Kind::HiHat: out = hat(0.045, 3); break;
    case Kind::OpenHat: out = hat(0.3, 5); break;
    case Kind::Crash: out = crash(); break;
    case Kind::Tom: out = tom(f); break;
    case Kind::Shaker: out = shaker(); break;
    }
    // Decibels become a factor: a trim of 6 dB gives about ×2.0, the clap's 16.6 dB about ×6.8,
    // and velocity multiplies on top.
    const double gain = velocity * std::pow(10.0, trimDb(kind) / 20.0);
    for (float& value : out)
        value = float(value * gain);
    return out;
}
