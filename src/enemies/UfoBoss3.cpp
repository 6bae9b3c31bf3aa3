/*
 * Tunes the third saucer: a beam gun and four bolt guns, all aimed at one player. construct sends
 * the record that builds the boss on every machine. The beam turns on the first volley and fires
 * on the second.
 */
#include "enemies/UfoBoss3.h"

#include "enemies/Lasergun1.h"
#include "enemies/Lasergun4.h"
#include "enemies/UfoBoss3ConstructCall.h"
#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(UfoBoss3, UfoBoss, RuntimeClass::nameToClassID(u"UfoBoss3"))
KIV_SPAWNABLE(UfoBoss3)

namespace {

const UfoBoss::Tuning& tuning3()
{
    // 250000 points, 140000 hit points, leg rate 0.35, 0.1 s after a volley, 2 volleys and 0.4 s
    // to re-aim. The arms are made in the order 2, 3, 1, 4, 0.
    static const UfoBoss::Tuning tuning{
        250000, 140000, 0.35, 0.1, 2, 0.4,
        {{[]() -> Tentacle* { return new Lasergun1; }, 0.0f, 10.0f, 1.5707964f, true},
         {[]() -> Tentacle* { return new Lasergun4; }, -40.0f, 0.0f, 2.3561945f, false},
         {[]() -> Tentacle* { return new Lasergun4; }, -20.0f, -20.0f, 3.9269907f, false},
         {[]() -> Tentacle* { return new Lasergun4; }, 20.0f, -20.0f, 5.4977870f, false},
         {[]() -> Tentacle* { return new Lasergun4; }, 40.0f, 0.0f, 0.78539819f, false}},
        {2, 3, 1, 4, 0}};
    return tuning;
}

}  // namespace

UfoBoss3::UfoBoss3() : UfoBoss(tuning3()) {}

void UfoBoss3::construct()
{
    UfoBoss3ConstructCall call;
    call.target = this;
    call.callRemote();
}

void UfoBoss3::aimGuns(double rate)
{
    Vec3 player;
    // With no player nothing turns, not even the beam.
    if (!findPlayer(player))
        return;
    // The beam is aimed only on volley 0 and keeps that aim for its shot on volley 1.
    if (volley == 0)
        aimGun(0, player, rate);
    for (int32_t g = 1; g <= 4; ++g)
        aimGun(g, player, rate);
}

void UfoBoss3::fireGuns()
{
    // The bolt guns fire on every volley; the beam fires only on volley 1.
    if (volley == 1)
        fireGun(0);
    for (int32_t g = 1; g <= 4; ++g)
        fireGun(g);
}
