#pragma once
// Writes a picture (ARGB pixels, top row first) as a PNG file, for pictures
// that tests leave behind for a person to look at. zlib does the packing and
// the checksums.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline bool writePngFile(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height)
{
    auto putBigEndian = [](std::vector<uint8_t>& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(value >> shift));
    };
    auto chunk = [&](std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
        putBigEndian(file, uint32_t(data.size()));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        file.insert(file.end(), body.begin(), body.end());
        putBigEndian(file, uint32_t(crc32(0L, body.data(), uInt(body.size()))));
    };
    // Each row: filter type 0, then red, green, blue, alpha.
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = pixels[size_t(y) * size_t(width) + size_t(x)];
            raw.push_back(uint8_t(argb >> 16));
            raw.push_back(uint8_t(argb >> 8));
            raw.push_back(uint8_t(argb));
            raw.push_back(uint8_t(argb >> 24));
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);
    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(width));
    putBigEndian(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}
