#include "world/StarfieldLayer.h"

#include "core/KivCore.h"
#include "engine/Kiv.h"
#include "media/Camera.h"
#include "media/Context.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/Skin.h"
#include "media/VertexBuffer.h"
#include "world/EffectDetail.h"

#include <cmath>

void StarfieldLayer::render()
{
    // The coverage pass of a TGA screenshot leaves the backdrop out, so that
    // the picture's alpha holds only what stands in front of it.
    const KivGraphics* graphics = KivGraphics::active();
    if (graphics && graphics->bMaskMode)
        return;
    if (bHyperspace && effectDetailLevel() == 0)
        return;
    if ((color >> 24) == 0)
        return;
    const Context* context = kivCore ? kivCore->pCurrentContext : nullptr;
    if (!context || !context->pCamera || !pSkin)
        return;
    const Camera& camera = *context->pCamera;
    RectF view = camera.planeInView();
    // A rolling (shaking) camera turns its view: the tiles then cover the
    // circle through the view's corners, so no corner is left empty.
    if (camera.roll != 0.0f) {
        const float reach = std::hypot(view.x1 - view.x0, view.y1 - view.y0) / 2.0f;
        view = {camera.target.x - reach, camera.target.y - reach, camera.target.x + reach, camera.target.y + reach};
    }
    const KivInput* input = KivInput::active();
    if (input && Kiv::isTargaScreenshotFrame(*input)) {
        drawFilledRect(view, 0xff000000);
        return;
    }
    const float width = pSkin->width;
    const float height = pSkin->height;
    if (!(width > 0.0f && height > 0.0f))
        return;
    const float left = std::floor(view.x0 / width) * width;
    const float bottom = std::floor(view.y0 / height) * height;
    // A skin spread over several textures draws one of them at every tile
    // before the next: the tiles abut, so the order changes no pixel, and the
    // device gets a few long runs instead of one short run per texture and
    // tile.
    const int32_t passes = pSkin->passCount();
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (float y = bottom; y < view.y1; y += height) {
            for (float x = left; x < view.x1; x += width) {
                position = {x, y, 0.0f};
                updateXform();
                renderPass(pass);
            }
        }
    }
}
