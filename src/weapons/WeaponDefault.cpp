/*
 * Lays out the default weapon's volley from a table indexed by pattern row: a centre bullet and up
 * to four pairs, each slot with its own bullet tier. launchBullet makes one bullet of a tier, and
 * endVolley recoils the ship and plays the sound, its pitch rising with the level.
 */
#include "weapons/WeaponDefault.h"

#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletDefault1.h"
#include "weapons/PatternAngles.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(WeaponDefault, Weapon, RuntimeClass::nameToClassID(u"WeaponDefault"))
KIV_SPAWNABLE(WeaponDefault)

namespace {

constexpr int32_t NO = -1;
constexpr double kPi = std::numbers::pi;

// Bullet tiers by pattern row: the centre shot, the close pair, the inner
// pair (and whether it spreads), the outer pair and the extra pair.
struct Row {
    int32_t centre, close, inner;
    bool bInnerSpreads;
    int32_t outer, extra;
};
// Example: row 5 has a tier-0 centre, a spreading tier-0 inner pair and a tier-0 outer pair. Row 1
// has only the close pair and no centre.
constexpr Row kRows[Weapon::kRowCount] = {
    {0, NO, NO, false, NO, NO}, {NO, 0, NO, false, NO, NO}, {0, NO, 0, false, NO, NO},
    {0, NO, 0, true, NO, NO},   {1, NO, 0, true, NO, NO},   {0, NO, 0, true, 0, NO},
    {1, NO, 0, true, 0, NO},    {0, NO, 1, true, 0, NO},    {1, NO, 1, true, 0, NO},
    {0, NO, 1, true, 1, NO},    {1, NO, 1, true, 1, NO},    {1, NO, 1, true, 1, 1},
};

}  // namespace

WeaponDefault::WeaponDefault()
{
    type = WEAPON_DEFAULT;
    firePeriod = 0.25;
    heatPerShot = 0.125f;
}

Volley WeaponDefault::volley() const
{
    int32_t row = patternRow(level);
    if (row < 0)
        return {};
    const Row& r = kRows[row];
    Volley shots;
    if (r.centre != NO)
        shots.push_back({r.centre, 0.0f, 0.0f, patternAngles::up()});
    appendPair(shots, r.close, 7.0f, 0.0f, 0.0);
    // The inner pair spreads by pi/32 only where its row says so; the outer and extra pairs always
    // spread, by pi/16 and 3pi/32.
    appendPair(shots, r.inner, 10.0f, -5.0f, r.bInnerSpreads ? kPi / 32.0 : 0.0);
    appendPair(shots, r.outer, 20.0f, -10.0f, kPi / 16.0);
    appendPair(shots, r.extra, 20.0f, -10.0f, 3.0 * kPi / 32.0);
    return shots;
}

KivBase* WeaponDefault::launchBullet(int32_t tier, float x, float y, float, float angle)
{
    // Tier 0 gives BulletDefault and any other tier, in the table only 1, gives BulletDefault1;
    // the bullet is registered before it is launched.
    BulletDefault* bullet = tier == 0 ? new BulletDefault : new BulletDefault1;
    NetRole::current()->registerObject(bullet);
    bullet->launch(findOwner(), x, y, angle);
    return bullet;
}

void WeaponDefault::endVolley(float x, float, float)
{
    recoilShip(-16.0f);
    playFireSound(u"defaultWeaponSound", x, 10.0f, -0.25f);
}
