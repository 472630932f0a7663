#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/RoadMesh.h"
#include "engine/render/mesh/WheelMesh.h"
#include "mesh_checks.h"

namespace engine {
namespace {

struct SolidCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    double volume;     // of the ideal shape
    double tolerance;  // relative; faceted round shapes are a little smaller
    int subMesh = -1;
    friend void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }
};

class ClosedSolid : public ::testing::TestWithParam<SolidCase> {};

// Closed, consistently wound, facing out (positive volume close to the ideal one), and the
// vertex normals agree with the faces they belong to.
TEST_P(ClosedSolid, IsWatertightAndFacesOut) {
    const SolidCase& c = GetParam();
    auto mesh = c.build();
    ASSERT_TRUE(mesh);
    std::string problem;
    EXPECT_TRUE(mesh->IsConsistent(&problem)) << problem;
    const test::Topology t = test::Analyse(*mesh, c.subMesh);
    EXPECT_GT(t.triangles, 0);
    EXPECT_EQ(t.openEdges, 0);
    EXPECT_EQ(t.overusedEdges, 0);
    EXPECT_EQ(t.misorientedEdges, 0);
    EXPECT_NEAR(t.signedVolume, c.volume, c.volume * c.tolerance);
    EXPECT_EQ(t.normalsAgainstFaces, 0);
}

const float kPi = Mathf::PI;

INSTANTIATE_TEST_SUITE_P(
    Builders, ClosedSolid,
    ::testing::Values(SolidCase{"Box",
                                [] {
                                    return BuildBox({Vec3(1, 2, 3), 1, 1, 1});
                                },
                                6.0, 1e-5},
                      SolidCase{"SubdividedBox",
                                [] {
                                    return BuildBox({Vec3(2, 0.5f, 1), 4, 3, 5});
                                },
                                1.0, 1e-5},
                      SolidCase{"Sphere",
                                [] {
                                    return BuildSphere({0.5f, 32, 24});
                                },
                                4.0 / 3.0 * kPi * 0.125, 0.03},
                      // Three segments and two rings: a triangular bipyramid.
                      SolidCase{"CoarseSphere",
                                [] {
                                    return BuildSphere({2.0f, 3, 2});
                                },
                                2.0 / 3.0 * (3.0 * std::sqrt(3.0) / 4.0 * 4.0) * 2.0, 1e-4},
                      SolidCase{"CappedCylinder",
                                [] {
                                    return BuildCylinder({0.5f, 2.0f, 48, 3, true});
                                },
                                kPi * 0.25 * 2.0, 0.01},
                      SolidCase{"Capsule",
                                [] {
                                    return BuildCapsule({0.5f, 3.0f, 32, 8});
                                },
                                kPi * 0.25 * 2.0 + 4.0 / 3.0 * kPi * 0.125, 0.03},
                      SolidCase{"ShortCapsuleIsASphere",
                                [] {
                                    return BuildCapsule({0.5f, 0.2f, 24, 6});
                                },
                                4.0 / 3.0 * kPi * 0.125, 0.05},
                      SolidCase{"Wedge",
                                [] {
                                    return BuildWedge({4.0f, 2.0f, 1.0f});
                                },
                                4.0, 1e-5},
                      SolidCase{"WheelTyre", [] { return BuildWheel({}); },
                                // A torus-like ring between the rim and the tread radius.
                                kPi*(0.34 * 0.34 - 0.22 * 0.22) * 0.22, 0.2, kWheelTyre}),
    [](const ::testing::TestParamInfo<SolidCase>& info) { return info.param.name; });

TEST(Primitives, OpenShapesReportTheirBorders) {
    // The same checker must see the holes of an uncapped tube and a plane.
    const test::Topology tube = test::Analyse(*BuildCylinder({0.5f, 1.0f, 16, 1, false}));
    EXPECT_EQ(tube.openEdges, 2 * 16);
    const test::Topology plane = test::Analyse(*BuildPlane({Vec2(4, 2), 4, 2, 1.0f}));
    EXPECT_EQ(plane.openEdges, 2 * (4 + 2));
    EXPECT_EQ(plane.misorientedEdges, 0);
}

TEST(Primitives, BoxSizeSubdivisionAndFlatNormals) {
    auto box = BuildBox({Vec3(2, 4, 6), 2, 3, 4});
    EXPECT_EQ(box->bounds().Size(), Vec3(2, 4, 6));
    EXPECT_EQ(box->bounds().center, Vec3::Zero());
    // Each face is its own grid: (u + 1) * (v + 1) vertices.
    EXPECT_EQ(box->vertexCount(), 2 * (4 * 5 + 5 * 3 + 3 * 4));
    EXPECT_EQ(box->triangleCount(), 2 * 2 * (3 * 4 + 4 * 2 + 2 * 3));
    // Flat faces: every normal is an axis, pointing to the side its vertex is on.
    for (int i = 0; i < box->vertexCount(); ++i) {
        const Vec3 n = box->normals()[static_cast<size_t>(i)];
        const Vec3 p = box->vertices()[static_cast<size_t>(i)];
        EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0f, 1e-6f);
        EXPECT_NEAR(Vec3::Dot(n, p), std::fabs(Vec3::Dot(n, Vec3(1, 2, 3))), 1e-5f);
    }
}

