/*
 * Builds the fork's volley from a pattern-row table like the default weapon's. Each spread is
 * scaled by a wobble taken from shotCounter, so the blades open and close from one volley to the
 * next. endVolley advances shotCounter after each volley, and netReplicate carries it, so every
 * machine computes the same wobble.
 */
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

constexpr int32_t NO = -1;
constexpr double kPi = std::numbers::pi;

// Bullet tiers by pattern row: the centre shot, the close pair, the inner
// pair with its base spread, the outer pair and the wide pair.
struct Row {
    int32_t centre, close, inner;
    double innerSpread;
    int32_t outer, wide;
};
// A is the close pair's base spread and row 2's inner spread; B is the inner spread from row 3 on.
constexpr double A = kPi / 64.0;
constexpr double B = kPi / 32.0;
constexpr Row kRows[Weapon::kRowCount] = {
    {0, NO, NO, 0, NO, NO}, {NO, 0, NO, 0, NO, NO}, {0, NO, 0, A, NO, NO}, {0, NO, 0, B, NO, NO},
    {1, NO, 0, B, NO, NO},  {0, NO, 0, B, 0, NO},   {1, NO, 0, B, 0, NO},  {0, NO, 1, B, 0, NO},
    {1, NO, 1, B, 0, NO},   {0, NO, 1, B, 1, NO},   {1, NO, 1, B, 1, NO},  {1, NO, 1, B, 1, 0},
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
    const Row& r = kRows[row];
    // w depends on the volley count alone, so machines that have run the same fire calls get the
    // same value.
    double w = volleyWobble(shotCounter);
    // A pair of base spread s flies at +-(s + w s): straight on wobble -1.
    auto breathing = [w](double spread) { return spread + w * spread; };
    Volley shots;
    if (r.centre != NO)
        shots.push_back({r.centre, 0.0f, 0.0f, row == 0 ? patternAngles::left(w * A) : patternAngles::up()});
    appendPair(shots, r.close, 7.0f, 0.0f, breathing(A));
    appendPair(shots, r.inner, 10.0f, -5.0f, breathing(r.innerSpread));
    appendPair(shots, r.outer, 20.0f, -10.0f, breathing(kPi / 16.0));
    appendPair(shots, r.wide, 30.0f, -15.0f, breathing(3.0 * kPi / 32.0));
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
    // The count moves after the volley is laid out, so the next volley gets the next wobble.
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
    // A negative count marks the packet as bad, and the old count stays.
    if (count < 0)
        packet.setError();
    if (!packet.hasError())
        shotCounter = count;
}
