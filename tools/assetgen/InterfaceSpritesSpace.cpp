// The ships, the backgrounds and the bodies of space. Backgrounds are opaque
// JPEG pictures that tile where the game repeats them; the bodies are lit
// from the upper left like everything else.
#include "DrawRandom.h"
#include "FlatMesh.h"
#include "InterfaceSprites.h"
#include "Paint.h"
#include "ValueNoise.h"
#include "WorldOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Pins v to the range [0, 1], so a mix weight or alpha that overshoots, such as 1.3, becomes 1.
double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double v)
{
    // Works with the edges in either order: with edge0 greater than edge1 the divisor is negative
    // and the curve falls instead of rising, so smoothstep(0.06, 0.0, 0.03) gives t = 0.5.
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    // The cubic 3t² − 2t³ eases in and out with zero slope at both ends; t = 0.25 gives 0.15625.
    return t * t * (3 - 2 * t);
}

// --- stars ----------------------------------------------------------------------------------

// Draws fn at (x, y) and again shifted by the sheet's size wherever the
// drawing could cross an edge, so that the picture tiles.
void wrapped(double x, double y, double reach, double width, double height, const std::function<void(double, double)>& fn)
{
    // Tries the sheet's copy and its eight neighbours. For example, a star at x = 2 with reach 8
    // on a 512-wide sheet is drawn at 2 and again at 514. The copy at −510 is skipped.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const double px = x + dx * width;
            const double py = y + dy * height;
            // Skips a copy whose reach square lies wholly off the sheet. A copy that only touches
            // an edge is kept, so the part cut off at one side reappears at the other.
            if (px + reach < 0 || px - reach > width || py + reach < 0 || py - reach > height)
                continue;
            fn(px, py);
        }
    }
}

// Uses exactly one draw from random. If that draw is spread over 0 to 1, about 15% of results are
// warm, 20% are blue and the rest are white.
Rgba starColor(DrawRandom& random)
{
    const double hue = random.uniform();
    if (hue < 0.15)
        return {1, 0.85, 0.6, 1};
    if (hue < 0.35)
        return {0.7, 0.82, 1, 1};
    return {1, 1, 1, 1};
}

// --- a tumbling rock ------------------------------------------------------------------------

