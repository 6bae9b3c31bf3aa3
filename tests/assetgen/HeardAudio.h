#pragma once
// How the game hears a generated sound or song: decoded by its own decoder
// and played by its own mixer, with the measures the audio tests check.

#include "media/AudioMixer.h"
#include "media/OggDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct HeardAudio {
    bool bDecoded = false;
    uint32_t channels = 0;
    uint32_t rate = 0;
    double seconds = 0.0;
    double peakDb = -200.0;
    double loudnessDb = -200.0;  // the loudest 50 ms
};

inline double heardDecibels(double amplitude)
{
    return 20.0 * std::log10(std::max(amplitude, 1e-10));
}

inline HeardAudio hear(const std::string& file)
{
    HeardAudio heard;
    OggDecoder decoder(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    if (decoder.open() != OggDecoder::OpenResult::Opened)
        return heard;
    heard.channels = decoder.channels();
    heard.rate = decoder.rate();
    std::vector<int16_t> pcm;
    std::vector<int16_t> block(4096 * size_t(heard.channels));
    while (uint32_t frames = decoder.read(block.data(), 4096))
        pcm.insert(pcm.end(), block.begin(), block.begin() + ptrdiff_t(frames * heard.channels));
    heard.bDecoded = true;
    heard.seconds = double(pcm.size() / heard.channels) / heard.rate;
    int peak = 0;
    for (int16_t value : pcm)
        peak = std::max(peak, std::abs(int(value)));
    heard.peakDb = heardDecibels(peak / 32768.0);
    const size_t window = size_t(heard.rate / 20) * heard.channels;
    for (size_t start = 0; start < pcm.size(); start += window / 4) {
        double sum = 0.0;
        for (size_t i = start; i < std::min(pcm.size(), start + window); ++i)
            sum += (pcm[i] / 32768.0) * (pcm[i] / 32768.0);
        heard.loudnessDb = std::max(heard.loudnessDb, heardDecibels(std::sqrt(sum / double(window))));
    }
    return heard;
}

// What the mixer plays around the point where a looping sound or stream
// comes round again, set playing a little before its end.
struct LoopJoin {
    double step = 0.0;       // the largest step between frames at the join
    double elsewhere = 0.0;  // the largest step in the 0.1 s either side of it
    double quietestRms = 0.0;  // of the 5 ms windows across the join
};

inline LoopJoin hearLoopJoin(const std::string& file, bool bStream)
{
    constexpr int kRate = 44100;
    constexpr double kLead = 0.1;
    AudioMixer mixer(kRate);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(file.data());
    const uint32_t voice = bStream ? mixer.createStream(data, file.size(), AudioMixer::SAMPLE_LOOP)
                                   : mixer.getSampleChannel(mixer.loadSample(data, file.size(), 1, AudioMixer::SAMPLE_LOOP));
    LoopJoin join;
    const uint64_t length = mixer.getLength(voice);
    const uint64_t frameBytes = hear(file).channels * 2;
    const uint64_t leadFrames = uint64_t(kLead * kRate);
    if (voice == 0 || length == UINT64_MAX || length / frameBytes <= leadFrames ||
        !mixer.setPosition(voice, length - leadFrames * frameBytes) || !mixer.play(voice, false))
        return join;
    std::vector<float> out(2 * 2 * leadFrames);
    for (size_t done = 0; done < out.size(); done += 2 * 441) {
        mixer.update();
        mixer.mix(out.data() + done, 441);
    }
    const size_t at = size_t(leadFrames);
    join.quietestRms = 1.0;
    for (size_t frame = 1; frame < out.size() / 2; ++frame) {
        for (size_t side = 0; side < 2; ++side) {
            const double step = std::fabs(out[2 * frame + side] - out[2 * (frame - 1) + side]);
            double& into = frame + 2 >= at && frame <= at + 2 ? join.step : join.elsewhere;
            into = std::max(into, step);
        }
    }
    const size_t window = kRate / 200;
    for (size_t start = at - 4 * window; start < at + 4 * window; start += window) {
        double sum = 0.0;
        for (size_t i = 2 * start; i < 2 * (start + window); ++i)
            sum += double(out[i]) * out[i];
        join.quietestRms = std::min(join.quietestRms, std::sqrt(sum / double(2 * window)));
    }
    return join;
}
