#pragma once
// The image of a checked file: a block of bytes compressed and sealed with a
// digest keyed by the file's name and version tag, so that a file that was
// edited, damaged, cut short or written under another name is refused.
//
// Layout (integers little-endian):
//   0   32  game name, UTF-8, zero-terminated, zeros after it
//   32  16  game version, the same way
//   48  16  MD5 of the 4-byte key followed by every byte from 64 on
//   64   4  the block's size
//   68      the block, compressed by zlib's compress
// The name and version are stamped for people who look at the file; the
// reader ignores them.

#include <cstdint>
#include <string>
#include <vector>

class CheckedFileBuffer {
public:
    static constexpr uint32_t kGameNameOffset = 0;
    static constexpr uint32_t kVersionOffset = 32;
    static constexpr uint32_t kDigestOffset = 48;
    static constexpr uint32_t kSealedOffset = 64;  // the digest covers everything from here
    static constexpr uint32_t kBlockSizeOffset = 64;
    static constexpr uint32_t kCompressedOffset = 68;

    CheckedFileBuffer() = default;
    CheckedFileBuffer(const CheckedFileBuffer&) = delete;
    CheckedFileBuffer& operator=(const CheckedFileBuffer&) = delete;
    virtual ~CheckedFileBuffer();

    // Frees the bytes.
    void release();

    // Builds the image of the block. False, holding nothing, for an empty
    // block or one zlib cannot compress.
    bool packCheckedData(const void* block, uint32_t blockSize, uint32_t key);

    // Checks an image against the key and holds its unpacked block. The size
    // recorded in the image is only believed when it is the expected size, so
    // a damaged or hostile file never decides how much is allocated. False,
    // holding nothing, on any mismatch.
    bool unpackCheckedData(const void* image, uint32_t imageSize, uint32_t key, uint32_t expectedSize);

    // Writes the held bytes as the whole file, replacing an earlier one only
    // when everything was written. False when the file could not be written.
    bool writeWholeFile(const std::u16string& path) const;

    // Reads a whole file and unpacks it as above. A file longer than any image
    // of the expected size is refused before it is read.
    bool readWholeFile(const std::u16string& path, uint32_t key, uint32_t expectedSize);

    // The longest image the packer makes of a block of this size.
    static uint64_t maxImageSize(uint32_t blockSize);

    const uint8_t* data() const { return bytes.data(); }
    uint32_t size() const { return uint32_t(bytes.size()); }

private:
    std::vector<uint8_t> bytes;
};
