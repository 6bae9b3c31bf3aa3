/*
 * Lays out the gatling's volleys from a pattern-row table of shot slots that all fly up.
 * volleySide of shotCounter shifts the side offsets, and volleyWobble of it shifts the centre.
 * Each tier picks one of three bullet classes, launched at kBulletSpeed. endVolley recoils the
 * ship and advances the count on every machine, then adds the rattle and a muzzle flare on clients
 * only. netReplicate carries the count.
 */
#include "weapons/WeaponGatling.h"

#include "core/ExecutesOnServerScope.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletGatling2.h"
#include "weapons/BulletGatling3.h"
#include "weapons/PatternAngles.h"
#include "world/EffectSpawners.h"
#include "world/WorldController.h"

KIV_REGISTER_GAME_CLASS(WeaponGatling, Weapon, RuntimeClass::nameToClassID(u"WeaponGatling"))
KIV_SPAWNABLE(WeaponGatling)

namespace {

constexpr int32_t NO = -1;

// Bullet tiers by pattern row: the single shot, the centre shot (before the
// inner pair up to level 19, after the outer pair from 20), the inner and the
// outer shots, left before right.
struct Row {
    int32_t single, centreFirst, innerLeft, innerRight, outerLeft, outerRight, centreLast;
};
// Example: row 4 has a tier-1 left inner shot and tier 0 for the other three. Row 11 has five
// tier-2 shots, with its centre last.
constexpr Row kRows[Weapon::kRowCount] = {
    {0, NO, NO, NO, NO, NO, NO}, {NO, NO, 0, 0, NO, NO, NO}, {NO, 0, 0, 0, NO, NO, NO},
    {NO, NO, 0, 0, 0, 0, NO},    {NO, NO, 1, 0, 0, 0, NO},   {NO, NO, 1, 1, 0, 0, NO},
    {NO, NO, 1, 1, 1, 0, NO},    {NO, NO, 1, 1, 1, 1, NO},   {NO, NO, 2, 1, 1, 1, NO},
    {NO, NO, 2, 2, 1, 1, NO},    {NO, NO, 2, 2, 2, 2, NO},   {NO, NO, 2, 2, 2, 2, 2},
};

constexpr uint32_t kFlareColour = 0xff0080ffu;

}  // namespace

WeaponGatling::WeaponGatling()
{
    type = WEAPON_GATLING;
    firePeriod = 0.095;
    heatPerShot = 0.05f;
}

Volley WeaponGatling::volley() const
{
    int32_t row = patternRow(level);
    if (row < 0)
        return {};
    const Row& r = kRows[row];
    float w = float(volleyWobble(shotCounter));
    float s = float(volleySide(shotCounter));
    float up = patternAngles::up();
    Volley shots;
    // A slot holding NO adds nothing; the order of the add calls is the order of the shots.
    auto add = [&](int32_t tier, float dx, float dy) {
        if (tier != NO)
            shots.push_back({tier, dx, dy, up});
    };
    // Example: with s = 1 the single shot sits at x 10, the inner shots at -12 and 12, and the
    // outer at -20 and 20. With s = -1 they sit at -10, -8 and 8, and -16 and 16.
    add(r.single, 10.0f * s, 10.0f);
    add(r.centreFirst, 2.0f * w, 10.0f);
    add(r.innerLeft, -10.0f - 2.0f * s, 10.0f);
    add(r.innerRight, 10.0f + 2.0f * s, 10.0f);
    add(r.outerLeft, -18.0f - 2.0f * s, -15.0f);
    add(r.outerRight, 18.0f + 2.0f * s, -15.0f);
    add(r.centreLast, 2.0f * w, 10.0f);
    return shots;
}

KivBase* WeaponGatling::launchBullet(int32_t tier, float x, float y, float, float angle)
{
    // Tier 0 gives BulletGatling, 1 gives BulletGatling2, and any other tier gives BulletGatling3.
    BulletGatling* bullet = nullptr;
    if (tier == 0)
        bullet = new BulletGatling;
    else if (tier == 1)
        bullet = new BulletGatling2;
    else
        bullet = new BulletGatling3;
    NetRole::current()->registerObject(bullet);
    bullet->launch(findOwner(), x, y, angle, kBulletSpeed);
    return bullet;
}

void WeaponGatling::endVolley(float x, float y, float z)
{
    recoilShip(-8.0f);
    // The count advances before the server returns, so the server and clients keep the same count
    // for the next volley's offsets.
    shotCounter++;
    ExecutesOnServerScope clientOnly;
    // On the server, the sound and flare are left out.
    if (clientOnly.bServer)
        return;
    // Example: with divisor 5 and offset 0, level 5 and above give the top pitch of 0.5.
    playFireSound(u"gatlingSound", x, 5.0f, 0.0f);
    WorldController* controller = WorldController::current();
    // The flare is added only when a controller and its shot-flare layer both exist.
    if (KivBase* layer = controller ? controller->layer(WorldController::LAYER_SHOT_FLARE) : nullptr)
        layer->addChild(spawnFlare({x, y, z}, kFlareColour, 0, 12.0, 2.0f));
}

void WeaponGatling::netReplicate(Packet& packet)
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