// Smooth 3D noise of our own (the rock is not tiled, so no period).
double lattice3(int x, int y, int z, uint32_t seed)
{
    // Hashes the lattice point and the seed into a value from 0 to 1. The same inputs always give
    // the same value, so a rock with a given seed looks the same on every run.
    uint32_t h = seed * 0x27D4EB2Du;
    h ^= uint32_t(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= uint32_t(y) * 0x9E3779B1u;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h ^= uint32_t(z) * 0x165667B1u;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= h >> 16;
    // Only the low 24 bits are kept, so the division is exact in a double and the result lies in
    // [0, 1].
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Value noise: a trilinear blend of the eight lattice values around the point. Each fraction is
// eased by the smoothstep cubic, so the slope stays continuous across cell faces. The result stays
// within [0, 1].
double noise3(double x, double y, double z, uint32_t seed)
{
    // Uses floor rather than truncation, so negative coordinates fall into the cell below: −0.3
    // gives x0 = −1 and a fraction of 0.7.
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const int z0 = int(std::floor(z));
    const auto fade = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = fade(x - x0);
    const double ty = fade(y - y0);
    const double tz = fade(z - z0);
    double corners[2][2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k)
                corners[i][j][k] = lattice3(x0 + i, y0 + j, z0 + k, seed);
    const auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    // Collapses the cube along x first (four edges), then along y, then along z.
    const double x00 = lerp(corners[0][0][0], corners[1][0][0], tx);
    const double x10 = lerp(corners[0][1][0], corners[1][1][0], tx);
    const double x01 = lerp(corners[0][0][1], corners[1][0][1], tx);
    const double x11 = lerp(corners[0][1][1], corners[1][1][1], tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

// Sums octaves, each at twice the frequency and half the weight of the one before and each with
// its own seed. It then divides by the total weight so the result stays in [0, 1]. With 3 octaves
// the weights are 1, 0.5 and 0.25, for a total of 1.75.
double fractal3(double x, double y, double z, uint32_t seed, int octaves)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int k = 0; k < octaves; ++k) {
        sum += noise3(x, y, z, seed + uint32_t(k)) * weight;
        total += weight;
        weight *= 0.5;
        x *= 2;
        y *= 2;
        z *= 2;
    }
    return sum / total;
}

// One rock's look. seed drives all its noise, the grain mixes dark into light, bLava adds glowing
// cracks, and lumpiness scales the radius noise.
struct RockStyle {
    uint32_t seed;
    Rgba light;
    Rgba dark;
    bool bLava;
    // Also sets the bounding sphere, 1 + lumpiness, that renderRock marches through.
    double lumpiness;
};

// The rock's surface: its radius in each direction (a unit vector).
double rockRadius(const FlatMesh::Vec3& d, const RockStyle& style)
{
    // The noise is recentred to ±0.5, so before craters the radius lies within 1 ± lumpiness/2.
    // Directions are scaled by 1.6 and shifted by 5 before sampling.
    double r = 1 + style.lumpiness * (fractal3(d.x * 1.6 + 5, d.y * 1.6 + 5, d.z * 1.6 + 5, style.seed, 3) - 0.5);
    // A few craters: bowls with a raised rim.
    static const double craters[6][4] = {{0.6, 0.5, 0.62, 0.35},   {-0.7, 0.2, 0.68, 0.28}, {0.1, -0.8, 0.59, 0.3},
                                         {-0.3, 0.6, -0.74, 0.25}, {0.5, -0.3, -0.8, 0.32}, {-0.5, -0.6, -0.6, 0.22}};
    // Each crater row holds an axis (not unit length, hence the division) and an angular radius in
    // radians. angle is the angle to the axis in units of that radius. Below 1 the floor sinks by
    // up to 0.08 along a parabola. From 1 to 1.4 a half sine raises a rim of up to 0.03, peaking
    // at angle 1.2. Overlapping craters add up.
    for (const auto& c : craters) {
        const double length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        const double cosine = (d.x * c[0] + d.y * c[1] + d.z * c[2]) / length;
        // Rounding can push cosine just past ±1, where acos would return NaN.
        const double angle = std::acos(std::clamp(cosine, -1.0, 1.0)) / c[3];
        if (angle < 1)
            r -= 0.08 * (1 - angle * angle);
        else if (angle < 1.4)
            r += 0.03 * std::sin((angle - 1) / 0.4 * M_PI);
    }
    return r;
}

// The rock's shape and surface sampled once over longitude and latitude,
// then read bilinearly: far cheaper than noise at every step of every ray.
class RockTables {
public:
    // Samples all three tables at the centre of each cell of the 256 × 128 longitude–latitude
    // grid, 32768 directions in all. Grain and vein use different seed offsets, so their patterns
    // are independent.
    explicit RockTables(const RockStyle& style)
    {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const FlatMesh::Vec3 d = direction(column, row);
                // Tables are row-major (row * kColumns + column), with row 0 at the north pole,
                // where z is near +1.
                radius[size_t(row * kColumns + column)] = rockRadius(d, style);
                grain[size_t(row * kColumns + column)] =
                    fractal3(d.x * 4 + 11, d.y * 4 + 11, d.z * 4 + 11, style.seed + 7, 3);
                vein[size_t(row * kColumns + column)] =
                    fractal3(d.x * 2.5 + 3, d.y * 2.5 + 3, d.z * 2.5 + 3, style.seed + 9, 3);
            }
        }
    }

    // Each table at the direction of the unit vector d.
    double radiusAt(const FlatMesh::Vec3& d) const { return read(radius, d); }
    double grainAt(const FlatMesh::Vec3& d) const { return read(grain, d); }
    double veinAt(const FlatMesh::Vec3& d) const { return read(vein, d); }

private:
    // Each cell spans 360/256 ≈ 1.41° of longitude and 180/128 ≈ 1.41° of latitude, so cells are
    // square in angle.
    static constexpr int kColumns = 256;
    static constexpr int kRows = 128;

    // Cell centres: column 0 lies at longitude −π + π/256 and row 0 at latitude π/2 − π/256. The z
    // axis is the pole.
    static FlatMesh::Vec3 direction(int column, int row)
    {
        const double longitude = (column + 0.5) / kColumns * 2 * M_PI - M_PI;
        const double latitude = M_PI / 2 - (row + 0.5) / kRows * M_PI;
        return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                std::sin(latitude)};
    }

    static double read(const std::vector<double>& table, const FlatMesh::Vec3& d)
    {
        // Inverts direction(): atan2 gives a longitude in [−π, π], mapped so that cell centres
        // fall on whole numbers, hence the − 0.5. fx ranges from −0.5 to kColumns − 0.5, and at()
        // wraps those ends across the seam.
        const double fx = (std::atan2(d.y, d.x) + M_PI) / (2 * M_PI) * kColumns - 0.5;
        // Latitude cannot wrap, so fy is clamped. The upper limit of 126.999 keeps y0 + 1 within
        // the last row, 127.
        const double fy = std::clamp((M_PI / 2 - std::asin(std::clamp(d.z, -1.0, 1.0))) / M_PI * kRows - 0.5, 0.0,
                                     kRows - 1.001);
        const int x0 = int(std::floor(fx));
        // After the clamp fy is never negative, so truncation equals floor here, unlike for fx.
        const int y0 = int(fy);
        const double tx = fx - x0;
        const double ty = fy - y0;
        // ((x % k) + k) % k maps −1 to 255 and 256 to 0, because C++'s % keeps the sign of the
        // dividend.
        const auto at = [&](int x, int y) { return table[size_t(y * kColumns + ((x % kColumns) + kColumns) % kColumns)]; };
        const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return top + (bottom - top) * ty;
    }

    // Allocated at full size up front, so the constructor can write by index.
    std::vector<double> radius = std::vector<double>(size_t(kColumns * kRows));
    std::vector<double> grain = std::vector<double>(size_t(kColumns * kRows));
    std::vector<double> vein = std::vector<double>(size_t(kColumns * kRows));
};

