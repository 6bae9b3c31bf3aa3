#include "platform/FileSystem.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace FileSystem {

namespace {

// A temporary file is named after the file it replaces, then this mark and
// the six letters or digits that mkstemp puts for its X's.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryLetters = 6;

bool isTemporaryName(std::string_view name)
{
    const size_t suffix = kTemporaryMark.size() + kTemporaryLetters;
    if (name.size() <= suffix || name.substr(name.size() - suffix, kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (char c : name.substr(name.size() - kTemporaryLetters))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

std::string dataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share";
    return {};
}

bool createFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0755) == 0;
}

std::string executablePath()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer)
        return {};
    return std::string(buffer, size_t(length));
}

FILE* openTemporaryBeside(const std::string& path, std::string& temporaryPath)
{
    std::string pattern = path + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    // mkstemp makes the file 0600; a saved file gets the usual permissions.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    temporaryPath = pattern;
    return file;
}

int removeTemporaryFilesIn(const std::string& folder)
{
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // Only plain files: a link or a folder of that name is not ours.
        std::error_code statusError;
        if (entry->symlink_status(statusError).type() != fs::file_type::regular ||
            !isTemporaryName(entry->path().filename().string()))
            continue;
        if (removeFile(entry->path().string()))
            ++removed;
    }
    return removed;
}

bool flushToDisk(FILE* file)
{
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool replaceFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

bool truncateFile(FILE* file, uint64_t length)
{
    __fpurge(file);
    return ::ftruncate(::fileno(file), off_t(length)) == 0 &&
           std::fseek(file, long(length), SEEK_SET) == 0;
}

int lockPath(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // A lock of the open file, not of the process: a second open in this
    // process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

void releaseLock(int lock)
{
    if (lock >= 0)
        ::close(lock);
}

bool isFolder(FILE* file)
{
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}

int lastErrorNumber()
{
    return errno;
}

std::string errorText(int errorNumber)
{
    return std::strerror(errorNumber);
}

}  // namespace FileSystem
