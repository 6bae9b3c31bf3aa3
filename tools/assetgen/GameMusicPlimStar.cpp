// The theme of the last planet, where the final boss waits: epic and eerie,
// in B minor at 132 beats a minute. Bells ring an arpeggio over a choir,
// the tune turns on the raised seventh, and a half-time breakdown hangs in
// the air before the drums drive on again.
#include "GameMusic.h"

namespace {

using Kind = SynthInstrument::Kind;

// Eight chords at 4 beats each span the theme's 32 beats; the second half repeats the first.
constexpr const char* kThemeChords = "Bm G Em F# Bm G Em F#";
// Eight bars of eight steps, played at half a beat a step: 32 beats.
constexpr const char* kTheme =
    "F#5 - - B5 - - A5 - | G5 - - D5 - - B4 - | E5 - G5 - B5 - A5 G5 | F#5 - - - A#4 - C#5 - | "
    "D5 - F#5 - B5 - C#6 D6 | D6 - - B5 - - G5 - | G5 - F#5 - E5 - D5 C#5 | F#5 - - - - - . .";

constexpr const char* kChantChords = "G A Bm Bm G A F# F#";
constexpr const char* kChant =
    "B5 - - - A5 - - - | C#6 - - - - - A5 - | D6 - - - - - - - | F#5 - - - - - - - | "
    "B5 - - - D6 - - - | E6 - - - C#6 - - - | A#5 - - - - - - - | C#6 - - - - - - -";

// Each chord held for two bars, so the breakdown's 8 chords last 32 beats.
constexpr const char* kBreakChords = "Bm Bm G G Em Em F# F#";

std::string render()
{
    Sequencer song(132.0);
    song.setEcho(0.75, 0.35);
    song.setReverb(0.85, 0.35, 0.35);
    const int lead = song.addTrack({Kind::Lead, 0.55, 0.0, 0.25, 0.3});
    const int flute = song.addTrack({Kind::SoftLead, 0.55, -0.1, 0.3, 0.4});
    const int choir = song.addTrack({Kind::Choir, 0.42, 0.0, 0.0, 0.6});
    const int brass = song.addTrack({Kind::Brass, 0.4, -0.25, 0.0, 0.3});
    const int bells = song.addTrack({Kind::Bell, 0.3, 0.35, 0.3, 0.4});
    const int pad = song.addTrack({Kind::Pad, 0.28, -0.2, 0.0, 0.5});
    const int bass = song.addTrack({Kind::Bass, 0.55, 0.0, 0.0, 0.0});
    const int kick = song.addTrack({Kind::Kick, 0.7, 0.0, 0.0, 0.0});
    const int snare = song.addTrack({Kind::Snare, 0.5, 0.05, 0.0, 0.3});
    const int hat = song.addTrack({Kind::HiHat, 0.25, 0.3, 0.0, 0.0});
    const int openHat = song.addTrack({Kind::OpenHat, 0.2, 0.3, 0.0, 0.1});
    const int tom = song.addTrack({Kind::Tom, 0.5, -0.15, 0.0, 0.3});
    const int crash = song.addTrack({Kind::Crash, 0.3, -0.3, 0.0, 0.4});

    const std::string ring = "1 5 8 5 ^3 5 8 5";
    const std::string drive = "1 . 1 1 . 1 8 . 1 . 1 1 . 1 5 .";
    const std::string groove = "X . . . . . x . X . . . . . . .";
    const std::string backbeat = ". . . . X . . . . . . . X . . .";
    const std::string hats = "x . o . x . o . x . o . x . o x";

    // Intro (4), theme (8), chant (8), theme with brass (8), breakdown (8),
    // and 4 bars that rise back into the intro.
    const double theme = 16.0, chant = 48.0, again = 80.0, breakdown = 112.0, rise = 144.0, end = 160.0;
    // Intro: four chords of 4 beats reach beat 16, where the theme starts; each later section then
    // runs 32 beats (48, 80, 112, 144), except the rise, which runs 16 to end at 160.
    song.playChords(bells, 0.0, 0.5, "Bm G Em F#", 4.0, ring, 59);
    song.playChords(choir, 0.0, 4.0, "Bm G Em F#", 4.0, "1+5", 59);
    song.playChords(bass, 0.0, 4.0, "Bm G Em F#", 4.0, "1", 35);
    // Bells, pad and bass repeat through theme, chant and theme again; the pairs must share one
    // type, double and const char*.
    for (const auto& [at, chords] : {std::pair{theme, kThemeChords}, std::pair{chant, kChantChords},
                                     std::pair{again, kThemeChords}}) {
        song.playChords(bells, at, 0.5, chords, 4.0, ring, 59);
        song.playChords(pad, at, 2.0, chords, 4.0, "1+3+5 -", 54);
        // Sixteen quarter-beat steps of drive make each chord's 4 beats.
        song.playChords(bass, at, 0.25, chords, 4.0, drive, 35);
    }
    song.play(flute, theme, 0.5, kTheme);
    song.play(choir, chant, 0.5, kChant);
    // The brass doubles the chant 12 semitones below, as it doubles the theme at `again`.
    song.play(brass, chant, 0.5, kChant, -12);
    song.play(lead, again, 0.5, kTheme);
    song.play(brass, again, 0.5, kTheme, -12);
    // Breakdown: half time, bells and choir alone with the bass.
    song.playChords(bells, breakdown, 0.5, kBreakChords, 4.0, ring, 59);
    song.playChords(choir, breakdown, 4.0, kBreakChords, 4.0, "1+3+5", 59);
    song.playChords(bass, breakdown, 2.0, kBreakChords, 4.0, "1 -", 35);
    // One kick on each bar's first step and a snare on its ninth, beat 3: eight bars of half time
    // from 112 to 144.
    song.play(kick, breakdown, 0.25, GameMusic::times("X . . . . . . . . . . . . . . .", 8));
    song.play(snare, breakdown, 0.25, GameMusic::times(". . . . . . . . X . . . . . . .", 8));
    // The rise.
    song.playChords(pad, rise, 1.0, "G A F# F#", 4.0, "1+3+5 - - -", 54);
    song.playChords(bass, rise, 0.5, "G A F# F#", 4.0, "1 1 1 1 1 1 1 1", 35);
    song.playChords(bells, rise, 0.25, "G A F# F#", 4.0, "1 3 5 8 1 3 5 8 1 3 5 8 1 3 5 8", 59);
    // Starts at beat 152; 32 quarter-beat steps last 8 beats and land on end, 160, where the loop
    // returns to the intro.
    song.play(tom, rise + 8.0, 0.25, "B3 B3 F#3 F#3 D3 D3 B2 B2 F#3 F#3 D3 D3 B2 B2 F#2 F#2 "
                                     "B3 F#3 D3 B2 B3 F#3 D3 B2 F#2 . F#2 . F#2 F#2 F#2 F#2");

    // 24 four-beat bars from beat 16 stop at 112, so the full kit drops out for the breakdown.
    song.play(kick, theme, 0.25, GameMusic::times(groove, 24));
    song.play(snare, theme, 0.25, GameMusic::times(backbeat, 24));
    song.play(hat, theme, 0.25, GameMusic::times(hats, 24));
    // Eight bars from 48 cover the chant only.
    song.play(openHat, chant, 0.25, GameMusic::times(". . x . . . x . . . x . . . x .", 8));
    // Four bars, 144 to 160, under the rise.
    song.play(kick, rise, 0.25, GameMusic::times("X . . . x . . . X . . . x . . .", 4));
    // At 16 beats a step the hits fall on 0, 16, 48, 80 and 112, the start of every section but
    // the rise.
    song.play(crash, 0.0, 16.0, "X X . X . X . X . .");
    return GameMusic::finishLoop(song, end);
}

}  // namespace

AudioRecipe GameMusic::plimStar()
{
    return {"sfx/music/PlimStarFinalTheme.ogg",
            "musicPlim (loops): epic and eerie B minor with bells and choir, the last planet and its boss", render};
}
