// A damaged or unreadable file of the player's, met by the game's own record
// managers: it is kept aside byte for byte under a name that says so, one log
// line tells which, why and where, older profiles stand in for lost ones, and
// the next save writes a file that loads again.

#include "app/GameConfiguration.h"
#include "app/ProfileData.h"
#include "app/ProfileManager.h"

#include "RecordFixture.h"
#include "core/CheckedFile.h"
#include "core/KeptAsideFiles.h"
#include "core/Packet.h"
#include "support/FileDamage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kFolderReason = "it is a folder, not a file";
const std::string kDamagedReason = "it is damaged or cut short";

class KeptAsideRecordsTest : public RecordFixture {
protected:
    KeptAsideRecordsTest() { forgetKeptAsideFiles(); }
    ~KeptAsideRecordsTest() override { forgetKeptAsideFiles(); }

    // The file has been moved aside, whole, to one name that says so; the
    // log's new lines are logLines with the kept-aside line at keptLineAt, and
    // the start-up notice will list it. The aside file is removed afterwards,
    // so that each case finds its own.
    void expectKeptAside(const Damage& damage, const fs::path& file, const std::string& damagedBytes,
                         const std::string& reason, const std::vector<std::string>& logLines, size_t keptLineAt)
    {
        SCOPED_TRACE(damage.what);
        EXPECT_FALSE(fs::exists(file)) << "the damaged file is still in its place";
        std::vector<fs::path> aside;
        const std::regex asideName(std::regex_replace(file.filename().string(), std::regex("\\."), "\\.") +
                                   "\\.damaged-[0-9]{8}-[0-9]{6}");
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (std::regex_match(entry.path().filename().string(), asideName))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        if (damage.bFolder) {
            EXPECT_TRUE(fs::is_directory(aside[0]));
            EXPECT_EQ(readFileBytes(aside[0] / "inside"), damagedBytes);
        } else {
            EXPECT_TRUE(fs::is_regular_file(aside[0]));
            EXPECT_EQ(readFileBytes(aside[0]), damagedBytes);
        }
        const std::string keptLine = "keepRefusedFileAside(): '" + file.string() + "' was refused (" + reason +
                                     "); kept aside as '" + aside[0].string() + "'.";
        std::vector<std::string> expected = logLines;
        expected.insert(expected.begin() + std::ptrdiff_t(keptLineAt), keptLine);
        EXPECT_EQ(newLogLines(), expected);
        ASSERT_EQ(keptAsideFiles().size(), 1u);
        EXPECT_EQ(fs::path(keptAsideFiles()[0].asidePath), aside[0]);
        forgetKeptAsideFiles();
        fs::remove_all(aside[0]);
    }

    fs::path configurationFile() const { return dataFolder() / "QZ7.hst"; }
    fs::path profilesFile() const { return dataFolder() / "QZ7.pro"; }

    // The record of a file that verifies; empty when it does not.
    Bytes verifiedRecord(const fs::path& file, uint32_t size)
    {
        Bytes record(size);
        if (!loadCheckedFile(record.data(), size, dataFolder().u16string(), file.filename().u16string(), u"3.79pid"))
            record.clear();
        return record;
    }

    // A profiles file of the version before, with "Ann" in its first slot.
    void storeOlderProfiles()
    {
        Bytes image(ProfileManager::kOldImageBytes, 0);
        std::memcpy(image.data() + 8, "Ann", 4);
        fs::create_directories(versionFolder("3.78pid"));
        ASSERT_TRUE(saveCheckedFile(image.data(), uint32_t(image.size()), versionFolder("3.78pid").u16string(),
                                    u"QZ7.pro", u"3.78pid"));
    }
};

// The header of a checked file is 68 bytes; its compressed record follows.
constexpr size_t kCheckedRecordAt = 68;

}  // namespace

