#pragma once
// The ten player profiles of the machine and which one is current. Its stored
// image is the profiles file "QZ7.pro" in the data folder, a checked file with
// the version tag "3.79pid", 90408 bytes (little-endian):
//      0  4  current profile index, 0..9     4  4  zero
//      8     ten ProfileData records of 9040 bytes
// A slot is free while its name is empty; slots are used from the front.
//
// Profiles files of older versions (tags "3.78pid" down to "3.60pid") lie in
// the sibling version folders of the data folder, 88008 bytes each:
//      0  4  not read        4  4  current profile index
//      8     ten old profiles of 8800 bytes:
//              0 name (16 bytes, UTF-8, a zero only when shorter)   16 id
//             24 statistics (5288)   5312 medal cells (3432)
//           8744 extras earned (7)   8752 extras switched on (7 ints)
//           8780 difficulty          8784 not read
// They are imported when the current file is missing, and when it was refused
// and kept aside (it is renamed, so that saving cannot destroy it).

#include "app/ProfileData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class ProfileManager {
public:
    static constexpr int kProfileCount = 10;
    static constexpr uint32_t kImageBytes = 90408;
    static constexpr uint32_t kOldImageBytes = 88008;
    static constexpr uint32_t kOldProfileBytes = 8800;
    // A profile's name is cut to this many characters once it becomes current.
    static constexpr size_t kNameCharacters = 16;

    // Ten free slots; our file, or the older versions' profiles when it is
    // missing or refused; then the current profile is applied.
    ProfileManager();
    // Saves.
    ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Reads the profiles file over the slots when it verifies; false otherwise,
    // the slots kept as they were. A file there that does not verify is kept
    // aside; one that could not be moved is never saved over in this run.
    bool load();
    // False when the file could not be written, which is logged, or must not
    // be (another game saves in the data folder); the old file then stays.
    bool save() const;
    static std::u16string getProfileFileName();
    // The data folder and the file name: save games are named after it.
    static std::u16string getProfilePath();
    // Whether the current profiles file is on disk.
    static bool profileFileExists();

    // Slot [index] becomes a fresh profile with a new id.
    void resetProfile(int index);
    // Takes the first free slot for a new profile of this name and makes it
    // current; nothing happens when every slot is taken.
    void addProfile(std::u16string_view name);
    // Closes the gap: later profiles move up one slot, the last slot becomes
    // free. The current player stays selected: a profile deleted below it
    // moves the current index down with it; deleting the current profile
    // selects the one that moved into its slot, or slot 0 when none did.
    void deleteProfile(int index);
    int countProfiles() const;
    std::u16string getProfileName(int index) const;
    // Cuts the current profile's name to 16 characters, logs the change and
    // tells the hook.
    void onCurrentProfileChanged();

    // Upgrades the newest older profiles file that verifies, if any.
    void importOldProfiles();
    // Takes the current index and each slot's name, id, statistics, medals,
    // extras and difficulty from an 88008-byte older image; the rest of each
    // slot stays as it was.
    void upgradeFrom360_378toCurrent(const uint8_t* oldImage);

    ProfileData& currentProfile() { return profiles[currentProfileIndex]; }
    const ProfileData& currentProfile() const { return profiles[currentProfileIndex]; }

    // The 90408-byte stored image, and back (a bad current index becomes 0, logged).
    void writeImage(uint8_t* image) const;
    void readImage(const uint8_t* image);

    int32_t currentProfileIndex = 0;
    ProfileData profiles[kProfileCount];
    // Called by onCurrentProfileChanged once set: the game-wide state forgets
    // the hall-of-fame row it showed as new.
    std::function<void()> currentProfileChangedHook;

private:
    void checkCurrentProfileIndex();

    bool bFileMustStay = false;
};
