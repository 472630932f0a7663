/*
 * Checks the camera functions against hand-worked numbers and against each other. Most tests start
 * from TestCamera, whose round values make frustum edges and screen positions easy to work out.
 * Projection is compared with the view-projection matrix, and screen points are sent back into the
 * world as rays and as points with depth. The last tests cover unusable camera values and the
 * bounds of a rotated box.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/math/Quat.h"
#include "engine/render/data/CameraMath.h"

namespace engine {
namespace {

// A camera 10 m back from the origin, looking down +Z, 60 degree vertical field of view,
// drawing into the right half of a 1600 x 900 screen.
CameraParams TestCamera(bool orthographic = false) {
    CameraParams c;
    c.position = Vec3(0, 2, -10);
    c.rotation = Quat::Identity();
    c.fieldOfView = 60.0f;
    // With the camera at z = -10, the clip planes lie at z = -9.5 and z = 190; the frustum cases
    // are placed around them.
    c.nearClipPlane = 0.5f;
    c.farClipPlane = 200.0f;
    c.orthographic = orthographic;
    // Half the view height: the orthographic view reaches from y = -2 to y = 6.
    c.orthographicSize = 4.0f;
    // The aspect ratio comes from this rect, 800 / 900 = 8/9, not from the whole screen.
    c.pixelRect = Rect(800, 0, 800, 900);
    return c;
}

struct FrustumCase {
    std::string name;
    Bounds box;
    bool visible;
    // GoogleTest finds this by argument lookup and prints the name when a case fails.
    friend void PrintTo(const FrustumCase& c, std::ostream* os) { *os << c.name; }
};

class FrustumTest : public ::testing::TestWithParam<FrustumCase> {};

TEST_P(FrustumTest, PerspectiveCamera) {
    const CameraParams cam = TestCamera();
    EXPECT_EQ(TestPlanesAABB(CalculateFrustumPlanes(cam), GetParam().box), GetParam().visible);
}

// Bounds takes a centre and a full size, so StraddlingFar spans z = 189 to 191 across the far
// plane at 190, while BeyondFar starts at 194. JustInsideTheRightEdge has its centre outside the
// view, but its left side at x = 10.1 is still within 10.26. At that distance the top edge is at 2
// + 20 * tan(30) = 13.55 m, below the 15.5 m underside of AboveTheTop.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    ::testing::Values(
        FrustumCase{"InFront", Bounds(Vec3(0, 2, 5), Vec3(1, 1, 1)), true},
        FrustumCase{"Behind", Bounds(Vec3(0, 2, -15), Vec3(1, 1, 1)), false},
        FrustumCase{"AroundTheCamera", Bounds(Vec3(0, 2, -10), Vec3(4, 4, 4)), true},
        FrustumCase{"BeforeTheNearPlane", Bounds(Vec3(0, 2, -9.8f), Vec3(0.1f, 0.1f, 0.1f)), false},
        FrustumCase{"BeyondFar", Bounds(Vec3(0, 2, 195), Vec3(2, 2, 2)), false},
        FrustumCase{"StraddlingFar", Bounds(Vec3(0, 2, 190), Vec3(2, 2, 2)), true},
        // 20 m ahead the half-width is 20 * tan(30) * 8/9 = 10.26 m.
        FrustumCase{"JustInsideTheRightEdge", Bounds(Vec3(10.6f, 2, 10), Vec3(1, 1, 1)), true},
        FrustumCase{"OffToTheRight", Bounds(Vec3(12, 2, 10), Vec3(1, 1, 1)), false},
        FrustumCase{"AboveTheTop", Bounds(Vec3(0, 16, 10), Vec3(1, 1, 1)), false}),
    [](const ::testing::TestParamInfo<FrustumCase>& info) { return info.param.name; });

TEST(CameraMath, FrustumTurnsWithTheCamera) {
    CameraParams cam = TestCamera();
    const Bounds behind(Vec3(0, 2, -20), Vec3(1, 1, 1));
    EXPECT_FALSE(TestPlanesAABB(CalculateFrustumPlanes(cam), behind));
    // Half a turn about Y puts the box 10 m ahead instead of 10 m behind.
    cam.rotation = Quat::Euler(0, 180, 0);
    EXPECT_TRUE(TestPlanesAABB(CalculateFrustumPlanes(cam), behind));
}

TEST(CameraMath, WorldToScreenMatchesTheProjectionMatrix) {
    for (bool ortho : {false, true}) {
        CameraParams cam = TestCamera(ortho);
        cam.rotation = Quat::Euler(10, 25, 0);
        const Mat4 vp = CameraViewProjection(cam);
        for (const Vec3& p : {Vec3(1, 3, 5), Vec3(-3, 0.5f, 12), Vec3(4, -1, 30)}) {
            const Vec3 vpPoint = WorldToViewportPoint(cam, p);
            const Vec3 ndc = vp.MultiplyPoint(p);
            // Viewport coordinates run from 0 to 1 and clip-space ones from -1 to 1, so the view
            // centre 0.5 maps to 0.
            EXPECT_NEAR(vpPoint.x * 2 - 1, ndc.x, 1e-4f) << ortho;
            EXPECT_NEAR(vpPoint.y * 2 - 1, ndc.y, 1e-4f) << ortho;
            // z is the depth along the camera's forward axis.
            EXPECT_NEAR(vpPoint.z, Vec3::Dot(p - cam.position, cam.rotation * Vec3::Forward()),
                        1e-4f);
        }
    }
}

TEST(CameraMath, ScreenHasItsOriginBottomLeftOfTheScreen) {
    const CameraParams cam = TestCamera();
    // On the view axis: the centre of the camera's rect (the right half of the screen).
    const Vec3 centre = WorldToScreenPoint(cam, Vec3(0, 2, 10));
    // The rect starts at x = 800 and is 800 wide: 800 + 400 = 1200. The depth is 10 - (-10) = 20.
    EXPECT_NEAR(centre.x, 1200.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 450.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 20.0f, 1e-4f);
    const Vec3 upRight = WorldToScreenPoint(cam, Vec3(1, 3, 10));
    EXPECT_GT(upRight.x, 1200.0f);
    EXPECT_GT(upRight.y, 450.0f);
    EXPECT_LT(WorldToScreenPoint(cam, Vec3(0, 2, -20)).z, 0.0f);  // behind
}

TEST(CameraMath, ScreenPointToRayGoesBackThroughTheWorldPoint) {
    for (bool ortho : {false, true}) {
        CameraParams cam = TestCamera(ortho);
        cam.rotation = Quat::Euler(-15, 40, 5);
        for (const Vec3& world : {Vec3(2, 1, 0), Vec3(-5, 6, 25), Vec3(0.3f, 2.2f, -3)}) {
            const Vec3 screen = WorldToScreenPoint(cam, world);
            // The round trip only makes sense for a point in front of the camera, where the ray
            // can reach it.
            ASSERT_GT(screen.z, 0.0f);
            const Ray ray = ScreenPointToRay(cam, screen);
            // Closest approach of the ray to the point.
            const float along = Vec3::Dot(world - ray.origin, ray.direction);
            // The dot product is the distance along the ray only if the direction has unit length;
            // a positive value puts the point beyond the near plane.
            EXPECT_GT(along, 0.0f);
            EXPECT_LT(Vec3::Distance(ray.GetPoint(along), world), 1e-3f) << ortho;
            // The ray starts on the near plane.
            EXPECT_NEAR(Vec3::Dot(ray.origin - cam.position, cam.rotation * Vec3::Forward()),
                        cam.nearClipPlane, 1e-4f);
            // And the point comes back from its screen position and depth.
            EXPECT_LT(Vec3::Distance(ScreenToWorldPoint(cam, screen), world), 1e-3f);
        }
    }
}

TEST(CameraMath, ViewportCornersSpanTheFieldOfView) {
    const CameraParams cam = TestCamera();
    const Vec3 top = ViewportToWorldPoint(cam, Vec3(0.5f, 1.0f, 10.0f));
    // tan(30 degrees) * 10 m above the axis.
    EXPECT_NEAR(top.y - cam.position.y, 5.7735f, 1e-3f);
    const Vec3 right = ViewportToWorldPoint(cam, Vec3(1.0f, 0.5f, 10.0f));
    // The half-width is the half-height times the aspect ratio, 5.7735 * 8/9 = 5.13 m. The camera
    // sits at x = 0, so nothing is subtracted.
    EXPECT_NEAR(right.x, 5.7735f * (800.0f / 900.0f), 1e-3f);
    // Orthographic rays are all parallel to the view axis and differ only in origin; the top edge
    // lies orthographicSize, 4 m, above the camera.
    const Ray orthoRay = ViewportPointToRay(TestCamera(true), Vec3(1, 1, 0));
    EXPECT_EQ(orthoRay.direction, Vec3::Forward());
    EXPECT_NEAR(orthoRay.origin.y - 2.0f, 4.0f, 1e-4f);
}

TEST(CameraMath, BadCameraValuesStillGiveAUsableProjection) {
    CameraParams cam = TestCamera();
    // Far below near, a zero field of view and an empty rect would each upset a division in a
    // plain projection formula.
    cam.nearClipPlane = -1.0f;
    cam.farClipPlane = -5.0f;
    cam.fieldOfView = 0.0f;
    cam.pixelRect = Rect(0, 0, 0, 0);
    const Mat4 p = CameraProjectionMatrix(cam);
    // This has to hold as well as the determinant check, because NaN also compares unequal to
    // zero.
    for (float v : p.m) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NE(p.Determinant(), 0.0f);
}

TEST(CameraMath, TransformBoundsCoversTheRotatedBox) {
    const Bounds local(Vec3(1, 0, 0), Vec3(2, 2, 2));
    const Mat4 m = Mat4::TRS(Vec3(0, 5, 0), Quat::Euler(0, 45, 0), Vec3(1, 1, 1));
    const Bounds world = TransformBounds(m, local);
    for (float x : {0.0f, 2.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                const Vec3 p = m.MultiplyPoint3x4(Vec3(x, y, z));
                // A small margin keeps rounding at the corners from failing the containment check.
                Bounds grown = world;
                grown.Expand(1e-4f);
                EXPECT_TRUE(grown.Contains(p));
            }
    // Containment alone would accept a box that is too big, so the size is pinned too. Turned 45
    // degrees, unit half sizes in x and z reach cos(45) + sin(45) = 1.414 along x, while y is
    // unchanged.
    EXPECT_NEAR(world.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(world.extents.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
