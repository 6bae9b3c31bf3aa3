/*
 * Builds the game's paths from the platform's data home and executable path, and offers small
 * whole-file helpers over FileStream. Each call to getUserDataFolder creates any missing level
 * again, so the callers that start from it need no separate setup step.
 */
#include "core/DataFolder.h"

#include "core/FileStream.h"
#include "core/GameIdentity.h"
#include "core/Utf8.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <vector>

std::u16string getCommonAppDataFolder()
{
    std::string home = FileSystem::dataHome();
    return home.empty() ? u"." : utf8ToWide(home);
}

void createSharedFolder(const std::u16string& path)
{
    FileSystem::createFolder(wideToUtf8(path));
}

namespace {

// Each folder along the path, from the top; a missing data home would
// otherwise leave the game nowhere to write.
void createFolderAndParents(const std::u16string& path)
{
    // The search starts at index 1 so that a leading slash yields no empty prefix: "/home/a/b"
    // creates "/home", then "/home/a", then the whole path.
    for (size_t slash = path.find(u'/', 1); slash != std::u16string::npos; slash = path.find(u'/', slash + 1))
        createSharedFolder(path.substr(0, slash));
    createSharedFolder(path);
}

}  // namespace

std::u16string getUserDataFolder()
{
    std::u16string folder = getCommonAppDataFolder();
    createFolderAndParents(folder);
    // The maker, game and version levels are appended one at a time, and each one is created
    // before the next is added.
    for (std::u16string level : {std::u16string(u"Brennock"), std::u16string(GAME_NAME),
                                 std::u16string(GAME_VERSION)}) {
        folder += u"/" + level;
        createSharedFolder(folder);
    }
    return folder + u"/";
}

bool isDataFolderWritable()
{
    // Enough bytes that a full disk refuses them, not only a new name.
    static const uint8_t kTrialBytes[4096] = {};
    const std::u16string trialPath = getUserDataFolder() + GAME_NAME + u".trial";
    if (!FileStream::writeWholeFile(trialPath, kTrialBytes, sizeof kTrialBytes))
        return false;
    FileSystem::removeFile(wideToUtf8(trialPath));
    return true;
}

int removeInterruptedSaves()
{
    return FileSystem::removeTemporaryFilesIn(wideToUtf8(getUserDataFolder()));
}

std::u16string getModuleFolder()
{
    std::u16string path = utf8ToWide(FileSystem::executablePath());
    size_t slash = path.find_last_of(u'/');
    // With no slash in it, the whole path is returned as it stands.
    return slash == std::u16string::npos ? path : path.substr(0, slash);
}

std::u16string getProgramFolder()
{
    return getModuleFolder() + u"/";
}

bool copyFile(const std::u16string& source, const std::u16string& destination)
{
    FileStream in(source, FileStream::READ);
    if (!in.isOpen)
        return false;
    std::vector<char> bytes(in.size);
    // A short read fails before the destination is opened, so a partly read source never replaces
    // it.
    if (in.read(bytes.data(), int32_t(bytes.size())) != int32_t(bytes.size()))
        return false;
    FileStream out(destination, FileStream::WRITE);
    out.write(bytes.data(), int32_t(bytes.size()));
    return out.close();
}

bool isReadableFile(const std::u16string& path)
{
    return FileStream(path, FileStream::READ).isOpen;
}