TEST(Primitives, PlaneFacesUpWithUvAcross) {
    auto plane = BuildPlane({Vec2(10, 4), 5, 2, 2.0f});
    EXPECT_EQ(plane->vertexCount(), 6 * 3);
    EXPECT_EQ(plane->bounds().Size(), Vec3(10, 0, 4));
    const auto& v = plane->vertices();
    for (int s = 0; s < plane->subMeshCount(); ++s) {
        const auto& tris = plane->GetTriangles(s);
        for (size_t k = 0; k < tris.size(); k += 3) {
            const Vec3 n = Vec3::Cross(v[tris[k + 1]] - v[tris[k]], v[tris[k + 2]] - v[tris[k]]);
            EXPECT_GT(n.y, 0.0f);
        }
    }
    for (size_t i = 0; i < v.size(); ++i) {
        // u follows x, v follows z, both over the uv scale.
        EXPECT_NEAR(plane->uv()[i].x, (v[i].x + 5.0f) / 10.0f * 2.0f, 1e-5f);
        EXPECT_NEAR(plane->uv()[i].y, (v[i].z + 2.0f) / 4.0f * 2.0f, 1e-5f);
    }
}

TEST(Primitives, WheelHasItsThreePartsAroundTheAxle) {
    WheelOptions o;
    auto wheel = BuildWheel(o);
    ASSERT_EQ(wheel->subMeshCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(wheel->GetTriangles(s).empty()) << s;
    // Round about X: radius o.radius, width about o.width.
    const Bounds b = wheel->bounds();
    EXPECT_NEAR(b.extents.y, o.radius, 0.01f);
    EXPECT_NEAR(b.extents.z, o.radius, 0.01f);
    EXPECT_NEAR(b.Size().x, o.width, 0.03f);
    // Rim and disc stay inside the tyre's inner radius.
    const auto& v = wheel->vertices();
    for (int s : {kWheelRim, kWheelDisk})
        for (uint32_t i : wheel->GetTriangles(s))
            EXPECT_LE(std::hypot(v[i].y, v[i].z), o.rimRadius * 1.06f);
    o.brakeDisk = false;
    EXPECT_TRUE(BuildWheel(o)->GetTriangles(kWheelDisk).empty());
}

TEST(Road, FollowsThePathAtFullWidthWithUvInMetres) {
    RoadOptions o;
    o.path = {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 20), Vec3(20, 0, 20)};
    o.width = 6.0f;
    o.uvLength = 5.0f;
    o.acrossSegments = 2;
    auto road = BuildRoad(o);
    const auto& v = road->vertices();
    ASSERT_EQ(v.size(), 4u * 3u);
    for (size_t row = 0; row < 4; ++row) {
        const Vec3 left = v[row * 3], centre = v[row * 3 + 1], right = v[row * 3 + 2];
        EXPECT_EQ(centre, o.path[row]);
        // The width holds through the 45 degree bends (mitred corners are wider).
        const float width = Vec3::Distance(left, right);
        EXPECT_GE(width, 6.0f - 1e-3f);
        EXPECT_LE(width, 6.0f / std::cos(22.5f * Mathf::Deg2Rad) + 1e-3f);
    }
    // Left is left: at the start the road heads +Z, so its left edge is at -X.
    EXPECT_LT(v[0].x, v[2].x);
    EXPECT_NEAR(road->uv()[3].y, 10.0f / 5.0f, 1e-4f);
    EXPECT_NEAR(road->uv()[11].y, (10.0f + std::sqrt(200.0f) + 10.0f) / 5.0f, 1e-3f);
    const test::Topology t = test::Analyse(*road);
    EXPECT_EQ(t.misorientedEdges, 0);
    for (const Vec3& n : road->normals()) EXPECT_GT(n.y, 0.99f);
    for (size_t k = 0; k < road->GetTriangles(0).size(); k += 3) {
        const auto& tris = road->GetTriangles(0);
        EXPECT_GT(Vec3::Cross(v[tris[k + 1]] - v[tris[k]], v[tris[k + 2]] - v[tris[k]]).y, 0.0f);
    }
}

TEST(Road, ClosedLoopJoinsAndTooFewPointsIsEmpty) {
    RoadOptions o;
    o.path = {Vec3(0, 0, 0), Vec3(50, 0, 0), Vec3(50, 0, 50), Vec3(0, 0, 50)};
    o.closedLoop = true;
    auto loop = BuildRoad(o);
    // The loop's last row repeats the first one, so the ribbon has no open ends.
    EXPECT_EQ(loop->vertexCount(), 5 * 2);
    EXPECT_EQ(loop->vertices()[8], loop->vertices()[0]);
    EXPECT_EQ(test::Analyse(*loop).openEdges, 2 * 4);  // only the two long borders

    LogCapture log;
    Log::SetEcho(false);
    o.path = {Vec3(1, 2, 3), Vec3(1, 2, 3)};
    EXPECT_EQ(BuildRoad(o)->vertexCount(), 0);
    Log::SetEcho(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "two distinct"), 1);
}

}  // namespace
}  // namespace engine
