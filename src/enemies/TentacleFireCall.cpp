/*
 * Carries Tentacle::fire. It writes the target, then the gun's x and y and the firing angle as
 * 16-bit floats, with z set to 0. Running it calls the arm's local_fire.
 */
#include "enemies/TentacleFireCall.h"

#include "core/AddProperty.h"
#include "core/Packet.h"
#include "enemies/Tentacle.h"

KIV_REGISTER_GAME_CLASS(TentacleFireCall, RPC, RuntimeClass::nameToClassID(u"TentacleFireCall"))

void TentacleFireCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Tentacle>(packet);
    serializeFields(packet);
}

// Written after the target so that the gun classes' records can reuse the same fields after their
// own target.
void TentacleFireCall::serializeFields(Packet& packet)
{
    packet.doFloat16(from.x);
    packet.doFloat16(from.y);
    from.z = 0.0f;
    packet.doFloat16(angle);
}

void TentacleFireCall::describeArgs(PropertyContainer* parent)
{
    addPropertyVector(&from.x, parent, u"");
    addPropertyFloat(&angle, parent, u"");
}

void TentacleFireCall::execute()
{
    static_cast<Tentacle*>(target)->local_fire(from.x, from.y, from.z, angle);
}
