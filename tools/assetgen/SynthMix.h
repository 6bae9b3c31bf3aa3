#pragma once
// Putting synthesised sounds together and finishing them: layers mixed at
// their times, levels set by loudness with a ceiling on the peak, loops
// closed so that their end runs on into their start, fades. Buffers are
// interleaved floats of 1 or 2 channels at Synth::kRate; full scale is 1.

#include <cstddef>
#include <vector>

class SynthMix {
public:
    // Adds sound into `into` from `at` seconds on, growing it as needed.
    static void add(std::vector<float>& into, const std::vector<float>& sound, double at, double gain = 1.0,
                    int channels = 1);
    // Adds a mono sound into a stereo buffer, panned from -1 (left) to 1
    // (right) at constant power.
    static void addPanned(std::vector<float>& stereo, const std::vector<float>& mono, size_t atFrame, double gain,
                          double pan);

    static double peak(const std::vector<float>& samples);
    // The loudest 50 ms of the sound as RMS, which is how loud it feels.
    static double loudness(const std::vector<float>& samples, int channels);
    static double decibels(double amplitude);
    // Scales the sound so that its loudness reaches loudnessDb (dBFS) unless
    // its peak would then pass peakDb.
    static void level(std::vector<float>& samples, int channels, double loudnessDb, double peakDb);

    // Masters a song: scales it to an average level of rmsDb (dBFS), but
    // never so far that its peaks pass the ceiling by more than a few dB,
    // then rounds those peaks off smoothly below ceilingDb. Sample by sample,
    // so a seamless loop stays seamless.
    static void master(std::vector<float>& samples, double rmsDb, double ceilingDb);

    // Closes a loop: samples holds loopFrames frames and then more of the
    // same sound, which fade into the start, so that the loop's last frame
    // runs on into its first. Afterwards it holds exactly loopFrames frames.
    static void closeLoop(std::vector<float>& samples, int channels, size_t loopFrames);
    // Folds everything past loopFrames back onto the start (tails of notes
    // and echoes that ring across the loop point), so that the loop sounds as
    // it does when played again and again.
    static void wrapLoop(std::vector<float>& samples, int channels, size_t loopFrames);
    // Fades the last `seconds` out to silence.
    static void fadeOut(std::vector<float>& samples, int channels, double seconds);
};
