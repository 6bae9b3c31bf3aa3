#pragma once
// A small model of flat faces, drawn with cairo from any angle: faces sorted
// from back to front, each lit by one light (Lambert with ambient), and the
// whole shape ringed by a dark outline. Enough for the ship seen banking and
// turning, with the same light in every frame.
//
// Model space: +x right, +y forward (the nose), +z up. View space after the
// rotation: +x right on screen, +y up on screen, +z towards the viewer.

#include "Paint.h"

#include <cairo.h>

#include <array>
#include <vector>

class FlatMesh {
public:
    struct Vec3 {
        double x = 0;
        double y = 0;
        double z = 0;
    };
    using Rotation = std::array<double, 9>;  // row-major, view = R * model

    int addVertex(double x, double y, double z);
    // A face through the corners in order; drawn from both sides.
    void addFace(std::vector<int> corners, const Rgba& color);
    // The same face mirrored to the other side of x = 0 (a vertex is mirrored
    // by adding its twin with x negated).
    void addMirroredFace(const std::vector<int>& corners, const Rgba& color);

    // Rotations of the view; compose with multiply.
    static Rotation aboutX(double angle);
    static Rotation aboutY(double angle);
    static Rotation aboutZ(double angle);
    static Rotation multiply(const Rotation& a, const Rotation& b);
    // A model point in view space.
    static Vec3 turn(const Rotation& rotation, const Vec3& point);

    // Draws the model turned by rotation, scale pixels per model unit,
    // centred on (x, y) in cairo's user space (y down).
    void draw(cairo_t* cr, const Rotation& rotation, double x, double y, double scale, double outlineWidth) const;

private:
    struct Face {
        std::vector<int> corners;
        Rgba color;
    };

    std::vector<Vec3> vertices;
    std::vector<Face> faces;
};
