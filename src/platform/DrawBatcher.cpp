#include "platform/DrawBatcher.h"

#include <algorithm>
#include <cstring>

namespace {

// How many runs back a draw looks for one it may join: enough for the
// sprites of a busy screen (wave 118 gathers about fifty runs a frame), few
// enough that gathering stays cheap. Every run costs the driver a texture
// bind and a draw on this thread; looking back further than 32 joins a few
// more of them.
constexpr size_t kRunsLookedBack = 128;
// Pixels added around what a draw's vertices span: the pixel-centre shift,
// filtering and rounding reach less far than this.
constexpr float kMarginPixels = 2.0f;
// A vertex this close to the eye's plane (or behind it) has no place on the
// screen to judge by.
constexpr float kNearestW = 1e-6f;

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

// a x b for row-vector matrices: a applies first.
void multiply(const float a[16], const float b[16], float out[16])
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + column];
            out[row * 4 + column] = sum;
        }
}

}  // namespace

bool DrawBatcher::Area::overlaps(const Area& other) const
{
    if (bAnywhere || other.bAnywhere)
        return true;
    return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
}

// Clip units run from -1 to 1 across the viewport; the margin is in the
// area already.
bool DrawBatcher::Area::liesOffScreen() const
{
    return !bAnywhere && (right < -1.0f || left > 1.0f || top < -1.0f || bottom > 1.0f);
}

void DrawBatcher::Area::include(const Area& other)
{
    bAnywhere = bAnywhere || other.bAnywhere;
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

bool DrawBatcher::Gathered::overlaps(const Area& other) const
{
    if (!area.overlaps(other))
        return false;
    return std::any_of(drawAreas.begin(), drawAreas.end(), [&](const Area& draw) { return draw.overlaps(other); });
}

DrawBatcher::DrawBatcher()
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    setView(identity, identity, 2, 2);
}

void DrawBatcher::setView(const float view[16], const float projection[16], int viewportWidth, int viewportHeight)
{
    multiply(view, projection, viewProjection);
    // Clip units span 2 across the viewport.
    marginX = viewportWidth > 0 ? kMarginPixels * 2.0f / float(viewportWidth) : 2.0f;
    marginY = viewportHeight > 0 ? kMarginPixels * 2.0f / float(viewportHeight) : 2.0f;
}

void DrawBatcher::append(const RenderVertex& in, const float world[16], uint32_t factor, float layer)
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
    out.layer = layer;
    incoming.push_back(out);
}

DrawBatcher::Area DrawBatcher::areaOf(size_t from, size_t to) const
{
    Area area{0.0f, 0.0f, 0.0f, 0.0f, false};
    const float* m = viewProjection;
    for (size_t i = from; i < to; ++i) {
        const StreamVertex& p = incoming[i];
        const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + p.w * m[15];
        if (!(w > kNearestW))
            return Area{0.0f, 0.0f, 0.0f, 0.0f, true};
        const float x = (p.x * m[0] + p.y * m[4] + p.z * m[8] + p.w * m[12]) / w;
        const float y = (p.x * m[1] + p.y * m[5] + p.z * m[9] + p.w * m[13]) / w;
        if (i == from) {
            area = Area{x, y, x, y, false};
        } else {
            area.left = std::min(area.left, x);
            area.right = std::max(area.right, x);
            area.bottom = std::min(area.bottom, y);
            area.top = std::max(area.top, y);
        }
    }
    area.left -= marginX;
    area.right += marginX;
    area.bottom -= marginY;
    area.top += marginY;
    return area;
}

// The last run of the state and family that no draw of a later run overlaps
// in; else a new run at the end.
DrawBatcher::Gathered& DrawBatcher::runFor(const DrawState& state, PrimitiveFamily family, const Area& area)
{
    const size_t stop = gatheredCount > kRunsLookedBack ? gatheredCount - kRunsLookedBack : 0;
    for (size_t i = gatheredCount; i > stop; --i) {
        Gathered& run = gathered[i - 1];
        if (run.state == state && run.family == family) {
            run.area.include(area);
            run.drawAreas.push_back(area);
            return run;
        }
        if (run.overlaps(area))
            break;
    }
    if (gatheredCount == gathered.size())
        gathered.emplace_back();
    Gathered& run = gathered[gatheredCount++];
    run.state = state;
    run.family = family;
    run.area = area;
    run.drawAreas.assign(1, area);
    run.vertices.clear();
    return run;
}

void DrawBatcher::add(const DrawState& state, PrimitiveKind kind, const RenderVertex* in, int count,
                      const float world[16], uint32_t factor, int layer)
{
    incoming.clear();
    auto put = [&](int index) { append(in[index], world, factor, float(layer)); };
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
    if (incoming.empty())
        return;
    const Area area = areaOf(0, incoming.size());
    if (area.liesOffScreen())
        return;
    Gathered& run = runFor(state, familyOf(kind), area);
    run.vertices.insert(run.vertices.end(), incoming.begin(), incoming.end());
    bAssembled = false;
}

void DrawBatcher::assemble()
{
    if (bAssembled)
        return;
    vertices.clear();
    drawRuns.clear();
    for (size_t i = 0; i < gatheredCount; ++i) {
        const Gathered& run = gathered[i];
        drawRuns.push_back(DrawRun{run.state, run.family, int(vertices.size()), int(run.vertices.size())});
        vertices.insert(vertices.end(), run.vertices.begin(), run.vertices.end());
    }
    bAssembled = true;
}

const std::vector<StreamVertex>& DrawBatcher::stream()
{
    assemble();
    return vertices;
}

const std::vector<DrawRun>& DrawBatcher::runs()
{
    assemble();
    return drawRuns;
}

void DrawBatcher::clear()
{
    gatheredCount = 0;
    vertices.clear();
    drawRuns.clear();
    bAssembled = true;
}
