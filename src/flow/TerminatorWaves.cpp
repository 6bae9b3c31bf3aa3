/*
 * Builds terminator roamers into a formation group that caps how many are in play at once. Each
 * roamer is placed where a ray from the screen's centre at a random angle meets a rectangle a
 * tenth larger than the screen, taking one draw per roamer. The wave entry first sets its two
 * title lines and two danger strips through the controller, then builds the same group.
 */
#include "flow/TerminatorWaves.h"

#include "app/Global.h"
#include "enemies/ZorbelRoamer.h"
#include "flow/FormationGroup.h"
#include "flow/GameController.h"
#include "flow/WaveBuilder.h"
#include "media/VertexBuffer.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

#include <numbers>

namespace {

constexpr float kTitleSeconds = 3.0f;
// Roamers enter from the edge of the screen enlarged by a tenth.
constexpr float kEntryMargin = 1.1f;

}  // namespace

FormationGroup* TerminatorWaves::spawnTerminatorGroup(WaveBuilder& builder, int32_t count, int32_t maxActive)
{
    const float entryX = kEntryMargin * float(builder.halfWidth);
    const float entryY = kEntryMargin * float(builder.halfHeight);
    // Left, top, right, bottom with y upwards, the same layout as the border in
    // WaveBuilder::borderStart.
    const RectF entry{-entryX, entryY, entryX, -entryY};
    FormationGroup* inTurn = builder.formationGroup(maxActive);
    for (int32_t i = 0; i < count; ++i) {
        ZorbelRoamer* roamer = builder.build<ZorbelRoamer>();
        roamer->setUpright(true);
        // One draw per roamer, an angle in [0, 2π).
        const float angle = builder.getF(WaveBuilder::kTwoPi);
        roamer->attachNode()->setPlacement(Global::rayToRectEdge(0.0f, 0.0f, 0.0f, angle, entry), 0.0f, 0.0f);
        inTurn->holdMember(roamer);
    }
    return inTurn;
}

FormationGroup* TerminatorWaves::spawnWaveTerminators(WaveBuilder& builder, int32_t count, int32_t maxActive)
{
    GameController& controller = builder.controller;
    controller.setMessage(2, STR_WAVETERMINATORS, kTitleSeconds, u"");
    controller.setMessage(3, STR_WAVETERMINATORSB, kTitleSeconds, u"");
    // Danger on both sides of the lower half, where the ships fly.
    const float zoneX = 0.5f * float(builder.halfWidth);
    const float zoneY = -0.8f * float(builder.halfHeight);
    const float zoneSize = 0.45f * float(builder.halfWidth);
    controller.showZoneStrip({-zoneX, zoneY, 0.0f}, zoneSize, false);
    controller.showZoneStrip({zoneX, zoneY, 0.0f}, zoneSize, false);
    return spawnTerminatorGroup(builder, count, maxActive);
}
