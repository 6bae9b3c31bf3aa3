/*
 * Mixes decoded Ogg Vorbis samples and streams into stereo float output under one mutex that the
 * game thread and the output thread share. Samples are decoded whole by loadSample; a stream keeps
 * its decoder and refills a ring buffer through update(), decoding outside the lock and copying in
 * under it. Samples, voices and streams are reached through handles. Each handle packs a kind, a
 * generation and a slot index, and the generation is bumped when a slot is released, so a stale
 * handle is refused. Each public call records its outcome in lastError. mix() walks the playing
 * voices in blocks of 64 frames and advances their slides between blocks. A voice whose slide or
 * sample ends is ended: a sample's voice slot is freed, a stream's voice only stops.
 */
#include "media/AudioMixer.h"

#include "media/OggDecoder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Slides and gains change between blocks of this many frames: short enough
// that a fade sounds smooth.
constexpr int kBlockFrames = 64;
constexpr uint32_t kMaxVolumeSetting = 10000;
// loadSample refuses a maxPlaybacks of zero or above this limit.
constexpr uint32_t kMaxPlaybacks = 65535;
constexpr float kSampleScale = 1.0f / 32768.0f;
// A stream's decoding buffer never gets smaller than this many frames.
constexpr uint32_t kMinStreamBufferFrames = 4096;

// A handle's low 16 bits hold the slot index plus one, the next 14 bits hold the low bits of the
// generation, and the top two bits hold the kind.
constexpr uint32_t kIndexBits = 16;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0x3FFF;
constexpr uint32_t kKindShift = 30;

AudioMixer::Error decoderError(OggDecoder::OpenResult result)
{
    // A file that is not Vorbis is reported as a file-form error; any other failure to open is a
    // format error.
    return result == OggDecoder::OpenResult::NotVorbis ? AudioMixer::ERROR_FILEFORM : AudioMixer::ERROR_FORMAT;
}

}  // namespace

struct AudioMixer::Sample {
    // generation persists when the slot is reused, which is how handles to a freed sample stop
    // matching.
    uint32_t generation = 0;
    bool bUsed = false;
    std::vector<int16_t> pcm;
    uint32_t frames = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    // Checked by getSampleChannel when it hands out a voice for this sample.
    uint32_t maxPlaybacks = 0;
    uint32_t flags = 0;
};

// Its decoder and scratch buffer belong to the game thread; the ring and its
// counters are shared with the output thread under the lock. The game thread
// only ever adds at writeFrames, the output thread only takes at readFrames.
struct AudioMixer::Stream {
    // The decoder and scratch belong to the game thread. The ring, its two counters and
    // bDecodeEnded are touched only under the lock.
    std::unique_ptr<OggDecoder> decoder;
    uint32_t channels = 0;
    uint32_t rate = 0;
    // totalFrames is used for getLength and for wrapping streamFrame back to 0 when the stream
    // loops.
    uint64_t totalFrames = 0;
    bool bLoop = false;
    uint32_t capacityFrames = 0;
    std::vector<int16_t> ring;
    std::vector<int16_t> scratch;
    // readFrames and writeFrames only grow, except when restartStream resets both to 0; a frame's
    // slot in the ring is its counter modulo capacityFrames.
    uint64_t readFrames = 0;
    uint64_t writeFrames = 0;
    bool bDecodeEnded = false;
    // The decoder went back to the start and has given nothing since: a
    // looping file that decodes to nothing must not loop for ever.
    bool bJustWrapped = false;
};

struct AudioMixer::Voice {
    uint32_t generation = 0;
    bool bUsed = false;
    // A voice plays either a sample, at sampleIndex, or a stream, through stream; the mixer picks
    // the path by whether stream is null.
    int32_t sampleIndex = -1;
    Stream* stream = nullptr;
    bool bPlaying = false;
    bool bStalled = false;
    // A sample's voice: the frame it plays, with a fraction. A stream's: the
    // fraction between the ring's first two frames.
    double position = 0.0;
    // A stream's place in its file, in frames.
    uint64_t streamFrame = 0;
    float frequency = 0.0f;
    float volume = 1.0f;
    float pan = 0.0f;
    Slide slides[3];
};

// The output rate is kept at least 1, so the per-frame step and the slide length never divide by
// zero.
AudioMixer::AudioMixer(int outputFrequency) : frequency(std::max(outputFrequency, 1)), voices(kVoiceCount) {}

AudioMixer::~AudioMixer() = default;

// --- handles ---------------------------------------------------------------------

