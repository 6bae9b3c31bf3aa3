#pragma once
// The whole content of one data file in memory: an image, a sound, an ini
// file, a font table. The bytes come through the active file manager, so from
// the mounted archives or from the disk as it decides. A deferred block only
// makes sure its file exists and reads the bytes when its owner first loads
// them; the owner may unload them again and load them once more later.

#include "core/ByteBuffer.h"
#include "core/KivBase.h"

#include <cstdint>
#include <string>

class DataStream;

class MemoryFile : public KivBase {
public:
    enum Flags {
        DEFERRED = 1,  // load on first use, when the engine allows deferred loading
    };

    // A missing file ends the program here, deferred or not. An empty path
    // names no file: the block stays empty.
    MemoryFile(int flags, const std::u16string& path);
    ~MemoryFile() override;

    // Reads the file whole unless it is loaded already; the number of bytes
    // loaded now. A file that turns out shorter than announced is kept at the
    // length actually read.
    uint32_t load();
    void unload();
    bool isLoaded() const { return buffer.pData != nullptr; }

    // Reads until size bytes are in or the stream ends, in as many reads as the
    // streams' 32-bit counts need; the number read.
    static uint32_t readWhole(DataStream& stream, uint8_t* destination, uint32_t size);

    // Owners read buffer.pData and buffer.size directly.
    ByteBuffer buffer;
    std::u16string path;

    // The bytes held by all loaded blocks, for the debug overlay.
    static int32_t totalLoadedBytes;

private:
    void readFile();
};
