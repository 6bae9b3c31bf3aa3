/*
 * Tunes the second clothed big bird: nine pieces, 2500 hit points per lost piece (23500 after the
 * ninth), an action interval of 3 to 4, and egg speeds of 100 to 250.
 */
#include "enemies/ClothedZorbelBoss2.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(ClothedZorbelBoss2, ClothedZorbelBoss, RuntimeClass::nameToClassID(u"ClothedZorbelBoss2"))
KIV_SPAWNABLE(ClothedZorbelBoss2)

ClothedZorbelBoss2::ClothedZorbelBoss2()
{
    pointValue = 300000;
    clothesCount = 9;
    hitPointsPerLevel = 2500;
    actionIntervalMin = 3.0;
    actionIntervalMax = 4.0;
    actionInitialDelay = 3.0;
    flightSpeed = 150.0f;
    eggSpeedMin = 100.0f;
    eggSpeedMax = 250.0f;
}
