#pragma once
// A look for menu items: a style number (0 to 11) picks the frame sprites an
// item is drawn with. The game makes one theme of each kind at start-up.

#include <cstdint>
#include <string_view>

class FontQuad;
class MenuItem;

class GUItheme {
public:
    static constexpr int32_t kStyleCount = 12;

    virtual ~GUItheme() = default;

    // Gives the item the frame sprites of the style. A style past the last
    // ends the game; a sprite that is not there leaves the item as it is.
    virtual void setStyle(MenuItem* item, int32_t style) = 0;

    // The registered font of that name; a missing one ends the game.
    static FontQuad* findFont(std::u16string_view name);

    int32_t metrics[4] = {0, 0, 0, 0};
    int32_t marginsA[2] = {0, 0};
    int32_t marginsB[2] = {0, 0};
    FontQuad* pFont = nullptr;

protected:
    // Frames of the texture of that name, with the item's current margins.
    static void applySprite(MenuItem* item, std::u16string_view textureName);
};
