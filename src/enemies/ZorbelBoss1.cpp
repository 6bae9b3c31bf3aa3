/*
 * Tunes the first big bird: 10000 points, 50000 hit points, a flight speed of 60 and eggs at 50 to
 * 150. It attacks every 3 to 10 seconds after a 6-second start and roams no lower than y 0. Its
 * construct call runs the shared construct body and then, on clients, adds the cry.
 */
#include "enemies/ZorbelBoss1.h"

#include "enemies/ZorbelBoss1ConstructCall.h"
#include "world/GameObject.h"
#include "world/WorldController.h"
#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(ZorbelBoss1, ZorbelBoss, RuntimeClass::nameToClassID(u"ZorbelBoss1"))
KIV_SPAWNABLE(ZorbelBoss1)

ZorbelBoss1::ZorbelBoss1()
{
    pointValue = 10000;
    bossHitPoints = 50000;
    actionIntervalMin = 3.0;
    actionIntervalMax = 10.0;
    actionInitialDelay = 6.0;
    flightSpeed = 60.0f;
    eggSpeedMin = 50.0f;
    eggSpeedMax = 150.0f;
    roamMinY = 0.0f;
    // Every probability is 1, so each kind drops with its count: one each of three foods, five
    // mixed and ten of LOOT_FOOD0.
    lootProbability[LOOT_FOOD8] = 1.0f;
    lootCount[LOOT_FOOD8] = 1;
    lootProbability[LOOT_FOOD7] = 1.0f;
    lootCount[LOOT_FOOD7] = 1;
    lootProbability[LOOT_FOOD6] = 1.0f;
    lootCount[LOOT_FOOD6] = 1;
    lootProbability[LOOT_FOOD_MIXED] = 1.0f;
    lootCount[LOOT_FOOD_MIXED] = 5;
    lootProbability[LOOT_FOOD0] = 1.0f;
    lootCount[LOOT_FOOD0] = 10;
}

void ZorbelBoss1::construct(float startX)
{
    // Sends its own call class so that receivers run ZorbelBoss1::local_construct rather than the
    // base one.
    ZorbelBoss1ConstructCall call;
    call.target = this;
    call.startX = startX;
    call.callRemote();
}

void ZorbelBoss1::local_construct(float startX)
{
    // The base builds the parts and the entry flight first; the server stops after that.
    ZorbelBoss::local_construct(startX);
    if (!onClient())
        return;
    playSoundOnClient(u"zorbBossCry");
    if (WorldController* controller = WorldController::current())
        controller->shakeCameras(0.025f, 2.0f);
}
