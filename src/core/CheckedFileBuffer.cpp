/*
 * Packs a block into the sealed image the header lays out, and reverses it. Packing compresses
 * with zlib, stamps the name, version and size, then digests everything from the size field on
 * with the key. Unpacking checks the bounds, then the digest, then the recorded size against the
 * expected one, and only then allocates and inflates. Each call replaces the held bytes, and a
 * failure leaves them empty.
 */
#include "core/CheckedFileBuffer.h"

#include "core/FileStream.h"
#include "core/GameIdentity.h"
#include "core/LittleEndian.h"
#include "core/MD5Context.h"
#include "core/Utf8Field.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr uint32_t kDigestSize = 16;
// Streams and the digest count bytes in signed 32-bit numbers.
constexpr uint64_t kMaxImageSize = INT32_MAX;

bool hasValidDigest(const uint8_t* image, uint32_t imageSize, uint32_t key)
{
    uint8_t digest[kDigestSize];
    // The caller has already checked that imageSize > kSealedOffset, so the length digested is at
    // least 1.
    computeKeyedMD5(digest, key, image + CheckedFileBuffer::kSealedOffset,
                    int32_t(imageSize - CheckedFileBuffer::kSealedOffset));
    return isSameDigest(digest, image + CheckedFileBuffer::kDigestOffset);
}

// The zlib stream must inflate to exactly the block's size: no less, no more.
bool inflateExactly(std::vector<uint8_t>& block, const uint8_t* stream, uint32_t streamSize)
{
    // Because the output buffer has exactly the expected size, a stream that inflates to more
    // makes uncompress fail instead of growing anything.
    uLongf inflatedSize = block.size();
    return uncompress(block.data(), &inflatedSize, stream, streamSize) == Z_OK && inflatedSize == block.size();
}

}  // namespace

CheckedFileBuffer::~CheckedFileBuffer()
{
    release();
}

void CheckedFileBuffer::release()
{
    std::vector<uint8_t>().swap(bytes);
}

uint64_t CheckedFileBuffer::maxImageSize(uint32_t blockSize)
{
    // compressBound is zlib's worst case for the block; for 1000 bytes it is 1013, so no image of
    // that block exceeds 1081 bytes.
    return kCompressedOffset + uint64_t(compressBound(blockSize));
}

bool CheckedFileBuffer::packCheckedData(const void* block, uint32_t blockSize, uint32_t key)
{
    release();
    // The cap is checked before the vector is made, so a block near 4 GiB is refused instead of
    // asking for an image beyond the signed 32-bit counts.
    if (blockSize == 0 || maxImageSize(blockSize) > kMaxImageSize)
        return false;
    std::vector<uint8_t> image(maxImageSize(blockSize));
    uLongf compressedSize = compressBound(blockSize);
    if (compress(image.data() + kCompressedOffset, &compressedSize, static_cast<const Bytef*>(block),
                 blockSize) != Z_OK)
        return false;
    // The image shrinks to the bytes compress actually wrote, so the digest and the file cover no
    // unused space at the end.
    image.resize(kCompressedOffset + compressedSize);

    std::memcpy(image.data() + kGameNameOffset, TextField32(GAME_NAME).bytes, sizeof(TextField32::bytes));
    std::memcpy(image.data() + kVersionOffset, TextField16(GAME_VERSION).bytes, sizeof(TextField16::bytes));
    writeLittleEndian32(image.data() + kBlockSizeOffset, blockSize);
    // The digest is computed last, after the size field at offset 64 is written, because it covers
    // that field.
    computeKeyedMD5(image.data() + kDigestOffset, key, image.data() + kSealedOffset,
                    int32_t(image.size() - kSealedOffset));
    bytes = std::move(image);
    return true;
}

bool CheckedFileBuffer::unpackCheckedData(const void* image, uint32_t imageSize, uint32_t key,
                                          uint32_t expectedSize)
{
    release();
    const auto* imageBytes = static_cast<const uint8_t*>(image);
    if (imageSize <= kSealedOffset || imageSize > kMaxImageSize || !hasValidDigest(imageBytes, imageSize, key))
        return false;
    // A sealed image may still be too short to hold the size field.
    if (imageSize < kCompressedOffset)
        return false;
    // The packer never stores an empty block, and the recorded size must not
    // size an allocation before it proved to be the one expected.
    uint32_t blockSize = readLittleEndian32(imageBytes + kBlockSizeOffset);
    if (blockSize == 0 || blockSize != expectedSize)
        return false;

    std::vector<uint8_t> block(blockSize);
    if (!inflateExactly(block, imageBytes + kCompressedOffset, imageSize - kCompressedOffset))
        return false;
    bytes = std::move(block);
    return true;
}

bool CheckedFileBuffer::writeWholeFile(const std::u16string& path) const
{
    return FileStream::writeWholeFile(path, bytes.data(), uint32_t(bytes.size()));
}

bool CheckedFileBuffer::readWholeFile(const std::u16string& path, uint32_t key, uint32_t expectedSize)
{
    release();
    FileStream file(path, FileStream::READ);
    // Both caps are tested on the size the file reports before any buffer is allocated, so an
    // oversized file costs no memory.
    if (!file.isOpen || file.size > maxImageSize(expectedSize) || file.size > kMaxImageSize)
        return false;
    std::vector<uint8_t> image(file.size);
    if (file.read(image.data(), int32_t(image.size())) != int32_t(image.size()))
        return false;
    return unpackCheckedData(image.data(), uint32_t(image.size()), key, expectedSize);
}