uint32_t AudioMixer::makeHandle(Kind kind, uint32_t index, uint32_t generation)
{
    // Example: a voice in slot 2 with generation 5 gets 3 in the low bits and 5 shifted left by
    // 16, plus the kind bits. The low bits are never 0, so a handle of 0 names nothing.
    return (uint32_t(kind) << kKindShift) | ((generation & kGenerationMask) << kIndexBits) | (index + 1);
}

AudioMixer::Sample* AudioMixer::findSample(uint32_t handle)
{
    uint32_t index = (handle & kIndexMask) - 1;
    // With low bits of 0 the subtraction above wraps around, but that case is refused explicitly
    // before index is used.
    if ((handle >> kKindShift) != uint32_t(Kind::Sample) || (handle & kIndexMask) == 0 || index >= samples.size())
        return nullptr;
    Sample* sample = samples[index].get();
    if (!sample->bUsed || (sample->generation & kGenerationMask) != ((handle >> kIndexBits) & kGenerationMask))
        return nullptr;
    return sample;
}

AudioMixer::Voice* AudioMixer::findVoice(uint32_t handle)
{
    uint32_t index = (handle & kIndexMask) - 1;
    if ((handle >> kKindShift) != uint32_t(Kind::Voice) || (handle & kIndexMask) == 0 || index >= voices.size())
        return nullptr;
    Voice& voice = voices[index];
    if (!voice.bUsed || (voice.generation & kGenerationMask) != ((handle >> kIndexBits) & kGenerationMask))
        return nullptr;
    return &voice;
}

uint32_t AudioMixer::voiceHandle(const Voice& voice) const
{
    // The slot index is the voice's offset within the voices vector.
    return makeHandle(Kind::Voice, uint32_t(&voice - voices.data()), voice.generation);
}

AudioMixer::Voice* AudioMixer::takeFreeVoice()
{
    for (Voice& voice : voices) {
        if (!voice.bUsed) {
            // The first free slot is marked used at once, so a second call made under the same
            // lock never returns the same slot.
            voice.bUsed = true;
            return &voice;
        }
    }
    return nullptr;
}

// The slot's next user gets a new generation, so old handles stay refused.
void AudioMixer::releaseVoice(Voice& voice)
{
    uint32_t generation = voice.generation + 1;
    // Resetting the whole voice clears its sample, stream, slides and playing state together,
    // leaving only the bumped generation.
    voice = Voice{};
    voice.generation = generation;
}

void AudioMixer::endVoice(Voice& voice)
{
    // A stream's voice keeps its slot and handle, because the stream stays owned until freeStream;
    // it only stops and loses its slides. A sample's voice is released, so its handle stops
    // working.
    if (voice.stream) {
        voice.bPlaying = false;
        voice.bStalled = false;
        for (Slide& slide : voice.slides)
            slide = Slide{};
    } else {
        releaseVoice(voice);
    }
}

uint32_t AudioMixer::frameBytes(const Voice& voice) const
{
    // When stream is null, sampleIndex names a live sample, so these lookups index samples
    // directly.
    uint32_t channels = voice.stream ? voice.stream->channels : samples[size_t(voice.sampleIndex)]->channels;
    return channels * uint32_t(sizeof(int16_t));
}

uint64_t AudioMixer::lengthFrames(const Voice& voice) const
{
    return voice.stream ? voice.stream->totalFrames : samples[size_t(voice.sampleIndex)]->frames;
}

float AudioMixer::ownFrequency(const Voice& voice) const
{
    return float(voice.stream ? voice.stream->rate : samples[size_t(voice.sampleIndex)]->rate);
}

bool AudioMixer::fail(Error error)
{
    lastError = error;
    return false;
}

bool AudioMixer::succeed()
{
    lastError = OK;
    return true;
}

// --- attributes ------------------------------------------------------------------

void AudioMixer::setValue(Voice& voice, Attribute attribute, float value)
{
    switch (attribute) {
    case ATTRIB_FREQ: voice.frequency = value; break;
    case ATTRIB_VOL: voice.volume = value; break;
    case ATTRIB_PAN: voice.pan = value; break;
    }
}

float AudioMixer::valueOf(const Voice& voice, Attribute attribute) const
{
    switch (attribute) {
    case ATTRIB_FREQ: return voice.frequency;
    case ATTRIB_VOL: return voice.volume;
    case ATTRIB_PAN: return voice.pan;
    }
    return 0.0f;
}

bool AudioMixer::attributeTarget(const Voice& voice, Attribute attribute, float requested, float& target) const
{
    if (std::isnan(requested))
        return false;
    switch (attribute) {
    case ATTRIB_FREQ:
        // A requested frequency of 0 means the voice's own rate. NaN is refused above, so clamp
        // never sees it.
        target = requested == 0.0f ? ownFrequency(voice) : std::clamp(requested, kMinFrequency, kMaxFrequency);
        return true;
    case ATTRIB_VOL: target = std::clamp(requested, 0.0f, 1.0f); return true;
    case ATTRIB_PAN: target = std::clamp(requested, -1.0f, 1.0f); return true;
    }
    return false;
}

