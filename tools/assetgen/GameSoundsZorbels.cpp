// The Zorbels, chicken-like aliens: startled clucks with a feather plucked
// when they are hit, dying squawks, the big bird's crow and death, and the
// balloon birds' pops. A voice is a raspy buzz through the resonance of a
// beak, its pitch bending within each syllable.
#include "GameSounds.h"
#include "SynthMix.h"

#include <cmath>

namespace {

using Wave = Synth::Wave;

// One syllable of a cry. The tables below list its fields in this order, so {0.04, 0.08, 450, 380,
// 1000, 0.4, 0} starts 40 ms in and lasts 80 ms. It falls from 450 to 380 Hz through a 1000 Hz
// beak, with rasp 0.4 and no wobble.
struct Syllable {
    double at;       // seconds
    double seconds;
    double from;     // pitch at its start and end, Hz
    double to;
    double formant;  // the beak's resonance, Hz
    double rasp;     // 0 smooth .. 1 hoarse
    double wobble;   // a shaky voice, part of the pitch
};

// Renders the syllables one at a time into a buffer that starts empty, and mixes each in at its
// own start time, so syllables may overlap. Their order in the list only decides which seed each
// one gets, since the seed goes up by one per syllable.
std::vector<float> voice(const std::vector<Syllable>& syllables, uint32_t seed)
{
    std::vector<float> out;
    for (const Syllable& s : syllables) {
        Synth::Patch p;
        p.wave = Wave::Saw;
        p.frequency = s.from;
        // The slide is the octave change divided by the syllable's length: 450 to 380 Hz in 0.08 s
        // gives log2(0.844) / 0.08, about -3.05. Both pitches and the length must be above zero,
        // or this is not a finite number.
        p.slide = std::log2(s.to / s.from) / s.seconds;
        p.attack = 0.008;
        p.sustain = s.seconds * 0.6;
        p.release = s.seconds * 0.4;
        p.fmRatio = 0.5;  // a voice an octave below, under the buzz: hoarseness
        p.fmIndex = s.rasp;
        p.vibratoDepth = s.wobble;
        p.vibratoRate = 11.0;
        p.seed = seed++;
        // The beak and throat copies share one seed and one pitch path and differ only in their
        // filter. The throat layer goes in at 0.35, under the beak at full level.
        Synth::Patch beak = p;
        beak.bandpass = s.formant;
        beak.bandwidth = 0.55;
        Synth::Patch throat = p;
        throat.lowpass = 1800.0;
        SynthMix::add(out, Synth::render(beak), s.at, 1.0);
        SynthMix::add(out, Synth::render(throat), s.at, 0.35);
    }
    return out;
}

// The pluck's snap is a 35 ms hiss with a 300 Hz sine blip whose positive slide carries it upward,
// mixed in at 0.6.
std::vector<float> featherPluck(uint32_t seed)
{
    std::vector<float> out = Synth::render(GameSounds::hiss(0.035, 2500.0, 0.0, seed));
    Synth::Patch snap = GameSounds::blip(Wave::Sine, 300.0, 0.03);
    snap.slide = 3.0;
    SynthMix::add(out, Synth::render(snap), 0.0, 0.6);
    return out;
}

// The puff of feathers when a bird is shot down.
std::vector<float> puff(uint32_t seed)
{
    Synth::Patch p = GameSounds::hiss(0.2, 0.0, 2000.0, seed);
    // Gives the puff's hiss a 10 ms attack.
    p.attack = 0.01;
    return Synth::render(p);
}

// N picks a cry from 1 to 6 through kCries[N - 1]. Each instantiation has its own static table,
// built on its first call. The feather gets seed 200 + N and the voice 210 + 10 N, counting up per
// syllable, so pluck<6>'s three syllables use 270 to 272 and no two cries share a seed.
template <int N>
std::string pluck()
{
    static const std::vector<Syllable> kCries[] = {
        {{0.04, 0.08, 450, 380, 1000, 0.4, 0}, {0.14, 0.18, 720, 620, 1300, 0.6, 0}},              // bok, BAWK
        {{0.04, 0.2, 650, 820, 1200, 0.6, 0}},                                                      // bwaak
        {{0.04, 0.06, 500, 440, 1000, 0.3, 0}, {0.13, 0.07, 530, 460, 1000, 0.3, 0}},              // puk-puk
        {{0.04, 0.05, 400, 420, 900, 0.3, 0}, {0.1, 0.2, 800, 700, 1300, 0.7, 0}},                 // b-gawk
        {{0.04, 0.12, 1000, 900, 1800, 0.3, 0}},                                                    // kee!
        {{0.04, 0.06, 460, 400, 1000, 0.3, 0}, {0.12, 0.06, 470, 410, 1000, 0.3, 0},
         {0.2, 0.18, 760, 640, 1300, 0.6, 0}},                                                      // bok-bok-BAWK
    };
    // The cries' syllables start at 0.04 s, so the feather's snap sounds first without any extra
    // offset here.
    std::vector<float> out = featherPluck(uint32_t(200 + N));
    SynthMix::add(out, voice(kCries[N - 1], uint32_t(210 + 10 * N)), 0.0);
    return GameSounds::finish(out, GameSounds::kCreatureLoudness);
}

// As in pluck, N from 1 to 6 picks a squawk; the puff takes seed 300 + N and the voice 310 + 10 N.
template <int N>
std::string die()
{
    static const std::vector<Syllable> kSquawks[] = {
        {{0.0, 0.5, 800, 400, 1200, 0.7, 0.04}},
        {{0.0, 0.12, 900, 1100, 1500, 0.5, 0}, {0.13, 0.5, 1000, 350, 1300, 0.8, 0.04}},
        {{0.0, 0.07, 450, 400, 1000, 0.3, 0}, {0.09, 0.07, 460, 410, 1000, 0.3, 0},
         {0.18, 0.45, 850, 450, 1300, 0.8, 0.03}},
        {{0.0, 0.45, 1200, 600, 1800, 0.9, 0.03}},
        {{0.0, 0.6, 500, 250, 900, 0.7, 0.06}},
        {{0.0, 0.15, 700, 950, 1300, 0.5, 0}, {0.15, 0.45, 950, 300, 1300, 0.8, 0.05}},
    };
    std::vector<float> out = puff(uint32_t(300 + N));
    // The squawk tables start at 0, so this 0.02 s offset is what puts the voice just after the
    // puff begins.
    SynthMix::add(out, voice(kSquawks[N - 1], uint32_t(310 + 10 * N)), 0.02);
    return GameSounds::finish(out, GameSounds::kCreatureLoudness);
}

// A big bird: its own voice, the same an octave down, and the echo of the
// hall it fills.
std::vector<float> bigVoice(const std::vector<Syllable>& syllables, uint32_t seed)
{
    // The octave-lower copy is added into dry before the echoes are made, so the echoes carry both
    // pitches.
    std::vector<float> dry = voice(syllables, seed);
    std::vector<Syllable> lower(syllables);
    for (Syllable& s : lower) {
        s.from /= 2.0;
        s.to /= 2.0;
    }
    std::vector<float> low;
    // Each lower syllable is rendered alone, so every one gets seed + 50 rather than counting up.
    // voice still places it at its own start time, hence the 0.0 offset.
    for (const Syllable& s : lower)
        SynthMix::add(low, voice({s}, seed + 50), 0.0);
    SynthMix::add(dry, low, 0.0, 0.8);
    // The echoes are taken from dry, not from out, so they do not build on each other. A syllable
    // starting at 0.58 s comes back at 0.76 s at 0.3 and at 0.94 s at 0.12.
    std::vector<float> out = dry;
    SynthMix::add(out, dry, 0.18, 0.3);
    SynthMix::add(out, dry, 0.36, 0.12);
    return out;
}

std::string bossCry()
{
    // "Cock-a-doodle-doooo", low and menacing.
    std::vector<float> out = bigVoice({{0.0, 0.15, 260, 300, 900, 0.8, 0},
                                       {0.17, 0.12, 330, 330, 1000, 0.6, 0},
                                       {0.31, 0.12, 400, 380, 1000, 0.6, 0},
                                       {0.45, 0.1, 380, 380, 900, 0.6, 0},
                                       {0.58, 0.9, 450, 400, 950, 0.8, 0.02}},
                                      400);
    // Both boss sounds are finished 3.0 above the ordinary creature loudness.
    return GameSounds::finish(out, GameSounds::kCreatureLoudness + 3.0);
}

std::string bossDie()
{
    // One syllable falls from 700 to 140 Hz over 1.6 s, about 2.3 octaves, with the feather puff
    // laid under it at 0.6.
    std::vector<float> out = bigVoice({{0.0, 1.6, 700, 140, 900, 0.8, 0.05}}, 450);
    SynthMix::add(out, puff(460), 0.0, 0.6);
    return GameSounds::finish(out, GameSounds::kCreatureLoudness + 3.0);
}

std::string loseClothing()
{
    // Whisked off: a swish and a falling slide whistle.
    Synth::Patch swish = GameSounds::hiss(0.22, 0.0, 0.0, 470);
    swish.attack = 0.02;
    swish.bandpass = 800.0;
    swish.bandpassSweep = 6.0;
    swish.bandwidth = 0.5;
    Synth::Patch whistle = GameSounds::blip(Wave::Sine, 1500.0, 0.4);
    whistle.hold = 0.1;
    whistle.slide = -2.5;
    whistle.vibratoDepth = 0.02;
    whistle.vibratoRate = 7.0;
    std::vector<float> out = Synth::render(swish);
    // The whistle enters 0.05 s into the swish at half level.
    SynthMix::add(out, Synth::render(whistle), 0.05, 0.5);
    return GameSounds::finish(out, GameSounds::kCreatureLoudness);
}

// This is the only sound here finished at the impact loudness. A hiss, a falling 140 Hz sine thump
// and a low-passed 120 Hz square all start together.
std::string balloonPop()
{
    std::vector<float> out = Synth::render(GameSounds::hiss(0.06, 300.0, 8000.0, 480));
    Synth::Patch thump = GameSounds::blip(Wave::Sine, 140.0, 0.09);
    thump.slide = -2.0;
    Synth::Patch rubber = GameSounds::blip(Wave::Square, 120.0, 0.03);
    rubber.lowpass = 1500.0;
    SynthMix::add(out, Synth::render(thump), 0.0, 0.8);
    SynthMix::add(out, Synth::render(rubber), 0.0, 0.3);
    return GameSounds::finish(out, GameSounds::kImpactLoudness);
}

std::string balloonDeflate()
{
    // The last balloon lets its air out with a squeal.
    Synth::Patch squeal = GameSounds::steady(Wave::Square, 600.0, 1.0);
    squeal.duty = 0.15;
    squeal.release = 0.2;
    squeal.sustain = 0.78;
    squeal.slide = -1.0;
    squeal.vibratoDepth = 0.08;
    squeal.vibratoRate = 14.0;
    squeal.lowpass = 3000.0;
    // The air hiss lasts 1.1 s, longer than the 1.0 s squeal, and goes in at 0.6 under it.
    Synth::Patch air = GameSounds::hiss(1.1, 0.0, 0.0, 490);
    air.attack = 0.05;
    air.curve = 1.0;
    air.bandpass = 2500.0;
    std::vector<float> out = Synth::render(squeal);
    SynthMix::add(out, Synth::render(air), 0.0, 0.6);
    return GameSounds::finish(out, GameSounds::kCreatureLoudness);
}

}  // namespace

