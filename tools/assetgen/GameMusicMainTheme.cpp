// The main theme, heard in the menus: bright and heroic, in C major at 126
// beats a minute. Intro on arpeggios, the tune (A), a calmer middle (B), the
// tune again with brass, and a turn-around that leads back to the intro.
#include "GameMusic.h"

namespace {

using Kind = SynthInstrument::Kind;

constexpr const char* kTune =
    "E5 . G5 . C6 - B5 A5 | G5 - - - D5 - E5 - | C5 - E5 - A5 - G5 E5 | F5 - - - - - . . | "
    "E5 . G5 . C6 - D6 E6 | D6 - - - B5 - G5 - | A5 - C6 - F5 - A5 G5 | G5 - - - - - . .";
constexpr const char* kTuneChords = "C G Am F C G F G";

constexpr const char* kMiddle =
    "A4 - - C5 E5 - - D5 | C5 - - A4 F4 - - - | G4 - - C5 E5 - G5 - | D5 - - - - - . . | "
    "A4 - - C5 E5 - A5 - | C6 - - A5 F5 - - - | G5 - A5 - B5 - D6 - | D6 - - - - - . .";
constexpr const char* kMiddleChords = "Am F C G Am F G G";

std::string render()
{
    Sequencer song(126.0);
    song.setEcho(0.75, 0.3);
    song.setReverb(0.6, 0.5, 0.3);
    const int lead = song.addTrack({Kind::Lead, 0.6, 0.0, 0.25, 0.25});
    const int brass = song.addTrack({Kind::Brass, 0.4, -0.2, 0.0, 0.3});
    const int arp = song.addTrack({Kind::Arp, 0.28, 0.35, 0.3, 0.2});
    const int pad = song.addTrack({Kind::Pad, 0.3, 0.0, 0.0, 0.5});
    const int bass = song.addTrack({Kind::Bass, 0.6, 0.0, 0.0, 0.05});
    const int kick = song.addTrack({Kind::Kick, 0.7, 0.0, 0.0, 0.0});
    const int snare = song.addTrack({Kind::Snare, 0.5, 0.05, 0.0, 0.25});
    const int hat = song.addTrack({Kind::HiHat, 0.3, 0.25, 0.0, 0.05});
    const int openHat = song.addTrack({Kind::OpenHat, 0.22, 0.25, 0.0, 0.1});
    const int crash = song.addTrack({Kind::Crash, 0.3, -0.3, 0.0, 0.3});
    const int tom = song.addTrack({Kind::Tom, 0.5, 0.1, 0.0, 0.2});

    const std::string arpeggio = "1 3 5 8 ^3 8 5 3 1 3 5 8 ^3 8 5 3";
    const std::string chordBlock = "1+3+5 - - -";
    const std::string drive = "1 . 1 5 . 1 8 5";

    // Intro: 4 bars.
    song.playChords(arp, 0.0, 0.25, "C G Am F", 4.0, arpeggio, 60);
    song.playChords(pad, 0.0, 1.0, "C G Am F", 4.0, chordBlock, 55);
    song.playChords(bass, 0.0, 0.5, "C G Am F", 4.0, "1 - - - 1 - - -", 36);
    song.play(kick, 0.0, 0.25, GameMusic::times("X . . . . . . . . . . . . . . .", 3) + "X . . . . . . . X . . . X . X .");
    song.play(hat, 0.0, 0.25, GameMusic::times("o . o . o . o . o . o . o . o .", 4));
    song.play(snare, 12.0, 0.25, ". . . . x . . . o o x o x x X X");

    // A: the tune.
    song.play(lead, 16.0, 0.5, kTune);
    song.playChords(arp, 16.0, 0.25, kTuneChords, 4.0, arpeggio, 60);
    song.playChords(pad, 16.0, 1.0, kTuneChords, 4.0, chordBlock, 55);
    song.playChords(bass, 16.0, 0.5, kTuneChords, 4.0, drive, 36);

    // B: the calmer middle, on brass and strings of the pad.
    song.play(brass, 48.0, 0.5, kMiddle);
    song.playChords(pad, 48.0, 1.0, kMiddleChords, 4.0, chordBlock, 55);
    song.playChords(arp, 48.0, 0.25, kMiddleChords, 4.0, "1 5 8 5 1 5 8 5 1 5 8 5 1 5 8 5", 60);
    song.playChords(bass, 48.0, 0.5, kMiddleChords, 4.0, "1 - 1 - 5 - 1 -", 36);

    // A again, the brass an octave below the tune.
    song.play(lead, 80.0, 0.5, kTune);
    song.play(brass, 80.0, 0.5, kTune, -12);
    song.playChords(arp, 80.0, 0.25, kTuneChords, 4.0, arpeggio, 60);
    song.playChords(pad, 80.0, 1.0, kTuneChords, 4.0, chordBlock, 55);
    song.playChords(bass, 80.0, 0.5, kTuneChords, 4.0, drive, 36);

    // Turn-around: 4 bars back to the intro, with a tom fill.
    song.playChords(pad, 112.0, 1.0, "F G Em G", 4.0, chordBlock, 55);
    song.playChords(arp, 112.0, 0.25, "F G Em G", 4.0, arpeggio, 60);
    song.playChords(bass, 112.0, 0.5, "F G Em G", 4.0, "1 - - 1 - - 5 -", 36);
    song.play(tom, 126.0, 0.25, "G3 G3 E3 E3 C3 C3 A2 A2");

    // The band drums through A, B and A.
    const std::string kicks = "X . . . . . . . X . x . . . . .";
    const std::string backbeat = ". . . . X . . . . . . . X . . .";
    const std::string hats = "x . o . x . o . x . o . x . o .";
    song.play(kick, 16.0, 0.25, GameMusic::times(kicks, 24) + GameMusic::times("X . . . . . . . X . . . . . . .", 3));
    song.play(snare, 16.0, 0.25, GameMusic::times(backbeat, 27));
    song.play(hat, 16.0, 0.25, GameMusic::times(hats, 8));
    song.play(openHat, 48.0, 0.25, GameMusic::times(". . x . . . x . . . x . . . x .", 8));
    song.play(hat, 80.0, 0.25, GameMusic::times(hats, 11));
    song.play(crash, 0.0, 16.0, "X X . X . X . .");

    return GameMusic::finishLoop(song, 128.0);
}

}  // namespace

AudioRecipe GameMusic::mainTheme()
{
    return {"sfx/music/QZ7MainThemeFinal.ogg",
            "musicMenu, musicTheme (loops): the main theme, bright and heroic in C major, the menus and title", render};
}