bool AudioMixer::setAttribute(uint32_t channel, Attribute attribute, float value)
{
    std::lock_guard<std::mutex> guard(lock);
    Voice* voice = findVoice(channel);
    if (!voice)
        return fail(ERROR_HANDLE);
    if (attribute < ATTRIB_FREQ || attribute > ATTRIB_PAN)
        return fail(ERROR_ILLTYPE);
    float target = 0.0f;
    if (!attributeTarget(*voice, attribute, value, target))
        return fail(ERROR_ILLPARAM);
    // Slide slot attribute - 1 belongs to the attribute, so setting a value outright cancels any
    // slide running on it.
    voice->slides[attribute - 1] = Slide{};
    setValue(*voice, attribute, target);
    return succeed();
}

bool AudioMixer::getAttribute(uint32_t channel, Attribute attribute, float& value)
{
    std::lock_guard<std::mutex> guard(lock);
    Voice* voice = findVoice(channel);
    if (!voice)
        return fail(ERROR_HANDLE);
    if (attribute < ATTRIB_FREQ || attribute > ATTRIB_PAN)
        return fail(ERROR_ILLTYPE);
    value = valueOf(*voice, attribute);
    return succeed();
}

// A slide of no time is a plain change, made at once: nothing is divided by
// its length.
bool AudioMixer::slideAttribute(uint32_t channel, Attribute attribute, float value, uint32_t milliseconds)
{
    std::lock_guard<std::mutex> guard(lock);
    Voice* voice = findVoice(channel);
    if (!voice)
        return fail(ERROR_HANDLE);
    if (attribute < ATTRIB_FREQ || attribute > ATTRIB_PAN)
        return fail(ERROR_ILLTYPE);
    float target = 0.0f;
    if (!attributeTarget(*voice, attribute, value, target))
        return fail(ERROR_ILLPARAM);
    // A negative volume clamps to a target of 0 and marks the voice to stop when the fade ends.
    // Example: -1 over 500 ms fades the voice to silence, then ends it.
    bool bStopAtEnd = attribute == ATTRIB_VOL && value < 0.0f;
    Slide& slide = voice->slides[attribute - 1];
    // Milliseconds become output frames. Example: 100 ms at an output of 44100 gives 4410 frames.
    uint64_t frames = uint64_t(milliseconds) * uint64_t(frequency) / 1000;
    if (frames == 0) {
        slide = Slide{};
        setValue(*voice, attribute, target);
        if (bStopAtEnd)
            endVoice(*voice);
        return succeed();
    }
    slide.bActive = true;
    // The slide starts from the attribute's current value, so starting a new slide mid-fade
    // carries on from wherever the old one had reached.
    slide.from = valueOf(*voice, attribute);
    slide.to = target;
    // The length is capped to fit the 32-bit counter.
    slide.totalFrames = uint32_t(std::min<uint64_t>(frames, std::numeric_limits<uint32_t>::max()));
    slide.doneFrames = 0;
    slide.bStopAtEnd = bStopAtEnd;
    return succeed();
}

// Returns with the voice ended when a slide that stops it has run out.
void AudioMixer::advanceSlides(Voice& voice, uint32_t frames)
{
    bool bStop = false;
    for (uint32_t i = 0; i < 3; ++i) {
        Slide& slide = voice.slides[i];
        if (!slide.bActive)
            continue;
        // Progress is clamped at the end. Example: 4410 frames advanced 64 at a time reaches 4416
        // in the 69th block, which is clamped to 4410.
        slide.doneFrames = std::min(slide.totalFrames, slide.doneFrames + frames);
        float progress = float(slide.doneFrames) / float(slide.totalFrames);
        setValue(voice, Attribute(i + 1), slide.from + (slide.to - slide.from) * progress);
        if (slide.doneFrames == slide.totalFrames) {
            // The exact target is set at the end, so float rounding in the interpolation never
            // leaves the value short of it.
            setValue(voice, Attribute(i + 1), slide.to);
            bStop = bStop || slide.bStopAtEnd;
            slide = Slide{};
        }
    }
    if (bStop)
        endVoice(voice);
}

// --- mixing ----------------------------------------------------------------------

