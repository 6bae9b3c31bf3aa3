#pragma once
// Makes every picture, sound and music file of the game's archives from the
// recipes, on every core, and writes them as OUTPUT/<archive>/<path>, one
// folder per archive, ready for "wadtool pack".
//
// The files come out the same whatever the order in which the pieces
// finish. Two recipes for one path are refused.

#include "SpriteFiles.h"

#include <cstddef>
#include <filesystem>
#include <vector>

class AssetWriter {
public:
    struct Summary {
        size_t textureCount = 0;
        size_t soundCount = 0;
        size_t fileCount = 0;
        size_t byteCount = 0;
    };

    // Throws on the first recipe that fails or file that cannot be written,
    // naming its path.
    static Summary writeAll(const std::filesystem::path& output);
    // Every picture drawn, in the order of the recipes, for looking at.
    static std::vector<SpriteFiles::Drawn> drawAllSprites();
};
