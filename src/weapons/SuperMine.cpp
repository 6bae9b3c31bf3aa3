/*
 * Runs the super mine: launch sends a remote call whose local_launch sets the owner, places the
 * mine and counts it on every machine, adding a flare and a sound on clients. Only the server
 * burns the fuse in tick. When the fuse reaches zero, the server sends the explode call, which
 * runs the mine-coloured SpecialBlast on every machine, and marks the mine dead.
 */
#include "weapons/SuperMine.h"

#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/SpecialBlast.h"
#include "weapons/SuperMineExplodeCall.h"
#include "weapons/SuperMineLaunchCall.h"
#include "world/EffectDetail.h"
#include "world/FlareBig.h"
#include "world/WorldController.h"

KIV_REGISTER_GAME_CLASS(SuperMine, GameObject, RuntimeClass::nameToClassID(u"SuperMine"))
KIV_SPAWNABLE(SuperMine)

void SuperMine::launch(PlayerInfo* owner, float x, float y)
{
    SuperMineLaunchCall call;
    call.target = this;
    call.owner = owner;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void SuperMine::local_launch(PlayerInfo* owner, float x, float y)
{
    setOwner(owner);
    placeAt(x, y);
    // A mine is counted under missilesUsed, the same counter the super missile raises.
    if (WorldController* controller = WorldController::current())
        controller->statistics.missilesUsed++;
    ExecutesOnServerScope clientOnly;
    if (clientOnly.bServer)
        return;
    // The flare needs effect detail 1 or more; the sound plays at any level.
    if (effectDetailLevel() >= 1)
        addChild(new FlareBig(position, 6.0));
    playSoundPanned(u"superMine", position.x, 0.0f, 0.0f);
}

void SuperMine::tick(double time, double dt)
{
    NetRole* role = NetRole::current();
    // The !bDead test keeps a mine that has already blown from sending a second explode call on a
    // later tick.
    if (role && role->bIsServer && !bDead) {
        ExecutesOnClientScope serverOnly;
        fuse -= dt;
        if (fuse <= 0.0) {
            explode();
            bDead = true;
        }
    }
    // The base tick runs on every machine, after the fuse step on the server.
    GameObject::tick(time, dt);
}

void SuperMine::explode()
{
    SuperMineExplodeCall call;
    call.target = this;
    call.callRemote();
}

void SuperMine::local_explode()
{
    SpecialBlast::explode(this, SpecialBlast::kMineColour, false);
}
