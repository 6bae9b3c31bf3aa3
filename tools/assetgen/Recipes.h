#pragma once
// Every file the asset generator makes, by group. Each group lives in its own
// source files; AssetWriter writes them all for the archives.
//
// AssetWriter runs the draw and render functions of all recipes on every core
// at once: each must depend on nothing but its own code and fixed seeds, and
// share no changing state with another.

#include "SpriteSheet.h"

#include <string>
#include <vector>

// How one sound or music file of the game's archives is made.
struct AudioRecipe {
    const char* path;  // the file the game loads, e.g. "sfx/(coin).ogg"
    const char* what;  // what it sounds like and where the game plays it
    // The whole OGG Vorbis file; the same bytes on every run.
    std::string (*render)();
};

// The interface, effects, weapons, ships, backgrounds and planets.
std::vector<SpriteRecipe> interfaceSprites();
// Enemies, bosses and their clothes, food, eggs, presents, cut-scene props,
// the language flags and the pre-loader's sprites.
std::vector<SpriteRecipe> creatureSprites();
// The pictures drawn by name that the loader registers in its last texture
// step: the GUI themes' frames, the holiday logo, the scooter and the second
// energy pull.
std::vector<SpriteRecipe> extraSprites();
// Sound effects.
std::vector<AudioRecipe> gameSounds();
// Music streams and jingles.
std::vector<AudioRecipe> gameMusic();
