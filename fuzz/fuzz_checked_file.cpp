// Arbitrary bytes as a checked file. Unpacking must refuse them or give a block
// of exactly the expected size, without reading outside the image or letting
// the file's recorded size decide an allocation. The bytes are also tried
// sealed with a correct digest, as anyone who knows the key can, so that the
// size field and the zlib stream are reached.
#include "core/CheckedFile.h"
#include "core/CheckedFileBuffer.h"
#include "core/MD5Context.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kConfigurationSize = 3272;
constexpr uint32_t kLargestTriedSize = 1 << 20;

void unpackOrRefuse(const std::vector<uint8_t>& image, uint32_t key, uint32_t expectedSize)
{
    CheckedFileBuffer block;
    bool unpacked = block.unpackCheckedData(image.data(), uint32_t(image.size()), key, expectedSize);
    if (block.size() != (unpacked ? expectedSize : 0))
        std::abort();
}

std::vector<uint8_t> sealed(const uint8_t* tail, size_t size, uint32_t key)
{
    std::vector<uint8_t> image(CheckedFileBuffer::kSealedOffset + size);
    if (size)
        std::memcpy(image.data() + CheckedFileBuffer::kSealedOffset, tail, size);
    computeKeyedMD5(image.data() + CheckedFileBuffer::kDigestOffset, key,
                    image.data() + CheckedFileBuffer::kSealedOffset, int32_t(size));
    return image;
}

uint32_t recordedSize(const std::vector<uint8_t>& image)
{
    if (image.size() < CheckedFileBuffer::kCompressedOffset)
        return 0;
    const uint8_t* field = image.data() + CheckedFileBuffer::kBlockSizeOffset;
    return uint32_t(field[0]) | uint32_t(field[1]) << 8 | uint32_t(field[2]) << 16 | uint32_t(field[3]) << 24;
}

void packAndUnpack(const uint8_t* data, size_t size, uint32_t key)
{
    CheckedFileBuffer image;
    if (!image.packCheckedData(data, uint32_t(size), key)) {
        if (size != 0)
            std::abort();
        return;
    }
    CheckedFileBuffer block;
    if (!block.unpackCheckedData(image.data(), image.size(), key, uint32_t(size)) ||
        std::memcmp(block.data(), data, size) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kLargestTriedSize)
        return 0;
    const uint32_t key = hashPathKey(u"QZ7.hst3.79pid");

    std::vector<uint8_t> asItStands(data, data + size);
    unpackOrRefuse(asItStands, key, kConfigurationSize);
    if (recordedSize(asItStands) <= kLargestTriedSize)
        unpackOrRefuse(asItStands, key, recordedSize(asItStands));

    std::vector<uint8_t> forged = sealed(data, size, key);
    unpackOrRefuse(forged, key, kConfigurationSize);
    if (recordedSize(forged) <= kLargestTriedSize)
        unpackOrRefuse(forged, key, recordedSize(forged));

    packAndUnpack(data, size, key);
    return 0;
}
