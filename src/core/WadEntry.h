#pragma once
// One file the file manager knows: where a mounted archive keeps its bytes,
// or, while an archive is being written, the bytes that go into it.

#include <cstdint>
#include <string>
#include <vector>

struct WadEntry {
    // Raw entries are read straight from the archive; the others are zlib streams.
    bool isCompressed() const { return storedSize != uncompressedSize; }

    std::u16string filename;  // the path as the game opens it, for example "gfx/gui/game/progressbar.tga"
    std::u16string wadName;   // the archive file that holds it
    uint32_t offset = 0;      // of the stored bytes from the start of the archive
    uint32_t uncompressedSize = 0;
    uint32_t storedSize = 0;  // equal to uncompressedSize for a raw entry

    // Only while writing: the bytes as they go into the archive, and the zero
    // bytes written before them to keep them aligned.
    std::vector<uint8_t> storedBytes;
    uint32_t padding = 0;
};