// Renders the rock turned by rotation into a square of side pixels at (left, top).
void renderRock(SpriteSheet& sheet, int left, int top, int side, double radius, const FlatMesh::Rotation& rotation,
                const RockStyle& style, const RockTables& tables)
{
    // The inverse of a rotation is its transpose: view space back to the rock's.
    const FlatMesh::Rotation inverse = {rotation[0], rotation[3], rotation[6], rotation[1], rotation[4],
                                        rotation[7], rotation[2], rotation[5], rotation[8]};
    // Used as the bounding sphere's radius. The radius noise alone stays within ±lumpiness/2 of 1.
    const double reach = 1 + style.lumpiness;
    // Normalises a view-space point to a direction and turns it back into the rock's own frame, so
    // the table lookups move with the rock.
    const auto toRock = [&](const FlatMesh::Vec3& p) {
        const double length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        return FlatMesh::turn(inverse, {p.x / length, p.y / length, p.z / length});
    };
    // Radial signed distance: negative inside the surface, positive outside. The centre counts as
    // inside, which keeps toRock from dividing by zero.
    const auto inside = [&](const FlatMesh::Vec3& p) {
        const double length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length < 1e-9)
            return -1.0;
        return length - tables.radiusAt(toRock(p));
    };
    // View space has y up and z towards the viewer, because the sample's pixel row is negated
    // below.
    const FlatMesh::Vec3 light = {-0.5, 0.55, 0.67};
    Paint::shadePixels(sheet, left, top, side, side, [&](double px, double py) {
        // Four samples per pixel keep the silhouette smooth.
        Rgba sum{0, 0, 0, 0};
        for (int s = 0; s < 4; ++s) {
            // s = 0..3 gives offsets (−¼, −¼), (+¼, −¼), (−¼, +¼) and (+¼, +¼) around the pixel.
            // Coordinates are centred on the square and divided by radius, so radius pixels make
            // one rock unit.
            const double x = (px - 0.25 + 0.5 * (s % 2) - side / 2.0) / radius;
            const double y = -(py - 0.25 + 0.5 * (s / 2) - side / 2.0) / radius;
            // A sample outside the bounding circle cannot hit anything and only lowers the pixel's
            // coverage.
            if (x * x + y * y > reach * reach)
                continue;
            // March from the front of the bounding sphere to the first point
            // inside, then refine.
            const double front = std::sqrt(reach * reach - x * x - y * y);
            // The march covers the whole chord from z = front to z = −front in 24 equal steps.
            // zFront keeps the last z that was found outside.
            double zFront = front;
            double zHit = 0;
            bool bHit = false;
            const int steps = 24;
            for (int k = 0; k <= steps; ++k) {
                const double z = front - 2 * front * k / steps;
                if (inside({x, y, z}) <= 0) {
                    double outsideZ = zFront;
                    double insideZ = z;
                    // Six halvings of the bracket between the last outside and first inside z
                    // shrink it 64-fold: a step of 0.1 becomes about 0.0016.
                    for (int refine = 0; refine < 6; ++refine) {
                        const double mid = (outsideZ + insideZ) / 2;
                        (inside({x, y, mid}) <= 0 ? insideZ : outsideZ) = mid;
                    }
                    // insideZ is kept, so the hit point lies just within the surface.
                    zHit = insideZ;
                    bHit = true;
                    break;
                }
                zFront = z;
            }
            if (!bHit)
                continue;
            // Central differences of inside() give its gradient, which points outwards. e = 0.01
            // rock units is about a fifth of a pixel at radius 22.
            const double e = 0.01;
            FlatMesh::Vec3 n = {inside({x + e, y, zHit}) - inside({x - e, y, zHit}),
                                inside({x, y + e, zHit}) - inside({x, y - e, zHit}),
                                inside({x, y, zHit + e}) - inside({x, y, zHit - e})};
            const double nl = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            n = {n.x / nl, n.y / nl, n.z / nl};
            const double lambert = std::max(0.0, n.x * light.x + n.y * light.y + n.z * light.z);
            const FlatMesh::Vec3 surface = toRock({x, y, zHit});
            // The grain is stretched by 1.3 and lowered by 0.15 for more contrast. 0.5 still mixes
            // at 0.5, but values above about 0.88 are fully light and below about 0.12 fully dark.
            Rgba c = Paint::mix(style.dark, style.light, clamp01(tables.grainAt(surface) * 1.3 - 0.15));
            // Shade runs from 0.25 on faces turned away from the light to 1.15 on faces that face
            // it squarely.
            const double shade = 0.25 + 0.9 * lambert;
            c = {c.r * shade, c.g * shade, c.b * shade, 1};
            if (style.bLava) {
                // Cracks follow the 0.5 level of the vein noise. A distance of 0 gives crack 1,
                // 0.03 gives 0.5, and 0.06 or more gives 0. Squaring crack for the inner mix keeps
                // the crack's edges near the first colour and its middle near the second.
                const double crack = smoothstep(0.06, 0.0, std::abs(tables.veinAt(surface) - 0.5));
                c = Paint::mix(c, Paint::mix(Paint::argb(0xFFFF4000), Paint::argb(0xFFFFE060), crack * crack), crack);
            }
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            // Counts hits. Misses add nothing to any channel.
            sum.a += 1;
        }
        if (sum.a == 0)
            return Rgba{0, 0, 0, 0};
        // The colour is the mean over hits only, so edge pixels keep the rock's colour. Alpha is
        // the coverage: 2 hits of 4 give 0.5.
        return Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4};
    });
}

// One turn of the rock in count frames of side pixels, the last frame equal
// to the first: the game plays frames 0 to count - 2 in a loop.
void tumblingRock(SpriteSheet& sheet, const RockStyle& style)
{
    const int side = 64;
    const int count = 48;
    // Returns the index of the first of count frames, which are then addressed as first + k.
    const int first = sheet.addFrameGrid(side, side, count);
    // Built once and shared by all 48 frames.
    const RockTables tables(style);
    for (int k = 0; k < count; ++k) {
        // Dividing by count − 1 makes frame 47 a full turn, the same picture as frame 0.
        const double angle = 2 * M_PI * k / (count - 1);
        // A slanted axis, so the rock tumbles rather than spins.
        const FlatMesh::Rotation rotation =
            FlatMesh::multiply(FlatMesh::aboutX(0.6), FlatMesh::multiply(FlatMesh::aboutY(angle), FlatMesh::aboutX(-0.6)));
        const SpriteSheet::Frame& f = sheet.frames()[size_t(first + k)];
        // A radius of 22 times a reach of up to 1.45 is about 32 pixels, half the 64-pixel side.
        // The extra turn about z tilts the whole tumble in the picture.
        renderRock(sheet, f.left, f.top, side, 22, FlatMesh::multiply(FlatMesh::aboutZ(0.4), rotation), style, tables);
    }
}

// --- the ship -----------------------------------------------------------------------------------

const Rgba kHull = {0.92, 0.94, 1.0, 1};
const Rgba kTrim = {0.22, 0.48, 1.0, 1};
const Rgba kMetal = {0.42, 0.45, 0.55, 1};
const Rgba kGlass = {0.35, 0.9, 1.0, 1};
const Rgba kAccent = {1.0, 0.25, 0.22, 1};

