// Bytes as a recorded game, played back by a client role until it ends. A
// damaged recording must end the playback (quit reason 4) within a bounded
// number of network ticks, never crash or hang. A recording may spawn any
// object class, visible ones included: the game runs, started to its main
// menu, so that as in a replay they find its drawing device and everything
// its loader registered.
#include "GameAtMainMenu.h"
#include "ReplicationWorld.h"
#include "core/KeptAsideFiles.h"
#include "core/Utf8.h"
#include "headless/LoopbackLine.h"
#include "net/NetPlayback.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The smallest record: its time and its size.
constexpr size_t kRecordBytes = 12;

// The file each input is written to for the playback to read, removed when
// the run ends.
struct ScratchFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qz7-fuzz-playback-" + std::to_string(getpid()) + ".net");
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HeadlessProgram& program = gameAtMainMenu();
    static LoopbackHost world;
    static const ScratchFile scratch;
    const std::filesystem::path& file = scratch.path;
    if (FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    auto role = std::make_unique<ReplicaClient>(nullptr, NetRole::GAME_PLAYBACK);
    role->startPlayback(file.u16string());
    // One tick a second: each record comes at most NetPlayback::kMaxRecordGap
    // ticks after the one before, and the file holds at most size / 12.
    size_t maxTicks = (size / kRecordBytes + 2) * (size_t(NetPlayback::kMaxRecordGap) + 2);
    for (size_t tick = 0; tick < maxTicks && role->quitReason == 0; ++tick) {
        world.clock.advance(1.0);
        role->tick(0.0, 0.0);
    }
    if (role->quitReason != NetRole::QUIT_PLAYBACK_FINISHED)
        std::abort();
    role.reset();
    // A damaged recording was moved aside: each input starts afresh.
    for (const KeptAsideFile& kept : keptAsideFiles())
        std::filesystem::remove(wideToUtf8(kept.asidePath));
    forgetKeptAsideFiles();
    program.finishSteppedFrame();
    return 0;
}
