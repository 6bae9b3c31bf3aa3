// A missile's blast inside which one enemy drops loot (server-only) and a later one
// makes parts on every machine: UIDs stay equal only when the loot waits for
// the blast to end.
#include "weapons/SpecialBlast.h"

#include "WeaponWorld.h"

#include "core/ExecutesOnClientScope.h"
#include "net/SpawnableClasses.h"
#include "weapons/SuperMissile.h"

#include <gtest/gtest.h>

// An enemy that drops a pick-up when hit: the server's own decision.
class LootCarrierTarget : public StandInTarget {
public:
    KIV_DECLARE_CLASS()
    static bool bDeferLoot;
    int32_t hit(GameObject* attacker, int32_t amount, int32_t kind, float x, float y, float z,
                HitCircle* circle) override
    {
        StandInTarget::hit(attacker, amount, kind, x, y, z, circle);
        NetRole& role = *NetRole::current();
        auto drop = [this, &role] {
            auto* loot = new StandInPickup;
            role.registerObject(loot);
            StandInPlaceCall call;
            call.target = loot;
            call.x = position.x;
            call.y = position.y;
            call.radius = 8.0f;
            call.points = 5;
            call.callRemote();
            WorldController::current()->layer(WorldController::LAYER_PICKUP)->rpcAddChild(loot);
        };
        if (bDeferLoot) {
            ExecutesOnClientScope serverOnly;
            if (!serverOnly.bClient)
                role.runWhenBodyEnds([drop] {
                    ExecutesOnClientScope stillServerOnly;
                    drop();
                });
        } else {
            ExecutesOnClientScope serverOnly;
            if (!serverOnly.bClient)
                drop();
        }
        return amount;
    }
};
bool LootCarrierTarget::bDeferLoot = true;

// An enemy that breaks into two parts on every machine when hit.
class CrackingTarget : public StandInTarget {
public:
    KIV_DECLARE_CLASS()
    int32_t hit(GameObject* attacker, int32_t amount, int32_t kind, float x, float y, float z,
                HitCircle* circle) override
    {
        StandInTarget::hit(attacker, amount, kind, x, y, z, circle);
        for (int i = 0; i < 2; ++i) {
            auto* part = new GameObject;
            NetRole::current()->registerObject(part);
            WorldController::current()->layer(WorldController::LAYER_ENEMY)->rpcAddChild(part);
        }
        return amount;
    }
};

KIV_REGISTER_GAME_CLASS(LootCarrierTarget, StandInTarget, RuntimeClass::nameToClassID(u"LootCarrierTarget"))
KIV_REGISTER_GAME_CLASS(CrackingTarget, StandInTarget, RuntimeClass::nameToClassID(u"CrackingTarget"))
KIV_SPAWNABLE(LootCarrierTarget)
KIV_SPAWNABLE(CrackingTarget)

namespace {

// The loot carrier first in the target list, the cracking enemy after it;
// then a missile blast over both.
std::string blastOverLootAndCrack(bool bDeferLoot)
{
    LootCarrierTarget::bDeferLoot = bDeferLoot;
    WeaponWorld game(2);
    LockstepWorld& world = *game.world;
    if (!game.allPlaying())
        return "not playing";
    world.place<LootCarrierTarget>(-100.0f, 100.0f, 10.0f, 0, 1, WorldController::LAYER_ENEMY);
    world.place<CrackingTarget>(100.0f, 100.0f, 10.0f, 0, 1, WorldController::LAYER_ENEMY);
    world.frames(20);
    world.asServer([&] { world.ship(0)->missileLauncher()->rpcLaunch(0.0f, -66.0f); });
    world.frames(10);
    std::string report = world.settle(10.0);
    LootCarrierTarget::bDeferLoot = true;
    return report;
}

}  // namespace

TEST(SuperMissileTest, LootDroppedInsideABlastTakesItsUIDAfterEveryMachinesObjects)
{
    EXPECT_EQ(blastOverLootAndCrack(true), "");
}

TEST(SuperMissileTest, LootRegisteredAtOnceWouldSplitTheWorld)
{
    EXPECT_NE(blastOverLootAndCrack(false), "");
}
