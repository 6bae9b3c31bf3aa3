/*
 * Checks how a profile stores a saved game in its wave and planet slots: each file lies in the
 * data folder, is named after the slot's letter and the profile id in eight hex digits, and holds
 * a 16-byte salted digest followed by the packet's used bytes. The fixture fixes the id so both
 * paths are known, and offers helpers that build packets, write hand-made files, list the folder
 * and build the log line of a refused file. Loads are judged by the log lines, the slot flags and
 * the file a refused load keeps aside. A failing write is run in a child process under a file-size
 * limit.
 */
#include "app/ProfileData.h"

#include "RecordFixture.h"
#include "core/KeptAsideFiles.h"
#include "core/Packet.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Reads two hex digits at a time, and a trailing odd digit is dropped because the loop needs both
// characters of a pair; for example "abc" gives the single byte 0xab.
Bytes bytesFromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Copies every byte as it is, so zero bytes inside a digest stay in the string and count in
// comparisons.
std::string asString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// MD5 of E9 C3 17 5A (the salt, little-endian) followed by the payload,
// computed outside the game.
const Bytes kDigestOfSaltAlone = bytesFromHex("6a659fe45b89cae99e2b7d4f38a37cbc");
const Bytes kDigestOfSaltAndAbc = bytesFromHex("21075f9f9c034bbfa76ebd02da23bfef");
const Bytes kDigestOfSaltAnd0To7 = bytesFromHex("14dcd57a562abcd0746f283a4a313080");

class ProfileDataSavegameTest : public RecordFixture {
protected:
    // The fixed id gives the file names their suffixes: 0x00ABCDEF is written as the eight
    // lowercase digits 00abcdef after the slot's letter.
    ProfileDataSavegameTest() { profile.id = 0x00ABCDEF; }

    std::filesystem::path waveFile() const { return dataFolder() / "QZ7.pro.W00abcdef"; }
    std::filesystem::path planetFile() const { return dataFolder() / "QZ7.pro.P00abcdef"; }

    // A writing packet holding the bytes 0 to 7.
    static std::unique_ptr<Packet> packetOf0To7()
    {
        auto packet = std::make_unique<Packet>();
        // Written as two raw words, these come out as the bytes 00 to 07 in order, as the file
        // check in ASaveIsTheSaltedDigestFollowedByThePayload shows.
        uint32_t low = 0x03020100;
        uint32_t high = 0x07060504;
        packet->doRaw(low);
        packet->doRaw(high);
        return packet;
    }

    // Sorted so the comparison does not depend on the order in which the directory happens to be
    // listed.
    std::vector<std::string> filesInDataFolder() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Sets both flags because a load gives nothing while its slot's flag is clear, so a hand-made
    // file would otherwise never be read.
    void writeSave(const std::filesystem::path& file, const Bytes& digest, const std::string& payload)
    {
        writeFileBytes(file, asString(digest) + payload);
        profile.bHasWaveSave = true;
        profile.bHasPlanetSave = true;
    }

    // The aside path is taken from keptAsideFiles() rather than predicted, and the rest of the
    // line is fixed text around the wave file's path.
    std::string keptAsideLine(const std::string& reason, const std::filesystem::path& aside) const
    {
        return "keepRefusedFileAside(): '" + waveFile().string() + "' was refused (" + reason + "); kept aside as '" +
               aside.string() + "'.";
    }

    // Only the used length bounds the payload, not the size of the packet's buffer.
    static std::string payloadOf(const Packet& packet)
    {
        return std::string(reinterpret_cast<const char*>(packet.data()), size_t(packet.usedLength()));
    }

    ProfileData profile;
};

// A load that opens a file logs kLoading first, then kDone or one refusal: kInvalid for a size no
// save can have, kCorrupted for a digest that does not match the contents.
const std::string kLoading = "ProfileData::loadSavegamePacket(): Found saved game. Loading...";
const std::string kDone = "ProfileData::loadSavegamePacket(): Done.";
const std::string kInvalid = "ProfileData::loadSavegamePacket(): Invalid saved game. Discarding.";
const std::string kCorrupted = "ProfileData::loadSavegamePacket(): Corrupted saved game. Discarding.";

}  // namespace

