/*
 * Keeps the controller maker in a seam that the program's assembly fills. It finds the current
 * controller through the running role's root. It also runs the controller's call that hits every
 * target at once.
 */
#include "world/WorldController.h"

#include "core/ChildIterator.h"
#include "core/Seam.h"
#include "net/NetRole.h"
#include "world/ComponentRef.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"
#include "world/MyRootObject.h"

namespace {
Seam<WorldController::Maker> controllerMaker{"WorldController::maker", SeamBase::FilledBy::Assembly};
}  // namespace

void WorldController::setMaker(Maker maker)
{
    controllerMaker.fill(maker);
}

WorldController::Maker WorldController::maker()
{
    return controllerMaker.get();
}

WorldController* WorldController::current()
{
    NetRole* role = NetRole::current();
    // dynamic_cast gives null when the root is not a MyRootObject, so current() then returns null.
    auto* root = role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
    return root ? root->controller() : nullptr;
}

void WorldController::local_hitAllTargets(GameObject* source, int32_t damage, int32_t damageKind, Vec3 at)
{
    GameObject* previousOwner = nullptr;
    for (ChildIterator walk(&targetList); !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        if (!circle || !circle->bEnabled || !circle->owner || circle->owner->bUntouchable)
            continue;
        GameObject* owner = circle->owner;
        // Only neighbouring entries are compared. In a list whose circles belong to owners A, A,
        // B, A, owner A is hit twice: once for the first run and again after B.
        if (owner == previousOwner)
            continue;
        previousOwner = owner;
        owner->hit(source, damage, damageKind, at.x, at.y, at.z, circle);
    }
}
