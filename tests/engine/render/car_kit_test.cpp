#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/CarKit.h"
#include "mesh_checks.h"

namespace engine {
namespace {

// The parts' boxes in car space.
Bounds CarBounds(const CarPart& p) {
    Bounds b = p.mesh->bounds();
    b.center += p.pivot;
    return b;
}

float OverlapVolume(const Bounds& a, const Bounds& b) {
    const Vec3 lo = Vec3::Max(a.Min(), b.Min()), hi = Vec3::Min(a.Max(), b.Max());
    if (lo.x >= hi.x || lo.y >= hi.y || lo.z >= hi.z) return 0.0f;
    return (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z);
}

float Volume(const Bounds& b) {
    return b.Size().x * b.Size().y * b.Size().z;
}

class CarKitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kit_ = new CarKit(BuildCarKit(options_)); }
    static void TearDownTestSuite() { delete kit_; }
    static inline CarKitOptions options_;
    static inline CarKit* kit_ = nullptr;
};

TEST_F(CarKitTest, EveryPartIsThereAndConsistent) {
    for (const CarPart* p : kit_->parts()) {
        ASSERT_TRUE(p->mesh) << p->name;
        EXPECT_GT(p->mesh->triangleCount(), 0) << p->name;
        std::string problem;
        EXPECT_TRUE(p->mesh->IsConsistent(&problem)) << p->name << ": " << problem;
        EXPECT_EQ(kit_->Find(p->name), p);
    }
    EXPECT_EQ(kit_->parts().size(), 19u);
    EXPECT_EQ(kit_->Find("spoiler"), nullptr);
    // Dense enough to dent, not so dense the damage pass crawls.
    EXPECT_GT(kit_->body.mesh->vertexCount(), 3000);
    EXPECT_LT(kit_->body.mesh->vertexCount(), 60000);
}

TEST_F(CarKitTest, PartsStayInsideTheCarAndInTheirPlace) {
    const CarKitOptions& o = options_;
    const Bounds car(Vec3(0, 0.5f * o.roofHeight, 0), Vec3(o.width, o.roofHeight, o.length));
    Bounds grown = car;
    grown.Expand(0.05f);
    for (const CarPart* p : kit_->parts()) {
        const Bounds b = CarBounds(*p);
        EXPECT_TRUE(grown.Contains(b.Min()) && grown.Contains(b.Max())) << p->name;
    }
    // The body spans the whole car.
    const Bounds body = CarBounds(kit_->body);
    EXPECT_NEAR(body.Size().z, o.length, 0.02f);
    EXPECT_NEAR(body.Size().x, o.width, 0.02f);
    EXPECT_NEAR(body.Max().y, o.roofHeight, 0.02f);

    auto c = [&](const CarPart& p) { return CarBounds(p).center; };
    EXPECT_LT(c(kit_->doors[kFrontLeft]).x, 0.0f);
    EXPECT_LT(c(kit_->doors[kRearLeft]).x, 0.0f);
    EXPECT_GT(c(kit_->doors[kFrontRight]).x, 0.0f);
    EXPECT_GT(c(kit_->doors[kRearRight]).x, 0.0f);
    EXPECT_GT(c(kit_->doors[kFrontLeft]).z, c(kit_->doors[kRearLeft]).z);
    EXPECT_GT(c(kit_->hood).z, c(kit_->windshield).z);
    EXPECT_GT(c(kit_->windshield).z, c(kit_->rearWindow).z);
    EXPECT_GT(c(kit_->rearWindow).z, c(kit_->trunk).z);
    EXPECT_GT(c(kit_->frontBumper).z, c(kit_->hood).z - 0.5f);
    EXPECT_LT(c(kit_->frontBumper).y, c(kit_->hood).y);
    EXPECT_GT(c(kit_->headLamps[0]).z, 0.4f * o.length);
    EXPECT_LT(c(kit_->brakeLamps[0]).z, -0.4f * o.length);
    EXPECT_LT(c(kit_->headLamps[0]).x, 0.0f);
    EXPECT_GT(c(kit_->headLamps[1]).x, 0.0f);
    for (int d = 0; d < 4; ++d) {
        // Each window sits above its door, within the door's length.
        const Bounds door = CarBounds(kit_->doors[static_cast<size_t>(d)]);
        const Bounds glass = CarBounds(kit_->sideWindows[static_cast<size_t>(d)]);
        EXPECT_GE(glass.Min().y, door.Max().y - 0.05f) << d;
        EXPECT_GE(glass.Min().z, door.Min().z - 0.05f) << d;
        EXPECT_LE(glass.Max().z, door.Max().z + 0.05f) << d;
        EXPECT_EQ(kit_->sideWindows[static_cast<size_t>(d)].parent,
                  kit_->doors[static_cast<size_t>(d)].name);
    }
}

TEST_F(CarKitTest, NeighbouringPanelsDoNotOverlap) {
    const CarPart* panels[] = {&kit_->doors[0],    &kit_->doors[1],   &kit_->doors[2],
                               &kit_->doors[3],    &kit_->hood,       &kit_->trunk,
                               &kit_->frontBumper, &kit_->rearBumper, &kit_->windshield,
                               &kit_->rearWindow};
    for (const CarPart* a : panels) {
        for (const CarPart* b : panels) {
            if (a == b) continue;
            const Bounds ba = CarBounds(*a), bb = CarBounds(*b);
            // Cut from one skin, panels meet at edges; a little shared box at a curved seam is
            // fine, one panel inside another is not.
            EXPECT_LT(OverlapVolume(ba, bb), 0.1f * std::min(Volume(ba), Volume(bb)))
                << a->name << " / " << b->name;
        }
    }
}

