#include "net/NetRecorder.h"

#include "RoleWorld.h"
#include "net/NetPlayback.h"
#include "support/PlaybackRecording.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace {

// A client role as a recording starts: its host id, tick period and
// generator as the header must keep them.
class NetRecorderTest : public testing::Test {
protected:
    NetRecorderTest()
    {
        receiver.hostUID = 0xABCD1234u;
        receiver.tickPeriod = 0.04;
        receiver.random.seed(4242);
        expected.random.seed(4242);
        expected.records = {{100.0, {0x01, 0x02, 0x03}}, {100.5, {}}, {101.25, Bytes(300, 0xA5)}};
    }

    // Records the expected payloads at their times; whether finishing the file worked.
    bool recordAll(const std::u16string& fileName)
    {
        NetRecorder recorder(fileName);
        for (const Recording::Record& record : expected.records) {
            recorder.record(receiver, *packetOf(record.payload), record.time);
            // The header keeps the generator as it was at the first payload.
            receiver.random.seed(77);
        }
        return recorder.finish();
    }

    HostWorld world;
    TemporaryFolder folder;
    ReplicaClient receiver;
    Recording expected;
};

}  // namespace

TEST_F(NetRecorderTest, WritesTheFormatThePlaybackReadsByteForByte)
{
    ASSERT_TRUE(recordAll(folder.wideFile("game.net")));
    const std::string bytes = readFileBytes(folder.file("game.net"));
    EXPECT_EQ(bytes, expected.bytes());

    // The header's fixed fields where a reader looks for them.
    ASSERT_GE(bytes.size(), 2564u + 12u);
    EXPECT_EQ(bytes.substr(0, 32), std::string("QZ7") + std::string(29, '\0'));
    EXPECT_EQ(bytes.substr(32, 16), std::string("3.79pid") + std::string(9, '\0'));
    EXPECT_EQ(bytes.substr(48, 4), "\x34\x12\xCD\xAB");
    EXPECT_EQ(bytes.substr(52, 8), std::string("\x7B\x14\xAE\x47\xE1\x7A\xA4\x3F", 8));  // 0.04
    EXPECT_EQ(bytes.substr(60, 4), std::string("\xC4\x09\x00\x00", 4));                // 2500
    // The generator's last word, its index: 624 for one seeded that has not drawn since.
    EXPECT_EQ(bytes.substr(60 + 4 + 2496, 4), std::string("\x70\x02\x00\x00", 4));
    // The first record: 100.0, three bytes, the payload.
    EXPECT_EQ(bytes.substr(2564, 15), std::string("\0\0\0\0\0\0\x59\x40\x03\0\0\0\x01\x02\x03", 15));
}

TEST_F(NetRecorderTest, PlaysBackWithTheRecordedRoleAndSpacing)
{
    ASSERT_TRUE(recordAll(folder.wideFile("game.net")));
    NetPlayback playback(folder.wideFile("game.net"));
    uint32_t hostId = 0;
    double tickPeriod = 0.0;
    NetRandom random;
    ASSERT_TRUE(playback.playbackHeader(hostId, tickPeriod, random, 500.0));
    EXPECT_EQ(hostId, 0xABCD1234u);
    EXPECT_EQ(tickPeriod, 0.04);
    EXPECT_EQ(random, expected.random);

    struct Step {
        double now;
        int record;  // the record due then, or -1 for none
    };
    const Step steps[] = {{500.0, 0}, {500.0, -1}, {500.49, -1}, {500.5, 1}, {501.2, -1}, {501.25, 2}};
    for (const Step& step : steps) {
        std::unique_ptr<Packet> payload = playback.readNext(step.now);
        if (step.record < 0) {
            EXPECT_EQ(payload, nullptr) << step.now;
            continue;
        }
        ASSERT_NE(payload, nullptr) << step.now;
        EXPECT_EQ(usedBytes(*payload), expected.records[size_t(step.record)].payload) << step.now;
    }
    EXPECT_TRUE(playback.bFinished);
}

// The recording is on disk as the game goes, each record as soon as it is
// written, in place of the old one: a game that crashes leaves its own
// recording behind, up to the crash, and no other file.
TEST_F(NetRecorderTest, TheRecordingIsOnDiskAsTheGameGoes)
{
    writeFileBytes(folder.file("game.net"), "the last game");
    auto recorder = std::make_unique<NetRecorder>(folder.wideFile("game.net"));
    Recording soFar = expected;
    soFar.records.clear();
    for (const Recording::Record& record : expected.records) {
        recorder->record(receiver, *packetOf(record.payload), record.time);
        soFar.records.push_back(record);
        EXPECT_EQ(readFileBytes(folder.file("game.net")), soFar.bytes());
    }
    recorder.reset();  // the game ends
    EXPECT_EQ(readFileBytes(folder.file("game.net")), expected.bytes());
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"game.net"});
}

TEST_F(NetRecorderTest, AGameThatCrashesLeavesItsOwnRecording)
{
    writeFileBytes(folder.file("game.net"), "the last game");
    EXPECT_EXIT(
        {
            NetRecorder recorder(folder.wideFile("game.net"));
            for (const Recording::Record& record : expected.records)
                recorder.record(receiver, *packetOf(record.payload), record.time);
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(readFileBytes(folder.file("game.net")), expected.bytes());
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"game.net"});
}

// Without a payload to record, or where the file cannot be written, the
// game goes on and the old recording stays whole.
TEST_F(NetRecorderTest, NothingReplacesTheOldRecordingWithoutANewOne)
{
    const std::string old = "the last game";
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"nothing received", [&] { EXPECT_FALSE(NetRecorder(folder.wideFile("game.net")).finish()); }},
        {"a playback records nothing",
         [&] {
             ReplicaClient viewer(nullptr, NetRole::GAME_PLAYBACK);
             viewer.startRecording(folder.wideFile("game.net"));
             EXPECT_EQ(viewer.netRecorder, nullptr);
             viewer.processPayload(*packetOf({}));
         }},
        {"a folder that is not there",
         [&] {
             NetRecorder recorder(folder.wideFile("gone/game.net"));
             for (const Recording::Record& record : expected.records)
                 recorder.record(receiver, *packetOf(record.payload), record.time);
             EXPECT_FALSE(recorder.finish());
         }},
    };
    for (const Case& c : cases) {
        writeFileBytes(folder.file("game.net"), old);
        c.run();
        EXPECT_EQ(readFileBytes(folder.file("game.net")), old) << c.name;
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"game.net"}) << c.name;
    }
}