// Each case damages the good file the case before saved as it ended.
TEST_F(KeptAsideRecordsTest, ADamagedConfigurationIsKeptAsideAndTheNextSaveIsGood)
{
    {
        GameConfiguration configuration(wallClock());
        configuration.maxFps = 60;
    }
    for (const Damage& damage : damages()) {
        const std::string damaged = damageFile(damage, configurationFile(), kCheckedRecordAt);
        newLogLines();
        {
            GameConfiguration configuration(wallClock());
            EXPECT_EQ(configuration.maxFps, 100) << damage.what << ": the defaults stand";
            expectKeptAside(damage, configurationFile(), damaged, damage.bFolder ? kFolderReason : kDamagedReason,
                            {}, 0);
            configuration.maxFps = 75;
        }  // saved as the game saves it at exit
        const Bytes saved = verifiedRecord(configurationFile(), GameConfiguration::kRecordBytes);
        ASSERT_FALSE(saved.empty()) << damage.what;
        EXPECT_EQ(i32At(saved, 3052), 75) << damage.what << ": the frame rate saved";
    }
}

TEST_F(KeptAsideRecordsTest, DamagedProfilesAreKeptAsideAndTheOlderVersionsProfilesComeBack)
{
    {
        ProfileManager manager;
        manager.addProfile(u"Zed");
    }
    for (bool bOlderProfiles : {false, true}) {
        if (bOlderProfiles)
            storeOlderProfiles();
        for (const Damage& damage : damages()) {
            SCOPED_TRACE(bOlderProfiles ? "older profiles on disk" : "no older profiles");
            const std::string damaged = damageFile(damage, profilesFile(), kCheckedRecordAt);
            newLogLines();
            {
                ProfileManager manager;
                std::vector<std::string> lines;
                if (bOlderProfiles)
                    lines.push_back("ProfileManager::upgradeFrom360_378toCurrent(): Upgrade successful.");
                lines.push_back("ProfileManager::onCurrentProfileChanged(): Changing profile to '" +
                                std::string(bOlderProfiles ? "Ann" : "") + "'...");
                expectKeptAside(damage, profilesFile(), damaged, damage.bFolder ? kFolderReason : kDamagedReason,
                                lines, 0);
                EXPECT_EQ(manager.getProfileName(0), bOlderProfiles ? u"Ann" : u"") << damage.what;
                EXPECT_EQ(manager.countProfiles(), bOlderProfiles ? 1 : 0) << damage.what;
                manager.addProfile(u"New");
            }  // saved as the game saves it at exit
            const Bytes saved = verifiedRecord(profilesFile(), ProfileManager::kImageBytes);
            ASSERT_FALSE(saved.empty()) << damage.what;
            const size_t newSlot = bOlderProfiles ? 1 : 0;
            EXPECT_EQ(textAt(saved, 8 + ProfileData::kRecordBytes * newSlot), "New") << damage.what;
        }
    }
}

TEST_F(KeptAsideRecordsTest, ADamagedSaveGameIsKeptAsideAndTheNextSaveLoads)
{
    ProfileData profile;
    const fs::path saveFile = profile.getSavegameFile(ProfileData::SAVEGAME_WAVE);
    Packet game;
    for (uint32_t word : {11u, 22u, 33u, 44u})
        game.doRaw(word);
    const std::string loading = "ProfileData::loadSavegamePacket(): Found saved game. Loading...";
    for (const Damage& damage : damages()) {
        profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, game);
        ASSERT_TRUE(profile.bHasWaveSave);
        const std::string damaged = damageFile(damage, saveFile, ProfileData::kSavegameDigestBytes);
        newLogLines();

        EXPECT_EQ(profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE), nullptr) << damage.what;
        const bool bWrongSize = damage.bFolder || damaged.size() < ProfileData::kSavegameDigestBytes;
        const std::string reason = damage.bFolder ? kFolderReason
                                   : bWrongSize   ? "it has a size no saved game has"
                                                  : "its digest does not match its contents";
        const std::string fault = bWrongSize ? "ProfileData::loadSavegamePacket(): Invalid saved game. Discarding."
                                             : "ProfileData::loadSavegamePacket(): Corrupted saved game. Discarding.";
        expectKeptAside(damage, saveFile, damaged, reason, {loading, fault}, 2);

        profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, game);
        std::unique_ptr<Packet> loaded = profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE);
        ASSERT_TRUE(loaded) << damage.what;
        EXPECT_EQ(loaded->usedLength(), game.usedLength()) << damage.what;
        fs::remove(saveFile);
        newLogLines();
    }
}
