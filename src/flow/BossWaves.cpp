/*
 * Holds one fixed table entry per planet index, 0 to 12, giving the title lines to show, the boss
 * class's name, a maker and up to four start places. spawnBossWave posts the lines, then has the
 * maker build each boss into the given releaser from left to right. Planets outside the table get
 * nothing built and an empty name.
 */
#include "flow/BossWaves.h"

#include "enemies/BroodMotherBoss.h"
#include "enemies/ClothedZorbelBoss1.h"
#include "enemies/ClothedZorbelBoss2.h"
#include "enemies/ClothedZorbelBoss3.h"
#include "enemies/GroupReleaser.h"
#include "enemies/PlimSurfaceBoss.h"
#include "enemies/Sphereship.h"
#include "enemies/UfoBoss1.h"
#include "enemies/UfoBoss2.h"
#include "enemies/UfoBoss3.h"
#include "enemies/UfoBoss4.h"
#include "enemies/ZorbelBoss1.h"
#include "enemies/ZorbelBoss2.h"
#include "enemies/ZorbelBoss3.h"
#include "flow/GameController.h"
#include "flow/WaveBuilder.h"
#include "media/KivGraphics.h"
#include "text/StringId.h"

#include <array>

namespace {

// The table holds exactly this many entries, and bossWaveOf checks planet indices against it.
constexpr int32_t kBossPlanets = 13;
// The mystery ship's planet marks where its beam strikes.
constexpr int32_t kMysteryPlanet = 5;

// An entry with a single line leaves its second slot zeroed, and a messenger of 0 marks that slot
// as unused.
struct TitleLine {
    int32_t messenger;
    int32_t text;
    float seconds;
};

using MakeBoss = Enemy* (*)(WaveBuilder& builder, float startX);

// Bosses built by their class's construct call without arguments.
template <class T>
Enemy* makeBoss(WaveBuilder& builder, float)
{
    // These bosses ignore the start place.
    return builder.build<T>();
}

// The big birds start at a place across the screen.
template <class T>
Enemy* makeBigBird(WaveBuilder& builder, float startX)
{
    // startX arrives already in pixels, scaled from the table's fraction.
    return builder.build<T>([&](T& boss) { boss.construct(startX); });
}

struct BossWave {
    std::array<TitleLine, 2> lines;
    const char* name;
    MakeBoss make;
    // Start places, left to right, as fractions of the half width; the
    // first count of them are used.
    int32_t count;
    // Slots past count are zero and never read.
    std::array<float, 4> startX;
};

// Entries are indexed by planet: the Sphereship is at index 5, matching kMysteryPlanet.
// ZorbelBoss3's four places at halfWidth 400 become -300, -100, 100 and 300 pixels.
const std::array<BossWave, kBossPlanets> kBossWaves{{
    {{{{2, STR_BOSSZORBELA, 3.0f}}}, "ZorbelBoss1", makeBigBird<ZorbelBoss1>, 1, {0.0f}},
    {{{{2, STR_BOSSZAVA, 3.0f}, {9, STR_BOSSZAVA2, 5.0f}}}, "UfoBoss1", makeBoss<UfoBoss1>, 1, {}},
    {{{{2, STR_BOSSBROOD, 3.0f}, {3, STR_BOSSBROOD2, 3.0f}}}, "BroodMotherBoss", makeBoss<BroodMotherBoss>, 1, {}},
    {{{{2, STR_BOSSCLOTHESA, 3.0f}, {3, STR_BOSSCLOTHESA2, 3.0f}}},
     "ClothedZorbelBoss1",
     makeBoss<ClothedZorbelBoss1>,
     1,
     {}},
    {{{{2, STR_BOSSZAVB, 3.0f}, {3, STR_BOSSZAVB2, 3.0f}}}, "UfoBoss2", makeBoss<UfoBoss2>, 1, {}},
    {{{{2, STR_BOSSMYSTERY1, 3.0f}, {3, STR_BOSSMYSTERY, 3.0f}}}, "Sphereship", makeBoss<Sphereship>, 1, {}},
    {{{{2, STR_BOSSZORBELB, 3.0f}}}, "ZorbelBoss2", makeBigBird<ZorbelBoss2>, 2, {-0.5f, 0.5f}},
    {{{{2, STR_BOSSZAVC, 3.0f}, {3, STR_BOSSZAVC2, 3.0f}}}, "UfoBoss3", makeBoss<UfoBoss3>, 1, {}},
    {{{{2, STR_BOSSCLOTHESB, 3.0f}, {3, STR_BOSSCLOTHESB2, 3.0f}}},
     "ClothedZorbelBoss2",
     makeBoss<ClothedZorbelBoss2>,
     1,
     {}},
    {{{{2, STR_BOSSZORBELC, 3.0f}}}, "ZorbelBoss3", makeBigBird<ZorbelBoss3>, 4, {-0.75f, -0.25f, 0.25f, 0.75f}},
    {{{{2, STR_BOSSZAVD, 3.0f}}}, "UfoBoss4", makeBoss<UfoBoss4>, 1, {}},
    {{{{2, STR_BOSSCLOTHESC, 3.0f}}}, "ClothedZorbelBoss3", makeBoss<ClothedZorbelBoss3>, 1, {}},
    {{{{2, STR_BOSSPLIM, 3.0f}, {3, STR_BOSSPLIM2, 3.0f}}}, "PlimSurfaceBoss", makeBoss<PlimSurfaceBoss>, 1, {}},
}};

const BossWave* bossWaveOf(int32_t planet)
{
    // Any index below 0 or from kBossPlanets up yields null.
    return planet >= 0 && planet < kBossPlanets ? &kBossWaves[size_t(planet)] : nullptr;
}

}  // namespace

void BossWaves::spawnBossWave(WaveBuilder& builder, GroupReleaser& releaser, int32_t planet)
{
    const BossWave* boss = bossWaveOf(planet);
    if (!boss)
        return;
    // Lines are posted in table order, the first always through messenger 2.
    for (const TitleLine& line : boss->lines)
        if (line.messenger != 0)
            builder.controller.setMessage(line.messenger, line.text, line.seconds, u"");
    for (int32_t i = 0; i < boss->count; ++i)
        releaser.holdMember(boss->make(builder, boss->startX[size_t(i)] * float(builder.halfWidth)));
    if (planet == kMysteryPlanet) {
        // The strip sits 0.4 design heights below the centre: at a design height of 600 that is y
        // = -240.
        const float height = float(KivGraphics::activeDesignHeight());
        builder.controller.showZoneStrip({0.0f, -0.4f * height, 0.0f}, 100.0f, false);
    }
}

const char* BossWaves::bossName(int32_t planet)
{
    const BossWave* boss = bossWaveOf(planet);
    // An index outside the table gives the empty name rather than null.
    return boss ? boss->name : "";
}
