/*
 * Every helper advances the one shared randomSeed through globalRandomDraw, so what each returns
 * depends on the order of all earlier calls.
 */
#include "core/GlobalRandom.h"

uint32_t randomSeed = 1;

uint32_t globalRandomDraw()
{
    randomSeed = randomSeed * 214013u + 2531011u;
    return randomSeed >> 16;
}

uint32_t globalRandomInt(uint32_t n)
{
    return globalRandomDraw() % n;
}

double globalRandomReal()
{
    // The largest draw, 65535, gives 65535/65536, so 1.0 is never returned.
    return globalRandomDraw() * (1.0 / 65536.0);
}

uint32_t globalRandom32()
{
    uint32_t first = globalRandomDraw();
    globalRandomDraw();
    return (randomSeed & 0xFFFF0000u) | first;
}