// Slot 0 takes the letter W and slot 1 the letter P; the id is padded to eight digits, so id 0
// gives W00000000.
TEST_F(ProfileDataSavegameTest, FilesLieBesideTheProfilesFileNamedAfterSlotAndId)
{
    EXPECT_EQ(std::filesystem::path(profile.getSavegameFile(ProfileData::SAVEGAME_WAVE)), waveFile());
    EXPECT_EQ(std::filesystem::path(profile.getSavegameFile(ProfileData::SAVEGAME_PLANET)), planetFile());
    profile.id = 0xFEDCBA98;
    EXPECT_EQ(std::filesystem::path(profile.getSavegameFile(1)), dataFolder() / "QZ7.pro.Pfedcba98");
    profile.id = 0;
    EXPECT_EQ(std::filesystem::path(profile.getSavegameFile(0)), dataFolder() / "QZ7.pro.W00000000");
}

// Any slot other than 0 or 1 ends the process with code 255, and saving to slot -1 dies inside
// getSavegameFile.
TEST_F(ProfileDataSavegameTest, ASlotOtherThanWaveOrPlanetIsAFatalError)
{
    EXPECT_EXIT(profile.getSavegameFile(2), testing::ExitedWithCode(255), "Should not be here\\.");
    EXPECT_EXIT(profile.saveSavegamePacket(-1, Packet()), testing::ExitedWithCode(255), "ProfileData::getSavegameFile");
}

// The file is 16 digest bytes then 8 payload bytes, 24 in all, and only the slot that was saved
// gets its flag. The packet loaded back is a reading packet with the standard flags, placed at its
// start.
TEST_F(ProfileDataSavegameTest, ASaveIsTheSaltedDigestFollowedByThePayload)
{
    profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, *packetOf0To7());
    EXPECT_TRUE(profile.bHasWaveSave);
    EXPECT_FALSE(profile.bHasPlanetSave);
    EXPECT_EQ(readFileBytes(waveFile()), asString(kDigestOfSaltAnd0To7) + std::string("\0\1\2\3\4\5\6\7", 8));
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"QZ7.pro.W00abcdef"});

    std::unique_ptr<Packet> loaded = profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->bWriting);
    EXPECT_EQ(loaded->packetFlags, Packet::kStandardFlags);
    EXPECT_EQ(payloadOf(*loaded), std::string("\0\1\2\3\4\5\6\7", 8));
    uint32_t low = 0;
    loaded->doRaw(low);
    EXPECT_EQ(low, 0x03020100u) << "the packet reads from its start";
    EXPECT_TRUE(profile.bHasWaveSave) << "loading keeps the flag";
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{kLoading, kDone}));
}

// The read cursor does not decide the length: all 3 stored bytes are written even after a read has
// moved it.
TEST_F(ProfileDataSavegameTest, APacketAlreadyReadingIsSavedWithItsStoredSize)
{
    std::unique_ptr<Packet> reading = Packet::fromBytes(reinterpret_cast<const uint8_t*>("abc"), 3);
    uint32_t skipped = 0;
    reading->doUInt(skipped);  // the cursor moves; the stored size stays 3
    profile.saveSavegamePacket(ProfileData::SAVEGAME_PLANET, *reading);
    EXPECT_TRUE(profile.bHasPlanetSave);
    EXPECT_EQ(readFileBytes(planetFile()), asString(kDigestOfSaltAndAbc) + "abc");
}

// A 16-byte file whose digest covers the salt alone is valid, and it gives a packet with 0 used
// bytes that is already at its end.
TEST_F(ProfileDataSavegameTest, ADigestOfTheSaltAloneGivesAnEmptyPacket)
{
    writeSave(waveFile(), kDigestOfSaltAlone, "");
    std::unique_ptr<Packet> loaded = profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->usedLength(), 0);
    EXPECT_TRUE(loaded->atEnd());
}

