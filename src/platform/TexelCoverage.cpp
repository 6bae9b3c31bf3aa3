#include "platform/TexelCoverage.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Beyond this many texel rows or columns a quad is drawn as it is: a quad
// that repeats its texture many times over gains little and costs a long look.
constexpr float kLongestLook = 4096.0f;
// Texture coordinates this close count as equal, corners this close (beside
// the quad's size) as a parallelogram.
constexpr float kSameCoordinate = 1e-6f;
constexpr float kParallelogramTolerance = 1e-5f;

int wrap(int value, int size)
{
    int wrapped = value % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

// Bits from..to (inclusive, 0..63) of a word.
uint64_t bitsBetween(int from, int to)
{
    const uint64_t upTo = to == 63 ? ~uint64_t(0) : (uint64_t(1) << (to + 1)) - 1;
    return upTo & ~((uint64_t(1) << from) - 1);
}

// How one of the quad's two parameters runs over the texture: along u or v,
// from one coordinate at 0 to another at 1.
struct AxisRun {
    bool bAlongU;
    float from, to;
};

bool runOf(const RenderVertex& origin, const RenderVertex& end, AxisRun& run)
{
    if (std::fabs(end.v - origin.v) <= kSameCoordinate && std::fabs(end.u - origin.u) > kSameCoordinate) {
        run = AxisRun{true, origin.u, end.u};
        return true;
    }
    if (std::fabs(end.u - origin.u) <= kSameCoordinate && std::fabs(end.v - origin.v) > kSameCoordinate) {
        run = AxisRun{false, origin.v, end.v};
        return true;
    }
    return false;
}

bool isParallelogram(const RenderVertex& o, const RenderVertex& a, const RenderVertex& b, const RenderVertex& d)
{
    const float size = std::fabs(a.x - o.x) + std::fabs(a.y - o.y) + std::fabs(a.z - o.z) + std::fabs(b.x - o.x) +
                       std::fabs(b.y - o.y) + std::fabs(b.z - o.z);
    auto near = [](float corner, float o_, float a_, float b_, float within) {
        return std::fabs(corner - (a_ + b_ - o_)) <= within;
    };
    const float tolerance = kParallelogramTolerance * size;
    return near(d.x, o.x, a.x, b.x, tolerance) && near(d.y, o.y, a.y, b.y, tolerance) &&
           near(d.z, o.z, a.z, b.z, tolerance) && near(d.u, o.u, a.u, b.u, kSameCoordinate) &&
           near(d.v, o.v, a.v, b.v, kSameCoordinate);
}

// a to b as x runs 0 to 1: exactly a at 0 and b at 1, and exactly a for any
// x when both are equal, so that the points on one edge of an upright quad
// share their coordinate to the bit and the bands' edges meet without gaps.
float lerp(float a, float b, float x)
{
    return a == b ? a : (1.0f - x) * a + x * b;
}

// The point at (s, t) of the quad whose corners lie at (0, 0), (1, 0),
// (0, 1) and (1, 1).
RenderVertex pointAt(const RenderVertex corners[4], float s, float t)
{
    RenderVertex out = corners[0];
    auto at = [&](float RenderVertex::*field) {
        return lerp(lerp(corners[0].*field, corners[1].*field, s), lerp(corners[2].*field, corners[3].*field, s), t);
    };
    out.x = at(&RenderVertex::x);
    out.y = at(&RenderVertex::y);
    out.z = at(&RenderVertex::z);
    out.u = at(&RenderVertex::u);
    out.v = at(&RenderVertex::v);
    return out;
}

// Where along the run (0 at its start, 1 at its end) the texture coordinate
// of texel units texel (of an axis size texels long) lies, held to 0..1.
float paramAt(const AxisRun& run, int size, float texel)
{
    // The quad's own edges come back exactly.
    const float atLow = run.from < run.to ? 0.0f : 1.0f;
    if (texel <= std::min(run.from, run.to) * float(size))
        return atLow;
    if (texel >= std::max(run.from, run.to) * float(size))
        return 1.0f - atLow;
    return std::clamp((texel / float(size) - run.from) / (run.to - run.from), 0.0f, 1.0f);
}

// A band of the quad, in texel units.
struct Band {
    float uFrom, uTo;
    float vFrom, vTo;
};

}  // namespace

TexelCoverage::TexelCoverage(int width, int height)
    : width(std::max(width, 1)), height(std::max(height, 1)), wordsPerRow((this->width + 63) / 64),
      visible(size_t(wordsPerRow) * size_t(this->height), ~uint64_t(0))
{
}

void TexelCoverage::upload(int x, int y, int uploadWidth, int uploadHeight, const uint32_t* pixels, int pitch)
{
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + uploadWidth, width), bottom = std::min(y + uploadHeight, height);
    for (int row = top; row < bottom; ++row) {
        const uint32_t* line = pixels + size_t(row - y) * size_t(pitch) + size_t(left - x);
        uint64_t* bits = &visible[size_t(row) * size_t(wordsPerRow)];
        for (int column = left; column < right; ++column) {
            const uint64_t bit = uint64_t(1) << (column % 64);
            if (line[column - left] >> 24)
                bits[column / 64] |= bit;
            else
                bits[column / 64] &= ~bit;
        }
    }
}

void TexelCoverage::Extent::include(int from, int to)
{
    first = bAny ? std::min(first, from) : from;
    last = bAny ? std::max(last, to) : to;
    bAny = true;
}

// The first visible texel of the row among columns from..to (within the
// texture), or -1.
int TexelCoverage::firstVisible(int row, int from, int to) const
{
    const uint64_t* bits = &visible[size_t(row) * size_t(wordsPerRow)];
    for (int word = from / 64; word <= to / 64; ++word) {
        const int low = word == from / 64 ? from % 64 : 0, high = word == to / 64 ? to % 64 : 63;
        if (const uint64_t found = bits[word] & bitsBetween(low, high))
            return word * 64 + std::countr_zero(found);
    }
    return -1;
}

