#include "weapons/WeaponDefault.h"

#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletDefault1.h"
#include "weapons/PatternAngles.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(WeaponDefault, Weapon, RuntimeClass::nameToClassID(u"WeaponDefault"))
KIV_SPAWNABLE(WeaponDefault)

namespace {

constexpr int32_t kNoDefault = -1;

// Bullet tiers by pattern row: the centre shot, the close pair, the inner
// pair (and whether it spreads), the outer pair and the extra pair.
struct DefaultRow {
    int32_t centre, close, inner;
    bool bInnerSpreads;
    int32_t outer, extra;
};
constexpr DefaultRow kDefaultRows[Weapon::kRowCount] = {
    {0, kNoDefault, kNoDefault, false, kNoDefault, kNoDefault}, {kNoDefault, 0, kNoDefault, false, kNoDefault, kNoDefault}, {0, kNoDefault, 0, false, kNoDefault, kNoDefault},
    {0, kNoDefault, 0, true, kNoDefault, kNoDefault},   {1, kNoDefault, 0, true, kNoDefault, kNoDefault},   {0, kNoDefault, 0, true, 0, kNoDefault},
    {1, kNoDefault, 0, true, 0, kNoDefault},    {0, kNoDefault, 1, true, 0, kNoDefault},    {1, kNoDefault, 1, true, 0, kNoDefault},
    {0, kNoDefault, 1, true, 1, kNoDefault},    {1, kNoDefault, 1, true, 1, kNoDefault},    {1, kNoDefault, 1, true, 1, 1},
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
    const DefaultRow& r = kDefaultRows[row];
    Volley shots;
    if (r.centre != kNoDefault)
        shots.push_back({r.centre, 0.0f, 0.0f, patternAngles::up()});
    appendPair(shots, r.close, 7.0f, 0.0f, 0.0);
    appendPair(shots, r.inner, 10.0f, -5.0f, r.bInnerSpreads ? std::numbers::pi / 32.0 : 0.0);
    appendPair(shots, r.outer, 20.0f, -10.0f, std::numbers::pi / 16.0);
    appendPair(shots, r.extra, 20.0f, -10.0f, 3.0 * std::numbers::pi / 32.0);
    return shots;
}

KivBase* WeaponDefault::launchBullet(int32_t tier, float x, float y, float, float angle)
{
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
