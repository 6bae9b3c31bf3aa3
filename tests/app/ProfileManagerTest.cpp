/*
 * Checks the manager of ten profile slots: the 90408-byte image it saves as the profiles file
 * (current index, four zero bytes, then ten 9040-byte records), loading that file at the next
 * start, adding and deleting profiles, and upgrading an older profiles file of 8800-byte slots
 * when ours is missing. A manager saves its slots when it is destroyed, so managerWith clears
 * every slot before adding, to shed what an earlier manager in the same test left behind. Log
 * lines are drained after setup so each check sees only the lines its own steps write.
 */
#include "app/ProfileManager.h"

#include "RecordFixture.h"
#include "core/CheckedFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each change of current profile logs this prefix, then the name, a closing quote and dots; the
// expected lines append those.
const std::string kChanging = "ProfileManager::onCurrentProfileChanged(): Changing profile to '";
const std::string kUpgraded = "ProfileManager::upgradeFrom360_378toCurrent(): Upgrade successful.";

class ProfileManagerTest : public RecordFixture {
protected:
    // Takes each slot's name bytes up to the first zero, so a free slot gives an empty string.
    std::vector<std::string> names(const ProfileManager& manager) const
    {
        std::vector<std::string> result;
        for (const ProfileData& profile : manager.profiles)
            result.push_back(std::string(profile.name));
        return result;
    }

    // A manager whose first slots hold profiles "A", "B", ... with current index `current`.
    std::unique_ptr<ProfileManager> managerWith(int count, int current)
    {
        auto manager = std::make_unique<ProfileManager>();
        for (ProfileData& profile : manager->profiles)
            profile.clear();  // whatever an earlier manager saved
        // Names run A, B, C and so on. addProfile makes each new profile current, which is why the
        // current index is set only after the loop.
        for (int i = 0; i < count; ++i)
            manager->addProfile(std::u16string(1, char16_t(u'A' + i)));
        manager->currentProfileIndex = current;
        // Drops the log lines of the adds, so the caller starts with none.
        newLogLines();
        return manager;
    }

    // Writes an older image as a checked file into the version folder named, under the file tag
    // given, which need not match the folder.
    void storeOldImage(const std::string& folderTag, const std::u16string& fileTag, const Bytes& image) const
    {
        std::filesystem::create_directories(versionFolder(folderTag));
        ASSERT_TRUE(saveCheckedFile(image.data(), uint32_t(image.size()), versionFolder(folderTag).u16string(),
                                    u"QZ7.pro", fileTag));
    }
};

// An older profiles image written by hand from the old layout.
Bytes oldImage(int32_t currentIndex, uint32_t firstId)
{
    // The old layout: 4 unread bytes, the current index at 4, then ten slots of 8800 bytes from 8,
    // giving 88008 bytes. Within a slot the name takes 16 bytes, the id is at 16, statistics start
    // at 24, 13 medals of 264 bytes at 5312, 7 earned bytes at 8744, 7 settings at 8752,
    // difficulty at 8780, then 16 unread bytes.
    Bytes image(88008, 0);
    putU32(image, 0, 0xFEEDFACE);  // not read
    putU32(image, 4, uint32_t(currentIndex));
    auto slot = [](int k) { return size_t(8 + 8800 * k); };
    std::memcpy(image.data() + slot(0), "Ann", 4);
    putU32(image, slot(0) + 16, firstId);
    putU32(image, slot(0) + 24, 5000);            // score
    putU32(image, slot(0) + 24 + 5024, 9);        // largest multikill
    putU32(image, slot(0) + 5312, 3);             // first medal
    putU32(image, slot(0) + 5312 + 264 * 12, 4);  // last medal
    image[slot(0) + 8744] = 1;                    // first extra earned
    image[slot(0) + 8750] = 1;                    // last extra earned
    putU32(image, slot(0) + 8752 + 4 * 6, 1);     // last extra switched on
    putU32(image, slot(0) + 8780, 1);             // difficulty
    std::memset(image.data() + slot(0) + 8784, 0xAB, 16);  // not read
    // Slot 2's name fills its 16 bytes; the id follows without a zero between.
    std::memcpy(image.data() + slot(2), "ABCDEFGHIJKLMNOP", 16);
    putU32(image, slot(2) + 16, 0x22222222);
    putU32(image, slot(2) + 8780, 7);  // a difficulty no game has
    return image;
}

}  // namespace

