// The two short jingles the game keeps with its music but plays as sounds:
// a bright fanfare when a wave or the whole game is won, and a slow, sad
// phrase when the game is over. Stereo, played by the sequencer.
#include "GameSounds.h"
#include "OggWriter.h"
#include "Sequencer.h"
#include "SynthMix.h"

namespace {

using Kind = SynthInstrument::Kind;

// Levels and encodes a two-channel buffer at Synth::kRate. The 2 given to level and to encode must
// agree.
std::string finishStereo(std::vector<float> samples)
{
    SynthMix::level(samples, 2, GameSounds::kJingleLoudness, GameSounds::kPeakDb);
    return OggWriter::encode(samples, 2, Synth::kRate, GameSounds::kQuality);
}

std::string minorWin()
{
    Sequencer song(140.0);
    song.setReverb(0.6, 0.4, 0.25);
    const int brass = song.addTrack({Kind::Brass, 0.6, 0.0, 0.0, 0.4});
    const int pad = song.addTrack({Kind::Pad, 0.3, 0.0, 0.0, 0.5});
    const int bass = song.addTrack({Kind::Bass, 0.55, 0.0, 0.0, 0.1});
    const int snare = song.addTrack({Kind::Snare, 0.45, 0.2, 0.0, 0.3});
    const int kick = song.addTrack({Kind::Kick, 0.65, 0.0, 0.0, 0.0});
    const int crash = song.addTrack({Kind::Crash, 0.35, -0.3, 0.0, 0.3});
    // Counting each token as one step and skipping bar marks, every pattern reaches 4.0 together:
    // 8 brass tokens of 0.5, 8 bass tokens of 0.5, 16 snare tokens of 0.25 and 4 kick tokens of
    // 1.0. So the final chord, C2, the accented kick and the crash all land at 4.0.
    song.play(brass, 0.0, 0.5, "G4 C5 E5 G5 | - E5 G5 - | C5+E5+G5+C6 - - - - - - -");
    song.play(pad, 0.0, 2.0, "C4+E4+G4 G3+B3+D4 C4+E4+G4 - ");
    song.play(bass, 0.0, 0.5, "C3 . . . G2 . G2 . | C2 - - - - - - -");
    song.play(snare, 0.0, 0.25, "o . . . o . . . o . o . x o x X | . . . . . . . . . . . . . . . .");
    song.play(kick, 0.0, 1.0, "x . x . | X . . .");
    song.play(crash, 4.0, 1.0, "X");
    // 8.0 is the span the pad's four 2.0 steps cover.
    return finishStereo(song.renderOnce(8.0, 2.0));
}

std::string gameOver()
{
    Sequencer song(100.0);
    song.setReverb(0.8, 0.5, 0.35);
    song.setEcho(0.75, 0.25);
    const int lead = song.addTrack({Kind::SoftLead, 0.6, 0.1, 0.25, 0.4});
    const int pad = song.addTrack({Kind::Strings, 0.35, 0.0, 0.0, 0.5});
    const int bass = song.addTrack({Kind::SubBass, 0.5, 0.0, 0.0, 0.1});
    const int drum = song.addTrack({Kind::Tom, 0.55, -0.1, 0.0, 0.4});
    // The lead's 24 tokens of 0.5, the three 4.0 chords and the drums from 8.0 (8 tokens of 0.5)
    // all end at 12.0, the length handed to renderOnce.
    song.play(lead, 0.0, 0.5, "E5 - D5 - C5 - B4 - | C5 - B4 - G#4 - - - | A4 - - - - - - -");
    song.playChords(pad, 0.0, 4.0, "Am E Am", 4.0, "1+3+5", 57);
    song.playChords(bass, 0.0, 4.0, "Am E Am", 4.0, "_1", 45);
    song.play(drum, 8.0, 0.5, "A2 . A2 . E2 - - -");
    return finishStereo(song.renderOnce(12.0, 2.0));
}

}  // namespace

// These paths sit under sfx/music, but the entries are built like the other sound lists.
std::vector<AudioRecipe> GameSounds::jingles()
{
    return {
        {"sfx/music/QZ7MinorWinTheme.ogg",
         "soundMinorWin: a short brass fanfare with a snare roll, a wave cleared or the game won", minorWin},
        {"sfx/music/QZ7GameOverTheme.ogg",
         "soundGameOver: a slow falling phrase in A minor ending on low drums, the game is over", gameOver},
    };
}
