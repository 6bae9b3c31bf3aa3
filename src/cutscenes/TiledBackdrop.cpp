/*
 * Tiles the skin across the view. currentView works out the rectangle of plane z = 0 that the
 * current camera shows, falling back to the design screen. render then moves this one prop to
 * every grid cell covering that rectangle, plus a margin, and draws it there. The prop's position
 * is left at the last cell drawn.
 */
#include "cutscenes/TiledBackdrop.h"

#include "core/KivCore.h"
#include "media/Camera.h"
#include "media/Context.h"
#include "media/KivGraphics.h"
#include "media/Skin.h"
#include "world/EffectDetail.h"

#include <cmath>

TiledBackdrop::View TiledBackdrop::currentView()
{
    const Context* context = kivCore ? kivCore->pCurrentContext : nullptr;
    if (const Camera* camera = context ? context->pCamera : nullptr) {
        // The view is 90 degrees across: at depth d it spans d either side.
        const float depth = -camera->position.z;
        return View{camera->target.x, camera->target.y, depth, camera->aspect * depth};
    }
    // With no core, context or camera, the view is the design screen centred on the origin, 800 by
    // 480 if there is no graphics object either.
    const KivGraphics* graphics = KivGraphics::active();
    const float halfWidth = float((graphics ? graphics->designWidth : 800) / 2);
    const float halfHeight = float((graphics ? graphics->designHeight : 480) / 2);
    return View{0.0f, 0.0f, halfWidth, halfHeight};
}

void TiledBackdrop::render()
{
    // The top byte of color is the alpha.
    if (bHidden || !pSkin || (color >> 24) == 0 || (bHighDetailOnly && effectDetailLevel() < 1))
        return;
    const float cellWidth = pSkin->width;
    const float cellHeight = pSkin->height;
    // Written as negations so that NaN sizes are rejected too.
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f))
        return;
    // Cells stand on a grid fixed to the plane; one spare cell on each side
    // covers whatever the skin's origin shifts.
    const View view = currentView();
    // For example, with view x 0, half width 400 and cells 256 wide, the columns run from -3 to 3.
    const int firstColumn = int(std::floor((view.x - view.halfWidth) / cellWidth)) - 1;
    const int lastColumn = int(std::ceil((view.x + view.halfWidth) / cellWidth)) + 1;
    const int firstRow = int(std::floor((view.y - view.halfHeight) / cellHeight)) - 1;
    const int lastRow = int(std::ceil((view.y + view.halfHeight) / cellHeight)) + 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            position = Vec3{float(column) * cellWidth, float(row) * cellHeight, 0.0f};
            updateXform();
            Renderable::render();
        }
    }
}