void AudioMixer::mix(float* out, int frames)
{
    if (frames <= 0)
        return;
    // The buffer is zeroed before the lock is taken, so a paused output still hands back silence.
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> guard(lock);
    if (!bOutputRunning)
        return;
    for (Voice& voice : voices) {
        if (voice.bUsed && voice.bPlaying)
            mixVoice(voice, out, frames);
    }
    // The sum of all voices is clamped to [-1, 1] only once, after every voice has been added.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// The pan turns one side down: at -1 only the left plays, at 1 only the right.
void AudioMixer::mixVoice(Voice& voice, float* out, int frames)
{
    // Global volumes run from 0 to 10000, so 5000 halves every voice of that kind.
    const float global = float(voice.stream ? streamVolume : sampleVolume) / float(kMaxVolumeSetting);
    for (int done = 0; done < frames && voice.bUsed && voice.bPlaying;) {
        int count = std::min(kBlockFrames, frames - done);
        float gain = voice.volume * global;
        float gainLeft = gain * std::min(1.0f, 1.0f - voice.pan);
        // Example: a pan of -0.5 keeps the left gain at full and halves the right.
        float gainRight = gain * std::min(1.0f, 1.0f + voice.pan);
        // step is the number of source frames per output frame. Example: a 22050 Hz voice on a
        // 44100 Hz output advances 0.5 frames each output frame.
        double step = double(voice.frequency) / double(frequency);
        float* block = out + size_t(done) * 2;
        if (voice.stream)
            mixStreamVoice(voice, block, count, gainLeft, gainRight, step);
        else
            mixSampleVoice(voice, block, count, gainLeft, gainRight, step);
        // Slides advance after each block, so volume, pan and frequency change in steps of 64
        // frames. A voice that ended during the block gets no further slides.
        if (voice.bUsed && voice.bPlaying)
            advanceSlides(voice, uint32_t(count));
        done += count;
    }
}

namespace {

// One voice of a sample into the output from its position on, stopping where
// a sample without loop ends. Written once for mono and once for stereo, so
// that the inner loop does not ask.
template <size_t kChannels>
void mixSampleFrames(const int16_t* pcm, size_t length, bool bLoop, double& position, double step, float* out,
                     int frames, float gainLeft, float gainRight)
{
    // The right side's value within a frame: the second one, or the only one.
    constexpr size_t kRight = kChannels - 1;
    for (int i = 0; i < frames; ++i) {
        size_t first = size_t(position);
        // The frame after first, or frame 0 when a looping sample's last frame blends into its
        // start, or first itself when a one-shot sample has no further frame.
        size_t second = first + 1 < length ? first + 1 : (bLoop ? 0 : first);
        float t = float(position - double(first));
        const int16_t* a = pcm + first * kChannels;
        const int16_t* b = pcm + second * kChannels;
        float left = float(a[0]) + (float(b[0]) - float(a[0])) * t;
        float right = float(a[kRight]) + (float(b[kRight]) - float(a[kRight])) * t;
        out[2 * i] += left * kSampleScale * gainLeft;
        out[2 * i + 1] += right * kSampleScale * gainRight;
        position += step;
        if (position >= double(length)) {
            if (!bLoop)
                return;
            // Example: length 100, position 99.6, step 0.5 gives 100.1, which wraps to 0.1.
            position = std::fmod(position, double(length));
        }
    }
}

}  // namespace

void AudioMixer::mixSampleVoice(Voice& voice, float* out, int frames, float gainLeft, float gainRight, double step)
{
    const Sample& sample = *samples[size_t(voice.sampleIndex)];
    const bool bLoop = (sample.flags & SAMPLE_LOOP) != 0;
    double position = voice.position;
    if (sample.channels == 2)
        mixSampleFrames<2>(sample.pcm.data(), sample.frames, bLoop, position, step, out, frames, gainLeft, gainRight);
    else
        mixSampleFrames<1>(sample.pcm.data(), sample.frames, bLoop, position, step, out, frames, gainLeft, gainRight);
    // A sample without loop ends its voice once mixSampleFrames has left the position at or past
    // the sample's end.
    if (position >= double(sample.frames)) {
        endVoice(voice);
        return;
    }
    voice.position = position;
}

void AudioMixer::mixStreamVoice(Voice& voice, float* out, int frames, float gainLeft, float gainRight, double step)
{
    Stream& stream = *voice.stream;
    const size_t channels = stream.channels;
    const uint64_t capacity = stream.capacityFrames;
    for (int i = 0; i < frames; ++i) {
        uint64_t available = stream.writeFrames - stream.readFrames;
        if (available == 0) {
            // With no decoded frame left the voice either ends, when decoding has finished, or
            // stalls, and the rest of the block stays silent until update() refills the ring.
            if (stream.bDecodeEnded)
                endVoice(voice);
            else
                voice.bStalled = true;
            return;
        }
        voice.bStalled = false;
        const int16_t* a = stream.ring.data() + size_t(stream.readFrames % capacity) * channels;
        // With only one frame buffered the voice has no second frame to blend towards, so it holds
        // that frame instead of reading an unwritten slot.
        const int16_t* b = available > 1 ? stream.ring.data() + size_t((stream.readFrames + 1) % capacity) * channels : a;
        float t = float(voice.position);
        float left = float(a[0]) + (float(b[0]) - float(a[0])) * t;
        float right = channels == 2 ? float(a[1]) + (float(b[1]) - float(a[1])) * t : left;
        out[2 * i] += left * kSampleScale * gainLeft;
        out[2 * i + 1] += right * kSampleScale * gainRight;
        voice.position += step;
        // Frames are consumed only while decoded ones remain. streamFrame wraps to 0 at the file's
        // end when looping, following decodeAhead's seek back to the start.
        while (voice.position >= 1.0 && stream.writeFrames > stream.readFrames) {
            voice.position -= 1.0;
            ++stream.readFrames;
            if (++voice.streamFrame >= stream.totalFrames && stream.bLoop)
                voice.streamFrame = 0;
        }
    }
}

// --- samples ---------------------------------------------------------------------

uint32_t AudioMixer::loadSample(const uint8_t* data, size_t size, uint32_t maxPlaybacks, uint32_t flags)
{
    if (maxPlaybacks == 0 || maxPlaybacks > kMaxPlaybacks) {
        std::lock_guard<std::mutex> guard(lock);
        fail(ERROR_ILLPARAM);
        return 0;
    }
    // Decoded before the lock is taken: the output keeps mixing meanwhile.
    OggDecoder decoder(data, size);
    OggDecoder::OpenResult opened = decoder.open();
    Error error = OK;
    std::vector<int16_t> pcm;
    uint32_t frames = 0;
    if (opened != OggDecoder::OpenResult::Opened) {
        error = decoderError(opened);
    } else {
        const uint32_t channels = decoder.channels();
        const uint32_t chunk = 16384;
        // One frame more than the limit is room enough to tell a sample that
        // is too long from one that just fits.
        for (;;) {
            // Example: at exactly kMaxSampleFrames frames the room is 1. A read of 0 ends the
            // sample normally; a read of 1 pushes frames past the limit, the next room is 0, and
            // the load fails with ERROR_MEM.
            uint32_t room = std::min(chunk, kMaxSampleFrames + 1 - frames);
            if (room == 0) {
                error = ERROR_MEM;
                break;
            }
            pcm.resize(size_t(frames + room) * channels);
            uint32_t got = decoder.read(pcm.data() + size_t(frames) * channels, room);
            frames += got;
            if (got == 0)
                break;
        }
        if (error == OK && frames == 0)
            error = ERROR_FILEFORM;
        pcm.resize(size_t(frames) * channels);
        pcm.shrink_to_fit();
    }

    std::lock_guard<std::mutex> guard(lock);
    if (error != OK) {
        fail(error);
        return 0;
    }
    size_t index = 0;
    while (index < samples.size() && samples[index]->bUsed)
        ++index;
    // Slot indexes stop at 65534, so index + 1 still fits in the handle's 16 low bits.
    if (index > kIndexMask - 1) {
        fail(ERROR_MEM);
        return 0;
    }
    if (index == samples.size())
        samples.push_back(std::make_unique<Sample>());
    Sample& sample = *samples[index];
    sample.bUsed = true;
    sample.pcm = std::move(pcm);
    sample.frames = frames;
    sample.channels = decoder.channels();
    sample.rate = decoder.rate();
    sample.maxPlaybacks = maxPlaybacks;
    sample.flags = flags;
    succeed();
    // The handle carries the slot's current generation, which any earlier freeSample has already
    // bumped.
    return makeHandle(Kind::Sample, uint32_t(index), sample.generation);
}

bool AudioMixer::getSampleInfo(uint32_t handle, SampleInfo& info)
{
    std::lock_guard<std::mutex> guard(lock);
    const Sample* sample = findSample(handle);
    if (!sample)
        return fail(ERROR_HANDLE);
    info.frequency = sample->rate;
    // The length is given in bytes. Example: 1000 stereo frames give 4000.
    info.length = sample->frames * sample->channels * uint32_t(sizeof(int16_t));
    info.channels = sample->channels;
    info.maxPlaybacks = sample->maxPlaybacks;
    info.flags = sample->flags;
    return succeed();
}

bool AudioMixer::freeSample(uint32_t handle)
{
    // released is declared outside the locked block, so the PCM memory is freed after the lock is
    // let go.
    std::vector<int16_t> released;
    {
        std::lock_guard<std::mutex> guard(lock);
        Sample* sample = findSample(handle);
        if (!sample)
            return fail(ERROR_HANDLE);
        int32_t index = int32_t((handle & kIndexMask) - 1);
        for (Voice& voice : voices) {
            // Every voice of the sample is released before its PCM goes, so the output never reads
            // freed data, and those voices' handles stop working.
            if (voice.bUsed && voice.sampleIndex == index)
                releaseVoice(voice);
        }
        released.swap(sample->pcm);
        sample->bUsed = false;
        ++sample->generation;
        succeed();
    }
    return true;
}

uint32_t AudioMixer::getSampleChannel(uint32_t handle)
{
    std::lock_guard<std::mutex> guard(lock);
    Sample* sample = findSample(handle);
    if (!sample) {
        fail(ERROR_HANDLE);
        return 0;
    }
    int32_t index = int32_t((handle & kIndexMask) - 1);
    uint32_t busy = 0;
    Voice* furthest = nullptr;
    // busy counts used voices of this sample whether or not they are playing.
    for (Voice& voice : voices) {
        if (voice.bUsed && voice.sampleIndex == index) {
            ++busy;
            if (!furthest || voice.position > furthest->position)
                furthest = &voice;
        }
    }
    Voice* voice = nullptr;
    if (busy >= sample->maxPlaybacks) {
        // At the limit, a sample flagged SAMPLE_OVER_POS takes over the voice furthest into it.
        // The voice is released first, so the old handle to it is refused, then marked used again.
        // Without the flag the request fails.
        if (!(sample->flags & SAMPLE_OVER_POS) || !furthest) {
            fail(ERROR_NOCHAN);
            return 0;
        }
        releaseVoice(*furthest);
        voice = furthest;
        voice->bUsed = true;
    } else {
        voice = takeFreeVoice();
    }
    if (!voice) {
        fail(ERROR_NOCHAN);
        return 0;
    }
    voice->sampleIndex = index;
    // A new voice starts at the sample's own rate.
    voice->frequency = float(sample->rate);
    succeed();
    return voiceHandle(*voice);
}

int32_t AudioMixer::countSampleChannels(uint32_t handle)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!findSample(handle)) {
        fail(ERROR_HANDLE);
        return -1;
    }
    int32_t index = int32_t((handle & kIndexMask) - 1);
    int32_t count = 0;
    // The bool adds 1 or 0, so the count is the number of used voices for this sample.
    for (const Voice& voice : voices)
        count += voice.bUsed && voice.sampleIndex == index;
    succeed();
    return count;
}

