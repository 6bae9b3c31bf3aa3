#include "world/TiledBackdrop.h"

#include "media/Camera.h"
#include "media/DeviceTransforms.h"
#include "media/Skin.h"
#include "world/EffectDetail.h"

#include <cmath>

TiledBackdrop::Grid TiledBackdrop::gridFor(const Camera& camera, float cellWidth, float cellHeight)
{
    Grid grid;
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f))
        return grid;
    // At depth 0 the view reaches as far to each side as the camera stands
    // in front of the plane; a rolling (shaking) camera turns that rectangle,
    // so the grid covers the circle around its corners.
    const float halfWidth = std::fabs(camera.position.z);
    const float halfHeight = halfWidth * camera.aspect;
    const float reach = std::hypot(halfWidth, halfHeight);
    // Cells sit on multiples of the cell size, so the pattern stays fixed in
    // the world as the camera moves over it.
    const float left = std::floor((camera.target.x - reach) / cellWidth);
    const float right = std::floor((camera.target.x + reach) / cellWidth);
    const float bottom = std::floor((camera.target.y - reach) / cellHeight);
    const float top = std::floor((camera.target.y + reach) / cellHeight);
    grid.firstX = (left + 0.5f) * cellWidth;
    grid.firstY = (bottom + 0.5f) * cellHeight;
    grid.columns = int(right - left) + 1;
    grid.rows = int(top - bottom) + 1;
    return grid;
}

void TiledBackdrop::render()
{
    if (bHidden || !pSkin || (color >> 24) == 0)
        return;
    if (bHighDetailOnly && effectDetailLevel() < 1)
        return;
    const Camera* camera = DeviceTransforms::viewingCamera();
    if (!camera)
        return;
    const Grid grid = gridFor(*camera, std::fabs(pSkin->width), std::fabs(pSkin->height));
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const float x = grid.firstX + float(column) * std::fabs(pSkin->width);
            const float y = grid.firstY + float(row) * std::fabs(pSkin->height);
            DeviceTransforms::setWorld(Matrix::translation(x, y, 0.0f));
            pSkin->draw(this);
        }
    }
}
