#include "net/NetRecorder.h"

#include "RoleWorld.h"
#include "core/Logger.h"
#include "net/NetPlayback.h"
#include "support/ChildProcess.h"
#include "support/PlaybackRecording.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

namespace {

// Plays a recording through to its end; the payloads it gave, in order.
std::vector<Bytes> playedPayloads(const std::u16string& fileName)
{
    NetPlayback playback(fileName);
    uint32_t hostId = 0;
    double tickPeriod = 0.0;
    NetRandom random;
    std::vector<Bytes> payloads;
    if (!playback.playbackHeader(hostId, tickPeriod, random, 0.0))
        return payloads;
    while (std::unique_ptr<Packet> payload = playback.readNext(1e9))
        payloads.push_back(usedBytes(*payload));
    return payloads;
}

std::vector<Bytes> payloadsOf(const Recording& recording, size_t count)
{
    std::vector<Bytes> payloads;
    for (size_t i = 0; i < count && i < recording.records.size(); ++i)
        payloads.push_back(recording.records[i].payload);
    return payloads;
}

}  // namespace

// A disk that fills while the game records, made by a file-size limit in a
// child (a write past it fails, whoever runs the test): before the first
// record is whole the last game's recording stays as it was and still plays
// whole; later, the new recording ends at its last whole record, which it
// plays to, and the log says so.
TEST_F(NetRecorderTest, AWriteThatFailsEndsTheRecordingAtItsLastWholeRecord)
{
    const std::filesystem::path file = folder.file("game.net");
    const std::filesystem::path logFile = folder.file("recorder.log");
    Recording last = expected;
    last.records = {{50.0, {0x0A}}, {50.5, {0x0B, 0x0C}}};
    const std::string lastGame = last.bytes();
    // 2564 header bytes, then the records of 12 + 3, 12 + 0 and 12 + 300 bytes.
    const struct {
        const char* what;
        rlim_t limit;
        std::string fileAfter;
        std::vector<Bytes> played;
        std::string logLine;
    } cases[] = {
        {"the disk fills inside the header", 1000, lastGame, payloadsOf(last, 2),
         "NetRecorder::endAtLastWholeRecord(): could not write the recorded game " + file.string() +
             ": the previous recording stays"},
        {"the disk fills inside the first record", 2570, lastGame, payloadsOf(last, 2),
         "NetRecorder::endAtLastWholeRecord(): could not write the recorded game " + file.string() +
             ": the previous recording stays"},
        {"the disk fills inside the third record", 2700, expected.bytes().substr(0, 2564 + 15 + 12),
         payloadsOf(expected, 2),
         "NetRecorder::endAtLastWholeRecord(): could not write the recorded game " + file.string() +
             ": it ends at its record 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(file, lastGame);
        ASSERT_EQ(playedPayloads(file.u16string()), payloadsOf(last, 2));
        const int status = statusOfChild([&] {
            Logger logger(logFile.u16string());
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {c.limit, c.limit};
            setrlimit(RLIMIT_FSIZE, &limit);
            NetRecorder recorder(file.u16string());
            for (const Recording::Record& record : expected.records)
                recorder.record(receiver, *packetOf(record.payload), record.time);
            recorder.finish();
        });
        ASSERT_TRUE(WIFEXITED(status));
        const std::string after = readFileBytes(file);
        EXPECT_TRUE(after == c.fileAfter) << "the file holds " << after.size() << " bytes, not the "
                                          << c.fileAfter.size() << " expected";
        EXPECT_EQ(playedPayloads(file.u16string()), c.played);
        const std::vector<std::string> lines = logTexts(logFile);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end()) << "not logged: " << c.logLine;
        std::filesystem::remove(logFile);
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"game.net"}) << "a temporary file is left";
    }
}

// Two programs on one data folder: the one that began recording first keeps
// the recording, whole; the other goes unrecorded and says so, and never
// writes into the first one's file.
TEST_F(NetRecorderTest, OfTwoProgramsOnOneDataFolderOnlyTheFirstRecords)
{
    const std::filesystem::path file = folder.file("game.net");
    TemporaryFolder logFolder;
    const std::filesystem::path logFile = logFolder.path() / "second.log";
    int firstRecorded[2];
    int secondDone[2];
    ASSERT_EQ(pipe(firstRecorded), 0);
    ASSERT_EQ(pipe(secondDone), 0);
    const pid_t first = fork();
    if (first == 0) {
        NetRecorder recorder(file.u16string());
        recorder.record(receiver, *packetOf(expected.records[0].payload), expected.records[0].time);
        char signal = 'r';
        if (write(firstRecorded[1], &signal, 1) != 1 || read(secondDone[0], &signal, 1) != 1)
            _exit(2);
        for (size_t i = 1; i < expected.records.size(); ++i)
            recorder.record(receiver, *packetOf(expected.records[i].payload), expected.records[i].time);
        _exit(recorder.finish() ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(read(firstRecorded[0], &signal, 1), 1);
    {
        Logger logger(logFile.u16string());
        NetRecorder second(file.u16string());
        for (int i = 0; i < 3; ++i)
            second.record(receiver, *packetOf({0xEE, 0xEE}), 7.0 + i);
        EXPECT_EQ(second.recordCount, 0);
        EXPECT_FALSE(second.finish());
    }
    ASSERT_EQ(write(secondDone[1], &signal, 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the first program's recording did not finish whole";
    EXPECT_TRUE(readFileBytes(file) == expected.bytes()) << "the first program's recording is not whole";
    EXPECT_EQ(playedPayloads(file.u16string()), payloadsOf(expected, 3));
    const std::vector<std::string> lines = logTexts(logFile);
    const std::string told = "NetRecorder::open(): another game records to " + file.string() +
                             " in this data folder: this game is not recorded";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), told), 1) << "the second program does not say so once";
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"game.net"});
    for (int end : {firstRecorded[0], firstRecorded[1], secondDone[0], secondDone[1]})
        close(end);
}
