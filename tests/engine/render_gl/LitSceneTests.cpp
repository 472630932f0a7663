// The frame as a whole: a lit, shadowed, fogged box on a plane, checked through pixel
// statistics that a broken pipeline (wrong winding, lost normals, missing shadow map, sky not
// cleared to the fog colour, upscale or resolve dropping the image) would fail.
#include <gtest/gtest.h>

#include "engine/render/mesh/Primitives.h"
#include "tests/engine/render_gl/GlTestScene.h"
#include "tests/engine/render_gl/LitSceneProbes.h"

namespace engine::test {
namespace {

TEST(GlLitScene, BoxOnPlaneIsLitShadowedAndFogged) {
    REQUIRE_GL();
    TestScene s;
    s.BuildBoxOnPlane();
    const Image img = s.Render();
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    ExpectLitShadowedAndFogged(Probe(s, img), s.view.environment.fogColor);
}

TEST(GlLitScene, WithoutShadowsTheGroundBehindTheBoxIsLit) {
    REQUIRE_GL();
    TestScene s;
    s.BuildBoxOnPlane();
    s.view.lights.front().shadows = LightShadows::None;
    const Probes p = Probe(s, s.Render());
    EXPECT_NEAR(Luma(p.shadowedGround), Luma(p.litGround), 0.05f);
}

TEST(GlLitScene, ShadowStrengthScalesTheShadow) {
    REQUIRE_GL();
    TestScene s;
    s.BuildBoxOnPlane();
    const float full = Luma(Probe(s, s.Render()).shadowedGround);
    s.view.lights.front().shadowStrength = 0.5f;
    const Probes half = Probe(s, s.Render());
    EXPECT_GT(Luma(half.shadowedGround), full + 0.1f);
    EXPECT_LT(Luma(half.shadowedGround), Luma(half.litGround) - 0.1f);
}

TEST(GlLitScene, ShadowLeavesWithItsCaster) {
    // The shadow map is only redrawn where casters are; where the box stood last frame must
    // read as lit again once it has moved away, and stay so.
    REQUIRE_GL();
    TestScene s;
    s.BuildBoxOnPlane();
    // The ground samples the map everywhere, not only near where casters are now, so
    // anything left behind in the map would show.
    GlBackend& backend = *GlHarness::Get().backend;
    GlDrawOptions everywhere;
    everywhere.shadowedRegions = false;
    backend.SetDrawOptions(everywhere);
    const Probes before = Probe(s, s.Render());
    ASSERT_LT(Luma(before.shadowedGround), Luma(before.litGround) - 0.1f);
    const Mat4 moved = Mat4::Translate(Vec3(-8.0f, 0.0f, 6.0f)) * s.boxRenderer->localToWorld;
    s.boxRenderer->localToWorld = moved;
    s.boxRenderer->worldBounds = TransformBounds(moved, s.box->bounds());
    for (int frame = 0; frame < 2; ++frame) {
        // The probes are fixed ground points: the box's old shadow spot among them.
        const Probes after = Probe(s, s.Render());
        EXPECT_NEAR(Luma(after.shadowedGround), Luma(after.litGround), 0.05f) << "frame " << frame;
    }
    backend.SetDrawOptions(GlDrawOptions());
}

// The same invariants hold however the frame is produced: at a lower render scale (upscaled
// at the end) and with multisampling resolved into the scene texture.
struct TargetCase {
    const char* name;
    float renderScale;
    int antiAliasing;
};
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class GlRenderTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(GlRenderTargets, ImageSurvivesScaleAndResolve) {
    REQUIRE_GL();
    const TargetCase c = GetParam();
    TestScene s;
    s.BuildBoxOnPlane();
    s.view.environment.renderScale = c.renderScale;
    s.view.environment.antiAliasing = c.antiAliasing;
    const SoftwareMultisampling multisampling;
    const Image img = s.Render();
    ASSERT_EQ(img.width, 320) << "the output keeps the screen size";
    const GlFrameStats& stats = GlHarness::Get().backend->lastFrame();
    EXPECT_EQ(stats.sceneWidth, static_cast<int>(std::lround(320 * c.renderScale)));
    EXPECT_EQ(stats.sceneHeight, static_cast<int>(std::lround(180 * c.renderScale)));
    const int maxSamples = GlHarness::Get().backend->maxSamples();
    EXPECT_EQ(stats.samples, c.antiAliasing > 1 ? std::min(c.antiAliasing, maxSamples) : 1);
    ExpectLitShadowedAndFogged(Probe(s, img), s.view.environment.fogColor);
    // Nothing from beyond the image's edge in the scene texture is filtered in: the last
    // column looks like the ones before it.
    int seams = 0;
    for (int y = 0; y < img.height; ++y)
        if (Distance(img.At(img.width - 1, y), img.At(img.width - 3, y)) > 0.08f) ++seams;
    EXPECT_EQ(seams, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, GlRenderTargets,
                         ::testing::Values(TargetCase{"Full", 1.0f, 0}, TargetCase{"Half", 0.5f, 0},
                                           TargetCase{"Msaa", 1.0f, 4},
                                           TargetCase{"ScaledMsaa", 0.75f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlLitScene, MultisamplingSoftensTheSilhouette) {
    REQUIRE_GL();
    if (GlHarness::Get().backend->maxSamples() < 2) GTEST_SKIP() << "no multisampling here";
    // Count pixels along the box's edge that are neither sky nor box: only blending makes them.
    auto inBetween = [](const Image& img, Color a, Color b) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const Color c = img.At(x, y);
                if (Distance(c, a) > 0.04f && Distance(c, b) > 0.04f) ++n;
            }
        return n;
    };
    TestScene s;
    const Material& white = s.AddMaterial("White", Color::White(), "Unlit");
    Mesh& box = s.AddMesh(BuildBox(BoxOptions{}));
    s.AddRenderer(box, Mat4::Rotate(Quat::Euler(0, 0, 20)), {&white});
    s.SetCamera(Vec3(0, 0, -4), Vec3::Zero());
    const Color sky = s.view.environment.skyColor;
    const int aliased = inBetween(s.Render(), sky, Color::White());
    s.view.environment.antiAliasing = 4;
    const SoftwareMultisampling multisampling;
    const int smoothed = inBetween(s.Render(), sky, Color::White());
    EXPECT_EQ(aliased, 0);
    EXPECT_GT(smoothed, 50);
}

}  // namespace
}  // namespace engine::test
