/*
 * Pins the configuration record's byte layout. It checks the defaults at their offsets and that
 * every field is written and read back. It checks saving at destruction and loading at
 * construction through the checked-file layer, and the rejection of files that fail to verify or
 * have the wrong size. It also covers range checks on read and their log lines, the installation
 * id, play-time accounting and key unbinding. Tests set the fixture clock and the random seed
 * before building a configuration, because construction reads both.
 */
#include "app/GameConfiguration.h"

#include "RecordFixture.h"
#include "core/CheckedFile.h"
#include "core/GlobalRandom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class GameConfigurationTest : public RecordFixture {
protected:
    std::unique_ptr<GameConfiguration> makeConfiguration()
    {
        // Construction loads the stored file when it verifies, so a later configuration in the
        // same test carries what an earlier one saved.
        return std::make_unique<GameConfiguration>(wallClock());
    }

    static Bytes recordOf(const GameConfiguration& configuration)
    {
        // Pre-filling with 0xCC shows that writeRecord sets every byte, padding included; a
        // skipped byte would keep 0xCC and fail the zero checks.
        Bytes record(GameConfiguration::kRecordBytes, 0xCC);
        configuration.writeRecord(record.data());
        return record;
    }

    // The record in the configuration file, read back through the checked-file layer.
    Bytes storedRecord() const
    {
        Bytes record(GameConfiguration::kRecordBytes);
        // This uses the same file name and version text as the configuration. EXPECT_TRUE only
        // records a failure here, and the helper still returns the buffer.
        EXPECT_TRUE(loadCheckedFile(record.data(), uint32_t(record.size()), dataFolder().u16string(), u"QZ7.hst",
                                    u"3.79pid"));
        return record;
    }

    void storeRecord(const Bytes& record) const
    {
        // An ASSERT inside a void helper returns from the helper only, and the calling test
        // carries on.
        ASSERT_TRUE(saveCheckedFile(record.data(), uint32_t(record.size()), dataFolder().u16string(), u"QZ7.hst",
                                    u"3.79pid"));
    }
};

// One expected 32-bit field: its offset, its value and a label for the failure message.
struct IntAt {
    size_t offset;
    int32_t value;
    const char* what;
};

// One expected single-byte field, with the same offset, value and label layout as IntAt.
struct ByteAt {
    size_t offset;
    uint8_t value;
    const char* what;
};

}  // namespace

