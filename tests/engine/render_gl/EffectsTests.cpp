// Particles, trails, the slow-motion post effect and the UI layer on top.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

#include "engine/render/data/Particle.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/ui/draw/UiDrawList.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

class GlEffects : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlHarness::Get().backend)
            GTEST_SKIP() << "no OpenGL context: " << GlHarness::Get().reason;
        s.SetCamera(Vec3(0.0f, 0.0f, -5.0f), Vec3::Zero());
    }
    void TearDown() override {
        if (GlHarness::Get().backend) GlHarness::Get().backend->SetUiSource(nullptr);
    }
    Color Centre(const Image& img) const {
        return img.Mean(img.width / 2.0f, img.height / 2.0f, 2);
    }

    ViewParticles& AddParticles(const std::vector<Particle>& list, const Material* material) {
        particleStore.push_back(list);
        ViewParticles& p = s.view.particles.emplace_back();
        p.particles = std::span<const Particle>(particleStore.back());
        p.simulationSpace = ParticleSimulationSpace::World;
        p.material = material;
        return p;
    }

    TestScene s;
    std::list<std::vector<Particle>> particleStore;
};

TEST_F(GlEffects, ParticlesAreCameraFacingBlendedQuads) {
    AddParticles({MakeParticle(Vec3::Zero(), Color(1, 0, 0, 0.5f), 2.0f)}, nullptr);
    const Image img = s.Render();
    const Color sky = s.view.environment.skyColor;
    // Default particle: a soft disc, strongest in the middle, half transparent there.
    EXPECT_LT(Distance(Centre(img), Color::Lerp(sky, Color::Red(), 0.5f)), 0.03f);
    const Vec3 edge = s.ToScreen(Vec3(0.95f, 0.0f, 0.0f));
    EXPECT_LT(Distance(img.Mean(edge.x, edge.y, 0), sky), 0.03f) << "the disc fades out";
    // Turned to face the camera, the quad looks the same from the side.
    s.SetCamera(Vec3(5.0f, 0.0f, 0.0f), Vec3::Zero());
    EXPECT_LT(Distance(Centre(s.Render()), Color::Lerp(sky, Color::Red(), 0.5f)), 0.03f);
}

