// The players' guns, missiles and mines, and the cone beams that play as
// long as the trigger is held (those loop). Guns fire many times a second:
// their sounds are short and not too bright.
#include "GameSounds.h"
#include "SynthMix.h"

#include <tuple>

namespace {

using Wave = Synth::Wave;

std::string defaultWeapon()
{
    // The square pew and the sine body an octave below share slide -4.0, so they fall together.
    // The body is shorter, 0.1 s against 0.16 s.
    Synth::Patch pew = GameSounds::blip(Wave::Square, 1100.0, 0.16);
    pew.duty = 0.3;
    pew.slide = -4.0;
    pew.lowpass = 5000.0;
    Synth::Patch body = GameSounds::blip(Wave::Sine, 550.0, 0.1);
    body.slide = -4.0;
    std::vector<float> out = Synth::render(pew);
    SynthMix::add(out, Synth::render(body), 0.0, 0.5);
    return GameSounds::finish(out, GameSounds::kWeaponLoudness);
}

std::string neutronWeapon()
{
    // A wobbling triangle, with a sine at double its pitch (1800 Hz) falling with the same slide
    // of -3.0.
    Synth::Patch pyow = GameSounds::blip(Wave::Triangle, 900.0, 0.22);
    pyow.slide = -3.0;
    pyow.vibratoDepth = 0.05;
    pyow.vibratoRate = 30.0;
    Synth::Patch glow = GameSounds::blip(Wave::Sine, 1800.0, 0.12);
    glow.slide = -3.0;
    std::vector<float> out = Synth::render(pyow);
    SynthMix::add(out, Synth::render(glow), 0.0, 0.3);
    return GameSounds::finish(out, GameSounds::kWeaponLoudness);
}

std::string laserWeapon()
{
    // A saw falling fast from 2400 Hz with minFrequency 300. The highpass at the same 300 Hz and
    // the lowpass at 7000 Hz bound its band.
    Synth::Patch beam = GameSounds::blip(Wave::Saw, 2400.0, 0.28);
    beam.slide = -5.0;
    beam.minFrequency = 300.0;
    beam.fmRatio = 0.5;
    beam.fmIndex = 1.5;
    beam.lowpass = 7000.0;
    beam.highpass = 300.0;
    return GameSounds::finish(Synth::render(beam), GameSounds::kWeaponLoudness);
}

std::string forkWeapon()
{
    // A blade drawn through the air, and its ring.
    Synth::Patch swish = GameSounds::hiss(0.2, 0.0, 0.0, 61);
    // Noise seeded 61, band-passed around 1500 Hz with bandpassSweep moving the band. The ring
    // joins 10 ms in at 0.3 gain.
    swish.attack = 0.02;
    swish.bandpass = 1500.0;
    swish.bandpassSweep = 4.0;
    swish.bandwidth = 0.6;
    Synth::Patch ring = GameSounds::blip(Wave::Sine, 2637.0, 0.25);
    ring.fmRatio = 1.41;
    ring.fmIndex = 2.0;
    ring.fmDecay = 8.0;
    std::vector<float> out = Synth::render(swish);
    SynthMix::add(out, Synth::render(ring), 0.01, 0.3);
    return GameSounds::finish(out, GameSounds::kWeaponLoudness);
}

std::string gatling()
{
    // A 50 ms noise burst seeded 67 and a 40 ms falling square knock, both at 0, keep each shot
    // very short.
    std::vector<float> out = Synth::render(GameSounds::hiss(0.05, 800.0, 6000.0, 67));
    Synth::Patch knock = GameSounds::blip(Wave::Square, 180.0, 0.04);
    knock.slide = -3.0;
    knock.lowpass = 2000.0;
    SynthMix::add(out, Synth::render(knock), 0.0, 0.6);
    return GameSounds::finish(out, GameSounds::kWeaponLoudness);
}

std::string missileLaunch()
{
    // Three layers start together: the band-passed whoosh (0.6 s), the 80 Hz thump (0.3 s) and the
    // quiet trail (0.8 s, seed 73), which outlasts both.
    Synth::Patch whoosh = GameSounds::hiss(0.6, 0.0, 0.0, 71);
    whoosh.attack = 0.03;
    whoosh.bandpass = 400.0;
    whoosh.bandpassSweep = 3.0;
    whoosh.bandwidth = 0.4;
    Synth::Patch thump = GameSounds::blip(Wave::Sine, 80.0, 0.3);
    thump.slide = -1.0;
    Synth::Patch trail = GameSounds::hiss(0.8, 3000.0, 0.0, 73);
    trail.attack = 0.1;
    std::vector<float> out = Synth::render(whoosh);
    SynthMix::add(out, Synth::render(thump), 0.0, 0.8);
    SynthMix::add(out, Synth::render(trail), 0.0, 0.25);
    // Finished 2 above kWeaponLoudness, the highest offset among this file's weapon-levelled
    // sounds.
    return GameSounds::finish(out, GameSounds::kWeaponLoudness + 2.0);
}

std::string superMine()
{
    // Laid and armed: three rising notes over a soft thump.
    std::vector<float> out;
    double at = 0.0;
    // Notes start at 0, 0.07 and 0.14 s and last 0.1 s each, so they overlap by 0.03 s. The thump
    // is mixed in at 0 under them.
    for (double frequency : {523.25, 783.99, 1046.5}) {
        Synth::Patch p = GameSounds::blip(Wave::Triangle, frequency, 0.1);
        p.hold = 0.03;
        SynthMix::add(out, Synth::render(p), at);
        at += 0.07;
    }
    Synth::Patch thump = GameSounds::blip(Wave::Sine, 120.0, 0.25);
    thump.slide = -3.0;
    SynthMix::add(out, Synth::render(thump), 0.0, 0.8);
    return GameSounds::finish(out, GameSounds::kWeaponLoudness);
}

std::string overheat()
{
    Synth::Patch steam = GameSounds::hiss(0.7, 2500.0, 0.0, 79);
    steam.attack = 0.05;
    std::vector<float> out = Synth::render(steam);
    double at = 0.0;
    // Two buzzes, 220 then 185 Hz, at 0 and 0.25 s. Each lasts 0.22 s, leaving a 30 ms gap, and
    // both fall inside the 0.7 s steam.
    for (double frequency : {220.0, 185.0}) {
        Synth::Patch buzz = GameSounds::steady(Wave::Square, frequency, 0.22);
        buzz.tremoloDepth = 0.5;
        buzz.tremoloRate = 24.0;
        buzz.lowpass = 1500.0;
        SynthMix::add(out, Synth::render(buzz), at, 0.7);
        at += 0.25;
    }
    return GameSounds::finish(out, GameSounds::kWeaponLoudness + 1.0);
}

std::string switchWeapon()
{
    // A robot's gears turning over to the new gun.
    Synth::Patch gears = GameSounds::steady(Wave::Square, 330.0, 0.32);
    // The arpeggio entries begin at 0.08, 0.16 and 0.24 s, all inside the 0.32 s note. Hiss bursts
    // at 0 and 0.3 s (seeds 83 and 89) frame the turn.
    gears.arpeggio = {{0.08, 1.5}, {0.16, 1.26}, {0.24, 2.0}};
    gears.crushBits = 4;
    gears.crushRate = 8000.0;
    gears.lowpass = 4000.0;
    std::vector<float> out = Synth::render(gears);
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.06, 1000.0, 5000.0, 83)), 0.0, 0.5);
    SynthMix::add(out, Synth::render(GameSounds::hiss(0.06, 1000.0, 5000.0, 89)), 0.3, 0.5);
    // Levelled with the pickups, like powerupWeapon, not with the guns.
    return GameSounds::finish(out, GameSounds::kPickupLoudness);
}