TEST_F(GameConfigurationTest, DefaultsLieWhereTheFileFormatPutsThem)
{
    // Seed 1 fixes the drawn installation id, so the bytes at 80 can be predicted.
    randomSeed = 1;
    auto configuration = makeConfiguration();
    const Bytes record = recordOf(*configuration);
    // 3272 bytes in all: a header of 88 bytes, ten rows of 296 bytes ending at 3048, and then 224
    // bytes of settings.
    ASSERT_EQ(record.size(), 3272u);

    EXPECT_EQ(textAt(record, 0), "QZ7");
    // The header holds the 3-byte tag, zeros up to 32, the version text at 32, a 32-byte
    // authorization code at 48, the id at 80 and a 4-byte country code at 84.
    EXPECT_TRUE(allZero(record, 3, 29));
    EXPECT_EQ(textAt(record, 32), "3.79pid");
    EXPECT_TRUE(allZero(record, 48, 32)) << "authorization code";
    EXPECT_EQ(u32At(record, 80), 0xC8230029u) << "installation id drawn from seed 1";
    // Comparing four explicit bytes checks the two trailing zeros as well as the visible text.
    EXPECT_EQ(std::string(record.begin() + 84, record.begin() + 88), std::string("--\0\0", 4));

    // The key bindings run from 3176 to 3220 in pairs per control, player 1 then player 2, eight
    // bytes per control.
    const IntAt ints[] = {
        {3048, 1, "detail"},           {3052, 100, "frames per second"}, {3064, 1, "sound quality"},
        {3068, 24, "effect volume"},   {3072, 15, "music volume"},       {3080, 2, "key sensitivity"},
        {3084, 1, "touch sensitivity"}, {3088, 1, "control method"},     {3092, 0, "firing method"},
        {3148, 2, "connection type"},  {3152, 4, "max players"},         {3156, 2, "search range"},
        {3160, 0, "country index"},    {3176, 203, "p1 left"},           {3180, 30, "p2 left"},
        {3184, 205, "p1 right"},       {3188, 32, "p2 right"},           {3192, 200, "p1 up"},
        {3196, 17, "p2 up"},           {3200, 208, "p1 down"},           {3204, 45, "p2 down"},
        {3208, 57, "p1 fire"},         {3212, 42, "p2 fire"},            {3216, 28, "p1 alternative fire"},
        {3220, 29, "p2 alternative fire"}, {3224, 20, "chat key"},       {3228, 0, "fire mouse button"},
        {3232, 1, "missile mouse button"}, {3248, 0, "total play time"},
    };
    for (const IntAt& field : ints)
        EXPECT_EQ(i32At(record, field.offset), field.value) << field.what << " at " << field.offset;

    // Flags take one byte each and sit together. The padding checked at the end fills the gaps up
    // to the next 4-byte field.
    const ByteAt bytes[] = {
        {3056, 1, "full screen"}, {3057, 1, "letterbox"},    {3058, 1, "bilinear"},  {3059, 0, "vsync"},
        {3060, 0, "show fps"},    {3076, 1, "game music"},   {3077, 0, "mute"},      {3096, 0, "debug keys"},
        {3097, 1, "tutorial"},    {3130, 0, "wizard done"},  {3252, 1, "no player name"},
    };
    for (const ByteAt& field : bytes)
        EXPECT_EQ(record[field.offset], field.value) << field.what << " at " << field.offset;

    // The keyword field holds 32 bytes, ending at 3130 where the wizard flag starts.
    EXPECT_TRUE(allZero(record, 3098, 32)) << "game keyword";
    // By default the master server address has family 2, and its port and address are zero.
    const Bytes anyAddress = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(record.begin() + 3132, record.begin() + 3148), anyAddress);
    // Home location (0, 0, -1): -1.0f is 0xBF800000.
    EXPECT_EQ(u32At(record, 3164), 0u);
    EXPECT_EQ(u32At(record, 3168), 0u);
    EXPECT_EQ(u32At(record, 3172), 0xBF800000u);
    // Eight bytes from 3240 hold the run start, the fixture clock at construction. The final
    // padding run from 3253 closes the record after the one-byte flag at 3252.
    EXPECT_EQ(i64At(record, 3240), now) << "run start";

    // Padding.
    for (auto [offset, count] : {std::pair<size_t, size_t>{3061, 3}, {3078, 2}, {3131, 1}, {3236, 4}, {3253, 19}})
        EXPECT_TRUE(allZero(record, offset, count)) << "padding at " << offset;
}

