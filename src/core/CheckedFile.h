#pragma once
// The game's persistent records (configuration, profiles) as checked files:
// a record saved under one file name and version tag loads back only under
// the same two, intact and of the size the caller expects. A file that does
// not verify is refused and the caller keeps its defaults; the player's own
// records are loaded through loadCheckedFileKeepingRefused, which moves a
// refused file aside so that the next save does not destroy it.

#include "core/KeptAsideFiles.h"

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

// What became of a player's record file at load.
enum class CheckedFileLoad {
    LOADED,          // verified and copied into the destination
    MISSING,         // nothing on disk under that name
    KEPT_ASIDE,      // refused and moved aside (see KeptAsideFiles.h)
    REFUSED_IN_PLACE // refused and could not be moved: it must not be saved over
};

// loadCheckedFile for the files the game also saves: a file that is there but
// refused, for its contents or because it cannot be read, is kept aside.
CheckedFileLoad loadCheckedFileKeepingRefused(void* destination, uint32_t expectedSize, const std::u16string& folder,
                                              const std::u16string& fileName, const std::u16string& versionTag,
                                              KeptAsideKind kind);
