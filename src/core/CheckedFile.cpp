#include "core/CheckedFile.h"

#include "core/CheckedFileBuffer.h"
#include "core/RuntimeClass.h"

#include <cstring>

namespace {

std::u16string checkedFilePath(const std::u16string& folder, const std::u16string& fileName)
{
    return folder + u"/" + fileName;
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
