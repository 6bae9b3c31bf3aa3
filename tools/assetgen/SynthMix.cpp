/*
 * Mixes, measures and finishes interleaved float buffers; every function works only on its
 * arguments and keeps no state between calls. add and addPanned sum a sound into a target, growing
 * it first. peak and loudness measure a buffer; level and master use them to choose one gain and
 * then apply it sample by sample. closeLoop crossfades the frames past the loop end into the start
 * and then trims, wrapLoop folds the overhang on by plain addition, and fadeOut ramps the tail
 * linearly.
 */
#include "SynthMix.h"

#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void SynthMix::add(std::vector<float>& into, const std::vector<float>& sound, double at, double gain, int channels)
{
    // Start is counted in samples, so frames times channels; for example, 0.5 s on 2 channels
    // starts at 2 * round(0.5 * kRate). sound must be interleaved with the same channel count,
    // because it is added sample by sample from there.
    const size_t start = size_t(std::lround(at * Synth::kRate)) * size_t(channels);
    if (into.size() < start + sound.size())
        into.resize(start + sound.size());
    for (size_t i = 0; i < sound.size(); ++i)
        into[start + i] += float(gain * sound[i]);
}

void SynthMix::addPanned(std::vector<float>& stereo, const std::vector<float>& mono, size_t atFrame, double gain,
                         double pan)
{
    // At pan -1 the angle is 0, so left is gain·√2 and right is 0. At pan 0 both sides are gain,
    // since cos(π/4)·√2 = 1. left² + right² stays 2·gain² at every pan.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4.0;
    const float left = float(gain * std::cos(angle) * M_SQRT2);
    const float right = float(gain * std::sin(angle) * M_SQRT2);
    if (stereo.size() < 2 * (atFrame + mono.size()))
        stereo.resize(2 * (atFrame + mono.size()));
    float* out = stereo.data() + 2 * atFrame;
    for (size_t i = 0; i < mono.size(); ++i) {
        out[2 * i] += left * mono[i];
        out[2 * i + 1] += right * mono[i];
    }
}

double SynthMix::peak(const std::vector<float>& samples)
{
    double highest = 0.0;
    for (float value : samples)
        highest = std::max(highest, double(std::fabs(value)));
    return highest;
}

double SynthMix::loudness(const std::vector<float>& samples, int channels)
{
    // A 50 ms window measured in samples, stepped by a quarter window, so neighbouring windows
    // overlap by three quarters.
    const size_t window = size_t(0.05 * Synth::kRate) * size_t(channels);
    const size_t step = window / 4;
    double loudest = 0.0;
    for (size_t start = 0; start < samples.size(); start += step) {
        const size_t end = std::min(samples.size(), start + window);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        // Windows cut short by the end count as if padded with silence.
        loudest = std::max(loudest, std::sqrt(sum / double(window)));
        // Any later window would be a tail of this one padded with more silence, so it could not
        // be louder.
        if (end == samples.size())
            break;
    }
    return loudest;
}

