/*
 * Builds a PNG file by hand: rows are laid out with filter byte 0, zlib's compress() packs them
 * into the one IDAT stream, and each chunk is written with its big-endian length and a CRC from
 * zlib. The file holds only IHDR, IDAT and IEND chunks.
 */
#include "media/PngFile.h"

#include <zlib.h>

#include <fstream>

namespace {

// Each row behind a filter byte of 0 (none), each pixel as R, G, B, A.
std::vector<uint8_t> filteredRows(const std::vector<uint32_t>& pixels, int width, int height)
{
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            // Reorders 0xAARRGGBB into R, G, B, A bytes: 0x80FF0010 becomes FF, 00, 10, 80.
            const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    }
    return raw;
}

void writeBigEndian(std::ofstream& file, uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    file.write(bytes, 4);
}

// Length, type and data, then the CRC of type and data.
void writeChunk(std::ofstream& file, const char* type, const std::vector<uint8_t>& data)
{
    writeBigEndian(file, uint32_t(data.size()));
    std::vector<uint8_t> checked(type, type + 4);
    checked.insert(checked.end(), data.begin(), data.end());
    file.write(reinterpret_cast<const char*>(checked.data()), std::streamsize(checked.size()));
    // The CRC covers the four type bytes and the data, not the length.
    writeBigEndian(file, uint32_t(crc32(0, checked.data(), uInt(checked.size()))));
}

}  // namespace

bool writePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height)
{
    // Extra pixels past width x height are ignored; too few refuses the image.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
        return false;
    const std::vector<uint8_t> raw = filteredRows(pixels, width, height);
    // compressBound is the largest size compress() can need for this input, so the buffer is
    // shrunk to the real size afterwards.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), uLong(raw.size())) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::ofstream file(path, std::ios::binary);
    file.write("\x89PNG\r\n\x1a\n", 8);
    // Bytes 10 to 12 stay 0: the default compression, filter method and no interlacing.
    std::vector<uint8_t> header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[size_t(i)] = uint8_t(uint32_t(width) >> (24 - 8 * i));
        header[size_t(4 + i)] = uint8_t(uint32_t(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    writeChunk(file, "IHDR", header);
    writeChunk(file, "IDAT", packed);
    writeChunk(file, "IEND", {});
    // A failed open or write leaves the stream failed, which turns into false here.
    return bool(file);
}
