/*
 * Tests the Matrix type, a 4x4 float matrix stored row by row and applied to row vectors:
 * translation sits in the fourth row, and a * b applies a first. Expected matrices are built from
 * literal rows with matrixOf and compared exactly where the values are exact, and within a
 * tolerance otherwise. The cases cover the default identity and memory layout, products,
 * determinant, inverse and its absence, scaling, axis and yaw-pitch-roll rotations, left-handed
 * look-at and perspective, and transformCoord's divide by w.
 */
#include "media/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Rows = float[4][4];

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
// Per-element tolerance for values that pass through sines, cosines or division.
constexpr float kTolerance = 1e-6f;

// Copies the literal rows into m[r][c], so the rows written in a test are the matrix's rows.
Matrix matrixOf(const Rows& rows)
{
    Matrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] = rows[r][c];
    return result;
}

// Compares every element and names the row and column of any miss.
void expectNear(const Matrix& actual, const Matrix& expected, float tolerance = kTolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "row " << r << ", column " << c;
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// data() exposes the 16 floats row by row with no gaps.
TEST(MatrixTest, DefaultIsTheIdentityWithRowsContiguous)
{
    const Matrix identity;
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(identity.data()[i], expected[i]) << i;
}

TEST(MatrixTest, TranslationSitsInTheFourthRow)
{
    const Matrix t = Matrix::translation(1, 2, 3);
    EXPECT_EQ(t, matrixOf({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}));
    // Index 12 is row 3, column 0, which holds the x shift in row-major order.
    EXPECT_EQ(t.data()[12], 1);
    EXPECT_EQ(t.data()[14], 3);
}

TEST(MatrixTest, ProductAppliesTheLeftMatrixFirst)
{
    const Matrix a = matrixOf({{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    const Matrix b = matrixOf({{1, 0, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // Row 0 of a times column 0 of b: 1*1 + 2*3 = 7.
    EXPECT_EQ(a * b, matrixOf({{7, 2, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
    EXPECT_EQ(b * a, matrixOf({{1, 2, 0, 0}, {3, 7, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));

    // Move, then scale: (1,1,1) + (1,2,3) = (2,3,4), scaled by (2,3,4).
    const Matrix moveThenScale = Matrix::translation(1, 2, 3) * Matrix::scaling(2, 3, 4);
    EXPECT_EQ(moveThenScale.m[3][0], 2);
    EXPECT_EQ(moveThenScale.m[3][1], 6);
    EXPECT_EQ(moveThenScale.m[3][2], 12);
    expectNear(moveThenScale.transformCoord({1, 1, 1}), {4, 9, 16});
    // Scale first: (2, 3, 4) + (1, 2, 3) = (3, 5, 7).
    expectNear((Matrix::scaling(2, 3, 4) * Matrix::translation(1, 2, 3)).transformCoord({1, 1, 1}), {3, 5, 7});
}

TEST(MatrixTest, ProductUsesEveryElement)
{
    const Matrix a = matrixOf({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    const Matrix b = matrixOf({{2, 0, 0, 1}, {0, 3, 1, 0}, {1, 0, 4, 0}, {0, 1, 0, 5}});
    // Row 0: (1*2 + 3*1, 2*3 + 4*1, 2*1 + 3*4, 1*1 + 4*5), and so on.
    EXPECT_EQ(a * b, matrixOf({{5, 10, 14, 21}, {17, 26, 34, 45}, {29, 42, 54, 69}, {41, 58, 74, 93}}));
}

// Tridiagonal worked as a continuant: 2, then 3*2 - 1 = 5, then 4*5 - 2 = 18, then 5*18 - 5 = 85.
// Swapping two rows flips the sign of 2.
TEST(MatrixTest, Determinant)
{
    struct Case {
        const char* name;
        Rows rows;
        float determinant;
    };
    const Case cases[] = {
        {"identity", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1},
        {"scaling", {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}}, 24},
        {"two rows swapped", {{2, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}, -2},
        {"translation and shear", {{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}}, 1},
        {"tridiagonal", {{2, 1, 0, 0}, {1, 3, 1, 0}, {0, 1, 4, 1}, {0, 0, 1, 5}}, 85},
        {"repeated row", {{1, 2, 3, 4}, {0, 1, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 1}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(matrixOf(c.rows).determinant(), c.determinant) << c.name;
}

TEST(MatrixTest, InverseOfHandComputedCases)
{
    struct Case {
        const char* name;
        Rows rows;
        Rows inverse;
    };
    // A permutation's inverse is its transpose; a shear's inverse negates its off-diagonal term.
    const Case cases[] = {
        {"scaling", {{2, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 8, 0}, {0, 0, 0, 1}},
         {{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0.125f, 0}, {0, 0, 0, 1}}},
        {"translation", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}},
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, -2, -3, 1}}},
        // (p + t) * s undone: p / s - t.
        {"move then scale", {{2, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 8, 0}, {2, 8, 24, 1}},
         {{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0.125f, 0}, {-1, -2, -3, 1}}},
        {"shear", {{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 3}, {0, 0, 0, 1}},
         {{1, -2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -3}, {0, 0, 0, 1}}},
        {"permutation", {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}},
         {{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Matrix> inverse = matrixOf(c.rows).inverse();
        ASSERT_TRUE(inverse.has_value());
        expectNear(*inverse, matrixOf(c.inverse));
    }
}

TEST(MatrixTest, InverseUndoesAFullMatrix)
{
    // No zero element, so every cofactor term counts.
    const Matrix a = matrixOf({{4, 1, 2, 3}, {2, 5, 1, 1}, {1, 2, 6, 2}, {3, 1, 2, 7}});
    const std::optional<Matrix> inverse = a.inverse();
    ASSERT_TRUE(inverse.has_value());
    // Both orders are checked, with a looser 1e-5 for the accumulated rounding.
    expectNear(a * *inverse, Matrix(), 1e-5f);
    expectNear(*inverse * a, Matrix(), 1e-5f);
}

TEST(MatrixTest, SingularMatrixHasNoInverse)
{
    // A zero row, a repeated row and two zero rows each give determinant zero, so inverse returns
    // no value.
    const Rows singular[] = {
        {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        {{1, 2, 3, 4}, {0, 1, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 1}},
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Rows& rows : singular)
        EXPECT_FALSE(matrixOf(rows).inverse().has_value());
    // A zero scale factor is singular as well.
    EXPECT_FALSE(Matrix::scaling(1, 0, 1).inverse().has_value());
}

TEST(MatrixTest, ScalingFromAVector)
{
    EXPECT_EQ(Matrix::scaling(Vec3{2, 3, 4}), matrixOf({{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}}));
}

TEST(MatrixTest, RotationsTurnOneAxisOntoTheNext)
{
    struct Case {
        const char* name;
        Matrix rotation;
        Vec3 point;
        Vec3 expected;
    };
    // Each quarter turn is checked on the axis it moves and on the axis it moves onto next, with
    // signs as the row-vector convention gives them.
    const Case cases[] = {
        {"x: y to z", Matrix::rotationX(kHalfPi), {0, 1, 0}, {0, 0, 1}},
        {"x: z to -y", Matrix::rotationX(kHalfPi), {0, 0, 1}, {0, -1, 0}},
        {"y: z to x", Matrix::rotationY(kHalfPi), {0, 0, 1}, {1, 0, 0}},
        {"y: x to -z", Matrix::rotationY(kHalfPi), {1, 0, 0}, {0, 0, -1}},
        {"z: x to y", Matrix::rotationZ(kHalfPi), {1, 0, 0}, {0, 1, 0}},
        {"z: y to -x", Matrix::rotationZ(kHalfPi), {0, 1, 0}, {-1, 0, 0}},
        {"x leaves x", Matrix::rotationX(0.7f), {2, 0, 0}, {2, 0, 0}},
        // A sixth of a turn about z: (cos, sin) of 60 degrees.
        {"z by 60 degrees", Matrix::rotationZ(std::numbers::pi_v<float> / 3), {2, 0, 5},
         {1, std::sqrt(3.0f), 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(c.rotation.transformCoord(c.point), c.expected);
    }
}

TEST(MatrixTest, YawPitchRollRollsThenPitchesThenYaws)
{
    struct Case {
        const char* name;
        float yaw, pitch, roll;
        Vec3 point;
        Vec3 expected;
    };
    const Case cases[] = {
        {"yaw alone", kHalfPi, 0, 0, {0, 0, 1}, {1, 0, 0}},
        {"pitch alone", 0, kHalfPi, 0, {0, 1, 0}, {0, 0, 1}},
        {"roll alone", 0, 0, kHalfPi, {1, 0, 0}, {0, 1, 0}},
        // Pitch leaves x alone, then yaw turns it to -z (yaw first would give +y).
        {"pitch before yaw", kHalfPi, kHalfPi, 0, {1, 0, 0}, {0, 0, -1}},
        {"pitch before yaw, y", kHalfPi, kHalfPi, 0, {0, 1, 0}, {1, 0, 0}},
        // Roll turns x to y, then pitch turns y to z (pitch first would give +y).
        {"roll before pitch", 0, kHalfPi, kHalfPi, {1, 0, 0}, {0, 0, 1}},
        {"all three", kHalfPi, kHalfPi, kHalfPi, {1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(Matrix::rotationYawPitchRoll(c.yaw, c.pitch, c.roll).transformCoord(c.point), c.expected);
    }
    // Roll comes first in the product, then pitch, then yaw.
    expectNear(Matrix::rotationYawPitchRoll(0.3f, -1.1f, 2.5f),
               Matrix::rotationZ(2.5f) * Matrix::rotationX(-1.1f) * Matrix::rotationY(0.3f));
}

// Positions in the world feed the rules of every machine: a turn about some
// of the axes gives, to the bit and to the sign of every zero, what the
// library's cosines and sines of all three angles give.
TEST(MatrixTest, TurnsAboutSomeAxesAreExactlyTheFullFormula)
{
    // Builds the expected matrix from all six sines and cosines with no term skipped, even when an
    // angle is zero.
    const auto full = [](float yaw, float pitch, float roll) {
        const float cy = std::cos(yaw), sy = std::sin(yaw);
        const float cp = std::cos(pitch), sp = std::sin(pitch);
        const float cr = std::cos(roll), sr = std::sin(roll);
        const float rows[4][4] = {
            {sr * sp * sy + cr * cy, sr * cp, sr * sp * cy - cr * sy, 0},
            {cr * sp * sy - sr * cy, cr * cp, cr * sp * cy + sr * sy, 0},
            {cp * sy, -sp, cp * cy, 0},
            {0, 0, 0, 1},
        };
        Matrix turn;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                turn.m[row][column] = rows[row][column];
        return turn;
    };
    struct Case {
        float yaw, pitch, roll;
    };
    // Signed zeros are included because a term skipped for a zero angle could change a zero's
    // sign, which only the signbit check would catch. 3.14159274f is pi in float.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},   {-0.0f, -0.0f, -0.0f}, {0.0f, 0.0f, 2.5f},  {0.0f, -0.0f, -1.25f},
        {-0.0f, 0.7f, 0.0f},  {0.3f, 0.0f, -0.0f},   {0.3f, -1.1f, 0.0f}, {0.3f, -1.1f, 2.5f},
        {0.0f, 0.0f, 3.14159274f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.pitch << " " << c.roll);
        const Matrix made = Matrix::rotationYawPitchRoll(c.yaw, c.pitch, c.roll);
        const Matrix expected = full(c.yaw, c.pitch, c.roll);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(made.m[row][column], expected.m[row][column]) << row << "," << column;
                EXPECT_EQ(std::signbit(made.m[row][column]), std::signbit(expected.m[row][column]))
                    << row << "," << column;
            }
    }
}

TEST(MatrixTest, LookAtPutsTheTargetAheadOnPositiveZ)
{
    // The game's default camera: 400 units in front of the origin, looking at it.
    expectNear(Matrix::lookAtLH({0, 0, -400}, {0, 0, 0}, {0, 1, 0}), Matrix::translation(0, 0, 400));
    // Looking along +z with y up needs no turn, so the view is only a move by minus the eye.
    expectNear(Matrix::lookAtLH({3, 4, 5}, {3, 4, 6}, {0, 1, 0}), Matrix::translation(-3, -4, -5));

    struct Case {
        const char* name;
        Vec3 eye, target, up;
        Vec3 point;
        Vec3 expected;
    };
    const Case cases[] = {
        // Looking along +x with y up: +z of the world lies to the left.
        {"along x, ahead", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"along x, left", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {"along x, up", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 0}},
        // Rolled a quarter turn: world +x is the screen's up.
        {"rolled", {0, 0, -10}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 10}},
        {"rolled, y", {0, 0, -10}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 10}},
        // Target distance does not scale the view; only the direction counts.
        {"far target", {1, 2, 3}, {1, 2, 103}, {0, 1, 0}, {4, 6, 8}, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(Matrix::lookAtLH(c.eye, c.target, c.up).transformCoord(c.point), c.expected);
    }
}

TEST(MatrixTest, PerspectiveMapsTheViewVolumeOntoClipSpace)
{
    // For width 2, height 2, near 1 and far 3: 2*1/2 = 1 on x and y, 3 / (3 - 1) = 1.5 for z, and
    // -1 * 3 / 2 = -1.5 as the z offset, with w taken from z.
    const Matrix p = Matrix::perspectiveLH(2, 2, 1, 3);
    expectNear(p, matrixOf({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.5f, 1}, {0, 0, -1.5f, 0}}));

    struct Case {
        const char* name;
        Vec3 point;
        Vec3 expected;
    };
    const Case cases[] = {
        {"near corner", {1, 1, 1}, {1, 1, 0}},
        {"far centre", {0, 0, 3}, {0, 0, 1}},
        {"halfway", {2, -1, 2}, {1, -0.5f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(p.transformCoord(c.point), c.expected);
    }

    // The game's camera: a near plane 2 wide and 1.2 high sees x in [-400, 400]
    // and y in [-240, 240] at depth 400.
    const Matrix camera = Matrix::perspectiveLH(2.0f, 1.2f, 1.0f, 1048576.0f);
    const Vec3 corner = camera.transformCoord({400, 240, 400});
    EXPECT_NEAR(corner.x, 1, kTolerance);
    EXPECT_NEAR(corner.y, 1, kTolerance);
}

TEST(MatrixTest, TransformCoordDividesByW)
{
    const Matrix halving = matrixOf({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {4, 6, 8, 2}});
    // (2, 4, 6, 1) gives (6, 10, 14, 2), and dividing by w gives (3, 5, 7).
    expectNear(halving.transformCoord({2, 4, 6}), {3, 5, 7});
    const Matrix wFromX = matrixOf({{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // w = 3 + 1 = 4, so (3, 8, 12) becomes (0.75, 2, 3).
    expectNear(wFromX.transformCoord({3, 8, 12}), {0.75f, 2, 3});
}
