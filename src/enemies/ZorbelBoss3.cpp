/*
 * Tunes the small big bird: 100000 points, 40000 hit points, a flight speed of 100, eggs at 50 to
 * 250, and an attack every 0.5 to 2 seconds.
 */
#include "enemies/ZorbelBoss3.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(ZorbelBoss3, ZorbelBoss, RuntimeClass::nameToClassID(u"ZorbelBoss3"))
KIV_SPAWNABLE(ZorbelBoss3)

ZorbelBoss3::ZorbelBoss3()
{
    pointValue = 100000;
    bossHitPoints = 40000;
    actionIntervalMin = 0.5;
    actionIntervalMax = 2.0;
    flightSpeed = 100.0f;
    eggSpeedMin = 50.0f;
    eggSpeedMax = 250.0f;
    // Every part of this bird is drawn at 0.7 of the shared size.
    bossScale = 0.7f;
    // Only the atom is a coin toss at 0.5; every other listed kind always drops with its count.
    lootProbability[LOOT_ATOM] = 0.5f;
    lootCount[LOOT_ATOM] = 1;
    lootProbability[LOOT_GIFT] = 1.0f;
    lootCount[LOOT_GIFT] = 1;
    lootProbability[LOOT_FOOD7] = 1.0f;
    lootCount[LOOT_FOOD7] = 1;
    lootProbability[LOOT_FOOD6] = 1.0f;
    lootCount[LOOT_FOOD6] = 1;
    lootProbability[LOOT_FOOD_MIXED] = 1.0f;
    lootCount[LOOT_FOOD_MIXED] = 1;
    lootProbability[LOOT_FOOD0] = 1.0f;
    lootCount[LOOT_FOOD0] = 3;
}