// With the wave flag clear the file is not looked at; with the planet flag set but no planet file,
// the load gives nothing as well. Neither case writes a log line, unlike a refused file.
TEST_F(ProfileDataSavegameTest, AClearFlagOrAMissingFileGivesNothingSilently)
{
    writeSave(waveFile(), kDigestOfSaltAndAbc, "abc");
    profile.bHasWaveSave = false;
    EXPECT_EQ(profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE), nullptr);
    profile.bHasPlanetSave = true;
    EXPECT_EQ(profile.loadSavegamePacket(ProfileData::SAVEGAME_PLANET), nullptr);
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(ProfileDataSavegameTest, EveryDamagedFileIsRefusedWithItsLogLine)
{
    struct Case {
        const char* what;
        std::string file;
        std::string logLine;
    };
    const std::string good = asString(kDigestOfSaltAndAbc) + "abc";
    // Files of 0 and 15 bytes are shorter than the 16-byte digest and so are invalid; files of 18
    // and 20 bytes pass the size check but fail the digest, as does the right-sized file whose
    // digest belongs to another payload.
    std::vector<Case> cases = {
        {"empty", "", kInvalid},
        {"shorter than the digest", good.substr(0, 15), kInvalid},
        {"payload cut short", good.substr(0, 18), kCorrupted},
        {"one more payload byte", good + "d", kCorrupted},
        {"another profile's save", asString(kDigestOfSaltAnd0To7) + "abc", kCorrupted},
    };
    // Flips the lowest bit of each of the 19 bytes in turn, which gives 16 cases with a changed
    // digest byte and 3 with a changed payload byte.
    for (size_t i = 0; i < good.size(); ++i) {
        std::string damaged = good;
        damaged[i] = char(damaged[i] ^ 0x01);
        cases.push_back({i < 16 ? "a digest byte changed" : "a payload byte changed", damaged, kCorrupted});
    }
    // Cleared first so that each case finds exactly one file kept aside, its own.
    forgetKeptAsideFiles();
    for (const Case& c : cases) {
        writeFileBytes(waveFile(), c.file);
        profile.bHasWaveSave = true;
        EXPECT_EQ(profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE), nullptr) << c.what;
        // Refused, the file is kept aside whole rather than left for the next save to replace.
        ASSERT_EQ(keptAsideFiles().size(), 1u) << c.what;
        const std::filesystem::path aside(keptAsideFiles()[0].asidePath);
        forgetKeptAsideFiles();
        const std::string reason =
            c.logLine == kInvalid ? "it has a size no saved game has" : "its digest does not match its contents";
        EXPECT_EQ(newLogLines(), (std::vector<std::string>{kLoading, c.logLine, keptAsideLine(reason, aside)}))
            << c.what;
        // A refusal leaves the flag set; only the file is moved out of the way.
        EXPECT_TRUE(profile.bHasWaveSave) << c.what;
        EXPECT_FALSE(std::filesystem::exists(waveFile())) << c.what;
        EXPECT_EQ(readFileBytes(aside), c.file) << c.what;
        // Removed so that later cases and the folder listings of other tests see no aside files.
        std::filesystem::remove(aside);
    }
}

