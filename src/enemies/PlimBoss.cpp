/*
 * Runs the plim boss. Construct goes out as a remote call that builds the parts, fills the hit
 * points and hangs a three-point fall curve under the attach node. Each tick places the boss and
 * then its core at the node's position. The server starts a new random dash whenever the node has
 * no curve left. Clients derive scale, tint and spin from the share of hit points lost. Hit and
 * kill effects run only on clients.
 */
#include "enemies/PlimBoss.h"

#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "enemies/PlimBossConstructCall.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/GlassSplat.h"
#include "world/ShockRing.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(PlimBoss, Enemy, RuntimeClass::nameToClassID(u"PlimBoss"))
KIV_SPAWNABLE(PlimBoss)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One draw of the global generator as a real in [0, 1), single precision.
float serverRandom()
{
    return float(globalRandomDraw()) / 65536.0f;
}

}  // namespace

PlimBoss::PlimBoss()
{
    useSprite(u"plimWhite:0");
    pointValue = 1000000;
    core.bSkipVisibility = true;
    // The core carries its own skin; render draws it before the white.
    core.setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"plimPlim:0")));
}

// --- Construction ------------------------------------------------------------------

void PlimBoss::construct()
{
    PlimBossConstructCall call;
    call.target = this;
    call.callRemote();
}

void PlimBoss::local_construct()
{
    createParts();
    setHitPoints(maxHitPoints);
    // From far above the screen, through its top edge, down to its bottom.
    const int32_t h = designDisplayHeight();
    auto* fall = new BezierMotion;
    NetRole::current()->registerObject(fall);
    fall->setSpeed(kEntryRate, true);
    fall->rpcNetPostReplicate();
    fall->rpcNetOnInitialState();
    fall->addPoint({0.0f, float(3 * h / 2), 0.0f}, {0.0f, 0.0f, 0.0f});
    fall->addPoint({0.0f, float(h / 2), 0.0f}, {0.0f, -10.0f, 0.0f});
    fall->addPoint({0.0f, float(-h / 2), 0.0f}, {0.0f, -300.0f, 0.0f});
    attachNode()->rpcAddChild(fall);
    addHitCircle(15.0f, 0.0f, 120.0f);
}

// --- Tick and drawing -------------------------------------------------------------------

void PlimBoss::tick(double time, double dt)
{
    AttachNode* node = attachNode();
    if (node) {
        node->tick(time, dt);
        position = node->position;
        updateXform();
    }
    // The core follows the boss's position even when there is no node.
    core.position = position;
    core.updateXform();
    {
        ExecutesOnClientScope serverOnly;
        // A dash starts only once no curve is left under the node, so the fall in ends before the
        // first dash, and each dash ends before the next.
        if (!serverOnly.bClient && node && !node->getFirstChild() && !bDead)
            dash();
    }
    {
        ExecutesOnServerScope clientOnly;
        // Looks are made only where the boss is drawn; the server skips them.
        if (!clientOnly.bServer)
            updateLooks(time, dt);
    }
    Enemy::tick(time, dt);
}

void PlimBoss::dash()
{
    AttachNode* node = attachNode();
    // The target lies in x in [-350, 350) and y in [-250, 250); a draw of 0.5 gives 0 on either
    // axis.
    const float y = serverRandom() * 500.0f - 250.0f;
    const float x = serverRandom() * 700.0f - 350.0f;
    const Vec3 target{x, y, 0.0f};
    auto* curve = new BezierMotion;
    NetRole::current()->registerObject(curve);
    curve->setSpeed(kDashRate, true);
    curve->rpcNetPostReplicate();
    curve->rpcNetOnInitialState();
    const float a = node->angle;
    // The start handle follows the node's heading and the end handle the straight line to the
    // target, both 300 long. If the target is the start point, the end handle has no length.
    curve->addPoint(node->position, {std::cos(a) * kDashHandle, std::sin(a) * kDashHandle, 0.0f});
    const Vec3 d{target.x - node->position.x, target.y - node->position.y, target.z - node->position.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    Vec3 handle{0.0f, 0.0f, 0.0f};
    if (length > 0.0f)
        handle = {d.x / length * kDashHandle, d.y / length * kDashHandle, d.z / length * kDashHandle};
    curve->addPoint(target, handle);
    node->rpcAddChild(curve);
}

float PlimBoss::damageFraction() const
{
    // Without a positive maximum the boss counts as fully damaged, and there is no division by
    // zero.
    if (maxHitPoints <= 0)
        return 1.0f;
    // The share is (hp - max) / (0 - max): 0 at 200000 points and 0.75 at 50000. Below zero points
    // it exceeds 1 and is clamped.
    const float d = float(hitPoints - maxHitPoints) / float(0 - maxHitPoints);
    return std::clamp(d, 0.0f, 1.0f);
}

uint32_t PlimBoss::coreColour(float damage)
{
    const float d = std::clamp(damage, 0.0f, 1.0f);
    // Green runs from 255 at no damage down to 0 at full. At 0.5 it is 127 after truncation, which
    // gives 0xFFFF7FFF.
    const uint32_t green = uint32_t(255.0f - 255.0f * d);
    return 0xFFFF00FFu | (green << 8);
}

void PlimBoss::updateLooks(double time, double dt)
{
    // The wobble fades by one per second, so a hit's squash lasts a second.
    hitWobble = std::max(hitWobble - float(dt), 0.0f);
    const float w = std::cos(16.0f * float(time));
    const float d = damageFraction();
    const float s = 2.0f - d;
    // c widens x and narrows y by the same factor while s shrinks the white from 2 at no damage to
    // 1 at full.
    const float c = 1.0f + 0.15f * hitWobble * w;
    scale = {s * c, s / c, s};
    const float e = 1.0f + 0.07f * hitWobble * w;
    core.scale = {e, 1.0f / e, 1.0f};
    core.color = coreColour(d);
    core.updateXform();
    AttachNode* node = attachNode();
    // Each call nudges the spin by 0.05 times the cosine of the node's heading, whatever dt is.
    spinRate -= 0.05f * std::cos(node ? node->angle : 0.0f);
    // The limit grows with damage: no spin at full health, up to one turn per second at a share of
    // 1.
    const float limit = 2.0f * kPi * d;
    spinRate = std::clamp(spinRate, -limit, limit);
    rotation.z += spinRate * float(dt);
    updateXform();
}

void PlimBoss::render()
{
    core.render();
    Enemy::render();
}

// --- Hits and death -----------------------------------------------------------------------

void PlimBoss::onHitEffect(float x, float, float, bool bKilled)
{
    if (!onClient())
        return;
    hitWobble = 1.0f;
    const double now = runningTime();
    // lastBubbleTime starts at 0, so the first hit after half a second of running time can already
    // bubble.
    if (bKilled || !(now > lastBubbleTime + 0.5))
        return;
    playSoundPanned(u"plimBubble", x, -0.25f, 0.5f);
    lastBubbleTime = now;
}

void PlimBoss::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    // The kill flow above runs on every machine; only the effects below are client-side.
    if (!onClient())
        return;
    Projectile::addEffect(new ShockRing(position, 0xFFFFFFFFu, 0.75, 0.5, 800.0f), WorldController::LAYER_TOP_EFFECTS);
    Projectile::addEffect(new GlassSplat(position, 2.0f), WorldController::LAYER_TOP_EFFECTS);
    playSoundPanned(u"explosionBoss", position.x, 0.0f, 0.0f);
    if (WorldController* controller = WorldController::current())
        controller->shakeCameras(0.12f, 2.5f);
}
