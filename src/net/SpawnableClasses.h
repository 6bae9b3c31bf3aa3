#pragma once
// The classes a peer or a recorded game may make with SPAWNOBJ and
// SPAWNNAMED: those the replicated world is made of. A class opts in once,
// beside its registration,
//
//   KIV_REGISTER_GAME_CLASS(Ship, GameObject, 0x1234abcd)
//   KIV_SPAWNABLE(Ship)
//
// and any other class a peer names in a spawn is refused, factory or not: a
// font, a screen or a sound has no business being made by a stranger.

#include "core/RuntimeClass.h"

class SpawnableClasses {
public:
    // Opts the class in; answers true, so that a constant at namespace scope
    // can do it while the program starts.
    static bool add(const RuntimeClass& record);
    static bool contains(const RuntimeClass* record);
};

#define KIV_SPAWNABLE(Class) \
    [[maybe_unused]] static const bool kSpawnable##Class = SpawnableClasses::add(Class::classRecord);
