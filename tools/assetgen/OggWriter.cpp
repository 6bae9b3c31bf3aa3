/*
 * Turns interleaved float samples into a complete OGG Vorbis file held in a std::string. Encoder
 * bundles the libvorbis and libogg states for one file, so they are cleared on every exit,
 * including an exception. encode first puts the three header packets on pages of their own. It
 * then feeds the samples in rounds of 1024 frames and drains each finished block into packets and
 * pages. It ends with an empty write and a final flush.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Any fixed number does; a clock or random serial would change the bytes
// of every run.
constexpr int kStreamSerial = 1;

// Owns the encoder's state for one file.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;

    // When the format is refused, only info has been set up, so it is cleared here by hand: the
    // destructor never runs for a constructor that throws.
    Encoder(int channels, int rate, float quality)
    {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
            vorbis_info_clear(&info);
            throw std::runtime_error("the OGG Vorbis encoder refuses " + std::to_string(channels) +
                                     " channels at " + std::to_string(rate) + " Hz");
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kStreamSerial);
    }
    ~Encoder()
    {
        // Clears in reverse order of setup, so the block goes before the dsp state it was made
        // from.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would clear the same libvorbis and libogg states twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void appendPage(std::string& file, const ogg_page& page)
{
    file.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    file.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

std::string OggWriter::encode(const std::vector<float>& interleaved, int channels, int rate, float quality)
{
    Encoder encoder(channels, rate, quality);
    std::string file;

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&encoder.stream, &header);
    ogg_stream_packetin(&encoder.stream, &commentHeader);
    ogg_stream_packetin(&encoder.stream, &codeHeader);
    // ogg_stream_flush, unlike pageout, forces the header packets out now, so the first audio
    // packet starts on a fresh page, as the Vorbis format requires.
    ogg_page page;
    while (ogg_stream_flush(&encoder.stream, &page))
        appendPage(file, page);

    // Values past the last whole frame are dropped: 5 values with 2 channels make 2 frames.
    const size_t frames = interleaved.size() / size_t(channels);
    const size_t chunk = 1024;
    // The last round writes nothing, which marks the end: without it the
    // encoder keeps its last blocks and the file comes out short.
    for (size_t start = 0;; start += chunk) {
        // For 2500 frames the rounds write 1024, 1024 and 452 frames, then 0, which ends the loop.
        const size_t count = start < frames ? std::min(chunk, frames - start) : 0;
        if (count > 0) {
            // libvorbis takes planar input, one array per channel, so each interleaved frame is
            // split across buffer[c][i].
            float** buffer = vorbis_analysis_buffer(&encoder.dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = interleaved[(start + i) * size_t(channels) + size_t(c)];
        }
        vorbis_analysis_wrote(&encoder.dsp, int(count));
        // Each full block is analysed, passed through the bitrate manager and emitted as packets.
        // pageout only returns full pages, so the remainder waits for the flush after the loop.
        while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
            vorbis_analysis(&encoder.block, nullptr);
            vorbis_bitrate_addblock(&encoder.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet)) {
                ogg_stream_packetin(&encoder.stream, &packet);
                while (ogg_stream_pageout(&encoder.stream, &page))
                    appendPage(file, page);
            }
        }
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&encoder.stream, &page))
        appendPage(file, page);
    return file;
}
