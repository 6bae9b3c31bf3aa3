#include "world/WorldClasses.h"

#include "core/RuntimeClass.h"
#include "world/Collectible.h"
#include "world/FryingPan.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"
#include "world/MyRootObject.h"
#include "world/PlayerEffect.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/PlayerSpecial.h"

#include <algorithm>
#include <array>

namespace {

// Plain containers (the player list, the ship's specials, the controller's
// layers) are bare objects.
const std::array<const RuntimeClass*, 10> kSpawnable = {
    &KivBase::classRecord,      &MyRootObject::classRecord, &PlayerInfo::classRecord,   &GameObject::classRecord,
    &HitCircle::classRecord,    &PlayerObject::classRecord, &PlayerEffect::classRecord, &FryingPan::classRecord,
    &PlayerSpecial::classRecord, &Collectible::classRecord,
};

}  // namespace

std::span<const RuntimeClass* const> worldSpawnableClasses()
{
    return kSpawnable;
}

bool isWorldSpawnable(const RuntimeClass& objectClass)
{
    if (std::find(kSpawnable.begin(), kSpawnable.end(), &objectClass) != kSpawnable.end())
        return true;
    // Weapons, enemies and pick-ups of the layers above are game objects.
    return objectClass.isDerivedFrom(&GameObject::classRecord);
}
