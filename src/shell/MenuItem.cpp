/*
 * A menu item is a renderable whose own skin is a stretchable frame. A second renderable,
 * highlightFrame, holds the lit frame from the texture's next skin. Each tick finds hover from the
 * pointer inside the frame's box, eases the highlight, turns the press bounce into a squash scale,
 * copies placement and scale to highlightFrame, and blends the caption colour. render draws the
 * frame's shadow, the frame, the lit frame faded by the highlight, the value hook, the hint while
 * hovered, and the caption last.
 */
#include "shell/MenuItem.h"

#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "core/ResourceManager.h"
#include "media/Context.h"
#include "media/FontQuad.h"
#include "media/FrameQuad.h"
#include "media/InputPointer.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "shell/ContextMenu.h"
#include "text/Language.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHighlightSpeed = 4.0;
constexpr float kBounceSpeed = 4.0f;
constexpr float kSquash = 0.15f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kShadowDrop = 4.0f;
constexpr uint32_t kFrameShadowColour = 0x40000000;
constexpr uint32_t kHintShadowColour = 0x80000000;
constexpr float kCaptionGap = 5.0f;
// A caption fitted into a frame narrower than this never shrinks.
constexpr int32_t kNarrowestFit = 10;

FontQuad* findFont(const char16_t* name, bool bMustExist)
{
    return static_cast<FontQuad*>(ResourceManager::active()->find(bMustExist, name));
}

// Each byte of the colour on its own, truncated.
uint32_t blendColour(uint32_t from, uint32_t to, double share)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = double((from >> shift) & 0xFF);
        const double b = double((to >> shift) & 0xFF);
        result |= uint32_t(a + (b - a) * share) << shift;
    }
    return result;
}

Quad* frameSource(Texture* texture, size_t index)
{
    // A missing texture, too few skins or a skin that is not a Quad all give null.
    if (!texture || index >= texture->skins.size())
        return nullptr;
    return dynamic_cast<Quad*>(texture->skins[index]);
}

}  // namespace

MenuItem::MenuItem(float x, float y, float z, std::u16string caption, std::u16string hint)
    : captionLocation(captionNear), caption(std::move(caption)), hint(std::move(hint))
{
    bHasInvXform = true;
    const Language* language = Language::active();
    // In a right-to-left language the item is mirrored across the vertical centre line by negating
    // x.
    const float mirroredX = language && language->isRightToLeft() ? -x : x;
    const KivGraphics& graphics = *KivGraphics::active();
    // An item with no text at all (the language flags, shown before any font
    // is loaded) may go without a font.
    const bool bHasText = !this->caption.empty() || !this->hint.empty();
    // A picture at least half the design width uses the medium font, a smaller one the small font.
    pFont = findFont(graphics.pictureWidth >= graphics.designWidth / 2 ? u"fontMedium" : u"fontSmall", bHasText);
    setPosition({mirroredX, y, z});
    highlightFrame.setPosition(position);
    auto* texture = static_cast<Texture*>(ResourceManager::active()->find(true, std::u16string(kEditBoxFrame)));
    // Borders of 25 on the left and right and 0 at the top and bottom.
    setFrame(texture, 25, 0, 0, 25);
    setFrameWidth(kDefaultFrameWidth);
}

FrameQuad* MenuItem::frame() const
{
    return static_cast<FrameQuad*>(pSkin);
}

float MenuItem::frameWidth() const
{
    return pSkin ? pSkin->width : 0.0f;
}

float MenuItem::frameHeight() const
{
    return pSkin ? pSkin->height : 0.0f;
}

void MenuItem::setFrame(Texture* texture, int32_t left, int32_t top, int32_t bottom, int32_t right)
{
    frameMargins[0] = left;
    frameMargins[1] = top;
    frameMargins[2] = bottom;
    frameMargins[3] = right;
    // The width is read before the old frame goes, so a replacement frame keeps the item's width.
    const float keptWidth = frameWidth();
    Quad* plain = frameSource(texture, 0);
    Quad* lit = frameSource(texture, 1);
    FrameQuad* newFrame = nullptr;
    FrameQuad* newHighlight = nullptr;
    // Both frames or neither: if either skin is missing, the item ends with no frame and no
    // highlight frame.
    if (plain && lit) {
        newFrame = new FrameQuad(plain);
        newFrame->setBorders(left, top, bottom, right);
        newHighlight = new FrameQuad(lit);
        newHighlight->setBorders(left, top, bottom, right);
        if (keptWidth > 0.0f) {
            newFrame->setSize(keptWidth, 0.0f);
            newHighlight->setSize(keptWidth, 0.0f);
        }
    }
    if (bOwnsSkin)
        delete pSkin;
    pSkin = nullptr;
    setSkin(newFrame);
    // Ownership follows whether a frame was made, so a null frame is never treated as owned.
    bOwnsSkin = newFrame != nullptr;
    if (highlightFrame.bOwnsSkin)
        delete highlightFrame.pSkin;
    highlightFrame.pSkin = nullptr;
    highlightFrame.setSkin(newHighlight);
    highlightFrame.bOwnsSkin = newHighlight != nullptr;
    updateXform();
}

