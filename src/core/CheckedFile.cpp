/*
 * Binds a saved record to its file name and version tag by hashing both into the key of a
 * CheckedFileBuffer. That buffer packs and writes the block, or reads and unpacks it. The loader
 * for the player's own files first tells a missing file from a refused one, and hands only refused
 * files to the kept-aside files.
 */
#include "core/CheckedFile.h"

#include "core/CheckedFileBuffer.h"
#include "core/KeptAsideFiles.h"
#include "core/RuntimeClass.h"

#include <cstring>

namespace {

// A slash is added only when the folder lacks one: "data" and "data/" with "a.cfg" both give
// "data/a.cfg".
std::u16string checkedFilePath(const std::u16string& folder, const std::u16string& fileName)
{
    // The data folder is handed over with its final slash.
    return folder.ends_with(u'/') ? folder + fileName : folder + u"/" + fileName;
}

}  // namespace

uint32_t hashPathKey(std::u16string_view text)
{
    // Checked files were keyed with the class-id hash from the start.
    return RuntimeClass::nameToClassID(text);
}

bool saveCheckedFile(const void* block, uint32_t blockSize, const std::u16string& folder,
                     const std::u16string& fileName, const std::u16string& versionTag)
{
    CheckedFileBuffer image;
    // The tag follows the name before hashing, so the same record saved under another version tag
    // gets another key and fails its digest at load.
    if (!image.packCheckedData(block, blockSize, hashPathKey(fileName + versionTag)))
        return false;
    return image.writeWholeFile(checkedFilePath(folder, fileName));
}

bool loadCheckedFile(void* destination, uint32_t expectedSize, const std::u16string& folder,
                     const std::u16string& fileName, const std::u16string& versionTag)
{
    if (expectedSize == 0)
        return true;
    CheckedFileBuffer block;
    if (!block.readWholeFile(checkedFilePath(folder, fileName), hashPathKey(fileName + versionTag), expectedSize))
        return false;
    std::memcpy(destination, block.data(), expectedSize);
    return true;
}

CheckedFileLoad loadCheckedFileKeepingRefused(void* destination, uint32_t expectedSize, const std::u16string& folder,
                                              const std::u16string& fileName, const std::u16string& versionTag,
                                              KeptAsideKind kind)
{
    const std::u16string path = checkedFilePath(folder, fileName);
    // This is checked first so that an absent file reports MISSING and is never moved aside; only
    // a file that is there but fails to load reaches the refusal path.
    if (!isOnDisk(path))
        return CheckedFileLoad::MISSING;
    if (loadCheckedFile(destination, expectedSize, folder, fileName, versionTag))
        return CheckedFileLoad::LOADED;
    const std::u16string reason = refusalReason(path, u"it is damaged or cut short");
    return keepRefusedFileAside(path, kind, reason) ? CheckedFileLoad::KEPT_ASIDE : CheckedFileLoad::REFUSED_IN_PLACE;
}
