// Arbitrary bytes as the start of a wad archive: reading the directory must
// stop at the first damaged field without reading past the bytes or allocating
// more than they can describe, and every entry it accepts must lie within them.
#include "core/FileManager.h"
#include "core/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    auto bytes = std::make_unique<uint8_t[]>(size);
    if (size)
        std::memcpy(bytes.get(), data, size);
    MemoryStream stream(std::move(bytes), uint32_t(size));
    FileManager::WadDirectory directory = FileManager::readWadDirectory(stream, uint32_t(size));

    bool bSound = directory.fault.empty() && directory.wadVersion == FileManager::WAD_VERSION;
    if (bSound) {
        uint32_t count = uint32_t(data[4]) | uint32_t(data[5]) << 8 | uint32_t(data[6]) << 16 | uint32_t(data[7]) << 24;
        if (directory.entries.size() != count)
            std::abort();
    }
    for (const WadEntry& entry : directory.entries) {
        if (uint64_t(entry.offset) + entry.storedSize > size)
            std::abort();
        if (entry.isCompressed() && entry.uncompressedSize > uint64_t(entry.storedSize) * 1032)
            std::abort();
        if (entry.filename.size() >= FileManager::WADDISKENTRY_FILENAME_BYTESIZE)
            std::abort();
    }
    return 0;
}
