// The second theme of play: funky and a little cheeky, for the chicken-like
// Zorbels, in D dorian at 112 beats a minute: a plucky bass in sixteenths,
// claps and a shaker, and a tune on a plucked string.
#include "GameMusic.h"

namespace {

using Kind = SynthInstrument::Kind;

// Eight chords of four beats span the 32 beats of kStrut.
constexpr const char* kVamp = "Dm7 G7 Dm7 G7 Dm7 G7 Dm7 G7";
// Eight bars of eight half-beat steps, four beats a bar.
constexpr const char* kStrut =
    "D5 . F5 . A5 G5 F5 . | . . G5 . F5 . D5 . | C5 . D5 . F5 . A5 . | B5 - - A5 G5 . . . | "
    "D6 . C6 . A5 . F5 . | G5 . A5 . B5 . D6 . | C6 . A5 . G5 . F5 . | D5 - - - . . . .";

constexpr const char* kBridgeChords = "Fmaj7 G7 Em7 Am7 Fmaj7 G7 Am7 Am7";
constexpr const char* kBridge =
    "A5 - - - G5 - E5 - | F5 - - - D5 - B4 - | G5 - - - E5 - D5 - | E5 - - - - - . . | "
    "C6 - - - A5 - F5 - | B5 - - - G5 - D5 - | E5 - G5 - A5 - C6 - | A5 - - - - - . .";

std::string render()
{
    Sequencer song(112.0);
    song.setEcho(0.5, 0.25);
    song.setReverb(0.45, 0.6, 0.22);
    const int pluck = song.addTrack({Kind::Pluck, 0.7, 0.1, 0.2, 0.2});
    const int bell = song.addTrack({Kind::Bell, 0.3, -0.3, 0.25, 0.3});
    const int flute = song.addTrack({Kind::SoftLead, 0.55, -0.1, 0.25, 0.3});
    const int keys = song.addTrack({Kind::Arp, 0.22, -0.35, 0.0, 0.15});
    const int pad = song.addTrack({Kind::Pad, 0.25, 0.2, 0.0, 0.4});
    const int bass = song.addTrack({Kind::PluckBass, 0.6, 0.0, 0.0, 0.0});
    const int kick = song.addTrack({Kind::Kick, 0.7, 0.0, 0.0, 0.0});
    const int clap = song.addTrack({Kind::Clap, 0.32, 0.0, 0.0, 0.3});
    const int snare = song.addTrack({Kind::Snare, 0.35, 0.1, 0.0, 0.15});
    const int hat = song.addTrack({Kind::HiHat, 0.25, 0.3, 0.0, 0.0});
    const int shaker = song.addTrack({Kind::Shaker, 0.22, -0.3, 0.0, 0.0});
    const int crash = song.addTrack({Kind::Crash, 0.25, 0.3, 0.0, 0.3});

    // Sixteen quarter-beat steps fill one four-beat chord; stabs, kicks, claps, hats and shakes
    // are bars of the same length.
    const std::string funk = "1 . . 1 . 1 . 8 . . 1 . 5 . 7 .";
    const std::string stabs = ". . 3+5+7 . . . 3+5+7 . . 3+5+7 . . . . 3+5+7 .";
    const std::string kicks = "X . . . . . x . . . X . . . . .";
    const std::string claps = ". . . . X . . . . . . . X . . .";
    const std::string hats = "x . o x x . o . x . o x x . o o";
    const std::string shakes = "o x o x o x o x o x o x o x o x";

    // Intro (4 bars), the strut (A), the bridge (B), the strut with bells
    // (A), and the bass's own 8 bars to come round again.
    const double a = 16.0, bridge = 48.0, again = 80.0, groove = 112.0, end = 144.0;
    // Four chords of four beats fill the intro.
    song.playChords(bass, 0.0, 0.25, "Dm7 G7 Dm7 G7", 4.0, funk, 38);
    song.play(kick, 0.0, 0.25, GameMusic::times(kicks, 4));
    song.play(shaker, 0.0, 0.25, GameMusic::times(shakes, 4));
    // Eight quarter-beat steps from beat 14: a two-beat snare fill closing the intro.
    song.play(snare, 14.0, 0.25, "o . x . o x X .");
    song.play(pluck, a, 0.5, kStrut);
    song.play(flute, bridge, 0.5, kBridge);
    song.play(pluck, again, 0.5, kStrut);
    // The bells double the pluck with no offset.
    song.play(bell, again, 0.5, kStrut);
    for (const auto& [at, chords] : {std::pair{a, kVamp}, std::pair{bridge, kBridgeChords},
                                     std::pair{again, kVamp}, std::pair{groove, kVamp}}) {
        song.playChords(bass, at, 0.25, chords, 4.0, funk, 38);
        song.playChords(keys, at, 0.25, chords, 4.0, stabs, 55);
    }
    // Only the bridge gets the pad; two steps of two beats hold each chord for four beats.
    song.playChords(pad, bridge, 2.0, kBridgeChords, 4.0, "1+3+5+7 -", 53);
    // 32 bars run from beat 16 to 144, the end of the loop.
    song.play(kick, a, 0.25, GameMusic::times(kicks, 32));
    song.play(clap, a, 0.25, GameMusic::times(claps, 32));
    song.play(hat, a, 0.25, GameMusic::times(hats, 32));
    // Eight bars from beat 48: the shaker returns for the bridge only.
    song.play(shaker, bridge, 0.25, GameMusic::times(shakes, 8));
    // Starts at beat 140, the last bar, so the fill runs into the loop's start.
    song.play(snare, groove + 28.0, 0.25, "o . x . o x x . x x X . X X X X");
    // At 16 beats a step the crashes land on beats 0, 16, 48, 80 and 112, the start of each
    // section.
    song.play(crash, 0.0, 16.0, "X X . X . X . X .");
    // 144 beats at 112 beats a minute make a loop of about 77.1 seconds.
    return GameMusic::finishLoop(song, end);
}

}  // namespace

AudioRecipe GameMusic::ingame2()
{
    return {"sfx/music/QZ7Ingame2.ogg",
            "musicGame2 (loops): a funky, cheeky groove in D dorian with a plucky bass and claps, during play",
            render};
}
