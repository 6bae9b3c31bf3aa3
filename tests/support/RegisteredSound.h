#pragma once
// The stand-in presentations play only what the game can play: the game finds
// a sound by name among the loader's resources, and a name the loader never
// registered ends the game with a fatal error.

#include "app/LoaderTables.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

// Fails the running test, naming the sound, when the loader registers no sound
// of that name.
inline void expectRegisteredSound(const std::u16string& name)
{
    if (!LoaderTables::findSound(name))
        ADD_FAILURE() << "a sound was played that the game does not register: \"" << wideToUtf8(name) << "\"";
}
