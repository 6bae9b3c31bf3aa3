// The boss battle: fast and tense, in C minor at 150 beats a minute. A
// pounding eighth-note ostinato, a dramatic lead with the raised seventh of
// the harmonic minor, choir and strings in the middle, toms in the bridge.
#include "GameMusic.h"

namespace {

using Kind = SynthInstrument::Kind;

// Eight chords of four beats each span the 32 beats of kTheme.
constexpr const char* kThemeChords = "Cm Ab Fm G Cm Ab Fm G";
// Eight bars separated by "|", each of eight steps; played at half a beat a step, a bar lasts four
// beats.
constexpr const char* kTheme =
    "C5 - Eb5 - G5 - - F5 | Eb5 - - - C5 - - - | F5 - Ab5 - C6 - Bb5 Ab5 | G5 - - - B4 - D5 - | "
    "C6 - G5 - Eb5 - C5 - | Ab5 - G5 - F5 - Eb5 - | F5 - Eb5 - D5 - C5 - | B4 - - - D5 - G5 -";

constexpr const char* kChoirChords = "Ab Bb Cm Cm Ab Bb G G";
// One note per chord, each held four beats alongside kChoirChords.
constexpr const char* kChoir = "C6 D6 Eb6 G5 C6 D6 B5 D6";

constexpr const char* kBridgeChords = "Fm G Cm Ab Fm G G G";

std::string render()
{
    Sequencer song(150.0);
    song.setEcho(0.5, 0.2);
    song.setReverb(0.6, 0.5, 0.25);
    // Each addTrack returns the index that later play and playChords calls use for that track.
    const int lead = song.addTrack({Kind::Lead, 0.55, 0.1, 0.15, 0.2});
    const int brass = song.addTrack({Kind::Brass, 0.45, -0.2, 0.0, 0.3});
    const int choir = song.addTrack({Kind::Choir, 0.4, 0.0, 0.0, 0.5});
    const int strings = song.addTrack({Kind::Strings, 0.35, 0.25, 0.0, 0.4});
    const int arp = song.addTrack({Kind::Arp, 0.22, 0.35, 0.2, 0.15});
    const int sub = song.addTrack({Kind::SubBass, 0.5, 0.0, 0.0, 0.0});
    const int bass = song.addTrack({Kind::Bass, 0.4, 0.0, 0.0, 0.0});
    const int kick = song.addTrack({Kind::Kick, 0.75, 0.0, 0.0, 0.0});
    const int snare = song.addTrack({Kind::Snare, 0.5, 0.05, 0.0, 0.25});
    const int hat = song.addTrack({Kind::HiHat, 0.25, 0.3, 0.0, 0.0});
    const int tom = song.addTrack({Kind::Tom, 0.55, -0.15, 0.0, 0.25});
    const int crash = song.addTrack({Kind::Crash, 0.3, -0.3, 0.0, 0.3});

    // Eight steps at half a beat fill one four-beat chord.
    const std::string ostinato = "1 1 1 1 1 1 1 1";
    // Sixteen steps at a quarter beat make one bar, like the backbeat, hats and arpeggio patterns.
    const std::string pounding = "X . . . x . X . X . . . x . X .";
    const std::string backbeat = ". . . . X . . . . . . . X . . .";
    const std::string hats = "x x o x x x o x x x o x x x o x";
    const std::string arpeggio = "1 3 5 3 1 3 5 3 1 3 5 3 1 3 5 3";

    // Intro (4), theme (8), choir (8), theme with brass (8), bridge (8),
    // and 4 bars that wind the tension back up to the start.
    const double theme = 16.0, middle = 48.0, again = 80.0, bridge = 112.0, windUp = 144.0, end = 160.0;
    // Four chords of four beats fill the 16-beat intro, before theme starts.
    song.playChords(sub, 0.0, 0.5, "Cm Cm Cm Cm", 4.0, ostinato, 36);
    song.play(kick, 0.0, 0.25, GameMusic::times("X . . . . . . . X . . . . . . .", 4));
    // Sixteen steps of one beat each span the intro.
    song.play(tom, 0.0, 1.0, "C2 . . . C2 . . . C2 . . . C2 . C2 C2");
    // Two notes of eight beats each also span the intro.
    song.play(strings, 0.0, 8.0, "C5 B4");
    // Sub, bass and arp follow the chords of every section after the intro; the last pair covers
    // beats 144 to 160.
    for (const auto& [at, chords] : {std::pair{theme, kThemeChords}, std::pair{middle, kChoirChords},
                                     std::pair{again, kThemeChords}, std::pair{bridge, kBridgeChords},
                                     std::pair{windUp, "Cm Cm Ab G"}}) {
        song.playChords(sub, at, 0.5, chords, 4.0, ostinato, 36);
        song.playChords(bass, at, 0.5, chords, 4.0, "1 . 8 . 1 . 8 .", 36);
        song.playChords(arp, at, 0.25, chords, 4.0, arpeggio, 60);
    }
    song.play(lead, theme, 0.5, kTheme);
    song.play(choir, middle, 4.0, kChoir);
    // The strings double the choir's line with an offset of -12.
    song.play(strings, middle, 4.0, kChoir, -12);
    song.playChords(strings, middle, 4.0, kChoirChords, 4.0, "1+5", 48);
    song.play(lead, again, 0.5, kTheme);
    song.play(brass, again, 0.5, kTheme, -12);
    // The bridge: brass stabs on the offbeats, toms underneath.
    song.playChords(brass, bridge, 0.5, kBridgeChords, 4.0, "1+3+5 . . 1+3+5 . . 1+3+5 .", 55);
    // Eight steps of half a beat make a four-beat bar; eight copies span the bridge, beats 112 to
    // 144.
    song.play(tom, bridge, 0.5, GameMusic::times("G2 . . G2 . . C3 C3", 8));
    song.playChords(strings, windUp, 1.0, "Cm Cm Ab G", 4.0, "1+3+5 - - -", 55);

    // 36 bars of 4 beats run from beat 16 to 160, the end of the loop.
    song.play(kick, theme, 0.25, GameMusic::times(pounding, 36));
    // 35 bars reach beat 156; the last bar is a snare fill that runs into the loop's start.
    song.play(snare, theme, 0.25, GameMusic::times(backbeat, 35) + "x . x . X . X . X X X X X X X X");
    song.play(hat, theme, 0.25, GameMusic::times(hats, 36));
    // At 16 beats a step, the crashes fall on beats 0, 16, 48, 80 and 112, the start of each
    // section but the wind-up.
    song.play(crash, 0.0, 16.0, "X X . X . X . X . .");
    // 160 beats at 150 beats a minute make a 64-second loop.
    return GameMusic::finishLoop(song, end);
}

}  // namespace

AudioRecipe GameMusic::bossBattle()
{
    // The recipe holds the render function itself, not its result.
    return {"sfx/music/QZ7BossBattleTheme.ogg",
            "musicBossFight (loops): fast and tense C minor with a pounding ostinato, choir and toms, boss battles",
            render};
}
