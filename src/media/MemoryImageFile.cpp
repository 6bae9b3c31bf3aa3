#include "media/MemoryImageFile.h"

#include "engine/ErrorManager.h"
#include "engine/FileStream.h"
#include "engine/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

int32_t MemoryImageFile::residentImageBytes = 0;

namespace {

constexpr int kTgaHeaderBytes = 18;
constexpr int kBmpHeaderBytes = 54;
constexpr int kBmpInfoHeaderBytes = 40;
constexpr int kTgaLargestSide = 65535;   // the header's 16-bit sizes
constexpr int kJpegLargestSide = 65500;  // libjpeg's JPEG_MAX_DIMENSION

uint8_t blueOf(UColor c) { return uint8_t(c); }
uint8_t greenOf(UColor c) { return uint8_t(c >> 8); }
uint8_t redOf(UColor c) { return uint8_t(c >> 16); }
uint8_t alphaOf(UColor c) { return uint8_t(c >> 24); }

void putLittle16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    bytes[offset] = uint8_t(value);
    bytes[offset + 1] = uint8_t(value >> 8);
}

void putLittle32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    putLittle16(bytes, offset, value);
    putLittle16(bytes, offset + 2, value >> 16);
}

bool writeWholeFile(const std::u16string& path, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    FileStream file(path, FileStream::WRITE);
    if (!file.isOpen)
        return false;
    file.write(bytes.data(), int32_t(bytes.size()));
    return file.close();
}

// libjpeg must not return from its error handler; every error it raises is
// one of the game's (wrong parameters), so it ends the program.
[[noreturn]] void my_error_exit(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, message);
    ErrorManager::fail(ErrorManager::errorReport(utf8ToWide(message), u"my_error_exit", __FILE__, __LINE__));
}

// The compressor and its output buffer, released however the encoding ends.
class JpegCompressor {
public:
    JpegCompressor()
    {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = my_error_exit;
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &output, &outputSize);
    }
    ~JpegCompressor()
    {
        jpeg_destroy_compress(&info);
        std::free(output);
    }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;

    std::vector<uint8_t> finish()
    {
        jpeg_finish_compress(&info);
        return std::vector<uint8_t>(output, output + outputSize);
    }

    jpeg_compress_struct info{};

private:
    jpeg_error_mgr errors{};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
};

}  // namespace

MemoryImageFile::MemoryImageFile(int width, int height)
    : MemoryFile(0, std::u16string()), bAlpha(true), width(width), height(height)
{
    KIV_ASSERT(width >= 0 && height >= 0);
    pImageData = new UColor[size_t(width) * size_t(height)];
    residentImageBytes += pixelBytes();
}

MemoryImageFile::~MemoryImageFile()
{
    residentImageBytes -= pixelBytes();
    KIV_ASSERT(!bForeignData);
    delete[] pImageData;
}

std::vector<uint8_t> MemoryImageFile::encodeTGA() const
{
    if (width > kTgaLargestSide || height > kTgaLargestSide)
        return {};
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> bytes(kTgaHeaderBytes + rowBytes * size_t(height), 0);
    bytes[2] = 2;  // uncompressed true colour
    putLittle16(bytes, 12, uint32_t(width));
    putLittle16(bytes, 14, uint32_t(height));
    bytes[16] = 32;
    bytes[17] = 8;  // eight alpha bits, bottom-left origin
    uint8_t* out = bytes.data() + kTgaHeaderBytes;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const UColor c = row(y)[x];
            *out++ = blueOf(c);
            *out++ = greenOf(c);
            *out++ = redOf(c);
            *out++ = alphaOf(c);
        }
    }
    return bytes;
}

std::vector<uint8_t> MemoryImageFile::encodeBMP() const
{
    const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
    const size_t fileBytes = kBmpHeaderBytes + rowBytes * size_t(height);
    if (fileBytes > UINT32_MAX)
        return {};
    std::vector<uint8_t> bytes(fileBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLittle32(bytes, 2, uint32_t(fileBytes));
    putLittle32(bytes, 10, kBmpHeaderBytes);
    putLittle32(bytes, 14, kBmpInfoHeaderBytes);
    putLittle32(bytes, 18, uint32_t(width));
    putLittle32(bytes, 22, uint32_t(height));  // positive: rows from the bottom up
    putLittle16(bytes, 26, 1);                 // planes
    putLittle16(bytes, 28, 24);                // bits per pixel
    for (int y = height - 1, fileRow = 0; y >= 0; --y, ++fileRow) {
        uint8_t* out = bytes.data() + kBmpHeaderBytes + rowBytes * size_t(fileRow);
        for (int x = 0; x < width; ++x) {
            const UColor c = row(y)[x];
            *out++ = blueOf(c);
            *out++ = greenOf(c);
            *out++ = redOf(c);
        }
    }
    return bytes;
}

std::vector<uint8_t> MemoryImageFile::encodeJPG(int quality) const
{
    // libjpeg refuses these with an error, which would end the game.
    if (width <= 0 || height <= 0 || width > kJpegLargestSide || height > kJpegLargestSide)
        return {};
    JpegCompressor compressor;
    jpeg_compress_struct& info = compressor.info;
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> line(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        JSAMPLE* out = line.data();
        for (int x = 0; x < width; ++x) {
            const UColor c = row(y)[x];
            *out++ = redOf(c);
            *out++ = greenOf(c);
            *out++ = blueOf(c);
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    return compressor.finish();
}

bool MemoryImageFile::saveTGA(const std::u16string& path) const
{
    return writeWholeFile(path, encodeTGA());
}

bool MemoryImageFile::saveBMP(const std::u16string& path) const
{
    return writeWholeFile(path, encodeBMP());
}

bool MemoryImageFile::saveJPG(int quality, const std::u16string& path) const
{
    return writeWholeFile(path, encodeJPG(quality));
}