std::string powerupWeapon()
{
    Synth::Patch rise = GameSounds::steady(Wave::Square, 400.0, 0.5);
    rise.slide = 1.5;
    // Six arpeggio steps 0.06 s apart repeat the same three values twice. Release 0.12 + sustain
    // 0.38 make up the 0.5 s length.
    rise.arpeggio = {{0.06, 1.25}, {0.12, 1.5}, {0.18, 2.0}, {0.24, 1.25}, {0.30, 1.5}, {0.36, 2.0}};
    rise.lowpass = 5000.0;
    rise.release = 0.12;
    rise.sustain = 0.38;
    // The shimmer copies the finished rise, arpeggio and slide included, as a sine at double the
    // pitch, 800 Hz.
    Synth::Patch shimmer = rise;
    shimmer.wave = Wave::Sine;
    shimmer.frequency = 800.0;
    std::vector<float> out = Synth::render(rise);
    SynthMix::add(out, Synth::render(shimmer), 0.0, 0.3);
    return GameSounds::finish(out, GameSounds::kPickupLoudness);
}

// The lightning gun: a crackling arc, and a heavier, denser one while it
// strikes something.
std::string lightningMiss()
{
    // Rendered 0.25 s past the 1.0 s loop length that finishLoop is given. All three layers, the
    // crackle included, cover the full 1.25 s.
    const double loop = 1.0, seconds = loop + 0.25;
    Synth::Patch buzz = GameSounds::steady(Wave::Saw, 100.0, seconds);
    buzz.fmRatio = 1.5;
    buzz.fmIndex = 0.6;
    buzz.lowpass = 1800.0;
    Synth::Patch arc = GameSounds::steady(Wave::Noise, 8000.0, seconds);
    arc.bandpass = 3000.0;
    arc.bandwidth = 0.3;
    arc.seed = 97;
    std::vector<float> out = Synth::render(buzz);
    SynthMix::add(out, Synth::render(arc), 0.0, 0.4);
    // crackle gets 40 here against 90 in lightningHit, the denser variant, and its own seed of
    // 101.
    SynthMix::add(out, GameSounds::crackle(seconds, 40.0, 101), 0.0, 0.8);
    return GameSounds::finishLoop(out, loop, GameSounds::kLoopLoudness);
}