// With no profiles file, all ten slots are free with id 0, slot 0 is current, and its empty name
// is logged.
TEST_F(ProfileManagerTest, FirstStartHasTenFreeSlots)
{
    ProfileManager manager;
    EXPECT_EQ(manager.countProfiles(), 0);
    EXPECT_EQ(manager.currentProfileIndex, 0);
    for (const ProfileData& profile : manager.profiles)
        EXPECT_EQ(profile.id, 0u);
    EXPECT_EQ(newLogLines(), std::vector<std::string>{kChanging + "'..."});
    EXPECT_EQ(std::filesystem::path(ProfileManager::getProfilePath()), dataFolder() / "QZ7.pro");
}

// Every byte of the 0xCC fill is overwritten, and the six free slots come out all zero, ids
// included.
TEST_F(ProfileManagerTest, TheImageHoldsTheCurrentIndexThenTenSlots)
{
    auto manager = managerWith(4, 3);
    manager->profiles[3].id = 0x01020304;
    Bytes image(ProfileManager::kImageBytes, 0xCC);
    manager->writeImage(image.data());
    ASSERT_EQ(image.size(), 90408u);
    EXPECT_EQ(i32At(image, 0), 3);
    EXPECT_TRUE(allZero(image, 4, 4));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(textAt(image, 8 + 9040 * k), std::string(1, char('A' + k)));
    EXPECT_EQ(u32At(image, 8 + 9040 * 3 + 256), 0x01020304u);
    EXPECT_TRUE(allZero(image, 8 + 9040 * 4, 9040 * 6)) << "free slots of a fresh start are all zero";
}

// The first manager saves its slots at the closing brace; the second loads them, keeping the
// current index and fields such as the score and the planet flag.
TEST_F(ProfileManagerTest, ProfilesAreSavedAtExitAndLoadedAtTheNextStart)
{
    {
        auto manager = managerWith(3, 1);
        manager->profiles[1].statistics.score = 4242;
        manager->profiles[2].bHasPlanetSave = true;
    }
    ProfileManager manager;
    EXPECT_EQ(names(manager), (std::vector<std::string>{"A", "B", "C", "", "", "", "", "", "", ""}));
    EXPECT_EQ(manager.currentProfileIndex, 1);
    EXPECT_EQ(manager.currentProfile().statistics.score, 4242);
    EXPECT_TRUE(manager.profiles[2].bHasPlanetSave);
}

// The first manager saves a file. The test then sets its current index to 10, one past slot 9, and
// saves it again under the same tag so it still verifies.
TEST_F(ProfileManagerTest, ACurrentIndexOutOfRangeIsReadAsTheFirstSlot)
{
    { managerWith(3, 2); }
    Bytes image(ProfileManager::kImageBytes);
    ASSERT_TRUE(loadCheckedFile(image.data(), uint32_t(image.size()), dataFolder().u16string(), u"QZ7.pro", u"3.79pid"));
    putU32(image, 0, 10);
    ASSERT_TRUE(saveCheckedFile(image.data(), uint32_t(image.size()), dataFolder().u16string(), u"QZ7.pro", u"3.79pid"));
    newLogLines();

    ProfileManager manager;
    EXPECT_EQ(manager.currentProfileIndex, 0);
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                 "ProfileManager::checkCurrentProfileIndex(): Current profile 10 is out of range; using 0.",
                                 kChanging + "A'..."}));
}

