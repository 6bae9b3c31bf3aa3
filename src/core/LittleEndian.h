#pragma once
// Numbers in the byte order of the game's files and digests, assembled byte by
// byte: any address will do, and the machine's own order does not matter.

#include <bit>
#include <cstdint>

inline uint16_t readLittleEndian16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

inline void writeLittleEndian16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = uint8_t(value);
    bytes[1] = uint8_t(value >> 8);
}

inline uint32_t readLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline void writeLittleEndian32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}

inline uint64_t readLittleEndian64(const uint8_t* bytes)
{
    return uint64_t(readLittleEndian32(bytes)) | uint64_t(readLittleEndian32(bytes + 4)) << 32;
}

inline void writeLittleEndian64(uint8_t* bytes, uint64_t value)
{
    writeLittleEndian32(bytes, uint32_t(value));
    writeLittleEndian32(bytes + 4, uint32_t(value >> 32));
}

// An IEEE double as its eight bytes, lowest first.
inline double readLittleEndianDouble(const uint8_t* bytes)
{
    return std::bit_cast<double>(readLittleEndian64(bytes));
}

inline void writeLittleEndianDouble(uint8_t* bytes, double value)
{
    writeLittleEndian64(bytes, std::bit_cast<uint64_t>(value));
}
