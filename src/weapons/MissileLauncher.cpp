/*
 * The missile special's launch creates either a super mine or a super missile. Each new object is
 * registered with the network role, launched for the owner at the given point, put through its
 * arrival hooks, and added to the player-shot layer. Which of the two is made depends on the
 * current profile's local mine flag.
 */
#include "weapons/MissileLauncher.h"

#include "app/ProfileData.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/SuperMine.h"
#include "weapons/SuperMissile.h"
#include "world/WorldAssert.h"
#include "world/WorldController.h"
#include "world/WorldProfile.h"

KIV_REGISTER_GAME_CLASS(MissileLauncher, PlayerSpecial, RuntimeClass::nameToClassID(u"MissileLauncher"))
KIV_SPAWNABLE(MissileLauncher)

namespace {

// The hooks of an arrived object, then into the player-shot layer.
void addToPlayerShots(KivBase* special)
{
    WorldController* controller = WorldController::current();
    KivBase* layer = controller ? controller->layer(WorldController::LAYER_PLAYER_SHOT) : nullptr;
    if (!layer)
        KIV_ASSERT_FAILED("GC->playerShotLayer!=NULL");
    // The post-replicate and initial-state hooks run before the object joins the layer.
    special->rpcNetPostReplicate();
    special->rpcNetOnInitialState();
    layer->rpcAddChild(special);
}

}  // namespace

void MissileLauncher::launch(float x, float y, float)
{
    PlayerInfo* owner = findOwner();
    NetRole& role = *NetRole::current();
    ProfileData* profile = WorldProfile::current();
    // The mine branch returns early, so a mine neither creates a missile nor plays the launch
    // sound.
    if (profile && profile->isLocalFlagSet(kMineOption)) {
        auto* mine = new SuperMine;
        mine->fuse = SuperMine::kFuse;
        // The object is registered before its launch call and before it is added to the layer.
        role.registerObject(mine);
        mine->launch(owner, x, y);
        addToPlayerShots(mine);
        return;
    }
    auto* missile = new SuperMissile;
    role.registerObject(missile);
    missile->launch(owner, x, y);
    addToPlayerShots(missile);
    // The sound is panned by the launch's x.
    playSoundPanned(u"missileLaunch", x, 0.0f, 0.25f);
}
