/*
 * Drives one rim gun through a timed state loop. local_construct places the gun in its band and
 * schedules the first move. Each time the state changes, local_onStateChange runs that state's
 * entry action and schedules the next one. A move is a LinearMotion hung under the attach node;
 * once the node has no child left, the side where bClient is false starts the charge, which leads
 * on to fire, rest and a new move. tick keeps the drawn gun on the curved rim by following the
 * node, and netReplicate carries the state, its time and the band.
 */
#include "enemies/PlimRaygun.h"

#include "core/ExecutesOnClientScope.h"
#include "core/Packet.h"
#include "enemies/PlimRaygunConstructCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/TaperBeamPlim.h"
#include "world/AttachNode.h"
#include "world/LinearMotion.h"
#include "world/WorldController.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(PlimRaygun, Enemy, RuntimeClass::nameToClassID(u"PlimRaygun"))
KIV_SPAWNABLE(PlimRaygun)

PlimRaygun::PlimRaygun()
{
    useSprite(u"plimRaygun:0");
}

void PlimRaygun::construct(float newMinX, float newMaxX)
{
    PlimRaygunConstructCall call;
    call.target = this;
    call.minX = Packet::roundedFloat16(newMinX);
    call.maxX = Packet::roundedFloat16(newMaxX);
    call.callRemote();
}

void PlimRaygun::local_construct(float newMinX, float newMaxX)
{
    createParts();
    minX = newMinX;
    maxX = newMaxX;
    // 3π/2 turns the sprite to face straight down, the direction the beam fires.
    rotation.z = 3.0f * std::numbers::pi_v<float> / 2.0f;
    updateXform();
    NetRandom& random = NetRole::current()->random;
    // x = minX + getF(maxX − minX); with a band of −540 to −300, a draw of 120 gives −420.
    const float x = minX + random.getF(maxX - minX);
    attachNode()->setPlacement({x, kRimHeight, 0.0f}, 0.0f, 1.0f);
    addHitCircle(48.0f, 0.0f, 24.0f);
    rpcSetState(STATE_MOVE, 7.0 + double(random.getF(1.0f)));
}

float PlimRaygun::rimDrop(float x)
{
    // Worked: x = 0 gives 110, x = ±500 gives 0 and x = ±1000 gives −110; tick subtracts this from
    // the node's y.
    return 110.0f * std::cos(x * std::numbers::pi_v<float> / 1000.0f);
}

void PlimRaygun::tick(double time, double dt)
{
    AttachNode* node = attachNode();
    if (node) {
        node->tick(time, dt);
        // The node keeps the gun on the flat line at kRimHeight, and only the drawn position takes
        // the drop, so move targets never include it.
        position = {node->position.x, node->position.y - rimDrop(node->position.x), node->position.z};
        updateXform();
    }
    {
        ExecutesOnClientScope serverOnly;
        // Runs only where the scope's bClient is false: once a move's motion is no longer the
        // node's first child, the gun goes to charge with no delay.
        if (!serverOnly.bClient && state == STATE_MOVE && node && !node->getFirstChild())
            rpcSetState(STATE_CHARGE, 0.0);
    }
    Enemy::tick(time, dt);
}

void PlimRaygun::local_onStateChange()
{
    switch (state) {
    case STATE_MOVE: {
        AttachNode* node = attachNode();
        if (!node)
            return;
        // Each move draws a fresh target in the band. The motion is registered, replicated and
        // then hung under the node, and while it is there tick does not start the charge.
        const float x = minX + NetRole::current()->random.getF(maxX - minX);
        auto* slide = new LinearMotion;
        NetRole::current()->registerObject(slide);
        slide->moveTo(kMoveSpeed, false, {x, kRimHeight, 0.0f});
        slide->rpcNetPostReplicate();
        slide->rpcNetOnInitialState();
        node->rpcAddChild(slide);
        break;
    }
    case STATE_CHARGE:
        playSoundPanned(u"plimBeamCharge", position.x, 0.0f, 0.0f);
        // Each entry action schedules the next state: charge goes to fire after 1.0, fire goes to
        // rest at once, and rest goes back to move after 1.5.
        rpcSetState(STATE_FIRE, 1.0);
        break;
    case STATE_FIRE:
        rpcAttack(position.x, position.y, position.z, 1);
        rpcSetState(STATE_REST, 0.0);
        break;
    case STATE_REST:
        rpcSetState(STATE_MOVE, 1.5);
        break;
    default:
        break;
    }
}

void PlimRaygun::attack(float x, float y, float z, int32_t)
{
    WorldController* controller = WorldController::current();
    // Without a controller or an enemy-shot layer, no beam is made at all.
    KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr;
    if (!shots)
        return;
    auto* beam = new TaperBeamPlim;
    NetRole::current()->registerObject(beam);
    (void)z;
    // The beam starts kMuzzle (120) below y and is aimed at 3π/2, straight down.
    beam->launch(this, x, y - kMuzzle, 3.0f * std::numbers::pi_v<float> / 2.0f, std::numbers::pi_v<float> / 16.0f, 0.75f);
    beam->rpcNetPostReplicate();
    beam->rpcNetOnInitialState();
    shots->rpcAddChild(beam);
}

void PlimRaygun::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // The state, its time and the band pass through locals so that writing and reading share one
    // path; the time and the band are cut to 16-bit floats.
    int32_t stateNumber = state;
    packet.doInt(stateNumber);
    float inState = float(timeInState);
    packet.doFloat16(inState);
    float low = minX, high = maxX;
    packet.doFloat16(low);
    packet.doFloat16(high);
    // The writer, and any read that has already failed, stop here without touching the gun.
    if (packet.bWriting || packet.hasError())
        return;
    // A state outside the gun's machine would never move it again.
    if (stateNumber < 0 || stateNumber >= STATE_COUNT) {
        packet.setError();
        return;
    }
    // Fields are stored only after the state has been checked.
    state = stateNumber;
    timeInState = inState;
    minX = low;
    maxX = high;
}