// The player's fighter: nose along +y, about 1.8 units long and 1.9 wide.
FlatMesh shipModel()
{
    // Every vertex has x ≥ 0. The faces are given through addMirroredFace, except the tail fin,
    // which lies in the x = 0 plane and is added once with addFace.
    FlatMesh m;
    // z is height above the hull: the ridge is at +0.2 and the keel at −0.14.
    const int nose = m.addVertex(0, 1.0, 0.02);
    const int sideFront = m.addVertex(0.16, 0.45, 0);
    const int sideRear = m.addVertex(0.22, -0.6, 0);
    const int ridgeFront = m.addVertex(0, 0.45, 0.2);
    const int ridgeRear = m.addVertex(0, -0.6, 0.2);
    const int keelFront = m.addVertex(0, 0.45, -0.14);
    const int keelRear = m.addVertex(0, -0.6, -0.14);
    const int stern = m.addVertex(0, -0.78, 0.04);
    m.addMirroredFace({nose, sideFront, ridgeFront}, kHull);
    m.addMirroredFace({ridgeFront, sideFront, sideRear, ridgeRear}, kHull);
    m.addMirroredFace({ridgeRear, sideRear, stern}, kMetal);
    m.addMirroredFace({nose, sideFront, keelFront}, kMetal);
    m.addMirroredFace({keelFront, sideFront, sideRear, keelRear}, kMetal);
    m.addMirroredFace({keelRear, sideRear, stern}, kMetal);

    // Wings with a raised spar and a blue trailing edge, red fins at the tips.
    const int rootFront = m.addVertex(0.15, 0.2, 0);
    // Wing tips at x = 0.92 and fins reaching 0.95 give the width of about 1.9. Nose y = 1.0 and
    // tail y = −0.8 give the length of 1.8.
    const int tipFront = m.addVertex(0.92, -0.42, -0.01);
    const int tipRear = m.addVertex(0.92, -0.62, -0.01);
    const int rootRear = m.addVertex(0.22, -0.55, 0);
    const int spar = m.addVertex(0.45, -0.25, 0.07);
    m.addMirroredFace({rootFront, spar, rootRear}, kHull);
    m.addMirroredFace({rootFront, tipFront, spar}, kHull);
    m.addMirroredFace({spar, tipFront, tipRear, rootRear}, kTrim);
    const int finFront = m.addVertex(0.93, -0.36, 0);
    const int finTop = m.addVertex(0.95, -0.6, 0.22);
    const int finRear = m.addVertex(0.93, -0.64, 0);
    m.addMirroredFace({finFront, finTop, finRear}, kAccent);

    // Engine pods along the body.
    const int podFront = m.addVertex(0.22, -0.18, 0.1);
    const int podOuterFront = m.addVertex(0.36, -0.24, 0.06);
    const int podOuterRear = m.addVertex(0.36, -0.74, 0.06);
    const int podRear = m.addVertex(0.22, -0.74, 0.12);
    const int podOuterLow = m.addVertex(0.36, -0.74, -0.07);
    const int podOuterFrontLow = m.addVertex(0.36, -0.24, -0.07);
    const int podRearLow = m.addVertex(0.22, -0.74, -0.07);
    m.addMirroredFace({podFront, podOuterFront, podOuterRear, podRear}, kMetal);
    m.addMirroredFace({podOuterFront, podOuterRear, podOuterLow, podOuterFrontLow}, kTrim);
    // The dark rear cap of each pod spans x 0.22 to 0.36 at y = −0.74. drawShip centres its glow
    // between them, at x = ±0.29.
    m.addMirroredFace({podRear, podOuterRear, podOuterLow, podRearLow}, {0.2, 0.2, 0.25, 1});

    // The cockpit canopy and the tail fin.
    const int canopyFront = m.addVertex(0, 0.72, 0.12);
    const int canopySide = m.addVertex(0.09, 0.48, 0.17);
    const int canopyTop = m.addVertex(0, 0.22, 0.27);
    m.addMirroredFace({canopyFront, canopySide, canopyTop}, kGlass);
    const int tailRoot = m.addVertex(0, -0.3, 0.2);
    const int tailTop = m.addVertex(0, -0.8, 0.46);
    const int tailRear = m.addVertex(0, -0.8, 0.18);
    m.addFace({tailRoot, tailTop, tailRear}, kTrim);
    return m;
}

// The ship with its engines' glow, turned by rotation, centred in a frame.
void drawShip(cairo_t* cr, const FlatMesh& ship, const FlatMesh::Rotation& rotation, double x, double y, double scale)
{
    // The nozzles glow when the viewer can see the ship's rear.
    const FlatMesh::Vec3 rear = FlatMesh::turn(rotation, {0, -1, 0});
    // rear is the ship's −y axis after turning, with z towards the viewer. Seen nose-on, rear.z =
    // −1 and no glow is drawn. The glow shows until the rear points about 0.3 away.
    const bool bNozzlesShow = rear.z > -0.3;
    // The wide glow is drawn before the hull, so the hull covers it where they overlap. The small
    // hot cores drawn afterwards stay on top. Screen y grows downwards, hence y − p.y × scale.
    const auto nozzleGlow = [&](double gx) {
        const FlatMesh::Vec3 p = FlatMesh::turn(rotation, {gx, -0.78, 0.02});
        Paint::softDisc(cr, x + p.x * scale, y - p.y * scale, scale * 0.2, {1, 0.7, 0.3, 0.9}, 0.3);
    };
    if (bNozzlesShow) {
        nozzleGlow(0.29);
        nozzleGlow(-0.29);
    }
    ship.draw(cr, rotation, x, y, scale, 1.0);
    if (bNozzlesShow) {
        const auto hot = [&](double gx) {
            const FlatMesh::Vec3 p = FlatMesh::turn(rotation, {gx, -0.76, 0.02});
            Paint::softDisc(cr, x + p.x * scale, y - p.y * scale, scale * 0.09, {1, 1, 0.8, 1}, 0.4);
        };
        hot(0.29);
        hot(-0.29);
    }
}

}  // namespace

