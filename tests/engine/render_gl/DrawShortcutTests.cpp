// The backend's shortcuts (simplified meshes, lamps in scissored passes, shadow sampling only
// near casters, reduced-resolution particles) must engage on the scenes they are made for and
// leave the frame looking as the plain way of drawing it does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <list>
#include <vector>

#include "engine/render/data/Particle.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/WheelMesh.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

struct ImageDiff {
    int maxChannel = 0;  // largest difference of one channel, 0..255
    int pixelsOver = 0;  // pixels with a channel differing by more than the threshold
};

ImageDiff Compare(const Image& a, const Image& b, int threshold) {
    ImageDiff d;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int m = 0;
        for (int k = 0; k < 3; ++k) m = std::max(m, std::abs(int(a.rgba[i + k]) - b.rgba[i + k]));
        d.maxChannel = std::max(d.maxChannel, m);
        if (m > threshold) ++d.pixelsOver;
    }
    return d;
}

// Box on a plane in soft sunlight and fog, small lamps on the ground beside the box and deep in
// the fog, a dense ball further off and a puff of smoke: something for every shortcut.
class ShortcutScene : public TestScene {
public:
    ShortcutScene() {
        BuildBoxOnPlane();
        view.environment.qualityLevel = 2;
        ViewLight& lamp = view.lights.emplace_back();
        lamp.type = LightType::Point;
        lamp.position = Vec3(1.5f, 0.4f, -0.5f);
        lamp.color = Color(1.0f, 0.3f, 0.1f, 1.0f);
        lamp.intensity = 3.0f;
        lamp.range = 2.0f;
        ViewLight& far = view.lights.emplace_back(lamp);  // deep in the fog
        far.position = Vec3(-3.0f, 0.5f, 22.0f);
        far.range = 4.0f;
        Mesh& ball = AddMesh(BuildSphere(SphereOptions{1.0f, 96, 64}));
        const Material& blue = AddMaterial("Blue", Color(0.2f, 0.3f, 0.9f, 1.0f));
        AddRenderer(ball, Mat4::Translate(Vec3(-3.0f, 1.0f, 8.0f)), {&blue});
        for (int i = 0; i < 40; ++i) {
            Particle p;
            p.position = Vec3(-1.2f + 0.05f * i, 0.8f + 0.02f * i, -1.0f);
            p.color = Color(0.9f, 0.9f, 0.9f, 0.2f);
            p.size = 0.6f;
            smoke.push_back(p);
        }
        ViewParticles& v = view.particles.emplace_back();
        v.particles = std::span<const Particle>(smoke);
        v.simulationSpace = ParticleSimulationSpace::World;
    }
    std::vector<Particle> smoke;
};

struct ShortcutCase {
    const char* name;
    std::function<void(GlDrawOptions&, bool)> set;
    std::function<bool(const GlFrameStats& on, const GlFrameStats& off)> engaged;
    int threshold;   // a channel may differ by this much (of 255) ...
    int pixelsOver;  // ... in at most this many pixels
};
void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.name;
}

class GlDrawShortcuts : public ::testing::TestWithParam<ShortcutCase> {
protected:
    void TearDown() override {
        if (GlHarness::Get().backend) GlHarness::Get().backend->SetDrawOptions(GlDrawOptions());
    }
};