std::string lightningHit()
{
    const double loop = 1.0, seconds = loop + 0.25;
    Synth::Patch buzz = GameSounds::steady(Wave::Saw, 60.0, seconds);
    // A deeper 60 Hz saw with drive and a 20 Hz tremolo, which makes 20 whole cycles in the 1 s
    // loop.
    buzz.drive = 2.0;
    buzz.tremoloDepth = 0.4;
    buzz.tremoloRate = 20.0;
    buzz.lowpass = 2200.0;
    Synth::Patch sizzle = GameSounds::steady(Wave::Noise, 8000.0, seconds);
    sizzle.highpass = 4000.0;
    sizzle.seed = 103;
    std::vector<float> out = Synth::render(buzz);
    SynthMix::add(out, Synth::render(sizzle), 0.0, 0.3);
    SynthMix::add(out, GameSounds::crackle(seconds, 90.0, 107), 0.0, 1.0);
    return GameSounds::finishLoop(out, loop, GameSounds::kLoopLoudness);
}

// The plasma gun: a deep, smooth hum (also the hum of the black hole in a
// story scene), and a bubbling sizzle while it burns something. Beats and
// wobbles are whole cycles of the loop, so that it repeats exactly.
std::string plasmaMiss()
{
    const double loop = 2.0, seconds = loop + 0.4;
    std::vector<float> out;
    // The saws at 110 and 110.5 Hz beat 0.5 times a second, one beat per 2 s loop. The 4 Hz
    // tremolo gives 8 cycles per loop and the 55 Hz sine 110.
    for (const auto& [frequency, wave, gain] :
         {std::tuple{110.0, Wave::Saw, 0.5}, std::tuple{110.5, Wave::Saw, 0.5}, std::tuple{55.0, Wave::Sine, 0.7}}) {
        Synth::Patch p = GameSounds::steady(wave, frequency, seconds);
        // All three layers share the lowpass, resonance and tremolo settings, so their tremolo
        // stays in step.
        p.lowpass = 900.0;
        p.resonance = 0.3;
        p.tremoloDepth = 0.25;
        p.tremoloRate = 4.0;
        SynthMix::add(out, Synth::render(p), 0.0, gain);
    }
    return GameSounds::finishLoop(out, loop, GameSounds::kLoopLoudness);
}

