#pragma once
// The base of the two weapons whose shots are persistent beams (lightning and
// plasma): the beams are the weapon's children, switched on on every machine
// while the button is held and accepted, and made to strike once a fire
// period on the server. No fire call travels and no fire sound plays: the
// beams loop their own.

#include "weapons/Weapon.h"

#include <cstdint>
#include <vector>

class BeamWeapon : public Weapon {
public:
    KIV_DECLARE_CLASS()

    // A beam of a level: its offset from the ship, aim, damage per strike and
    // intensity (the size of its picture and the pitch of its sound).
    struct Beam {
        float dx = 0.0f;
        float dy = 0.0f;
        float angle = 0.0f;
        int32_t damage = 0;
        float intensity = 0.0f;
        bool operator==(const Beam&) const = default;
    };

    // Every beam strikes, then the recoil (server).
    void shoot() override;
    // Send the switching calls to every machine.
    void startFiring() override;
    void stopFiring() override;

    // Every child beam on or off, in child order; every machine.
    virtual void activateBeams();
    virtual void deactivateBeams();

    // Remote calls, every machine.
    void rpcStartFiring();
    void rpcStopFiring();

protected:
    // Stores the level, then the old beams go and the given ones come, each
    // a beam of the weapon's class with the full opening angle of its cone.
    void rebuildBeams(int32_t newLevel, const std::vector<Beam>& beams, float coneAngle);
    // A new beam of the weapon's own class, not yet registered.
    virtual KivBase* makeBeam() const { return nullptr; }

private:
    void switchBeams(bool bOn);
};
