/*
 * Carries only its target weapon, written and read as a BeamWeapon; executing it switches that
 * weapon's FlareShot beams on through activateBeams.
 */
#include "weapons/BeamWeaponStartFiringCall.h"

#include "core/Packet.h"
#include "weapons/BeamWeapon.h"

KIV_REGISTER_GAME_CLASS(BeamWeaponStartFiringCall, RPC, RuntimeClass::nameToClassID(u"BeamWeaponStartFiringCall"))

void BeamWeaponStartFiringCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<BeamWeapon>(packet);
}

void BeamWeaponStartFiringCall::execute()
{
    static_cast<BeamWeapon*>(target)->activateBeams();
}
