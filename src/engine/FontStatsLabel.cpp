/*
 * Draws the statistics panel in the given font: each line as white text, and each graph as an
 * outline of its frame, a line strip through its points at the graph's depth, and its texts.
 */
#include "engine/FontStatsLabel.h"

#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/VertexBuffer.h"

namespace {

constexpr uint32_t kLineTextColour = 0xFFFFFFFF;
constexpr int32_t kLineTextFlags = 0;

}  // namespace

void FontStatsLabel::drawLine(float x, float y, float z, const std::u16string& text)
{
    font.drawText(Vec3{x, y, z}, kLineTextColour, kLineTextFlags, text);
}

void FontStatsLabel::drawGraph(const StatsGraph& graph)
{
    drawRectOutline(RectF{graph.x0, graph.y0, graph.x1, graph.y1}, StatsGraph::kLineColour);
    VertexBuffer line(int(graph.points.size()));
    for (size_t i = 0; i < graph.points.size(); ++i)
        line.vertices[i] = Vertex{graph.points[i].x, graph.points[i].y, graph.z, StatsGraph::kLineColour, 0.0f, 0.0f};
    line.upload();
    line.draw(nullptr, VertexBuffer::LINE_STRIP);
    for (const StatsGraph::Text& text : graph.texts)
        font.drawText(Vec3{text.x, text.y, graph.z}, StatsGraph::kTextColour, text.flags, text.text);
}

float FontStatsLabel::screenBottom() const
{
    const KivGraphics* graphics = KivGraphics::active();
    // Returns 0 when no graphics object is active.
    return graphics ? -float(graphics->designHeight) / 2.0f : 0.0f;
}
