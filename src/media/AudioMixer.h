#pragma once
// The game's own sound library: samples decoded whole at load, streams
// decoded a little ahead of the voice that plays them, and a fixed pool of
// voices with volume, pan and frequency, slides of those over time, looping,
// global sample and stream volumes, and pause, stop and start of the whole
// output. Handles are 32-bit, 0 is none; a handle whose voice has ended stays
// refused even after its slot is reused. Failed calls return false (or 0)
// and leave their reason in errorCode(), with the numbers the game logs.
//
// Threads: the output's thread calls mix(); every other operation belongs to
// the game thread. Both take one lock, the game thread only around short
// bookkeeping: files are decoded and memory is allocated outside it, and
// mix() never allocates.

#include "platform/AudioSource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class OggDecoder;

class AudioMixer : public AudioSource {
public:
    enum Error : int32_t {
        OK = 0,
        ERROR_MEM = 1,
        ERROR_HANDLE = 5,
        ERROR_FORMAT = 6,
        ERROR_POSITION = 7,
        ERROR_START = 9,
        ERROR_NOCHAN = 18,
        ERROR_ILLTYPE = 19,
        ERROR_ILLPARAM = 20,
        ERROR_NOTAVAIL = 37,
        ERROR_FILEFORM = 41,
    };
    enum Attribute : uint32_t { ATTRIB_FREQ = 1, ATTRIB_VOL = 2, ATTRIB_PAN = 3 };
    enum Active : int32_t { ACTIVE_STOPPED = 0, ACTIVE_PLAYING = 1, ACTIVE_STALLED = 2 };
    // Global volumes, 0 to 10000. Music volume is kept for the settings that
    // set it; the game has no tracker music for it to act on.
    enum Option : uint32_t { CONFIG_GVOL_SAMPLE = 4, CONFIG_GVOL_STREAM = 5, CONFIG_GVOL_MUSIC = 6 };
    // Load and stream flags.
    static constexpr uint32_t SAMPLE_LOOP = 4;
    static constexpr uint32_t SAMPLE_VAM = 0x40;  // voice management: every voice is ours, so no effect
    static constexpr uint32_t SAMPLE_OVER_POS = 0x20000;

    // The version of the library rules this mixer follows (2.4.10.8).
    static constexpr uint32_t kVersion = 0x02040a08;
    // Playback frequencies outside this range are clamped to it.
    static constexpr float kMinFrequency = 100.0f;
    static constexpr float kMaxFrequency = 100000.0f;
    static constexpr int kVoiceCount = 256;
    // The longest sample accepted: sound effects, not music.
    static constexpr uint32_t kMaxSampleFrames = 1u << 22;
    // How far ahead of its voice a stream is decoded.
    static constexpr uint32_t kStreamAheadMilliseconds = 1500;

    struct SampleInfo {
        uint32_t frequency = 0;  // the sample's own rate, Hz
        uint32_t length = 0;     // bytes of 16-bit frames
        uint32_t channels = 0;
        uint32_t maxPlaybacks = 0;
        uint32_t flags = 0;
    };

    explicit AudioMixer(int outputFrequency);
    ~AudioMixer() override;

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Adds every playing voice into out (interleaved stereo); silence while
    // the output is paused or stopped.
    void mix(float* interleavedStereo, int frames) override;

    int outputFrequency() const { return frequency; }
    // The reason the latest failed call on the game thread failed.
    int32_t errorCode() const { return lastError; }

    // --- samples ---
    // Decodes a whole OGG Vorbis file; up to maxPlaybacks voices of it play at once.
    uint32_t loadSample(const uint8_t* data, size_t size, uint32_t maxPlaybacks, uint32_t flags);
    bool getSampleInfo(uint32_t sample, SampleInfo& info);
    // Ends the sample's voices and frees it.
    bool freeSample(uint32_t sample);
    // A new voice of the sample, not yet playing. When all its voices are
    // taken, SAMPLE_OVER_POS takes over the one that has played furthest.
    uint32_t getSampleChannel(uint32_t sample);
    // The sample's voices that exist; -1 for a bad handle.
    int32_t countSampleChannels(uint32_t sample);

