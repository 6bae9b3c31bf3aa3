/*
 * Builds a strip in its own Quad, owned as its skin, and lays it along a path. It places pairs of
 * vertices every 12 units, one each side of the path's heading. u runs with distance, so the
 * texture repeats along the way.
 */
#include "cutscenes/CutscenePropLadder.h"

#include "core/ResourceManager.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "world/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CutscenePropLadder::CutscenePropLadder()
    : quad(new Quad), texture(static_cast<Texture*>(ResourceManager::active()->find(true, u"ladder")))
{
    quad->pTexture = texture;
    quad->updateSize();
    pSkin = quad;
    bOwnsSkin = true;
    updateXform();
}

void CutscenePropLadder::layoutAlongPath(const BezierPath& path, float length)
{
    length = std::max(length, 0.0f);
    const float frameHeight = texture->skins[0]->height;
    const float halfWidth = frameHeight / 2.0f;
    // Two rows more than length/12 cover the start and the clamped end. Worked: length 30 gives
    // int(4.5) = 4 rows, at 0, 12, 24 and 30. Length 0 gives 2 rows, both at 0.
    const int rows = int(length / kRowSpacing + 2.0f);
    VertexBuffer& buffer = quad->vertexBuffer;
    buffer.setVertexCount(2 * rows);
    for (int i = 0; i < 2 * rows; ++i) {
        const float distance = std::min(kRowSpacing * float(i / 2), length);
        Vec3 point;
        float heading = 0.0f;
        path.evaluate(distance, point, &heading);
        const float side = (i % 2 == 0) ? heading + std::numbers::pi_v<float> / 2.0f
                                        : heading - std::numbers::pi_v<float> / 2.0f;
        Vertex& vertex = buffer.vertices[i];
        vertex.x = point.x + halfWidth * std::cos(side);
        vertex.y = point.y + halfWidth * std::sin(side);
        vertex.z = point.z;
        vertex.u = distance / float(texture->width);
        // v spans only the first frame's height within the texture.
        vertex.v = (i % 2 == 0) ? 0.0f : frameHeight / float(texture->height);
    }
    buffer.upload();
}