// --- streams ---------------------------------------------------------------------

uint32_t AudioMixer::createStream(const uint8_t* data, size_t size, uint32_t flags)
{
    auto stream = std::make_unique<Stream>();
    stream->decoder = std::make_unique<OggDecoder>(data, size);
    OggDecoder::OpenResult opened = stream->decoder->open();
    if (opened != OggDecoder::OpenResult::Opened) {
        std::lock_guard<std::mutex> guard(lock);
        fail(decoderError(opened));
        return 0;
    }
    stream->channels = stream->decoder->channels();
    stream->rate = stream->decoder->rate();
    stream->totalFrames = stream->decoder->totalFrames();
    stream->bLoop = (flags & SAMPLE_LOOP) != 0;
    // The ring holds the larger of 4096 frames and kStreamAheadMilliseconds of audio at the
    // stream's rate.
    stream->capacityFrames = std::max(kMinStreamBufferFrames, stream->rate * kStreamAheadMilliseconds / 1000);
    stream->ring.resize(size_t(stream->capacityFrames) * stream->channels);
    stream->scratch.resize(stream->ring.size());
    // Set before the first decode, so a file that gives nothing from its very start ends at once
    // instead of seeking back to 0 first.
    stream->bJustWrapped = true;
    // Nobody else sees the stream yet: its first stretch goes straight in.
    bool bEnded = false;
    uint32_t frames = decodeAhead(*stream, stream->capacityFrames, bEnded);
    copyIntoRing(*stream, frames);
    stream->bDecodeEnded = bEnded;

    std::lock_guard<std::mutex> guard(lock);
    Voice* voice = takeFreeVoice();
    // Without a free voice the stream is dropped with its unique_ptr and no handle is returned.
    if (!voice) {
        fail(ERROR_NOCHAN);
        return 0;
    }
    voice->stream = stream.get();
    voice->frequency = float(stream->rate);
    streams.push_back(std::move(stream));
    succeed();
    return voiceHandle(*voice);
}

