// Arbitrary bytes as a TGA, a BMP and a JPEG: each reader must refuse or
// decode without reading past the bytes, and what it accepts must be an image
// no larger than the cap whose pixels all exist.
#include "media/MemoryImageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const MemoryImageFile::Decoded& decoded, size_t size, size_t headerBytes, size_t bytesPerPixel)
{
    if (!decoded.fault.empty()) {
        if (decoded.pixels)
            std::abort();
        return;
    }
    const int64_t count = int64_t(decoded.width) * decoded.height;
    if (decoded.width < 0 || decoded.height < 0 || count > MemoryImageFile::kLargestPixelCount || !decoded.pixels)
        std::abort();
    if (bytesPerPixel && size_t(count) * bytesPerPixel > size - headerBytes)
        std::abort();
    volatile UColor last = count ? decoded.pixels[size_t(count) - 1] : 0;
    (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(MemoryImageFile::decodeTGA(data, size), size, 18, 4);
    // A BMP's pixels start wherever its offset says, even inside the header.
    check(MemoryImageFile::decodeBMP(data, size), size, 0, 3);
    check(MemoryImageFile::decodeJPG(data, size), size, 0, 0);
    return 0;
}
