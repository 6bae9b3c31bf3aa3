/*
 * Shapes beam graphics in three ways. updateVertices lays a strip's vertex pairs from one end to
 * the other, tapering the half-width from start to end. copyShapeFrom takes texture, UV rect and
 * vertical texture coordinates from a quad. buildVertices cuts a quad's x and u at fractions of a
 * source quad's width. Each one writes into the target's vertex buffer, and the two vertex-laying
 * methods upload it.
 */
#include "world/BeamStrip.h"

#include "media/StripQuad.h"

#include <algorithm>

void BeamStrip::updateVertices(StripQuad& strip, float length, float widthStart, float widthEnd)
{
    strip.width = length;
    strip.height = std::max(widthStart, widthEnd);
    const int32_t n = strip.segmentCount;
    Vertex* vertices = strip.vertexBuffer.vertices;
    // With fewer than two segments there is no spacing (n - 1 would be 0), so every vertex
    // collapses to the origin.
    if (n < 2) {
        for (int32_t i = 0; i < strip.vertexBuffer.vertexCount; ++i)
            vertices[i].x = vertices[i].y = vertices[i].z = 0.0f;
        strip.vertexBuffer.upload();
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        // g runs from 0 to 1. With length 10 and n 3, x goes 5, 0, -5; with widthStart 4 and
        // widthEnd 2, h goes 2, 1.5, 1.
        const float g = float(i) / float(n - 1);
        const float x = length / 2 - length * g;
        const float h = widthEnd / 2 + (widthStart / 2 - widthEnd / 2) * g;
        // u either follows x through the texel mapping or runs from uRight at g 0 to uLeft at g 1.
        const float u = strip.bTexelMapped ? (x - strip.texelOffset.x) / strip.mappingWidth()
                                           : strip.uvRect.uRight + (strip.uvRect.uLeft - strip.uvRect.uRight) * g;
        Vertex* pair = &vertices[2 * i];
        pair[0].x = pair[1].x = x;
        pair[0].y = h;
        pair[1].y = -h;
        pair[0].z = pair[1].z = 0.0f;
        pair[0].u = pair[1].u = u;
    }
    // The strip's closing pair repeats the last one: empty triangles, no wedge.
    for (int edge = 0; edge < 2; ++edge)
        vertices[2 * n + edge] = vertices[2 * n - 2 + edge];
    strip.vertexBuffer.upload();
}

void BeamStrip::copyShapeFrom(StripQuad& strip, const Quad& source)
{
    strip.pTexture = source.pTexture;
    strip.updateSize();
    strip.uvRect = source.uvRect;
    strip.updateSize();
    Vertex* vertices = strip.vertexBuffer.vertices;
    // Even vertices take the top v and odd ones the bottom, matching the pairs that updateVertices
    // lays; every colour is set to 0xFFFFFFFF.
    for (int32_t i = 0; 2 * i + 1 < strip.vertexBuffer.vertexCount; ++i) {
        vertices[2 * i].v = strip.uvRect.vTop;
        vertices[2 * i + 1].v = strip.uvRect.vBottom;
        vertices[2 * i].colour = vertices[2 * i + 1].colour = 0xFFFFFFFF;
    }
}

void BeamStrip::buildVertices(Quad& quad, const Quad& source, float cutStart, float cutEnd)
{
    const float sourceWidth = source.width;
    // Cuts become fractions of the source width, clamped to [0, 1], and a zero-width source gives
    // no cut. Width 100 with cutStart 20 and cutEnd 30 gives f1 0.2 and f2 0.3.
    const float f1 = sourceWidth != 0.0f ? std::clamp(cutStart / sourceWidth, 0.0f, 1.0f) : 0.0f;
    const float f2 = sourceWidth != 0.0f ? std::clamp(cutEnd / sourceWidth, 0.0f, 1.0f) : 0.0f;
    const Vertex& left = source.vertexBuffer.vertices[0];
    const Vertex& right = source.vertexBuffer.vertices[1];
    Vertex* vertices = quad.vertexBuffer.vertices;
    // Vertices 0 and 2 move inward from the source's left edge by f1, and vertices 1 and 3 inward
    // from the right edge by f2. With source x from -50 to 50, the example gives -30 and 20; y and
    // v are left untouched.
    for (int i : {0, 2}) {
        vertices[i].x = left.x + (right.x - left.x) * f1;
        vertices[i].u = left.u + (right.u - left.u) * f1;
    }
    for (int i : {1, 3}) {
        vertices[i].x = right.x + (left.x - right.x) * f2;
        vertices[i].u = right.u + (left.u - right.u) * f2;
    }
    quad.vertexBuffer.upload();
}
