#pragma once
// A drawing device that paints, for tests that judge what a player would
// see: the recording device whose back buffer also takes every triangle
// drawn, as the real device fills it (pixel centres at whole coordinates,
// the texture's nearest texel times the draw colour, an untextured draw
// white, texels of no alpha dropped, source-alpha blending when it is on).
// A watcher told of each draw before it paints sees the pixels it is about
// to cover, and what lies beneath them. It paints only while asked to: most
// tests need the record alone, and painting every frame would slow them.

#include "platform/RecordingGraphicsBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

class RasterGraphicsBackend : public RecordingGraphicsBackend {
public:
    // One pixel a draw is about to paint: where, its colour (the texel times
    // the draw colour), its alpha (0..1), and the back buffer's colour
    // beneath it.
    struct CoveredPixel {
        int x, y;
        uint32_t colour;
        float alpha;
        uint32_t beneath;
    };
    // The texture and colour of a draw, and the pixels it paints.
    using Watcher = std::function<void(Handle texture, uint32_t colour, const std::vector<CoveredPixel>& pixels)>;

    void setTransforms(const float world[16], const float view[16], const float projection[16]) override
    {
        RecordingGraphicsBackend::setTransforms(world, view, projection);
        std::copy(world, world + 16, currentWorld.begin());
        std::copy(view, view + 16, currentView.begin());
        std::copy(projection, projection + 16, currentProjection.begin());
    }

    void draw(Handle buffer, PrimitiveKind kind, int firstVertex, int vertexCount) override
    {
        RecordingGraphicsBackend::draw(buffer, kind, firstVertex, vertexCount);
        const auto found = vertexBuffers.find(buffer);
        if (!bPainting || found == vertexBuffers.end() || backBuffer.empty())
            return;
        std::vector<Corner> corners;
        for (int k = firstVertex; k < firstVertex + vertexCount && k < int(found->second.size()); ++k)
            corners.push_back(toScreen(found->second[size_t(k)]));
        std::vector<CoveredPixel> covered;
        forEachTriangle(kind, int(corners.size()), [&](int a, int b, int c) {
            fillTriangle(corners[size_t(a)], corners[size_t(b)], corners[size_t(c)], covered);
        });
        if (watcher)
            watcher(currentTexture, textureFactor, covered);
        for (const CoveredPixel& pixel : covered)
            paint(pixel);
    }

    bool bPainting = false;
    Watcher watcher;

protected:
    // A vertex on the screen: pixel coordinates (pixel centres at whole
    // numbers, as the device has them), and its texture coordinates and 1/w
    // for perspective-correct interpolation.
    struct Corner {
        float x, y;
        float uOverW, vOverW, oneOverW;
    };

    // The vertex through the world, view and projection transforms (row
    // vectors), the perspective divide and the viewport.
    Corner toScreen(const RenderVertex& vertex) const
    {
        std::array<float, 4> point{vertex.x, vertex.y, vertex.z, 1.0f};
        for (const std::array<float, 16>* matrix : {&currentWorld, &currentView, &currentProjection}) {
            std::array<float, 4> next{};
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < 4; ++row)
                    next[size_t(column)] += point[size_t(row)] * (*matrix)[size_t(row * 4 + column)];
            point = next;
        }
        const float w = point[3] != 0.0f ? point[3] : 1.0f;
        return Corner{float(viewport.x) + (point[0] / w + 1.0f) * 0.5f * float(viewport.width),
                      float(viewport.y) + (1.0f - point[1] / w) * 0.5f * float(viewport.height), vertex.u / w,
                      vertex.v / w, 1.0f / w};
    }

private:
    template <class Each>
    static void forEachTriangle(PrimitiveKind kind, int count, Each each)
    {
        if (kind == PrimitiveKind::TriangleStrip)
            for (int k = 0; k + 2 < count; ++k)
                each(k, k + 1, k + 2);
        else if (kind == PrimitiveKind::Triangles)
            for (int k = 0; k + 2 < count; k += 3)
                each(k, k + 1, k + 2);
        else if (kind == PrimitiveKind::TriangleFan)
            for (int k = 1; k + 1 < count; ++k)
                each(0, k, k + 1);
        // Points and lines are the developer's outlines: nothing a text stands on.
    }

    // Every pixel of the viewport whose centre lies inside the triangle
    // (edges included) and whose texel has alpha.
    void fillTriangle(const Corner& a, const Corner& b, const Corner& c, std::vector<CoveredPixel>& covered) const
    {
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(area) < 1e-6f)
            return;
        const int left = std::max(viewport.x, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int right = std::min(viewport.x + viewport.width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int top = std::max(viewport.y, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int bottom = std::min(viewport.y + viewport.height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = std::max(top, 0); y <= bottom && y < backBufferHeight; ++y) {
            for (int x = std::max(left, 0); x <= right && x < backBufferWidth; ++x) {
                const float px = float(x), py = float(y);
                const float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
                const float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
                const float wc = 1.0f - wa - wb;
                constexpr float kEdge = -1e-4f;
                if (wa < kEdge || wb < kEdge || wc < kEdge)
                    continue;
                const float oneOverW = wa * a.oneOverW + wb * b.oneOverW + wc * c.oneOverW;
                const float u = (wa * a.uOverW + wb * b.uOverW + wc * c.uOverW) / oneOverW;
                const float v = (wa * a.vOverW + wb * b.vOverW + wc * c.vOverW) / oneOverW;
                const uint32_t texel = sample(u, v);
                const float alpha = float(texel >> 24) / 255.0f * float(textureFactor >> 24) / 255.0f;
                if ((texel >> 24) == 0)
                    continue;
                covered.push_back({x, y, shaded(texel), alpha,
                                   backBuffer[size_t(y) * size_t(backBufferWidth) + size_t(x)]});
            }
        }
    }

    // The nearest texel, white for an untextured draw.
    uint32_t sample(float u, float v) const
    {
        const auto found = textures.find(currentTexture);
        if (currentTexture == 0 || found == textures.end() || found->second.pixels.empty())
            return 0xFFFFFFFF;
        const TextureImage& image = found->second;
        const int tx = std::clamp(int(std::floor(u * float(image.width))), 0, image.width - 1);
        const int ty = std::clamp(int(std::floor(v * float(image.height))), 0, image.height - 1);
        return image.pixels[size_t(ty) * size_t(image.width) + size_t(tx)];
    }

    // The texel times the draw colour, channel by channel.
    uint32_t shaded(uint32_t texel) const
    {
        uint32_t colour = 0;
        for (int shift : {24, 16, 8, 0})
            colour |= ((((texel >> shift) & 0xFF) * ((textureFactor >> shift) & 0xFF) + 127) / 255) << shift;
        return colour;
    }

    void paint(const CoveredPixel& pixel)
    {
        uint32_t& target = backBuffer[size_t(pixel.y) * size_t(backBufferWidth) + size_t(pixel.x)];
        const float alpha = bAlphaBlend ? pixel.alpha : 1.0f;
        uint32_t result = 0xFF000000u;
        for (int shift : {16, 8, 0}) {
            const float over = float((pixel.colour >> shift) & 0xFF);
            const float under = float((target >> shift) & 0xFF);
            result |= uint32_t(std::lround(over * alpha + under * (1.0f - alpha))) << shift;
        }
        target = result;
    }

protected:
    std::array<float, 16> currentWorld{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 16> currentView{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 16> currentProjection{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
