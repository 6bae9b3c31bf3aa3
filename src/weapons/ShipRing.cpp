/*
 * Runs the shield ring effect: start sends a remote call whose local_start sets the owner and the
 * seconds left on every machine. Each tick counts the time down. The server hides its own copy and
 * kills it at zero, while clients rebuild the ring's strip from shapeAt and move it onto the
 * owner's ship. Replication carries the time left as a 16-bit float, and after each replication
 * the strip is textured again with the owner's frame.
 */
#include "weapons/ShipRing.h"

#include "core/FormatString.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/StripQuad.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/ShipRingStartCall.h"
#include "world/EffectDetail.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <algorithm>
#include <cmath>

KIV_REGISTER_GAME_CLASS(ShipRing, PlayerEffect, RuntimeClass::nameToClassID(u"ShipRing"))
KIV_SPAWNABLE(ShipRing)

ShipRing::ShipRing()
{
    bShieldsShip = true;
    // Only clients draw the ring.
    NetRole* role = NetRole::current();
    if (!role || role->bIsServer)
        return;
    // The strip gets 64 pieces at any effect detail above 0, and 32 otherwise.
    pSkin = new StripQuad(effectDetailLevel() != 0 ? 64 : 32);
    bOwnsSkin = true;
    layRing(0);
}

StripQuad* ShipRing::strip() const
{
    // Returns null on the server, which never makes a strip, so callers skip drawing with one
    // test.
    return bOwnsSkin ? static_cast<StripQuad*>(pSkin) : nullptr;
}

void ShipRing::layRing(int32_t frame)
{
    if (StripQuad* ring = strip())
        ring->layoutAlong(static_cast<Quad*>(ResourceManager::active()->find(true, formatString(u"ring:%d", frame))),
                          6.0f);
}

void ShipRing::start(PlayerInfo* owner, float seconds)
{
    ShipRingStartCall call;
    call.target = this;
    call.owner = owner;
    call.seconds = seconds;
    call.callRemote();
}

void ShipRing::local_start(PlayerInfo* owner, float seconds)
{
    setOwner(owner);
    remaining = seconds;
    NetRole* role = NetRole::current();
    if (role && role->bIsServer)
        bHidden = true;
}

ShipRing::Shape ShipRing::shapeAt(double remaining)
{
    // s swings between 0 and 1 as time runs down. With 1 s left, cos(8) is about -0.146, so s is
    // about 0.43, giving radii of about 71.4 and 10.7.
    float s = float(0.5 * std::cos(8.0 * remaining) + 0.5);
    if (remaining > kSweepSeconds)
        return {50.0f + 50.0f * s, 25.0f * s, 255};
    // At exactly pi/8 left, cos(pi) makes s 0, so both branches give 50 and 0 and the sweep starts
    // without a jump. At 0 s left, s is 1, the radii are 850 and 400, and alpha is 0.
    return {50.0f + 800.0f * s, 400.0f * s, uint32_t(remaining / kSweepSeconds * 255.0)};
}

void ShipRing::tick(double time, double dt)
{
    PlayerEffect::tick(time, dt);
    // Clamped at 0, so shapeAt never sees a negative time and the alpha bottoms out at 0.
    remaining = std::max(remaining - dt, 0.0);
    NetRole* role = NetRole::current();
    if (!role)
        return;
    if (role->bIsServer) {
        if (remaining <= 0.0)
            bDead = true;
        return;
    }
    Shape shape = shapeAt(remaining);
    if (StripQuad* ring = strip())
        ring->buildRing(shape.outer, shape.inner);
    // Keeps the colour's low 24 bits and puts the alpha in the top byte.
    color = (color & 0x00FFFFFFu) | (shape.alpha << 24);
    PlayerInfo* owner = findOwner();
    if (PlayerObject* ship = owner ? owner->getShip() : nullptr)
        position = ship->position;
    updateXform();
}

void ShipRing::netReplicate(Packet& packet)
{
    PlayerEffect::netReplicate(packet);
    // The double goes through a float copy. On reading it is stored back only when the packet read
    // cleanly, so a broken packet leaves the time as it was.
    float left = float(remaining);
    packet.doFloat16(left);
    if (!packet.bWriting && !packet.hasError())
        remaining = left;
}

void ShipRing::netPostReplicate()
{
    // Each player's ring has its own look: the frame of its player number.
    PlayerInfo* owner = findOwner();
    int32_t id = owner ? owner->playerID : 0;
    // A missing owner, or a player number outside 0 to kMaxPlayers-1, falls back to frame 0.
    layRing(id >= 0 && id < PlayerInfo::kMaxPlayers ? id : 0);
}