double SynthMix::decibels(double amplitude)
{
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

void SynthMix::level(std::vector<float>& samples, int channels, double loudnessDb, double peakDb)
{
    const double measured = loudness(samples, channels);
    const double highest = peak(samples);
    if (measured <= 0.0 || highest <= 0.0)
        throw std::runtime_error("a silent sound cannot be levelled");
    // The smaller gain wins. With loudness 0.1 and a -12 dB target (0.251) the gain would be 2.51;
    // with peak 0.5 and -1 dB (0.891) it is 1.78, so 1.78 is used and the loudness falls short.
    const double gain =
        std::min(std::pow(10.0, loudnessDb / 20.0) / measured, std::pow(10.0, peakDb / 20.0) / highest);
    for (float& value : samples)
        value = float(value * gain);
}

void SynthMix::master(std::vector<float>& samples, double rmsDb, double ceilingDb)
{
    // Peaks up to this far over the ceiling are rounded off; louder ones
    // would be squashed audibly, so the song is turned down instead.
    constexpr double kRoundedDb = 4.0;
    double sum = 0.0;
    for (float value : samples)
        sum += double(value) * value;
    // The max keeps an empty buffer from dividing by zero; it then has rms 0 and throws.
    const double rms = std::sqrt(sum / double(std::max<size_t>(1, samples.size())));
    const double highest = peak(samples);
    if (rms <= 0.0)
        throw std::runtime_error("a silent song cannot be mastered");
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    const double gain = std::min(std::pow(10.0, rmsDb / 20.0) / rms, ceiling * std::pow(10.0, kRoundedDb / 20.0) / highest);
    // Below the knee nothing changes; above it the curve bends smoothly
    // (tanh, with the same slope where it starts) towards the ceiling.
    const double knee = ceiling * std::pow(10.0, -kRoundedDb / 20.0);
    // With ceilingDb -1: ceiling 0.891, knee 0.562, room 0.329. A peak gained to 1.41 gives
    // tanh((1.41 - 0.562) / 0.329) ≈ 0.989, so it comes out at 0.887. Since tanh stays below 1, no
    // output reaches the ceiling.
    const double room = ceiling - knee;
    for (float& value : samples) {
        const double scaled = value * gain;
        const double size = std::fabs(scaled);
        const double shaped = size <= knee ? size : knee + room * std::tanh((size - knee) / room);
        value = float(std::copysign(shaped, scaled));
    }
}

void SynthMix::closeLoop(std::vector<float>& samples, int channels, size_t loopFrames)
{
    const size_t width = size_t(channels);
    if (samples.size() <= loopFrames * width)
        throw std::runtime_error("a loop needs more sound than its length to close");
    // The extra frames past the loop, at most one loop long.
    const size_t fadeFrames = std::min(samples.size() / width - loopFrames, loopFrames);
    const float* start = samples.data();
    const float* beyond = samples.data() + loopFrames * width;
    // Two takes of a steady tone add up in phase, two of noise do not: the
    // fade keeps the power steady for whatever the two have in common.
    double cross = 0.0, energyStart = 0.0, energyBeyond = 0.0;
    for (size_t i = 0; i < fadeFrames * width; ++i) {
        cross += double(start[i]) * beyond[i];
        energyStart += double(start[i]) * start[i];
        energyBeyond += double(beyond[i]) * beyond[i];
    }
    const double correlation =
        energyStart > 0.0 && energyBeyond > 0.0 ? cross / std::sqrt(energyStart * energyBeyond) : 0.0;
    for (size_t frame = 0; frame < fadeFrames; ++frame) {
        const double in = double(frame) / double(fadeFrames);
        const double out = 1.0 - in;
        // At the midpoint, correlation 1 gives norm 1, a plain linear fade; correlation 0 gives
        // 0.707, lifting uncorrelated noise back to full power. The floor keeps correlation -1
        // from dividing by zero.
        const double norm = std::sqrt(std::max(1e-9, in * in + out * out + 2.0 * correlation * in * out));
        for (size_t c = 0; c < width; ++c) {
            const size_t i = frame * width + c;
            // Frame 0 takes only the sound just past the loop end, so the loop's first frame
            // follows on from its last. The written frames end before beyond begins, so beyond is
            // never overwritten.
            samples[i] = float((in * start[i] + out * beyond[i]) / norm);
        }
    }
    samples.resize(loopFrames * width);
}

void SynthMix::wrapLoop(std::vector<float>& samples, int channels, size_t loopFrames)
{
    const size_t loopSize = loopFrames * size_t(channels);
    // The modulo folds tails longer than one loop more than once; with a loop of 100 samples,
    // sample 230 lands on 30.
    for (size_t i = loopSize; i < samples.size(); ++i)
        samples[(i - loopSize) % loopSize] += samples[i];
    samples.resize(loopSize);
}

void SynthMix::fadeOut(std::vector<float>& samples, int channels, double seconds)
{
    const size_t frames = samples.size() / size_t(channels);
    const size_t fadeFrames = std::min(frames, size_t(seconds * Synth::kRate));
    for (size_t k = 0; k < fadeFrames; ++k) {
        const size_t frame = frames - fadeFrames + k;
        // Gain falls from (n-1)/n to exactly 0 on the last frame; with n = 4: 0.75, 0.5, 0.25, 0.
        const float gain = float(1.0 - double(k + 1) / double(fadeFrames));
        for (size_t c = 0; c < size_t(channels); ++c)
            samples[frame * size_t(channels) + c] *= gain;
    }
}