namespace space {

void drawStarfield(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const double w = sheet.width();
    const double h = sheet.height();
    // One frame covering the whole sheet.
    sheet.addFrame(0, 0, int(w), int(h));
    // Faint nebulae that repeat with the picture.
    const ValueNoise nebula(71, 3);
    Paint::shadePixels(sheet, 0, 0, int(w), int(h), [&](double x, double y) {
        const double n = nebula.fractal(x / w * 3, y / h * 3, 4);
        // Samples the same noise at an offset, so the tint varies independently of the cloud.
        const double m = nebula.fractal(x / w * 3 + 1.5, y / h * 3 + 0.5, 3);
        const double cloud = smoothstep(0.45, 0.8, n);
        const double tint = smoothstep(0.4, 0.7, m);
        const Rgba deep = {0.01, 0.01, 0.04, 1};
        const Rgba blue = {0.10, 0.12, 0.32, 1};
        const Rgba violet = {0.22, 0.06, 0.26, 1};
        // Clouds reach at most 55% of the way from deep space to their tinted colour.
        return Paint::mix(deep, Paint::mix(blue, violet, tint), cloud * 0.55);
    });
    // The fixed seed makes the star layout the same on every run.
    DrawRandom random(73);
    for (int k = 0; k < 560; ++k) {
        const double x = random.uniform(0, w);
        const double y = random.uniform(0, h);
        // Raising the draw to the sixth power leaves most stars tiny. size exceeds 0.3 only when
        // the draw is above 0.3^(1/6) ≈ 0.818, for about 18% of stars, and only those get a halo.
        const double size = std::pow(random.uniform(), 6);
        const double brightness = 0.45 + 0.55 * random.uniform();
        const Rgba color = Paint::withAlpha(starColor(random), brightness);
        // Radius runs from 0.6 to 3.0 pixels.
        const double radius = 0.6 + 2.4 * size;
        // The reach of 4 × radius covers the halo, the largest disc drawn.
        wrapped(x, y, radius * 4, w, h, [&](double px, double py) {
            if (size > 0.3)
                Paint::softDisc(cr, px, py, radius * 4, Paint::withAlpha(color, 0.35 * brightness));
            Paint::softDisc(cr, px, py, radius, color, 0.4);
        });
    }
}

void drawStarfieldHyperspace(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const double w = sheet.width();
    const double h = sheet.height();
    sheet.addFrame(0, 0, int(w), int(h));
    cairo_set_source_rgb(cr, 0.01, 0.01, 0.05);
    // An opaque base, since the streaks fade to transparency.
    cairo_paint(cr);
    // Streaks of stars rushing past, straight down the screen.
    DrawRandom random(79);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 160; ++k) {
        const double x = random.uniform(0, w);
        const double y = random.uniform(0, h);
        // Draws are taken in a fixed order, colour included, so the layout repeats exactly with
        // seed 79.
        const double length = random.uniform(30, 160);
        const double width = random.uniform(0.6, 2.2);
        const Rgba color = Paint::mix(starColor(random), {0.6, 0.75, 1, 1}, 0.5);
        const double brightness = random.uniform(0.35, 1);
        // Uses the full length as reach, although the streak extends only half of it each way, so
        // every copy that can touch the sheet is kept.
        wrapped(x, y, length, w, h, [&](double px, double py) {
            // The gradient runs down the streak: transparent at the top, the colour at 80%, and
            // white at the lower end, so each streak has a bright head at the bottom.
            cairo_pattern_t* fade = cairo_pattern_create_linear(px, py - length / 2, px, py + length / 2);
            cairo_pattern_add_color_stop_rgba(fade, 0, color.r, color.g, color.b, 0);
            cairo_pattern_add_color_stop_rgba(fade, 0.8, color.r, color.g, color.b, brightness);
            cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, brightness);
            cairo_set_source(cr, fade);
            cairo_set_line_width(cr, width);
            cairo_new_path(cr);
            cairo_move_to(cr, px, py - length / 2);
            cairo_line_to(cr, px, py + length / 2);
            cairo_stroke(cr);
            // Each copy creates its own pattern, which is released once the stroke has used it.
            cairo_pattern_destroy(fade);
        });
    }
}

void drawGalaxy(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const double w = sheet.width();
    const double h = sheet.height();
    sheet.addFrame(0, 0, int(w), int(h));
    const ValueNoise dust(83, 8);
    const double cx = w / 2 - 20;
    const double cy = h / 2 + 10;
    Paint::shadePixels(sheet, 0, 0, int(w), int(h), [&](double x, double y) {
        // A tilted spiral: coordinates in the galaxy's own plane.
        const double dx = x - cx;
        // Multiplying dy by 1.7 squashes the galaxy vertically: a circle in its plane appears 1.7
        // times wider than tall.
        const double dy = (y - cy) * 1.7;
        const double turn = 0.35;
        const double gx = dx * std::cos(turn) - dy * std::sin(turn);
        const double gy = dx * std::sin(turn) + dy * std::cos(turn);
        // r is 1 at 430 pixels from the centre in the galaxy's plane.
        const double r = std::hypot(gx, gy) / 430;
        const double theta = std::atan2(gy, gx);
        // A logarithmic spiral: arms run where θ − 2.6 log r is constant. The factor 2 makes two
        // arms, and cubing the 0–1 value narrows them. The 0.02 keeps the log finite at the
        // centre.
        const double arms = std::pow(0.5 + 0.5 * std::cos(2 * (theta - std::log(r + 0.02) * 2.6)), 3);
        const double grain = dust.fractal(x / w * 8, y / h * 8, 4);
        const double disc = std::exp(-r * 1.7) * (0.2 + 1.0 * arms * (0.4 + 0.8 * grain));
        // The core falls to 1/e at r ≈ 0.129, about 56 pixels.
        const double core = std::exp(-r * r * 60);
        const double haze = 0.06 * smoothstep(0.5, 0.75, grain);
        const Rgba space = {0.01, 0.01, 0.035, 1};
        const Rgba armColor = Paint::mix({0.35, 0.5, 1, 1}, {0.9, 0.4, 0.8, 1}, smoothstep(0.55, 0.8, grain) * 0.6);
        Rgba c = Paint::mix(space, armColor, clamp01(disc * 1.1 + haze));
        c = Paint::mix(c, {1, 0.92, 0.7, 1}, clamp01(core * 1.2));
        return c;
    });
    DrawRandom random(89);
    for (int k = 0; k < 500; ++k) {
        const double size = std::pow(random.uniform(), 5);
        Paint::softDisc(cr, random.uniform(0, w), random.uniform(0, h), 0.7 + 1.8 * size,
                        Paint::withAlpha(starColor(random), random.uniform(0.3, 1)), 0.4);
    }
    // The places of the story's route (its points in the galaxy map's units).
    const double route[17][2] = {{312.5, 187.5}, {115.625, 150},  {331.25, 140},  {46.875, -42.5}, {21.875, 125},
                                 {146.875, -52.5}, {-31.25, -107.5}, {-312.5, 25},  {-168.75, 80},  {-34.375, 157.5},
                                 {-193.75, -20}, {34.375, 32.5},   {221.875, 45},  {256.25, -142.5}, {-12.5, -170},
                                 {-156.25, -207.5}, {-302.5, -156.8}};
    for (const auto& place : route) {
        // Route points are offsets from the sheet's centre with y up, hence h/2 − place[1].
        const double x = w / 2 + place[0];
        const double y = h / 2 - place[1];
        // A faint wide halo first, then a small bright dot over it.
        Paint::softDisc(cr, x, y, 9, {1, 0.9, 0.6, 0.35});
        Paint::softDisc(cr, x, y, 2.5, {1, 1, 0.9, 1}, 0.5);
    }
}

