/*
 * Checks the fixed 9040-byte record a profile is stored as in the profiles file: where each field
 * lies, that a record read back writes the same bytes, what a fresh or reset profile holds, and
 * how readRecord handles a name with no terminator and a difficulty out of range. recordOf fills
 * the buffer with 0xCC before writing, so any byte the writer skipped would show as 0xCC rather
 * than zero. The last test checks that an extra's setting counts only in a local game.
 */
#include "app/ProfileData.h"

#include "RecordFixture.h"
#include "core/GlobalRandom.h"
#include "net/NetRole.h"
#include "support/HostWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ProfileDataTest : public RecordFixture {
protected:
    static Bytes recordOf(const ProfileData& profile)
    {
        Bytes record(ProfileData::kRecordBytes, 0xCC);
        profile.writeRecord(record.data());
        return record;
    }
};

// Each field gets a value distinct from the others and from zero, so a field written at the wrong
// offset is caught.
ProfileData numberedProfile()
{
    ProfileData profile;
    std::strcpy(profile.name, "Orla");
    profile.id = 0xA1B2C3D4;
    profile.statistics.score = 123456;
    profile.statistics.largestMultikill = 17;
    for (int i = 0; i < ProfileData::kMedalCount; ++i)
        profile.medalCount[i] = 100 + i;
    for (int i = 0; i < ProfileData::kUnlockableCount; ++i) {
        // Even-numbered extras are earned and the settings cycle through 0, 1 and 2, so
        // neighbouring entries differ.
        profile.bUnlocked[i] = i % 2 == 0;
        profile.unlockableSetting[i] = i % 3;
    }
    profile.difficulty = 2;
    profile.bHasWaveSave = true;
    profile.bHasPlanetSave = false;
    profile.savedScore = 98765;
    profile.lastWeaponLevel = 4;
    return profile;
}

}  // namespace

TEST_F(ProfileDataTest, EachFieldLiesWhereTheProfilesFileKeepsIt)
{
    const ProfileData profile = numberedProfile();
    const Bytes record = recordOf(profile);
    // The layout: name in 256 bytes, id at 256, 4 zero bytes, statistics from 264, 13 medals of
    // 264 bytes from 5552, 7 earned bytes from 8984 with a zero pad byte at 8991, 7 settings from
    // 8992, difficulty at 9020, the two save flags at 9024 and 9025, saved score at 9028, weapon
    // level at 9032, then 4 zero bytes up to 9040.
    ASSERT_EQ(record.size(), 9040u);

    EXPECT_EQ(textAt(record, 0), "Orla");
    EXPECT_TRUE(allZero(record, 5, 251));
    EXPECT_EQ(u32At(record, 256), 0xA1B2C3D4u);
    EXPECT_TRUE(allZero(record, 260, 4));
    EXPECT_EQ(i32At(record, 264), 123456) << "statistics start with the score";
    EXPECT_EQ(i32At(record, 264 + 5024), 17) << "and end with the largest multikill";
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(i32At(record, 5552 + 264 * i), 100 + i) << "medal " << i;
        EXPECT_TRUE(allZero(record, 5552 + 264 * i + 4, 260)) << "medal " << i;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(record[8984 + i], i % 2 == 0 ? 1 : 0) << "extra " << i << " earned";
        EXPECT_EQ(i32At(record, 8992 + 4 * i), i % 3) << "extra " << i << " switched";
    }
    EXPECT_EQ(record[8991], 0);
    EXPECT_EQ(i32At(record, 9020), 2);
    EXPECT_EQ(record[9024], 1);
    EXPECT_EQ(record[9025], 0);
    EXPECT_TRUE(allZero(record, 9026, 2));
    EXPECT_EQ(i32At(record, 9028), 98765);
    EXPECT_EQ(i32At(record, 9032), 4);
    EXPECT_TRUE(allZero(record, 9036, 4));

    // Reading the record and writing it again gives the same 9040 bytes, so no field is lost on
    // the way.
    ProfileData readBack;
    readBack.readRecord(record.data());
    EXPECT_EQ(recordOf(readBack), record);
    EXPECT_EQ(readBack.getName(), u"Orla");
}

