/*
 * A wave group that roams. construct sends the speed, the handle length and the box as a remote
 * call, and every machine stores them. Each tick, while the group is alive and the scope reports
 * no client, an attach node with no child motion gets a new Bezier curve. The curve runs from the
 * node's position to a random point in the box. It is registered and initialised, then added to
 * the node by remote call, so every machine follows the same path.
 */
#include "flow/FormationGroupWander.h"

#include "core/ExecutesOnClientScope.h"
#include "core/GlobalRandom.h"
#include "flow/FormationGroupWanderConstructCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(FormationGroupWander, EnemyGroup, RuntimeClass::nameToClassID(u"FormationGroupWander"))
KIV_SPAWNABLE(FormationGroupWander)

namespace {

float globalFraction()
{
    // The draw is divided by 65536, so a draw of 32768 gives 0.5.
    return float(globalRandomDraw()) / 65536.0f;
}

}  // namespace

void FormationGroupWander::tick(double time, double dt)
{
    EnemyGroup::tick(time, dt);
    // A dead group queues no more curves.
    if (bDead)
        return;
    ExecutesOnClientScope serverOnly;
    if (serverOnly.bClient)
        return;
    AttachNode* node = attachNode();
    // A node with no child has finished its last curve or has had none yet. The node is null until
    // local_construct has made the parts.
    if (node && !node->getFirstChild())
        queueNextCurve();
}

void FormationGroupWander::queueNextCurve()
{
    AttachNode& node = *attachNode();
    // The fraction scales across the box. With minY 0, maxY 200 and a fraction of 0.25, y is 50.
    const float y = minY + globalFraction() * (maxY - minY);
    const float x = minX + globalFraction() * (maxX - minX);
    const Vec3 target{x, y, 0.0f};

    auto* curve = new BezierMotion;
    NetRole::current()->registerObject(curve);
    curve->setSpeed(speed, bSpeedIsRate);
    curve->rpcNetPostReplicate();
    curve->rpcNetOnInitialState();

    const Vec3 from = node.position;
    // The leaving handle follows the node's current angle, so each curve starts along the heading.
    // An angle of 0 with a handle length of 100 gives (100, 0).
    const Vec3 leave{std::cos(node.angle) * handleLength, std::sin(node.angle) * handleLength, 0.0f};
    const Vec3 towards{target.x - from.x, target.y - from.y, 0.0f};
    const float distance = std::sqrt(towards.x * towards.x + towards.y * towards.y);
    // The arriving handle points from the start towards the target, scaled to handleLength. From
    // (0, 0) to (30, 40), with a distance of 50 and a handle length of 100, it is (60, 80). A
    // target on the start point gets a zero handle instead of a division by zero.
    const Vec3 arrive = distance > 0.0f
                            ? Vec3{towards.x / distance * handleLength, towards.y / distance * handleLength, 0.0f}
                            : Vec3{};
    curve->addPoint(from, leave);
    curve->addPoint(target, arrive);
    node.rpcAddChild(curve);
}

void FormationGroupWander::construct(float newSpeed, bool bNewSpeedIsRate, float newHandleLength, float newMinX,
                                     float newMaxX, float newMinY, float newMaxY)
{
    FormationGroupWanderConstructCall call;
    call.target = this;
    call.speed = newSpeed;
    call.bSpeedIsRate = bNewSpeedIsRate;
    call.handleLength = newHandleLength;
    call.minX = newMinX;
    call.maxX = newMaxX;
    call.minY = newMinY;
    call.maxY = newMaxY;
    call.callRemote();
}

void FormationGroupWander::local_construct(float newSpeed, bool bNewSpeedIsRate, float newHandleLength, float newMinX,
                                           float newMaxX, float newMinY, float newMaxY)
{
    createParts();
    attachNode()->attachFactor = 1.0f;
    speed = newSpeed;
    bSpeedIsRate = bNewSpeedIsRate;
    handleLength = newHandleLength;
    minX = newMinX;
    maxX = newMaxX;
    minY = newMinY;
    maxY = newMaxY;
}
