// The route maths of AIPath: distances, wrapping, the closing segment, open ends, repeated
// waypoints, speed-limit clamps, the pull-in of long neighbouring segments and unusable paths.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/ai/AIPath.h"

namespace {

using engine::Vec3;
using Vexa::AIPath;

class AIPathTest : public ::testing::Test {
protected:
    // A path through `points`, initialised as a scene would.
    AIPath* MakePath(const std::vector<Vec3>& points, bool looped = true, float weight = 0.5f,
                     std::vector<float> limits = {}) {
        rt.BeginLoading();
        auto* go = engine::GameObject::Create("Path");
        auto* path = go->AddComponent<AIPath>();
        path->LoopedPath = looped;
        path->MagnitudesWeight = weight;
        for (size_t k = 0; k < points.size(); ++k) {
            auto* wp = engine::GameObject::Create("Waypoint", go->transform());
            wp->transform()->SetPosition(points[k]);
            path->Waypoints.emplace_back(wp->transform(), 2.0f + k, 3.0f,
                                         k < limits.size() ? limits[k] : 20.0f);
        }
        rt.FinishLoading({go});
        return path;
    }

    const std::vector<Vec3> square{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    engine::Runtime rt;
    engine::LogCapture log;
};

::testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    if (Vec3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F(AIPathTest, LoopCountsTheClosingSegmentAndWrapsBothWays) {
    AIPath* path = MakePath(square);
    ASSERT_TRUE(path->IsValid());
    EXPECT_FLOAT_EQ(path->Length(), 400.0f);
    ASSERT_EQ(path->Points().size(), 5u);
    EXPECT_TRUE(Near(path->Points()[4], square[0]));
    ASSERT_EQ(path->Distances().size(), 5u);
    EXPECT_FLOAT_EQ(path->Distances()[4], 400.0f);
    EXPECT_EQ(path->Magnitudes().size(), 4u);

    for (float d : {-10.0f, 430.0f, -810.0f, 1250.0f}) {
        const float wrapped = d - 400.0f * std::floor(d / 400.0f);
        EXPECT_TRUE(Near(path->GetRoutePoint(d).Position, path->GetRoutePoint(wrapped).Position))
            << d;
    }
    EXPECT_NEAR(path->NormalizedDistance(-10.0f), 390.0f, 1e-3f);
    // Waypoints are passed exactly.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Near(path->GetRoutePoint(100.0f * k).Position, square[k])) << k;
}

TEST_F(AIPathTest, LoopPastTheLastWaypointRunsBackToTheFirst) {
    AIPath* path = MakePath(square);
    // 350 m lies halfway along the closing segment (0,0,100) -> (0,0,0); the curve bows out
    // of the square there, as it does on every side.
    const AIPath::RoutePoint p = path->GetRoutePoint(350.0f);
    EXPECT_LE(p.Position.x, 0.0f);
    EXPECT_GT(p.Position.x, -15.0f);
    EXPECT_NEAR(path->GetRoutePoint(150.0f).Position.x, 100.0f - p.Position.x, 1e-2f);
    EXPECT_NEAR(p.Position.z, 50.0f, 1.0f);
    EXPECT_NEAR(p.Direction.z, -1.0f, 0.05f);
    // Zones and limits blend between the last waypoint and the first.
    EXPECT_NEAR(p.OvertakeZoneLeft, (5.0f + 2.0f) * 0.5f, 1e-3f);
}

TEST_F(AIPathTest, OpenPathEndsAtItsLastWaypointAndStartsAtItsFirst) {
    AIPath* path = MakePath(square, false);
    EXPECT_FLOAT_EQ(path->Length(), 300.0f);   // no closing segment...
    ASSERT_EQ(path->Magnitudes().size(), 4u);  // ...though its length is kept
    EXPECT_FLOAT_EQ(path->Magnitudes()[3], 100.0f);
    EXPECT_EQ(path->Points().size(), 4u);

    for (float d : {300.0f, 301.0f, 5000.0f}) {
        const AIPath::RoutePoint end = path->GetRoutePoint(d);
        EXPECT_TRUE(Near(end.Position, square[3])) << d;
        EXPECT_EQ(end.Direction.SqrMagnitude(), 0.0f) << d;
    }
    // Below the start the route stays at the first waypoint instead of wandering onto the
    // closing segment.
    for (float d : {-0.05f, -10.0f, -250.0f}) {
        const AIPath::RoutePoint start = path->GetRoutePoint(d);
        EXPECT_TRUE(Near(start.Position, square[0])) << d;
    }
}

TEST_F(AIPathTest, RepeatedWaypointsNeverGiveASegmentOfNoLength) {
    AIPath* path = MakePath({{0, 0, 0}, {50, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}});
    EXPECT_FLOAT_EQ(path->Length(), 200.0f);
    Vec3 previous = path->GetRoutePoint(0.0f).Position;
    for (float d = 0.25f; d <= 400.0f; d += 0.25f) {
        const AIPath::RoutePoint p = path->GetRoutePoint(d);
        ASSERT_TRUE(std::isfinite(p.Position.x) && std::isfinite(p.Position.z)) << d;
        ASSERT_TRUE(std::isfinite(p.SpeedLimit)) << d;
        // The curve moves smoothly: no jumps where the scan passes the repeated point.
        EXPECT_LT(Vec3::Distance(previous, p.Position), 1.0f) << d;
        EXPECT_NEAR(p.Direction.Magnitude(), 1.0f, 1e-3f) << d;
        previous = p.Position;
    }
}

TEST_F(AIPathTest, SpeedLimitsAreClampedIntoTheirRange) {
    AIPath* path = MakePath(square, true, 0.5f, {400.0f, -5.0f, 80.0f, 150.0f});
    const std::vector<float> expected{150.0f, 0.0f, 80.0f, 150.0f};
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_FLOAT_EQ(path->Waypoints[k].SpeedLimit, expected[k]) << k;
    // Interpolated limits stay inside the range too.
    EXPECT_NEAR(path->GetRoutePoint(50.0f).SpeedLimit, 75.0f, 1e-3f);
}

TEST_F(AIPathTest, PulledInNeighboursStopALongSegmentFromBulgingTheCurve) {
    // A short middle segment between two long ones: the plain curve swings wide of the
    // straight line between its ends; fully pulled-in neighbours keep it close.
    const std::vector<Vec3> points{{-200, 0, -100}, {0, 0, 0}, {10, 0, 0}, {210, 0, 100}};
    auto bulge = [&](float weight) {
        AIPath* path = MakePath(points, false, weight);
        float worst = 0.0f;
        for (float d = 223.6f; d < 233.6f; d += 0.5f)
            worst = std::fmax(worst, std::fabs(path->GetRoutePoint(d).Position.z));
        return worst;
    };
    const float plain = bulge(0.0f);
    const float pulled = bulge(1.0f);
    EXPECT_GT(plain, pulled * 2.0f);
    // Weight 0 is the plain Catmull-Rom curve through the neighbours.
    AIPath* path = MakePath(points, false, 0.0f);
    const float a = path->Distances()[1];
    const Vec3 expected = AIPath::CatmullRom(points[0], points[1], points[2], points[3], 0.3f);
    EXPECT_TRUE(Near(path->GetRoutePoint(a + 3.0f).Position, expected, 1e-2f));
}

TEST_F(AIPathTest, CatmullRomPassesThroughTheInnerPoints) {
    const Vec3 p0(-3, 1, 0), p1(0, 0, 0), p2(4, 2, 1), p3(9, -1, 3);
    EXPECT_TRUE(Near(AIPath::CatmullRom(p0, p1, p2, p3, 0.0f), p1));
    EXPECT_TRUE(Near(AIPath::CatmullRom(p0, p1, p2, p3, 1.0f), p2));
}

TEST_F(AIPathTest, PathsTooShortToDriveAreNoRouteAndAnswerSafely) {
    AIPath* single = MakePath({{5, 0, 5}});
    EXPECT_FALSE(single->IsValid());
    EXPECT_EQ(AIPath::FirstPath(), nullptr);
    const AIPath::RoutePoint p = single->GetRoutePoint(12.0f);
    EXPECT_TRUE(Near(p.Position, Vec3(5, 0, 5)));
    EXPECT_EQ(p.Direction.SqrMagnitude(), 0.0f);

    AIPath* empty = MakePath({});
    EXPECT_TRUE(Near(empty->GetRoutePoint(3.0f).Position, Vec3()));
    EXPECT_EQ(empty->GetLastPoint(), nullptr);

    // The first usable path stands in for the unusable one registered before it.
    AIPath* usable = MakePath(square);
    EXPECT_EQ(AIPath::FirstPath(), usable);

    // A loop of no length (every waypoint in one place) gives its one point, never NaN.
    AIPath* point = MakePath({{1, 0, 1}, {1, 0, 1}, {1, 0, 1}});
    EXPECT_FLOAT_EQ(point->Length(), 0.0f);
    for (float d : {-5.0f, 0.0f, 7.0f}) {
        const AIPath::RoutePoint q = point->GetRoutePoint(d);
        EXPECT_TRUE(Near(q.Position, Vec3(1, 0, 1))) << d;
        EXPECT_TRUE(std::isfinite(q.SpeedLimit));
    }
}

TEST_F(AIPathTest, ReinitialisingReadsMovedWaypoints) {
    AIPath* path = MakePath(square);
    path->Waypoints[1].Point->SetPosition({200, 0, 0});
    EXPECT_FLOAT_EQ(path->Length(), 400.0f);  // unchanged until re-initialised
    path->ReInitializePathForRace();
    EXPECT_NEAR(path->Length(), 200.0f + std::sqrt(2.0f) * 100.0f + 200.0f, 1e-2f);
}

}  // namespace
