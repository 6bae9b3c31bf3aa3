#pragma once
// The operating system's file services the game needs beyond C streams.
// Paths are UTF-8 at this wall.

#include <cstdint>
#include <cstdio>
#include <string>

namespace FileSystem {

// The user's data home: $XDG_DATA_HOME, else $HOME/.local/share; empty when neither is set.
std::string dataHome();

// Creates one folder with mode 0755. False when it could not be made, also
// when it exists already (whose permissions are then left alone).
bool createFolder(const std::string& path);

// The running executable's full path, or empty when the system will not say.
std::string executablePath();

// Opens a new temporary file in the folder of path, for writing, and names it
// in temporaryPath. Null when it cannot be made.
FILE* openTemporaryBeside(const std::string& path, std::string& temporaryPath);

// Removes the temporary files that openTemporaryBeside made in folder and
// that were never renamed (a save the game did not finish); the number removed.
int removeTemporaryFilesIn(const std::string& folder);

// Flushes a stream and makes its bytes durable before it is renamed. False on any failure.
bool flushToDisk(FILE* file);

// Renames from over to, replacing to in one step.
bool replaceFile(const std::string& from, const std::string& to);

bool removeFile(const std::string& path);

// Cuts an open file back to its first length bytes and goes on writing
// there; what the stream holds unwritten is dropped, for it is what a failed
// write left behind. False on any failure.
bool truncateFile(FILE* file, uint64_t length);

// Takes the exclusive lock of a folder or a file for as long as the returned
// handle is held: -1 when another holder has it, in this process or another
// (the last error is then EWOULDBLOCK), or the path cannot be opened.
int lockPath(const std::string& path);
void releaseLock(int lock);

// Whether the open file is a folder: opening one for reading succeeds, and
// its length then reads as the largest number there is.
bool isFolder(FILE* file);

// The error number of the last failed call, and its text.
int lastErrorNumber();
std::string errorText(int errorNumber);

}  // namespace FileSystem