void drawBlackHole(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 128, 128);
    const int period = 10;
    const ValueNoise swirl(97, period);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double dx = x - 64;
        const double dy = y - 64;
        const double r = std::hypot(dx, dy);
        const double theta = std::atan2(dy, dx);
        // Noise wound into a spiral that closes on itself around the hole.
        const double u = (theta + M_PI) / (2 * M_PI) * period + std::log(std::max(r, 1.0)) * 2.5;
        const double streaks = swirl.fractal(u, r / 6, 3);
        // The disc rises from radius 22 to 27 and fades from 34 out to 64, the frame's half-side.
        const double disc = smoothstep(22, 27, r) * smoothstep(64, 34, r);
        // A thin Gaussian ring at radius 24.5 with a width of 1.8.
        const double ring = std::exp(-std::pow((r - 24.5) / 1.8, 2));
        const Rgba hot = Paint::mix(Paint::argb(0xFFFFA030), Paint::argb(0xFF9030FF), smoothstep(28, 50, r) * (0.6 + 0.4 * streaks));
        const double glow = disc * (0.1 + 1.6 * streaks * streaks);
        // Within radius 23 the pixel is opaque black, which hides the ring's inner tail.
        if (r < 23)
            return Rgba{0, 0, 0, 1};
        const Rgba c = Paint::mix(hot, {1, 0.95, 0.85, 1}, clamp01(ring));
        // The ring adds to the alpha on top of the disc's glow, and the sum is clamped to 1.
        return Paint::withAlpha(c, clamp01(glow + ring));
    });
}

void drawSun(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 128, 128);
    const ValueNoise granules(101, 16);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        // r is 1 at 60 pixels, leaving a 4-pixel margin in the 128 frame for the edge fade and the
        // halo.
        const double r = std::hypot(x - 64, y - 64) / 60;
        const double limb = std::sqrt(std::max(0.0, 1 - r * r));
        const double grain = granules.fractal(x / 8, y / 8, 3);
        // limb is 1 at the centre and 0 at the rim, so the disc warms towards its edge, with
        // granules shifting it by ±0.075.
        const Rgba c = Paint::mix(Paint::argb(0xFFFF7010), Paint::argb(0xFFFFF4C0), clamp01(limb * 1.1 - 0.1 + 0.15 * (grain - 0.5)));
        // Opaque up to r = 0.98, fading to nothing at 1.05.
        const double a = smoothstep(1.05, 0.98, r);
        // A Gaussian just outside the rim only; inside the disc it is zero.
        const double halo = std::exp(-std::pow((r - 1) * 8, 2)) * 0.5 * (r > 1 ? 1 : 0);
        return Paint::withAlpha(c, clamp01(a + halo));
    });
}

void drawSunCorona(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 256, 256);
    const int period = 24;
    const ValueNoise rays(103, period);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double dx = x - 128;
        const double dy = y - 128;
        const double r = std::hypot(dx, dy) / 128;
        // u spans exactly period per turn, so the rays tile around the seam.
        const double u = (std::atan2(dy, dx) + M_PI) / (2 * M_PI) * period;
        const double streak = rays.fractal(u, r * 0.8, 3);
        // Full strength out to r = 0.28, then decay by e^(−3.2(r − 0.28)), reaching zero by r = 1.
        // The square's corners, at r ≈ 1.41, stay empty.
        const double falloff = std::exp(-std::max(0.0, r - 0.28) * 3.2) * smoothstep(1.0, 0.8, r);
        // Cubing the streak noise leaves a few bright rays over a faint base of 0.25.
        const double a = clamp01(falloff * (0.25 + 2.2 * std::pow(streak, 3)));
        const Rgba c = Paint::mix(Paint::argb(0xFFFF5010), Paint::argb(0xFFFFE070), clamp01(1.3 - r * 1.6));
        return Paint::withAlpha(c, a);
    });
}

