#pragma once
// Pick-ups on the lockstep harness: the server drops one as loot is dropped
// (made, registered, launched, post-replicated, added to the pick-up layer),
// its copies on each machine, and the bonus notices a client showed.

#include "support/ShotWorld.h"

#include <functional>
#include <string>
#include <vector>

// The server drops a T launched by launch.
template <class T>
T* drop(ShotWorld& shots, const std::function<void(T&)>& launch)
{
    return shots.fire<T>(launch, WorldController::LAYER_PICKUP);
}

// The titles of the bonus notices the client showed, in order.
inline std::vector<std::u16string> noticesOn(ShotWorld& shots, int client)
{
    std::vector<std::u16string> titles;
    for (const std::u16string& entry : shots.world.presentation.of(shots.world.hostOf(client), u"bonus"))
        titles.push_back(entry.substr(0, entry.find(u'|')));
    return titles;
}

// The server sets a falling pick-up's motion as a bounce correction does.
template <class T>
void throwIt(ShotWorld& shots, T* pickup, float x, float y, float vx, float vy)
{
    shots.world.asServer([&] { pickup->setMotion(x, y, vx, vy); });
}