TEST_F(GameConfigurationTest, EveryFieldIsWrittenAtItsOffsetAndReadBack)
{
    auto configuration = makeConfiguration();
    GameConfiguration& c = *configuration;
    // Every field is set away from its default, so a field that the write or the read missed would
    // show up below.
    c.installationId = 0x11223344;
    std::memcpy(c.countryCode, "IE\0\0", 4);
    std::memcpy(c.authorizationCode, "abcd-efgh\0zz", 12);
    std::strcpy(c.gameKeyword, "keyword");
    c.detailLevel = 0;
    c.maxFps = 60;
    // Turning flags both off and on checks that a byte holds 0 or 1 in both directions.
    c.bFullScreen = false;
    c.bUseVSync = true;
    c.audioQuality = 2;
    c.soundVolume = 3;
    c.musicVolume = 4;
    c.bMuteAudio = true;
    c.keySensitivity = 4;
    c.touchSensitivity = 3;
    c.controlMethod = 0;
    c.firingMethod = 3;
    c.bDebugKeys = true;
    c.bNetworkWizardDone = true;
    c.masterServerAddress = NetAddress(0x0A010203, 0x1F90);  // 10.1.2.3:8080
    c.connectionType = 3;
    c.maxPlayers = 2;
    c.searchRange = -7;
    c.countryIndex = 240;
    c.homeLocation[0] = 0.5f;
    // Player 2's fifth control, which the layout places at 3212.
    c.keyBinding(1, 4) = 455;
    c.chatKey = 0;
    c.fireMouseButton = 7;
    c.missileMouseButton = 3;
    c.totalPlayTime = 123456;
    c.bNoPlayerName = false;
    c.highScores[3].bDebugUsed = true;
    std::strcpy(c.highScores[3].name, "Ada");
    c.highScores[3].score = 77777;
    c.highScores[3].wave = 121;
    c.highScores[3].difficulty = 2;
    // An eight-byte pattern with all bytes different shows the time is stored as one little-endian
    // 64-bit value.
    c.highScores[3].time = 0x0102030405060708;

    const Bytes record = recordOf(c);
    EXPECT_EQ(u32At(record, 80), 0x11223344u);
    EXPECT_EQ(std::string(record.begin() + 84, record.begin() + 88), std::string("IE\0\0", 4));
    EXPECT_EQ(std::string(record.begin() + 48, record.begin() + 60), std::string("abcd-efgh\0zz", 12));
    // The keyword starts right after the one-byte debug flag at 3096 and two more flag bytes.
    EXPECT_EQ(textAt(record, 3098), "keyword");
    const IntAt ints[] = {
        {3048, 0, "detail"},           {3052, 60, "frames per second"}, {3064, 2, "sound quality"},
        {3068, 3, "effect volume"},    {3072, 4, "music volume"},       {3080, 4, "key sensitivity"},
        {3084, 3, "touch sensitivity"}, {3088, 0, "control method"},    {3092, 3, "firing method"},
        {3148, 3, "connection type"},  {3152, 2, "max players"},        {3156, -7, "search range"},
        {3160, 240, "country index"},  {3212, 455, "p2 fire"},          {3224, 0, "chat key"},
        {3228, 7, "fire mouse button"}, {3232, 3, "missile mouse button"}, {3248, 123456, "play time"},
    };
    for (const IntAt& field : ints)
        EXPECT_EQ(i32At(record, field.offset), field.value) << field.what << " at " << field.offset;
    const ByteAt bytes[] = {
        {3056, 0, "full screen"}, {3059, 1, "vsync"}, {3077, 1, "mute"}, {3096, 1, "debug keys"},
        {3130, 1, "wizard done"}, {3252, 0, "no player name"},
    };
    for (const ByteAt& field : bytes)
        EXPECT_EQ(record[field.offset], field.value) << field.what << " at " << field.offset;
    // The Windows sockaddr_in: family little-endian, then port and address in network order.
    const Bytes address = {2, 0, 0x1F, 0x90, 10, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(record.begin() + 3132, record.begin() + 3148), address);
    // Only the first of the three floats is changed, so the other two keep their stored positions.
    EXPECT_EQ(u32At(record, 3164), 0x3F000000u) << "0.5f";

    // Row 3 of the hall of fame.
    const size_t row = 88 + 3 * 296;
    // In each row, the debug mark is at 0, followed by 15 zero bytes and the name from 16 to 272.
    // Score, wave and difficulty follow, then 4 padding bytes and the 64-bit time at 288.
    EXPECT_EQ(record[row], 1);
    EXPECT_TRUE(allZero(record, row + 1, 15));
    EXPECT_EQ(textAt(record, row + 16), "Ada");
    EXPECT_EQ(i32At(record, row + 272), 77777);
    EXPECT_EQ(i32At(record, row + 276), 121);
    EXPECT_EQ(i32At(record, row + 280), 2);
    EXPECT_TRUE(allZero(record, row + 284, 4));
    EXPECT_EQ(i64At(record, row + 288), 0x0102030405060708);

    // Read back into another configuration, it writes the same bytes.
    auto other = makeConfiguration();
    // When a second write matches byte for byte, the read filled every field that the write uses.
    other->readRecord(record.data());
    EXPECT_EQ(recordOf(*other), record);
    EXPECT_EQ(other->masterServerAddress, NetAddress(0x0A010203, 0x1F90));
    // Values such as a search range of -7 and a country index of 240 must pass the range check
    // without logging.
    EXPECT_TRUE(newLogLines().empty()) << "no value was out of range";
}

TEST_F(GameConfigurationTest, SavedAtExitAndLoadedAtTheNextStart)
{
    {
        // Leaving the inner scope destroys the configuration, which saves the record.
        auto configuration = makeConfiguration();
        configuration->maxFps = 50;
        configuration->bShowFps = true;
        configuration->addHighScore(150000, 33, 1, true, u"Brigid");
    }
    // The file is read straight through the checked-file layer, apart from any configuration.
    const Bytes stored = storedRecord();
    EXPECT_EQ(i32At(stored, 3052), 50);
    EXPECT_EQ(stored[3060], 1);
    EXPECT_EQ(textAt(stored, 88 + 16), "Brigid");

    // Construction loads the saved file, so the values return without an explicit call to load.
    auto configuration = makeConfiguration();
    EXPECT_EQ(configuration->maxFps, 50);
    EXPECT_TRUE(configuration->bShowFps);
    EXPECT_EQ(configuration->highScores[0].score, 150000);
    // The whole reloaded record matches the saved one, so loading dropped no field.
    EXPECT_EQ(recordOf(*configuration), stored);
}