void MenuItem::setFrameWidth(int32_t width)
{
    // Without a frame the call does nothing.
    if (!pSkin)
        return;
    frame()->setSize(float(width), 0.0f);
    static_cast<FrameQuad*>(highlightFrame.pSkin)->setSize(float(width), 0.0f);
    updateXform();
    highlightFrame.updateXform();
}

float MenuItem::fitScale(std::u16string_view text)
{
    // The room for text is the frame width less its height; a 200 by 40 frame leaves 160, so a
    // 240-wide caption draws at two thirds.
    const int32_t available = int32_t(frameWidth() - frameHeight());
    const float textWidth = pFont->measureText(text, false).x;
    // When 10 units or less are left, the text keeps full size.
    if (textWidth > float(available) && available > kNarrowestFit)
        return float(available) / textWidth;
    return 1.0f;
}

Vec3 MenuItem::getNavigationPoint(int index)
{
    if (index != 0)
        return {-1.0f, -1.0f, -1.0f};
    // Navigation aims a quarter of the frame's height below the item's centre.
    return findContext()->screenPointFor({position.x, position.y - frameHeight() / 4.0f, position.z});
}

// Does nothing here; render calls it with the item's position after the highlight and before the
// hint.
void MenuItem::renderValue(const Vec3&) {}

void MenuItem::onClick()
{
    bClicked = true;
    static_cast<Sound*>(ResourceManager::active()->find(true, u"mouseClick"))->play();
}

void MenuItem::tick(double time, double dt)
{
    // Hover comes first because the highlight and bounce read it; the caption colour comes last
    // because it reads the highlight.
    Renderable::tick(time, dt);
    updateHover();
    updateHighlight(dt);
    updateBounce(dt);
    // With bounce b, the width grows by 1 + 0.15 b sin(-2πb) and the height shrinks by the same
    // factor; at b = 0.75 the width is ×1.1125 and the height ÷1.1125.
    const float squash = 1.0f + kSquash * pressBounce * std::sin(-kTwoPi * pressBounce);
    setPostScale({itemScale * squash, itemScale / squash, 1.0f});
    // The highlight frame is placed by hand each tick to match the item's position, rotation and
    // scale.
    highlightFrame.setPlacement(nullptr, &position, &rotation, nullptr, nullptr);
    highlightFrame.setPostScale(postScale);
    updateCaptionColor();
}

// The frame's own box around the position, at the item's scale; neither the
// rotation nor the bounce counts.
void MenuItem::updateHover()
{
    bool bInside = false;
    // Hover needs a current screen, a frame and a nonzero scale, since the pointer offset is
    // divided by the scale.
    if (kivCore && kivCore->pCurrentContext && pSkin && itemScale != 0.0f) {
        const Vec3& pointer = kivCore->pCurrentContext->pointerPosition;
        const float x = (pointer.x - position.x) / itemScale;
        const float y = (pointer.y - position.y) / itemScale;
        const float halfWidth = frameWidth() / 2.0f;
        const float halfHeight = frameHeight() / 2.0f;
        // The box is half-open: the left and lower edges count, the right and upper ones do not.
        bInside = -halfWidth <= x && x < halfWidth && -halfHeight <= y && y < halfHeight;
    }
    // bForceHover makes the item count as hovered wherever the pointer is.
    bHovered = bInside || bForceHover;
}

void MenuItem::updateHighlight(double dt)
{
    KivInput* input = KivInput::active();
    // With touch, the highlight is full only while the first pointer is down on the item;
    // otherwise it eases at 4 per second, a quarter second from none to full.
    if (input && input->inputMode == KivInput::INPUT_TOUCH) {
        InputPointer* first = input->getPointer(0);
        highlight = bHovered && first && first->bDown ? 1.0 : 0.0;
    } else {
        highlight += (bHovered ? kHighlightSpeed : -kHighlightSpeed) * dt;
    }
    highlight = std::clamp(highlight, 0.0, 1.0);
}

