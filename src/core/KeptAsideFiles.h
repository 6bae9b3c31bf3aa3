#pragma once
// A file of the player's that the game refuses to read (damaged, cut short,
// random bytes, a folder in its place) must not be replaced by the next save:
// it is renamed beside itself as "<name>.damaged-YYYYMMDD-HHMMSS" (UTC), so
// that nothing the player had is lost and the file can still be looked at or
// put back. Each move is one log line and is remembered until the player has
// been told of it.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// What a refused file held: what the player goes without.
enum class KeptAsideKind {
    PROFILES,
    SETTINGS,  // the settings and the hall of fame
    SAVED_GAME,
    RECORDING,
};

struct KeptAsideFile {
    std::u16string path;       // where the refused file was
    std::u16string asidePath;  // where it is now
    std::u16string reason;
    KeptAsideKind kind;
};

// Whether anything (a file, a folder, anything else) stands at path.
bool isOnDisk(const std::u16string& path);

// Why a file on disk could not be loaded, as the log says it: a folder or
// something else that is no file, a file that cannot be opened (the
// system's words), or else the given words about its contents.
std::u16string refusalReason(const std::u16string& path, std::u16string_view contentFault);

// The name the refused file takes: "<path>.damaged-YYYYMMDD-HHMMSS", the time
// in UTC; "-2", "-3"... follow when that name is taken already.
std::u16string keptAsidePath(const std::u16string& path, int64_t secondsSince1970);

// Moves the refused file aside and logs which file, why and where it went.
// False, logged too, when it could not be moved: the caller must then leave
// it untouched.
bool keepRefusedFileAside(const std::u16string& path, KeptAsideKind kind, const std::u16string& reason,
                          int64_t secondsSince1970 = int64_t(std::time(nullptr)));

// The files kept aside in this run that the player has not been told of.
const std::vector<KeptAsideFile>& keptAsideFiles();
// The player has been told.
void forgetKeptAsideFiles();
