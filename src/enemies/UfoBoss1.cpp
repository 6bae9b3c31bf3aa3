/*
 * Tunes the first saucer and picks its volleys. The registry learns the class, the shared Tuning
 * describes its three arms, and construct sends the record that builds the boss on every machine.
 * aimGuns and fireGuns choose arms by the volley count.
 */
#include "enemies/UfoBoss1.h"

#include "enemies/Lasergun0.h"
#include "enemies/Lasergun1.h"
#include "enemies/UfoBoss1ConstructCall.h"
#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(UfoBoss1, UfoBoss, RuntimeClass::nameToClassID(u"UfoBoss1"))
KIV_SPAWNABLE(UfoBoss1)

namespace {

const UfoBoss::Tuning& tuning1()
{
    // Built once on the first call and kept for the whole run, so the saucer can keep a pointer to
    // it. Its values are 25000 points, 20000 hit points, leg rate 0.25, 1 s after a volley, 3
    // volleys and 0.5 s to re-aim. The arms are made in the order gun 1, 2, 0.
    static const UfoBoss::Tuning tuning{
        25000, 20000, 0.25, 1.0, 3, 0.5,
        {{[]() -> Tentacle* { return new Lasergun1; }, 0.0f, 0.0f, 1.5707964f, true},
         {[]() -> Tentacle* { return new Lasergun0; }, -20.0f, -20.0f, 3.9269907f, false},
         {[]() -> Tentacle* { return new Lasergun0; }, 20.0f, -20.0f, 5.4977870f, false}},
        {1, 2, 0}};
    return tuning;
}

}  // namespace

UfoBoss1::UfoBoss1() : UfoBoss(tuning1()) {}

void UfoBoss1::construct()
{
    UfoBoss1ConstructCall call;
    call.target = this;
    call.callRemote();
}

void UfoBoss1::aimGuns(double rate)
{
    // The beam aims at the lower left for volley 0, then at the lower right at a quarter of the
    // rate for volley 1; volley 2 does not re-aim it.
    if (volley == 0)
        aimGun(0, lowerLeft(), rate);
    else if (volley == 1)
        aimGun(0, lowerRight(), 0.25 * rate);
    Vec3 player;
    // With no player the lasers keep their last aim, but the beam has already turned.
    if (!findPlayer(player))
        return;
    aimGun(1, player, rate);
    aimGun(2, player, rate);
}

void UfoBoss1::fireGuns()
{
    // Beam, lasers, beam; a volley count past 2 fires nothing.
    if (volley == 1) {
        fireGun(1);
        fireGun(2);
    } else if (volley == 0 || volley == 2) {
        fireGun(0);
    }
}