void drawEarth(SpriteSheet& sheet)
{
    const double w = sheet.width();
    const double h = sheet.height();
    const int frame = sheet.addFrame(0, 0, int(w), int(h));
    // The land as a mask in longitude and latitude, read back per pixel.
    const int mapWidth = 1440;
    const int mapHeight = 720;
    // An alpha-only mask at 4 pixels per degree. Only the fill's coverage matters, so the source
    // colour set below has no other effect.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mapWidth, mapHeight);
    cairo_t* mcr = cairo_create(mask);
    WorldOutline::addLand(mcr, mapWidth, mapHeight);
    cairo_set_source_rgba(mcr, 0, 0, 0, 1);
    cairo_fill(mcr);
    cairo_destroy(mcr);
    // Flushed before its bytes are read directly.
    cairo_surface_flush(mask);
    const uint8_t* maskData = cairo_image_surface_get_data(mask);
    const int maskStride = cairo_image_surface_get_stride(mask);
    // Read bilinearly, so the coasts stay smooth.
    const auto land = [&](double longitude, double latitude) {
        // Unlike the rock tables, longitude is clamped rather than wrapped, so points within half
        // a pixel of ±180° read the edge column.
        const double fx = std::clamp((longitude + 180) / 360 * mapWidth - 0.5, 0.0, mapWidth - 1.001);
        const double fy = std::clamp((90 - latitude) / 180 * mapHeight - 0.5, 0.0, mapHeight - 1.001);
        const int mx = int(fx);
        const int my = int(fy);
        // Rows can be longer than mapWidth bytes, so they are addressed by maskStride.
        const auto at = [&](int ax, int ay) { return maskData[ay * maskStride + ax] / 255.0; };
        const double top = at(mx, my) + (at(mx + 1, my) - at(mx, my)) * (fx - mx);
        const double bottom = at(mx, my + 1) + (at(mx + 1, my + 1) - at(mx, my + 1)) * (fx - mx);
        return top + (bottom - top) * (fy - my);
    };
    const ValueNoise clouds(107, 12);
    // The centre sits on the bottom edge (cy = h), so only the upper half of the globe shows. The
    // radius is 4 pixels short of half the width to leave room for the glow.
    const double radius = w / 2 - 4;
    const double cx = w / 2;
    const double cy = h;
    const FlatMesh::Vec3 light = {-0.55, 0.45, 0.7};
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double nx = (x - cx) / radius;
        const double ny = (cy - y) / radius;
        const double rr = nx * nx + ny * ny;
        const double r = std::sqrt(rr);
        // The atmosphere's glow beyond the rim.
        if (rr >= 1) {
            // The glow falls by a factor of e for every 1/40 of the radius beyond the rim.
            const double glow = std::exp(-(r - 1) * 40);
            return Rgba{0.45, 0.7, 1, clamp01(glow * 0.9)};
        }
        const double nz = std::sqrt(1 - rr);
        // Turn the globe a little towards the viewer's north.
        const double tilt = 0.35;
        // A rotation about the x axis by tilt, turning the visible hemisphere's point (ny, nz)
        // into globe coordinates.
        const double sy = ny * std::cos(tilt) + nz * std::sin(tilt);
        const double sz = -ny * std::sin(tilt) + nz * std::cos(tilt);
        const double latitude = std::asin(std::clamp(sy, -1.0, 1.0)) * 180 / M_PI;
        const double longitude = std::atan2(nx, sz) * 180 / M_PI - 20;
        // Wraps into [−180, 180): a longitude of −200 gives fmod(340, 360) − 180 = 160.
        const double wrappedLongitude = std::fmod(longitude + 540, 360) - 180;
        const double isLand = land(wrappedLongitude, latitude);
        const Rgba ocean = Paint::mix({0.05, 0.18, 0.5, 1}, {0.1, 0.38, 0.75, 1}, nz);
        // Ice above 68° of latitude. Elsewhere green, shading to sand in a band between about 20°
        // and 45°.
        const Rgba ground = std::abs(latitude) > 68 ? Rgba{0.92, 0.95, 1, 1}
                                                    : Paint::mix({0.22, 0.55, 0.2, 1}, {0.75, 0.66, 0.4, 1},
                                                                 smoothstep(20, 32, std::abs(latitude)) *
                                                                     smoothstep(45, 35, std::abs(latitude)));
        Rgba c = Paint::mix(ocean, ground, isLand);
        const double cloud =
            smoothstep(0.5, 0.72, clouds.fractal((wrappedLongitude + 180) / 360 * 12, (90 - latitude) / 180 * 6, 4));
        c = Paint::mix(c, {1, 1, 1, 1}, cloud * 0.85);
        const double lambert = std::max(0.0, nx * light.x + ny * light.y + nz * light.z);
        const double shade = 0.2 + 0.95 * lambert;
        // The rim brightens where nz is small, at the globe's edge, and adds most to blue.
        const double rim = std::pow(1 - nz, 3);
        c = {std::min(1.0, c.r * shade + rim * 0.3), std::min(1.0, c.g * shade + rim * 0.5),
             std::min(1.0, c.b * shade + rim * 0.8), 1};
        return c;
    });
    // Released only after shading, because land reads its pixels.
    cairo_surface_destroy(mask);
}

void drawAsteroid(SpriteSheet& sheet)
{
    // The style fields in order: seed, light, dark, bLava, lumpiness.
    tumblingRock(sheet, {113, {0.72, 0.68, 0.62, 1}, {0.32, 0.29, 0.27, 1}, false, 0.45});
}

void drawAsteroidLava(SpriteSheet& sheet)
{
    tumblingRock(sheet, {127, {0.36, 0.3, 0.28, 1}, {0.12, 0.1, 0.1, 1}, true, 0.4});
}

void drawComet(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 256, 256);
    // The coma first, then the icy nucleus inside it.
    Paint::shadeFrame(sheet, frame, [](double x, double y) {
        const double r = std::hypot(x - 128, y - 128) / 128;
        const double a = clamp01(std::exp(-r * r * 5) * 1.1 - 0.01) * smoothstep(1.0, 0.85, r);
        return Paint::withAlpha(Paint::mix({0.55, 0.8, 1, 1}, {1, 1, 1, 1}, std::exp(-r * r * 20)), a);
    });
    const RockStyle ice = {131, {0.95, 0.98, 1, 1}, {0.5, 0.6, 0.72, 1}, false, 0.35};
    // A 144 square at (56, 56) is centred on 128, the frame's centre. The tables are built for
    // this single picture.
    renderRock(sheet, 56, 56, 144, 54, FlatMesh::aboutZ(0.3), ice, RockTables(ice));
}

void drawCometTail(SpriteSheet& sheet)
{
    // Comets centre their tail 60 of its pixels ahead of the head along the
    // flight, so the head end lies 60 pixels left of the middle and the tail
    // streams back from it to the left end; right of the head stays empty.
    constexpr double kWidth = 384;
    // kHead is 132. u is 0 there and 1 at the left end, x = 0.
    constexpr double kHead = kWidth / 2 - 60;
    const int frame = sheet.addFrame(0, 0, int(kWidth), 64);
    const ValueNoise streaks(137, 8);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double u = std::max(0.0, (kHead - x) / kHead);
        // The half-width grows from 6 pixels at the head to 30 at the far end.
        const double halfWidth = 6 + 24 * std::sqrt(u);
        const double v = (y - 32) / halfWidth;
        const double across = clamp01(1 - v * v);
        const double lines = 0.6 + 0.6 * streaks.fractal(u * 2, v * 3 + 4, 2);
        // The last smoothstep cuts off everything right of the head, where u is held at 0.
        const double a = 1.4 * across * std::pow(1 - u, 1.1) * lines * smoothstep(kHead + 2, kHead - 4, x);
        return Paint::withAlpha(Paint::mix({0.5, 0.75, 1, 1}, {1, 1, 1, 1}, across * (1 - u)), clamp01(a));
    });
}

