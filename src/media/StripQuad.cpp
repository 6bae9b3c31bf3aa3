/*
 * Fills the vertex pairs of the strip and uploads them. layoutAlong sets u, v and colour for every
 * pair and then folds the strip to a point. buildRing or buildArc then sets the positions, and
 * each one ends by uploading the whole buffer. buildRing keeps the texture coordinates it finds,
 * while buildArc rewrites u but leaves v and colour unchanged.
 */
#include "media/StripQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

StripQuad::StripQuad(int32_t segments) : segmentCount(std::max(segments, 1))
{
    // The strip has segmentCount + 1 pairs, one per segment plus the closing pair. For example, 8
    // segments use 18 vertices.
    vertexBuffer.setVertexCount(2 * segmentCount + 2);
}

void StripQuad::layoutAlong(Quad* source, float uRange)
{
    pTexture = source->pTexture;
    updateSize();
    uvRect = source->uvRect;
    updateSize();
    // The loop includes i == segmentCount, so the closing pair gets coordinates too. With uRange 2
    // and 4 segments, u steps through 0, 0.5, 1, 1.5 and 2.
    for (int32_t i = 0; i <= segmentCount; ++i) {
        const float u = float(i) / float(segmentCount) * uRange;
        Vertex* pair = &vertexBuffer.vertices[2 * i];
        pair[0].u = pair[1].u = u;
        pair[0].v = uvRect.vTop;
        pair[1].v = uvRect.vBottom;
        pair[0].colour = pair[1].colour = 0xFFFFFFFF;
    }
    // With both radii at zero, every vertex sits at the origin until the caller builds the real
    // shape.
    buildRing(0.0f, 0.0f);
}

void StripQuad::buildRing(float firstRadius, float secondRadius)
{
    // The bounds are the diameter of whichever radius is larger, since either edge can be the
    // outer one.
    width = height = 2 * std::max(firstRadius, secondRadius);
    Vertex* vertices = vertexBuffer.vertices;
    for (int32_t i = 0; i < segmentCount; ++i) {
        // Pair i sits at i/N of a full turn. For example, with N = 4 the pairs sit at 0, 90, 180
        // and 270 degrees.
        const float angle = float(i) / float(segmentCount) * 2 * std::numbers::pi_v<float>;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        vertices[2 * i].x = c * firstRadius;
        vertices[2 * i].y = s * firstRadius;
        vertices[2 * i].z = 0.0f;
        vertices[2 * i + 1].x = c * secondRadius;
        vertices[2 * i + 1].y = s * secondRadius;
        vertices[2 * i + 1].z = 0.0f;
    }
    // The closing pair copies the positions of pair 0, so the strip returns to its start and
    // closes the ring.
    for (int edge = 0; edge < 2; ++edge) {
        Vertex& closing = vertices[2 * segmentCount + edge];
        closing.x = vertices[edge].x;
        closing.y = vertices[edge].y;
        closing.z = vertices[edge].z;
    }
    vertexBuffer.upload();
}

void StripQuad::buildArc(float barWidth, float endThickness, float middleThickness)
{
    width = barWidth;
    height = std::max(endThickness, middleThickness);
    Vertex* vertices = vertexBuffer.vertices;
    // A single segment has no middle: it is drawn at its first end.
    const float steps = segmentCount > 1 ? float(segmentCount - 1) : 1.0f;
    for (int32_t i = 0; i < segmentCount; ++i) {
        const float t = float(i) / steps;
        // x runs from +width/2 at t = 0 down to -width/2 at t = 1.
        const float x = barWidth / 2 - barWidth * t;
        // sin(πt) is 0 at both ends and 1 at the middle. For example, with ends 2 and middle 6,
        // the half thickness is 1 at the ends and 3 at the centre.
        const float halfThickness =
            std::sin(std::numbers::pi_v<float> * t) * (middleThickness / 2 - endThickness / 2) + endThickness / 2;
        // When texel mapping is on, u follows x through the mapping offset and width. Otherwise u
        // runs from uRight at the first pair to uLeft at the last, matching x as it moves from
        // right to left.
        const float u = bTexelMapped ? (x - texelOffset.x) / mappingWidth()
                                     : uvRect.uRight + (uvRect.uLeft - uvRect.uRight) * t;
        Vertex* pair = &vertices[2 * i];
        pair[0].x = pair[1].x = x;
        pair[0].y = halfThickness;
        pair[1].y = -halfThickness;
        pair[0].z = pair[1].z = 0.0f;
        pair[0].u = pair[1].u = u;
    }
    // The bar fills N pairs; the ring's closing pair repeats the last one so
    // that the strip ends in empty triangles instead of a wedge to the origin.
    for (int edge = 0; edge < 2; ++edge)
        vertices[2 * segmentCount + edge] = vertices[2 * segmentCount - 2 + edge];
    vertexBuffer.upload();
}
