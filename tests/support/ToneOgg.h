#pragma once
// OGG Vorbis files made on the spot from synthesised tones, for tests and
// benchmarks of the sound code: no encoded file is ever kept in the tree.

#include <vorbis/vorbisenc.h>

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

// The interleaved samples as a whole OGG Vorbis file.
inline std::string encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality = 0.5f)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
        std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string file;
    auto appendPage = [&file](const ogg_page& page) {
        file.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        file.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        appendPage(page);

    const size_t frames = interleaved.size() / size_t(channels);
    const size_t chunk = 1024;
    // The last round writes nothing, which marks the end: without it the
    // encoder keeps its last blocks and the file comes out short.
    for (size_t start = 0;; start += chunk) {
        size_t count = start < frames ? std::min(chunk, frames - start) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = interleaved[(start + i) * size_t(channels) + size_t(c)];
        }
        vorbis_analysis_wrote(&dsp, int(count));  // 0 marks the end
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    appendPage(page);
            }
        }
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page))
        appendPage(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

// A whole file of a sine tone.
inline std::string toneOgg(double hz, double seconds, int rate, int channels = 1, float amplitude = 0.5f)
{
    return encodeOgg(sineTone(hz, seconds, rate, channels, amplitude), channels, rate);
}
