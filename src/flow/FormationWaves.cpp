/*
 * Builds the three formation waves through WaveBuilder. Each wave makes a group that sways
 * sideways. Birds leave releasers and fly an entry path that ends at their slot, given by slotX
 * and slotY relative to that group. The classic invasion holds all 24 birds in one releaser inside
 * the grid. The double and treble waves give each row or column a FormationGroup in the grid,
 * holding one releaser per filling. Each filling moves the skin one step up from the planet's own.
 */
#include "flow/FormationWaves.h"

#include "enemies/EnemyGroup.h"
#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "flow/FormationGroup.h"
#include "flow/GameController.h"
#include "flow/WaveBuilder.h"

#include <algorithm>

namespace {

// The grid sways at kSwaySpeed between plus and minus kSwayReach. Refilled birds leave their
// releaser a quarter second apart.
constexpr float kSwaySpeed = 25.0f;
constexpr float kSwayReach = 100.0f;
constexpr double kRefillInterval = 0.25;

// The grid's group, swaying first towards swayFirst, then as far the other way.
EnemyGroup* swayingGrid(WaveBuilder& builder, float swayFirst)
{
    EnemyGroup* grid = builder.group();
    // The sway runs to swayFirst, then to its mirror. A swayFirst of 100 swings to 100, then to
    // -100.
    builder.sway(*grid, kSwaySpeed, {swayFirst, 0.0f, 0.0f}, {-swayFirst, 0.0f, 0.0f});
    return grid;
}

// A bird of the planet's skin series, held by the releaser.
Zorbel* skinnedBird(WaveBuilder& builder, GroupReleaser& releaser, int32_t skin)
{
    Zorbel* bird = builder.build<Zorbel>();
    bird->setSkin(skin);
    releaser.holdMember(bird);
    return bird;
}

int32_t nextSkin(int32_t skin)
{
    // Each filling climbs one skin but stops at Zorbel::kSpecialSkin.
    return std::min(skin + 1, Zorbel::kSpecialSkin);
}

}  // namespace

float FormationWaves::slotX(int32_t column)
{
    // Columns 0 to 7 are spread from -250 to 250 in steps of 500/7, about 71.4. Column 0 sits at
    // -250 and column 7 at 250.
    return float(column) / 7.0f * 500.0f - 250.0f;
}

float FormationWaves::slotY(int32_t row)
{
    // Rows go down from 170 in steps of 75: row 0 at 170, row 1 at 95, row 2 at 20.
    return 170.0f - 75.0f * float(row);
}

EnemyGroup* FormationWaves::spawnWaveClassicInvasion(WaveBuilder& builder, bool bMirror)
{
    // d flips every x, so the mirrored wave is the plain one reflected about the centre.
    const float d = bMirror ? -1.0f : 1.0f;
    const float halfWidth = float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    // The grid first sways away from the entry side: -100 for the plain wave, +100 for the
    // mirrored one.
    EnemyGroup* grid = swayingGrid(builder, -kSwayReach * d);
    // All birds leave this one releaser 0.1 seconds apart, with no countdown first.
    GroupReleaser* releaser = builder.releaser(0.0, 0.1, 0.1);
    // The releaser is a member of the swaying grid itself.
    grid->rpcAddMember(releaser);
    // Columns are the outer loop, so a column's three birds leave one after another before the
    // next column starts.
    for (int32_t column = 0; column < kColumns; ++column)
        for (int32_t row = 0; row < kRows; ++row) {
            Zorbel* bird = builder.build<Zorbel>();
            bird->setUpright(true);
            releaser->holdMember(bird);
            // In low along the bottom, up the far side and back into the
            // slot from below.
            builder.entryPath(*bird, 0.35f, true,
                              {{{-1.1f * halfWidth * d, -0.95f * halfHeight, 0.0f}, {10.0f * d, 0.0f, 0.0f}},
                               {{0.0f, -0.95f * halfHeight, 0.0f}, {200.0f * d, 0.0f, 0.0f}},
                               {{0.9f * halfWidth * d, -0.25f * halfHeight, 0.0f}, {0.0f, 200.0f, 0.0f}},
                               {{slotX(column) * d, slotY(row), 0.0f}, {0.0f, 100.0f, 0.0f}}});
        }
    return grid;
}

