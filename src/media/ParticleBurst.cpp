/*
 * Ticks the burst's children, then marks the burst dead once it has none.
 */
#include "media/ParticleBurst.h"

void ParticleBurst::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    if (!getFirstChild())
        bDead = true;
}
