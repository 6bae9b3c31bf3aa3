/*
 * The brood mother boss. construct and setCrackStage are remote calls; their local_ halves build
 * the parts, entry glide and hit circle, and set the hit points and crack opacity for each stage.
 * Movement runs through the attach node: each tick advances it and copies its position to the body
 * and the crack overlay. On the server, each tick also queues a new straight hop once no motion
 * child remains. onKilled turns every kill before the last stage into the next crack, and attack
 * fires a ring whose bolt count grows with the stage.
 */
#include "enemies/BroodMotherBoss.h"

#include "core/ExecutesOnClientScope.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/BroodMotherBossConstructCall.h"
#include "enemies/BroodMotherBossSetCrackStageCall.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletPurpleBolt.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/GlassSplat.h"
#include "world/WorldController.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(BroodMotherBoss, Enemy, RuntimeClass::nameToClassID(u"BroodMotherBoss"))
KIV_SPAWNABLE(BroodMotherBoss)

namespace {

// One draw of the global generator as a real in [0, 1), single precision.
float hopRandom()
{
    // For example, a draw of 16384 gives 0.25.
    return float(globalRandomDraw()) / 65536.0f;
}

// A straight motion from start to end at a rate (1 / seconds), registered
// with the current role and sent as a wave's motions are.
BezierMotion* makeStraightMotion(const Vec3& start, const Vec3& end, float rate)
{
    auto* motion = new BezierMotion;
    NetRole::current()->registerObject(motion);
    // The rate is traversals per second, so 0.25 takes 4 s.
    motion->setSpeed(rate, true);
    motion->rpcNetPostReplicate();
    motion->rpcNetOnInitialState();
    motion->addPoint(start, {0.0f, 0.0f, 0.0f});
    motion->addPoint(end, {0.0f, 0.0f, 0.0f});
    return motion;
}

}  // namespace

BroodMotherBoss::BroodMotherBoss()
{
    useSprite(u"bossBroodMother:0");
    weaknessMask = 24;
    resistanceMask = 4;
    pointValue = 50000;
    // Equal bounds give a fixed 2 s between attacks.
    actionIntervalMin = 2.0;
    actionIntervalMax = 2.0;
    lootProbability[LOOT_GIFT] = 1.0f;
    lootCount[LOOT_GIFT] = 1;
    crackOverlay.bSkipVisibility = true;
    crackOverlay.setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"bossBroodMother:1")));
    // The crack overlay starts with alpha 0.
    crackOverlay.color = 0x00FFFFFFu;
}

uint8_t BroodMotherBoss::crackAlpha(int32_t stage)
{
    // Alpha climbs by 32 per stage to full at stage 8 (kLastCrackStage); stages outside the table
    // also read as full.
    static constexpr uint8_t kAlpha[14] = {0, 32, 64, 96, 128, 160, 192, 224, 255, 255, 255, 255, 255, 255};
    return stage >= 0 && stage < 14 ? kAlpha[stage] : 255;
}

// --- Construction and cracks -------------------------------------------------------

void BroodMotherBoss::construct()
{
    BroodMotherBossConstructCall call;
    call.target = this;
    call.callRemote();
}

void BroodMotherBoss::local_construct()
{
    createParts();
    const float height = float(designDisplayHeight());
    // Down the middle from above the top edge into the upper screen, in 4 s.
    BezierMotion* entry = makeStraightMotion({0.0f, 0.75f * height, 0.0f}, {0.0f, 0.25f * height, 0.0f}, 0.25f);
    attachNode()->rpcAddChild(entry);
    setCrackStage(0);
    addHitCircle(0.0f, -25.0f, 90.0f);
}

void BroodMotherBoss::setCrackStage(int32_t stage)
{
    BroodMotherBossSetCrackStageCall call;
    call.target = this;
    call.stage = stage;
    call.callRemote();
}

void BroodMotherBoss::local_setCrackStage(int32_t stage)
{
    crackStage = stage;
    // Hit points grow by 1000 per stage: 500 at stage 0, 8500 at stage 8.
    setHitPoints(stage * 1000 + 500);
    showCracks();
}

void BroodMotherBoss::showCracks()
{
    // Alpha goes in the top byte with white below it, so only the opacity changes.
    crackOverlay.color = (uint32_t(crackAlpha(crackStage)) << 24) | 0x00FFFFFFu;
}

// --- Tick and drawing -----------------------------------------------------------------

