/*
 * Runs the shell boss's life on every machine through remote calls. local_construct places the
 * shell above the screen with a sinking motion, sets stage 0 and builds four guns as group
 * members. Each time the hit points run out, onKilled advances the stage through setStage instead
 * of dying, and local_setStage refills health and releases birds and pick-ups. After the last
 * stage it adds the plim boss and dies. The stage is the only extra field replicated, and
 * lastCrackTime throttles the crack sounds.
 */
#include "enemies/PlimSurfaceBoss.h"

#include "core/ExecutesOnServerScope.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "enemies/PlimBoss.h"
#include "enemies/PlimRaygun.h"
#include "enemies/PlimSurfaceBossConstructCall.h"
#include "enemies/PlimSurfaceBossSetStageCall.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleGift.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/EffectSpawners.h"
#include "world/FlareSparks.h"
#include "world/LinearMotion.h"
#include "world/WorldController.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(PlimSurfaceBoss, EnemyGroup, RuntimeClass::nameToClassID(u"PlimSurfaceBoss"))
KIV_SPAWNABLE(PlimSurfaceBoss)

namespace {


// Returns null when there is no current controller or the layer is missing; callers then skip
// adding their object.
KivBase* controllerLayer(WorldController::Layer which)
{
    WorldController* controller = WorldController::current();
    return controller ? controller->layer(which) : nullptr;
}

}  // namespace

PlimSurfaceBoss::PlimSurfaceBoss()
{
    bEndWhenEmpty = false;
    bOrderBonus = true;
    killedInOrder = 0;
    bInOrder = true;
    bCountsAsSpawned = true;
    pointValue = 1000000;
    // The thirty coins come only with the final death, because the earlier stages never reach
    // Enemy::onKilled.
    lootProbability[LOOT_COIN] = 1.0f;
    lootCount[LOOT_COIN] = 30;
    useSprite(u"plimSurface:0");
}

// --- Construction ------------------------------------------------------------------

void PlimSurfaceBoss::construct()
{
    PlimSurfaceBossConstructCall call;
    call.target = this;
    call.callRemote();
}

void PlimSurfaceBoss::local_construct()
{
    createParts();
    NetRole& role = *NetRole::current();
    // One and a half shell heights above the top edge, sinking to it in 10 s.
    const int32_t halfHeight = designDisplayHeight() / 2;
    // With no skin, the shell height counts as 0 and the shell starts right at the top edge.
    // Worked: a height of 800 with a 200-tall shell starts at 400 + 300 = 700 and sinks to 400.
    const float shellHeight = pSkin ? pSkin->height : 0.0f;
    AttachNode* node = attachNode();
    node->setPlacement({0.0f, float(halfHeight) + 1.5f * shellHeight, 0.0f}, 0.0f, 0.0f);
    auto* sink = new LinearMotion;
    role.registerObject(sink);
    sink->moveTo(kSinkRate, true, {0.0f, float(halfHeight), 0.0f});
    sink->rpcNetPostReplicate();
    sink->rpcNetOnInitialState();
    node->rpcAddChild(sink);
    // Stage 0 goes out as its own remote call, and because n is 0 it only refills hit points.
    setStage(0);
    addHitCircle(0.0f, 750.0f, 750.0f);
    const double width = double(designDisplayWidth());
    for (const auto& band : kGunBands) {
        auto* gun = new PlimRaygun;
        role.registerObject(gun);
        // Each end is width × 2 × share × 0.5, which is width × share; with a width of 1200 the
        // first band runs from −540 to −300. Every gun is constructed, replicated and then added
        // as a member.
        gun->construct(float(width * double(2.0f * band[0]) * 0.5), float(width * double(2.0f * band[1]) * 0.5));
        gun->rpcNetPostReplicate();
        gun->rpcNetOnInitialState();
        rpcAddMember(gun);
    }
}

// --- Stages -------------------------------------------------------------------------

void PlimSurfaceBoss::setStage(int32_t n)
{
    PlimSurfaceBossSetStageCall call;
    call.target = this;
    call.stage = n;
    call.callRemote();
}

void PlimSurfaceBoss::local_setStage(int32_t n)
{
    stage = n;
    // Hit points are refilled on every stage, stage 0 included.
    setHitPoints(kHitPointsPerStage);
    if (n <= 0)
        return;
    WorldController* controller = WorldController::current();
    // Stage n asks for spawnTerminatorGroup(2n, n), for example (6, 3) at stage 3. The group is
    // added only when the controller, the group and the enemy layer all exist.
    if (controller)
        if (KivBase* group = controller->spawnTerminatorGroup(2 * n, n))
            if (KivBase* enemies = controller->layer(WorldController::LAYER_ENEMY))
                enemies->rpcAddChild(group);
    // Two gifts, then two atoms, then the crack sound, whether or not a bird group was made.
    releasePickup(true);
    releasePickup(true);
    releasePickup(false);
    releasePickup(false);
    playSoundPanned(u"eggShellCrack", position.x, -0.5f, -0.5f);
}

