/*
 * Tunes the last saucer: two beam guns, two laser guns and two egg guns over eight volleys a stop.
 * construct sends the record that builds the boss on every machine. Volley 0 uses the beams, the
 * lasers and one egg gun; every later volley uses a single egg gun.
 */
#include "enemies/UfoBoss4.h"

#include "enemies/Lasergun0.h"
#include "enemies/Lasergun1.h"
#include "enemies/Lasergun2.h"
#include "enemies/UfoBoss4ConstructCall.h"
#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(UfoBoss4, UfoBoss, RuntimeClass::nameToClassID(u"UfoBoss4"))
KIV_SPAWNABLE(UfoBoss4)

namespace {

const UfoBoss::Tuning& tuning4()
{
    // 500000 points, 180000 hit points, leg rate 0.4, 0.1 s after a volley, 8 volleys and 0.1 s to
    // re-aim. The arms are made in the order 2, 3, 1, 4, 0, 5.
    static const UfoBoss::Tuning tuning{
        500000, 180000, 0.4, 0.1, 8, 0.1,
        {{[]() -> Tentacle* { return new Lasergun1; }, -10.0f, 10.0f, 1.5707964f, true},
         {[]() -> Tentacle* { return new Lasergun0; }, -40.0f, 0.0f, 2.3561945f, true},
         {[]() -> Tentacle* { return new Lasergun2; }, -20.0f, -20.0f, 3.9269907f, false},
         {[]() -> Tentacle* { return new Lasergun2; }, 20.0f, -20.0f, 5.4977870f, false},
         {[]() -> Tentacle* { return new Lasergun0; }, 40.0f, 0.0f, 0.78539819f, true},
         {[]() -> Tentacle* { return new Lasergun1; }, 10.0f, 10.0f, 1.5707964f, true}},
        {2, 3, 1, 4, 0, 5}};
    return tuning;
}

}  // namespace

UfoBoss4::UfoBoss4() : UfoBoss(tuning4()) {}

void UfoBoss4::construct()
{
    UfoBoss4ConstructCall call;
    call.target = this;
    call.callRemote();
}

void UfoBoss4::aimGuns(double rate)
{
    Vec3 player;
    const bool bPlayer = findPlayer(player);
    // The beams aim at the corners even when no player is found, so volley 0 always has targets
    // for them.
    if (volley == 0) {
        aimGun(0, lowerLeft(), rate);
        aimGun(5, lowerRight(), rate);
        if (bPlayer) {
            aimGun(1, player, rate);
            aimGun(4, player, rate);
        }
    }
    // From here only the egg guns are aimed, and only at a player.
    if (!bPlayer)
        return;
    aimGun(2, player, rate);
    aimGun(3, player, rate);
}

void UfoBoss4::fireGuns()
{
    if (volley == 0) {
        fireGun(0);
        fireGun(5);
        fireGun(1);
        fireGun(4);
    }
    // Even volleys use gun 2 and odd volleys gun 3. Over volleys 0 to 7 that gives 2, 3, 2, 3, 2,
    // 3, 2, 3, four shots each.
    fireGun(volley % 2 == 0 ? 2 : 3);
}
