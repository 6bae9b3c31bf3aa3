/*
 * Runs a bird that hangs from balloons and loses one per kill. construct and setStage travel as
 * remote calls whose local_ halves do the work. local_construct builds the parts, checks the stage
 * and adds the hit circle. local_setStage stores the stage, refills hit points and picks the
 * frame, and at MAXSTAGE stops the path and hands the fall to the server. onKilled turns each kill
 * into the next stage until the bird falls or is overwhelmed, and tick hangs the body from its
 * node, swinging or spinning.
 */
#include "enemies/ZorbelBalloon.h"

#include "core/FormatString.h"
#include "core/Packet.h"
#include "enemies/Zorbel.h"
#include "enemies/ZorbelBalloonConstructCall.h"
#include "enemies/ZorbelBalloonSetStageCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/LinearMotion.h"
#include "world/WorldAssert.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(ZorbelBalloon, Enemy, RuntimeClass::nameToClassID(u"ZorbelBalloon"))
KIV_SPAWNABLE(ZorbelBalloon)

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

ZorbelBalloon::ZorbelBalloon()
{
    // Frame 0 only until a stage is set; showStage replaces it.
    useSprite(u"zorbelBalloon:0");
    // Chances per kind, with one item each: 1 in 60, 1 in 40, 1 in 20, and food0 every time.
    lootProbability[LOOT_FOOD7] = 1.0f / 60.0f;
    lootProbability[LOOT_FOOD6] = 0.025f;
    lootProbability[LOOT_FOOD_MIXED] = 0.05f;
    lootProbability[LOOT_FOOD0] = 1.0f;
    for (int32_t kind : {LOOT_FOOD7, LOOT_FOOD6, LOOT_FOOD_MIXED, LOOT_FOOD0})
        lootCount[size_t(kind)] = 1;
}

// --- Construction and stages -------------------------------------------------------

void ZorbelBalloon::construct(int32_t startingStage)
{
    // construct only sends the call; local_construct does the work where the call runs.
    ZorbelBalloonConstructCall call;
    call.target = this;
    call.startingStage = startingStage;
    call.callRemote();
}

void ZorbelBalloon::local_construct(int32_t startingStage)
{
    createParts();
    // MAXSTAGE is the falling stage, so a bird may not start there.
    if (!(startingStage < MAXSTAGE))
        KIV_ASSERT_FAILED("startingStage<MAXSTAGE");
    setStage(startingStage);
    // One circle of radius 16, offset 30 on y from the body's origin.
    addHitCircle(0.0f, -30.0f, 16.0f);
}

void ZorbelBalloon::setStage(int32_t newStage)
{
    ZorbelBalloonSetStageCall call;
    call.target = this;
    call.stage = newStage;
    call.callRemote();
}

void ZorbelBalloon::local_setStage(int32_t newStage)
{
    stage = newStage;
    // Entering the falling stage drops the path motions, so the node no longer steers the bird;
    // the fall itself is handed to whenBodyEndsOnServer.
    if (stage == MAXSTAGE) {
        if (AttachNode* node = attachNode())
            node->clearMotions();
        whenBodyEndsOnServer([](Enemy& bird) { static_cast<ZorbelBalloon&>(bird).startFalling(); });
    }
    // Every stage refills hit points: planetStep 0 gives 25 × 4 = 100, and planetStep 2 gives 150.
    setHitPoints(25 * (planetStep() + 4));
    showStage();
}

void ZorbelBalloon::startFalling()
{
    AttachNode* node = attachNode();
    if (!node)
        return;
    // The node removes the bird once this last motion ends.
    node->setRemoveOwnerWhenDone(true);
    auto* fall = new LinearMotion;
    fall->endFactor = 0.0f;
    NetRole::current()->registerObject(fall);
    // Straight down from the current x to 0.6 of the display height below zero on y.
    fall->moveTo(100.0f, false, {node->position.x, -0.6f * float(designDisplayHeight()), 0.0f});
    fall->rpcNetPostReplicate();
    fall->rpcNetOnInitialState();
    node->rpcAddChild(fall);
}

void ZorbelBalloon::showStage()
{
    // Only stages 0 to MAXSTAGE have a frame; stage 3, for example, shows zorbelBalloon:3.
    if (stage >= 0 && stage <= MAXSTAGE)
        useSprite(formatString(u"zorbelBalloon:%d", stage));
}

// --- Replication --------------------------------------------------------------------------

void ZorbelBalloon::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // Copy so a write sends the current stage and a read can be checked before it lands.
    int32_t readStage = stage;
    packet.doInt(readStage);
    packet.doFloat16(swingPhase);
    // Writers and failed reads stop here; the range check applies only to fresh reads.
    if (packet.bWriting || packet.hasError())
        return;
    if (readStage < 0 || readStage > MAXSTAGE) {
        packet.setError();
        return;
    }
    stage = readStage;
}

void ZorbelBalloon::netPostReplicate()
{
    Enemy::netPostReplicate();
    // An action comes every 3 to 10 seconds; points grow with the planet, so planetStep 2 gives
    // 7000.
    actionIntervalMin = 3.0;
    actionIntervalMax = 10.0;
    pointValue = 1000 * (5 + planetStep());
    showStage();
}

// --- Tick ---------------------------------------------------------------------------------

void ZorbelBalloon::tick(double time, double dt)
{
    if (AttachNode* node = attachNode()) {
        node->tick(time, dt);
        // The jolt offsets only y, on top of where the node put the bird.
        position = {node->position.x, node->position.y + hitJolt.value, node->position.z};
        updateXform();
    }
    if (stage < MAXSTAGE) {
        // Swings at 4 radians a second, wrapped into 0 to 2π so the phase stays small; the tilt
        // stays within ±0.1 radians.
        swingPhase += 4.0f * float(dt);
        swingPhase -= kTwoPi * std::floor(swingPhase / kTwoPi);
        rotation.z = 0.1f * std::cos(swingPhase);
    } else {
        // Falling: spins at 6 radians a second with no wrap.
        rotation.z += 6.0f * float(dt);
    }
    updateXform();
    hitJolt.tick(time, dt);
    Enemy::tick(time, dt);
}

// --- Hits, death and eggs -----------------------------------------------------------------

void ZorbelBalloon::onHitEffect(float x, float, float, bool)
{
    Zorbel::jolt(hitJolt);
    // The pluck sound plays only while the bird still hangs.
    if (stage < MAXSTAGE)
        Zorbel::pluck(x, lastPluckTime);
}

void ZorbelBalloon::onKilled(GameObject* killer)
{
    // While hanging, a hit that leaves more than kOverwhelming hit points costs a balloon instead
    // of the life.
    if (stage < MAXSTAGE && hitPoints > kOverwhelming) {
        if (stage < MAXSTAGE - 1) {
            // Each pop a little higher than the one before.
            const float pitch = 1.25f * float(stage) / 4.0f - 0.25f;
            playSoundPanned(u"balloonPop", position.x, pitch, pitch);
        } else {
            playSoundPanned(u"balloonDeflate", position.x, 0.0f, 0.35f);
        }
        // setStage refills hit points, and at MAXSTAGE the bird starts to fall.
        setStage(stage + 1);
        return;
    }
    // Falling or overwhelmed: the normal death, then the shared bird effects with five puffs of
    // smoke.
    Enemy::onKilled(killer);
    Zorbel::dieEffects(position, 5);
}

void ZorbelBalloon::attack(float x, float y, float, int32_t)
{
    // The egg starts 40 lower on y than the given point.
    Zorbel::layEgg(x, y - 40.0f);
}
