/*
 * A stream over an owned byte array, with a position that read advances.
 */
#include "core/MemoryStream.h"

#include <algorithm>
#include <cstring>

MemoryStream::MemoryStream(std::unique_ptr<uint8_t[]> data, uint32_t size)
    : size(size), pData(std::move(data))
{
}

int32_t MemoryStream::read(void* destination, int32_t count)
{
    // Checking the position first keeps size - position from wrapping after a seek past the end.
    if (count <= 0 || position >= size)
        return 0;
    uint32_t copied = std::min(uint32_t(count), size - position);
    std::memcpy(destination, pData.get() + position, copied);
    position += copied;
    return int32_t(copied);
}

void MemoryStream::seek(uint32_t newPosition)
{
    position = newPosition;
}