// Pairs each sound's output path and description with the function that makes it. The entries
// pluck<1> to pluck<6> and die<1> to die<6> match the six rows in each table.
std::vector<AudioRecipe> GameSounds::zorbels()
{
    return {
        {"sfx/zorbel1b1(pluck).ogg", "zorbPluck1: a feather plucked, \"bok, BAWK\", a Zorbel hit", pluck<1>},
        {"sfx/zorbel1b2(pluck).ogg", "zorbPluck2: a feather plucked, a rising \"bwaak\", a Zorbel hit", pluck<2>},
        {"sfx/zorbel2a1(pluck).ogg", "zorbPluck3: a feather plucked, \"puk-puk\", a Zorbel hit", pluck<3>},
        {"sfx/zorbel3b1(pluck).ogg", "zorbPluck4: a feather plucked, \"b-gawk\", a Zorbel hit", pluck<4>},
        {"sfx/zorbel3b2(pluck).ogg", "zorbPluck5: a feather plucked, a high \"kee!\", a Zorbel hit", pluck<5>},
        {"sfx/zorbel5b(pluck).ogg", "zorbPluck6: a feather plucked, \"bok-bok-BAWK\", a Zorbel hit", pluck<6>},
        {"sfx/zorbel1a(die).ogg", "zorbDie1: a falling dying squawk and a puff, a Zorbel shot down", die<1>},
        {"sfx/zorbel2b(die).ogg", "zorbDie2: a squawk that breaks and falls, a Zorbel shot down", die<2>},
        {"sfx/zorbel3a(die).ogg", "zorbDie3: \"bok-bok-BAAAWK\", a Zorbel shot down", die<3>},
        {"sfx/zorbel4a(die).ogg", "zorbDie4: a high falling screech, a Zorbel shot down", die<4>},
        {"sfx/zorbel4b(die).ogg", "zorbDie5: a low shaky squawk, a Zorbel shot down", die<5>},
        {"sfx/zorbel5a(die).ogg", "zorbDie6: a squawk up and far down, a Zorbel shot down", die<6>},
        {"sfx/(zorbbossCry).ogg", "zorbBossCry: a low, echoing cock-a-doodle-doo, the big Zorbel boss arrives",
         bossCry},
        {"sfx/(zorbbossDie).ogg", "zorbBossDie: a long falling wail with echo, the big Zorbel boss dies", bossDie},
        {"sfx/(loseclothing).ogg", "loseClothing: a swish and falling slide whistle, the big bird loses a garment",
         loseClothing},
        {"sfx/(balloonPop).ogg", "balloonPop: a balloon bursts, a balloon Zorbel hit (higher each stage)",
         balloonPop},
        {"sfx/(balloonDeflate).ogg", "balloonDeflate: a squealing deflation, the balloon Zorbel's last balloon",
         balloonDeflate},
    };
}
