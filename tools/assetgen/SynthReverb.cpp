/*
 * Builds the room from two Sides that both receive the same mono sum of the input. Each Side runs
 * eight combs in parallel, sums their outputs and passes the sum through four all-passes in
 * series. All delay state lives in Sides made fresh inside process, so every call starts from
 * silence and the object holds only its two coefficients.
 */
#include "SynthReverb.h"

#include <array>
#include <cstddef>

namespace {

// Delay lengths in frames at 44.1 kHz; the right side's are longer by a
// spread, which makes the room wide.
constexpr std::array<size_t, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPassFrames = {556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;
// Scales the mono sum down before eight combs add it up again.
constexpr float kInputGain = 0.015f;

class Comb {
public:
    explicit Comb(size_t frames) : buffer(frames, 0.0f) {}
    float process(float input, float feedback, float damping)
    {
        const float output = buffer[index];
        // A one-pole low-pass inside the feedback loop; damping 0 lets the output through
        // unchanged.
        filtered = output * (1.0f - damping) + filtered * damping;
        buffer[index] = input + filtered * feedback;
        index = (index + 1) % buffer.size();
        return output;
    }

private:
    std::vector<float> buffer;
    size_t index = 0;
    float filtered = 0.0f;
};

class AllPass {
public:
    explicit AllPass(size_t frames) : buffer(frames, 0.0f) {}
    float process(float input)
    {
        const float delayed = buffer[index];
        buffer[index] = input + delayed * 0.5f;
        index = (index + 1) % buffer.size();
        return delayed - input;
    }

private:
    std::vector<float> buffer;
    size_t index = 0;
};

// One side of the room.
class Side {
public:
    explicit Side(size_t spread)
    {
        for (size_t frames : kCombFrames)
            combs.emplace_back(frames + spread);
        for (size_t frames : kAllPassFrames)
            allPasses.emplace_back(frames + spread);
    }
    float process(float input, float feedback, float damping)
    {
        float sum = 0.0f;
        for (Comb& comb : combs)
            sum += comb.process(input, feedback, damping);
        for (AllPass& allPass : allPasses)
            sum = allPass.process(sum);
        return sum;
    }

private:
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
};

}  // namespace

// roomSize 0 gives feedback 0.7 and 1 gives 0.98; damping 1 becomes 0.4.
SynthReverb::SynthReverb(double roomSize, double damping) : feedback(0.7 + 0.28 * roomSize), damping(0.4 * damping) {}

std::vector<float> SynthReverb::process(const std::vector<float>& stereo) const
{
    // The right side's delays are each 23 frames longer.
    Side left(0), right(kStereoSpread);
    std::vector<float> wet(stereo.size());
    // The i + 1 bound leaves an odd trailing sample at zero in wet.
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float input = (stereo[i] + stereo[i + 1]) * kInputGain;
        wet[i] = left.process(input, float(feedback), float(damping));
        wet[i + 1] = right.process(input, float(feedback), float(damping));
    }
    return wet;
}
