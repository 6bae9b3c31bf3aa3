#pragma once
// Encodes samples as a whole OGG Vorbis file with libvorbisenc. The stream's
// serial number is fixed and nothing depends on the clock, so the same
// samples always give the same bytes.

#include <string>
#include <vector>

class OggWriter {
public:
    // Quality as libvorbisenc takes it: -0.1 (smallest) to 1.0 (best).
    static constexpr float kDefaultQuality = 0.5f;

    // interleaved holds channels values a frame. Throws std::runtime_error
    // when the encoder refuses the format.
    static std::string encode(const std::vector<float>& interleaved, int channels, int rate,
                              float quality = kDefaultQuality);
};
