// Arbitrary bytes as a sound effect and as a music stream: the mixer must
// refuse them with a file error or play them as far as they decode, without
// crashing, hanging or reading past the bytes. Whatever it accepts is played
// for a few blocks, and every mixed value must be a number within full scale.
//
// Random bytes seldom get past the first page of a file, so every input also
// damages a good file encoded here on the spot: its first byte picks the file
// (bit 0: stereo) and whether it is cut short (bit 1), the next three place
// the damage, and the rest are XORed into the file from there. The cut, when
// asked for, falls right after the damaged bytes.
#include "media/AudioMixer.h"
#include "ToneOgg.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kOutputRate = 44100;
constexpr int kBlockFrames = 512;
constexpr int kBlocks = 8;

void expectRefusal(const AudioMixer& mixer)
{
    const int32_t error = mixer.errorCode();
    if (error != AudioMixer::ERROR_FILEFORM && error != AudioMixer::ERROR_FORMAT && error != AudioMixer::ERROR_MEM)
        std::abort();
}

void mixAndCheck(AudioMixer& mixer)
{
    std::vector<float> out(size_t(kBlockFrames) * 2);
    for (int block = 0; block < kBlocks; ++block) {
        mixer.update();
        mixer.mix(out.data(), kBlockFrames);
        for (float value : out) {
            if (!std::isfinite(value) || value < -1.0f || value > 1.0f)
                std::abort();
        }
    }
}

// Files long enough to loop within the few blocks at the highest frequency.
const std::string& goodFile(bool bStereo)
{
    static const std::string mono = toneOgg(440.0, 0.2, 22050, 1);
    static const std::string stereo = toneOgg(330.0, 0.2, kOutputRate, 2);
    return bStereo ? stereo : mono;
}

std::string damagedFile(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 4;
    std::string file = goodFile(size > 0 && (data[0] & 1));
    if (size < kHeader)
        return file;
    const size_t at = ((size_t(data[1]) << 16) | (size_t(data[2]) << 8) | size_t(data[3])) % file.size();
    const size_t end = std::min(file.size(), at + (size - kHeader));
    for (size_t i = at; i < end; ++i)
        file[i] = char(uint8_t(file[i]) ^ data[kHeader + i - at]);
    if (data[0] & 2)
        file.resize(end);
    return file;
}

void loadAndPlay(const uint8_t* data, size_t size)
{
    AudioMixer mixer(kOutputRate);

    const uint32_t sample = mixer.loadSample(data, size, 2, AudioMixer::SAMPLE_LOOP);
    if (sample == 0) {
        expectRefusal(mixer);
    } else {
        AudioMixer::SampleInfo info;
        if (!mixer.getSampleInfo(sample, info) || info.length == 0 || info.channels < 1 || info.channels > 2)
            std::abort();
        const uint32_t channel = mixer.getSampleChannel(sample);
        // Fast, so that the loop point comes round within the few blocks.
        mixer.setAttribute(channel, AudioMixer::ATTRIB_FREQ, AudioMixer::kMaxFrequency);
        mixer.play(channel, false);
    }

    const uint32_t stream = mixer.createStream(data, size, AudioMixer::SAMPLE_LOOP);
    if (stream == 0) {
        expectRefusal(mixer);
    } else {
        const uint64_t length = mixer.getLength(stream);
        if (length == 0 || length == UINT64_MAX)
            std::abort();
        mixer.play(stream, true);
        mixer.setPosition(stream, length / 2);
    }

    mixAndCheck(mixer);
    if (sample && !mixer.freeSample(sample))
        std::abort();
    if (stream && !mixer.freeStream(stream))
        std::abort();
    if (mixer.voicesInUse() != 0)
        std::abort();
}

}  // namespace

// libvorbisfile 1.3.7 loses its list of stream serial numbers when it gives up
// on a file that starts several streams: a few bytes per refused file, inside
// the library, which no caller can free. Only that leak is let through.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    loadAndPlay(data, size);
    const std::string damaged = damagedFile(data, size);
    loadAndPlay(reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size());
    return 0;
}
