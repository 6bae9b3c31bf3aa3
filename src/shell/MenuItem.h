#pragma once
// The base of every interactive element of a menu: a nine-slice frame with a
// caption, a hint line at the foot of the screen, a hover highlight that
// fades in and out, a squash-and-stretch bounce when pressed, and the
// navigation point by which the menu's keys reach it. Items react to the
// pointer only; keys reach them as clicks at the virtual cursor.
//
// A screen adds its items with ContextMenu::addMenuItem and, in its own
// tickContents, reads and clears each item's bClicked.

#include "shell/NavigationTarget.h"

#include <cstdint>
#include <string>
#include <string_view>

class Context;
class FontQuad;
class FrameQuad;
class Texture;

class MenuItem : public NavigationTarget {
public:
    // Caption places, as on a numeric keypad: left of the frame, on it,
    // right of it, above it.
    enum CaptionLocation : int32_t { CAPTION_LEFT = 4, CAPTION_CENTRE = 5, CAPTION_RIGHT = 6, CAPTION_ABOVE = 8 };

    // Sprite frame textures of the items.
    static constexpr std::u16string_view kEditBoxFrame = u"gui-game-editbox";
    static constexpr std::u16string_view kButtonFrame = u"gui-game-button";
    static constexpr int32_t kDefaultFrameWidth = 256;

    // x is mirrored for a language read right to left.
    MenuItem(float x, float y, float z, std::u16string caption, std::u16string hint);

    // Navigation point index in cursor coordinates; (-1, -1, -1) past the last.
    Vec3 getNavigationPoint(int index) override;
    // Draws the item's value at its position; nothing here.
    virtual void renderValue(const Vec3& at);
    virtual void onClick();

    void tick(double time, double dt) override;
    void render() override;

    // Frames from frames 0 (plain) and 1 (highlight) of the texture, with
    // margins in the order left, top, bottom, right. A texture that is not
    // there, or lacks the frames, leaves the item without a frame.
    void setFrame(Texture* texture, int32_t left, int32_t top, int32_t bottom, int32_t right);
    // Both frames this wide, as high as the texture's frame.
    void setFrameWidth(int32_t width);
    // 1, or what shrinks the text to the frame's width less its height.
    float fitScale(std::u16string_view text);
    // The face a hint is drawn in: the small one, or the tiny one for a hint
    // that the small face would run past the screen's edges.
    static FontQuad* hintFont(std::u16string_view text);

    float frameWidth() const;
    float frameHeight() const;

    float itemScale = 1.0f;
    int32_t captionLocation;
    bool bDisabled = false;
    bool bShadowed = true;
    bool bHovered = false;
    bool bForceHover = false;
    std::u16string caption;
    std::u16string hint;
    std::u16string disabledHint;
    bool bClicked = false;
    double highlight = 0.0;
    uint32_t colorNormal = 0xFF80C0FF;
    uint32_t colorHover = 0xFFFFFFFF;
    uint32_t captionColor = 0xFF80C0FF;
    uint32_t colorDisabled = 0x80004080;
    FontQuad* pFont = nullptr;
    Renderable highlightFrame;
    float pressBounce = 0.0f;
    // The frames' margins, left, top, bottom, right: kept for re-framing.
    int32_t frameMargins[4] = {25, 0, 0, 25};

protected:
    // Draws a text at a point of the item's own frame, turned and squashed
    // with the item, in the caption colour, grown by scale.
    void drawTextOnItem(std::u16string_view text, float localX, float localY, int32_t flags, float textScale,
                        bool bWithShadow);
    // The screen stack the item's screen stands on, or null.
    Context* screenStack();

private:
    void updateHover();
    void updateHighlight(double dt);
    void updateBounce(double dt);
    void updateCaptionColor();
    void renderFrameShadow();
    void renderHint();
    void renderCaption();
    FrameQuad* frame() const;
};
