#pragma once
// What the loader registers, in its order: the music streams, the sounds and
// the textures, each under the name the game looks it up by.

#include <array>
#include <cstdint>
#include <string_view>

struct LoaderStream {
    const char16_t* name;
    const char16_t* path;
    bool bLooping;
};

struct LoaderSound {
    const char16_t* name;
    const char16_t* path;
    int32_t maxPlaybacks;
    bool bLooping;
};

struct LoaderTexture {
    const char16_t* name;
    const char16_t* path;
    int32_t flags;
    // Anchors of the first frames, in order (0 ends the list).
    std::array<int32_t, 5> frameAnchors;
    // An anchor for every frame, or 0.
    int32_t everyFrameAnchor;
};

namespace LoaderTables {

// The menu's music first, then the game's.
extern const LoaderStream kStreams[9];
extern const LoaderSound kSounds[90];
extern const LoaderTexture kTextures[125];
// Drawn by name but never in the lists above: registered with the last texture.
extern const LoaderTexture kExtraTextures[15];

// The sound registered under name, or null when the game registers none.
const LoaderSound* findSound(std::u16string_view name);

}  // namespace LoaderTables
