/*
 * Runs the beam weapons through beams held as the weapon's children. shoot makes each
 * ContinuousShot child fire, then recoils the owning ship; startFiring and stopFiring only send
 * remote calls, whose execution switches the FlareShot children on or off. rebuildBeams replaces
 * the children with one beam per entry of a level's list, each taken from makeBeam.
 */
#include "weapons/BeamWeapon.h"

#include "core/ChildIterator.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BeamWeaponStartFiringCall.h"
#include "weapons/BeamWeaponStopFiringCall.h"
#include "weapons/ContinuousShot.h"
#include "weapons/FlareShot.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(BeamWeapon, Weapon, RuntimeClass::nameToClassID(u"BeamWeapon"))
KIV_SPAWNABLE(BeamWeapon)

void BeamWeapon::shoot()
{
    for (ChildIterator walk(this); !walk.done(); walk.next())
        if (auto* beam = dynamic_cast<ContinuousShot*>(walk.current()))
            beam->fire();
    if (PlayerObject* ship = ownerShip())
        ship->recoil(-8.0f, 4.0f);
}

void BeamWeapon::startFiring()
{
    rpcStartFiring();
}

void BeamWeapon::stopFiring()
{
    rpcStopFiring();
}

void BeamWeapon::activateBeams()
{
    switchBeams(true);
}

void BeamWeapon::deactivateBeams()
{
    switchBeams(false);
}

void BeamWeapon::switchBeams(bool bOn)
{
    for (ChildIterator walk(this); !walk.done(); walk.next())
        if (auto* beam = dynamic_cast<FlareShot*>(walk.current()))
            beam->setFiring(bOn);
}

void BeamWeapon::rpcStartFiring()
{
    BeamWeaponStartFiringCall call;
    call.target = this;
    call.callRemote();
}

void BeamWeapon::rpcStopFiring()
{
    BeamWeaponStopFiringCall call;
    call.target = this;
    call.callRemote();
}

void BeamWeapon::rebuildBeams(int32_t newLevel, const std::vector<Beam>& beams, float coneAngle)
{
    // The level is stored first, and the old children go through rpcDestroyChildren before any new
    // beam is made; every new beam is launched for the owner with the same coneAngle.
    Weapon::setLevel(newLevel);
    rpcDestroyChildren();
    NetRole& role = *NetRole::current();
    for (const Beam& beam : beams) {
        auto* made = static_cast<FlareShot*>(makeBeam());
        role.registerObject(made);
        made->launch(findOwner(), beam.dx, beam.dy, beam.angle, coneAngle, beam.damage, beam.intensity);
        finishShot(made, this);
    }
}
