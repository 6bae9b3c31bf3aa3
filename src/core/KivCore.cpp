/*
 * Holds the global engine pointer and the base frame delta.
 */
#include "core/KivCore.h"

#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"

KivCore* kivCore = nullptr;

KivCore::KivCore() = default;

KivCore::~KivCore()
{
    // Cleared only while it still points at this object.
    if (kivCore == this)
        kivCore = nullptr;
}

double KivCore::getFrameDelta() const
{
    return timer.currentTime - timer.previousTime;
}