void BroodMotherBoss::tick(double time, double dt)
{
    if (AttachNode* node = attachNode()) {
        // The node carries the glide and the hops; the body and the overlay follow it after it
        // ticks.
        node->tick(time, dt);
        position = node->position;
        updateXform();
        crackOverlay.position = position;
        crackOverlay.updateXform();
        ExecutesOnClientScope serverOnly;
        // A hop starts only where the scope reports no client, the node has no motion left and the
        // boss is not dead.
        if (!serverOnly.bClient && !node->getFirstChild() && !bDead)
            startHop();
    }
    Enemy::tick(time, dt);
}

void BroodMotherBoss::startHop()
{
    AttachNode* node = attachNode();
    // The target y falls in [0, 200) and x in [-300, 300), each from its own draw.
    const float y = hopRandom() * 200.0f;
    const float x = hopRandom() * 600.0f - 300.0f;
    // Every hop lasts 1 / 0.35 s, whatever its length.
    node->rpcAddChild(makeStraightMotion(node->position, {x, y, 0.0f}, 0.35f));
}

void BroodMotherBoss::render()
{
    Enemy::render();
    crackOverlay.render();
}

// --- Replication -----------------------------------------------------------------------

void BroodMotherBoss::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // Writing sends crackStage; reading stores the value only after the 0 to 8 check.
    int32_t readStage = crackStage;
    packet.doInt(readStage);
    if (packet.bWriting || packet.hasError())
        return;
    if (readStage < 0 || readStage > kLastCrackStage) {
        packet.setError();
        return;
    }
    crackStage = readStage;
}

void BroodMotherBoss::netPostReplicate()
{
    Enemy::netPostReplicate();
    // Refreshes the overlay's alpha from the received stage.
    showCracks();
}

// --- Hits, cracks and the end ------------------------------------------------------------

void BroodMotherBoss::onHitEffect(float x, float, float, bool bKilled)
{
    // Nothing happens on the killing hit or away from clients.
    if (bKilled || !onClient())
        return;
    const double now = runningTime();
    // Limits crack sounds to one per half second: a hit 0.3 s after the last one is silent.
    if (!(now > lastCrackSoundTime + 0.5))
        return;
    static const char16_t* const kCracks[4] = {u"plimCrack1", u"plimCrack2", u"plimCrack3", u"plimCrack4"};
    playSoundPanned(kCracks[globalRandomDraw() % 4], x, -0.25f, 0.25f);
    lastCrackSoundTime = now;
}

void BroodMotherBoss::onKilled(GameObject* killer)
{
    // Each kill below stage 8 cracks the shell instead, so the boss takes 9 kills in all, the last
    // at stage 8.
    if (crackStage < kLastCrackStage) {
        // Not dead yet: no points, no statistics, no loot.
        playSoundPanned(u"eggShellCrack", position.x, 0.0f, 0.0f);
        setCrackStage(crackStage + 1);
        return;
    }
    Enemy::onKilled(killer);
    WorldController* controller = WorldController::current();
    if (!controller)
        return;
    if (KivBase* shots = controller->layer(WorldController::LAYER_ENEMY_SHOT))
        shots->rpcDestroyChildren();
    if (!onClient())
        return;
    // The splat and the camera shake run only on clients.
    Projectile::addEffect(new GlassSplat(position, 1.0f), WorldController::LAYER_TOP_EFFECTS);
    controller->shakeCameras(0.1f, 1.0f);
}

void BroodMotherBoss::attack(float x, float y, float z, int32_t)
{
    WorldController* controller = WorldController::current();
    KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr;
    NetRole& role = *NetRole::current();
    // Stage 0 fires one bolt, stage 8 fires nine.
    const int32_t bolts = crackStage + 1;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    // The start angle comes from the role's generator, and the bolts are spaced evenly after it: 4
    // bolts are 90 degrees apart.
    const float start = role.random.getF(twoPi);
    for (int32_t i = 0; i < bolts; ++i) {
        auto* bolt = new BulletPurpleBolt;
        role.registerObject(bolt);
        bolt->launch(x, y, float(i) / float(bolts) * twoPi + start, kBoltSpeed);
        bolt->rpcNetPostReplicate();
        bolt->rpcNetOnInitialState();
        if (shots)
            shots->rpcAddChild(bolt);
        else
            bolt->destroy();
    }
    (void)z;
    playSoundPanned(u"zap3", x, 0.0f, 0.1f);
}