bool AudioMixer::freeStream(uint32_t handle)
{
    // Declared before the guard, so the stream is destroyed after the lock is let go.
    std::unique_ptr<Stream> released;
    std::lock_guard<std::mutex> guard(lock);
    Voice* voice = findVoice(handle);
    if (!voice || !voice->stream)
        return fail(ERROR_HANDLE);
    auto owned = std::find_if(streams.begin(), streams.end(),
                              [voice](const std::unique_ptr<Stream>& s) { return s.get() == voice->stream; });
    released = std::move(*owned);
    streams.erase(owned);
    releaseVoice(*voice);
    return succeed();
}

// Decodes into the stream's scratch buffer, going back to the start at the
// end of a looping file.
uint32_t AudioMixer::decodeAhead(Stream& stream, uint32_t maxFrames, bool& bEnded)
{
    uint32_t done = 0;
    bEnded = false;
    while (done < maxFrames) {
        uint32_t got = stream.decoder->read(stream.scratch.data() + size_t(done) * stream.channels, maxFrames - done);
        if (got > 0) {
            done += got;
            stream.bJustWrapped = false;
            continue;
        }
        // A second empty read straight after a seek back to the start means the file decodes to
        // nothing, and decoding ends rather than looping for ever.
        if (!stream.bLoop || stream.bJustWrapped || !stream.decoder->seek(0)) {
            bEnded = true;
            break;
        }
        stream.bJustWrapped = true;
    }
    return done;
}

