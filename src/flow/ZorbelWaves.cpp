/*
 * Builds two passing bird waves. The Zorbel wave fills one releaser with row groups: a row's phase
 * sets its x by cosine, its bird count by |sin| and its birds' angle, and the row gets one
 * straight move from above the top edge to below the bottom one. The surrounded wave fills a
 * formation group with four stream releasers, each of count birds on one Bézier path mirrored by
 * sx and sy for its quarter. Neither takes any generator draw, so both layouts depend only on the
 * arguments and the screen size.
 */
#include "flow/ZorbelWaves.h"

#include "enemies/EnemyGroup.h"
#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "flow/FormationGroup.h"
#include "flow/GameController.h"
#include "flow/WaveBuilder.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

#include <cmath>
#include <numbers>

namespace {

// Each stream lets a bird go every quarter second.
constexpr double kStreamInterval = 0.25;

}  // namespace

float ZorbelWaves::rowPhase(int32_t row, int32_t rows, float span)
{
    // One row has no spread to divide: it sinks down the middle.
    if (rows < 2)
        return WaveBuilder::kPi / 2.0f;
    // Five rows over a span of π get phases 0, π/4, π/2, 3π/4 and π.
    return span * float(row) / float(rows - 1);
}

int32_t ZorbelWaves::rowBirds(float phase)
{
    // Truncation gives 1 bird at phase 0, int(3.26) = 3 at π/4 and int(4.2) = 4 at π/2.
    return int32_t(3.2f * std::fabs(std::sin(phase)) + 1.0f);
}

GroupReleaser* ZorbelWaves::spawnWaveZorbelWave(WaveBuilder& builder, int32_t rows, float span, float interval,
                                                float speed)
{
    builder.showTitle(STR_WAVEZORBELWAVE);
    const float halfWidth = float(builder.halfWidth);
    const float top = 1.1f * float(builder.halfHeight);
    GroupReleaser* releaser = builder.releaser(0.0, interval, interval);
    for (int32_t i = 0; i < rows; ++i) {
        const float phase = rowPhase(i, rows, span);
        // Phase 0 puts the row on the right at 0.8 of halfWidth, and phase π on the left.
        const float x = 0.8f * halfWidth * std::cos(phase);
        const int32_t birds = rowBirds(phase);
        EnemyGroup* row = builder.group();
        AttachNode& node = *row->attachNode();
        node.setPlacement({x, top, 0.0f}, 0.0f, 0.0f);
        node.setRemoveOwnerWhenDone(true);
        // Straight down to below the bottom edge, where the row ends with
        // whoever is left in it.
        builder.straightMove(*row, speed, {x, -top, 0.0f});
        for (int32_t j = 0; j < birds; ++j) {
            Zorbel* bird = builder.build<Zorbel>();
            row->rpcAddMember(bird);
            bird->setUpright(true);
            // The birds are centred on the row's x: three birds sit at -70, 0 and 70.
            const float offset = (float(j) - float(birds - 1) / 2.0f) * kBirdSpacing;
            bird->attachNode()->setPlacement({offset, 0.0f, 0.0f}, phase + WaveBuilder::kPi, 1.0f);
        }
        releaser->holdMember(row);
    }
    return releaser;
}

FormationGroup* ZorbelWaves::spawnWaveSurrounded(WaveBuilder& builder, int32_t count, float speed)
{
    builder.showTitle(STR_WAVESURROUNDED);
    builder.controller.showZoneStrip({0.0f, 0.0f, 0.0f}, 100.0f, true);
    const float edge = 1.1f * float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    // Holding at most one active member, it runs the four streams one after another in the order
    // they are added.
    FormationGroup* inTurn = builder.formationGroup(1);
    // From the left near the top, the left near the bottom, the right near
    // the top, the right near the bottom.
    for (int32_t a = 0; a < 2; ++a)
        for (int32_t b = 0; b < 2; ++b) {
            // a = 0 gives sx = 1, so the first path starts at -edge, on the left.
            const float sx = a == 0 ? 1.0f : -1.0f;
            const float sy = b == 0 ? 1.0f : -1.0f;
            GroupReleaser* stream = builder.releaser(0.0, kStreamInterval, kStreamInterval);
            inTurn->holdMember(stream);
            for (int32_t i = 0; i < count; ++i) {
                Zorbel* bird = builder.build<Zorbel>();
                // The bird's node removes its owner when its path is done, at the far side.
                bird->attachNode()->setRemoveOwnerWhenDone(true);
                stream->holdMember(bird);
                // Loops of shrinking height through the middle, then out on
                // the far side.
                const auto loop = [&](float ofHalfHeight, float handleX) {
                    // Each loop point lies on the vertical centre line with a horizontal handle;
                    // the handles alternate in sign, so the path weaves up and down through the
                    // middle.
                    return WaveBuilder::PathPoint{{0.0f, ofHalfHeight * halfHeight * sy, 0.0f},
                                                  {handleX * sx, 0.0f, 0.0f}};
                };
                // The speed is in pixels a second, not a rate, and the path does not end attached
                // to a placement.
                builder.entryPath(*bird, speed, false,
                                  {{{-edge * sx, 0.8f * halfHeight * sy, 0.0f}, {0.0f, 0.0f, 0.0f}},
                                   loop(0.8f, 400.0f),
                                   loop(-0.8f, -400.0f),
                                   loop(0.65f, 300.0f),
                                   loop(-0.65f, -300.0f),
                                   loop(0.5f, 200.0f),
                                   {{edge * sx, 0.5f * halfHeight * sy, 0.0f}, {0.0f, 0.0f, 0.0f}}},
                                  false);
            }
        }
    return inTurn;
}
