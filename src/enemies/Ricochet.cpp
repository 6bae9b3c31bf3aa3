/*
 * Plays one of three ricochet sounds, picked by globalRandomDraw, only when now is past lastTime +
 * kSpacing, then records now.
 */
#include "enemies/Ricochet.h"

#include "core/GlobalRandom.h"
#include "world/GameObject.h"

void Ricochet::onHit(float x, double now)
{
    // The negated comparison skips a time that is not a number, and because lastTime starts at 0
    // nothing plays before 0.5.
    if (!(now > lastTime + kSpacing))
        return;
    static const char16_t* const kSounds[3] = {u"ricochet1", u"ricochet2", u"ricochet3"};
    playSoundPanned(kSounds[globalRandomDraw() % 3], x, -0.25f, 0.25f);
    lastTime = now;
}
