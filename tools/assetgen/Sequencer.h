#pragma once
// A small sequencer for the game's music: tracks of notes on instruments
// (SynthInstrument), each panned and sent to a ping-pong echo and a room
// reverb, rendered to 44.1 kHz stereo. Notes are written as text, a token a
// step, either as note names or, over a chord progression, as chord tones,
// so that a song reads as its score. A loop is rendered so that everything
// still ringing at its end sounds again at its start: played over and over
// it has no seam.

#include "SynthInstrument.h"

#include <string_view>
#include <vector>

class Sequencer {
public:
    struct Track {
        SynthInstrument::Kind instrument = SynthInstrument::Kind::Lead;
        double gain = 1.0;
        double pan = 0.0;     // -1 left .. 1 right
        double echo = 0.0;    // send to the echo
        double reverb = 0.0;  // send to the room
    };

    explicit Sequencer(double beatsPerMinute);

    int addTrack(const Track& track);
    // The echo repeats every `beats`, alternating sides, each repeat
    // `feedback` times the one before.
    void setEcho(double beats, double feedback);
    void setReverb(double roomSize, double damping, double level);

    // One note of `beats` length on `pitch` (a note number, 60 is C4).
    void note(int track, double beat, double beats, int pitch, double velocity = 1.0);

    // Notes as text, one token a step of stepBeats, from startBeat on:
    //   "C4" "F#3" "Bb5"   a note; several at once joined by "+": "C4+E4+G4"
    //   "-"                the note before is held a step longer
    //   "."                a rest
    //   "x" "X" "o"        a drum hit, normal, accented or soft
    //   "|"                a bar line, only for the eye
    // Notes are moved by `transpose` semitones. Returns the beat after the
    // last step. Bad tokens throw.
    double play(int track, double startBeat, double stepBeats, std::string_view steps, int transpose = 0);

    // Chord tones over a progression: `chords` names one chord every
    // chordBeats ("Am F C G7"; "." for none), and `steps` is played over
    // each of them, repeated to fill its beats. Tokens as in play(), but
    // degrees instead of names: "1" "2" "3" "4" "5" "6" "7" "8" "9" of the
    // chord (its own third, fifth and seventh), each optionally after "^"
    // (an octave up) or "_" (down). Roots lie from lowestRoot to an octave
    // above it. Chord qualities: "", "m", "7", "m7", "maj7", "dim", "aug",
    // "sus2", "sus4", "5". Returns the beat after the last chord.
    double playChords(int track, double startBeat, double stepBeats, std::string_view chords, double chordBeats,
                      std::string_view steps, int lowestRoot);

    double secondsPerBeat() const { return 60.0 / tempo; }
    size_t framesOf(double beats) const;

    // Interleaved stereo of exactly `beats`, looping without a seam.
    std::vector<float> renderLoop(double beats) const;
    // Interleaved stereo of `beats` and then tailSeconds to let notes ring.
    std::vector<float> renderOnce(double beats, double tailSeconds) const;

private:
    struct Note {
        int track = 0;
        double beat = 0.0;
        double beats = 0.0;
        int pitch = 0;
        double velocity = 1.0;
    };
    struct Chord {
        bool bSilent = true;
        int root = 0;      // note number
        int third = 4;     // semitones above the root
        int fifth = 7;
        int seventh = 10;
    };

    static Chord parseChord(std::string_view symbol, int lowestRoot);
    static int degreeOf(const Chord& chord, std::string_view token);
    // Calls `emit` with the pitches of each sounding token (empty for rests)
    // and how many steps it lasts.
    template <class Pitches>
    double steps(int track, double startBeat, double stepBeats, std::string_view text, Pitches pitchesOf);
    std::vector<float> render(size_t frames) const;

    double tempo;
    std::vector<Track> tracks;
    std::vector<Note> notes;
    double echoBeats = 0.75;
    double echoFeedback = 0.0;
    double roomSize = 0.5;
    double roomDamping = 0.5;
    double roomLevel = 0.0;
};