TEST_F(CarKitTest, HingesSitOnTheEdgesTheyTurnAbout) {
    for (const CarPart& door : kit_->doors) {
        const Bounds b = CarBounds(door);
        EXPECT_NEAR(door.pivot.z, b.Max().z, 0.02f) << door.name;  // front edge
        EXPECT_EQ(door.hingeAxis, Vec3::Up());
    }
    // Within the panel thickness of the edge (the inside face is offset from the skin).
    EXPECT_NEAR(kit_->hood.pivot.z, CarBounds(kit_->hood).Min().z, 0.02f);  // at the windshield
    EXPECT_NEAR(kit_->trunk.pivot.z, CarBounds(kit_->trunk).Max().z, 0.02f);
    EXPECT_GT(kit_->hood.pivot.y, CarBounds(kit_->hood).Max().y - 0.02f);
    EXPECT_EQ(kit_->hood.hingeAxis, Vec3::Right());
    // Loose parts pivot on their centre, so their local box is centred.
    EXPECT_LT(kit_->frontBumper.mesh->bounds().center.Magnitude(), 0.02f);
}

TEST_F(CarKitTest, PaintFacesOutAndWheelsHaveRoom) {
    const Mesh& body = *kit_->body.mesh;
    const auto& v = body.vertices();
    const auto& n = body.normals();
    const test::Topology paint = test::Analyse(body, 0);
    EXPECT_EQ(paint.misorientedEdges, 0);
    // Smooth normals agree with the faces, bar a sliver or two along the rounded arches.
    EXPECT_LE(paint.normalsAgainstFaces, paint.triangles * 3 / 1000);
    // Outside normals point away from the middle of the car for nearly every vertex.
    const Vec3 middle(0, 0.5f * options_.height, 0);
    int out = 0, total = 0;
    for (uint32_t i : body.GetTriangles(0)) {
        ++total;
        if (Vec3::Dot(n[i], v[i] - middle) > 0.0f) ++out;
    }
    EXPECT_GT(out, total * 95 / 100);
    // No painted body vertex inside a spinning wheel (the arches are cut out).
    for (const Vec3& w : kit_->wheelCenters) {
        for (uint32_t i : body.GetTriangles(0)) {
            const Vec3 p = v[i];
            const bool acrossTyre = std::fabs(p.x - w.x) < 0.11f;
            const float radial = std::hypot(p.y - w.y, p.z - w.z);
            EXPECT_FALSE(acrossTyre && radial < options_.wheelRadius + 0.02f)
                << p.x << " " << p.y << " " << p.z;
        }
    }
}

// Looking at the car along its centre line from behind and from the front, every sight line
// between the bumper's bottom and the deck meets paint: the two halves of the skin close at
// the tips without a slit between them.
TEST_F(CarKitTest, TheNoseAndTailCloseOnTheCentreLine) {
    // A hit closer than `reach`: the first end the line meets, not the far one.
    const float reach = 0.75f * options_.length;
    auto hitsPaint = [&](Vec3 origin, Vec3 dir) {
        for (const CarPart* p : kit_->parts()) {
            if (p->mesh->subMeshCount() < 2) continue;  // glass and lamps
            const auto& v = p->mesh->vertices();
            const auto& t = p->mesh->GetTriangles(0);
            for (size_t k = 0; k + 2 < t.size(); k += 3) {
                // Moller-Trumbore, both faces.
                const Vec3 a = v[t[k]] + p->pivot, b = v[t[k + 1]] + p->pivot,
                           c = v[t[k + 2]] + p->pivot;
                const Vec3 e1 = b - a, e2 = c - a, h = Vec3::Cross(dir, e2);
                const float det = Vec3::Dot(e1, h);
                if (std::fabs(det) < 1e-12f) continue;
                const Vec3 s = origin - a;
                const float u = Vec3::Dot(s, h) / det;
                const Vec3 q = Vec3::Cross(s, e1);
                const float w = Vec3::Dot(dir, q) / det;
                const float along = Vec3::Dot(e2, q) / det;
                if (u >= 0 && w >= 0 && u + w <= 1 && along > 0 && along < reach) return true;
            }
        }
        return false;
    };
    int misses = 0;
    for (float y = options_.groundClearance + 0.1f; y < 0.85f; y += 0.05f) {
        misses += !hitsPaint(Vec3(0, y, -options_.length), Vec3::Forward());
        misses += !hitsPaint(Vec3(0, y, options_.length), Vec3::Back());
    }
    EXPECT_EQ(misses, 0);
}

TEST(CarKit, SillyOptionsAreClampedWithAWarning) {
    LogCapture log;
    Log::SetEcho(false);
    CarKitOptions o;
    o.wheelbase = 9.0f;   // longer than the car
    o.roofHeight = 0.5f;  // below the shoulder
    o.lengthSegments = 40;
    const CarKit kit = BuildCarKit(o);
    Log::SetEcho(true);
    EXPECT_GE(log.Count(LogLevel::Warning), 2);
    EXPECT_GT(kit.body.mesh->vertexCount(), 0);
    EXPECT_LT(kit.wheelCenters[kFrontLeft].z, 0.5f * o.length);
    for (const CarPart* p : kit.parts()) EXPECT_TRUE(p->mesh->IsConsistent()) << p->name;
}

}  // namespace
}  // namespace engine