TEST_F(ProfileDataTest, AFreshProfileHasANewIdAndNothingElse)
{
    // With the seed at 1 a new profile's id is fixed, and its record is zero everywhere except the
    // id.
    randomSeed = 1;
    ProfileData profile;
    // Two steps of x * 214013 + 2531011 from 1.
    EXPECT_EQ(profile.id, 0xC8230029u);
    EXPECT_TRUE(profile.isFree());
    Bytes expected(ProfileData::kRecordBytes, 0);
    putU32(expected, 256, 0xC8230029u);
    EXPECT_EQ(recordOf(profile), expected);

    ProfileData used = numberedProfile();
    // reset() clears the fields checked here and draws a new id.
    used.reset();
    EXPECT_NE(used.id, 0xA1B2C3D4u);
    EXPECT_TRUE(used.isFree());
    EXPECT_EQ(used.statistics, GameStatistics());
    EXPECT_EQ(used.difficulty, 0);
    EXPECT_FALSE(used.bHasWaveSave);
    EXPECT_EQ(used.savedScore, 0);
    EXPECT_EQ(used.lastWeaponLevel, 0);
    EXPECT_EQ(used.medalCount[12], 0);
    EXPECT_EQ(used.unlockableSetting[2], 0);
    EXPECT_FALSE(used.bUnlocked[0]);
}

TEST_F(ProfileDataTest, ANameThatFillsItsFieldIsReadWithinTheField)
{
    Bytes record(ProfileData::kRecordBytes, 0);
    // A name with no zero in its 256 bytes is cut at the field's end, so the id bytes that follow
    // are not read into it.
    std::memset(record.data(), 'n', 256);  // no terminator
    putU32(record, 256, 0x7E7E7E7E);       // the bytes after the field are not text
    ProfileData profile;
    profile.readRecord(record.data());
    EXPECT_EQ(profile.getName(), std::u16string(256, u'n'));
}

TEST_F(ProfileDataTest, ADifficultyOutOfRangeIsReadAsTheFirst)
{
    // 3 is one past the last difficulty, since 2 is accepted below. Each bad value is replaced by
    // 0 with one log line, and a good value logs nothing.
    for (int32_t stored : {3, -1, 0x7FFFFFFF}) {
        Bytes record = recordOf(numberedProfile());
        putU32(record, 9020, uint32_t(stored));
        ProfileData profile;
        profile.readRecord(record.data());
        EXPECT_EQ(profile.difficulty, 0);
        EXPECT_EQ(newLogLines(), std::vector<std::string>{"ProfileData::checkDifficulty(): Difficulty " +
                                                           std::to_string(stored) + " is out of range; using 0."});
    }
    Bytes record = recordOf(numberedProfile());
    ProfileData profile;
    profile.readRecord(record.data());
    EXPECT_EQ(profile.difficulty, 2);
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(ProfileDataTest, ExtrasCountOnlyInALocalGame)
{
    // The network's THEROLE decides what kind of game this is; with no role set, a switched-on
    // extra still counts as off.
    HostWorld world;
    ProfileData profile;
    profile.unlockableSetting[6] = 1;
    EXPECT_FALSE(profile.isLocalFlagSet(6)) << "no role";

    NetRole local(NetRole::GAME_LOCAL, true, kTestGameId, 3.79, u"Bo", 0.05);
    NetRole lan(NetRole::GAME_LAN, true, kTestGameId, 3.79, u"Bo", 0.05);
    world.network.THEROLE = &local;
    EXPECT_TRUE(profile.isLocalFlagSet(6));
    EXPECT_FALSE(profile.isLocalFlagSet(5)) << "switched off";
    world.network.THEROLE = &lan;
    EXPECT_FALSE(profile.isLocalFlagSet(6)) << "a network game";
    // Cleared so the network is not left pointing at role objects that live only on this test's
    // stack.
    world.network.THEROLE = nullptr;
}
