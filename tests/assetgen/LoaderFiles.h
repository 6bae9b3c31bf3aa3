#pragma once
// Every file the game loads from its archives by name, kept once as data for
// the tests of the asset generator: the pre-loader's two sprites, the
// loader's music streams, sounds and textures (a file that the loader
// registers under two names is listed once), the language flags, and the
// textures drawn by name that the loader registers at its last texture step.
//
// A texture's frame count is the least its users need: one more than the
// highest frame index any of them draws. Sounds and music have none.

#include <vector>

struct LoaderFile {
    enum Kind {
        kTexture,
        kSound,
        kMusic,
    };

    const char* path;
    Kind kind;
    int minFrames;
};

const std::vector<LoaderFile>& loaderFiles();
