/*
 * Tests playing back a recorded network game. The fixture builds a small world's initial state and
 * two state broadcasts, and `Recording::bytes` writes them out as a file. `play` writes that file
 * to a temporary folder and starts a `ReplicaClient` in the playback role on it. `run` then ticks
 * the host world in 0.01 s frames and notes the network time whenever the root's state number
 * changes, so each test can compare the replay's pace with the recorded times. `expectKeptAside`
 * checks after each damaged file whether the recording was moved aside, then clears what it found.
 */
#include "net/NetPlayback.h"

#include "RoleWorld.h"
#include "core/EngineMode.h"
#include "core/KeptAsideFiles.h"
#include "core/LittleEndian.h"
#include "core/Utf8.h"
#include "net/RoleKeyboard.h"
#include "net/SetStateNumberCall.h"
#include "support/PlaybackRecording.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>

namespace {

// Playback tests play recordings of a small world: its initial state, then
// two state broadcasts on the root.
class NetPlaybackTest : public testing::Test {
protected:
    // Builds the initial state from a server whose only registered object is a `ReplicaRoot` with
    // id 1. The records are stamped 100.0, 100.5 and 101.0, so the two broadcasts fall due 0.5 s
    // and 1.0 s after the first record.
    NetPlaybackTest()
    {
        ReplicaServer server;
        RoleScope running(server);
        server.registerObject(new ReplicaRoot, 1);
        Packet initial;
        server.writeInitialState(&initial);
        initialState = usedBytes(initial);
        // The first test compares the role's generator with this seeded one to check that the
        // header carried the generator over.
        recording.random.seed(4242);
        recording.records = {{100.0, initialState}, {100.5, broadcast(5)}, {101.0, broadcast(9)}};
    }

    // A call of `SetStateNumberCall` on object 1, the root, with `state` as its argument; when
    // played, the tests see it as `root->state`.
    static Bytes broadcast(int32_t state)
    {
        CommandWriter commands;
        commands.call(SetStateNumberCall::classRecord, 1).intArg(state);
        return usedBytes(commands.packet);
    }

    // Each call overwrites `game.net`, so the tests can replay several recordings from one
    // fixture. The keyboard is set before `startPlayback`.
    std::unique_ptr<ReplicaClient> play(const std::string& bytes, RoleKeyboard* keyboard = nullptr)
    {
        writeFileBytes(folder.file("game.net"), bytes);
        auto role = std::make_unique<ReplicaClient>(nullptr, NetRole::GAME_PLAYBACK);
        role->pKeyboard = keyboard;
        role->startPlayback(folder.wideFile("game.net"));
        return role;
    }

    // Ticks in frames of 0.01 s until the role quits (or seconds pass); notes
    // the clock each time the root's state number changes.
    std::vector<double> run(ReplicaClient& role, double seconds = 3.0)
    {
        std::vector<double> changes;
        int32_t lastState = 0;
        // Stops at the quit or after `seconds`, which is 300 frames at the default of 3 s. Both
        // `tick` arguments are zero, so all pacing comes from the advanced clock.
        for (double spent = 0.0; spent < seconds && role.quitReason == 0; spent += 0.01) {
            world.clock.advance(0.01);
            role.tick(0.0, 0.0);
            // `lastState` starts at 0, so taking the initial state is not counted as a change, and
            // a broadcast of state 0 would not be noticed.
            if (role.root && role.root->state != lastState) {
                lastState = role.root->state;
                changes.push_back(world.network.getTime());
            }
        }
        return changes;
    }

    // The recording was moved aside whole, to a name that says so, or it
    // stands where it was; either way it is the only file in the folder.
    void expectKeptAside(bool bKeptAside, const std::string& bytes, const char* what)
    {
        const std::vector<std::string> names = folder.fileNames();
        ASSERT_EQ(names.size(), 1u) << what;
        if (!bKeptAside) {
            EXPECT_EQ(names[0], "game.net") << what;
            EXPECT_TRUE(keptAsideFiles().empty()) << what;
            return;
        }
        // The moved file must keep the damaged bytes unchanged.
        EXPECT_TRUE(names[0].starts_with("game.net.damaged-")) << what << ": " << names[0];
        EXPECT_EQ(readFileBytes(folder.file(names[0])), bytes) << what;
        ASSERT_EQ(keptAsideFiles().size(), 1u) << what;
        EXPECT_EQ(keptAsideFiles()[0].asidePath, folder.wideFile(names[0])) << what;
        // Clearing the registry and deleting the moved file lets the next case again expect
        // exactly one file and at most one kept-aside entry.
        forgetKeptAsideFiles();
        std::filesystem::remove(folder.file(names[0]));
    }

