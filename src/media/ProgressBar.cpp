/*
 * Draws the empty frame as the bar's own skin, then a second Renderable whose owned Quad shows the
 * left part of the full frame. setFraction narrows the Quad's u range and re-anchors it at its
 * left middle. updateXform hands the bar's transform to the fill as its post-transform, so the
 * fill follows the bar.
 */
#include "media/ProgressBar.h"

#include "media/Quad.h"
#include "media/Texture.h"

#include <algorithm>

namespace {

// The nine-point anchor of the middle of the left edge.
constexpr int kLeftMiddle = 4;

}  // namespace

ProgressBar::ProgressBar(Texture* texture, int32_t emptyFrame, int32_t fullFrame)
    : pTexture(texture), fullFrame(fullFrame)
{
    // With a negative emptyFrame the bar has no skin and draws only the fill.
    if (emptyFrame >= 0)
        setSkin(texture->skins.at(size_t(emptyFrame)));
    auto* full = static_cast<Quad*>(texture->skins.at(size_t(fullFrame)));
    auto* quad = new Quad;
    quad->pTexture = full->pTexture;
    quad->uvRect = full->uvRect;
    quad->updateSize();
    fill.setSkin(quad);
    fill.bOwnsSkin = true;
    // Half the full frame's width to the left, so the fill's left-middle anchor sits at the bar's
    // left end.
    fill.setPosition({-full->width / 2.0f, 0.0f, 0.0f});
    setFraction(0.0f);
}

Quad* ProgressBar::fillQuad() const
{
    return static_cast<Quad*>(fill.pSkin);
}

void ProgressBar::setFraction(float value)
{
    fraction = std::clamp(value, 0.0f, 1.0f);
    const UVRect& whole = static_cast<Quad*>(pTexture->skins.at(size_t(fullFrame)))->uvRect;
    Quad* quad = fillQuad();
    quad->uvRect = whole;
    // For example, with u from 0.5 to 0.9 and a fraction of 0.25, uRight becomes 0.6.
    quad->uvRect.uRight = whole.uLeft + (whole.uRight - whole.uLeft) * fraction;
    quad->updateSize();
    quad->setAlignment(kLeftMiddle);
    fill.updateXform();
}

void ProgressBar::updateXform()
{
    Renderable::updateXform();
    fill.setPostXform(xform);
}

void ProgressBar::render()
{
    if (bHidden)
        return;
    Renderable::render();
    // The fill takes the bar's colour at each draw.
    fill.color = color;
    fill.render();
}
