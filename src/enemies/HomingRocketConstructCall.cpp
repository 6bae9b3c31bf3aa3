/*
 * Carries the rocket's construct call: the target, then the speed as a 32-bit float read into a
 * double. On receipt it builds the rocket with that speed, refusing a rocket already built or a
 * speed that is NaN, infinite or negative.
 */
#include "enemies/HomingRocketConstructCall.h"

#include "core/Packet.h"
#include "enemies/HomingRocket.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(HomingRocketConstructCall, RPC, RuntimeClass::nameToClassID(u"HomingRocketConstructCall"))

void HomingRocketConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<HomingRocket>(packet);
    packet.doFloat(speed);
}

void HomingRocketConstructCall::execute()
{
    static_cast<HomingRocket*>(target)->local_construct(float(speed));
}

bool HomingRocketConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<HomingRocket*>(target)->attachNode() && std::isfinite(speed) && speed >= 0.0;
}
