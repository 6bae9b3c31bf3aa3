/*
 * Keeps the ten profile slots and the current index, and moves them between memory and the stored
 * image. The constructor clears every slot and then tries load. When load fails it tries
 * importOldProfiles, and in either case onCurrentProfileChanged runs last, so the current name is
 * cut and the hook is told. load and save go through the checked-file helpers with readImage and
 * writeImage, which put the index at offset 0 and slot k's record at 8 + 9040·k. The destructor
 * saves, unless a refused file must stay in place or another game holds the data folder.
 */
#include "app/ProfileManager.h"

#include "core/CheckedFile.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/GameIdentity.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/Utf8Field.h"

#include <cstring>
#include <vector>

namespace {

// Offsets in the current image. The four bytes between them stay zero because writeImage clears
// the whole buffer first.
constexpr uint32_t kCurrentIndexAt = 0;
constexpr uint32_t kProfilesAt = 8;

// The older versions whose profiles files can be imported, newest first.
constexpr const char16_t* kOldVersionTags[] = {u"3.78pid", u"3.76pid", u"3.72pid", u"3.60pid"};

// Offsets in an older image and in each of its profiles.
constexpr uint32_t kOldCurrentIndexAt = 4;
constexpr uint32_t kOldProfilesAt = 8;
enum OldProfileOffset : uint32_t {
    OLD_NAME_AT = 0,
    OLD_NAME_BYTES = 16,
    OLD_ID_AT = 16,
    OLD_STATISTICS_AT = 24,
    OLD_MEDALS_AT = 5312,
    OLD_UNLOCKED_AT = 8744,
    OLD_UNLOCKABLE_SETTINGS_AT = 8752,
    OLD_DIFFICULTY_AT = 8780,
};

// Keeps at most count UTF-16 code units. The text is taken by value, so the caller's string is
// left untouched.
std::u16string firstCharacters(std::u16string text, size_t count)
{
    if (text.size() > count)
        text.resize(count);
    return text;
}

}  // namespace

ProfileManager::ProfileManager()
{
    // An empty image: ten free slots with id 0, slot 0 current.
    for (ProfileData& profile : profiles)
        profile.clear();
    currentProfileIndex = 0;
    // Any false result from load, including a file refused in place, leads to the import; the
    // slots in memory are still the cleared ones.
    if (!load())
        importOldProfiles();
    // Runs even when no profile exists: slot 0's empty name is stored back empty and the hook is
    // still called.
    onCurrentProfileChanged();
}

ProfileManager::~ProfileManager()
{
    save();
}

bool ProfileManager::load()
{
    std::vector<uint8_t> image(kImageBytes);
    // A verified file is read over the slots. A refused file that could not be moved sets
    // bFileMustStay, so save never overwrites it in this run. A missing or moved-aside file just
    // gives false.
    switch (loadCheckedFileKeepingRefused(image.data(), kImageBytes, getUserDataFolder(), getProfileFileName(),
                                          GAME_VERSION, KeptAsideKind::PROFILES)) {
    case CheckedFileLoad::LOADED:
        readImage(image.data());
        return true;
    case CheckedFileLoad::REFUSED_IN_PLACE:
        bFileMustStay = true;
        return false;
    case CheckedFileLoad::MISSING:
    case CheckedFileLoad::KEPT_ASIDE:
        break;
    }
    return false;
}

bool ProfileManager::save() const
{
    // While either holds, nothing is written, so the destructor's save then does nothing.
    if (bFileMustStay || Logger::isDataFolderHeldByAnotherGame())
        return false;
    std::vector<uint8_t> image(kImageBytes);
    // The whole image is rebuilt from the slots on every save.
    writeImage(image.data());
    if (saveCheckedFile(image.data(), kImageBytes, getUserDataFolder(), getProfileFileName(), GAME_VERSION))
        return true;
    KIV_LOG(u"Could not write '%s'.", getProfilePath());
    return false;
}

std::u16string ProfileManager::getProfileFileName()
{
    return std::u16string(GAME_NAME) + u".pro";
}

std::u16string ProfileManager::getProfilePath()
{
    return getUserDataFolder() + getProfileFileName();
}

bool ProfileManager::profileFileExists()
{
    return FileManager::existsOnDisk(getProfilePath());
}

void ProfileManager::resetProfile(int index)
{
    KIV_ASSERT(index >= 0 && index < kProfileCount);
    // A default-constructed ProfileData has an empty name and a new id, so the slot reads as free
    // until a name is stored.
    profiles[index] = ProfileData();
}

void ProfileManager::addProfile(std::u16string_view name)
{
    // Slots are scanned from 0, so the new profile takes the lowest free slot. When all ten are
    // named the loop ends and the current index is unchanged.
    for (int i = 0; i < kProfileCount; ++i) {
        if (!profiles[i].isFree())
            continue;
        resetProfile(i);
        // The name is stored as given; only onCurrentProfileChanged, just below, cuts it to
        // kNameCharacters.
        storeUtf8Field256(profiles[i].name, name);
        currentProfileIndex = i;
        onCurrentProfileChanged();
        return;
    }
}

