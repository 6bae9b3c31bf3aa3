#include "flow/AcrobaticsWaves.h"

#include "enemies/EnemyGroup.h"
#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "flow/FormationGroup.h"
#include "flow/GameController.h"
#include "flow/WaveBuilder.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

namespace {

constexpr double kSquadronInterval = 0.25;
constexpr double kGroupInterval = 3.0;
constexpr float kMirroredShift = 50.0f;

}  // namespace

int32_t AcrobaticsWaves::squadronSkin(int32_t bird)
{
    switch (bird) {
    case 0: return 15;
    case 1: return 18;
    default: return 0;
    }
}

FormationGroup* AcrobaticsWaves::spawnWaveAcrobatics(WaveBuilder& builder, int32_t count, bool bMirrorX,
                                                     bool bMirrorY, float speed)
{
    builder.showTitle(STR_WAVEACROBATICS);
    const float outX = 1.1f * float(builder.halfWidth);
    const float turnX = 0.5f * float(builder.halfWidth);
    const float outY = 1.1f * float(builder.halfHeight);
    const float loopY = 0.75f * float(builder.halfHeight);
    const float d = bMirrorX && bMirrorY ? kMirroredShift : 0.0f;
    FormationGroup* inTurn = builder.formationGroup(1);
    // Unmirrored from the top right, bottom right, bottom left and top left
    // corners.
    for (int32_t j = 0; j < 2; ++j)
        for (int32_t k = 0; k < 2; ++k) {
            const float a = j % 2 == 0 ? 1.0f : -1.0f;
            const float b = (k % 2 == 0 ? 1.0f : -1.0f) * a;
            const float sx = bMirrorX ? -a : a;
            const float sy = bMirrorY ? -b : b;
            GroupReleaser* squadron = builder.releaser(0.0, kSquadronInterval, kSquadronInterval);
            inTurn->holdMember(squadron);
            for (int32_t i = 0; i < count; ++i) {
                Zorbel* bird = builder.build<Zorbel>();
                bird->attachNode()->setRemoveOwnerWhenDone(true);
                bird->setSkin(squadronSkin(i));
                squadron->holdMember(bird);
                // In past the corner, a turn back on each side of the
                // screen, out past the opposite corner; in screen
                // placement throughout, facing the way it flies.
                builder.entryPath(*bird, speed, false,
                                  {{{outX * sx + d, outY * sy, 0.0f}, {-200.0f * sx, -200.0f * sy, 0.0f}},
                                   {{d - turnX * sx, 0.0f, 0.0f}, {-200.0f * sx, 0.0f, 0.0f}},
                                   {{d - turnX * sx, loopY * sy, 0.0f}, {200.0f * sx, 0.0f, 0.0f}},
                                   {{d + turnX * sx, -loopY * sy, 0.0f}, {200.0f * sx, 0.0f, 0.0f}},
                                   {{d + turnX * sx, 0.0f, 0.0f}, {-200.0f * sx, 0.0f, 0.0f}},
                                   {{d - outX * sx, -outY * sy, 0.0f}, {-200.0f * sx, -200.0f * sy, 0.0f}}},
                                  false);
            }
        }
    return inTurn;
}

GroupReleaser* AcrobaticsWaves::spawnWaveReinforcements(WaveBuilder& builder, int32_t groups, float speed)
{
    builder.showTitle(STR_WAVEREINFORCEMENTS);
    const float halfWidth = float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    GroupReleaser* releaser = builder.releaser(0.0, kGroupInterval, kGroupInterval);
    for (int32_t g = 0; g < groups; ++g) {
        EnemyGroup* group = builder.group();
        const float x0 = halfWidth * (builder.getF(1.6f) - 0.8f);
        AttachNode& node = *group->attachNode();
        node.setPlacement({x0, 1.1f * halfHeight, 0.0f}, 0.0f, 0.0f);
        node.setRemoveOwnerWhenDone(true);
        // Straight down from above the top edge to below the bottom one,
        // where the group ends with whoever is left in it.
        builder.straightMove(*group, speed, {x0, -1.3f * halfHeight, 0.0f});
        // The column: two birds drop in from above to the V's tip and to
        // the middle of its back row.
        for (int32_t j = 0; j < kColumnBirds; ++j) {
            const float fj = float(j);
            Zorbel* bird = builder.build<Zorbel>();
            bird->setUpright(true);
            group->rpcAddMember(bird);
            builder.entryPath(*bird, 0.4f - 0.1f * fj, true,
                              {{{x0, 1.2f * halfHeight + 100.0f * fj, 0.0f}, {0.0f, -200.0f, 0.0f}},
                               {{0.0f, 100.0f * fj - 50.0f, 0.0f}, {0.0f, -2.0f, 0.0f}}});
        }
        // The sides: up a screen edge from below the bottom, then in to the
        // V's arms.
        for (int32_t c = 0; c < 2; ++c)
            for (const float side : {-1.0f, 1.0f}) {
                const float fc = float(c);
                const float edgeX = -0.9f * halfWidth * side;
                Zorbel* bird = builder.build<Zorbel>();
                bird->setUpright(true);
                group->rpcAddMember(bird);
                const Vec3 up{0.0f, 200.0f, 0.0f};
                const Vec3 onEdge{edgeX, -100.0f * fc, 0.0f};
                builder.entryPath(*bird, 0.75f, true,
                                  {{{edgeX, -1.1f * halfHeight - 100.0f * fc, 0.0f}, up}, {onEdge, up}}, false);
                builder.entryPath(*bird, 0.75f - 0.1f * fc, true,
                                  {{onEdge, up}, {{-40.0f * (fc + 1.0f) * side, 50.0f * fc, 0.0f}, {0.0f, -2.0f, 0.0f}}});
            }
        releaser->holdMember(group);
    }
    return releaser;
}
