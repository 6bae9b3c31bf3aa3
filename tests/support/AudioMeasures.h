#pragma once
// Measures of synthesised or mixed audio for tests: the loudness (root mean
// square) and the pitch of a stretch of samples. Samples may be mono or
// interleaved over several channels; times are in seconds.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Where a measure looks in the sample array.
struct AudioChannel {
    static constexpr int kAll = -1;
    int count = 1;  // channels interleaved in the array
    int index = 0;  // the channel measured; kAll takes every sample of every channel
};

// The root mean square of the samples between two times; 0 for an empty stretch.
inline double rmsOf(const std::vector<float>& samples, double rate, double from, double to,
                    AudioChannel channel = {})
{
    const size_t frames = samples.size() / size_t(channel.count);
    const size_t first = size_t(from * rate), last = std::min(frames, size_t(to * rate));
    double sum = 0.0;
    size_t counted = 0;
    for (size_t frame = first; frame < last; ++frame)
        for (int c = 0; c < channel.count; ++c)
            if (channel.index == AudioChannel::kAll || channel.index == c) {
                const double sample = samples[frame * size_t(channel.count) + size_t(c)];
                sum += sample * sample;
                ++counted;
            }
    return counted > 0 ? std::sqrt(sum / double(counted)) : 0.0;
}

// The frequency between two times, from the upward zero crossings, each placed
// between its two samples by interpolation; 0 with fewer than two crossings.
inline double pitchOf(const std::vector<float>& samples, double rate, double from, double to,
                      AudioChannel channel = {})
{
    const size_t step = size_t(channel.count), offset = size_t(std::max(channel.index, 0));
    const size_t frames = samples.size() / step;
    const size_t first = size_t(from * rate), last = std::min(frames, size_t(to * rate));
    double start = -1.0, end = -1.0;
    int crossings = 0;
    for (size_t i = first + 1; i < last; ++i) {
        const float a = samples[(i - 1) * step + offset], b = samples[i * step + offset];
        if (a < 0.0f && b >= 0.0f) {
            const double at = double(i - 1) + double(a / (a - b));
            if (start < 0.0)
                start = at;
            end = at;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * rate / (end - start) : 0.0;
}
