#pragma once
// Decodes an OGG Vorbis file held in memory into interleaved 16-bit frames.
// The bytes are untrusted: a file that is not OGG Vorbis, or that the game
// cannot play (more than two channels, an odd rate), is refused at open; a
// damaged part later on ends the sound there. Nothing is ever sized by a
// number the file states.

#include <cstddef>
#include <cstdint>
#include <memory>

class OggDecoder {
public:
    enum class OpenResult { Opened, NotVorbis, Unplayable };

    // Highest and lowest rates the game plays.
    static constexpr uint32_t kMinRate = 1000;
    static constexpr uint32_t kMaxRate = 192000;

    // The bytes must outlive the decoder.
    OggDecoder(const uint8_t* data, size_t size);
    ~OggDecoder();

    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    OpenResult open();

    uint32_t channels() const { return channelCount; }
    uint32_t rate() const { return sampleRate; }
    // Frames in the whole file, as its last page says.
    uint64_t totalFrames() const { return frameTotal; }

    // Decodes up to maxFrames frames into out (channels() values a frame);
    // the number written. 0 means the end: of the file, or of what could be
    // decoded of a damaged one.
    uint32_t read(int16_t* out, uint32_t maxFrames);
    // Moves to a frame; false when the file cannot seek there.
    bool seek(uint64_t frame);

private:
    struct Reader;
    static size_t readCallback(void* destination, size_t size, size_t count, void* reader);
    static int seekCallback(void* reader, int64_t offset, int whence);
    static long tellCallback(void* reader);

    std::unique_ptr<Reader> reader;
    struct Handle;
    std::unique_ptr<Handle> file;
    bool bOpen = false;
    uint32_t channelCount = 0;
    uint32_t sampleRate = 0;
    uint64_t frameTotal = 0;
};
