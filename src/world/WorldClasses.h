#pragma once
// The classes of the world that a server may make on a client: spawned while
// a game runs or named in the initial state. The layers above add theirs
// (the game controller, weapons, enemies, overlays) to the same list; a
// client refuses the spawn of any other class.

#include <span>

class RuntimeClass;

// The world's own spawnable classes.
std::span<const RuntimeClass* const> worldSpawnableClasses();
// Whether the class is one of them or derives from one of the world's
// object bases that a higher layer builds on.
bool isWorldSpawnable(const RuntimeClass& objectClass);
