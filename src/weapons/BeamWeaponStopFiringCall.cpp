/*
 * Carries only its target, written and read as a BeamWeapon; executing it switches that weapon's
 * FlareShot beams off through deactivateBeams.
 */
#include "weapons/BeamWeaponStopFiringCall.h"

#include "core/Packet.h"
#include "weapons/BeamWeapon.h"

KIV_REGISTER_GAME_CLASS(BeamWeaponStopFiringCall, RPC, RuntimeClass::nameToClassID(u"BeamWeaponStopFiringCall"))

void BeamWeaponStopFiringCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<BeamWeapon>(packet);
}

void BeamWeaponStopFiringCall::execute()
{
    static_cast<BeamWeapon*>(target)->deactivateBeams();
}