int TexelCoverage::lastVisible(int row, int from, int to) const
{
    const uint64_t* bits = &visible[size_t(row) * size_t(wordsPerRow)];
    for (int word = to / 64; word >= from / 64; --word) {
        const int low = word == from / 64 ? from % 64 : 0, high = word == to / 64 ? to % 64 : 63;
        if (const uint64_t found = bits[word] & bitsBetween(low, high))
            return word * 64 + 63 - std::countl_zero(found);
    }
    return -1;
}

// Adds the visible texels of row (not wrapped) among columns left..right (not
// wrapped: the texture repeats) to extent.
void TexelCoverage::addVisibleInRow(int row, int left, int right, Extent& extent) const
{
    const int wrappedRow = wrap(row, height);
    for (int column = left; column <= right;) {
        const int wrapped = wrap(column, width);
        const int end = std::min(right, column + (width - 1 - wrapped));
        const int first = firstVisible(wrappedRow, wrapped, wrapped + (end - column));
        if (first >= 0)
            extent.include(column + (first - wrapped),
                           column + (lastVisible(wrappedRow, wrapped, wrapped + (end - column)) - wrapped));
        column = end + 1;
    }
}

TexelCoverage::Trim TexelCoverage::trimQuad(PrimitiveKind kind, const RenderVertex* vertices, int count,
                                            std::vector<RenderVertex>& triangles) const
{
    triangles.clear();
    if (count != 4 || (kind != PrimitiveKind::TriangleStrip && kind != PrimitiveKind::TriangleFan))
        return Trim::Unchanged;
    // The corners at (s, t) = (0, 0), (1, 0), (0, 1), (1, 1).
    const bool bStrip = kind == PrimitiveKind::TriangleStrip;
    const RenderVertex corners[4] = {vertices[0], vertices[1], vertices[bStrip ? 2 : 3], vertices[bStrip ? 3 : 2]};
    AxisRun sRun, tRun;
    if (!isParallelogram(corners[0], corners[1], corners[2], corners[3]) || !runOf(corners[0], corners[1], sRun) ||
        !runOf(corners[0], corners[2], tRun) || sRun.bAlongU == tRun.bAlongU)
        return Trim::Unchanged;
    const AxisRun& uRun = sRun.bAlongU ? sRun : tRun;
    const AxisRun& vRun = sRun.bAlongU ? tRun : sRun;
    const float uFirst = std::min(uRun.from, uRun.to) * float(width);
    const float uLast = std::max(uRun.from, uRun.to) * float(width);
    const float vFirst = std::min(vRun.from, vRun.to) * float(height);
    const float vLast = std::max(vRun.from, vRun.to) * float(height);
    if (!(uLast - uFirst < kLongestLook) || !(vLast - vFirst < kLongestLook))
        return Trim::Unchanged;

    // A pixel at texel coordinate c reads the texels at c - 1/2 and c + 1/2
    // when filtered, the one at c when not: its band's rows and the row next
    // to each side, and within them a texel of margin around the visible ones.
    const int left = int(std::floor(uFirst)) - 1, right = int(std::floor(uLast)) + 1;
    const int top = int(std::floor(vFirst)) - 1, bottom = int(std::floor(vLast)) + 1;
    std::vector<Band> bands;
    for (int bandTop = int(std::floor(vFirst / float(kBandRows))) * kBandRows; float(bandTop) < vLast;
         bandTop += kBandRows) {
        const Band rows{0, 0, std::max(vFirst, float(bandTop)), std::min(vLast, float(bandTop + kBandRows))};
        if (rows.vFrom >= rows.vTo)
            continue;
        Extent extent;
        for (int row = std::max(top, bandTop - 1); row <= std::min(bottom, bandTop + kBandRows); ++row)
            addVisibleInRow(row, left, right, extent);
        const Band band{std::max(uFirst, float(extent.first) - 1.0f), std::min(uLast, float(extent.last) + 2.0f),
                        rows.vFrom, rows.vTo};
        if (!extent.bAny || band.uFrom >= band.uTo)
            continue;
        // Rows as wide as those before them go on the same band.
        if (!bands.empty() && bands.back().uFrom == band.uFrom && bands.back().uTo == band.uTo &&
            bands.back().vTo == band.vFrom)
            bands.back().vTo = band.vTo;
        else
            bands.push_back(band);
    }
    if (bands.empty())
        return Trim::Nothing;
    if (bands.size() == 1 && bands[0].uFrom == uFirst && bands[0].uTo == uLast && bands[0].vFrom == vFirst &&
        bands[0].vTo == vLast)
        return Trim::Unchanged;

    for (const Band& band : bands) {
        const float u0 = paramAt(uRun, width, band.uFrom), u1 = paramAt(uRun, width, band.uTo);
        const float v0 = paramAt(vRun, height, band.vFrom), v1 = paramAt(vRun, height, band.vTo);
        const float s0 = sRun.bAlongU ? u0 : v0, s1 = sRun.bAlongU ? u1 : v1;
        const float t0 = sRun.bAlongU ? v0 : u0, t1 = sRun.bAlongU ? v1 : u1;
        const RenderVertex p00 = pointAt(corners, s0, t0), p10 = pointAt(corners, s1, t0);
        const RenderVertex p01 = pointAt(corners, s0, t1), p11 = pointAt(corners, s1, t1);
        triangles.insert(triangles.end(), {p00, p10, p01, p10, p11, p01});
    }
    return Trim::Trimmed;
}