    HostWorld world;
    TemporaryFolder folder;
    Bytes initialState;
    Recording recording;
};

TEST_F(NetPlaybackTest, HeaderRestoresTheRoleAndRecordsComeAtTheirRecordedPace)
{
    std::unique_ptr<ReplicaClient> role = play(recording.bytes());
    // These values come from the header that `Recording` writes, not from the world that was built
    // in the constructor.
    EXPECT_EQ(role->hostUID, 0xABCD1234u);
    EXPECT_EQ(role->tickPeriod, 0.04);
    EXPECT_EQ(role->random, recording.random);
    double start = world.network.getTime();

    std::vector<double> changes = run(*role);
    ASSERT_NE(role->root, nullptr);
    ASSERT_EQ(changes.size(), 2u);
    // The tolerance allows a record to be played up to one network tick late, plus one 0.01 s
    // frame of the run loop.
    EXPECT_NEAR(changes[0] - start, 0.5, role->tickPeriod + 0.011);
    EXPECT_NEAR(changes[1] - start, 1.0, role->tickPeriod + 0.011);
    EXPECT_EQ(role->root->state, 9);
    EXPECT_EQ(role->quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
    // Finished with the last record, in the same network tick.
    EXPECT_NEAR(world.network.getTime(), changes[1], 1e-9);
}

// While the engine is frozen, the 30 s that pass on the clock must not move the playback on, so
// the last record still lands about 1.0 s after the start.
TEST_F(NetPlaybackTest, TimeTheEngineTookOutDoesNotCount)
{
    std::unique_ptr<ReplicaClient> role = play(recording.bytes());
    double start = world.network.getTime();
    while (!(role->root && role->root->state == 5)) {
        ASSERT_LT(world.network.getTime() - start, 2.0);
        world.clock.advance(0.01);
        role->tick(0.0, 0.0);
    }
    // The window is away for 30 s between the second and the third record.
    world.timeKeeper.onKIVmodeChange(MODE_OK, MODE_FROZEN);
    // Between the two mode changes only the clock moves and no tick runs.
    world.clock.advance(30.0);
    world.timeKeeper.onKIVmodeChange(MODE_FROZEN, MODE_OK);
    while (role->root->state != 9) {
        ASSERT_LT(world.network.getTime() - start, 2.0);
        world.clock.advance(0.01);
        role->tick(0.0, 0.0);
    }
    EXPECT_NEAR(world.network.getTime() - start, 1.0, role->tickPeriod + 0.011);
}

// Records that arrived together (a burst after a lost datagram) come one per
// network tick: the playback falls behind the recorded pace by a tick for
// each, and the records after them keep their recorded spacing from there.
TEST_F(NetPlaybackTest, RecordsThatArrivedTogetherComeOnePerNetworkTick)
{
    // The initial state and two broadcasts share the time 100.0, and the fourth record follows 0.5
    // s later.
    recording.records = {{100.0, initialState}, {100.0, broadcast(5)}, {100.0, broadcast(9)}, {100.5, broadcast(3)}};
    std::unique_ptr<ReplicaClient> role = play(recording.bytes());
    const double start = world.network.getTime();
    std::vector<double> changes = run(*role);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[1] - changes[0], role->tickPeriod, 0.011);
    // The initial state takes the first network tick, so state 5 shows up about one tick after the
    // start.
    EXPECT_NEAR(changes[0] - start, role->tickPeriod, role->tickPeriod + 0.011);
    // The record stamped 100.5 still lands about 0.5 s after the start, within one tick plus one
    // frame.
    EXPECT_NEAR(changes[2] - start, 0.5, role->tickPeriod + 0.011);
    EXPECT_EQ(role->root->state, 3);
}

TEST_F(NetPlaybackTest, HoldingF11MakesEveryRecordDueAtOnce)
{
    class F11Held : public RoleKeyboard {
    public:
        // Only F11 reads as held, and no key ever counts as pressed.
        bool isKeyDown(int key) const override { return key == kKeyF11; }
        bool wasKeyPressed(int) const override { return false; }
        int getModifiers() const override { return 0; }
    } keys;
    std::unique_ptr<ReplicaClient> role = play(recording.bytes(), &keys);
    double start = world.network.getTime();
    std::vector<double> changes = run(*role);
    ASSERT_EQ(changes.size(), 2u);
    // Held down, F11 brings both broadcasts within 0.2 s, where they would otherwise come at 0.5 s
    // and 1.0 s.
    EXPECT_LT(changes[1] - start, 0.2);
}

TEST_F(NetPlaybackTest, OneRecordAndNone)
{
    // With only the initial state, playback builds the root and finishes within one frame.
    recording.records.resize(1);
    std::unique_ptr<ReplicaClient> one = play(recording.bytes());
    world.clock.advance(0.01);
    one->tick(0.0, 0.0);
    EXPECT_NE(one->root, nullptr);
    EXPECT_EQ(one->quitReason, NetRole::QUIT_PLAYBACK_FINISHED);

    recording.records.clear();
    // With no records at all, no root is ever made, yet the playback still ends as finished rather
    // than hanging.
    std::unique_ptr<ReplicaClient> none = play(recording.bytes());
    world.clock.advance(0.01);
    none->tick(0.0, 0.0);
    EXPECT_EQ(none->root, nullptr);
    EXPECT_EQ(none->quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
}

// Every damaged recording ends the playback cleanly: no crash, no hang, and
// the role keeps what the good records before the damage gave it. A file cut
// short inside its last record is what a crashed game leaves: it plays up to
// the cut and stays where it is. Any other damage keeps the file aside, whole.
TEST_F(NetPlaybackTest, DamagedRecordingsEndThePlayback)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<std::string(Recording&)> make;
        // Whether the header was accepted; when it was not, the role keeps `kReplicaTickPeriod`
        // and the recorded host UID does not appear.
        bool bHeaderTaken;
        bool bWorld;  // the first record was played
        size_t broadcasts = 0;  // the later records that were played
        bool bKeptAside = true;
    };
    // The four cuts at the end of the table show each record's layout: a time, then a 4-byte size,
    // then the payload. Cutting payload size + 4 bytes leaves the time whole, while 3 more bytes
    // cut into the time itself.
    const Case cases[] = {
        {"another game", [](Recording& r) { r.name = "QZ8"; return r.bytes(); }, false, false},
        {"another version", [](Recording& r) { r.version = "3.80"; return r.bytes(); }, false, false},
        {"name without its zero", [](Recording& r) { r.name = std::string(32, 'Q'); return r.bytes(); }, false, false},
        {"image of another size", [](Recording& r) { r.imageSize = 2499; return r.bytes(); }, false, false},
        {"negative image size", [](Recording& r) { r.imageSize = -1; return r.bytes(); }, false, false},
        {"tick period 0", [](Recording& r) { r.tickPeriod = 0.0; return r.bytes(); }, false, false},
        {"negative tick period", [](Recording& r) { r.tickPeriod = -0.05; return r.bytes(); }, false, false},
        {"tick period NaN", [&](Recording& r) { r.tickPeriod = nan; return r.bytes(); }, false, false},
        {"tiny tick period", [](Recording& r) { r.tickPeriod = 1e-9; return r.bytes(); }, false, false},
        {"negative generator index", [](Recording& r) { r.imageIndex = -5; return r.bytes(); }, false, false},
        {"header cut short", [](Recording& r) { return r.bytes().substr(0, 100); }, false, false},
        {"empty file", [](Recording&) { return std::string(); }, false, false},
        {"record time NaN", [&](Recording& r) { r.records[0].time = nan; return r.bytes(); }, false, false},
        {"later record time NaN", [&](Recording& r) { r.records[2].time = nan; return r.bytes(); }, true, true, 1},
        {"record due a day later", [](Recording& r) { r.records[2].time += 86400.0; return r.bytes(); }, true, true,
         1},
        {"negative record size", [](Recording& r) { r.records[1].statedSize = -4; return r.bytes(); }, true, true},
        {"record size larger than any payload",
         [](Recording& r) { r.records[1].statedSize = 0x7FFFFFF0; return r.bytes(); }, true, true},
        {"payload the client refuses",
         [](Recording& r) {
             CommandWriter unknownCopy;
             // A copy command for object 77, which the recording never created, so the client
             // refuses the record.
             unknownCopy.code(NetRole::COPYOBJ).uint(77);
             r.records[1].payload = usedBytes(unknownCopy.packet);
             return r.bytes();
         },
         true, true},
        {"file ends inside a payload",
         [](Recording& r) {
             std::string bytes = r.bytes();
             // Cuts the third record's payload roughly in half, plus one more byte.
             return bytes.substr(0, bytes.size() - r.records[2].payload.size() / 2 - 1);
         },
         true, true, 1, false},
        {"file ends inside a size",
         [](Recording& r) {
             std::string bytes = r.bytes();
             // Leaves 2 of the size field's 4 bytes.
             return bytes.substr(0, bytes.size() - r.records[2].payload.size() - 2);
         },
         true, true, 1, false},
        {"file ends after a record's time",
         [](Recording& r) {
             std::string bytes = r.bytes();
             return bytes.substr(0, bytes.size() - r.records[2].payload.size() - 4);
         },
         true, true, 1, false},
        {"file ends inside a record's time",
         [](Recording& r) {
             std::string bytes = r.bytes();
             return bytes.substr(0, bytes.size() - r.records[2].payload.size() - 4 - 3);
         },
         true, true, 1, false},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so the fixture's recording stays intact for the next
        // case.
        Recording damaged = recording;
        const std::string bytes = c.make(damaged);
        std::unique_ptr<ReplicaClient> role = play(bytes);
        // Compared as booleans, so a rejected header only has to leave some other UID.
        EXPECT_EQ(role->hostUID == 0xABCD1234u, c.bHeaderTaken) << c.name;
        EXPECT_EQ(role->tickPeriod, c.bHeaderTaken ? 0.04 : kReplicaTickPeriod) << c.name;
        std::vector<double> changes = run(*role);
        EXPECT_EQ(role->quitReason, NetRole::QUIT_PLAYBACK_FINISHED) << c.name;
        EXPECT_EQ(role->root != nullptr, c.bWorld) << c.name;
        EXPECT_EQ(changes.size(), c.broadcasts) << c.name;  // no damaged record was played
        // Cut-short files stay as `game.net`; every other kind of damage must have been moved
        // aside.
        expectKeptAside(c.bKeptAside, bytes, c.name);
    }

