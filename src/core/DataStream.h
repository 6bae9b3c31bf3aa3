#pragma once
// A source of bytes read in order: a disk file, an archive entry in memory.

#include <cstdint>

class DataStream {
public:
    virtual ~DataStream() = default;

    // Copies up to count bytes into destination; the number copied, or -1
    // when the stream cannot be read at all.
    virtual int32_t read(void* destination, int32_t count) = 0;
    // Moves to a byte position counted from the start.
    virtual void seek(uint32_t position) = 0;
    // The stream's bytes in memory when it has them all there; no stream of the game does.
    virtual const uint8_t* getDirectBuffer() const { return nullptr; }
};
