#include "platform/DrawBatcher.h"

namespace {

PrimitiveFamily familyOf(PrimitiveKind kind)
{
    switch (kind) {
    case PrimitiveKind::Points: return PrimitiveFamily::Points;
    case PrimitiveKind::Lines:
    case PrimitiveKind::LineStrip: return PrimitiveFamily::Lines;
    case PrimitiveKind::Triangles:
    case PrimitiveKind::TriangleStrip:
    case PrimitiveKind::TriangleFan: return PrimitiveFamily::Triangles;
    }
    return PrimitiveFamily::Points;
}

}  // namespace

void DrawBatcher::append(const RenderVertex& in, const float world[16], uint32_t factor)
{
    const float* m = world;
    StreamVertex out;
    out.x = in.x * m[0] + in.y * m[4] + in.z * m[8] + m[12];
    out.y = in.x * m[1] + in.y * m[5] + in.z * m[9] + m[13];
    out.z = in.x * m[2] + in.y * m[6] + in.z * m[10] + m[14];
    out.w = in.x * m[3] + in.y * m[7] + in.z * m[11] + m[15];
    out.colour = factor;
    out.u = in.u;
    out.v = in.v;
    vertices.push_back(out);
}

void DrawBatcher::add(const DrawState& state, PrimitiveKind kind, const RenderVertex* in, int count,
                      const float world[16], uint32_t factor)
{
    const size_t start = vertices.size();
    auto put = [&](int index) { append(in[index], world, factor); };
    switch (kind) {
    case PrimitiveKind::Points:
        for (int i = 0; i < count; ++i)
            put(i);
        break;
    case PrimitiveKind::Lines:
        for (int i = 0; i + 1 < count; i += 2) {
            put(i);
            put(i + 1);
        }
        break;
    case PrimitiveKind::LineStrip:
        for (int i = 0; i + 1 < count; ++i) {
            put(i);
            put(i + 1);
        }
        break;
    case PrimitiveKind::Triangles:
        for (int i = 0; i + 2 < count; i += 3) {
            put(i);
            put(i + 1);
            put(i + 2);
        }
        break;
    case PrimitiveKind::TriangleStrip:
        // Every other triangle of a strip runs the other way round; it keeps
        // its own order here.
        for (int i = 0; i + 2 < count; ++i) {
            put(i % 2 == 0 ? i : i + 1);
            put(i % 2 == 0 ? i + 1 : i);
            put(i + 2);
        }
        break;
    case PrimitiveKind::TriangleFan:
        for (int i = 1; i + 1 < count; ++i) {
            put(0);
            put(i);
            put(i + 1);
        }
        break;
    }
    const int added = int(vertices.size() - start);
    if (added == 0)
        return;
    const PrimitiveFamily family = familyOf(kind);
    if (!drawRuns.empty() && drawRuns.back().state == state && drawRuns.back().family == family) {
        drawRuns.back().count += added;
        return;
    }
    drawRuns.push_back(DrawRun{state, family, int(start), added});
}

void DrawBatcher::clear()
{
    vertices.clear();
    drawRuns.clear();
}