    // Nothing on disk is nothing to keep aside.
    std::unique_ptr<ReplicaClient> missing = std::make_unique<ReplicaClient>(nullptr, NetRole::GAME_PLAYBACK);
    // A path that does not exist.
    missing->startPlayback(folder.wideFile("no such game.net"));
    run(*missing);
    EXPECT_EQ(missing->quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
    EXPECT_TRUE(keptAsideFiles().empty());

    // A folder in the recording's place goes aside whole.
    std::filesystem::remove(folder.file("game.net"));
    // The last case, a cut-short file, left `game.net` in place, and it was just removed so that a
    // folder can take its name.
    std::filesystem::create_directory(folder.path() / "game.net");
    writeFileBytes(folder.file("game.net/inside"), "what the folder held");
    std::unique_ptr<ReplicaClient> onFolder = std::make_unique<ReplicaClient>(nullptr, NetRole::GAME_PLAYBACK);
    onFolder->startPlayback(folder.wideFile("game.net"));
    run(*onFolder);
    EXPECT_EQ(onFolder->quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
    ASSERT_EQ(keptAsideFiles().size(), 1u);
    EXPECT_EQ(keptAsideFiles()[0].reason, u"it is a folder, not a file");
    // The aside path is wide, so it is converted to UTF-8 before reading; the folder's contents
    // moved along with it.
    EXPECT_EQ(readFileBytes(wideToUtf8(keptAsideFiles()[0].asidePath) + "/inside"), "what the folder held");
    // The only entry left in the folder is the moved folder.
    EXPECT_EQ(folder.fileNames().size(), 1u);
    forgetKeptAsideFiles();
}

TEST_F(NetPlaybackTest, SecondPlaybackOnOneRoleEndsTheGame)
{
    std::unique_ptr<ReplicaClient> role = play(recording.bytes());
    // A role that already has a playback must not start another: the process exits with code 255
    // and its output must match `netPlayback==NULL`.
    EXPECT_EXIT(role->startPlayback(folder.wideFile("game.net")), testing::ExitedWithCode(255), "netPlayback==NULL");
}

}  // namespace
