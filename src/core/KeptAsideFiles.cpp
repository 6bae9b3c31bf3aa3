/*
 * Renames files the game refused so that a later save cannot write over them, and keeps a list of
 * those moves for this process until the player has been told. keepRefusedFileAside picks a free
 * name through keptAsidePath, which probes each name with isOnDisk. It then moves the file with
 * FileSystem::replaceFile, logs the move and records it in filesNotYetTold. keptAsideFiles reads
 * that list and forgetKeptAsideFiles empties it. refusalReason only builds the words for the log
 * and moves nothing.
 */
#include "core/KeptAsideFiles.h"

#include "core/FileStream.h"
#include "core/FormatString.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "core/WideString.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace {

// Filled only by moves that worked; a failed move is logged but never listed.
std::vector<KeptAsideFile> filesNotYetTold;

std::filesystem::path diskPath(const std::u16string& path)
{
    return std::filesystem::path(wideToUtf8(path));
}

// "YYYYMMDD-HHMMSS" from the log's "YYYY-MM-DD HH.MM.SS".
std::u16string compactTimestamp(int64_t secondsSince1970)
{
    std::u16string compact;
    for (char16_t c : formatTimestamp(secondsSince1970)) {
        if (c == u' ')
            compact += u'-';
        else if (c != u'-' && c != u'.')
            compact += c;
    }
    return compact;
}

}  // namespace

bool isOnDisk(const std::u16string& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present; an error while reading the status counts as nothing there.
    return std::filesystem::symlink_status(diskPath(path), error).type() != std::filesystem::file_type::not_found &&
           !error;
}

std::u16string refusalReason(const std::u16string& path, std::u16string_view contentFault)
{
    std::error_code error;
    // status follows links, so a link to a folder reports the folder; a status that cannot be read
    // gives a type that is not regular and ends in "it is not a file".
    const auto type = std::filesystem::status(diskPath(path), error).type();
    if (type == std::filesystem::file_type::directory)
        return u"it is a folder, not a file";
    if (type != std::filesystem::file_type::regular)
        return u"it is not a file";
    // Only a regular file that opens is blamed on its contents; a failed open gives the system's
    // own error text instead.
    FileStream file(path, FileStream::READ);
    if (!file.isOpen)
        return u"it cannot be read: " + utf8ToWide(FileSystem::errorText(file.openError));
    return std::u16string(contentFault);
}

std::u16string keptAsidePath(const std::u16string& path, int64_t secondsSince1970)
{
    const std::u16string stem = path + u".damaged-" + compactTimestamp(secondsSince1970);
    std::u16string candidate = stem;
    // The unnumbered name is tried first, so the first suffix ever added is "-2".
    for (int32_t number = 2; isOnDisk(candidate); ++number)
        candidate = stem + formatString(u"-%d", number);
    return candidate;
}

bool keepRefusedFileAside(const std::u16string& path, KeptAsideKind kind, const std::u16string& reason,
                          int64_t secondsSince1970)
{
    const std::u16string asidePath = keptAsidePath(path, secondsSince1970);
    if (!FileSystem::replaceFile(wideToUtf8(path), wideToUtf8(asidePath))) {
        // The error number is read straight after the failed move, before logging can change it;
        // nothing is added to the list on this path.
        const std::u16string why = utf8ToWide(FileSystem::errorText(FileSystem::lastErrorNumber()));
        KIV_LOG(u"'%s' was refused (%s) and could not be kept aside (%s); it is left as it is and not saved over.",
                path, reason, why);
        return false;
    }
    KIV_LOG(u"'%s' was refused (%s); kept aside as '%s'.", path, reason, asidePath);
    filesNotYetTold.push_back({path, asidePath, reason, kind});
    return true;
}

const std::vector<KeptAsideFile>& keptAsideFiles()
{
    return filesNotYetTold;
}

void forgetKeptAsideFiles()
{
    filesNotYetTold.clear();
}
