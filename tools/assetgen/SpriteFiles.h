#pragma once
// The files of one texture as the game loads them: the picture (32-bit TGA
// with alpha, or JPEG where the path names one), its sprite table "x.ini"
// (one "Skin k" section per frame) and the table's preload form
// "x.ini.preload", all made with the game's own writers.
//
// Drawing and encoding are two steps: drawing runs on any thread, encoding
// only on one at a time, because the game's image writer keeps a
// process-wide count of image memory.

#include "Recipes.h"
#include "media/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

class SpriteFiles {
public:
    struct File {
        std::string path;
        std::vector<uint8_t> bytes;
    };

    // A drawn picture: straight-alpha BGRA rows from the top and its frames;
    // a sheet without frames gets one over the whole picture, as the game
    // assumes for an image without a sprite table.
    struct Drawn {
        std::string path;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> bgra;
        std::vector<SpriteSheet::Frame> frames;
    };

    static constexpr int kJpegQuality = 92;

    static Drawn draw(const SpriteRecipe& recipe);
    // The picture, the ini and the preload record, in this order.
    static std::vector<File> encode(const Drawn& drawn);

    // The table the game builds from the picture and its ini: a JPEG carries
    // no alpha, a TGA does.
    static Texture::SpriteTable spriteTable(const Drawn& drawn);
    static std::vector<uint8_t> iniBytes(const Texture::SpriteTable& table);
    // Whether the game decodes the path as JPEG: it names ".jpg" and not ".tga".
    static bool isJpeg(const std::string& path);
};
