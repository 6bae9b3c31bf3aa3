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

// A bubble that would cross an edge of the view is drawn moved inside it, so
// that its text is read whole: a ship at the edge of the play field, or a
// story's speaker near the edge of the scene, says its line in full.
Vec3 SpeechBubble::shiftIntoView() const
{
    const Camera* camera = Camera::drawing();
    if (!camera || !pSkin)
        return {};
    const float halfWidth = pSkin->width / 2.0f * std::fabs(scale.x);
    const float halfHeight = pSkin->height / 2.0f * std::fabs(scale.y);
    const Vec3& centre = boundsCenter;
    return camera->shiftIntoView(
        {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight});
}

void SpeechBubble::render()
{
    if (timeLeft <= 0.0 || !paragraph)
        return;
    const Vec3 placed = position;
    const Vec3 shift = shiftIntoView();
    setPosition({placed.x + shift.x, placed.y + shift.y, placed.z});
    renderInPlace();
    setPosition(placed);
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