TEST_F(GameConfigurationTest, AFileThatDoesNotVerifyLeavesTheDefaults)
{
    const std::filesystem::path file = dataFolder() / "QZ7.hst";
    {
        auto configuration = makeConfiguration();
        configuration->maxFps = 50;
    }
    // The file is altered after the checked-file layer wrote it, so its contents no longer match
    // what was saved.
    std::string bytes = readFileBytes(file);
    ASSERT_GT(bytes.size(), 100u);
    bytes[80] = char(bytes[80] ^ 0x40);
    writeFileBytes(file, bytes);

    auto configuration = makeConfiguration();
    EXPECT_FALSE(configuration->load());
    // 100 is the default, so the failed load left the field alone rather than taking anything from
    // the altered file.
    EXPECT_EQ(configuration->maxFps, 100);

    // A record of another size does not verify either.
    Bytes shorter(GameConfiguration::kRecordBytes - 4, 0);
    ASSERT_TRUE(saveCheckedFile(shorter.data(), uint32_t(shorter.size()), dataFolder().u16string(), u"QZ7.hst",
                                u"3.79pid"));
    // The shorter record passes the checked-file layer itself but is still refused for its size.
    EXPECT_FALSE(configuration->load());
    EXPECT_EQ(configuration->maxFps, 100);
}

