/*
 * Remote call record for Asteroid::construct. It writes or reads the arguments in a fixed order
 * and runs local_construct on arrival. It refuses a record whose target already has an attach
 * node, or whose flag or size is out of range.
 */
#include "enemies/AsteroidConstructCall.h"

#include "core/Packet.h"
#include "enemies/Asteroid.h"

KIV_REGISTER_GAME_CLASS(AsteroidConstructCall, RPC, RuntimeClass::nameToClassID(u"AsteroidConstructCall"))

void AsteroidConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Asteroid>(packet);
    packet.doInt(lava);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(speed);
    packet.doFloat16(angle);
    packet.doInt(size);
}

void AsteroidConstructCall::execute()
{
    static_cast<Asteroid*>(target)->local_construct(lava, x, y, speed, angle, size);
}

bool AsteroidConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<Asteroid*>(target)->attachNode() && (lava == 0 || lava == 1) && size >= 0 && size < Asteroid::kSizeClasses;
}
