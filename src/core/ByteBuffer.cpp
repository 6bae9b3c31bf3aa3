/*
 * Keeps a byte array on the heap and grows it by a fresh copy on each append. It reads the bytes
 * back as UTF-16 text, choosing the decoding from a leading byte-order mark.
 */
#include "core/ByteBuffer.h"

#include "core/Utf8.h"

#include <cstring>
#include <string_view>

ByteBuffer::~ByteBuffer()
{
    clear();
}

void ByteBuffer::append(const void* bytes, uint32_t count)
{
    if (count == 0)
        return;
    // Each append allocates a new array of size + count bytes and copies the old bytes into it, so
    // every earlier byte is copied again.
    auto* grown = new uint8_t[size_t(size) + count];
    if (size)
        std::memcpy(grown, pData, size);
    std::memcpy(grown + size, bytes, count);
    delete[] pData;
    pData = grown;
    size += count;
}

void ByteBuffer::clear()
{
    delete[] pData;
    pData = nullptr;
    size = 0;
}

std::u16string ByteBuffer::toWideString() const
{
    const uint8_t* bytes = pData;
    if (size > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return utf8ToWide(std::string_view(reinterpret_cast<const char*>(bytes) + 3, size - 3));
    if (size > 1 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::u16string text;
        text.reserve((size - 2) / 2);
        // Each pair of bytes makes one unit, low byte first: FF FE 41 00 42 gives "A", and the
        // last 42 is dropped because i + 1 reaches size.
        for (uint32_t i = 2; i + 1 < size; i += 2)
            text.push_back(char16_t(bytes[i] | (bytes[i + 1] << 8)));
        return text;
    }
    return utf8ToWide(std::string_view(reinterpret_cast<const char*>(bytes), size));
}
