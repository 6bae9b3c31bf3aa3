#pragma once
// The sprites the enemies look up as they are made and hit, for worlds
// without the game's archives: image-less frames of a plausible size, as
// many frames as the game's sprites have where the enemies pick frames by
// number (25 bird skins, 6 balloon stages, 4 eggs, the brood mother's body
// and cracks). Sprites the sheet has already (the specials' smoke and
// explosion) are left as they are.

#include "support/SpriteSheet.h"

inline void addEnemySprites(SpriteSheet& sheet)
{
    struct Sprite {
        const char16_t* name;
        int32_t frames;
        int32_t width;
        int32_t height;
    };
    static constexpr Sprite kSprites[] = {
        {u"debugGroup", 1, 16, 16},  {u"zorbelBody", 25, 8, 32},    {u"zorbelWings", 7, 32, 32},
        {u"zorbelBlink", 1, 32, 32}, {u"zorbelBalloon", 6, 32, 64}, {u"egg", 4, 16, 16},
        {u"eggShip", 1, 96, 64},     {u"eggBreak", 4, 32, 32},      {u"feather", 4, 16, 16},
        {u"smoke", 8, 32, 32},       {u"explosion", 8, 32, 32},     {u"bossBroodMother", 2, 112, 128},
        {u"sphereship", 1, 88, 88}, {u"bugle", 1, 64, 48},       {u"splatWhite", 1, 128, 128},
        {u"splatPlim", 1, 64, 64},
    };
    for (const Sprite& sprite : kSprites)
        if (!sheet.resources.find(false, sprite.name))
            sheet.add(sprite.name, sprite.frames, sprite.width, sprite.height);
}