void AudioMixer::copyIntoRing(Stream& stream, uint32_t frames)
{
    const size_t channels = stream.channels;
    for (uint32_t i = 0; i < frames; ++i) {
        size_t slot = size_t((stream.writeFrames + i) % stream.capacityFrames) * channels;
        for (size_t c = 0; c < channels; ++c)
            stream.ring[slot + c] = stream.scratch[size_t(i) * channels + c];
    }
    stream.writeFrames += frames;
}

void AudioMixer::fillStream(Stream& stream)
{
    uint32_t space = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (stream.bDecodeEnded)
            return;
        // The ring's free room. The output only takes frames, so this room can only grow while
        // decoding runs without the lock, and writing up to it never overwrites unread frames.
        space = uint32_t(stream.capacityFrames - (stream.writeFrames - stream.readFrames));
    }
    if (space == 0)
        return;
    // The output only ever frees more room meanwhile.
    bool bEnded = false;
    uint32_t frames = decodeAhead(stream, space, bEnded);
    std::lock_guard<std::mutex> guard(lock);
    copyIntoRing(stream, frames);
    stream.bDecodeEnded = bEnded;
}

void AudioMixer::update()
{
    for (const std::unique_ptr<Stream>& stream : streams)
        fillStream(*stream);
}

// Starts the stream's decoding afresh at a frame: the frames already decoded
// are dropped and the buffer is filled again before the output sees it.
bool AudioMixer::restartStream(uint32_t handle, Stream& stream, uint64_t frame)
{
    // Seeking and decoding run without the lock; the output keeps playing the old ring until the
    // counters are reset below.
    if (!stream.decoder->seek(frame)) {
        std::lock_guard<std::mutex> guard(lock);
        return fail(ERROR_POSITION);
    }
    // Restarting at frame 0 counts as having just wrapped, so an empty file stops instead of
    // seeking again.
    stream.bJustWrapped = frame == 0;
    bool bEnded = false;
    uint32_t frames = decodeAhead(stream, stream.capacityFrames, bEnded);
    std::lock_guard<std::mutex> guard(lock);
    // The handle is checked again, because it may have been freed while the lock was not held.
    Voice* voice = findVoice(handle);
    if (!voice)
        return fail(ERROR_HANDLE);
    stream.readFrames = 0;
    stream.writeFrames = 0;
    copyIntoRing(stream, frames);
    stream.bDecodeEnded = bEnded;
    voice->position = 0.0;
    voice->streamFrame = frame;
    voice->bStalled = false;
    return succeed();
}

// --- voices ----------------------------------------------------------------------

bool AudioMixer::play(uint32_t channel, bool restart)
{
    Stream* stream = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        Voice* voice = findVoice(channel);
        if (!voice)
            return fail(ERROR_HANDLE);
        if (!bOutputRunning)
            return fail(ERROR_START);
        // A sample voice, or a stream played without restart, only starts playing; restart puts a
        // sample back at its first frame.
        if (!voice->stream || !restart) {
            if (restart)
                voice->position = 0.0;
            voice->bPlaying = true;
            return succeed();
        }
        stream = voice->stream;
    }
    // A stream restarted from the start is refilled outside the lock before it plays again.
    if (!restartStream(channel, *stream, 0))
        return false;
    std::lock_guard<std::mutex> guard(lock);
    findVoice(channel)->bPlaying = true;
    return succeed();
}

