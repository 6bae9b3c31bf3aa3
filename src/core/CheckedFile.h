#pragma once
// The game's persistent records (configuration, profiles) as checked files:
// a record saved under one file name and version tag loads back only under
// the same two, intact and of the size the caller expects. A file that does
// not verify is refused quietly and the caller keeps its defaults.

#include <cstdint>
#include <string>
#include <string_view>

// The key that binds a file to its name and version tag: h = h * 33 + u over
// the 16-bit units of the file name followed by the tag, modulo 2^32.
uint32_t hashPathKey(std::u16string_view text);

// Writes folder + "/" + fileName as a checked file of the block, replacing the
// old file only once the new one is whole. Nothing is written for an empty
// block; false when nothing was written.
bool saveCheckedFile(const void* block, uint32_t blockSize, const std::u16string& folder,
                     const std::u16string& fileName, const std::u16string& versionTag);

// Fills the destination from the checked file when it verifies for this file
// name and version tag and holds exactly expectedSize bytes. False otherwise,
// with the destination untouched. An expected size of 0 is true at once, and
// reads nothing.
bool loadCheckedFile(void* destination, uint32_t expectedSize, const std::u16string& folder,
                     const std::u16string& fileName, const std::u16string& versionTag);