TEST_P(GlDrawShortcuts, EngageAndKeepTheLook) {
    REQUIRE_GL();
    const ShortcutCase& c = GetParam();
    GlBackend& backend = *GlHarness::Get().backend;
    ShortcutScene s;
    GlDrawOptions options;
    c.set(options, true);
    backend.SetDrawOptions(options);
    const Image with = s.Render();
    const GlFrameStats on = backend.lastFrame();
    c.set(options, false);
    backend.SetDrawOptions(options);
    const Image without = s.Render();
    const GlFrameStats off = backend.lastFrame();

    EXPECT_TRUE(c.engaged(on, off)) << "the shortcut was not taken on its own kind of scene";
    const ImageDiff d = Compare(with, without, c.threshold);
    EXPECT_LE(d.pixelsOver, c.pixelsOver) << "largest channel difference " << d.maxChannel;
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, GlDrawShortcuts,
    ::testing::Values(
        // Exact techniques: the same arithmetic, only where it runs differs.
        ShortcutCase{"LightPasses", [](GlDrawOptions& o, bool on) { o.lightPasses = on; },
                     [](const GlFrameStats& on, const GlFrameStats& off) {
                         return on.lightPasses > 0 && off.lightPasses == 0;
                     },
                     3, 0},
        ShortcutCase{"ShadowedRegions", [](GlDrawOptions& o, bool on) { o.shadowedRegions = on; },
                     [](const GlFrameStats& on, const GlFrameStats& off) {
                         return on.shadowedRegions > 0 && off.shadowedRegions == 0;
                     },
                     2, 0},
        // Approximations: sub-pixel geometry, and soft particles blended in at half size.
        ShortcutCase{"SimplifiedMeshes", [](GlDrawOptions& o, bool on) { o.simplifiedMeshes = on; },
                     [](const GlFrameStats& on, const GlFrameStats& off) {
                         return on.triangles < off.triangles * 3 / 4;
                     },
                     24, 40},
        ShortcutCase{"ReducedResolutionParticles",
                     [](GlDrawOptions& o, bool on) { o.reducedResolutionParticles = on; },
                     [](const GlFrameStats& on, const GlFrameStats& off) {
                         return on.reducedResolutionParticles && !off.reducedResolutionParticles;
                     },
                     16, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlDrawShortcuts, DenseMeshDrawsFewerTrianglesFurtherAway) {
    REQUIRE_GL();
    TestScene s;
    Mesh& ball = s.AddMesh(BuildSphere(SphereOptions{1.0f, 96, 64}));
    const Material& white = s.AddMaterial("White", Color::White(), "Unlit");
    ViewRenderer& r = s.AddRenderer(ball, Mat4::Identity(), {&white});
    GlBackend& backend = *GlHarness::Get().backend;
    s.SetCamera(Vec3(0, 0, -1.6f), Vec3::Zero());
    s.Render();
    const int near = backend.lastFrame().triangles;
    s.SetCamera(Vec3(0, 0, -40), Vec3::Zero());
    const Image far = s.Render();
    const int distant = backend.lastFrame().triangles;
    EXPECT_LT(distant * 2, near);
    // Still the ball: white in the middle of the frame.
    EXPECT_LT(Distance(far.Mean(far.width / 2.0f, far.height / 2.0f, 1), Color::White()), 0.02f);
    GlDrawOptions plain;
    plain.simplifiedMeshes = false;
    backend.SetDrawOptions(plain);
    s.Render();
    EXPECT_EQ(backend.lastFrame().triangles, ball.triangleCount());
    backend.SetDrawOptions(GlDrawOptions());

    // A dent moves the vertices; the simplified lists use the same vertices, so it shows.
    for (Vec3& v : ball.EditVertices()) v.y += 1.5f;
    r.worldBounds.center.y += 1.5f;
    const Image dented = s.Render();
    EXPECT_EQ(backend.lastFrame().triangles, distant);
    const Vec3 top = s.ToScreen(Vec3(0, 1.5f, 0));
    EXPECT_LT(Distance(dented.Mean(top.x, top.y, 0), Color::White()), 0.02f);
    const Vec3 below = s.ToScreen(Vec3(0, -0.8f, 0));
    EXPECT_LT(Distance(dented.Mean(below.x, below.y, 0), s.view.environment.skyColor), 0.02f)
        << "the ball moved up";
}

TEST(GlDrawShortcuts, HardEdgedMeshCastsItsShadowFromFewTriangles) {
    REQUIRE_GL();
    // A wheel's faces meet at hard edges, which keep its surface from simplifying much; what
    // only writes depth (the shadow map) may cluster across them, and the shadow looks the same.
    TestScene s;
    Mesh& ground = s.AddMesh(BuildPlane(PlaneOptions{Vec2(40.0f, 40.0f), 1, 1, 1.0f}));
    Mesh& wheel = s.AddMesh(BuildWheel(WheelOptions{}));
    const Material& grey = s.AddMaterial("Grey", Color(0.8f, 0.8f, 0.8f, 1.0f));
    s.AddRenderer(ground, Mat4::Identity(), {&grey});
    s.AddRenderer(wheel, Mat4::Translate(Vec3(0, 1.0f, 0)) * Mat4::Rotate(Quat::Euler(0, 90, 0)),
                  {&grey, &grey, &grey});
    s.AddDirectionalLight(Vec3(0.6f, -1.0f, 0.2f));
    s.view.environment.shadowResolution = 512;
    s.SetCamera(Vec3(4, 3, -4), Vec3::Zero());
    GlBackend& backend = *GlHarness::Get().backend;
    // shots[shadows][simplified]; the pixels where the wheel itself is drawn simplified are
    // left out of the comparison.
    Image shots[2][2];
    int shadowTriangles[2] = {0, 0};
    for (int shadows = 0; shadows < 2; ++shadows)
        for (int simplified = 0; simplified < 2; ++simplified) {
            GlDrawOptions options;
            options.simplifiedMeshes = simplified == 1;
            backend.SetDrawOptions(options);
            s.view.environment.shadowDistance = shadows ? 40.0f : 0.0f;
            shots[shadows][simplified] = s.Render();
            if (shadows) shadowTriangles[simplified] = backend.lastFrame().shadowTriangles;
        }
    backend.SetDrawOptions(GlDrawOptions());
    EXPECT_LT(shadowTriangles[1] * 5, shadowTriangles[0]);
    const Image& full = shots[1][0];
    const Vec3 shade = s.ToScreen(Vec3(0.6f, 0, 0.2f)), beside = s.ToScreen(Vec3(-2, 0, -2));
    EXPECT_GT(Luma(full.Mean(beside.x, beside.y)) - Luma(full.Mean(shade.x, shade.y)), 0.2f)
        << "the wheel shadows the ground";
    int differing = 0;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x)
            if (Distance(shots[1][1].At(x, y), full.At(x, y)) > 0.1f &&
                Distance(shots[0][1].At(x, y), shots[0][0].At(x, y)) <= 0.1f)
                ++differing;
    EXPECT_LE(differing, 12);
}

TEST(GlDrawShortcuts, MovedLampLightsItsNewPlace) {
    REQUIRE_GL();
    // The light table of a draw is only resent when it changes: a lamp that moves between
    // frames, lighting the same surface, must still be picked up.
    TestScene s;
    Mesh& plane = s.AddMesh(BuildPlane(PlaneOptions{Vec2(20.0f, 20.0f), 8, 8, 1.0f}));
    const Material& ground = s.AddMaterial("Ground", Color::White());
    s.AddRenderer(plane, Mat4::Identity(), {&ground});
    s.view.environment.ambientLight = Color(0.05f, 0.05f, 0.05f, 1.0f);
    ViewLight& lamp = s.view.lights.emplace_back();
    lamp.type = LightType::Point;
    lamp.position = Vec3(-2, 1, 0);
    lamp.intensity = 3.0f;
    lamp.range = 2.5f;
    s.SetCamera(Vec3(0, 6, -6), Vec3(0, 0, 1));
    const Vec3 left = s.ToScreen(Vec3(-2, 0, 0)), right = s.ToScreen(Vec3(2, 0, 0));
    const Image first = s.Render();
    EXPECT_GT(Luma(first.Mean(left.x, left.y)), Luma(first.Mean(right.x, right.y)) + 0.3f);
    lamp.position = Vec3(2, 1, 0);
    const Image second = s.Render();
    EXPECT_GT(Luma(second.Mean(right.x, right.y)), Luma(second.Mean(left.x, left.y)) + 0.3f);
}

// A one-sided quad 1.5 m above the ground under a high sun: it casts from the side that faces
// the light; from its back only when it casts two-sided.
struct CastCase {
    const char* name;
    bool facesSun;
    ShadowCastingMode mode;
    bool shadow;
};
void PrintTo(const CastCase& c, std::ostream* os) {
    *os << c.name;
}

class GlShadowCasting : public ::testing::TestWithParam<CastCase> {};

TEST_P(GlShadowCasting, OneSidedQuad) {
    REQUIRE_GL();
    const CastCase c = GetParam();
    TestScene s;
    Mesh& ground = s.AddMesh(BuildPlane(PlaneOptions{Vec2(40.0f, 40.0f), 1, 1, 1.0f}));
    Mesh& quad = s.AddMesh(BuildPlane(PlaneOptions{Vec2(2.0f, 2.0f), 1, 1, 1.0f}));
    const Material& grey = s.AddMaterial("Grey", Color(0.8f, 0.8f, 0.8f, 1.0f));
    s.AddRenderer(ground, Mat4::Identity(), {&grey});
    const Mat4 place = Mat4::Translate(Vec3(0, 1.5f, 0)) *
                       Mat4::Rotate(Quat::Euler(c.facesSun ? 0.0f : 180.0f, 0.0f, 0.0f));
    s.AddRenderer(quad, place, {&grey}).shadowCasting = c.mode;
    s.AddDirectionalLight(Vec3(0.1f, -1.0f, 0.1f));
    s.view.environment.shadowDistance = 40.0f;
    s.view.environment.shadowResolution = 1024;
    s.SetCamera(Vec3(6, 1, -6), Vec3::Zero());
    const Image img = s.Render();
    const Vec3 under = s.ToScreen(Vec3(-0.1f, 0, -0.1f)), beside = s.ToScreen(Vec3(3, 0, -2));
    const float dark = Luma(img.Mean(beside.x, beside.y)) - Luma(img.Mean(under.x, under.y));
    if (c.shadow)
        EXPECT_GT(dark, 0.2f);
    else
        EXPECT_LT(dark, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, GlShadowCasting,
    ::testing::Values(CastCase{"FacingTheSun", true, ShadowCastingMode::On, true},
                      CastCase{"BackToTheSun", false, ShadowCastingMode::On, false},
                      CastCase{"BackToTheSunTwoSided", false, ShadowCastingMode::TwoSided, true},
                      CastCase{"Off", true, ShadowCastingMode::Off, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
