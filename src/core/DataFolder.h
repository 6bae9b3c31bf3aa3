#pragma once
// The game's two places on disk: the data folder, which holds everything the
// game writes (configuration, log, crash files, screenshots, profiles, saves),
// and the program folder, where the archives and the static configuration lie.

#include <string>

// The user's data home, or "." when the system names none.
std::u16string getCommonAppDataFolder();
// Creates the folder when missing; an existing folder is left exactly as it is.
void createSharedFolder(const std::u16string& path);
// The data folder ending in "/". The data home and its parents, then the
// maker, game and version levels are created when missing.
std::u16string getUserDataFolder();
// Whether the data folder takes a new file of a few kilobytes (left behind
// by no one): false when it is read-only, full, or no folder at all, in which
// case nothing the game saves can last.
bool isDataFolderWritable();
// Removes from the data folder what saves left unfinished when the game
// stopped in the middle of them (their temporary files); the number removed.
int removeInterruptedSaves();
// The executable's folder, without the final "/".
std::u16string getModuleFolder();
// The executable's folder followed by "/".
std::u16string getProgramFolder();
// Copies a file whole, replacing the destination; false when it could not.
bool copyFile(const std::u16string& source, const std::u16string& destination);
// True when the path opens for reading.
bool isReadableFile(const std::u16string& path);
