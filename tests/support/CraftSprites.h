#pragma once
// The sprites of the rocks, saucers, presents, rockets and scooters for
// worlds without the game's archives: image-less frames (a test texture is at
// most 256 pixels wide, its frames side by side). The comet's frame reaches
// hypot(50, 50) from its middle; the tests reckon with that.

#include "support/SpriteSheet.h"

inline void addCraftSprites(SpriteSheet& sheet)
{
    struct Sprite {
        const char16_t* name;
        int32_t frames;
        int32_t width;
        int32_t height;
    };
    static constexpr Sprite kSprites[] = {
        {u"comet", 1, 100, 100},     {u"cometTail", 1, 192, 32},  {u"asteroid", 48, 5, 5},
        {u"asteroidLava", 48, 5, 5}, {u"flyingSaucer", 8, 32, 16}, {u"present", 2, 96, 96},
        {u"rocket", 1, 72, 32},      {u"scooter", 16, 16, 16},
    };
    for (const Sprite& sprite : kSprites)
        sheet.add(sprite.name, sprite.frames, sprite.width, sprite.height);
}