std::string plasmaHit()
{
    const double loop = 1.0, seconds = loop + 0.25;
    // At 165 Hz the hum makes whole cycles in the 1 s loop, and so does the bubbling's 15 Hz
    // tremolo.
    Synth::Patch hum = GameSounds::steady(Wave::Saw, 165.0, seconds);
    hum.lowpass = 1200.0;
    hum.drive = 1.0;
    Synth::Patch bubbling = GameSounds::steady(Wave::Noise, 150.0, seconds);
    bubbling.bandpass = 1200.0;
    bubbling.bandwidth = 0.5;
    bubbling.tremoloDepth = 0.7;
    bubbling.tremoloRate = 15.0;
    bubbling.seed = 109;
    std::vector<float> out = Synth::render(hum);
    SynthMix::add(out, Synth::render(bubbling), 0.0, 1.2);
    SynthMix::add(out, GameSounds::crackle(seconds, 30.0, 113), 0.0, 0.5);
    return GameSounds::finishLoop(out, loop, GameSounds::kLoopLoudness);
}

}  // namespace

// Each entry pairs an output path and a description with the function that renders it. The four
// looping sounds are finished with finishLoop.
std::vector<AudioRecipe> GameSounds::weapons()
{
    return {
        {"sfx/(defaultweapon).ogg", "defaultWeaponSound: a classic falling \"pew\", the default gun (pitch by level)",
         defaultWeapon},
        {"sfx/(greenWeaponSound).ogg", "greenWeaponSound: a softer wobbling \"pyow\", the neutron gun",
         neutronWeapon},
        {"sfx/(laser).ogg", "laserWeaponSound: a thin falling laser zing, the laser gun", laserWeapon},
        {"sfx/(sword).ogg", "forkWeaponSound: a blade's swish and ring, the fork gun", forkWeapon},
        {"sfx/(gatling).ogg", "gatlingSound: a short dry \"tak\", each gatling shot", gatling},
        {"sfx/(missile).ogg", "missileLaunch: a thump and a rising whoosh, a super missile leaves the ship",
         missileLaunch},
        {"sfx/(superMine).ogg", "superMine: three rising notes over a thump, a mine is laid and armed", superMine},
        {"sfx/(overheat).ogg", "overheat: steam and a falling warning buzz, the gun overheats", overheat},
        {"sfx/(robot).ogg", "switchWeaponSound: robot gears turning over, a gift gives a new gun", switchWeapon},
        {"sfx/(weaponPowerup).ogg", "powerupWeaponSound: a rising arpeggio, an atom raises the gun's level",
         powerupWeapon},
        {"sfx/(lightningMiss).ogg", "lightningMiss (loops): a crackling electric arc, the lightning gun firing",
         lightningMiss},
        {"sfx/lightningHit.ogg", "lightningHit (loops): a heavy buzzing, dense crackle, the lightning gun striking",
         lightningHit},
        {"sfx/(plasmaMiss).ogg",
         "plasmaMiss (loops): a deep smooth hum, the plasma gun firing; the black hole's hum in a story scene",
         plasmaMiss},
        {"sfx/(plasmaHit).ogg", "plasmaHit (loops): a hum with a bubbling sizzle, the plasma gun burning a target",
         plasmaHit},
    };
}