void ProfileManager::deleteProfile(int index)
{
    KIV_ASSERT(index >= 0 && index < kProfileCount);
    // Shifting is by copy assignment. Deleting slot 2 copies 3→2 up to 9→8, and slot 9 keeps a
    // duplicate until the reset below frees it.
    for (int i = index + 1; i < kProfileCount; ++i)
        profiles[i - 1] = profiles[i];
    resetProfile(kProfileCount - 1);
    // Example: with current 4, deleting 2 makes the index 3, the same player. Deleting 4 itself
    // leaves slot 4 holding the old slot 5; if that one is free, slot 0 becomes current.
    if (index == currentProfileIndex) {
        if (profiles[index].isFree())
            currentProfileIndex = 0;
    } else if (index < currentProfileIndex) {
        --currentProfileIndex;
    }
}

int ProfileManager::countProfiles() const
{
    // Counts every named slot anywhere in the array, not only a leading run.
    int count = 0;
    for (const ProfileData& profile : profiles)
        if (!profile.isFree())
            ++count;
    return count;
}

std::u16string ProfileManager::getProfileName(int index) const
{
    KIV_ASSERT(index >= 0 && index < kProfileCount);
    return profiles[index].getName();
}

void ProfileManager::onCurrentProfileChanged()
{
    ProfileData& profile = currentProfile();
    // A 20-character name keeps its first 16 code units. Writing it back makes the stored field
    // match what is logged.
    std::u16string name = firstCharacters(profile.getName(), kNameCharacters);
    storeUtf8Field256(profile.name, name);
    KIV_LOG(u"Changing profile to '%s'...", name);
    // The hook is optional, and an empty std::function is skipped.
    if (currentProfileChangedHook)
        currentProfileChangedHook();
}

void ProfileManager::importOldProfiles()
{
    std::vector<uint8_t> oldImage(kOldImageBytes);
    // Tags are tried newest first, and the first file that verifies is upgraded while older ones
    // are not looked at. When none verifies, the slots stay as they were.
    for (const char16_t* tag : kOldVersionTags) {
        std::u16string folder = getUserDataFolder() + u"../" + tag + u"/";
        if (loadCheckedFile(oldImage.data(), kOldImageBytes, folder, getProfileFileName(), tag)) {
            upgradeFrom360_378toCurrent(oldImage.data());
            return;
        }
    }
}

void ProfileManager::upgradeFrom360_378toCurrent(const uint8_t* oldImage)
{
    // The old image keeps the index at offset 4, not 0 as the current one does, and it is brought
    // into 0..9 before any use.
    currentProfileIndex = int32_t(readLittleEndian32(oldImage + kOldCurrentIndexAt));
    checkCurrentProfileIndex();
    for (int k = 0; k < kProfileCount; ++k) {
        const uint8_t* old = oldImage + kOldProfilesAt + kOldProfileBytes * k;
        ProfileData& profile = profiles[k];
        // The old name field is 16 bytes and may lack a closing zero, so its length is passed in.
        // The result is cut to 16 characters before it fills the 256-byte field.
        storeUtf8Field256(profile.name, firstCharacters(readUtf8Field(old + OLD_NAME_AT, OLD_NAME_BYTES),
                                                        kNameCharacters));
        profile.id = readLittleEndian32(old + OLD_ID_AT);
        // Both layouts hold a 5288-byte statistics record, so the current reader takes it from
        // offset 24.
        profile.statistics.readRecord(old + OLD_STATISTICS_AT);
        for (int i = 0; i < ProfileData::kMedalCount; ++i)
            profile.medalCount[i] =
                GameStatistics::readCounterCell(old + OLD_MEDALS_AT + GameStatistics::kCellBytes * i);
        for (int i = 0; i < ProfileData::kUnlockableCount; ++i) {
            profile.bUnlocked[i] = old[OLD_UNLOCKED_AT + i] != 0;
            profile.unlockableSetting[i] = int32_t(readLittleEndian32(old + OLD_UNLOCKABLE_SETTINGS_AT + 4 * i));
        }
        profile.difficulty = int32_t(readLittleEndian32(old + OLD_DIFFICULTY_AT));
        // Difficulty is range-checked because games index tables with it. The fields not read here
        // keep whatever the slot already held.
        profile.checkDifficulty();
    }
    KIV_LOG(u"Upgrade successful.");
}

void ProfileManager::writeImage(uint8_t* image) const
{
    std::memset(image, 0, kImageBytes);
    // Written as unsigned; readImage reads it back signed and checks its range.
    writeLittleEndian32(image + kCurrentIndexAt, uint32_t(currentProfileIndex));
    for (int k = 0; k < kProfileCount; ++k)
        profiles[k].writeRecord(image + kProfilesAt + ProfileData::kRecordBytes * k);
}

void ProfileManager::readImage(const uint8_t* image)
{
    currentProfileIndex = int32_t(readLittleEndian32(image + kCurrentIndexAt));
    checkCurrentProfileIndex();
    for (int k = 0; k < kProfileCount; ++k)
        profiles[k].readRecord(image + kProfilesAt + ProfileData::kRecordBytes * k);
}

void ProfileManager::checkCurrentProfileIndex()
{
    // Every path that sets the index from a file comes through here, because currentProfile
    // indexes the array unchecked. For example, a stored 12 becomes 0.
    if (currentProfileIndex < 0 || currentProfileIndex >= kProfileCount) {
        KIV_LOG(u"Current profile %d is out of range; using 0.", currentProfileIndex);
        currentProfileIndex = 0;
    }
}
