/*
 * Tunes the first clothed big bird: seven pieces, 2000 hit points per lost piece (15000 after the
 * seventh), an action interval of 4 to 5, and egg speeds of 100 to 200.
 */
#include "enemies/ClothedZorbelBoss1.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(ClothedZorbelBoss1, ClothedZorbelBoss, RuntimeClass::nameToClassID(u"ClothedZorbelBoss1"))
KIV_SPAWNABLE(ClothedZorbelBoss1)

ClothedZorbelBoss1::ClothedZorbelBoss1()
{
    pointValue = 75000;
    clothesCount = 7;
    hitPointsPerLevel = 2000;
    actionIntervalMin = 4.0;
    actionIntervalMax = 5.0;
    actionInitialDelay = 3.0;
    flightSpeed = 100.0f;
    eggSpeedMin = 100.0f;
    eggSpeedMax = 200.0f;
}
