/*
 * Checks Mat4 from its storage layout up to complete view and projection matrices. Most
 * expectations come from a second route to the same result, such as quaternion and vector math, a
 * product of simpler matrices, or an inverse. Vectors are columns, so the right-hand matrix of a
 * product acts first. View space looks along +Z, and projection maps depth to -1 at the near plane
 * and +1 at the far plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MathTestUtil.h"
#include "engine/math/Mat4.h"

namespace engine {
namespace {

::testing::AssertionResult MatNear(const char* ae, const char* be, const char*, const Mat4& a,
                                   const Mat4& b, float tolerance) {
    // Elements lie column after column, so i = 13 is row 13 % 4 = 1, column 13 / 4 = 3. The loop
    // stops at the first mismatch.
    for (int i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN element, for which the comparison is false, counts
        // as a difference.
        if (!(std::fabs(a.m[i] - b.m[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << ae << " and " << be << " differ at row " << i % 4 << ", col " << i / 4 << ": "
                   << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}
// EXPECT_PRED_FORMAT3 passes the source text of its three arguments and then their values, which
// dictates the parameter list of MatNear.
#define EXPECT_MAT_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(MatNear, a, b, tol)

// One position, rotation and scale, shared by the TRS and inverse tests. Each scale component must
// be non-zero, because a flattened axis has no inverse.
struct TrsCase {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

const TrsCase kTrsCases[] = {
    {Vec3(), Quat::Identity(), Vec3::One()},
    {Vec3(1, 2, 3), Quat::Identity(), Vec3::One()},
    {Vec3(), Quat::Euler(0, 90, 0), Vec3::One()},
    {Vec3(-4, 0.5f, 10), Quat::Euler(30, -45, 60), Vec3(2, 3, 0.5f)},
    {Vec3(100, -50, 7), Quat::AngleAxis(170, Vec3(1, 1, -2)), Vec3(0.1f, 4, 1)},
    {Vec3(0, 1, 0), Quat::Euler(0, 0, 90), Vec3(-1, 1, 1)},  // mirrored
};

TEST(Mat4Layout, ColumnMajorWithRowColAccess) {
    const Mat4 t = Mat4::Translate(Vec3(1, 2, 3));
    // The translation fills column 3, which is m[12] to m[14].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t(2, 3), 3.0f);
    // Row 3, column 0. With the two arguments swapped this would read the 1 in m[12].
    EXPECT_EQ(t(3, 0), 0.0f);
    EXPECT_VEC4_NEAR(t.GetColumn(3), Vec4(1, 2, 3, 1), 0.0f);
    EXPECT_VEC4_NEAR(t.GetRow(0), Vec4(1, 0, 0, 1), 0.0f);
    EXPECT_VEC3_NEAR(t.GetPosition(), Vec3(1, 2, 3), 0.0f);

    Mat4 m;  // identity by default
    EXPECT_MAT_NEAR(m, Mat4::Identity(), 0.0f);
    // Column 1 is m[4] to m[7]. Row 3 is m[3], m[7], m[11] and m[15], so the two writes meet at
    // m[7], which goes from 8 to 10.
    m.SetColumn(1, Vec4(5, 6, 7, 8));
    m.SetRow(3, Vec4(9, 10, 11, 12));
    EXPECT_EQ(m.m[4], 5.0f);
    EXPECT_EQ(m(2, 1), 7.0f);
    EXPECT_EQ(m(3, 1), 10.0f);  // row write after column write wins
    EXPECT_EQ(m.m[15], 12.0f);
    EXPECT_MAT_NEAR(m.Transpose().Transpose(), m, 0.0f);
    EXPECT_VEC4_NEAR(m.Transpose().GetRow(1), m.GetColumn(1), 0.0f);
    // The call operator yields a writable element, and row 0, column 2 is m[8].
    m(0, 2) = -1.0f;
    EXPECT_EQ(m.m[8], -1.0f);
}

TEST(Mat4Transform, TrsMatchesScaleThenRotateThenTranslate) {
    const Vec3 points[] = {Vec3(), Vec3(1, 0, 0), Vec3(0.5f, -2, 3), Vec3(-7, 1, 0.25f)};
    for (const TrsCase& c : kTrsCases) {
        const Mat4 m = Mat4::TRS(c.position, c.rotation, c.scale);
        for (Vec3 p : points) {
            // The reference result uses no matrix: scale per axis, rotate, then add the position.
            const Vec3 expected = c.position + c.rotation * Vec3::Scale(c.scale, p);
            EXPECT_VEC3_NEAR(m.MultiplyPoint(p), expected, 1e-4f);
            EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(p), expected, 1e-4f);
            // A direction is scaled and rotated but not moved, so the position is missing here.
            EXPECT_VEC3_NEAR(m.MultiplyVector(p), c.rotation * Vec3::Scale(c.scale, p), 1e-4f);
            EXPECT_VEC4_NEAR(m * Vec4(p, 1.0f), Vec4(expected, 1.0f), 1e-4f);
        }
        // Read right to left, this is the same order: scale first, translation last.
        const Mat4 composed =
            Mat4::Translate(c.position) * Mat4::Rotate(c.rotation) * Mat4::Scale(c.scale);
        EXPECT_MAT_NEAR(m, composed, 1e-5f);
    }
}

TEST(Mat4Transform, RotateAgreesWithQuaternion) {
    const Quat rotations[] = {Quat::Euler(90, 0, 0), Quat::Euler(0, 90, 0), Quat::Euler(0, 0, 90),
                              Quat::Euler(12, 250, -40), Quat::AngleAxis(33, Vec3(-1, 4, 2))};
    const Vec3 v(0.3f, -1.2f, 2.5f);
    for (Quat q : rotations) {
        EXPECT_VEC3_NEAR(Mat4::Rotate(q).MultiplyVector(v), q * v, 1e-5f);
        // The quaternion read back from a matrix may be -q, so the rotations are compared rather
        // than the components.
        EXPECT_SAME_ROTATION(Mat4::Rotate(q).Rotation(), q, 1e-5f);
    }
    // A non-unit quaternion still gives a pure rotation.
    const Quat q = Quat::Euler(10, 20, 30);
    const Quat doubled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    EXPECT_MAT_NEAR(Mat4::Rotate(doubled), Mat4::Rotate(q), 1e-6f);
    // A zero quaternion can't be normalized, and identity is the agreed answer.
    EXPECT_MAT_NEAR(Mat4::Rotate(Quat(0, 0, 0, 0)), Mat4::Identity(), 0.0f);
}

TEST(Mat4Transform, ProductAppliesRightOperandFirst) {
    const Vec3 t(5, 0, 0);
    const Quat r = Quat::Euler(0, 90, 0);
    const Vec3 p(0, 0, 1);
    // Translate * Rotate turns p first and then adds 5 on X, so the result stays on the X axis. In
    // the other order the 5 units are turned as well and end up along Z.
    EXPECT_VEC3_NEAR((Mat4::Translate(t) * Mat4::Rotate(r)).MultiplyPoint(p), t + r * p, 1e-5f);
    EXPECT_VEC3_NEAR((Mat4::Rotate(r) * Mat4::Translate(t)).MultiplyPoint(p), r * (p + t), 1e-5f);
    EXPECT_VEC3_NEAR(Mat4::Translate(t).MultiplyVector(p), p, 0.0f);  // directions ignore moves
}

TEST(Mat4Transform, ExtractsScaleAndRotationFromTrs) {
    const Quat q = Quat::Euler(30, -45, 60);
    const Mat4 m = Mat4::TRS(Vec3(1, 2, 3), q, Vec3(2, 3, 0.5f));
    EXPECT_VEC3_NEAR(m.LossyScale(), Vec3(2, 3, 0.5f), 1e-5f);
    EXPECT_SAME_ROTATION(m.Rotation(), q, 1e-5f);
    // The determinant is the change in volume, 2 * 3 * 0.5 = 3. Rotation and translation don't
    // affect it.
    EXPECT_NEAR(m.Determinant(), 3.0f, 1e-4f);
    EXPECT_NEAR(Mat4::Scale(Vec3(2, 3, 4)).Determinant(), 24.0f, 1e-5f);
}

TEST(Mat4Inverse, InverseTimesMatrixIsIdentity) {
    std::vector<Mat4> matrices;
    for (const TrsCase& c : kTrsCases)
        matrices.push_back(Mat4::TRS(c.position, c.rotation, c.scale));
    matrices.push_back(Mat4::Perspective(60.0f, 16.0f / 9.0f, 0.1f, 1000.0f));
    matrices.push_back(Mat4::Ortho(-10, 20, -5, 5, 0.5f, 50));
    matrices.push_back(Mat4::LookAt(Vec3(3, 4, -5), Vec3(0, 1, 0)));
    Mat4 general;
    // Filled column by column, so the bottom row is 3, 0, 1, 5 instead of 0, 0, 0, 1. An inverse
    // that assumes an affine matrix would fail on it, as it would on the perspective matrix.
    const float values[16] = {2, 1, 0, 3, -1, 4, 2, 0, 0.5f, 0, 3, 1, 1, -2, 1, 5};
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];
    matrices.push_back(general);

    for (const Mat4& m : matrices) {
        EXPECT_MAT_NEAR(m.Inverse() * m, Mat4::Identity(), 1e-4f);
        EXPECT_MAT_NEAR(m * m.Inverse(), Mat4::Identity(), 1e-4f);
    }
    // Singular: no NaN, just zero.
    EXPECT_MAT_NEAR(Mat4::Scale(Vec3(1, 0, 1)).Inverse(), Mat4::Zero(), 0.0f);
    EXPECT_MAT_NEAR(Mat4::Zero().Inverse(), Mat4::Zero(), 0.0f);
}

TEST(Mat4Projection, PerspectiveMapsLeftHandedViewToGlClip) {
    const float fov = 60.0f, aspect = 2.0f, zNear = 0.5f, zFar = 100.0f;
    const Mat4 p = Mat4::Perspective(fov, aspect, zNear, zFar);
    // Half the field of view gives the half-height of the frustum per unit of depth.
    const float tanHalf = std::tan(fov * 0.5f * Mathf::Deg2Rad);

    // Near and far planes straight ahead (+Z) land on -1 and +1.
    EXPECT_NEAR(p.MultiplyPoint(Vec3(0, 0, zNear)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vec3(0, 0, zFar)).z, 1.0f, 1e-4f);
    // Frustum edges land on the clip box edges; right stays right, up stays up (no mirror).
    const float d = 10.0f;
    // The angle is vertical: at depth 10 the half-height is 10 * tan(30°) = 5.77, and aspect 2
    // makes the half-width 11.55.
    EXPECT_NEAR(p.MultiplyPoint(Vec3(d * tanHalf * aspect, 0, d)).x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vec3(-d * tanHalf * aspect, 0, d)).x, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vec3(0, d * tanHalf, d)).y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vec3(0, -d * tanHalf, d)).y, -1.0f, 1e-5f);

    // A point ahead is inside clip space; clip w is its view depth.
    const Vec4 clip = p * Vec4(1.0f, -2.0f, 20.0f, 1.0f);
    EXPECT_NEAR(clip.w, 20.0f, 1e-5f);
    // Inside the frustum means -w < x, y, z < w before the divide, here with w = 20.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(clip[i], -clip.w);
        EXPECT_LT(clip[i], clip.w);
    }
    // Behind the camera (-Z) w goes negative, so it gets clipped.
    EXPECT_LT((p * Vec4(0, 0, -5, 1)).w, 0.0f);
    // Depth increases with distance.
    EXPECT_LT(p.MultiplyPoint(Vec3(0, 0, 5)).z, p.MultiplyPoint(Vec3(0, 0, 50)).z);
}

TEST(Mat4Projection, InfiniteFarAndDegenerateInputs) {
    // With an infinite far plane, (far + near) / (far - near) would be infinity over infinity, so
    // the limit is needed. Depth is then 1 - 2 * near / distance: -1 at 0.1, and close to 1 at
    // 1e7.
    const Mat4 p = Mat4::Perspective(70.0f, 1.5f, 0.1f, Mathf::Infinity);
    EXPECT_NEAR(p.MultiplyPoint(Vec3(0, 0, 0.1f)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vec3(0, 0, 1e7f)).z, 1.0f, 1e-5f);
    // Zero aspect, equal planes, a zero or 180 degree angle and a box without width would each
    // bring in a zero divisor or an unbounded tangent. Identity is returned instead.
    EXPECT_MAT_NEAR(Mat4::Perspective(60, 0.0f, 0.1f, 100), Mat4::Identity(), 0.0f);
    EXPECT_MAT_NEAR(Mat4::Perspective(60, 1.0f, 1.0f, 1.0f), Mat4::Identity(), 0.0f);
    EXPECT_MAT_NEAR(Mat4::Perspective(0, 1.0f, 0.1f, 100), Mat4::Identity(), 0.0f);
    EXPECT_MAT_NEAR(Mat4::Perspective(180, 1.0f, 0.1f, 100), Mat4::Identity(), 0.0f);
    EXPECT_MAT_NEAR(Mat4::Ortho(1, 1, 0, 1, 0, 1), Mat4::Identity(), 0.0f);
}

TEST(Mat4Projection, OrthoMapsBoxToClipCube) {
    const Mat4 o = Mat4::Ortho(-10, 20, -5, 15, 1, 101);
    EXPECT_VEC3_NEAR(o.MultiplyPoint(Vec3(-10, -5, 1)), Vec3(-1, -1, -1), 1e-6f);
    EXPECT_VEC3_NEAR(o.MultiplyPoint(Vec3(20, 15, 101)), Vec3(1, 1, 1), 1e-6f);
    // The center of the box, ((-10 + 20) / 2, (-5 + 15) / 2, (1 + 101) / 2), maps to the origin.
    EXPECT_VEC3_NEAR(o.MultiplyPoint(Vec3(5, 5, 51)), Vec3(0, 0, 0), 1e-6f);
}

TEST(Mat4LookAt, BuildsWorldToViewForCameraLookingDownZ) {
    struct Case {
        Vec3 eye, target, up;
    };
    const Case cases[] = {
        {Vec3(0, 0, -10), Vec3(), Vec3::Up()},
        {Vec3(10, 0, 0), Vec3(), Vec3::Up()},
        {Vec3(3, 4, -5), Vec3(0, 1, 0), Vec3::Up()},
        {Vec3(0, 10, 0), Vec3(), Vec3::Up()},        // straight down: up is parallel
        {Vec3(1, 2, 3), Vec3(1, 2, 3), Vec3::Up()},  // no direction: looks down +Z
        {Vec3(-2, 1, 7), Vec3(5, -3, 2), Vec3(0.3f, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "eye " << ::testing::PrintToString(c.eye) << " target "
                                          << ::testing::PrintToString(c.target));
        const Mat4 view = Mat4::LookAt(c.eye, c.target, c.up);
        const Quat rotation = Quat::LookRotation(c.target - c.eye, c.up);
        // A view matrix is the inverse of the camera's own pose, so LookAt must agree with
        // LookRotation, including its choices for the parallel and zero-length directions.
        EXPECT_MAT_NEAR(view, Mat4::TRS(c.eye, rotation, Vec3::One()).Inverse(), 1e-4f);
        EXPECT_VEC3_NEAR(view.MultiplyPoint(c.eye), Vec3(), 1e-4f);
        // The target lies straight ahead at its distance from the eye. When eye and target
        // coincide, that distance is 0 and the origin is still right.
        EXPECT_VEC3_NEAR(view.MultiplyPoint(c.target), Vec3(0, 0, Vec3::Distance(c.eye, c.target)),
                         1e-4f);
        // The camera's own right and up map to view +X and +Y.
        EXPECT_VEC3_NEAR(view.MultiplyVector(rotation * Vec3::Right()), Vec3::Right(), 1e-5f);
        EXPECT_VEC3_NEAR(view.MultiplyVector(rotation * Vec3::Up()), Vec3::Up(), 1e-5f);
    }
}

TEST(Mat4LookAt, ViewProjectionKeepsScreenOrientation) {
    // Camera at -Z looking at the origin: world right shows on the right of the screen and
    // world up at the top.
    const Mat4 viewProj =
        Mat4::Perspective(60.0f, 1.0f, 0.1f, 100.0f) * Mat4::LookAt(Vec3(0, 0, -10), Vec3());
    const Vec3 center = viewProj.MultiplyPoint(Vec3());
    EXPECT_NEAR(center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(center.y, 0.0f, 1e-5f);
    // The origin is 10 units ahead, between the planes at 0.1 and 100, so its depth lies strictly
    // inside the range.
    EXPECT_GT(center.z, -1.0f);
    EXPECT_LT(center.z, 1.0f);
    EXPECT_GT(viewProj.MultiplyPoint(Vec3(1, 0, 0)).x, 0.0f);
    EXPECT_GT(viewProj.MultiplyPoint(Vec3(0, 1, 0)).y, 0.0f);

    // Looking from +X back at the origin, world +Z is on the camera's right.
    const Mat4 side =
        Mat4::Perspective(60.0f, 1.0f, 0.1f, 100.0f) * Mat4::LookAt(Vec3(10, 0, 0), Vec3());
    EXPECT_GT(side.MultiplyPoint(Vec3(0, 0, 1)).x, 0.0f);
}

}  // namespace
}  // namespace engine
