#include "world/DebugLines.h"

#include "media/DeviceTransforms.h"
#include "media/VertexBuffer.h"

// Copies the points into a temporary vertex buffer with zero texture coordinates and draws them as
// the given kind under an identity world matrix; drawDebugLine passes its two ends as one line.
void drawDebugPoints(const std::vector<DebugPoint>& points, int kind)
{
    if (points.empty())
        return;
    // The points are already in world units.
    DeviceTransforms::setWorld(Matrix());
    VertexBuffer buffer(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        const DebugPoint& p = points[i];
        buffer.vertices[i] = Vertex{p.point.x, p.point.y, p.point.z, p.colour, 0.0f, 0.0f};
    }
    buffer.upload();
    buffer.draw(nullptr, kind);
}

void drawDebugLine(const Vec3& from, uint32_t fromColour, const Vec3& to, uint32_t toColour)
{
    drawDebugPoints({{from, fromColour}, {to, toColour}}, VertexBuffer::LINES);
}
