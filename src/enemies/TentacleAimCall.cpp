/*
 * Carries Tentacle::aim. It writes the target, then the aim point's x and y and the rate as 16-bit
 * floats, with z set to 0. Running it calls local_aim with those values.
 */
#include "enemies/TentacleAimCall.h"

#include "core/AddProperty.h"
#include "core/Packet.h"
#include "enemies/Tentacle.h"

KIV_REGISTER_GAME_CLASS(TentacleAimCall, RPC, RuntimeClass::nameToClassID(u"TentacleAimCall"))

void TentacleAimCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Tentacle>(packet);
    packet.doFloat16(point.x);
    packet.doFloat16(point.y);
    point.z = 0.0f;
    packet.doFloat16(rate);
}

void TentacleAimCall::describeArgs(PropertyContainer* parent)
{
    addPropertyVector(&point.x, parent, u"");
    addPropertyFloat(&rate, parent, u"");
}

void TentacleAimCall::execute()
{
    static_cast<Tentacle*>(target)->local_aim(point, rate);
}
