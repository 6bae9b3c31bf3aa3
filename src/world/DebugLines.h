#pragma once
// The world's debug drawings (motion paths, handles, headings): untextured
// lines and points in world units, drawn with an identity world transform
// through a temporary vertex buffer.

#include "media/Vec3.h"

#include <cstdint>
#include <vector>

struct DebugPoint {
    Vec3 point;
    uint32_t colour = 0xFFFFFFFF;
};

// kind: VertexBuffer's POINTS, LINES or LINE_STRIP.
void drawDebugPoints(const std::vector<DebugPoint>& points, int kind);
void drawDebugLine(const Vec3& from, uint32_t fromColour, const Vec3& to, uint32_t toColour);
