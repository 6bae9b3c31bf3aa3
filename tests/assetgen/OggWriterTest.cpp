/*
 * Checks the Ogg encoder by decoding its output with the game's own decoder. Channel count, rate
 * and frame count must come back unchanged, and the samples must come back close to the input. The
 * same samples encoded twice must give identical bytes, and a format with zero channels must throw
 * runtime_error.
 */
#include "OggWriter.h"

#include "media/OggDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A chord that differs between the sides, so that swapped or mixed
// channels show.
std::vector<float> twoSides(size_t frames, int rate)
{
    // Interleaved left then right: frame i fills slots 2i and 2i+1, with a 330 Hz sine at 0.4 on
    // the left and a 550 Hz sine at 0.3 on the right.
    std::vector<float> pcm(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        pcm[2 * i] = float(0.4 * std::sin(2.0 * M_PI * 330.0 * t));
        pcm[2 * i + 1] = float(0.3 * std::sin(2.0 * M_PI * 550.0 * t));
    }
    return pcm;
}

}  // namespace

TEST(OggWriterTest, DecodesToTheSamplesItWasGiven)
{
    const struct {
        int channels;
        int rate;
        size_t frames;
    } cases[] = {{1, 44100, 44100}, {2, 44100, 30001}, {2, 22050, 1000}};
    for (const auto& c : cases) {
        std::vector<float> pcm = twoSides(c.frames, c.rate);
        // For mono, the left samples are packed into the first frames in place; reading slot 2i
        // while writing slot i never overwrites an unread value because 2i >= i, e.g. frame 3
        // reads slot 6 and writes slot 3.
        if (c.channels == 1) {
            for (size_t i = 0; i < c.frames; ++i)
                pcm[i] = pcm[2 * i];
            pcm.resize(c.frames);
        }
        const std::string file = OggWriter::encode(pcm, c.channels, c.rate, 0.4f);
        OggDecoder decoder(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        ASSERT_EQ(decoder.open(), OggDecoder::OpenResult::Opened);
        EXPECT_EQ(decoder.channels(), uint32_t(c.channels));
        EXPECT_EQ(decoder.rate(), uint32_t(c.rate));
        EXPECT_EQ(decoder.totalFrames(), c.frames);
        // The 4096 spare samples cover the last read call, which can write up to 1024 frames of
        // two channels, i.e. 2048 samples, from the current position.
        std::vector<int16_t> decoded(c.frames * size_t(c.channels) + 4096);
        size_t got = 0;
        // read returns a count of frames, so the write offset is got times the channel count; a
        // return of zero ends the loop.
        while (uint32_t n = decoder.read(decoded.data() + got * size_t(c.channels), 1024))
            got += n;
        ASSERT_EQ(got, c.frames);
        // Lossy, but close: the error stays far below the signal.
        double error = 0.0, signal = 0.0;
        // Decoded int16 values are scaled by 1/32768 back to the float range; squared error must
        // stay under 1% of the signal's energy, a signal-to-error ratio above 20 dB.
        for (size_t i = 0; i < c.frames * size_t(c.channels); ++i) {
            const double difference = decoded[i] / 32768.0 - pcm[i];
            error += difference * difference;
            signal += double(pcm[i]) * pcm[i];
        }
        EXPECT_LT(error, signal * 0.01) << c.channels << " channels at " << c.rate;
    }
}

TEST(OggWriterTest, SameSamplesGiveTheSameBytes)
{
    const std::vector<float> pcm = twoSides(20000, 44100);
    EXPECT_EQ(OggWriter::encode(pcm, 2, 44100, 0.3f), OggWriter::encode(pcm, 2, 44100, 0.3f));
}

TEST(OggWriterTest, RefusesAFormatTheEncoderCannotTake)
{
    // Zero channels must throw instead of producing a file.
    EXPECT_THROW(OggWriter::encode(std::vector<float>(100), 0, 44100, 0.3f), std::runtime_error);
}
