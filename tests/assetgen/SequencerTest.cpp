/*
 * Renders short songs with the sequencer and measures the stereo output to check note timing,
 * pitch, note length, loop wrap-around, chord patterns and refused input. Each test builds a
 * Sequencer at a tempo, adds a track with an instrument, and schedules notes with play or
 * playChords. It then renders once or as a loop. Timing is read from the first audible sample, and
 * level and pitch from RMS and pitch measures over a window in seconds, on interleaved stereo at
 * Synth::kRate.
 */
#include "Sequencer.h"

#include "Synth.h"
#include "support/AudioMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kind = SynthInstrument::Kind;

// The first frame whose left or right sample is heard.
size_t firstSound(const std::vector<float>& stereo, size_t from = 0)
{
    // Starts at the first sample of frame from; i / 2 turns a sample index back into its frame,
    // and the frame count is returned when nothing exceeds 1e-4.
    for (size_t i = 2 * from; i < stereo.size(); ++i)
        if (std::fabs(stereo[i]) > 1e-4f)
            return i / 2;
    return stereo.size() / 2;
}

// Over both sides.
double stereoRms(const std::vector<float>& stereo, double from, double to)
{
    return rmsOf(stereo, Synth::kRate, from, to, {2, AudioChannel::kAll});
}

// Of the left side.
double leftPitchOf(const std::vector<float>& stereo, double from, double to)
{
    return ::pitchOf(stereo, Synth::kRate, from, to, {2, 0});
}

}  // namespace

TEST(SequencerTest, NotesStartOnTheirBeatsAtTheTempo)
{
    Sequencer song(120.0);
    const int drum = song.addTrack({Kind::Kick, 1.0, 0.0, 0.0, 0.0});
    song.play(drum, 0.0, 0.5, ". . . x | . . . .");
    const std::vector<float> out = song.renderOnce(4.0, 0.0);
    // Lengths are in beats: 4 beats at 120 a minute last 2 s, which is 2 * 2 * 44100 samples in
    // stereo at 44100 Hz.
    ASSERT_EQ(out.size(), 2u * 2u * 44100u);
    // The fourth eighth of 120 beats a minute: 0.75 s in.
    EXPECT_NEAR(double(firstSound(out)), 0.75 * 44100, 2.0);
}

TEST(SequencerTest, NamedNotesAndChordTonesSoundAtTheirPitches)
{
    const struct {
        const char* chords;
        const char* tones;  // a chord pattern, or a note name when chords is empty
        double hz;
    } cases[] = {
        {"", "A4", 440.0},          {"", "C#5", 554.37},     {"", "Bb3", 233.08},
        {"Am", "3", 261.63},        {"A", "3", 277.18},      {"Am", "5", 329.63},
        {"G7", "7", 698.46},        {"Cmaj7", "7", 493.88},  {"Bdim", "5", 349.23},
        {"Am", "^1", 440.0},        {"Am", "_5", 164.81},    {"Dsus4", "3", 392.0},
    };
    // At 60 a minute one beat is one second; chord cases pick a chord tone, and ^ or _ move it an
    // octave, e.g. Am rooted on A3 gives 3 as 261.63 Hz, ^1 as 440 Hz and _5 as 164.81 Hz, half of
    // the 5's 329.63 Hz.
    for (const auto& c : cases) {
        Sequencer song(60.0);
        const int flute = song.addTrack({Kind::SoftLead, 1.0, -1.0, 0.0, 0.0});
        if (std::string(c.chords).empty())
            song.play(flute, 0.0, 1.0, c.tones);
        else
            song.playChords(flute, 0.0, 1.0, c.chords, 1.0, c.tones, 57);  // roots from A3
        const std::vector<float> out = song.renderOnce(1.0, 0.0);
        // The tolerance is 0.3% of the expected pitch, about 1.3 Hz at 440.
        EXPECT_NEAR(leftPitchOf(out, 0.3, 0.9), c.hz, c.hz * 0.003) << c.chords << " " << c.tones;
    }
}

