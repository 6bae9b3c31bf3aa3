/*
 * Lays out the neutron gun's volley from a pattern-row table: a centre bullet and pairs at four
 * fixed widths, each slot with its own tier. launchBullet picks one of three bullet classes by
 * tier, and endVolley recoils the ship and plays the sound.
 */
#include "weapons/WeaponNeutron.h"

#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletNeutron1.h"
#include "weapons/BulletNeutron2.h"
#include "weapons/PatternAngles.h"

KIV_REGISTER_GAME_CLASS(WeaponNeutron, Weapon, RuntimeClass::nameToClassID(u"WeaponNeutron"))
KIV_SPAWNABLE(WeaponNeutron)

namespace {

constexpr int32_t NO = -1;

// Bullet tiers by pattern row: the centre shot and the pairs at 10, 14, 24
// and 26 units to each side. From row 8 the centre shot sits 5 units higher.
struct Row {
    int32_t centre, pair10, pair14, pair24, pair26;
};
// Example: row 8 has a tier-2 centre, a tier-1 pair at 14 and a tier-0 pair at 24. Row 11 replaces
// the 24 pair with a tier-2 pair at 26.
constexpr Row kRows[Weapon::kRowCount] = {
    {0, NO, NO, NO, NO}, {1, NO, NO, NO, NO}, {NO, 0, NO, NO, NO}, {1, NO, 0, NO, NO},
    {0, NO, 1, NO, NO},  {1, NO, 1, NO, NO},  {2, NO, 1, NO, NO},  {1, NO, 2, NO, NO},
    {2, NO, 1, 0, NO},   {2, NO, 1, 1, NO},   {2, NO, 2, 1, NO},   {2, NO, 2, NO, 2},
};

}  // namespace

WeaponNeutron::WeaponNeutron()
{
    type = WEAPON_NEUTRON;
    firePeriod = 0.35;
    heatPerShot = 0.15f;
}

Volley WeaponNeutron::volley() const
{
    int32_t row = patternRow(level);
    if (row < 0)
        return {};
    const Row& r = kRows[row];
    Volley shots;
    if (r.centre != NO)
        shots.push_back({r.centre, 0.0f, row >= 8 ? 5.0f : 0.0f, patternAngles::up()});
    // Every pair here gets spread 0.
    appendPair(shots, r.pair10, 10.0f, -5.0f, 0.0);
    appendPair(shots, r.pair14, 14.0f, -5.0f, 0.0);
    appendPair(shots, r.pair24, 24.0f, -10.0f, 0.0);
    appendPair(shots, r.pair26, 26.0f, -10.0f, 0.0);
    return shots;
}

KivBase* WeaponNeutron::launchBullet(int32_t tier, float x, float y, float, float angle)
{
    BulletNeutron* bullet = nullptr;
    // Tier 0 gives BulletNeutron, 1 gives BulletNeutron1, and any other tier gives BulletNeutron2.
    if (tier == 0)
        bullet = new BulletNeutron;
    else if (tier == 1)
        bullet = new BulletNeutron1;
    else
        bullet = new BulletNeutron2;
    NetRole::current()->registerObject(bullet);
    bullet->launch(findOwner(), x, y, angle);
    return bullet;
}

void WeaponNeutron::endVolley(float x, float, float)
{
    recoilShip(-16.0f);
    // The pitch is 0 at level 5 and reaches 0.25 at level 10 and above.
    playFireSound(u"greenWeaponSound", x, 10.0f, -0.25f);
}