    // --- streams ---
    // A stream over an OGG Vorbis file in memory, which must outlive it.
    uint32_t createStream(const uint8_t* data, size_t size, uint32_t flags);
    bool freeStream(uint32_t stream);
    // Decodes every stream ahead of its voice, kStreamAheadMilliseconds of
    // it; the game calls it every frame.
    void update();

    // --- voices (sample channels and streams) ---
    // Starts or resumes; restart goes back to the beginning. Fails while the
    // output is paused or stopped.
    bool play(uint32_t channel, bool restart);
    // A sample's voice is freed; a stream stops where it is.
    bool stop(uint32_t channel);
    // Frequency 0 means the sound's own rate. Any slide of the attribute ends.
    bool setAttribute(uint32_t channel, Attribute attribute, float value);
    bool getAttribute(uint32_t channel, Attribute attribute, float& value);
    // Moves the attribute to value over time. A volume slide to a negative
    // value fades to silence and then stops the voice.
    bool slideAttribute(uint32_t channel, Attribute attribute, float value, uint32_t milliseconds);
    Active isActive(uint32_t channel);
    // Lengths and positions in bytes of 16-bit frames; UINT64_MAX on failure.
    uint64_t getLength(uint32_t channel);
    uint64_t getPosition(uint32_t channel);
    bool setPosition(uint32_t channel, uint64_t position);

    // --- the whole output ---
    bool setConfig(uint32_t option, uint32_t value);
    uint32_t getConfig(uint32_t option);
    // Holds every voice where it is.
    void pauseOutput();
    // Ends every voice: samples' voices are freed, streams stop.
    void stopOutput();
    // Runs again after a pause or stop.
    void startOutput();
    bool isOutputRunning();
    // Voices in use, playing or not.
    int voicesInUse();

private:
    struct Sample;
    struct Stream;
    struct Voice;
    struct Slide {
        bool bActive = false;
        float from = 0.0f;
        float to = 0.0f;
        uint32_t totalFrames = 0;
        uint32_t doneFrames = 0;
        bool bStopAtEnd = false;
    };

    enum class Kind : uint32_t { Sample = 1, Voice = 2 };

    static uint32_t makeHandle(Kind kind, uint32_t index, uint32_t generation);
    Sample* findSample(uint32_t handle);
    Voice* findVoice(uint32_t handle);
    uint32_t voiceHandle(const Voice& voice) const;
    Voice* takeFreeVoice();
    void releaseVoice(Voice& voice);
    void endVoice(Voice& voice);
    void setValue(Voice& voice, Attribute attribute, float value);
    float valueOf(const Voice& voice, Attribute attribute) const;
    // The value an attribute takes for a request: NaN is refused (false),
    // the rest clamped into range; frequency 0 is the sound's own.
    bool attributeTarget(const Voice& voice, Attribute attribute, float requested, float& target) const;
    uint32_t frameBytes(const Voice& voice) const;
    uint64_t lengthFrames(const Voice& voice) const;
    float ownFrequency(const Voice& voice) const;
    bool fail(Error error);
    bool succeed();

    void mixVoice(Voice& voice, float* out, int frames);
    void mixSampleVoice(Voice& voice, float* out, int frames, float gainLeft, float gainRight, double step);
    void mixStreamVoice(Voice& voice, float* out, int frames, float gainLeft, float gainRight, double step);
    void advanceSlides(Voice& voice, uint32_t frames);

    void fillStream(Stream& stream);
    uint32_t decodeAhead(Stream& stream, uint32_t maxFrames, bool& bEnded);
    void copyIntoRing(Stream& stream, uint32_t frames);
    bool restartStream(uint32_t handle, Stream& stream, uint64_t frame);

    const int frequency;
    std::mutex lock;
    std::vector<std::unique_ptr<Sample>> samples;
    std::vector<std::unique_ptr<Stream>> streams;
    // Made whole at construction: mix() walks it and never resizes it.
    std::vector<Voice> voices;
    uint32_t sampleVolume = 10000;
    uint32_t streamVolume = 10000;
    uint32_t musicVolume = 10000;
    bool bOutputRunning = true;
    int32_t lastError = OK;
};
