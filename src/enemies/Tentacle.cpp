/*
 * Runs a boss's gun arm. construct places the arm's root on its attach node, and netPostReplicate
 * gives the arm its curved strip. aim sets the bend's target as a turn from the base angle, and
 * sets the gun's turn towards the point. Each tick moves the node, eases the bend and the turn,
 * bends the strip, and puts the gun near the arm's far end facing the eased angle. Shots go into
 * the enemy-shot layer through launchShot.
 */
#include "enemies/Tentacle.h"

#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/TentacleAimCall.h"
#include "enemies/TentacleConstructCall.h"
#include "enemies/TentacleFireCall.h"
#include "media/Quad.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"
#include "world/CurvedStrip.h"
#include "world/EffectDetail.h"
#include "world/WorldController.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(Tentacle, Enemy, RuntimeClass::nameToClassID(u"Tentacle"))
KIV_SPAWNABLE(Tentacle)

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// The arm grows from the middle of its strip's left edge.
constexpr int kLeftMiddle = 4;
// Strip segments at normal effect detail and at detail level 0.
constexpr int32_t kSegments = 16;
constexpr int32_t kLowDetailSegments = 8;

// Maps any angle into [0, 2π) by whole turns; for example, -1 becomes 5.283.
float wrapPositive(float angle)
{
    while (angle < 0.0f)
        angle += kTwoPi;
    while (angle >= kTwoPi)
        angle -= kTwoPi;
    return angle;
}

}  // namespace

Tentacle::Tentacle()
{
    aimAngle.bAngle = true;
    arm.bSkipVisibility = true;
    arm.bOwnsSkin = true;
}

Tentacle::~Tentacle() = default;

CurvedStrip* Tentacle::strip() const
{
    return static_cast<CurvedStrip*>(arm.pSkin);
}

// --- Construction -----------------------------------------------------------------

void Tentacle::construct(const Vec3& root, float newBaseAngle, bool bVariant)
{
    TentacleConstructCall call;
    call.target = this;
    call.root = {Packet::roundedFloat16(root.x), Packet::roundedFloat16(root.y), 0.0f};
    call.baseAngle = Packet::roundedFloat16(newBaseAngle);
    call.bVariant = bVariant;
    call.callRemote();
}

void Tentacle::local_construct(const Vec3& root, float newBaseAngle, bool bVariant)
{
    createParts();
    bArmVariant = bVariant;
    baseAngle = newBaseAngle;
    attachNode()->setPlacement(root, 0.0f, 1.0f);
    // The circle's centre sits one radius back along x, so its edge reaches the gun's own point.
    addHitCircle(-kCircleRadius, 0.0f, kCircleRadius);
}

void Tentacle::netPostReplicate()
{
    Enemy::netPostReplicate();
    // A repeated call reuses the existing strip instead of making another.
    auto* made = strip() ? strip() : new CurvedStrip;
    // A variant arm wears tentacle:0 and the other tentacle:1; if the lookup fails, the strip
    // keeps the texture it has.
    if (auto* frame = dynamic_cast<Quad*>(
            ResourceManager::active()->find(true, bArmVariant ? u"tentacle:0" : u"tentacle:1"))) {
        made->pTexture = frame->pTexture;
        made->updateSize();
        made->uvRect = frame->uvRect;
        made->updateSize();
    }
    // Detail level 0 gives 8 segments and any other level 16; vertices are resized before the
    // rebuild.
    made->segments = effectDetailLevel() != 0 ? kSegments : kLowDetailSegments;
    made->resizeVertices();
    made->rebuild();
    made->setAlignment(kLeftMiddle);
    // Only a newly made strip is assigned, and only then is the arm's transform refreshed.
    if (made != arm.pSkin) {
        arm.pSkin = made;
        arm.updateXform();
    }
}

// --- Aiming and firing --------------------------------------------------------------

