#include "weapons/BeamWeaponStopFiringCall.h"

#include "core/Packet.h"
#include "weapons/BeamWeapon.h"

KIV_REGISTER_GAME_CLASS(BeamWeaponStopFiringCall, RPC, RuntimeClass::nameToClassID(u"BeamWeaponStopFiringCall"))

void BeamWeaponStopFiringCall::serializeArgs(Packet& packet)
{
    auto* typed = static_cast<BeamWeapon*>(target);
    packet.doPointer(typed);
    target = typed;
}

void BeamWeaponStopFiringCall::execute()
{
    static_cast<BeamWeapon*>(target)->deactivateBeams();
}