// Deleting slot 0 moves B up, so slot 1 is the first free slot. The added profile takes it,
// becomes current, calls the hook once, and has its 21-letter name cut to 16.
TEST_F(ProfileManagerTest, AddingTakesTheFirstFreeSlotAndCutsTheNameOnceCurrent)
{
    auto manager = managerWith(2, 0);
    int hookCalls = 0;
    manager->currentProfileChangedHook = [&hookCalls] { ++hookCalls; };
    manager->deleteProfile(0);  // slot 1 is free again
    manager->addProfile(u"ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(manager->currentProfileIndex, 1);
    EXPECT_EQ(manager->getProfileName(1), u"ABCDEFGHIJKLMNOP");
    EXPECT_NE(manager->profiles[1].id, 0u);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(newLogLines(), std::vector<std::string>{kChanging + "ABCDEFGHIJKLMNOP'..."});

    // Characters, not bytes: sixteen two-byte letters stay whole.
    manager->addProfile(std::u16string(20, u'\u00C9'));
    // É is two bytes in UTF-8, so sixteen of them fill 32 bytes of the name.
    std::string expected;
    for (int i = 0; i < 16; ++i)
        expected += "\xC3\x89";
    EXPECT_EQ(std::string(manager->profiles[2].name), expected);
    EXPECT_EQ(manager->countProfiles(), 3);
}

// With every slot named there is no free slot, so nothing changes and nothing is logged.
TEST_F(ProfileManagerTest, AddingToTenNamedSlotsDoesNothing)
{
    auto manager = managerWith(10, 7);
    const std::vector<std::string> before = names(*manager);
    manager->addProfile(u"Eleventh");
    EXPECT_EQ(names(*manager), before);
    EXPECT_EQ(manager->currentProfileIndex, 7);
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(ProfileManagerTest, DeletingClosesTheGapAndKeepsTheSamePlayerSelected)
{
    struct Case {
        const char* what;
        int count;
        int current;
        int deleted;
        std::string namesAfter;  // one letter per named slot
        int currentAfter;
    };
    // In each case the slots after the deleted one move down by one and slot 9 becomes free. The
    // current index follows the selected player when that player moved, and falls back to slot 0
    // when the last named profile was the current one.
    const Case cases[] = {
        {"the current first profile: the next one moves up and is current", 2, 0, 0, "B", 0},
        {"the current and last named profile: slot 0 becomes current", 4, 3, 3, "ABC", 0},
        {"a profile below the current one: the current one moves down with it", 4, 3, 1, "ACD", 2},
        {"a profile below the current one, at slot 0", 10, 9, 0, "BCDEFGHIJ", 8},
        {"a profile above the current one", 4, 1, 3, "ABC", 1},
        {"the current middle profile of ten: the next one moves in", 10, 4, 4, "ABCDFGHIJ", 4},
        {"slot 9 of ten", 10, 0, 9, "ABCDEFGHI", 0},
        {"a free slot", 3, 2, 6, "ABC", 2},
    };
    for (const Case& c : cases) {
        auto manager = managerWith(c.count, c.current);
        const std::string currentName = manager->profiles[c.current].name;
        // Noted so the check can show that, when all ten slots were named, slot 9 ends up with a
        // new id rather than a copy of the old one.
        const uint32_t lastId = manager->profiles[9].id;
        manager->deleteProfile(c.deleted);

        std::string namesAfter;
        for (const ProfileData& profile : manager->profiles)
            namesAfter += profile.name;
        EXPECT_EQ(namesAfter, c.namesAfter) << c.what;
        EXPECT_EQ(manager->countProfiles(), int(c.namesAfter.size())) << c.what;
        EXPECT_EQ(manager->currentProfileIndex, c.currentAfter) << c.what;
        // The same player should stay current only when another named profile was deleted;
        // deleting the current one or a free slot leaves nothing here to compare.
        if (c.deleted != c.current && c.deleted < c.count) {
            EXPECT_EQ(std::string(manager->currentProfile().name), currentName) << c.what;
        }
        EXPECT_TRUE(manager->profiles[9].isFree()) << c.what;
        if (c.count == 10) {
            EXPECT_NE(manager->profiles[9].id, lastId) << c.what << ": slot 9 is a fresh profile";
        }
        EXPECT_TRUE(newLogLines().empty()) << c.what << ": deleting applies no profile";
    }
}

// With no profiles file of ours, the older file in the 3.72pid folder is read and each old slot
// becomes a current record. Fields the old layout lacks, such as the save flags, saved score and
// weapon level, come out cleared.
TEST_F(ProfileManagerTest, AnOlderProfilesFileIsUpgradedWhenOursIsMissing)
{
    storeOldImage("3.72pid", u"3.72pid", oldImage(2, 0x11111111));
    ProfileManager manager;

    EXPECT_EQ(manager.countProfiles(), 2);
    EXPECT_EQ(manager.currentProfileIndex, 2);
    const ProfileData& ann = manager.profiles[0];
    EXPECT_EQ(ann.getName(), u"Ann");
    EXPECT_EQ(ann.id, 0x11111111u);
    EXPECT_EQ(ann.statistics.score, 5000);
    EXPECT_EQ(ann.statistics.largestMultikill, 9);
    EXPECT_EQ(ann.medalCount[0], 3);
    EXPECT_EQ(ann.medalCount[12], 4);
    EXPECT_TRUE(ann.bUnlocked[0]);
    EXPECT_FALSE(ann.bUnlocked[1]);
    EXPECT_TRUE(ann.bUnlocked[6]);
    EXPECT_EQ(ann.unlockableSetting[6], 1);
    EXPECT_EQ(ann.difficulty, 1);
    EXPECT_FALSE(ann.bHasWaveSave);
    EXPECT_EQ(ann.savedScore, 0);
    EXPECT_EQ(ann.lastWeaponLevel, 0);

    // A name that fills its old 16-byte field decodes to its 16 bytes.
    EXPECT_EQ(manager.profiles[2].getName(), u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(manager.profiles[2].id, 0x22222222u);
    // Difficulty 7 is out of range and is read as 0; checkDifficulty logs that before the upgrade
    // writes its own line.
    EXPECT_EQ(manager.profiles[2].difficulty, 0);
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                 "ProfileData::checkDifficulty(): Difficulty 7 is out of range; using 0.", kUpgraded,
                                 kChanging + "ABCDEFGHIJKLMNOP'..."}));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "QZ7.pro")) << "the upgrade is saved at the next save";
}