void MenuItem::updateBounce(double dt)
{
    // The bounce falls 4 per second; any pointer held down over an enabled item resets it to 1 on
    // every tick.
    pressBounce = std::max(pressBounce - kBounceSpeed * float(dt), 0.0f);
    KivInput* input = KivInput::active();
    if (bHovered && !bDisabled && input && input->isAnyPointerDown())
        pressBounce = 1.0f;
}

void MenuItem::updateCaptionColor()
{
    // A disabled item takes the disabled colour whatever its highlight.
    captionColor = bDisabled ? colorDisabled : blendColour(colorNormal, colorHover, highlight);
}

void MenuItem::render()
{
    if (bHidden)
        return;
    renderFrameShadow();
    Renderable::render();
    if (!bDisabled && highlight > 0.0 && highlightFrame.pSkin) {
        // The lit frame is white with alpha from the highlight; a highlight of 0.5 gives alpha
        // 127.
        highlightFrame.color = (uint32_t(highlight * 255.0) << 24) | 0x00FFFFFF;
        highlightFrame.render();
    }
    renderValue(position);
    if (bHovered)
        renderHint();
    // The caption is drawn last, over the frame and the highlight.
    renderCaption();
}

void MenuItem::renderFrameShadow()
{
    if (!bShadowed || !pSkin || !KivGraphics::active()->bTextShadows)
        return;
    // A temporary renderable borrows the frame skin, 4 units lower, in translucent black; its
    // pSkin is cleared before it goes out of scope.
    Renderable shadow;
    const Vec3 lower{position.x, position.y - kShadowDrop, position.z};
    shadow.setPlacement(pSkin, &lower, &rotation, nullptr, nullptr);
    shadow.setPostScale(postScale);
    shadow.color = kFrameShadowColour;
    shadow.render();
    shadow.pSkin = nullptr;
}

void MenuItem::renderHint()
{
    const std::u16string& shown = bDisabled ? disabledHint : hint;
    if (shown.empty())
        return;
    // Centred, 2 units above the lower edge of the design area.
    const float bottom = 2.0f - float(KivGraphics::active()->designHeight / 2);
    hintFont(shown)->drawShadowedTextAt({0.0f, bottom, 0.0f}, 0xFFFFFFFF, {0.0f, -1.0f, 0.0f}, kHintShadowColour,
                                        shown);
}

FontQuad* MenuItem::hintFont(std::u16string_view text)
{
    FontQuad* small = findFont(u"fontSmall", true);
    // The hint falls back to the tiny font when it is wider than the design width in the small
    // font.
    if (small->measureText(text, false).x <= float(KivGraphics::active()->designWidth))
        return small;
    return findFont(u"fontTiny", true);
}

void MenuItem::renderCaption()
{
    const float halfWidth = frameWidth() / 2.0f;
    const bool bWithShadow = bShadowed && !bDisabled;
    switch (captionLocation) {
    // Left and right captions sit 5 units outside the frame's edge; only the centred caption is
    // scaled to fit the frame.
    case CAPTION_LEFT: drawTextOnItem(caption, -halfWidth - kCaptionGap, 0.0f, 24, 1.0f, bWithShadow); break;
    case CAPTION_CENTRE: drawTextOnItem(caption, 0.0f, 0.0f, 20, fitScale(caption), bWithShadow); break;
    case CAPTION_RIGHT: drawTextOnItem(caption, halfWidth + kCaptionGap, 0.0f, 18, 1.0f, bWithShadow); break;
    case CAPTION_ABOVE:
        drawTextOnItem(caption, 0.0f, frameHeight() / 2.0f + kCaptionGap, 36, 1.0f, bWithShadow);
        break;
    default: KIV_ERROR(u"Invalid caption location.");
    }
}

void MenuItem::drawTextOnItem(std::u16string_view text, float localX, float localY, int32_t flags, float textScale,
                              bool bWithShadow)
{
    if (text.empty())
        return;
    Renderable pen;
    const Vec3 at{localX, localY, 0.0f};
    const Vec3 grown{textScale, textScale, 1.0f};
    // The item's transform is the pen's post transform, so the text follows the item's scale and
    // squash.
    pen.setPlacement(nullptr, &at, nullptr, &grown, &xform);
    pen.color = captionColor;
    if (bWithShadow)
        pFont->drawTextShadowed(&pen, flags, {0.0f, -kShadowDrop, 0.0f}, kFrameShadowColour, text);
    else
        pFont->renderText(&pen, flags, text);
}

Context* MenuItem::screenStack()
{
    KivBase* screen = findContext();
    // The parent of the item's screen is the stack of screens; LanguageFlag finishes that stack's
    // last child through this.
    return dynamic_cast<Context*>(screen->getParent());
}
