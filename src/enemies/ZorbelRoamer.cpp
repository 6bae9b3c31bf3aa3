/*
 * Runs the bird's own tick, then on the server checks its attach node. When the node has no child
 * motion and the bird is alive, it builds a BezierMotion at kSpeed, registers it, replicates its
 * state and adds it as the node's child. The new curve runs from the bird's position to the picked
 * target.
 */
#include "enemies/ZorbelRoamer.h"

#include "core/ExecutesOnClientScope.h"
#include "core/GlobalRandom.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(ZorbelRoamer, Zorbel, RuntimeClass::nameToClassID(u"ZorbelRoamer"))
KIV_SPAWNABLE(ZorbelRoamer)

void ZorbelRoamer::tick(double time, double dt)
{
    Zorbel::tick(time, dt);
    ExecutesOnClientScope serverOnly;
    AttachNode* node = attachNode();
    // A node that still has a child has a curve running. Clients, birds without a node and dead
    // birds get no new curve.
    if (serverOnly.bClient || !node || node->getFirstChild() || bDead)
        return;
    const Vec3 target = pickTarget();
    auto* curve = new BezierMotion;
    NetRole::current()->registerObject(curve);
    curve->setSpeed(kSpeed, false);
    curve->rpcNetPostReplicate();
    curve->rpcNetOnInitialState();
    // The start handle points 10 units along the node's heading, so the new curve leaves in the
    // bird's current direction; the end handle is zero.
    const float h = node->angle;
    curve->addPoint(position, {10.0f * std::cos(h), 10.0f * std::sin(h), 0.0f});
    curve->addPoint(target, {0.0f, 0.0f, 0.0f});
    node->rpcAddChild(curve);
}

Vec3 ZorbelRoamer::pickTarget() const
{
    MyRootObject* root = worldRoot();
    // A random player with no lives left, or with no ship, falls through to a random point.
    PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
    PlayerObject* ship = player && !player->bOutOfLives ? player->getShip() : nullptr;
    if (ship)
        return ship->position;
    // Each draw is divided by 65536, and 1.8r − 0.9 maps 0..1 to −0.9..0.9 of the half-screen:
    // with a width of 640 and r2 = 1, x is 0.9 × 320 = 288.
    const float r1 = float(globalRandomDraw()) / 65536.0f;
    const float r2 = float(globalRandomDraw()) / 65536.0f;
    return {(1.8f * r2 - 0.9f) * float(designDisplayWidth()) / 2.0f,
            (1.8f * r1 - 0.9f) * float(designDisplayHeight()) / 2.0f, 0.0f};
}
