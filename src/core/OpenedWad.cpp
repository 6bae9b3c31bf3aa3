/*
 * Hands out entry streams that each read one byte range of the single open archive stream. Each
 * entry keeps its own position and size and seeks the shared stream before every read, so reads of
 * several entries can be interleaved in any order.
 */
#include "core/OpenedWad.h"

#include <algorithm>

namespace {

// A window on the archive. Entry streams share the archive's one stream, so
// each read seeks to its own place first.
class WadEntryStream : public DataStream {
public:
    WadEntryStream(DataStream& archive, uint32_t offset, uint32_t size)
        : archive(archive), offset(offset), size(size)
    {
    }

    int32_t read(void* destination, int32_t count) override
    {
        if (count <= 0 || position >= size)
            return 0;
        uint32_t wanted = std::min(uint32_t(count), size - position);
        archive.seek(offset + position);
        int32_t got = archive.read(destination, int32_t(wanted));
        // Only the bytes actually read advance the position; a short or failed read is passed on
        // as the archive returned it.
        if (got > 0)
            position += uint32_t(got);
        return got;
    }

    void seek(uint32_t newPosition) override { position = newPosition; }

private:
    DataStream& archive;
    const uint32_t offset;
    const uint32_t size;
    uint32_t position = 0;
};

}  // namespace

OpenedWad::OpenedWad(const std::u16string& path, std::unique_ptr<DataStream> stream)
    : path(path), pStream(std::move(stream))
{
}

std::unique_ptr<DataStream> OpenedWad::openEntry(uint32_t offset, uint32_t storedSize)
{
    return std::make_unique<WadEntryStream>(*pStream, offset, storedSize);
}
