// The third theme of play: wide and spacey, in A minor at 118 beats a
// minute, carried by a sixteenth-note arpeggio through the whole song under
// big pads, half-time drums and a singing lead with echoes.
#include "GameMusic.h"

namespace {

using Kind = SynthInstrument::Kind;

// Eight chords of four beats span the 32 beats of kVerse and of kLift.
constexpr const char* kVerseChords = "Am F C G Am F C E";
constexpr const char* kVerse =
    "A4 - C5 - E5 - - D5 | C5 - - - A4 - - - | G4 - C5 - E5 - G5 - | D5 - - - B4 - - - | "
    "A4 - C5 - E5 - A5 - | A5 - G5 - F5 - C5 - | E5 - D5 - C5 - G4 - | G#4 - - - B4 - - -";

constexpr const char* kLiftChords = "Dm Am F G Dm Am E E";
constexpr const char* kLift =
    "F5 - - E5 D5 - - - | E5 - - D5 C5 - - - | A5 - - G5 F5 - E5 - | D5 - - - G5 - - - | "
    "F5 - - E5 D5 - A5 - | C6 - - B5 A5 - - - | B5 - - - G#5 - - - | E5 - - - - - . .";

std::string render()
{
    Sequencer song(118.0);
    song.setEcho(0.75, 0.35);
    song.setReverb(0.8, 0.4, 0.35);
    const int lead = song.addTrack({Kind::Lead, 0.55, 0.0, 0.35, 0.3});
    const int arp = song.addTrack({Kind::Arp, 0.3, 0.3, 0.25, 0.25});
    const int pad = song.addTrack({Kind::Pad, 0.32, -0.15, 0.0, 0.6});
    const int strings = song.addTrack({Kind::Strings, 0.3, 0.2, 0.0, 0.5});
    const int bass = song.addTrack({Kind::Bass, 0.55, 0.0, 0.0, 0.0});
    const int kick = song.addTrack({Kind::Kick, 0.7, 0.0, 0.0, 0.0});
    const int snare = song.addTrack({Kind::Snare, 0.55, 0.0, 0.0, 0.45});
    const int hat = song.addTrack({Kind::HiHat, 0.25, 0.3, 0.0, 0.05});
    const int tom = song.addTrack({Kind::Tom, 0.5, 0.15, 0.0, 0.35});
    const int crash = song.addTrack({Kind::Crash, 0.28, -0.3, 0.0, 0.4});

    // Sixteen quarter-beat steps fill one four-beat chord, as do pulse and the drum bars.
    const std::string arpeggio = "1 3 5 3 8 5 3 5 1 3 5 3 8 5 ^3 5";
    const std::string pulse = "1 . 1 1 . 1 1 . 1 . 1 1 . 1 8 .";
    const std::string halfTime = "X . . . . . . . . . x . . . . .";
    const std::string bigSnare = ". . . . . . . . X . . . . . . .";
    const std::string hats = "x . x . x . x . x . x . x . x .";

    // Intro (4), verse (8), lift (8), verse (8), outro (4).
    const double verse = 16.0, lift = 48.0, again = 80.0, outro = 112.0, end = 128.0;
    // The intro has arpeggio and pads but no bass.
    song.playChords(arp, 0.0, 0.25, "Am F C G", 4.0, arpeggio, 57);
    // Two steps of two beats hold each chord for four beats.
    song.playChords(pad, 0.0, 2.0, "Am F C G", 4.0, "1+3+5 -", 57);
    for (const auto& [at, chords] : {std::pair{verse, kVerseChords}, std::pair{lift, kLiftChords},
                                     std::pair{again, kVerseChords}}) {
        song.playChords(arp, at, 0.25, chords, 4.0, arpeggio, 57);
        song.playChords(pad, at, 2.0, chords, 4.0, "1+3+5 -", 57);
        song.playChords(bass, at, 0.25, chords, 4.0, pulse, 33);
    }
    song.play(lead, verse, 0.5, kVerse);
    song.play(lead, lift, 0.5, kLift);
    // The strings double the lift's lead with an offset of -12.
    song.play(strings, lift, 0.5, kLift, -12);
    song.play(lead, again, 0.5, kVerse);
    song.playChords(arp, outro, 0.25, "Am F G G", 4.0, arpeggio, 57);
    song.playChords(pad, outro, 2.0, "Am F G G", 4.0, "1+3+5 -", 57);
    // Two steps of two beats per chord: long held bass notes in the outro instead of the pulse.
    song.playChords(bass, outro, 2.0, "Am F G G", 4.0, "1 -", 33);

    // 24 bars run from beat 16 to 112, so kick and snare sit out the intro and outro.
    song.play(kick, verse, 0.25, GameMusic::times(halfTime, 24));
    song.play(snare, verse, 0.25, GameMusic::times(bigSnare, 24));
    // 32 bars from beat 0 cover the whole 128-beat loop.
    song.play(hat, 0.0, 0.25, GameMusic::times(hats, 32));
    // Sixteen quarter-beat steps from beat 44: a four-beat tom fill into the lift.
    song.play(tom, 44.0, 0.25, "E3 E3 C3 C3 A2 . A2 . G2 G2 G2 G2 E2 . . .");
    // From beat 124 to 128: a fill that runs into the loop's start.
    song.play(tom, 124.0, 0.25, "A3 . A3 . E3 . E3 . C3 C3 A2 A2 E2 . . .");
    // At 16 beats a step the crashes land on beats 0, 16, 48 and 80; the outro gets none.
    song.play(crash, 0.0, 16.0, "X X . X . X . .");
    // 128 beats at 118 beats a minute make a loop of about 65.1 seconds.
    return GameMusic::finishLoop(song, end);
}

}  // namespace

AudioRecipe GameMusic::ingame3()
{
    return {"sfx/music/QZ7Ingame3.ogg",
            "musicGame3 (loops): a wide, spacey A minor theme on a running arpeggio with big pads, during play",
            render};
}
