#pragma once
// A 32-bit image in memory: what textures are made from and what screenshots
// and crash pictures are written from. Pixels are UColor words 0xAARRGGBB
// (bytes blue, green, red, alpha in memory), row-major, top row first.
//
// An image read from one of the game's files (32-bit TGA, 24-bit BMP, JPEG)
// may drop its pixels to save memory and decode them again on demand. Image
// files are untrusted: a damaged one ends the game with a report naming what
// is wrong, never reads past its bytes and never allocates more pixels than
// kLargestPixelCount or than the bytes present can describe.

#include "core/MemoryFile.h"
#include "media/IntPoint.h"
#include "media/IntRect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using UColor = uint32_t;

class MemoryImageFile : public MemoryFile {
public:
    // A blank image with meaningful alpha; its pixels are not initialised.
    MemoryImageFile(int width, int height);
    // The image in the file at path, decoded at once unless flags has
    // DEFERRED and the engine allows deferred loading: then only the file's
    // existence is checked and the first unpurge() decodes it.
    MemoryImageFile(int flags, const std::u16string& path);
    ~MemoryImageFile() override;

    // Device loss (mode 2 to 1) drops the pixels of images read from files.
    void onKIVmodeChange(int oldMode, int newMode) override;
    void purgeIfUnused() override { purge(); }

    // Decodes the file again when its pixels were dropped. The format is
    // chosen by the path's text: ".tga" anywhere in it, else ".bmp", else ".jpg".
    void unpurge();
    // Drops the pixels of an image read from a file; a blank image keeps them.
    void purge();
    bool isResident() const { return pImageData != nullptr; }

    // Decode the loaded bytes (buffer) into width, height and new pixels;
    // a damaged file is a fatal error.
    void loadTGA();
    void loadBMP();
    void loadJPG();

    // Sets every pixel of the rectangle (whole image by default) to
    // transparent white (0x00FFFFFF) or transparent black.
    void clear(const IntRect* rect = nullptr, bool bWhite = false);
    // Copies a rectangle of source (whole by default), alpha and all, to
    // destPoint ((0, 0) by default). Both rectangles must lie on their images.
    void blit(const MemoryImageFile& source, const IntRect* sourceRect = nullptr, const IntPoint* destPoint = nullptr);

    // Half the size in each direction (an odd last row or column is dropped);
    // each byte of a new pixel is the sum of its four source bytes, each
    // divided by 4 first.
    void halveSize();
    // Floyd-Steinberg error diffusion to the 4 (12 bpp) or 5 (15 bpp) top
    // bits of each colour byte, for 16-bit displays. Alpha is untouched.
    void ditherDiffusion12bpp();
    void ditherDiffusion15bpp();

    // The largest image any reader accepts: 8192 x 8192 pixels, 256 MiB.
    static constexpr int64_t kLargestPixelCount = int64_t(8192) * 8192;

    // What a reader made of a file's bytes. When fault is not empty the file
    // is refused, no pixels are kept and faultFunction names where the fault
    // was found.
    struct Decoded {
        int32_t width = 0;
        int32_t height = 0;
        bool bAlpha = false;
        std::unique_ptr<UColor[]> pixels;
        std::u16string fault;
        std::u16string faultFunction;
    };
    // The readers themselves, on bytes in memory; they never end the game.
    static Decoded decodeTGA(const uint8_t* bytes, size_t size);
    static Decoded decodeBMP(const uint8_t* bytes, size_t size);
    static Decoded decodeJPG(const uint8_t* bytes, size_t size);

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
    void takeDecoded(Decoded decoded);
    void ditherDiffusion(uint8_t keptBits);
};
