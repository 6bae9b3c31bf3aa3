// The first theme of play: a driving chase in E minor at 140 beats a minute,
// eighth-note bass and four-on-the-floor drums under a lead that climbs.
#include "GameMusic.h"

namespace {

using Kind = SynthInstrument::Kind;

// Eight bars of eight half-beat steps, 32 beats, the same span as the eight four-beat chords of
// kChaseChords.
constexpr const char* kChase =
    "B4 - E5 - G5 - F#5 E5 | G5 - - - E5 - C5 - | D5 - F#5 - A5 - G5 F#5 | F#5 - - - D5 - B4 - | "
    "B4 - E5 - G5 - B5 - | C6 - B5 - G5 - E5 - | F#5 - A5 - D6 - C6 A5 | B5 - - - - - . .";
constexpr const char* kChaseChords = "Em C D Bm Em C D D";

constexpr const char* kAnswer =
    "E6 - D6 - B5 - G5 - | A5 - G5 - E5 - - - | F#5 - G5 - A5 - D6 - | B5 - - - F#5 - - - | "
    "G5 - F#5 - E5 - B4 - | C5 - E5 - G5 - C6 - | B5 - A5 - F#5 - D5 - | E5 - - - - - . .";
constexpr const char* kAnswerChords = "Em C D Bm Em C D Em";

constexpr const char* kClimbChords = "C D Em Em Am Bm C D";
constexpr const char* kClimb = "E5 F#5 G5 B5 A5 B5 C6 D6";

std::string render()
{
    Sequencer song(140.0);
    song.setEcho(0.75, 0.28);
    song.setReverb(0.5, 0.5, 0.25);
    const int lead = song.addTrack({Kind::Lead, 0.55, 0.0, 0.2, 0.2});
    const int brass = song.addTrack({Kind::Brass, 0.38, -0.25, 0.0, 0.3});
    const int strings = song.addTrack({Kind::Strings, 0.4, 0.2, 0.0, 0.4});
    const int arp = song.addTrack({Kind::Arp, 0.26, 0.4, 0.3, 0.2});
    const int pad = song.addTrack({Kind::Pad, 0.26, -0.1, 0.0, 0.4});
    const int bass = song.addTrack({Kind::Bass, 0.6, 0.0, 0.0, 0.0});
    const int kick = song.addTrack({Kind::Kick, 0.7, 0.0, 0.0, 0.0});
    const int snare = song.addTrack({Kind::Snare, 0.5, 0.05, 0.0, 0.2});
    const int clap = song.addTrack({Kind::Clap, 0.35, -0.1, 0.0, 0.3});
    const int hat = song.addTrack({Kind::HiHat, 0.28, 0.3, 0.0, 0.0});
    const int crash = song.addTrack({Kind::Crash, 0.3, -0.3, 0.0, 0.3});
    const int tom = song.addTrack({Kind::Tom, 0.5, -0.1, 0.0, 0.2});

    // Eight steps at half a beat fill one four-beat chord; the arpeggio does the same with sixteen
    // quarter-beat steps.
    const std::string driving = "1 1 8 1 1 8 1 8";
    const std::string arpeggio = "1 5 8 5 3 5 8 5 1 5 8 5 3 5 8 5";
    const std::string hats = "x o X o x o X o x o X o x o X o";
    const std::string four = "X . . . x . . . X . . . x . . .";
    const std::string backbeat = ". . . . X . . . . . . . X . . .";

    // Intro, 4 bars: bass and drums set off.
    song.playChords(bass, 0.0, 0.5, "Em Em C D", 4.0, driving, 40);
    song.play(kick, 0.0, 0.25, GameMusic::times(four, 4));
    song.play(hat, 0.0, 0.25, GameMusic::times(hats, 4));
    // Eight quarter-beat steps from beat 14: a two-beat tom fill closing the intro.
    song.play(tom, 14.0, 0.25, "B3 B3 G3 G3 E3 E3 B2 B2");
    // A, A answered, the climb, a break, A with brass: 8 bars each.
    const double a = 16.0, answer = 48.0, climb = 80.0, breakdown = 112.0, last = 128.0;
    song.play(lead, a, 0.5, kChase);
    song.play(lead, answer, 0.5, kAnswer);
    // Eight notes of four beats each, one per chord of kClimbChords.
    song.play(strings, climb, 4.0, kClimb);
    song.play(brass, climb, 4.0, kClimb, -12);
    song.play(lead, last, 0.5, kChase);
    song.play(brass, last, 0.5, kChase, -12);
    // The break is left out of this loop and gets its own thinner parts below.
    for (const auto& [at, chords] : {std::pair{a, kChaseChords}, std::pair{answer, kAnswerChords},
                                     std::pair{climb, kClimbChords}, std::pair{last, kChaseChords}}) {
        song.playChords(bass, at, 0.5, chords, 4.0, driving, 40);
        song.playChords(arp, at, 0.25, chords, 4.0, arpeggio, 62);
        // Four one-beat steps hold each chord for its four beats.
        song.playChords(pad, at, 1.0, chords, 4.0, "1+3+5 - - -", 55);
    }
    // 24 bars run from beat 16 to 112, so kick, snare and hats drop out at the break.
    song.play(kick, a, 0.25, GameMusic::times(four, 24));
    song.play(snare, a, 0.25, GameMusic::times(backbeat, 24));
    // Sixteen bars from beat 48: claps join for the answer and the climb only.
    song.play(clap, answer, 0.25, GameMusic::times(backbeat, 16));
    song.play(hat, a, 0.25, GameMusic::times(hats, 24));
    // The break: arpeggios and pads over a pulse, then the drums come back.
    song.playChords(arp, breakdown, 0.25, "Em C D D", 4.0, arpeggio, 62);
    song.playChords(pad, breakdown, 1.0, "Em C D D", 4.0, "1+3+5 - - -", 55);
    // Four one-beat steps give a plain quarter-note pulse under the break.
    song.playChords(bass, breakdown, 1.0, "Em C D D", 4.0, "1 1 1 1", 40);
    song.play(hat, breakdown, 0.25, GameMusic::times("x . o . x . o . x . o . x . o .", 4));
    // Starts at beat 124, the break's last bar: a four-beat snare build before the drums return at
    // last.
    song.play(snare, breakdown + 12.0, 0.25, "o o x o x x X X o o x o x x X X");
    // Eight bars cover last, beats 128 to 160.
    song.play(kick, last, 0.25, GameMusic::times(four, 8));
    song.play(snare, last, 0.25, GameMusic::times(backbeat, 8));
    song.play(hat, last, 0.25, GameMusic::times(hats, 8));
    // At 16 beats a step the crashes land on beats 0, 16, 48, 80 and 128; the break gets none.
    song.play(crash, 0.0, 16.0, "X X . X . X . . X");
    // 160 beats at 140 beats a minute make a loop of about 68.6 seconds.
    return GameMusic::finishLoop(song, 160.0);
}

}  // namespace

AudioRecipe GameMusic::ingame1()
{
    return {"sfx/music/QZ7Ingame1.ogg",
            "musicGame1 (loops): a driving chase in E minor with eighth-note bass and four-on-the-floor drums, "
            "during play",
            render};
}
