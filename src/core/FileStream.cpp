/*
 * Wraps a C stdio file for binary reading or writing and records errno on failure. Reading opens
 * only files of at most UINT32_MAX bytes, not folders, and records their size. Writing either
 * appends in place or writes a temporary file beside the target, which close or takeFinalName then
 * renames over it. bWriteFailed gathers any short write and decides whether that rename happens.
 */
#include "core/FileStream.h"

#include "core/Utf8.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdint>

FileStream::FileStream(const std::u16string& path, int mode)
{
    std::string narrowPath = wideToUtf8(path);
    if (mode & READ)
        openForReading(narrowPath);
    else if (mode & WRITE)
        openForWriting(narrowPath, (mode & IN_PLACE) != 0);
}

FileStream::~FileStream()
{
    // A replacing write that was never closed did not finish: the old file stays.
    if (isOpen && !temporaryPath.empty())
        bWriteFailed = true;
    close();
}

void FileStream::openForReading(const std::string& path)
{
    file = std::fopen(path.c_str(), "rb");
    if (!file) {
        openError = FileSystem::lastErrorNumber();
        return;
    }
    // A folder can open through fopen, so it is closed and reported as EISDIR, which
    // openFailureText turns into its own message.
    if (FileSystem::isFolder(file)) {
        std::fclose(file);
        file = nullptr;
        openError = EISDIR;
        return;
    }
    // Sizes are 32-bit throughout the game: a larger file is not for us.
    long length = -1;
    // A failed seek or tell leaves -1 and reports the system error, while an oversized file
    // reports EFBIG.
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    if (length < 0 || uint64_t(length) > UINT32_MAX) {
        std::fclose(file);
        file = nullptr;
        openError = length < 0 ? FileSystem::lastErrorNumber() : EFBIG;
        return;
    }
    std::rewind(file);
    size = uint32_t(length);
    isOpen = true;
}

void FileStream::openForWriting(const std::string& path, bool inPlace)
{
    if (inPlace)
        file = std::fopen(path.c_str(), "ab");
    else
        file = FileSystem::openTemporaryBeside(path, temporaryPath);
    if (!file) {
        openError = FileSystem::lastErrorNumber();
        return;
    }
    finalPath = path;
    isOpen = true;
}

int32_t FileStream::read(void* destination, int32_t count)
{
    if (!isOpen)
        return -1;
    // A closed stream returns -1 and a non-positive count returns 0, so callers can tell the two
    // apart.
    if (count <= 0)
        return 0;
    return int32_t(std::fread(destination, 1, size_t(count), file));
}

void FileStream::seek(uint32_t position)
{
    if (isOpen)
        std::fseek(file, long(position), SEEK_SET);
}

void FileStream::write(const void* bytes, int32_t count)
{
    if (!isOpen || count <= 0)
        return;
    if (std::fwrite(bytes, 1, size_t(count), file) != size_t(count))
        bWriteFailed = true;
}

void FileStream::writeLine(const std::u16string& text)
{
    if (!isOpen)
        return;
    std::string line = wideToUtf8(text);
    line += "\r\n";
    write(line.data(), int32_t(line.size()));
}

bool FileStream::flush()
{
    if (isOpen && std::fflush(file) != 0)
        bWriteFailed = true;
    return isOpen && !bWriteFailed;
}

bool FileStream::takeFinalName()
{
    if (!isOpen)
        return false;
    if (temporaryPath.empty())
        return !bWriteFailed;
    // On success the file has its final name and stays open; clearing temporaryPath makes a later
    // close treat it as a plain file.
    if (!bWriteFailed && FileSystem::flushToDisk(file) && FileSystem::replaceFile(temporaryPath, finalPath)) {
        temporaryPath.clear();
        return true;
    }
    bWriteFailed = true;
    close();
    return false;
}

bool FileStream::cutBackTo(uint32_t length)
{
    if (!isOpen || !FileSystem::truncateFile(file, length))
        return false;
    // Cutting back discards whatever a failed write left, so the failure is forgotten.
    bWriteFailed = false;
    return true;
}

bool FileStream::close()
{
    if (!isOpen)
        return false;
    isOpen = false;
    FILE* closing = file;
    file = nullptr;
    if (temporaryPath.empty()) {
        bool ok = std::fflush(closing) == 0 && !bWriteFailed;
        return std::fclose(closing) == 0 && ok;
    }
    // The temporary file is flushed to disk and closed before it replaces the final path; on any
    // failure it is removed and the old file stays.
    bool ok = !bWriteFailed && FileSystem::flushToDisk(closing);
    ok = std::fclose(closing) == 0 && ok;
    if (ok && FileSystem::replaceFile(temporaryPath, finalPath))
        return true;
    FileSystem::removeFile(temporaryPath);
    return false;
}

bool FileStream::writeWholeFile(const std::u16string& path, const void* bytes, uint32_t count)
{
    // WRITE without IN_PLACE goes through a temporary file, so the target is replaced only if
    // every byte is written.
    FileStream file(path, WRITE);
    if (!file.isOpen)
        return false;
    file.write(bytes, int32_t(count));
    return file.close();
}
