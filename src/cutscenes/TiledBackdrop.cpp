#include "cutscenes/TiledBackdrop.h"

#include "core/KivCore.h"
#include "media/Camera.h"
#include "media/Context.h"
#include "media/Skin.h"
#include "world/EffectDetail.h"

#include <cmath>

TiledBackdrop::Cells TiledBackdrop::cellsCovering(float left, float right, float bottom, float top, float cellWidth,
                                                  float cellHeight)
{
    return Cells{int(std::floor(left / cellWidth)) - 1, int(std::ceil(right / cellWidth)) + 1,
                 int(std::floor(bottom / cellHeight)) - 1, int(std::ceil(top / cellHeight)) + 1};
}

void TiledBackdrop::render()
{
    if (bHidden || !pSkin || (color >> 24) == 0)
        return;
    if (bHighDetailOnly && effectDetailLevel() < 1)
        return;
    const Context* screen = kivCore ? kivCore->pCurrentContext : nullptr;
    if (!screen || !screen->pCamera || pSkin->width <= 0.0f || pSkin->height <= 0.0f)
        return;

    // What the camera sees at depth 0: the view is 90 degrees across.
    const Camera& camera = *screen->pCamera;
    const float halfWidth = std::fabs(camera.position.z);
    const float halfHeight = halfWidth * camera.aspect;
    const Vec3 origin = position;
    const Cells cells = cellsCovering(camera.target.x - halfWidth - origin.x, camera.target.x + halfWidth - origin.x,
                                      camera.target.y - halfHeight - origin.y,
                                      camera.target.y + halfHeight - origin.y, pSkin->width, pSkin->height);
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            position = Vec3{origin.x + float(column) * pSkin->width, origin.y + float(row) * pSkin->height, origin.z};
            updateXform();
            Renderable::render();
        }
    }
    position = origin;
    updateXform();
}