// kMaxSavegameBytes is the 16 digest bytes plus one full packet. A file one byte longer is refused
// on its size alone and kept aside at its full length.
TEST_F(ProfileDataSavegameTest, AFileLargerThanAnySaveIsRefusedUnread)
{
    // A sparse file one byte past the largest save a packet can make.
    const uint64_t largest = 16 + uint64_t(Packet::kDefaultCapacity);
    EXPECT_EQ(ProfileData::kMaxSavegameBytes, largest);
    {
        // The temporary stream closes at the end of this statement, before resize_file extends the
        // file with zeros.
        std::ofstream(waveFile(), std::ios::binary) << asString(kDigestOfSaltAndAbc);
    }
    std::filesystem::resize_file(waveFile(), largest + 1);
    profile.bHasWaveSave = true;
    forgetKeptAsideFiles();
    EXPECT_EQ(profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE), nullptr);
    ASSERT_EQ(keptAsideFiles().size(), 1u);
    const std::filesystem::path aside(keptAsideFiles()[0].asidePath);
    forgetKeptAsideFiles();
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{kLoading, kInvalid,
                                                       keptAsideLine("it has a size no saved game has", aside)}));
    EXPECT_EQ(std::filesystem::file_size(aside), largest + 1);

    // The largest real save still loads.
    Packet full;
    // kDefaultCapacity / 4 words of 4 bytes fill the packet exactly, so the saved file is exactly
    // the limit and must still load.
    for (int32_t i = 0; i < Packet::kDefaultCapacity / 4; ++i) {
        uint32_t word = uint32_t(i);
        full.doRaw(word);
    }
    ASSERT_FALSE(full.hasError());
    profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, full);
    EXPECT_EQ(std::filesystem::file_size(waveFile()), largest);
    std::unique_ptr<Packet> loaded = profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->usedLength(), Packet::kDefaultCapacity);
}

// Each slot has its own file, so saving the wave slot after the planet slot leaves the planet
// payload as it was.
TEST_F(ProfileDataSavegameTest, BothSlotsAreKeptApart)
{
    profile.saveSavegamePacket(ProfileData::SAVEGAME_PLANET, *Packet::fromBytes(reinterpret_cast<const uint8_t*>("abc"), 3));
    profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, *packetOf0To7());
    std::unique_ptr<Packet> wave = profile.loadSavegamePacket(ProfileData::SAVEGAME_WAVE);
    std::unique_ptr<Packet> planet = profile.loadSavegamePacket(ProfileData::SAVEGAME_PLANET);
    ASSERT_TRUE(wave);
    ASSERT_TRUE(planet);
    EXPECT_EQ(payloadOf(*wave), std::string("\0\1\2\3\4\5\6\7", 8));
    EXPECT_EQ(payloadOf(*planet), "abc");
}

// The old wave save is on disk while its flag is clear, and a failed write must leave both of them
// as they were.
TEST_F(ProfileDataSavegameTest, AFailedWriteKeepsTheOldSaveAndTheFlag)
{
    writeSave(waveFile(), kDigestOfSaltAndAbc, "abc");
    profile.bHasWaveSave = false;
    const std::string before = readFileBytes(waveFile());

    // The file-size limit makes the write fail half way, whoever runs the test.
    int status = statusOfChild([this] {
        // SIGXFSZ would kill the child when the file passes the limit; ignored, the write returns
        // an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // A 1024-byte limit is below the 16 + 4096 * 4 = 16400 bytes this save needs, so the write
        // stops part way.
        rlimit limit = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        Packet large;
        for (int i = 0; i < 4096; ++i) {
            uint32_t word = 0xDEADBEEF;
            large.doRaw(word);
        }
        profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, large);
        // The exit code carries the flag back to the parent: 0 means it stayed clear.
        _exit(profile.bHasWaveSave ? 1 : 0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the flag was set for a save that failed";

    // The old bytes are untouched and no other file remains in the folder after the failed write.
    EXPECT_EQ(readFileBytes(waveFile()), before);
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"QZ7.pro.W00abcdef"}) << "no temporary file is left";
    EXPECT_EQ(newLogLines(), std::vector<std::string>{"ProfileData::saveSavegamePacket(): Could not write '" +
                                                      waveFile().string() + "'."});
}

// A directory at the save's path keeps the written file from taking that name. The flag stays
// clear, the directory stays, and no other file is left.
TEST_F(ProfileDataSavegameTest, ASaveThatCannotTakeItsNameLeavesTheFlagAsItWas)
{
    std::filesystem::create_directories(waveFile());  // a folder stands where the file would go
    profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, *packetOf0To7());
    EXPECT_FALSE(profile.bHasWaveSave);
    EXPECT_TRUE(std::filesystem::is_directory(waveFile()));
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"QZ7.pro.W00abcdef"}) << "no temporary file is left";
}
