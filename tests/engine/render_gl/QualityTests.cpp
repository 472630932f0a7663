// What the quality level changes in the frame: how soft soft shadows are and how many lamps a
// surface is lit by per pixel.
#include <gtest/gtest.h>

#include "engine/render/mesh/Primitives.h"
#include "tests/engine/render_gl/GlTestScene.h"
#include "tests/engine/render_gl/LitSceneProbes.h"

namespace engine::test {
namespace {

// Pixels along the screen line from the shadowed ground to the lit ground whose brightness is
// clearly between the two: the width of the shadow's soft edge.
int EdgePixels(const TestScene& s, const Image& img) {
    const Probes p = Probe(s, img);
    const float dark = Luma(p.shadowedGround), lit = Luma(p.litGround);
    const Vec3 a = s.ToScreen(Vec3(-1.0f, 0.0f, -0.5f)), b = s.ToScreen(Vec3(1.8f, 0.0f, -1.2f));
    const int steps = 400;
    int between = 0;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float l = Luma(img.Mean(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0));
        if (l > dark + 0.04f && l < lit - 0.04f) ++between;
    }
    return between;
}

TEST(GlQuality, SoftShadowsAreSofterAtHigherQuality) {
    REQUIRE_GL();
    TestScene s;
    s.BuildBoxOnPlane();  // a soft-shadowed sun
    s.view.environment.qualityLevel = 0;
    const Image low = s.Render();
    s.view.environment.qualityLevel = 2;
    const Image high = s.Render();
    // Every level still shadows the ground behind the box.
    ExpectLitShadowedAndFogged(Probe(s, low), s.view.environment.fogColor);
    ExpectLitShadowedAndFogged(Probe(s, high), s.view.environment.fogColor);
    EXPECT_GT(EdgePixels(s, high), EdgePixels(s, low));
}

TEST(GlQuality, LowQualityLightsASurfaceWithItsStrongestLampOnly) {
    REQUIRE_GL();
    TestScene s;
    Mesh& plane = s.AddMesh(BuildPlane(PlaneOptions{Vec2(20.0f, 20.0f), 8, 8, 1.0f}));
    const Material& ground = s.AddMaterial("Ground", Color::White());
    s.AddRenderer(plane, Mat4::Identity(), {&ground});
    s.view.environment.ambientLight = Color(0.05f, 0.05f, 0.05f, 1.0f);
    auto lamp = [&](Vec3 at, Color color, float intensity) {
        ViewLight& l = s.view.lights.emplace_back();
        l.type = LightType::Point;
        l.position = at;
        l.color = color;
        l.intensity = intensity;
        l.range = 2.5f;
    };
    lamp(Vec3(-2, 1, 0), Color::Red(), 6.0f);  // the brighter one (by luminance)
    lamp(Vec3(2, 1, 0), Color::Green(), 2.0f);
    s.SetCamera(Vec3(0, 6, -6), Vec3(0, 0, 1));
    const Vec3 red = s.ToScreen(Vec3(-2, 0, 0)), green = s.ToScreen(Vec3(2, 0, 0));
    for (int level : {0, 1, 2}) {
        s.view.environment.qualityLevel = level;
        const Image img = s.Render();
        EXPECT_GT(img.Mean(red.x, red.y).r, 0.3f) << "level " << level;
        const float g = img.Mean(green.x, green.y).g;
        if (level == 0)
            EXPECT_LT(g, 0.1f) << "the weaker lamp is left out at Low";
        else
            EXPECT_GT(g, 0.3f) << "level " << level;
    }
}

}  // namespace
}  // namespace engine::test
