#pragma once
// An owned array of bytes: the contents of a data block, an HTTP body or reply.

#include <cstdint>
#include <string>

class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    virtual ~ByteBuffer();

    // Grows the array by exactly count bytes and copies them to its end.
    void append(const void* bytes, uint32_t count);
    // Frees the bytes.
    void clear();

    // The bytes as text: UTF-8 after a byte-order mark EF BB BF, UTF-16
    // little-endian after FF FE (an odd last byte dropped), else UTF-8.
    std::u16string toWideString() const;

    uint8_t* pData = nullptr;
    uint32_t size = 0;
};
