/*
 * Implements the steps waves share: title and danger-zone messages through the controller, group
 * and releaser factories on top of build, and motions that follow the same create, register and
 * hook sequence before being added as children of an enemy's attach node. borderStart turns a
 * heading into a start point at or beyond the screen's border, using one generator draw.
 */
#include "flow/WaveBuilder.h"

#include "app/Global.h"
#include "enemies/EnemyGroup.h"
#include "enemies/GroupReleaser.h"
#include "flow/FormationGroup.h"
#include "flow/GameController.h"
#include "media/KivGraphics.h"
#include "media/VertexBuffer.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/LinearMotion.h"
#include "world/SpinMotion.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kTitleSeconds = 3.0f;
constexpr float kBorder = 50.0f;

}  // namespace

// The current net role is taken once and held by reference; the halves use integer division, so an
// odd design width drops half a pixel.
WaveBuilder::WaveBuilder(GameController& controller)
    : controller(controller),
      role(*NetRole::current()),
      halfWidth(KivGraphics::activeDesignWidth() / 2),
      halfHeight(KivGraphics::activeDesignHeight() / 2)
{
}

void WaveBuilder::showTitle(int32_t titleText, int32_t secondText)
{
    controller.setMessage(1, 0, kTitleSeconds, controller.waveNumberText());
    showLine(2, titleText);
    if (secondText != 0)
        showLine(3, secondText);
}

void WaveBuilder::showLine(int32_t line, int32_t text)
{
    controller.setMessage(line, text, kTitleSeconds, u"");
}

void WaveBuilder::markDangerBelow()
{
    // The ring is centred 0.9 of the way down from the centre, sized 0.8 of halfWidth.
    controller.showZoneStrip({0.0f, -0.9f * float(halfHeight), 0.0f}, 0.8f * float(halfWidth), false);
}

EnemyGroup* WaveBuilder::group()
{
    return build<EnemyGroup>();
}

GroupReleaser* WaveBuilder::releaser(double countdown, double intervalMin, double intervalMax)
{
    return build<GroupReleaser>(
        [&](GroupReleaser& releaser) { releaser.construct(countdown, intervalMin, intervalMax); });
}

FormationGroup* WaveBuilder::formationGroup(int32_t maxActive)
{
    return build<FormationGroup>([&](FormationGroup& group) { group.construct(maxActive); });
}

BezierMotion* WaveBuilder::entryPath(Enemy& enemy, float speed, bool bIsRate, std::initializer_list<PathPoint> points,
                                     bool bEndAttached)
{
    // Speed is set before the replication hooks and the points after them, matching the order the
    // header gives for every object.
    auto* path = new BezierMotion;
    role.registerObject(path);
    path->setSpeed(speed, bIsRate);
    path->rpcNetPostReplicate();
    path->rpcNetOnInitialState();
    for (const PathPoint& point : points)
        path->addPoint(point.position, point.handle);
    if (bEndAttached)
        path->endFactor = 1.0f;
    enemy.attachNode()->rpcAddChild(path);
    return path;
}

LinearMotion* WaveBuilder::straightMove(Enemy& enemy, float speed, const Vec3& target)
{
    auto* move = new LinearMotion;
    role.registerObject(move);
    move->moveTo(speed, false, target);
    move->rpcNetPostReplicate();
    move->rpcNetOnInitialState();
    enemy.attachNode()->rpcAddChild(move);
    return move;
}

void WaveBuilder::sway(EnemyGroup& group, float speed, const Vec3& there, const Vec3& back)
{
    // The loop is set before the two moves are added.
    group.attachNode()->setLoop(true);
    for (const Vec3& target : {there, back})
        straightMove(group, speed, target);
}

SpinMotion* WaveBuilder::spin(Enemy& enemy, float angle, float rate)
{
    auto* turn = new SpinMotion;
    role.registerObject(turn);
    turn->setSpin(angle, rate);
    turn->rpcNetPostReplicate();
    turn->rpcNetOnInitialState();
    enemy.attachNode()->rpcAddChild(turn);
    return turn;
}

Vec3 WaveBuilder::borderStart(float heading)
{
    // One draw: u in [0, 2) gives r in [-500, 500).
    const float u = getF(2.0f);
    const float r = 500.0f * u - 500.0f;
    // The start lies on the line through the centre at a right angle to the heading.
    const float across = heading + std::numbers::pi_v<float> / 2.0f;
    const Vec3 start{r * std::cos(across), r * std::sin(across), 0.0f};
    // The border lies 50 pixels beyond each edge; y0 is its top and y1 its bottom.
    const RectF border{-float(halfWidth) - kBorder, float(halfHeight) + kBorder, float(halfWidth) + kBorder,
                       -float(halfHeight) - kBorder};
    const bool bInside =
        border.x0 <= start.x && start.x < border.x1 && border.y1 < start.y && start.y <= border.y0;
    if (!bInside)
        return start;
    // The ray runs backwards along the heading to the border edge. For heading π/2 (upward) and r
    // = 0 the point (0, 0) is inside, and the ray down meets the bottom at y = -halfHeight - 50.
    return Global::rayToRectEdge(start.x, start.y, start.z, heading + std::numbers::pi_v<float>, border);
}
