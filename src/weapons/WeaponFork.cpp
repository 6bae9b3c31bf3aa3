#include "weapons/WeaponFork.h"

#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletFork1.h"
#include "weapons/PatternAngles.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(WeaponFork, Weapon, RuntimeClass::nameToClassID(u"WeaponFork"))
KIV_SPAWNABLE(WeaponFork)

namespace {

constexpr int32_t kNoFork = -1;

// Bullet tiers by pattern row: the centre shot, the close pair, the inner
// pair with its base spread, the outer pair and the wide pair.
struct ForkRow {
    int32_t centre, close, inner;
    double innerSpread;
    int32_t outer, wide;
};
constexpr double A = std::numbers::pi / 64.0;
constexpr double B = std::numbers::pi / 32.0;
constexpr ForkRow kForkRows[Weapon::kRowCount] = {
    {0, kNoFork, kNoFork, 0, kNoFork, kNoFork}, {kNoFork, 0, kNoFork, 0, kNoFork, kNoFork}, {0, kNoFork, 0, A, kNoFork, kNoFork}, {0, kNoFork, 0, B, kNoFork, kNoFork},
    {1, kNoFork, 0, B, kNoFork, kNoFork},  {0, kNoFork, 0, B, 0, kNoFork},   {1, kNoFork, 0, B, 0, kNoFork},  {0, kNoFork, 1, B, 0, kNoFork},
    {1, kNoFork, 1, B, 0, kNoFork},   {0, kNoFork, 1, B, 1, kNoFork},   {1, kNoFork, 1, B, 1, kNoFork},  {1, kNoFork, 1, B, 1, 0},
};

}  // namespace

WeaponFork::WeaponFork()
{
    type = WEAPON_FORK;
    firePeriod = 0.3;
    heatPerShot = 0.125f;
}

Volley WeaponFork::volley() const
{
    int32_t row = patternRow(level);
    if (row < 0)
        return {};
    const ForkRow& r = kForkRows[row];
    double w = volleyWobble(shotCounter);
    // A pair of base spread s flies at +-(s + w s): straight on wobble -1.
    auto breathing = [w](double spread) { return spread + w * spread; };
    Volley shots;
    if (r.centre != kNoFork)
        shots.push_back({r.centre, 0.0f, 0.0f, row == 0 ? patternAngles::left(w * A) : patternAngles::up()});
    appendPair(shots, r.close, 7.0f, 0.0f, breathing(A));
    appendPair(shots, r.inner, 10.0f, -5.0f, breathing(r.innerSpread));
    appendPair(shots, r.outer, 20.0f, -10.0f, breathing(std::numbers::pi / 16.0));
    appendPair(shots, r.wide, 30.0f, -15.0f, breathing(3.0 * std::numbers::pi / 32.0));
    return shots;
}

KivBase* WeaponFork::launchBullet(int32_t tier, float x, float y, float, float angle)
{
    BulletFork* bullet = tier == 0 ? new BulletFork : new BulletFork1;
    NetRole::current()->registerObject(bullet);
    bullet->launch(findOwner(), x, y, angle);
    return bullet;
}

void WeaponFork::endVolley(float x, float, float)
{
    recoilShip(-16.0f);
    shotCounter++;
    playFireSound(u"forkWeaponSound", x, 10.0f, -0.25f);
}

void WeaponFork::netReplicate(Packet& packet)
{
    Weapon::netReplicate(packet);
    int32_t count = shotCounter;
    packet.doInt(count);
    if (packet.bWriting)
        return;
    if (count < 0)
        packet.setError();
    if (!packet.hasError())
        shotCounter = count;
}
