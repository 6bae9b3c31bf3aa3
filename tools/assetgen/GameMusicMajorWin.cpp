// The victory theme: a triumphant brass tune in D major at 112 beats a
// minute with marching snare, played once when the game is won and looped
// on the screens that follow.
#include "GameMusic.h"

#include <tuple>

namespace {

using Kind = SynthInstrument::Kind;

// One chord a bar, so these eight chords cover the fanfare's eight bars at 4 beats each.
constexpr const char* kFanfareChords = "D A Bm G D A G A";
// Eight bars of eight steps; render plays it at half a beat a step, so a bar lasts 4 beats and the
// tune 32, which is why the hymn starts at beat 32.
constexpr const char* kFanfare =
    "A4 - D5 - F#5 - - E5 | E5 - - - C#5 - A4 - | B4 - D5 - F#5 - B5 - | A5 - - - G5 - - - | "
    "F#5 - A5 - D6 - - C#6 | C#6 - B5 - A5 - E5 - | G5 - B5 - D6 - B5 - | A5 - - - - - . .";

constexpr const char* kHymnChords = "G A F#m Bm G A D D";
constexpr const char* kHymn =
    "B5 - - - A5 - G5 - | A5 - - - G5 - F#5 - | F#5 - - - E5 - C#5 - | D5 - - - - - . . | "
    "G5 - - - B5 - D6 - | C#6 - - - E6 - - - | D6 - - - A5 - F#5 - | D6 - - - - - . .";

std::string render()
{
    Sequencer song(112.0);
    song.setEcho(0.75, 0.2);
    song.setReverb(0.7, 0.4, 0.3);
    const int brass = song.addTrack({Kind::Brass, 0.55, 0.0, 0.1, 0.35});
    const int horns = song.addTrack({Kind::Brass, 0.38, -0.3, 0.0, 0.35});
    const int strings = song.addTrack({Kind::Strings, 0.35, 0.3, 0.0, 0.45});
    const int bells = song.addTrack({Kind::Bell, 0.25, 0.35, 0.2, 0.3});
    const int bass = song.addTrack({Kind::Bass, 0.55, 0.0, 0.0, 0.0});
    const int kick = song.addTrack({Kind::Kick, 0.6, 0.0, 0.0, 0.0});
    const int snare = song.addTrack({Kind::Snare, 0.42, 0.1, 0.0, 0.3});
    const int crash = song.addTrack({Kind::Crash, 0.3, -0.3, 0.0, 0.4});
    const int tom = song.addTrack({Kind::Tom, 0.45, 0.0, 0.0, 0.3});

    const std::string march = "X . o o x . o . X . o o x . o o";
    const std::string kicks = "X . . . x . . . X . . . x . . .";

    // Fanfare (8), hymn (8), fanfare with everything (8).
    const double hymn = 32.0, last = 64.0, end = 96.0;
    // Each section gets the same accompaniment from one loop body; the tuples must share one type,
    // so every start is a double and both strings are const char*.
    for (const auto& [at, tune, chords] : {std::tuple{0.0, kFanfare, kFanfareChords},
                                           std::tuple{hymn, kHymn, kHymnChords},
                                           std::tuple{last, kFanfare, kFanfareChords}}) {
        song.play(brass, at, 0.5, tune);
        // Two steps of 2 beats give each chord its 4 beats.
        song.playChords(strings, at, 2.0, chords, 4.0, "1+3+5 -", 55);
        song.playChords(bass, at, 0.5, chords, 4.0, "1 - 5 - 1 - 5 -", 38);
        song.playChords(bells, at, 0.5, chords, 4.0, "1 3 5 8 5 3 1 .", 62);
    }
    // Only the last fanfare gets the horns, 12 semitones down; during the hymn the strings
    // likewise carry the tune an octave below, on top of their chords.
    song.play(horns, last, 0.5, kFanfare, -12);
    song.play(strings, hymn, 0.5, kHymn, -12);
    // 24 bars of 16 quarter-beat steps give 96 beats, the whole piece, so snare and kick run
    // unbroken up to the loop point.
    song.play(snare, 0.0, 0.25, GameMusic::times(march, 24));
    song.play(kick, 0.0, 0.25, GameMusic::times(kicks, 24));
    // 16 quarter-beat steps fill beats 60 to 64, the bar just before the last fanfare.
    song.play(tom, 60.0, 0.25, "A3 A3 F#3 F#3 D3 D3 A2 A2 D3 . D3 . A2 . A2 .");
    // Steps of 32 beats put the crashes on beats 0, 32 and 64, each section's start.
    song.play(crash, 0.0, 32.0, "X X X");
    return GameMusic::finishLoop(song, end);
}

}  // namespace

AudioRecipe GameMusic::majorWin()
{
    return {"sfx/music/QZ7MajorWinTheme.ogg",
            "musicWin, musicWinNoLoop (loops, and once through): a triumphant brass fanfare in D major with "
            "marching snare, the game won",
            render};
}
