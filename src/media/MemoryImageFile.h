#pragma once
// A 32-bit image in memory: what textures are made from and what screenshots
// and crash pictures are written from. Pixels are UColor words 0xAARRGGBB
// (bytes blue, green, red, alpha in memory), row-major, top row first.
//
// So far only blank images exist and only the writers are here; images read
// from the game's files (TGA, BMP, JPEG) and the size-halving and dithering
// for 16-bit displays build on the same members.

#include "engine/MemoryFile.h"

#include <cstdint>
#include <string>
#include <vector>

using UColor = uint32_t;

class MemoryImageFile : public MemoryFile {
public:
    // A blank image with meaningful alpha; its pixels are not initialised.
    MemoryImageFile(int width, int height);
    ~MemoryImageFile() override;

    UColor* row(int y) { return pImageData + size_t(y) * size_t(width); }
    const UColor* row(int y) const { return pImageData + size_t(y) * size_t(width); }

    // The file formats as written, whole in memory. A TGA is 32-bit with
    // alpha, uncompressed, rows from the bottom up (descriptor 8: eight alpha
    // bits, bottom-left origin), the only layout the game's TGA reader takes.
    // A BMP is 24-bit, rows from the bottom up, each padded to 4 bytes.
    // Empty when the format cannot hold the image (a TGA side above 65535;
    // a JPEG side of 0 or above 65500).
    std::vector<uint8_t> encodeTGA() const;
    std::vector<uint8_t> encodeBMP() const;
    std::vector<uint8_t> encodeJPG(int quality) const;

    // Each replaces the file at path whole, or leaves it as it was. False when
    // nothing was written: the format cannot hold the image or the file could
    // not be written. Neither is an error of the game.
    bool saveTGA(const std::u16string& path) const;
    bool saveBMP(const std::u16string& path) const;
    bool saveJPG(int quality, const std::u16string& path) const;

    bool bAlpha = false;
    int32_t width = 0;
    int32_t height = 0;
    UColor* pImageData = nullptr;
    // The image file the pixels come from; empty for a blank image.
    std::u16string sourcePath;
    // Set when pImageData belongs to someone else: then it is never changed
    // or freed here.
    bool bForeignData = false;

    // The bytes of every pixel array held, for the debug overlay.
    static int32_t residentImageBytes;

private:
    int32_t pixelBytes() const { return width * height * 4; }
};
