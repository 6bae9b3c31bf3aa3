/*
 * Tunes the second saucer: four egg guns that all fire every volley and spread their aim wider as
 * the stop goes on. construct sends the record that builds the boss on every machine.
 */
#include "enemies/UfoBoss2.h"

#include "enemies/Lasergun2.h"
#include "enemies/UfoBoss2ConstructCall.h"
#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(UfoBoss2, UfoBoss, RuntimeClass::nameToClassID(u"UfoBoss2"))
KIV_SPAWNABLE(UfoBoss2)

namespace {

const UfoBoss::Tuning& tuning2()
{
    // 100000 points, 80000 hit points, leg rate 0.3, 0.1 s after a volley, 3 volleys and 0.4 s to
    // re-aim. The arms are made in the order 1, 2, 0, 3.
    static const UfoBoss::Tuning tuning{
        100000, 80000, 0.3, 0.1, 3, 0.4,
        {{[]() -> Tentacle* { return new Lasergun2; }, -40.0f, 0.0f, 2.3561945f, false},
         {[]() -> Tentacle* { return new Lasergun2; }, -20.0f, -20.0f, 3.9269907f, false},
         {[]() -> Tentacle* { return new Lasergun2; }, 20.0f, -20.0f, 5.4977870f, false},
         {[]() -> Tentacle* { return new Lasergun2; }, 40.0f, 0.0f, 0.78539819f, false}},
        {1, 2, 0, 3}};
    return tuning;
}

}  // namespace

UfoBoss2::UfoBoss2() : UfoBoss(tuning2()) {}

void UfoBoss2::construct()
{
    UfoBoss2ConstructCall call;
    call.target = this;
    call.callRemote();
}

void UfoBoss2::aimGuns(double rate)
{
    Vec3 player;
    // With no player no arm turns, yet fireGuns still fires all four along their last aim.
    if (!findPlayer(player))
        return;
    // Each offset is multiplied by the volley count. For a player at x 300 on volley 2, the guns
    // aim at 100, 200, 400 and 500; on volley 0 all four aim at the player.
    static constexpr int32_t kSpread[4] = {-100, -50, 50, 100};
    for (int32_t g = 0; g < 4; ++g)
        aimGun(g, {player.x + float(kSpread[g] * volley), player.y, player.z}, rate);
}

void UfoBoss2::fireGuns()
{
    for (int32_t g = 0; g < 4; ++g)
        fireGun(g);
}