void drawSaturn(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 256, 160);
    const ValueNoise bands(139, 8);
    const double cx = 128;
    const double cy = 80;
    const double radius = 46;
    const double tilt = 0.28;  // how much of the rings' plane faces us
    const double ringAngle = -0.25;
    const FlatMesh::Vec3 light = {-0.6, 0.4, 0.7};
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        // In the rings' frame: turned by ringAngle, squashed by the tilt.
        const double dx = x - cx;
        const double dy = y - cy;
        const double rx = dx * std::cos(ringAngle) + dy * std::sin(ringAngle);
        const double ry = -dx * std::sin(ringAngle) + dy * std::cos(ringAngle);
        // Undoes the squash: ry is divided by tilt, so ring radius is measured in the rings' own
        // plane.
        const double ringRadius = std::hypot(rx, ry / tilt);
        // The rings run from about 64 to 115 pixels in their plane, with soft edges.
        double ringAlpha = smoothstep(62, 66, ringRadius) * smoothstep(118, 113, ringRadius);
        // A narrow gap near radius 90 takes away up to 75% of the alpha.
        ringAlpha *= 1 - 0.75 * std::exp(-std::pow((ringRadius - 90) / 2.5, 2));  // the gap
        // Shade depends on ring radius only, giving concentric bands.
        const double ringShade = 0.6 + 0.4 * bands.at(ringRadius / 4, 0.5);
        const Rgba ring = {0.85 * ringShade, 0.75 * ringShade, 0.55 * ringShade, ringAlpha * 0.9};
        // Pixel y grows downwards, so ry > 0 is the lower half of the ellipse, drawn over the
        // planet.
        const bool bRingInFront = ry > 0;

        const double nx = dx / radius;
        const double ny = -dy / radius;
        const double rr = nx * nx + ny * ny;
        Rgba planet{0, 0, 0, 0};
        // The limit of 1.03 reaches just past the rim, so the alpha can fade smoothly there.
        if (rr < 1.03) {
            const double nz = std::sqrt(std::max(0.0, 1 - rr));
            // Latitude follows the rotated ry, so the stripes lie parallel to the rings.
            const double latitude = -ry / radius;
            const double stripe = bands.fractal(latitude * 6 + 3, 0.3, 3);
            Rgba c = Paint::mix({0.95, 0.78, 0.48, 1}, {0.72, 0.5, 0.3, 1}, clamp01(stripe * 1.4 - 0.2));
            const double lambert = std::max(0.0, nx * light.x + ny * light.y + nz * light.z);
            const double shade = 0.2 + 0.9 * lambert;
            c = {c.r * shade, c.g * shade, c.b * shade, smoothstep(1.03, 0.97, rr)};
            planet = c;
        }
        // Porter-Duff "over" on non-premultiplied colours: the result is divided back by the
        // combined alpha.
        const auto over = [](const Rgba& top, const Rgba& bottom) {
            const double a = top.a + bottom.a * (1 - top.a);
            if (a <= 0)
                return Rgba{0, 0, 0, 0};
            return Rgba{(top.r * top.a + bottom.r * bottom.a * (1 - top.a)) / a,
                        (top.g * top.a + bottom.g * bottom.a * (1 - top.a)) / a,
                        (top.b * top.a + bottom.b * bottom.a * (1 - top.a)) / a, a};
        };
        return bRingInFront ? over(ring, planet) : over(planet, ring);
    });
}

void drawSpaceship(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const FlatMesh ship = shipModel();
    // Banked k quarters of the way: rolled to the right, the right wing down.
    for (int k = 0; k < 5; ++k) {
        // Five 64 × 64 frames side by side.
        const int frame = sheet.addFrame(k * 64, 0, 64, 64);
        sheet.beginFrame(frame);
        // aboutY turns about the nose axis: k = 4 rolls by 0.95 rad.
        drawShip(cr, ship, FlatMesh::aboutY(k / 4.0 * 0.95), 32, 34, 26);
        // Restored after each frame, before the next beginFrame.
        cairo_restore(cr);
    }
}

void drawSpaceship360(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const FlatMesh ship = shipModel();
    // Seen from above at a slant that shortens the ground's depth to 0.75,
    // as the cut-scenes place the exhaust.
    const double slant = std::acos(0.75);
    const int count = 17;
    const int first = sheet.addFrameGrid(64, 64, count);
    for (int g = 0; g < count; ++g) {
        // Headings from −π/2 to +π/2 in 16 steps of π/16: 17 frames covering a half turn.
        const double heading = -M_PI / 2 + M_PI * g / (count - 1);
        const FlatMesh::Rotation rotation =
            FlatMesh::multiply(FlatMesh::aboutX(-slant), FlatMesh::aboutZ(heading - M_PI / 2));
        sheet.beginFrame(first + g);
        drawShip(cr, ship, rotation, 32, 32, 26);
        cairo_restore(cr);
    }
}

void drawExhaustSpaceship(SpriteSheet& sheet)
{
    for (int player = 0; player < 4; ++player) {
        // The origin at the nozzle, the frame's right end: 16 to the right of the centre.
        const int frame = sheet.addFrame(0, player * 16, 32, 16, -16, 0);
        // One player colour per row; each 32 × 16 frame sits 16 rows below the last.
        const Rgba color = Paint::argb(kPlayerColors[player]);
        Paint::shadeFrame(sheet, frame, [&](double x, double y) {
            // x = 32 is the frame's right end.
            const double u = (32 - x) / 32;  // 0 at the nozzle, 1 at the tip
            // The half-width shrinks from 8 pixels at the nozzle to 0.5 at the tip.
            const double halfWidth = 7.5 * std::pow(1 - u, 0.6) + 0.5;
            const double v = (y - 8) / halfWidth;
            const double across = clamp01(1 - v * v);
            const double a = across * std::pow(1 - u, 1.1);
            // A narrow white core that fades faster along the flame than the flame itself.
            const double core = std::pow(across, 3) * std::pow(1 - u, 2);
            return Paint::withAlpha(Paint::mix(Paint::lighter(color, 0.2), {1, 1, 1, 1}, core), clamp01(a * 1.3));
        });
    }
}

}  // namespace space
