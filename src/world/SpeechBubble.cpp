#include "world/SpeechBubble.h"

#include "core/ResourceManager.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/FrameQuad.h"
#include "media/KivGraphics.h"
#include "media/TextLine.h"
#include "media/TextParagraph.h"
#include "media/TextSegment.h"
#include "media/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMargins = 20.0f;
constexpr float kSmallest = 40.0f;

}  // namespace

SpeechBubble::SpeechBubble(int32_t side)
    : tailSide(side), font(static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontTiny")))
{
    auto* frame = static_cast<Quad*>(
        ResourceManager::active()->find(true, side == 0 ? u"gui-game-speechBubble:0" : u"gui-game-speechBubble:1"));
    auto* skin = new FrameQuad(frame);
    // 25 at either side, 15 at the top and the bottom, where the tail
    // hangs below the text (the frame takes left, top, bottom, right).
    skin->setBorders(25, 15, 15, 25);
    bOwnsSkin = true;
    setSkin(skin);
    show(u"", 0.0f, 0.0);
}

SpeechBubble::~SpeechBubble() = default;

void SpeechBubble::show(const std::u16string& text, float width, double duration)
{
    if (text.empty()) {
        timeLeft = 0.0;
        return;
    }
    timeLeft = duration > 0.0 ? duration : std::max(0.1 * double(text.size()), 2.5);
    if (width <= 0.0f) {
        const KivGraphics* graphics = KivGraphics::active();
        width = float((graphics ? graphics->designWidth : 800) / 3);
    }
    paragraph = std::make_unique<TextParagraph>(font, text, width - kMargins, -1.0f);
    auto* frame = static_cast<FrameQuad*>(pSkin);
    frame->setSize(std::max(std::trunc(paragraph->width + kMargins), kSmallest),
                   std::max(std::trunc(paragraph->height + kMargins), kSmallest));
    frame->setAlignment(1);
    updateXform();
}

void SpeechBubble::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    timeLeft -= dt;
    if (timeLeft <= 0.0 && bRemoveWhenDone)
        bDead = true;
}

// The tail's tip from the frame's corner at the position (its bottom left
// corner, unmirrored).
Vec3 SpeechBubble::tailTipOffset(const Vec3& frameScale) const
{
    const float x = tailSide == 0 ? kTailTipInset : pSkin->width - kTailTipInset;
    return {x * frameScale.x, kTailTipRise * frameScale.y, 0.0f};
}

RectF SpeechBubble::frameBox(const Placement& placement) const
{
    const float x = placement.position.x + pSkin->width * placement.scale.x;
    const float y = placement.position.y + pSkin->height * placement.scale.y;
    return {std::min(placement.position.x, x), std::min(placement.position.y, y), std::max(placement.position.x, x),
            std::max(placement.position.y, y)};
}

// A bubble that would cross an edge of the view is read whole: a ship at the
// edge of the play field, or a story's speaker near the edge of the scene,
// says its line in full. Moved sideways, its tail would point at nobody: it
// turns round its tail's tip instead, so that it grows the other way from
// its speaker, when that keeps more of it in view; only what still lies
// outside (the part above the top of the view) moves the bubble in.
SpeechBubble::Placement SpeechBubble::placeInView() const
{
    const Placement asPlaced{position, scale};
    const Camera* camera = Camera::drawing();
    if (!camera || !pSkin)
        return asPlaced;
    const Vec3 tip = tailTipOffset(scale);
    Placement turned{{}, {-scale.x, scale.y, scale.z}};
    const Vec3 turnedTip = tailTipOffset(turned.scale);
    turned.position = {position.x + tip.x - turnedTip.x, position.y, position.z};
    const Vec3 shiftAsPlaced = camera->shiftIntoView(frameBox(asPlaced));
    const Vec3 shiftTurned = camera->shiftIntoView(frameBox(turned));
    const bool bTurn = std::fabs(shiftTurned.x) < std::fabs(shiftAsPlaced.x);
    Placement chosen = bTurn ? turned : asPlaced;
    const Vec3 shift = bTurn ? shiftTurned : shiftAsPlaced;
    chosen.position = {chosen.position.x + shift.x, chosen.position.y + shift.y, chosen.position.z};
    return chosen;
}

void SpeechBubble::render()
{
    if (timeLeft <= 0.0 || !paragraph)
        return;
    const Placement placed{position, scale};
    const Placement drawn = placeInView();
    setPlacement(nullptr, &drawn.position, &rotation, &drawn.scale, nullptr);
    const Vec3 tip = tailTipOffset(drawn.scale);
    drawnTailTip = {drawn.position.x + tip.x, drawn.position.y + tip.y, drawn.position.z};
    renderInPlace();
    setPlacement(nullptr, &placed.position, &rotation, &placed.scale, nullptr);
}

void SpeechBubble::renderInPlace()
{
    const KivGraphics* graphics = KivGraphics::active();
    if (graphics && graphics->bTextShadows) {
        Renderable shadow;
        shadow.color = 0x40000000;
        const Vec3 lower{position.x, position.y - 4.0f, position.z};
        shadow.setPlacement(pSkin, &lower, &rotation, &scale, nullptr);
        shadow.render();
        shadow.pSkin = nullptr;
    }
    Renderable::render();
    // The text is never mirrored.
    Renderable pen;
    const Vec3 upright{std::fabs(scale.x), scale.y, scale.z};
    pen.setScale(upright);
    const Vec3 centre = boundsCenter;
    float y = std::trunc((paragraph->height * 0.5f + 5.0f) * scale.y);
    for (KivBase* l = paragraph->getFirstChild(); l; l = static_cast<KivBase*>(l->pNext)) {
        auto* line = static_cast<TextLine*>(l);
        float x = std::trunc(-0.5f * line->width * std::fabs(scale.x));
        for (KivBase* r = line->getFirstChild(); r; r = static_cast<KivBase*>(r->pNext)) {
            auto* run = static_cast<TextSegment*>(r);
            pen.color = run->colour != TextSegment::kLabelColour ? run->colour : textColor;
            pen.setPosition({std::trunc(centre.x) + x, std::trunc(centre.y) + y, 0.0f});
            font->renderText(&pen, 3, run->text);
            x += run->width * std::fabs(scale.x);
        }
        y -= paragraph->lineSpacing * scale.y;
    }
}
