/*
 * Feeds an OGG Vorbis file held in memory to the vorbisfile library through read, seek and tell
 * callbacks over a Reader, and turns what it decodes into 16-bit frames. open() must succeed
 * before read() or seek() do anything: it checks the channel count, the rate and that the file has
 * a length. Once the library has opened the file, the destructor clears it, even when open()
 * returned Unplayable.
 */
#include "media/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// ov_read reports a hole (a lost page) and carries on after it; a file made
// of nothing but holes must still come to an end.
constexpr int kMostHolesInARow = 64;

}  // namespace

// The bytes and a cursor into them; the cursor never passes size, because seekCallback refuses any
// move beyond it and readCallback only moves it by what it copied.
struct OggDecoder::Reader {
    const uint8_t* data;
    size_t size;
    size_t offset = 0;
};

struct OggDecoder::Handle {
    OggVorbis_File vorbis;
};

OggDecoder::OggDecoder(const uint8_t* data, size_t size)
    : reader(std::make_unique<Reader>(Reader{data, size})), file(std::make_unique<Handle>())
{
}

OggDecoder::~OggDecoder()
{
    if (bOpen)
        ov_clear(&file->vorbis);
}

// Copies whole items only. With 10 bytes left, size 4 and count 5, available is 2: 8 bytes are
// copied and 2 is returned, leaving the last 2 bytes for a later call.
size_t OggDecoder::readCallback(void* destination, size_t size, size_t count, void* source)
{
    auto* in = static_cast<Reader*>(source);
    if (size == 0 || !in->data)
        return 0;
    size_t wanted = count;
    size_t available = (in->size - in->offset) / size;
    size_t items = std::min(wanted, available);
    if (items > 0)
        std::memcpy(destination, in->data + in->offset, items * size);
    in->offset += items * size;
    return items;
}

int OggDecoder::seekCallback(void* source, int64_t offset, int whence)
{
    auto* in = static_cast<Reader*>(source);
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = int64_t(in->offset); break;
    case SEEK_END: base = int64_t(in->size); break;
    default: return -1;
    }
    // Refused before adding, so that no offset a file states can overflow.
    if (offset < -base || offset > int64_t(in->size) - base)
        return -1;
    in->offset = size_t(base + offset);
    return 0;
}

long OggDecoder::tellCallback(void* source)
{
    return long(static_cast<Reader*>(source)->offset);
}

OggDecoder::OpenResult OggDecoder::open()
{
    // No close callback is given, so the library never frees the caller's bytes.
    ov_callbacks callbacks{&OggDecoder::readCallback, &OggDecoder::seekCallback, nullptr,
                           &OggDecoder::tellCallback};
    if (ov_open_callbacks(reader.get(), &file->vorbis, nullptr, 0, callbacks) != 0)
        return OpenResult::NotVorbis;
    // Set as soon as the library holds the file, so the destructor's ov_clear also runs for a file
    // refused below as Unplayable.
    bOpen = true;
    const vorbis_info* info = ov_info(&file->vorbis, -1);
    ogg_int64_t total = ov_pcm_total(&file->vorbis, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < long(kMinRate) ||
        info->rate > long(kMaxRate) || total <= 0)
        return OpenResult::Unplayable;
    channelCount = uint32_t(info->channels);
    sampleRate = uint32_t(info->rate);
    frameTotal = uint64_t(total);
    return OpenResult::Opened;
}

uint32_t OggDecoder::read(int16_t* out, uint32_t maxFrames)
{
    if (!bOpen || channelCount == 0)
        return 0;
    const int frameBytes = int(channelCount * sizeof(int16_t));
    auto* bytes = reinterpret_cast<char*>(out);
    uint32_t done = 0;
    int holes = 0;
    while (done < maxFrames) {
        // At most 4096 frames a call. ov_read is asked for little-endian (0), 16-bit (2), signed
        // (1) samples, and it returns bytes, not frames.
        int wanted = int(std::min<uint32_t>(maxFrames - done, 4096)) * frameBytes;
        int section = 0;
        long got = ov_read(&file->vorbis, bytes + size_t(done) * size_t(frameBytes), wanted, 0, 2, 1, &section);
        // A hole is skipped; the 64th in a row falls through to the break below, since OV_HOLE is
        // negative.
        if (got == OV_HOLE && ++holes < kMostHolesInARow)
            continue;
        if (got <= 0)
            break;
        // A chained file may change its channel count between links; the
        // rest is not what this decoder was opened for.
        const vorbis_info* info = ov_info(&file->vorbis, -1);
        // Bytes already written by this call from the new link are left uncounted in done.
        if (!info || uint32_t(info->channels) != channelCount)
            break;
        // Only holes in a row count, so one successful read resets the limit.
        holes = 0;
        done += uint32_t(got / frameBytes);
    }
    return done;
}

bool OggDecoder::seek(uint64_t frame)
{
    return bOpen && ov_pcm_seek(&file->vorbis, ogg_int64_t(frame)) == 0;
}
