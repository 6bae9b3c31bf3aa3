/*
 * Holds a model as a list of vertices and a list of faces whose corners are indices into it, and
 * draws it with cairo. addVertex returns the index that addFace and addMirroredFace then take, so
 * a face's vertices must exist before the face is added. The static helpers build row-major
 * rotation matrices that the caller composes and hands to draw. draw turns every vertex once, lays
 * a dark widened silhouette of all the faces, then fills the faces from back to front, each shaded
 * by its angle to one fixed light. Each face needs at least three corners, since its normal is
 * taken from the first three.
 */
#include "FlatMesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Row-major matrix times column vector; for example aboutZ(π/2) turns (1, 0, 0) into (0, 1, 0).
FlatMesh::Vec3 apply(const FlatMesh::Rotation& r, const FlatMesh::Vec3& v)
{
    return {r[0] * v.x + r[1] * v.y + r[2] * v.z, r[3] * v.x + r[4] * v.y + r[5] * v.z,
            r[6] * v.x + r[7] * v.y + r[8] * v.z};
}

FlatMesh::Vec3 normalised(const FlatMesh::Vec3& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero-length vector, such as the normal of a face whose first three corners lie on one
    // line, comes back as (0, 0, 1), so the face is lit as if it faced the viewer instead of
    // dividing by zero.
    return length > 0 ? FlatMesh::Vec3{v.x / length, v.y / length, v.z / length} : FlatMesh::Vec3{0, 0, 1};
}

// The light comes from the upper left, in front of the picture.
const FlatMesh::Vec3 kLight = normalised({-0.45, 0.55, 0.7});

}  // namespace

int FlatMesh::addVertex(double x, double y, double z)
{
    vertices.push_back({x, y, z});
    // The index is the vertex's position in vertices, which only grows, so an index stays valid as
    // more vertices are added.
    return int(vertices.size()) - 1;
}

void FlatMesh::addFace(std::vector<int> corners, const Rgba& color)
{
    faces.push_back({std::move(corners), color});
}

void FlatMesh::addMirroredFace(const std::vector<int>& corners, const Rgba& color)
{
    addFace(corners, color);
    std::vector<int> twins;
    for (int corner : corners) {
        // Copied by value because addVertex below may grow vertices and move its storage, which
        // would leave a reference dangling.
        const Vec3 v = vertices[size_t(corner)];
        // Vertices lying on x = 0 are shared by both halves; every other corner gets a fresh twin
        // on each call, so two mirrored faces that share a corner do not share its twin.
        twins.push_back(v.x == 0 ? corner : addVertex(-v.x, v.y, v.z));
    }
    addFace(twins, color);
}

FlatMesh::Rotation FlatMesh::aboutX(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // An angle of π/2 carries +y (the nose) to +z, straight towards the viewer.
    return {1, 0, 0, 0, c, -s, 0, s, c};
}

FlatMesh::Rotation FlatMesh::aboutY(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // An angle of π/2 carries +x to -z, away from the viewer.
    return {c, 0, s, 0, 1, 0, -s, 0, c};
}

FlatMesh::Rotation FlatMesh::aboutZ(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {c, -s, 0, s, c, 0, 0, 0, 1};
}

FlatMesh::Rotation FlatMesh::multiply(const Rotation& a, const Rotation& b)
{
    // Starts from zeros, since each element is summed over k; the product a·b applies b first,
    // then a.
    Rotation m{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                m[size_t(row * 3 + column)] += a[size_t(row * 3 + k)] * b[size_t(k * 3 + column)];
    return m;
}

FlatMesh::Vec3 FlatMesh::turn(const Rotation& rotation, const Vec3& point)
{
    return apply(rotation, point);
}

void FlatMesh::draw(cairo_t* cr, const Rotation& rotation, double x, double y, double scale, double outlineWidth) const
{
    std::vector<Vec3> turned;
    for (const Vec3& v : vertices)
        turned.push_back(apply(rotation, v));
    const auto addPath = [&](const Face& face) {
        cairo_new_path(cr);
        for (int corner : face.corners) {
            // Orthographic projection: depth is dropped and view y is negated for cairo's downward
            // y; with scale 10 and centre (100, 100), view point (1, 2, z) lands on (110, 80).
            const Vec3& v = turned[size_t(corner)];
            cairo_line_to(cr, x + v.x * scale, y - v.y * scale);
        }
        cairo_close_path(cr);
    };

    // Back to front by the mean depth of each face.
    std::vector<std::pair<double, size_t>> order;
    for (size_t k = 0; k < faces.size(); ++k) {
        double depth = 0;
        for (int corner : faces[k].corners)
            depth += turned[size_t(corner)].z;
        // Mean depth over the face's corners; larger z is nearer the viewer.
        order.push_back({depth / double(faces[k].corners.size()), k});
    }
    // Ascending depth puts the farthest face first so nearer faces paint over it; the stable sort
    // keeps faces of equal depth in the order they were added.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline: every face widened in dark; the faces then cover all but
    // the rim of the whole shape.
    for (const Face& face : faces) {
        addPath(face);
        // Each face is stroked at twice the outline width because half of the stroke lies inside
        // the shape and the coloured faces cover it, leaving outlineWidth of dark only around the
        // outer rim.
        cairo_set_source_rgba(cr, 0.03, 0.04, 0.10, 1);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    for (const auto& [depth, index] : order) {
        const Face& face = faces[index];
        const Vec3& a = turned[size_t(face.corners[0])];
        const Vec3& b = turned[size_t(face.corners[1])];
        const Vec3& c = turned[size_t(face.corners[2])];
        // Cross product of the first two edges from the first corner.
        Vec3 normal = normalised({(b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y),
                                  (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z),
                                  (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)});
        // The normal is turned to face the viewer, so winding does not matter and a mirrored face,
        // whose corners run the other way, is lit like its twin.
        if (normal.z < 0)
            normal = {-normal.x, -normal.y, -normal.z};
        const double lambert = std::max(0.0, normal.x * kLight.x + normal.y * kLight.y + normal.z * kLight.z);
        // Light runs from 0.42 in shadow to 1.12 facing the light head on; a face square to the
        // viewer gets lambert ≈ 0.70 and light ≈ 0.91.
        const double light = 0.42 + 0.7 * lambert;
        // Channels are capped at 1, since light can exceed 1; alpha keeps the face's own value.
        const Rgba lit = {std::min(1.0, face.color.r * light), std::min(1.0, face.color.g * light),
                          std::min(1.0, face.color.b * light), face.color.a};
        addPath(face);
        Paint::setColor(cr, lit);
        // A hairline in the face's own colour closes the seams between faces.
        cairo_set_line_width(cr, 0.6);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    // Restores the line join, width and source that draw changed.
    cairo_restore(cr);
}
