#include "RecordedView.h"

#include "BossFights.h"

#include "headless/LoopbackWorld.h"
#include "world/PlayerInfo.h"

#include <filesystem>

namespace {

// Long enough for the shots in flight to leave the field and the clients
// to catch up with the server's last word over a bad line.
constexpr double kSettleSeconds = 60.0;
// Machines agree before the line is quiet: a client flies its own ship on
// its own input and agrees with the server while the server's word on the
// ship's place is still on its way to it; only a playback takes that place
// from the server. The recording goes on for longer than the bad line holds
// anything back (resends included) before the world is held alike again.
constexpr int kQuietFrames = 500;
// The playback takes one payload a network tick: after a burst of the bad
// line's resends it runs behind the recorded pace for a while.
constexpr double kPlaybackSlack = 60.0;

void holdFire(LoopbackWorld& world)
{
    for (size_t i = 0; i < world.clients.size(); ++i) {
        world.controls(int(i)).bFireButton = false;
        world.controls(int(i)).bMissileButton = false;
    }
}

}  // namespace

void RecordedView::start(LoopbackWorld& world, const std::string& name)
{
    fileName = std::filesystem::path(name).u16string();
    world.clients[0]->startRecording(fileName);
}

std::string RecordedView::playBack(LoopbackWorld& world, double recordedSeconds, bool& ok)
{
    ok = false;
    holdFire(world);
    if (std::string report = world.settle(kSettleSeconds); !report.empty())
        return "the recording was not played back: the world never settled:\n" + report;
    world.frames(kQuietFrames);
    if (std::string report = world.settle(kSettleSeconds); !report.empty())
        return "the recording was not played back: the world did not stay settled:\n" + report;
    Client& recorded = *world.clients[0];
    recorded.stopRecording();
    if (!world.playBack(fileName, recordedSeconds + kSettleSeconds + kPlaybackSlack))
        return "the recording was not played back to its end";
    NetRole& viewer = *world.playback;
    const PlayerInfo* original = world.player(0, &recorded);
    const PlayerInfo* replayed = world.player(0, &viewer);
    if (!original || !replayed)
        return "the recording played back without the recorded player";
    const std::string differences = world.compareRoles(recorded, viewer, "playback: ");
    const size_t bossesLeft = BossFights::bossesIn(viewer).size();
    ok = differences.empty() && replayed->score == original->score && bossesLeft == 0;
    std::string line = "the recording played back: ";
    line += differences.empty() ? "alike with the recorded client" : "DIFFERS from the recorded client";
    line += ", score " + std::to_string(replayed->score);
    if (replayed->score != original->score)
        line += " (recorded " + std::to_string(original->score) + ")";
    line += ", bosses left " + std::to_string(bossesLeft);
    if (!differences.empty())
        line += "\n" + differences.substr(0, differences.size() - 1);
    return line;
}
