#pragma once
// MD5 (RFC 1321) digests. Checked files and save games are sealed with a keyed
// digest; the network connection test compares the digest of a reply.
//
//     MD5Context context;
//     context.update(header, headerSize);
//     context.update(body, bodySize);
//     uint8_t digest[16];
//     context.finish(digest);

#include <cstdint>

class MD5Context {
public:
    MD5Context();

    // Feeds more of the message. A count of 0 or less feeds nothing.
    void update(const void* bytes, int32_t count);

    // Pads the message, writes its 16-byte digest and starts a new message.
    void finish(uint8_t digest[16]);

    // The compression function: folds one 64-byte block into the state.
    void transform(const uint8_t block[64]);

private:
    void reset();
    int32_t bufferedByteCount() const;

    uint32_t bitCount[2];  // message length in bits modulo 2^64, low word first
    uint32_t state[4];
    uint8_t buffer[64];    // the start of a block not yet transformed
};

// The digest of a whole byte range at once.
void computeMD5(uint8_t dest[16], const void* bytes, int32_t count);

// The digest of the key's 4 bytes in little-endian order followed by the bytes.
// Plain MD5 of that concatenation, not an HMAC: files written with it must stay
// readable.
void computeKeyedMD5(uint8_t dest[16], uint32_t key, const void* bytes, int32_t count);

bool isSameDigest(const uint8_t a[16], const uint8_t b[16]);
