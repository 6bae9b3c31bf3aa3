#pragma once
// Writes 0xAARRGGBB pixels, rows from the top, as an 8-bit RGBA PNG: the
// pictures the scene runner and the window tests leave for a look by eye.
// zlib makes the image stream and the checksums.

#include <cstdint>
#include <string>
#include <vector>

// False when the image cannot be packed or the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height);
