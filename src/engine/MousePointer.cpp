/*
 * Draws the pointer sprite at the current context's pointer position and animates a press through
 * the sprite's skins. The sprite is faint in touch mode and hidden there unless debugging is
 * unlocked.
 */
#include "engine/MousePointer.h"

#include "core/ResourceManager.h"
#include "engine/Kiv.h"
#include "media/Context.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "media/Texture.h"

#include <algorithm>

namespace {

// A full press or release takes an eighth of a second.
constexpr float kPressSpeed = 8.0f;
constexpr uint32_t kFaintWhite = 0x40FFFFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

bool isPointerHeld(KivInput& input, int index)
{
    InputPointer* pointer = input.getPointer(index);
    return pointer && pointer->bDown;
}

}  // namespace

MousePointer::MousePointer()
{
    // The sprite must have at least one skin; the first is the released look.
    pSprite = static_cast<Texture*>(ResourceManager::active()->find(true, u"mousePointer"));
    setSkin(pSprite->skins.front());
}

void MousePointer::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    if (kiv && kiv->pCurrentContext) {
        const Vec3& pointer = kiv->pCurrentContext->pointerPosition;
        position = {pointer.x, pointer.y, 0.0f};
    }
    KivInput* input = KivInput::active();
    const bool bTouch = input && input->inputMode == KivInput::INPUT_TOUCH;
    const bool bDebugging = kiv && !kiv->bDebugLocked;
    bHidden = bTouch && !bDebugging;
    color = bTouch ? kFaintWhite : kWhite;

    const bool bHeld = input && (isPointerHeld(*input, 0) || isPointerHeld(*input, 1));
    // With a dt of 1/60, the amount moves about 0.13 per frame, so a full press takes about eight
    // frames.
    pressAmount = std::clamp(pressAmount + (bHeld ? 1.0f : -1.0f) * kPressSpeed * float(dt), 0.0f, 1.0f);
    const int frameCount = int(pSprite->skins.size());
    // Example: with four skins, an amount of 0.5 picks index 1, and a full press picks the last
    // skin.
    setSkin(pSprite->skins[size_t(float(frameCount - 1) * pressAmount)]);
    updateXform();
}