EnemyGroup* FormationWaves::spawnWaveDouble(WaveBuilder& builder)
{
    const float halfWidth = float(builder.halfWidth);
    EnemyGroup* grid = swayingGrid(builder, kSwayReach);
    for (int32_t row = 0; row < kRows; ++row) {
        // Even rows come from the left and fill from the right end.
        const float s = row % 2 == 1 ? 1.0f : -1.0f;
        // r sets where the row comes in. The start y is 310 - 400r/3: row 0 enters at 310, row 1
        // at about 176.7, row 2 at about 43.3. The first handle, 200r - 300, is -300, -100 and 100
        // for those rows.
        const float r = float(row);
        // One rank per row. Its two fillings wait in it as held releasers, so the second filling
        // comes only when the rank hands it over.
        FormationGroup* rank = builder.formationGroup(1);
        grid->rpcAddMember(rank);
        // Each row starts from the planet's skin, and its second filling uses the next skin.
        int32_t skin = Zorbel::planetSkin(builder.controller.planet);
        for (int32_t filling = 0; filling < 2; ++filling) {
            // Row r's releasers count down 0.5r seconds before their first bird, so lower rows
            // start later.
            GroupReleaser* releaser = builder.releaser(0.5 * double(row), kRefillInterval, kRefillInterval);
            rank->holdMember(releaser);
            for (int32_t column = 0; column < kColumns; ++column) {
                Zorbel* bird = skinnedBird(builder, *releaser, skin);
                builder.entryPath(*bird, 0.5f, true,
                                  {{{1.1f * s * halfWidth, 310.0f - 400.0f * r / 3.0f, 0.0f},
                                    {0.0f, 200.0f * r - 300.0f, 0.0f}},
                                   {{slotX(column) * s, slotY(row), 0.0f}, {0.0f, 100.0f, 0.0f}}});
            }
            skin = nextSkin(skin);
        }
    }
    return grid;
}

EnemyGroup* FormationWaves::spawnWaveTreble(WaveBuilder& builder)
{
    const float halfWidth = float(builder.halfWidth);
    EnemyGroup* grid = swayingGrid(builder, kSwayReach);
    for (int32_t column = 0; column < kColumns; ++column) {
        // Left columns from the left, right ones from the right; m counts
        // from the outer columns (0) to the centre ones (3).
        const bool bRight = column >= 4;
        const float s = bRight ? 1.0f : -1.0f;
        // m runs 0, 1, 2, 3 over columns 0 to 3 and 3, 2, 1, 0 over columns 4 to 7.
        const int32_t m = bRight ? 7 - column : column;
        const float fm = float(m);
        FormationGroup* file = builder.formationGroup(1);
        grid->rpcAddMember(file);
        int32_t skin = Zorbel::planetSkin(builder.controller.planet);
        for (int32_t filling = 0; filling < 3; ++filling) {
            // The countdown is (3 - m) × 0.5. The centre columns (m = 3) start at once and the
            // outer columns (m = 0) after 1.5 seconds.
            GroupReleaser* releaser = builder.releaser(double(3 - m) * 0.5, kRefillInterval, kRefillInterval);
            file->holdMember(releaser);
            for (int32_t row = 0; row < kRows; ++row) {
                Zorbel* bird = skinnedBird(builder, *releaser, skin);
                // The start height is 200 - 200m/3: outer columns enter at 200 and centre columns
                // at 0. The handle (-50m·s, -50m) bends more towards the centre columns. Unlike
                // the double wave, slotX is not flipped by s here.
                builder.entryPath(*bird, 0.5f, true,
                                  {{{1.1f * s * halfWidth, 200.0f - 200.0f * fm / 3.0f, 0.0f},
                                    {-50.0f * fm * s, -50.0f * fm, 0.0f}},
                                   {{slotX(column), slotY(row), 0.0f}, {0.0f, 100.0f, 0.0f}}});
            }
            skin = nextSkin(skin);
        }
    }
    return grid;
}