TEST_F(GlEffects, LocalSpaceParticlesFollowTheEmitter) {
    ViewParticles& p = AddParticles({MakeParticle(Vec3::Zero(), Color(0, 1, 0, 1), 0.6f)}, nullptr);
    p.simulationSpace = ParticleSimulationSpace::Local;
    p.localToWorld = Mat4::Translate(Vec3(1.0f, 0.0f, 0.0f));
    const Image img = s.Render();
    const Vec3 at = s.ToScreen(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GT(img.Mean(at.x, at.y, 1).g, 0.8f);
    EXPECT_LT(Distance(Centre(img), s.view.environment.skyColor), 0.02f);
}

TEST_F(GlEffects, AdditiveParticlesBrightenAndOpaqueGeometryHidesThem) {
    Material& glow = s.AddMaterial("Glow", Color::White(), "Particles");
    glow.renderMode = RenderMode::Additive;
    std::vector<Particle> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back(
            MakeParticle(Vec3(0, 0, 0.001f * i), Color(0.002f, 0.002f, 0.002f, 1), 1.0f));
    AddParticles(many, &glow);
    const float skyLuma = Luma(s.view.environment.skyColor);
    EXPECT_GT(Luma(Centre(s.Render())), skyLuma + 0.3f) << "2,000 faint quads add up";
    EXPECT_EQ(GlHarness::Get().backend->lastFrame().particles, 2000);

    // A wall in front hides them (depth test on billboards).
    Mesh& wall = s.AddMesh(BuildBox(BoxOptions{Vec3(6.0f, 6.0f, 0.1f)}));
    const Material& grey = s.AddMaterial("Grey", Color::Gray(), "Unlit");
    s.AddRenderer(wall, Mat4::Translate(Vec3(0, 0, -1.0f)), {&grey});
    EXPECT_LT(Distance(Centre(s.Render()), Color::Gray()), 0.02f);
}

TEST_F(GlEffects, BlendedParticlesBehindAWallAreHidden) {
    // Smoke is drawn at a reduced resolution against the scene's depth at that size: a puff
    // behind a wall stays hidden, one in front of it shows, with and without multisampling.
    Mesh& wall = s.AddMesh(BuildBox(BoxOptions{Vec3(2.0f, 6.0f, 0.1f)}));
    const Material& grey = s.AddMaterial("Grey", Color::Gray(), "Unlit");
    s.AddRenderer(wall, Mat4::Translate(Vec3(-1.0f, 0, -1.0f)), {&grey});
    AddParticles({MakeParticle(Vec3(-1.0f, 0.8f, 0), Color(1, 0, 0, 0.9f), 1.0f),
                  MakeParticle(Vec3(-1.0f, -0.8f, -2.0f), Color(1, 0, 0, 0.9f), 1.0f)},
                 nullptr);
    for (int samples : {1, 4}) {
        SCOPED_TRACE(testing::Message() << samples << " samples");
        s.view.environment.antiAliasing = samples;
        const SoftwareMultisampling multisampling;
        const Image img = s.Render();
        EXPECT_TRUE(GlHarness::Get().backend->lastFrame().reducedResolutionParticles);
        const Vec3 behind = s.ToScreen(Vec3(-1.0f, 0.8f, 0)),
                   front = s.ToScreen(Vec3(-1.0f, -0.8f, -2.0f));
        EXPECT_LT(Distance(img.Mean(behind.x, behind.y, 1), Color::Gray()), 0.03f);
        EXPECT_GT(img.Mean(front.x, front.y, 1).r, Color::Gray().r + 0.2f);
    }
}

TEST_F(GlEffects, SmokeShowsInAFrameAsWideAsTheLargestTexture) {
    // No room for the reduced particles beside such an image: they take a target of their own.
    const int maxTexture = GlHarness::Get().backend->maxTextureSize();
    s.view.screenWidth = maxTexture - 16;
    s.view.screenHeight = 64;
    s.camera.pixelRect = Rect(0, 0, float(s.view.screenWidth), 64.0f);
    AddParticles({MakeParticle(Vec3::Zero(), Color(1, 0, 0, 0.9f), 1.0f)}, nullptr);
    const Image img = s.Render();
    ASSERT_EQ(img.width, maxTexture - 16);
    EXPECT_TRUE(GlHarness::Get().backend->lastFrame().reducedResolutionParticles);
    EXPECT_GT(Centre(img).r, s.view.environment.skyColor.r + 0.2f);
}

TEST_F(GlEffects, ParticlesCloseToTheLensFadeAndNeverFillTheView) {
    const Color sky = s.view.environment.skyColor;
    // A 1 m puff half a metre in front of the lens (camera at z = -5) is all but gone...
    AddParticles({MakeParticle(Vec3(0, 0, -4.5f), Color(1, 0, 0, 0.8f), 1.0f)}, nullptr);
    EXPECT_LT(Distance(Centre(s.Render()), sky), 0.05f);
    // ...a few metres further it is.
    s.view.particles.clear();
    AddParticles({MakeParticle(Vec3(0, 0, 0), Color(1, 0, 0, 0.8f), 1.0f)}, nullptr);
    EXPECT_GT(Distance(Centre(s.Render()), sky), 0.3f);

    // A 20 m particle 5 m away is drawn at most half the view's height.
    s.view.particles.clear();
    AddParticles({MakeParticle(Vec3::Zero(), Color(1, 0, 0, 1), 20.0f)}, nullptr);
    const Image img = s.Render();
    int covered = 0;
    for (int y = 0; y < img.height; ++y)
        if (Distance(img.At(img.width / 2, y), sky) > 0.02f) ++covered;
    EXPECT_GT(covered, img.height / 4);
    EXPECT_LE(covered, img.height / 2 + 2);
}

TEST_F(GlEffects, ParticlesLeaveTheRestOfTheFrameAlone) {
    // Over a lit, shadowed box scene a puff of smoke changes the pixels it covers and no other
    // (drawn at a reduced resolution against the scene's depth and put back over the scene, no
    // edge of that shows), multisampled or not, and at a lower render scale (where it keeps its
    // contrast: its buffer is a quarter of the output's size whatever the scene's).
    struct Case {
        int samples;
        float renderScale;
    };
    for (const Case k : {Case{1, 1.0f}, Case{4, 1.0f}, Case{1, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << k.samples << " samples, scale " << k.renderScale);
        TestScene scene;
        scene.BuildBoxOnPlane();
        scene.view.environment.antiAliasing = k.samples;
        scene.view.environment.renderScale = k.renderScale;
        const SoftwareMultisampling multisampling;
        const Image plain = scene.Render();
        const Vec3 at(-1.5f, 1.2f, -1.0f);
        std::vector<Particle> puff = {MakeParticle(at, Color(1, 1, 1, 0.6f), 0.8f)};
        ViewParticles& p = scene.view.particles.emplace_back();
        p.particles = std::span<const Particle>(puff);
        p.simulationSpace = ParticleSimulationSpace::World;
        const Image smoky = scene.Render();
        EXPECT_TRUE(GlHarness::Get().backend->lastFrame().reducedResolutionParticles);
        const Vec3 c = scene.ToScreen(at);
        const float radius = scene.ToScreen(at + Vec3(0, 0.4f * 1.42f, 0)).y - c.y + 3.0f;
        int inside = 0, outside = 0;
        for (int y = 0; y < plain.height; ++y)
            for (int x = 0; x < plain.width; ++x) {
                const float d = std::hypot(float(x) - c.x, float(y) - c.y);
                const float diff = Distance(plain.At(x, y), smoky.At(x, y));
                if (d > radius && diff > 1.5f / 255.0f) ++outside;
                if (d < radius * 0.3f && diff > 0.1f) ++inside;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 10);
    }
}

TEST_F(GlEffects, TrailsAreStripsThatFadeWithAge) {
    std::vector<TrailPoint> points;
    for (int i = 0; i <= 20; ++i)
        points.push_back({Vec3(-2.0f + 0.2f * i, 0.0f, 0.0f), float(i) * 0.1f});
    ViewTrail& t = s.view.trails.emplace_back();
    t.points = std::span<const TrailPoint>(points);
    t.now = 2.0f;
    t.time = 2.0f;
    t.startWidth = 0.5f;
    t.endWidth = 0.5f;
    t.startColor = Color(1, 1, 0, 1);
    t.endColor = Color(1, 1, 0, 0);
    const Image img = s.Render();
    const Color sky = s.view.environment.skyColor;
    const Vec3 newest = s.ToScreen(Vec3(1.9f, 0, 0)), oldest = s.ToScreen(Vec3(-1.9f, 0, 0));
    const Vec3 above = s.ToScreen(Vec3(1.9f, 0.6f, 0));
    EXPECT_LT(Distance(img.Mean(newest.x, newest.y, 1), Color::Yellow()), 0.06f);
    EXPECT_LT(Distance(img.Mean(oldest.x, oldest.y, 1), sky), 0.06f) << "old end faded out";
    EXPECT_LT(Distance(img.Mean(above.x, above.y, 1), sky), 0.02f) << "strip is 0.5 m wide";
    EXPECT_EQ(GlHarness::Get().backend->lastFrame().trailSegments, 20);
}

TEST_F(GlEffects, SlowMotionLookDrainsColourAndDarkensCornersByWeight) {
    s.view.environment.skyColor = Color(0.2f, 0.5f, 0.9f, 1.0f);
    const Image plain = s.Render();
    s.view.environment.postProcessWeight = 0.5f;
    const Image half = s.Render();
    s.view.environment.postProcessWeight = 1.0f;
    const Image full = s.Render();
    const Color c0 = Centre(plain), c1 = Centre(half), c2 = Centre(full);
    EXPECT_LT(Distance(c0, s.view.environment.skyColor), 0.01f) << "weight 0 is a plain copy";
    EXPECT_GT(Saturation(c0), Saturation(c1) + 0.1f);
    EXPECT_GT(Saturation(c1), Saturation(c2) + 0.1f);
    const Color k0 = plain.Mean(2, 2, 1), k2 = full.Mean(2, 2, 1);
    EXPECT_LT(Luma(k2), Luma(k0) * 0.6f) << "vignette";
    EXPECT_GT(Luma(c2), Luma(c0) * 0.85f) << "the middle keeps its brightness";
}

TEST_F(GlEffects, UiIsDrawnLastAndClipped) {
    UiDrawList list;
    list.screenSize = Vec2(320.0f, 180.0f);
    auto quad = [&](float x0, float y0, float x1, float y1, Color c, bool clip, UiRect rect) {
        const uint32_t base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({Vec2(x0, y0), Vec2(0, 1), c});
        list.vertices.push_back({Vec2(x1, y0), Vec2(1, 1), c});
        list.vertices.push_back({Vec2(x1, y1), Vec2(1, 0), c});
        list.vertices.push_back({Vec2(x0, y1), Vec2(0, 0), c});
        UiDrawCommand cmd;
        cmd.clipped = clip;
        cmd.clip = rect;
        cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
        cmd.indexCount = 6;
        list.indices.insert(list.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back(cmd);
    };
    // A panel over the whole screen, clipped to the left half, then a half-transparent red
    // square on top of it near the bottom-left corner.
    quad(0, 0, 320, 180, Color(0, 0, 1, 1), true, UiRect(0, 0, 160, 180));
    quad(10, 10, 50, 50, Color(1, 0, 0, 0.5f), false, UiRect());
    s.view.environment.postProcessWeight = 1.0f;  // the UI is not part of the post effect
    GlHarness::Get().backend->SetUiSource([&] { return &list; });
    const Image img = s.Render();
    EXPECT_LT(Distance(img.Mean(100, 90), Color::Blue()), 0.01f);
    EXPECT_GT(Distance(img.Mean(250, 90), Color::Blue()), 0.3f) << "clipped away";
    EXPECT_LT(Distance(img.Mean(30, 30), Color(0.5f, 0, 0.5f)), 0.01f);
    EXPECT_EQ(GlHarness::Get().backend->lastFrame().uiTriangles, 4);
}

}  // namespace
}  // namespace engine::test