void PlimSurfaceBoss::releasePickup(bool bGift)
{
    NetRole& role = *NetRole::current();
    const float width = float(designDisplayWidth());
    const float height = float(designDisplayHeight());
    GameObject* made = nullptr;
    if (bGift) {
        auto* gift = new CollectibleGift;
        role.registerObject(gift);
        // yf = getF(0.25) + 1.05 and xf = getF(1.8) − 0.9, each scaled by half the screen. Worked:
        // width 1200, height 800 and draws of 0.9 and 0.1 give x = 0 and y = 460, which is 60
        // above the top edge at 400.
        const float yf = role.random.getF(0.25f) + 1.05f;
        const float xf = role.random.getF(1.8f) - 0.9f;
        // A gift takes a third draw for its type, so a gift uses one more draw of the role's
        // random than an atom does.
        const int32_t type = int32_t(role.random.getI(7));
        gift->launch(type, width * xf * 0.5f, height * yf * 0.5f);
        made = gift;
    } else {
        auto* atom = new CollectibleAtom;
        role.registerObject(atom);
        const float yf = role.random.getF(0.25f) + 1.05f;
        const float xf = role.random.getF(1.8f) - 0.9f;
        atom->launch(width * xf * 0.5f, height * yf * 0.5f);
        made = atom;
    }
    // The pick-up is replicated before it is parented, the same order used for the guns and the
    // motion.
    made->rpcNetPostReplicate();
    made->rpcNetOnInitialState();
    if (KivBase* pickups = controllerLayer(WorldController::LAYER_PICKUP))
        pickups->rpcAddChild(made);
}

// --- Hits, cracks and death ------------------------------------------------------------

void PlimSurfaceBoss::onHitEffect(float x, float, float, bool bKilled)
{
    // No sound for the killing hit or off clients. The negated comparison also skips a time that
    // is not a number. Worked: after a crack at 10.0, a hit at 10.3 is silent and one at 10.6
    // plays. Because lastCrackTime starts at 0, no crack plays before 0.5 s of running time.
    if (bKilled || !onClient())
        return;
    const double now = runningTime();
    if (!(now > lastCrackTime + 0.5))
        return;
    static const char16_t* const kCracks[4] = {u"plimCrack1", u"plimCrack2", u"plimCrack3", u"plimCrack4"};
    // The sound is picked with globalRandomDraw, not the role's random, so the pick uses no
    // NetRole draws.
    playSoundPanned(kCracks[globalRandomDraw() % 4], x, -0.25f, 0.25f);
    lastCrackTime = now;
}

void PlimSurfaceBoss::onKilled(GameObject* killer)
{
    // At stages 0 to 3 the shell cracks: the next stage is set and the base kill flow is not run.
    // Only at stage 4 does the code below run.
    if (stage < kLastStage) {
        setStage(stage + 1);
        return;
    }
    // Four atoms are released, then the plim boss is built, replicated and added to the enemy
    // layer, all before the base kill flow and the death effects.
    for (int32_t i = 0; i < 4; ++i)
        releasePickup(false);
    auto* boss = new PlimBoss;
    NetRole::current()->registerObject(boss);
    boss->construct();
    boss->rpcNetPostReplicate();
    boss->rpcNetOnInitialState();
    if (KivBase* enemies = controllerLayer(WorldController::LAYER_ENEMY))
        enemies->rpcAddChild(boss);
    Enemy::onKilled(killer);
    deathEffects();
}

void PlimSurfaceBoss::deathEffects()
{
    ExecutesOnServerScope clientOnly;
    // When the scope's bServer is true this returns, so only the other side makes the smoke,
    // sparks, sound and shake.
    if (clientOnly.bServer)
        return;
    const float width = float(designDisplayWidth());
    for (int32_t i = 0; i < 3; ++i) {
        // along = −0.3w + 0.3w·i; with a width of 1200 the blasts sit at −360, 0 and +360 from the
        // shell, the middle one 20 lower.
        const float along = -0.6f * width * 0.5f + 0.6f * width * 0.5f * float(i);
        const Vec3 at{position.x + along, position.y + (i == 1 ? -20.0f : 0.0f), position.z};
        Projectile::addEffect(makeSmokeBurst(20, at, 200.0f, 800.0f, 3.0f * std::numbers::pi_v<float> / 2.0f, std::numbers::pi_v<float>, 5.0f, 10.0f,
                                             0xFFFF8000u, 0.25, 0.5),
                              WorldController::LAYER_TOP_EFFECTS);
        Projectile::addEffect(new FlareSparks(20, at, 400.0f, 1200.0f, 3.0f * std::numbers::pi_v<float> / 2.0f, std::numbers::pi_v<float>, 0xFFFFAD00u, 10.0f, 0.4),
                              WorldController::LAYER_TOP_EFFECTS);
    }
    playSoundPanned(u"explosionBoss", position.x, 0.0f, 0.0f);
    if (WorldController* controller = WorldController::current())
        controller->shakeCameras(0.12f, 2.5f);
}

// --- Replication ---------------------------------------------------------------------------

void PlimSurfaceBoss::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    int32_t stageNumber = stage;
    packet.doInt(stageNumber);
    // The writer stops after writing; on a read, only a stage that passes the check is stored.
    if (packet.bWriting || packet.hasError())
        return;
    if (stageNumber < 0 || stageNumber > kLastStage) {
        packet.setError();
        return;
    }
    stage = stageNumber;
}
