#pragma once
// What a frame drew, read back from the recording device that drew it: its
// draws, and the texts among them. A draw names the vertex buffer it drew:
// for a text, a glyph or a glyph cache line with its whole text, of one of
// the fonts looked in. The glyphs of one short text follow one another
// rightwards along one line. The device must keep its call lines for the
// frame.

#include "support/FontDrawnText.h"

#include "platform/RecordingGraphicsBackend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// One draw of the frame: the vertex buffer drawn, the colour it was drawn
// in and the point the world transform moved the buffer's origin to.
struct DeviceDraw {
    GraphicsBackend::Handle buffer = 0;
    uint32_t colour = 0;
    float x = 0.0f, y = 0.0f;
};

inline std::vector<DeviceDraw> drawsOf(const RecordingGraphicsBackend& device)
{
    std::vector<DeviceDraw> draws;
    size_t draw = 0;
    for (const std::string& call : device.calls)
        if (call.starts_with("draw ")) {
            const RecordingGraphicsBackend::Drawn& at = device.drawn.at(draw++);
            draws.push_back({GraphicsBackend::Handle(std::stoull(call.substr(5))), at.textureFactor, at.x, at.y});
        }
    return draws;
}

// A text drawn: where the world transform put its first quad, where that
// quad's top-left corner stands, and the box around all its quads (the
// quads' corners lie around the origin the transform moved them to,
// unscaled).
struct ShownText {
    std::u16string text;
    uint32_t colour = 0;
    float x = 0.0f, y = 0.0f;
    float left = 0.0f, top = 0.0f;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
};

inline std::vector<ShownText> textsShown(const RecordingGraphicsBackend& device, const std::vector<FontQuad*>& fonts)
{
    // No glyph of the small fonts is wider: a further glyph beyond it starts
    // another text.
    constexpr float kGlyphWidest = 20.0f;
    std::vector<ShownText> shown;
    bool bInWord = false;
    float lastX = 0.0f;
    for (const DeviceDraw& at : drawsOf(device)) {
        FontDraw glyphOrLine;
        for (const FontQuad* font : fonts)
            if (font && glyphOrLine.text.empty())
                glyphOrLine = fontDrawOfBuffer(*font, at.buffer);
        if (glyphOrLine.text.empty()) {
            bInWord = false;
            continue;
        }
        const std::vector<RenderVertex>& corners = device.vertexBuffers.at(at.buffer);
        if (glyphOrLine.bGlyph && bInWord && std::fabs(at.y - shown.back().y) < 0.5f && at.x > lastX &&
            at.x - lastX < kGlyphWidest) {
            shown.back().text += glyphOrLine.text;
        } else {
            const float left = at.x + corners.front().x, top = at.y + corners.front().y;
            shown.push_back({glyphOrLine.text, at.colour, at.x, at.y, left, top, left, top, left, top});
        }
        ShownText& text = shown.back();
        for (const RenderVertex& corner : corners) {
            text.minX = std::min(text.minX, at.x + corner.x);
            text.maxX = std::max(text.maxX, at.x + corner.x);
            text.minY = std::min(text.minY, at.y + corner.y);
            text.maxY = std::max(text.maxY, at.y + corner.y);
        }
        bInWord = glyphOrLine.bGlyph;
        lastX = at.x;
    }
    return shown;
}
