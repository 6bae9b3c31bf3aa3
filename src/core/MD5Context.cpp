/*
 * Computes MD5 digests incrementally: update appends bytes, transform folds each full 64-byte
 * block into the four-word state, and finish pads the message, appends its bit length and writes
 * out the state as the digest. The running bit count also gives the buffer position, since the
 * bytes held over are the byte count modulo 64. finish resets the context, so one object can
 * digest several messages in turn. The free functions wrap one context for a single byte range.
 */
#include "core/MD5Context.h"

#include "core/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int32_t blockSize = 64;
constexpr int32_t lengthFieldOffset = 56;  // where the bit count sits in the last block

// floor(|sin(i + 1)| * 2^32), one per step of the compression function.
constexpr uint32_t sineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
    0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
    0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
    0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
    0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts: each round of 16 steps cycles through its four.
constexpr int rotationTable[4][4] = {
    {7, 12, 17, 22},
    {5, 9, 14, 20},
    {4, 11, 16, 23},
    {6, 10, 15, 21},
};

}  // namespace

MD5Context::MD5Context()
{
    reset();
}

void MD5Context::reset()
{
    bitCount[0] = 0;
    bitCount[1] = 0;
    // The fixed starting words every message begins from.
    state[0] = 0x67452301;
    state[1] = 0xefcdab89;
    state[2] = 0x98badcfe;
    state[3] = 0x10325476;
    std::memset(buffer, 0, sizeof buffer);
}

int32_t MD5Context::bufferedByteCount() const
{
    // The byte count is the bit count shifted right by 3, taken modulo 64; the low word alone
    // suffices because 2^32 bits is a whole number of 512-bit blocks.
    return int32_t((bitCount[0] >> 3) % blockSize);
}

void MD5Context::update(const void* bytes, int32_t count)
{
    if (count <= 0)
        return;
    const uint8_t* input = static_cast<const uint8_t*>(bytes);
    // Read before the count is raised below, since it is derived from that count.
    int32_t buffered = bufferedByteCount();

    // Added as 64 bits so a carry out of the low word reaches the high one; a length past 2^64
    // bits wraps.
    uint64_t bits = (uint64_t(bitCount[1]) << 32 | bitCount[0]) + (uint64_t(count) << 3);
    bitCount[0] = uint32_t(bits);
    bitCount[1] = uint32_t(bits >> 32);

    if (buffered > 0) {
        // For example, with 60 bytes buffered and 10 fed, 4 are taken to fill the buffer, it is
        // transformed, and the remaining 6 go on.
        int32_t taken = std::min(blockSize - buffered, count);
        std::memcpy(buffer + buffered, input, size_t(taken));
        input += taken;
        count -= taken;
        // A buffer still short of a block waits for the next update.
        if (buffered + taken < blockSize)
            return;
        transform(buffer);
    }
    // Whole blocks go straight from the caller's bytes, without a copy.
    for (; count >= blockSize; count -= blockSize, input += blockSize)
        transform(input);
    // The tail, under 64 bytes, starts the next partial block.
    std::memcpy(buffer, input, size_t(count));
}

void MD5Context::finish(uint8_t digest[16])
{
    // The single 0x80 byte followed by zeros is the one 1 bit MD5 appends after the message.
    static constexpr uint8_t padding[blockSize] = {0x80};
    uint8_t lengthField[8];
    // Taken before padding, because the update calls below raise the bit count.
    writeLittleEndian32(lengthField, bitCount[0]);
    writeLittleEndian32(lengthField + 4, bitCount[1]);

    int32_t buffered = bufferedByteCount();
    // Pads so the buffer reaches byte 56: 10 buffered gives 46; 60 buffered leaves no room and
    // gives 60, spilling into a second block.
    int32_t paddingSize = buffered < lengthFieldOffset
                              ? lengthFieldOffset - buffered
                              : blockSize + lengthFieldOffset - buffered;
    update(padding, paddingSize);
    // These 8 bytes fill the block exactly, so its last transform runs and nothing stays buffered.
    update(lengthField, sizeof lengthField);

    for (int i = 0; i < 4; ++i)
        writeLittleEndian32(digest + 4 * i, state[i]);
    // Clears the context for the next message.
    reset();
}

void MD5Context::transform(const uint8_t block[64])
{
    uint32_t words[16];
    // The block read as sixteen little-endian words.
    for (int i = 0; i < 16; ++i)
        words[i] = readLittleEndian32(block + 4 * i);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int step = 0; step < 64; ++step) {
        // Four rounds of 16 steps, each round with its own mixing function and word order.
        int round = step / 16;
        uint32_t mixed;
        int wordIndex;
        switch (round) {
        case 0:
            mixed = (b & c) | (~b & d);
            wordIndex = step;
            break;
        case 1:
            mixed = (d & b) | (~d & c);
            // For example, step 17 reads word (85 + 1) % 16 = 6.
            wordIndex = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            // For example, step 33 reads word (99 + 5) % 16 = 8.
            wordIndex = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            wordIndex = (7 * step) % 16;
            break;
        }
        uint32_t sum = a + mixed + sineTable[step] + words[wordIndex];
        // Shifts the four registers one place; only b takes the newly mixed value.
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, rotationTable[round][step % 4]);
    }
    // Adding the block's result to the state chains each block onto the ones before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void computeMD5(uint8_t dest[16], const void* bytes, int32_t count)
{
    MD5Context context;
    context.update(bytes, count);
    context.finish(dest);
}

void computeKeyedMD5(uint8_t dest[16], uint32_t key, const void* bytes, int32_t count)
{
    uint8_t keyBytes[4];
    // A key of 1 is fed as the bytes 01 00 00 00, ahead of the message.
    writeLittleEndian32(keyBytes, key);
    MD5Context context;
    context.update(keyBytes, sizeof keyBytes);
    context.update(bytes, count);
    context.finish(dest);
}

bool isSameDigest(const uint8_t a[16], const uint8_t b[16])
{
    return std::memcmp(a, b, 16) == 0;
}