TEST_F(GameConfigurationTest, ValuesThatIndexTablesAreCheckedAsTheyAreRead)
{
    struct Case {
        size_t offset;
        int32_t stored;
        int32_t loaded;
        const char* logLine;
    };
    // Each case stores one value out of range into otherwise default bytes. Reading must replace
    // it with the listed value and log exactly one line that names both values.
    const Case cases[] = {
        {3048, 2, 1, "Detail level 2 is out of range; using 1."},
        {3052, 0, 100, "Frames per second 0 is out of range; using 100."},
        {3052, 126, 100, "Frames per second 126 is out of range; using 100."},
        {3064, 3, 1, "Sound quality 3 is out of range; using 1."},
        {3064, -1, 1, "Sound quality -1 is out of range; using 1."},
        {3068, 25, 24, "Sound volume 25 is out of range; using 24."},
        {3072, -3, 15, "Music volume -3 is out of range; using 15."},
        {3080, 5, 2, "Key sensitivity 5 is out of range; using 2."},
        {3084, 5, 1, "Touch sensitivity 5 is out of range; using 1."},
        {3088, 2, 1, "Control method 2 is out of range; using 1."},
        {3092, 4, 0, "Firing method 4 is out of range; using 0."},
        {3148, 4, 2, "Connection type 4 is out of range; using 2."},
        {3152, 1, 4, "Maximum players 1 is out of range; using 4."},
        {3160, 241, 0, "Country index 241 is out of range; using 0."},
        {3224, 456, 20, "Chat key 456 is out of range; using 20."},
        {3228, -1, 0, "Fire mouse button -1 is out of range; using 0."},
        {3232, -2147483647 - 1, 1, "Missile mouse button -2147483648 is out of range; using 1."},
        {3176, 456, 203, "Key binding 456 is out of range; using 203."},
        {3220, -5, 29, "Key binding -5 is out of range; using 29."},
        {88 + 280, 3, 0, "Hall-of-fame difficulty 3 is out of range; using 0."},
    };
    auto configuration = makeConfiguration();
    const Bytes defaults = recordOf(*configuration);
    // Drains the lines logged during construction, so each case sees only its own.
    newLogLines();
    for (const Case& c : cases) {
        Bytes record = defaults;
        putU32(record, c.offset, uint32_t(c.stored));
        configuration->readRecord(record.data());
        // A write follows each read so the corrected value is checked at the same offset it was
        // stored at.
        EXPECT_EQ(i32At(recordOf(*configuration), c.offset), c.loaded) << c.logLine;
        EXPECT_EQ(newLogLines(), std::vector<std::string>{"GameConfiguration::checkRanges(): " + std::string(c.logLine)});
    }

    // Edges of the ranges are kept, silently; a mouse button above 3 means none and stays.
    const Case kept[] = {{3052, 25, 25, ""}, {3052, 125, 125, ""}, {3160, 240, 240, ""},
                         {3176, 455, 455, ""}, {3176, 0, 0, ""},  {3228, 9, 9, ""}, {3156, -9, -9, ""}};
    for (const Case& c : kept) {
        Bytes record = defaults;
        putU32(record, c.offset, uint32_t(c.stored));
        configuration->readRecord(record.data());
        EXPECT_EQ(i32At(recordOf(*configuration), c.offset), c.loaded) << "offset " << c.offset;
    }
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(GameConfigurationTest, TheInstallationIdIsDrawnOnceAndKept)
{
    // The seed is set before construction because a configuration without a stored id draws one at
    // once.
    randomSeed = 777;
    {
        auto configuration = makeConfiguration();
        // Two steps of x * 214013 + 2531011 from 777: the second state's high
        // half over the first state's high half.
        EXPECT_EQ(configuration->installationId, 0x0D3F0A0Fu);
    }
    randomSeed = 1;
    auto configuration = makeConfiguration();
    // The second configuration loads the stored id, so the different seed changes nothing.
    EXPECT_EQ(configuration->installationId, 0x0D3F0A0Fu);
    EXPECT_EQ(randomSeed, 1u) << "a stored id draws nothing";

    // A stored id of 0 is drawn anew.
    Bytes record = storedRecord();
    // A stored id of 0 counts as none. With seed 1 the new draw gives the same value as the
    // defaults test.
    putU32(record, 80, 0);
    storeRecord(record);
    randomSeed = 1;
    EXPECT_TRUE(configuration->load());
    EXPECT_EQ(configuration->installationId, 0xC8230029u);
}

TEST_F(GameConfigurationTest, PlayTimeGrowsAtExitByTheRunsLength)
{
    // Construction records the fixture clock as runStart.
    now = 1000000;
    {
        auto configuration = makeConfiguration();
        EXPECT_EQ(configuration->runStart, 1000000);
        now += 100;
    }
    // Destruction adds now minus runStart, which is 100, to the stored total of 0.
    EXPECT_EQ(i32At(storedRecord(), 3248), 100);
    EXPECT_EQ(i64At(storedRecord(), 3240), 1000000) << "the run start is stored as it was";

    now = 2000000;
    {
        auto configuration = makeConfiguration();
        EXPECT_EQ(configuration->runStart, 2000000);
        now += 50;
    }
    // The second run adds its 50 to the loaded 100. Its run start is the new construction time,
    // not the stored one.
    EXPECT_EQ(i32At(storedRecord(), 3248), 150);
}

TEST_F(GameConfigurationTest, AClockSetBackKeepsTheStoredStartAndAddsNothing)
{
    now = 1000000;
    {
        auto configuration = makeConfiguration();
        now += 100;
    }
    now = 500000;  // the clock was set back before the stored run start
    {
        auto configuration = makeConfiguration();
        // The clock reads earlier than the stored start, so the stored start is kept. The exit at
        // 500060 is still before it, so nothing is added.
        EXPECT_EQ(configuration->runStart, 1000000);
        now += 60;
    }
    EXPECT_EQ(i32At(storedRecord(), 3248), 100);

    // A stored total at the 32-bit edge wraps instead of overflowing.
    Bytes record = storedRecord();
    // A total of 0x7FFFFFFF is stored with the run start zeroed, so the run starting at 10 counts
    // as a new one.
    putU32(record, 3248, 0x7FFFFFFF);
    putU32(record, 3240, 0);
    putU32(record, 3244, 0);
    storeRecord(record);
    now = 10;
    {
        auto configuration = makeConfiguration();
        now = 12;
    }
    // 0x7FFFFFFF plus this run's 2 wraps to -2147483647.
    EXPECT_EQ(i32At(storedRecord(), 3248), -2147483647);
}

TEST_F(GameConfigurationTest, UnbindingAKeyClearsEveryBindingOfIt)
{
    auto configuration = makeConfiguration();
    // 57 is player 1's default fire code, and no other slot holds it.
    configuration->unbindKey(57);
    const Bytes record = recordOf(*configuration);
    EXPECT_EQ(i32At(record, 3208), 0) << "player 1 fire";
    const int32_t others[] = {203, 30, 205, 32, 200, 17, 208, 45, 42, 28, 29};
    const size_t otherOffsets[] = {3176, 3180, 3184, 3188, 3192, 3196, 3200, 3204, 3212, 3216, 3220};
    for (size_t i = 0; i < std::size(others); ++i)
        EXPECT_EQ(i32At(record, otherOffsets[i]), others[i]) << "offset " << otherOffsets[i];
    // The chat key keeps its default of 20 because it never held 57.
    EXPECT_EQ(i32At(record, 3224), 20);

    // A code held by two controls and the chat key is taken from all of them.
    configuration->keyBinding(1, 0) = 20;
    configuration->keyBinding(0, 3) = 20;
    // Every binding slot and the chat key are checked, rather than only the first match.
    configuration->unbindKey(20);
    EXPECT_EQ(configuration->keyBinding(1, 0), 0);
    EXPECT_EQ(configuration->keyBinding(0, 3), 0);
    EXPECT_EQ(configuration->chatKey, 0);
    EXPECT_EQ(configuration->keyBinding(0, 0), 203);
}
