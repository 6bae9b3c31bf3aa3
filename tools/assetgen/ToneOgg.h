#pragma once
// OGG Vorbis files made on the spot from synthesised tones with the asset
// generator's encoder, for the sound tests and the sound fuzz target: no
// encoded file is ever kept in the tree.

#include "OggWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// A sine at hz Hz, the same on every channel, interleaved.
inline std::vector<float> sineTone(double hz, double seconds, int rate, int channels = 1, float amplitude = 0.5f)
{
    const size_t frames = size_t(seconds * rate);
    std::vector<float> pcm(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i) {
        float value = amplitude * float(std::sin(2.0 * M_PI * hz * double(i) / rate));
        for (int c = 0; c < channels; ++c)
            pcm[i * size_t(channels) + size_t(c)] = value;
    }
    return pcm;
}

// A whole file of a sine tone.
inline std::string toneOgg(double hz, double seconds, int rate, int channels = 1, float amplitude = 0.5f)
{
    return OggWriter::encode(sineTone(hz, seconds, rate, channels, amplitude), channels, rate);
}
