/*
 * Tunes the paired big bird: 100000 points, 60000 hit points, a flight speed of 80, eggs at 50 to
 * 200, and an attack every 0.25 to 1.5 seconds.
 */
#include "enemies/ZorbelBoss2.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(ZorbelBoss2, ZorbelBoss, RuntimeClass::nameToClassID(u"ZorbelBoss2"))
KIV_SPAWNABLE(ZorbelBoss2)

ZorbelBoss2::ZorbelBoss2()
{
    pointValue = 100000;
    bossHitPoints = 60000;
    actionIntervalMin = 0.25;
    actionIntervalMax = 1.5;
    flightSpeed = 80.0f;
    eggSpeedMin = 50.0f;
    eggSpeedMax = 200.0f;
    // Every probability is 1, so each listed kind drops with its count: a gift, one each of three
    // foods, one mixed and five of LOOT_FOOD0.
    lootProbability[LOOT_GIFT] = 1.0f;
    lootCount[LOOT_GIFT] = 1;
    lootProbability[LOOT_FOOD8] = 1.0f;
    lootCount[LOOT_FOOD8] = 1;
    lootProbability[LOOT_FOOD7] = 1.0f;
    lootCount[LOOT_FOOD7] = 1;
    lootProbability[LOOT_FOOD6] = 1.0f;
    lootCount[LOOT_FOOD6] = 1;
    lootProbability[LOOT_FOOD_MIXED] = 1.0f;
    lootCount[LOOT_FOOD_MIXED] = 1;
    lootProbability[LOOT_FOOD0] = 1.0f;
    lootCount[LOOT_FOOD0] = 5;
}
