/*
 * Runs a food pickup of nine types that falls and turns at its own spin. launch and setMotion send
 * remote calls whose local versions run on every machine. Replication carries the type and
 * velocity, and netPostReplicate sets food value, points and picture from the table. Collecting
 * feeds the player, a feast adds the super-size bonus, and clients play a bite sound.
 */
#include "weapons/CollectibleFood.h"

#include "app/ProfileData.h"
#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/CollectibleFoodLaunchCall.h"
#include "weapons/CollectibleFoodSetMotionCall.h"
#include "weapons/PickupParts.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/WorldController.h"
#include "world/WorldProfile.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(CollectibleFood, Collectible, RuntimeClass::nameToClassID(u"CollectibleFood"))
KIV_SPAWNABLE(CollectibleFood)

namespace {

struct FoodType {
    int32_t food;
    int32_t points;
    const char16_t* sprite;
};

// Indexed by type as food, points, sprite. Type 1 gives 10 food and 1000 points. Types 2 to 8
// double the points at each step, from 200 up to 12800.
constexpr FoodType kFoods[CollectibleFood::kTypeCount] = {
    {1, 100, u"food:0"},   {10, 1000, u"food:1"}, {1, 200, u"food:2"},  {1, 400, u"food:3"},   {1, 800, u"food:4"},
    {2, 1600, u"food:5"}, {3, 3200, u"food:6"}, {4, 6400, u"food:7"}, {5, 12800, u"food:8"},
};

// Type 8, the last row, brings the super-size bonus when collected.
constexpr int32_t kFeast = 8;
constexpr float kPi = std::numbers::pi_v<float>;

float globalFraction()
{
    return float(globalRandomDraw()) / 65536.0f;
}

}  // namespace

// Spin maps a fraction f to f·4π − 2π radians per second; for example, f = 0.75 gives π. A
// separate draw sets the start angle to f·2π.
CollectibleFood::CollectibleFood() : spin(globalFraction() * 4.0f * kPi - 2.0f * kPi), angle(globalFraction() * 2.0f * kPi)
{
    // One past the last row, the value the range checks treat as no type yet.
    type = kTypeCount;
}

void CollectibleFood::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    fall(dt);
}

void CollectibleFood::afterMove(double dt)
{
    // The turn grows by spin times dt after each move; for example, a spin of π over 0.5 s adds
    // π/2.
    angle += spin * float(dt);
    rotation.z = angle;
}

void CollectibleFood::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    replicateTypeAndVelocity(packet, type, kTypeCount, velocity);
}

// A type outside the table never arrives (launch and replication refuse it);
// before its launch the food has none and takes no looks.
void CollectibleFood::netPostReplicate()
{
    if (type < 0 || type >= kTypeCount)
        return;
    const FoodType& food = kFoods[type];
    foodValue = food.food;
    pointValue = food.points;
    const ProfileData* profile = WorldProfile::current();
    // Only type 0 swaps to the red-herring picture, and only when a profile exists with that flag
    // set.
    const bool bRedHerring = type == 0 && profile && profile->isLocalFlagSet(kRedHerringOption);
    setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, bRedHerring ? u"redherring:0" : food.sprite)));
    if (WorldController* controller = WorldController::current())
        controller->statistics.foodSpawned += foodValue;
}

// Every machine runs the take: the nested calls run here, not sent again.
void CollectibleFood::onCollected(HitCircle* collector)
{
    Collectible::onCollected(collector);
    PlayerInfo* player = collector && collector->owner ? collector->owner->findOwner() : nullptr;
    if (player) {
        // Adds the type's food value to the player's count; for example, type 1 adds 10.
        player->setFoodCount(player->foodCount + foodValue);
        if (type == kFeast)
            player->giveBonus(PlayerInfo::BONUS_SUPER_SIZE, 0);
    }
    NetRole* role = NetRole::current();
    if (role && !role->bIsServer && collector) {
        static const char16_t* const kSmallBites[] = {u"eat1", u"eat2", u"eat3"};
        const uint32_t draw = globalRandomDraw();
        // Types 0 to 4 pick one of three small bites by draw % 3; larger types pick eat4 or eat5
        // by the draw's parity.
        const char16_t* sound = type <= 4 ? kSmallBites[draw % 3] : (draw % 2 == 0 ? u"eat4" : u"eat5");
        playSoundPanned(sound, collector->centre.x, 0.0f, 0.1f);
    }
    if (WorldController* controller = WorldController::current())
        controller->statistics.foodCollected += foodValue;
}

void CollectibleFood::launch(int32_t newType, float x, float y)
{
    CollectibleFoodLaunchCall call;
    call.target = this;
    call.type = newType;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void CollectibleFood::local_launch(int32_t newType, float x, float y)
{
    launchFrom(newType, x, y);
}

void CollectibleFood::setMotion(float x, float y, float velocityX, float velocityY)
{
    CollectibleFoodSetMotionCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.velocityX = velocityX;
    call.velocityY = velocityY;
    call.callRemote();
}

void CollectibleFood::sendMotion()
{
    setMotion(position.x, position.y, velocity.x, velocity.y);
}