// The first manager saves the upgraded slots to our file when it is destroyed, so the second start
// reads our file and logs no upgrade.
TEST_F(ProfileManagerTest, TheUpgradeReachesOurFileAndIsNotRepeated)
{
    storeOldImage("3.78pid", u"3.78pid", oldImage(0, 0x11111111));
    {
        ProfileManager manager;
        manager.addProfile(u"New");
    }
    newLogLines();
    ProfileManager manager;
    EXPECT_EQ(manager.getProfileName(0), u"Ann");
    EXPECT_EQ(manager.getProfileName(1), u"New");
    EXPECT_EQ(manager.currentProfileIndex, 1);
    EXPECT_EQ(newLogLines(), std::vector<std::string>{kChanging + "New'..."});
}

TEST_F(ProfileManagerTest, TheNewestOlderFileThatVerifiesIsTheOneUpgraded)
{
    storeOldImage("3.60pid", u"3.60pid", oldImage(0, 0x60606060));
    storeOldImage("3.76pid", u"3.79pid", oldImage(0, 0x76767676));  // wrongly tagged: skipped
    storeOldImage("3.72pid", u"3.72pid", oldImage(0, 0x72727272));
    ProfileManager manager;
    // Of the folders whose files verify, 3.72pid is chosen over 3.60pid.
    EXPECT_EQ(manager.profiles[0].id, 0x72727272u);

    // Cut short, an older file does not verify either; nothing is upgraded then.
    std::filesystem::remove_all(versionFolder("3.72pid"));
    std::filesystem::remove_all(versionFolder("3.60pid"));
    Bytes cut = oldImage(0, 0x11111111);
    // 88000 bytes where 88008 are needed; with no other older file left, the manager starts as it
    // would the first time.
    cut.resize(cut.size() - 8);
    storeOldImage("3.78pid", u"3.78pid", cut);
    newLogLines();
    ProfileManager fresh;
    EXPECT_EQ(fresh.countProfiles(), 0);
    EXPECT_EQ(newLogLines(), std::vector<std::string>{kChanging + "'..."});
}

// The upgrade can be called directly on an image, and an index of -3 is out of range just as 10
// is, so slot 0 is used.
TEST_F(ProfileManagerTest, AnOlderCurrentIndexOutOfRangeIsReadAsTheFirstSlot)
{
    ProfileManager manager;
    newLogLines();
    Bytes image = oldImage(-3, 1);
    manager.upgradeFrom360_378toCurrent(image.data());
    EXPECT_EQ(manager.currentProfileIndex, 0);
    EXPECT_EQ(newLogLines().front(),
              "ProfileManager::checkCurrentProfileIndex(): Current profile -3 is out of range; using 0.");
}
