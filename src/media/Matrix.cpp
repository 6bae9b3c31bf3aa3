/*
 * Implements the 4 x 4 transform with a few private vector helpers. The determinant and the
 * inverse share one set of 2 x 2 pair minors, so both follow the same expansion and give the same
 * determinant. rotationYawPitchRoll builds its matrix in one step from cosines and sines instead
 * of multiplying three rotation matrices. lookAtLH builds its axes from the subtract, cross,
 * normalize and dot helpers. Every method returns a new Matrix or Vec3, and none keeps state.
 */
#include "media/Matrix.h"

#include <cmath>

namespace {

// The cosine and sine of an angle; most objects turn about one axis only, so
// the other two angles are zero, whose cosine is 1 and sine the zero itself
// (its sign kept) without asking the library.
struct CosSin {
    float c, s;
};

CosSin cosSin(float angle)
{
    if (angle == 0.0f)
        return {1.0f, angle};
    return {std::cos(angle), std::sin(angle)};
}

Vec3 subtract(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector stays zero rather than turning into NaNs.
Vec3 normalize(const Vec3& v)
{
    float length = std::sqrt(dot(v, v));
    if (length == 0.0f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

Matrix fromRows(const float (&rows)[4][4])
{
    Matrix result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.m[row][column] = rows[row][column];
    return result;
}

// The determinants of the 2 x 2 blocks that the cofactor expansion of a 4 x 4
// matrix shares: pairs of columns taken from rows 0-1 (s) and rows 2-3 (c).
struct PairMinors {
    float s[6];
    float c[6];

    explicit PairMinors(const float (&a)[4][4])
    {
        s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    }

    // Laplace expansion along rows 0-1: each pair of top columns times the complementary pair of
    // bottom columns, signed by position. For the identity only s[0] and c[5] are 1, giving 1.
    float determinant() const
    {
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

// translation() and scaling() start from this identity and overwrite only the entries they need.
Matrix::Matrix() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

Matrix Matrix::operator*(const Matrix& other) const
{
    Matrix product;
    // Each entry is this matrix's row dotted with other's column; since points multiply on the
    // left, this matrix's transform comes first.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product.m[row][column] = m[row][0] * other.m[0][column] + m[row][1] * other.m[1][column] +
                                     m[row][2] * other.m[2][column] + m[row][3] * other.m[3][column];
    return product;
}

float Matrix::determinant() const
{
    return PairMinors(m).determinant();
}

std::optional<Matrix> Matrix::inverse() const
{
    const PairMinors p(m);
    const float det = p.determinant();
    // An exact test: a nearly singular matrix still inverts, with very large entries.
    if (det == 0.0f)
        return std::nullopt;
    const float (&a)[4][4] = m;
    const float* s = p.s;
    const float* c = p.c;
    // The adjugate (transposed cofactors), then divided by the determinant.
    const float adjugate[4][4] = {
        {a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3], -a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3],
         a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3], -a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]},
        {-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1], a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1],
         -a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1], a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]},
        {a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0], -a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0],
         a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0], -a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]},
        {-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0], a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0],
         -a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0], a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]},
    };
    Matrix result = fromRows(adjugate);
    // One reciprocal is multiplied into all 16 entries rather than dividing each one; changing
    // that would shift the last bits of the result.
    const float scale = 1.0f / det;
    for (auto& row : result.m)
        for (float& value : row)
            value *= scale;
    return result;
}

Matrix Matrix::translation(float x, float y, float z)
{
    Matrix result;
    // The fourth row is added to every point: translation(1, 2, 3) moves the origin to (1, 2, 3),
    // and its w of 1 stays 1.
    result.m[3][0] = x;
    result.m[3][1] = y;
    result.m[3][2] = z;
    return result;
}

Matrix Matrix::scaling(float x, float y, float z)
{
    Matrix result;
    result.m[0][0] = x;
    result.m[1][1] = y;
    result.m[2][2] = z;
    return result;
}

Matrix Matrix::rotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // Example: with angle pi/2 the point (0, 1, 0) gives y = c, about 0, and z = s = 1, so y turns
    // into z.
    return fromRows({{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}});
}

Matrix Matrix::rotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return fromRows({{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}});
}

Matrix Matrix::rotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return fromRows({{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
}

// rotationZ(roll) x rotationX(pitch) x rotationY(yaw), multiplied out.
Matrix Matrix::rotationYawPitchRoll(float yaw, float pitch, float roll)
{
    // cosSin keeps a zero angle exact here, while the single-axis rotations always call the
    // library.
    const auto [cy, sy] = cosSin(yaw);
    const auto [cp, sp] = cosSin(pitch);
    const auto [cr, sr] = cosSin(roll);
    return fromRows({
        {sr * sp * sy + cr * cy, sr * cp, sr * sp * cy - cr * sy, 0},
        {cr * sp * sy - sr * cy, cr * cp, cr * sp * cy + sr * sy, 0},
        {cp * sy, -sp, cp * cy, 0},
        {0, 0, 0, 1},
    });
}

Matrix Matrix::lookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up)
{
    const Vec3 forward = normalize(subtract(target, eye));
    // up need not be unit or perpendicular, so right is normalized. cameraUp is the cross product
    // of two perpendicular unit vectors and is already unit. An up parallel to the view direction
    // makes right zero, and normalize leaves it zero.
    const Vec3 right = normalize(cross(up, forward));
    const Vec3 cameraUp = cross(forward, right);
    // The fourth row moves the eye to the origin. Example: eye (0, 0, -5), target the origin and
    // up (0, 1, 0) give right (1, 0, 0), cameraUp (0, 1, 0), forward (0, 0, 1) and a fourth row
    // (0, 0, 5, 1), so the target lands at depth 5.
    return fromRows({
        {right.x, cameraUp.x, forward.x, 0},
        {right.y, cameraUp.y, forward.y, 0},
        {right.z, cameraUp.z, forward.z, 0},
        {-dot(right, eye), -dot(cameraUp, eye), -dot(forward, eye), 1},
    });
}

Matrix Matrix::perspectiveLH(float width, float height, float zNear, float zFar)
{
    // The 1 in the third row copies view depth into w for the later division; zNear must differ
    // from zFar. Example: zNear 1 and zFar 3 with a point at depth 2 give z = 2 x 1.5 - 1.5 = 1.5
    // and w = 2, so depth 0.75.
    return fromRows({
        {2 * zNear / width, 0, 0, 0},
        {0, 2 * zNear / height, 0, 0},
        {0, 0, zFar / (zFar - zNear), 1},
        {0, 0, zNear * zFar / (zNear - zFar), 0},
    });
}

Vec3 Matrix::transformCoord(const Vec3& p) const
{
    const float x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
    const float y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
    const float z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
    const float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    return {x / w, y / w, z / w};
}