TEST(SequencerTest, HeldStepsLengthenTheNoteAndRestsEndIt)
{
    Sequencer song(60.0);
    const int flute = song.addTrack({Kind::SoftLead, 1.0, 0.0, 0.0, 0.0});
    // Steps are half a second here: A4 and its two '-' steps cover steps 0 to 2 and end at 1.5 s,
    // and the '.' that follows ends the note.
    song.play(flute, 0.0, 0.5, "A4 - - . . . . .");
    const std::vector<float> out = song.renderOnce(4.0, 0.0);
    EXPECT_GT(stereoRms(out, 1.2, 1.4), 0.1);   // held through 1.5 s
    EXPECT_LT(stereoRms(out, 2.0, 4.0), 1e-3);  // then released
}

TEST(SequencerTest, LoopSoundsItsLastNoteRingingIntoItsStart)
{
    Sequencer song(120.0);
    const int pad = song.addTrack({Kind::Pad, 1.0, 0.0, 0.0, 0.0});
    song.play(pad, 3.0, 1.0, "A3");  // the last beat of the loop, with a long release
    // Four beats at 120 a minute are 2 s, i.e. 88200 frames; whatever rings past the end is heard
    // again at the start.
    const std::vector<float> loop = song.renderLoop(4.0);
    ASSERT_EQ(loop.size(), 2u * 88200u);
    EXPECT_GT(stereoRms(loop, 0.0, 0.1), 0.01);
    EXPECT_LT(stereoRms(loop, 1.0, 1.4), 1e-4);  // silent between the ring and the note
    // Without the loop the start is silent.
    EXPECT_LT(stereoRms(song.renderOnce(4.0, 0.0), 0.0, 0.1), 1e-6);
}

TEST(SequencerTest, ChordPatternRepeatsToFillEachChord)
{
    Sequencer song(60.0);
    const int arp = song.addTrack({Kind::Arp, 1.0, 0.0, 0.0, 0.0});
    // Each chord lasts 2 beats and a step is half a beat, so the two-step pattern '1 .' plays
    // twice per chord and the two chords end at beat 4, the value playChords returns.
    const double end = song.playChords(arp, 0.0, 0.5, "C G", 2.0, "1 .", 48);
    EXPECT_DOUBLE_EQ(end, 4.0);
    const std::vector<float> out = song.renderOnce(4.0, 0.0);
    // Each onset is searched from its expected frame; landing within 2 frames of it means the note
    // starts on its beat at 0, 1, 2 and 3 s.
    for (double at : {0.0, 1.0, 2.0, 3.0})
        EXPECT_NEAR(double(firstSound(out, size_t(at * 44100))), at * 44100, 2.0) << at;
}

TEST(SequencerTest, RefusesWhatItCannotRead)
{
    const struct {
        const char* chords;
        const char* steps;
    } cases[] = {
        {"", "H4"}, {"", "C9"}, {"", "C"}, {"", "c4"}, {"C", "0"}, {"C", "^"}, {"Cxyz", "1"}, {"C", "1 1 1"},
    };
    // Each case must make play or playChords throw runtime_error; steps are read as note steps
    // when chords is empty, and as a chord tone pattern over a 2-beat chord of four half-beat
    // steps otherwise.
    for (const auto& c : cases) {
        Sequencer song(100.0);
        const int lead = song.addTrack({Kind::Lead, 1.0, 0.0, 0.0, 0.0});
        if (std::string(c.chords).empty())
            EXPECT_THROW(song.play(lead, 0.0, 0.5, c.steps), std::runtime_error) << c.steps;
        else
            EXPECT_THROW(song.playChords(lead, 0.0, 0.5, c.chords, 2.0, c.steps, 48), std::runtime_error)
                << c.chords << " / " << c.steps;
    }
    Sequencer song(100.0);
    // No track has been added to this sequencer, so a note on track 0 must throw.
    EXPECT_THROW(song.note(0, 0.0, 1.0, 60), std::runtime_error);
}