bool AudioMixer::stop(uint32_t channel)
{
    std::lock_guard<std::mutex> guard(lock);
    Voice* voice = findVoice(channel);
    if (!voice)
        return fail(ERROR_HANDLE);
    endVoice(*voice);
    return succeed();
}

AudioMixer::Active AudioMixer::isActive(uint32_t channel)
{
    std::lock_guard<std::mutex> guard(lock);
    const Voice* voice = findVoice(channel);
    if (!voice) {
        fail(ERROR_HANDLE);
        return ACTIVE_STOPPED;
    }
    succeed();
    if (!voice->bPlaying)
        return ACTIVE_STOPPED;
    return voice->bStalled ? ACTIVE_STALLED : ACTIVE_PLAYING;
}

uint64_t AudioMixer::getLength(uint32_t channel)
{
    std::lock_guard<std::mutex> guard(lock);
    const Voice* voice = findVoice(channel);
    if (!voice) {
        fail(ERROR_HANDLE);
        return UINT64_MAX;
    }
    succeed();
    // Length in bytes: frames times channels times 2.
    return lengthFrames(*voice) * frameBytes(*voice);
}

uint64_t AudioMixer::getPosition(uint32_t channel)
{
    std::lock_guard<std::mutex> guard(lock);
    const Voice* voice = findVoice(channel);
    if (!voice) {
        fail(ERROR_HANDLE);
        return UINT64_MAX;
    }
    succeed();
    // A stream reports its place in the file; a sample reports the whole frame its position has
    // reached.
    uint64_t frame = voice->stream ? voice->streamFrame : uint64_t(voice->position);
    return frame * frameBytes(*voice);
}

bool AudioMixer::setPosition(uint32_t channel, uint64_t position)
{
    Stream* stream = nullptr;
    uint64_t frame = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        Voice* voice = findVoice(channel);
        if (!voice)
            return fail(ERROR_HANDLE);
        // The byte position is rounded down to a whole frame. Example: 4003 bytes in a stereo
        // voice is frame 1000.
        frame = position / frameBytes(*voice);
        if (frame >= lengthFrames(*voice))
            return fail(ERROR_POSITION);
        if (!voice->stream) {
            voice->position = double(frame);
            return succeed();
        }
        stream = voice->stream;
    }
    return restartStream(channel, *stream, frame);
}

// --- the whole output ------------------------------------------------------------

bool AudioMixer::setConfig(uint32_t option, uint32_t value)
{
    std::lock_guard<std::mutex> guard(lock);
    // Every setting is capped at 10000 before it is stored.
    value = std::min(value, kMaxVolumeSetting);
    switch (option) {
    case CONFIG_GVOL_SAMPLE: sampleVolume = value; break;
    case CONFIG_GVOL_STREAM: streamVolume = value; break;
    case CONFIG_GVOL_MUSIC: musicVolume = value; break;
    default: return fail(ERROR_ILLTYPE);
    }
    return succeed();
}

uint32_t AudioMixer::getConfig(uint32_t option)
{
    std::lock_guard<std::mutex> guard(lock);
    switch (option) {
    case CONFIG_GVOL_SAMPLE: succeed(); return sampleVolume;
    case CONFIG_GVOL_STREAM: succeed(); return streamVolume;
    case CONFIG_GVOL_MUSIC: succeed(); return musicVolume;
    default: fail(ERROR_ILLTYPE); return UINT32_MAX;
    }
}

void AudioMixer::pauseOutput()
{
    std::lock_guard<std::mutex> guard(lock);
    // Pausing keeps every voice's state and only stops mixing.
    bOutputRunning = false;
}

void AudioMixer::stopOutput()
{
    std::lock_guard<std::mutex> guard(lock);
    bOutputRunning = false;
    // Stopping ends each playing voice: sample voices are released and stream voices stop, unlike
    // pauseOutput.
    for (Voice& voice : voices) {
        if (voice.bUsed && voice.bPlaying)
            endVoice(voice);
    }
}

void AudioMixer::startOutput()
{
    std::lock_guard<std::mutex> guard(lock);
    bOutputRunning = true;
}

bool AudioMixer::isOutputRunning()
{
    std::lock_guard<std::mutex> guard(lock);
    return bOutputRunning;
}

int AudioMixer::voicesInUse()
{
    std::lock_guard<std::mutex> guard(lock);
    return int(std::count_if(voices.begin(), voices.end(), [](const Voice& voice) { return voice.bUsed; }));
}
