#pragma once
// The 4 x 4 transform of every object, camera and draw. Points are row vectors
// multiplied on the left, p' = p x M, so a product A x B applies A first and
// the translation sits in the fourth row. Server and clients must agree on
// every transformed point, so each operation is written with one fixed formula
// and single-precision arithmetic throughout.

#include "media/Vec3.h"

#include <optional>

struct Matrix {
    // m[row][column]; the rows are contiguous, as the graphics device takes them.
    float m[4][4];

    // The identity.
    Matrix();

    const float* data() const { return &m[0][0]; }

    // The transform that applies this one, then other.
    Matrix operator*(const Matrix& other) const;
    bool operator==(const Matrix& other) const = default;

    // The inverse, or nothing when the determinant is exactly 0.
    std::optional<Matrix> inverse() const;
    float determinant() const;

    static Matrix translation(float x, float y, float z);
    static Matrix scaling(float x, float y, float z);
    static Matrix scaling(const Vec3& factors) { return scaling(factors.x, factors.y, factors.z); }
    // Left-handed rotations by an angle in radians: looking along the axis
    // towards the origin, positive angles turn clockwise.
    static Matrix rotationX(float angle);
    static Matrix rotationY(float angle);
    static Matrix rotationZ(float angle);
    // Roll about z first, then pitch about x, then yaw about y.
    static Matrix rotationYawPitchRoll(float yaw, float pitch, float roll);

    // The camera at eye looking at target with up as the screen's up, in a
    // left-handed space: x right, y up, z into the screen.
    static Matrix lookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up);
    // Perspective projection of a view volume whose near plane is width x
    // height at distance zNear; depth runs from 0 at zNear to 1 at zFar.
    static Matrix perspectiveLH(float width, float height, float zNear, float zFar);

    // The point (x, y, z, 1) times the matrix, divided by the resulting w.
    // A w of 0 (a point in the eye's plane under a projection) gives
    // infinities, as the division does.
    Vec3 transformCoord(const Vec3& point) const;
};
