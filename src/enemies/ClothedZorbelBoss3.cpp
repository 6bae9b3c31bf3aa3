/*
 * Tunes the last clothed big bird: eleven pieces, 3000 hit points per lost piece (34000 after the
 * eleventh), an action interval of 2 to 3, and egg speeds of 100 to 300.
 */
#include "enemies/ClothedZorbelBoss3.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(ClothedZorbelBoss3, ClothedZorbelBoss, RuntimeClass::nameToClassID(u"ClothedZorbelBoss3"))
KIV_SPAWNABLE(ClothedZorbelBoss3)

ClothedZorbelBoss3::ClothedZorbelBoss3()
{
    pointValue = 600000;
    clothesCount = 11;
    hitPointsPerLevel = 3000;
    actionIntervalMin = 2.0;
    actionIntervalMax = 3.0;
    actionInitialDelay = 3.0;
    flightSpeed = 200.0f;
    eggSpeedMin = 100.0f;
    eggSpeedMax = 300.0f;
}
