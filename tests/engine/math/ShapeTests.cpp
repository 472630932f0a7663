/*
 * Checks rays, 3D boxes and 2D rectangles on small shapes whose answers can be worked out by hand.
 * Bounds is held as a centre and half sizes, and its faces count as inside. Rect is held as a
 * corner and a size that may be negative, and its far edges count as outside. A zero tolerance
 * marks results that floats can represent exactly. No state passes between tests, but some Bounds
 * tests change one box step by step, so the order of lines within them matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Ray, NormalisesDirection) {
    // The direction is scaled to length 1, so the GetPoint argument is a distance: 2.5 along z
    // from 3 gives 5.5, not 28.
    const Ray ray(Vec3(1, 2, 3), Vec3(0, 0, 10));
    EXPECT_VEC3_NEAR(ray.direction, Vec3::Forward(), 0.0f);
    EXPECT_VEC3_NEAR(ray.GetPoint(2.5f), Vec3(1, 2, 5.5f), 1e-6f);
    EXPECT_NEAR(Ray(Vec3(), Vec3(1, 1, 1)).direction.Magnitude(), 1.0f, 1e-6f);
    EXPECT_VEC3_NEAR(Ray(Vec3(), Vec3()).direction, Vec3(), 0.0f);  // no NaN
    // A default ray points forward, unlike one built from a zero direction, which keeps zero.
    EXPECT_VEC3_NEAR(Ray().direction, Vec3::Forward(), 0.0f);
}

TEST(Bounds, ConstructionUsesSize) {
    // The second argument is the full size, so the stored extents are half of it.
    Bounds b(Vec3(1, 2, 3), Vec3(2, 4, 6));
    EXPECT_VEC3_NEAR(b.extents, Vec3(1, 2, 3), 0.0f);
    EXPECT_VEC3_NEAR(b.Size(), Vec3(2, 4, 6), 0.0f);
    EXPECT_VEC3_NEAR(b.Min(), Vec3(0, 0, 0), 0.0f);
    EXPECT_VEC3_NEAR(b.Max(), Vec3(2, 4, 6), 0.0f);
    // Replaces the box completely: on x, -1 to 3 gives centre 1 and extent 2.
    b.SetMinMax(Vec3(-1, -1, -1), Vec3(3, 1, 1));
    EXPECT_VEC3_NEAR(b.center, Vec3(1, 0, 0), 0.0f);
    EXPECT_VEC3_NEAR(b.extents, Vec3(2, 1, 1), 0.0f);
    b.Expand(2.0f);  // adds to the size, half on each side
    EXPECT_VEC3_NEAR(b.Min(), Vec3(-2, -2, -2), 0.0f);
    EXPECT_VEC3_NEAR(b.Max(), Vec3(4, 2, 2), 0.0f);
    // The size before this call is (6, 4, 4), so only y grows, to 6.
    b.Expand(Vec3(0, 2, 0));
    EXPECT_VEC3_NEAR(b.Size(), Vec3(6, 6, 4), 0.0f);
}

TEST(Bounds, EncapsulateGrowsToFit) {
    Bounds b(Vec3(), Vec3(2, 2, 2));
    // Only the x range has to stretch, from [-1, 1] to [-1, 5]; the centre moves and the minimum
    // corner stays.
    b.Encapsulate(Vec3(5, 0, 0));
    EXPECT_VEC3_NEAR(b.Min(), Vec3(-1, -1, -1), 0.0f);
    EXPECT_VEC3_NEAR(b.Max(), Vec3(5, 1, 1), 0.0f);
    b.Encapsulate(Vec3(0, 0, 0));  // already inside: unchanged
    EXPECT_VEC3_NEAR(b.Max(), Vec3(5, 1, 1), 0.0f);
    // The added box spans -10.5 to -9.5 on y and -4 to 4 on z, so those limits move while x and
    // the top face stay as they were.
    b.Encapsulate(Bounds(Vec3(0, -10, 0), Vec3(1, 1, 8)));
    EXPECT_VEC3_NEAR(b.Min(), Vec3(-1, -10.5f, -4), 0.0f);
    EXPECT_VEC3_NEAR(b.Max(), Vec3(5, 1, 4), 0.0f);

    // Starting from a point and adding more: the tight box of all points.
    const Vec3 points[] = {Vec3(3, -1, 2), Vec3(-2, 4, 0), Vec3(0, 0, -6)};
    // Starting from the first point matters: a box placed at the origin would keep the origin
    // inside even when no point is there. Adding that first point again in the loop changes
    // nothing.
    Bounds tight(points[0], Vec3());
    for (Vec3 p : points) tight.Encapsulate(p);
    EXPECT_VEC3_NEAR(tight.Min(), Vec3(-2, -1, -6), 0.0f);
    EXPECT_VEC3_NEAR(tight.Max(), Vec3(3, 4, 2), 0.0f);
    // The outermost points lie exactly on faces, so this relies on Contains accepting them.
    for (Vec3 p : points) EXPECT_TRUE(tight.Contains(p));
}

TEST(Bounds, ContainsAndIntersectsIncludeFaces) {
    const Bounds b(Vec3(), Vec3(2, 2, 2));
    struct PointCase {
        Vec3 p;
        bool inside;
    };
    const PointCase points[] = {
        {Vec3(), true},
        {Vec3(1, 1, 1), true},
        {Vec3(-1, 0, 0.5f), true},
        {Vec3(1.001f, 0, 0), false},
        {Vec3(0, -1.5f, 0), false},
        {Vec3(0, 0, 2), false},
    };
    for (const PointCase& c : points) {
        EXPECT_EQ(b.Contains(c.p), c.inside) << ::testing::PrintToString(c.p);
    }
    struct BoxCase {
        Bounds other;
        bool intersects;
    };
    // The box under test spans -1 to 1 on each axis. A neighbour centred at x = 2 begins at
    // exactly 1 and counts as touching, while one at 2.1 begins at 1.1 and does not. A gap on a
    // single axis is enough to separate two boxes.
    const BoxCase boxes[] = {
        {Bounds(Vec3(1.5f, 0, 0), Vec3(2, 2, 2)), true},        // overlapping
        {Bounds(Vec3(2, 0, 0), Vec3(2, 2, 2)), true},           // touching face
        {Bounds(Vec3(2.1f, 0, 0), Vec3(2, 2, 2)), false},       // separated on x
        {Bounds(Vec3(0, 0, 0), Vec3(0.5f, 0.5f, 0.5f)), true},  // inside
        {Bounds(Vec3(1.5f, 1.5f, 3), Vec3(2, 2, 2)), false},    // overlaps x, y but not z
    };
    for (const BoxCase& c : boxes) {
        EXPECT_EQ(b.Intersects(c.other), c.intersects) << ::testing::PrintToString(c.other.center);
        // The answer must not depend on which box asks; this also turns the "inside" row into one
        // box enclosing the other.
        EXPECT_EQ(c.other.Intersects(b), c.intersects);
    }
}

TEST(Bounds, ClosestPointAndDistance) {
    const Bounds b(Vec3(), Vec3(2, 2, 2));
    EXPECT_VEC3_NEAR(b.ClosestPoint(Vec3(0.5f, -0.2f, 0)), Vec3(0.5f, -0.2f, 0), 0.0f);
    // Each axis is clamped by itself: 5 becomes 1, 0.5 stays and -3 becomes -1.
    EXPECT_VEC3_NEAR(b.ClosestPoint(Vec3(5, 0.5f, -3)), Vec3(1, 0.5f, -1), 0.0f);
    EXPECT_EQ(b.SqrDistance(Vec3(0.5f, 0.5f, 0.5f)), 0.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance(Vec3(4, 0, 0)), 9.0f);
    // The nearest point is the corner (1, 1, 1), so the squared distance is 1 + 1 + 1.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vec3(2, 2, 2)), 3.0f);
}

TEST(Bounds, IntersectRayTable) {
    const Bounds unit(Vec3(), Vec3(2, 2, 2));
    struct Case {
        const char* name;
        Bounds box;
        Vec3 origin, direction;
        bool hit;
        float distance;
    };
    // In the slanted hit the ray covers 4 units of x, giving a length of 4 * sqrt(1.01), and y is
    // only 0.4 on arrival. In the slanted miss y has already reached 2 by then. Rays with a zero
    // component need care, since dividing by it gives infinity or NaN; the grazing row has its
    // origin level with a face.
    const Case cases[] = {
        {"straight ahead", unit, Vec3(0, 0, -5), Vec3::Forward(), true, 4.0f},
        {"box behind", unit, Vec3(0, 0, -5), Vec3::Back(), false, 0.0f},
        {"starts inside", unit, Vec3(0.5f, 0, 0), Vec3::Right(), true, 0.0f},
        {"parallel outside slab", unit, Vec3(0, 3, -5), Vec3::Forward(), false, 0.0f},
        {"grazes top face", unit, Vec3(0, 1, -5), Vec3::Forward(), true, 4.0f},
        {"diagonal into corner", unit, Vec3(-5, -5, -5), Vec3(1, 1, 1), true,
         4.0f * std::sqrt(3.0f)},
        {"slanted hit", unit, Vec3(5, 0, 0), Vec3(-1, 0.1f, 0), true, 4.0f * std::sqrt(1.01f)},
        {"slanted miss", unit, Vec3(5, 0, 0), Vec3(-1, 0.5f, 0), false, 0.0f},
        {"offset box", Bounds(Vec3(10, 0, 0), Vec3(2, 4, 6)), Vec3(), Vec3::Right(), true, 9.0f},
        {"unnormalised direction", unit, Vec3(0, 0, -5), Vec3(0, 0, 100), true, 4.0f},
        {"zero direction inside", unit, Vec3(), Vec3(), true, 0.0f},
        {"zero direction outside", unit, Vec3(0, 0, -5), Vec3(), false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1, so the rows without a hit also prove that the distance is set to 0.
        float distance = -1.0f;
        EXPECT_EQ(c.box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
        EXPECT_NEAR(distance, c.distance, 1e-4f);
        // The overload without a distance must give the same answer.
        EXPECT_EQ(c.box.IntersectRay(Ray(c.origin, c.direction)), c.hit);
        if (c.hit) {
            // The reported point is on (or in) the box.
            const Vec3 p = Ray(c.origin, c.direction).GetPoint(distance);
            EXPECT_LT(c.box.SqrDistance(p), 1e-6f);
        }
    }
}

TEST(Rect, EdgesAndConstruction) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMin(), 10.0f);
    EXPECT_EQ(r.yMin(), 20.0f);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_VEC2_NEAR(r.Center(), Vec2(25, 40), 0.0f);
    EXPECT_VEC2_NEAR(r.Size(), Vec2(30, 40), 0.0f);
    EXPECT_VEC2_NEAR(r.Position(), Vec2(10, 20), 0.0f);
    EXPECT_TRUE(Rect::MinMaxRect(10, 20, 40, 60) == r);
    EXPECT_TRUE(Rect(Vec2(10, 20), Vec2(30, 40)) == r);
    // A negative size runs back from the corner: 40 - 30 = 10 and 60 - 40 = 20 become the new
    // minimum.
    EXPECT_TRUE(Rect(40, 60, -30, -40).Normalized() == r);
}

// Leaving out the far edges means that a point on the border between two adjoining rectangles
// belongs to just one of them.
TEST(Rect, ContainsIsHalfOpen) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {Vec2(0, 0), true},   {Vec2(5, 2.5f), true}, {Vec2(9.999f, 4.999f), true},
        {Vec2(10, 2), false}, {Vec2(5, 5), false},   {Vec2(-0.001f, 2), false},
        {Vec2(5, -1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << ::testing::PrintToString(c.p);
    }
    // Negative size only counts when allowed.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains(Vec2(5, 2)));
    // The flag lets the width of -10 be read as the span from 0 to 10, which contains 5.
    EXPECT_TRUE(inverted.Contains(Vec2(5, 2), true));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool overlaps;
    };
    // Rectangles that share only an edge do not overlap, in contrast to Bounds. The row starting
    // at -3 with width 3.5 reaches x = 0.5 and so does.
    const Case cases[] = {
        {Rect(5, 5, 10, 10), true},   {Rect(2, 2, 1, 1), true},   {Rect(-5, -5, 30, 30), true},
        {Rect(10, 0, 5, 5), false},   {Rect(0, 10, 5, 5), false}, {Rect(11, 11, 2, 2), false},
        {Rect(-3, 4, 3.5f, 1), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
    const Rect inverted(15, 15, -10, -10);  // same area as (5, 5, 10, 10)
    EXPECT_FALSE(r.Overlaps(inverted));
    // Both results are needed: the inverted rectangle covers a shared area, but it counts only
    // when the caller allows negative sizes.
    EXPECT_TRUE(r.Overlaps(inverted, true));
}

TEST(Rect, NormalizedCoordinatesRoundTripAndClamp) {
    const Rect r(10, 20, 30, 40);
    EXPECT_VEC2_NEAR(Rect::NormalizedToPoint(r, Vec2(0, 0)), Vec2(10, 20), 0.0f);
    EXPECT_VEC2_NEAR(Rect::NormalizedToPoint(r, Vec2(1, 1)), Vec2(40, 60), 0.0f);
    // Each axis is interpolated separately: 10 + 0.5 * 30 = 25 and 20 + 0.25 * 40 = 30.
    EXPECT_VEC2_NEAR(Rect::NormalizedToPoint(r, Vec2(0.5f, 0.25f)), Vec2(25, 30), 1e-5f);
    // Input outside 0 to 1 is clamped first, so (2, -1) acts as (1, 0).
    EXPECT_VEC2_NEAR(Rect::NormalizedToPoint(r, Vec2(2, -1)), Vec2(40, 20), 0.0f);
    EXPECT_VEC2_NEAR(Rect::PointToNormalized(r, Vec2(25, 30)), Vec2(0.5f, 0.25f), 1e-6f);
    EXPECT_VEC2_NEAR(Rect::PointToNormalized(r, Vec2(100, 0)), Vec2(1, 0), 0.0f);
    // A step of 0.125 is exact in binary, so u lands on 1 and both ends are included.
    for (float u = 0.0f; u <= 1.0f; u += 0.125f) {
        const Vec2 n(u, 1.0f - u);
        EXPECT_VEC2_NEAR(Rect::PointToNormalized(r, Rect::NormalizedToPoint(r, n)), n, 1e-6f);
    }
    // Zero-size rect: 0, not NaN.
    EXPECT_VEC2_NEAR(Rect::PointToNormalized(Rect(5, 5, 0, 0), Vec2(7, 7)), Vec2(0, 0), 0.0f);
}

}  // namespace
}  // namespace engine