float Tentacle::shortTurn(float base, float to)
{
    // Base 0.1 and to 6.0: d - c = 5.9 exceeds π, so the turn is 6.0 - (0.1 + 2π) = -0.383, the
    // short way back past zero.
    const float c = wrapPositive(base);
    const float d = wrapPositive(to);
    if (d > c)
        return d - c < kPi ? d - c : d - (c + kTwoPi);
    // Base 6.0 and to 0.1 mirror that case: 0.1 + 2π - 6.0 = +0.383.
    if (d < c)
        return c - d < kPi ? d - c : d + kTwoPi - c;
    return 0.0f;
}

void Tentacle::aim(const Vec3& point, float rate)
{
    TentacleAimCall call;
    call.target = this;
    call.point = {Packet::roundedFloat16(point.x), Packet::roundedFloat16(point.y), 0.0f};
    call.rate = Packet::roundedFloat16(rate);
    call.callRemote();
}

void Tentacle::local_aim(const Vec3& point, float rate)
{
    aimTarget = point;
    bend.rate = rate;
    aimAngle.rate = rate;
    AttachNode* node = attachNode();
    // Without a node, the gun's own position is used as the root.
    const Vec3 root = node ? node->position : position;
    const float b = std::atan2(point.y - root.y, point.x - root.x);
    // The bend restarts from its current value, so a new aim given mid-swing carries on without a
    // jump.
    bend.start = bend.value;
    // The bend target is a turn measured from the base angle, not an absolute direction.
    bend.target = shortTurn(baseAngle, b);
    bend.progress = 0.0f;
    aimAngle.setTarget(b, rate);
}

void Tentacle::fire(float x, float y, float z, float angle)
{
    TentacleFireCall call;
    call.target = this;
    (void)z;
    // z is not sent; receivers get 0.
    call.from = {Packet::roundedFloat16(x), Packet::roundedFloat16(y), 0.0f};
    call.angle = Packet::roundedFloat16(angle);
    call.callRemote();
}

void Tentacle::launchShot(GameObject* shot)
{
    // Replicated before it is added; without a controller or shot layer the shot joins no layer.
    shot->rpcNetPostReplicate();
    shot->rpcNetOnInitialState();
    WorldController* controller = WorldController::current();
    if (KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr)
        shots->rpcAddChild(shot);
}

// --- Tick and drawing -----------------------------------------------------------------

void Tentacle::tick(double time, double dt)
{
    // The node moves first, so the root, the arm and the gun all follow the boss's latest
    // position.
    AttachNode* node = attachNode();
    if (node)
        node->tick(time, dt);
    bend.tick(time, dt);
    float l = std::atan2(aimTarget.y - position.y, aimTarget.x - position.x);
    // Keeps the new direction within π of the last target. With target 3.0 and a direction of
    // -3.0, l becomes 3.283, so the gun turns 0.28 rad instead of nearly a full turn.
    while (l - aimAngle.target > kPi)
        l -= kTwoPi;
    while (l - aimAngle.target < -kPi)
        l += kTwoPi;
    aimAngle.target = l;
    aimAngle.tick(time, dt);
    if (CurvedStrip* bent = strip())
        bent->setBend(bend.value);
    if (node)
        arm.position = node->position;
    arm.rotation = {0.0f, 0.0f, baseAngle};
    arm.updateXform();
    // The gun sits kTipInset short of the strip's far end, measured from its left-middle root
    // along the arm.
    if (CurvedStrip* bent = strip())
        position = arm.local2world({bent->width / 2.0f - kTipInset, 0.0f, 0.0f});
    rotation = {0.0f, 0.0f, aimAngle.value};
    updateXform();
    Enemy::tick(time, dt);
}

void Tentacle::render()
{
    // The arm draws first, so the gun appears over it.
    arm.render();
    Enemy::render();
}

// --- Replication ------------------------------------------------------------------------

void Tentacle::netReplicate(Packet& packet)
{
    // Reading and writing follow the same order; a reader's aim z is reset to 0.
    Enemy::netReplicate(packet);
    packet.doBool(bArmVariant);
    packet.doFloat16(baseAngle);
    packet.doFloat16(aimTarget.x);
    packet.doFloat16(aimTarget.y);
    aimTarget.z = 0.0f;
    bend.netReplicate(packet);
    aimAngle.netReplicate(packet);
}
