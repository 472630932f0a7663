// A wall's shadow on flat ground, seen from above: along a line across the shadow the ground
// goes from lit to dark once and stays dark up to the wall. Acne (the ground shadowing itself)
// and a biased or coarse map at a grazing sun show up as extra light-dark bands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/mesh/Primitives.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

struct SunCase {
    const char* name;
    float elevation;  // degrees above the horizon
    LightShadows shadows;
    int qualityLevel;
    // How far the half-shadow line may stray from a straight one, metres: the map's texels
    // (about 12 cm here, stretched along the ground by a low sun) still show through the filter.
    float wander;
};

// The sun shines towards -X (and a little +Z): the wall's shadow falls on the ground at x < -0.5.
Vec3 SunDirection(float elevationDeg) {
    const float e = elevationDeg * 3.14159265f / 180.0f;
    const Vec3 flat = Vec3(-1.0f, 0.0f, 0.35f).Normalized();
    return Vec3(flat.x * std::cos(e), -std::sin(e), flat.z * std::cos(e));
}

// Luma along a line on the ground from x0 to x1 at depth z, one sample per pixel column.
std::vector<float> GroundProfile(const TestScene& s, const Image& img, float x0, float x1,
                                 float z) {
    std::vector<float> out;
    const int samples = 160;
    for (int k = 0; k <= samples; ++k) {
        const float x = x0 + (x1 - x0) * float(k) / samples;
        const Vec3 p = s.ToScreen(Vec3(x, 0.0f, z));
        out.push_back(Luma(img.Mean(p.x, p.y, 0)));
    }
    return out;
}

// Light-to-dark and dark-to-light changes, with a dead band so a soft edge counts once.
int Transitions(const std::vector<float>& profile, float lit, float dark) {
    const float high = dark + 0.7f * (lit - dark), low = dark + 0.3f * (lit - dark);
    int state = profile.front() > 0.5f * (lit + dark) ? 1 : 0, changes = 0;
    for (float v : profile) {
        if (state == 1 && v < low) state = 0, ++changes;
        if (state == 0 && v > high) state = 1, ++changes;
    }
    return changes;
}

class GlShadowEdge : public ::testing::TestWithParam<SunCase> {};

TEST_P(GlShadowEdge, AWallsShadowOnFlatGroundHasASingleEdge) {
    REQUIRE_GL();
    const SunCase c = GetParam();
    TestScene s(960, 540);
    // A ground slab like the levels' (a box a metre thick, its top at y = 0) and a wall on it.
    Mesh& ground = s.AddMesh(BuildBox(BoxOptions{Vec3(400.0f, 1.0f, 400.0f)}));
    Mesh& wall = s.AddMesh(BuildBox(BoxOptions{Vec3(1.0f, 3.0f, 40.0f)}));
    const Material& grass = s.AddMaterial("Grass", Color(0.35f, 0.6f, 0.3f, 1.0f));
    const Material& concrete = s.AddMaterial("Concrete", Color(0.7f, 0.7f, 0.68f, 1.0f));
    s.AddRenderer(ground, Mat4::Translate(Vec3(0.0f, -0.5f, 0.0f)), {&grass});
    s.AddRenderer(wall, Mat4::Translate(Vec3(0.0f, 1.5f, 0.0f)), {&concrete});
    s.AddDirectionalLight(SunDirection(c.elevation), 1.1f, c.shadows).shadowStrength = 0.8f;
    s.view.environment.shadowDistance = 50.0f;
    s.view.environment.shadowResolution = 1024;
    s.view.environment.qualityLevel = c.qualityLevel;
    // From above the shadow side, looking down across it at the wall's foot.
    const float reach = 3.0f / std::tan(c.elevation * 3.14159265f / 180.0f);
    const float mid = -0.5f - 0.5f * (reach + 3.0f);
    s.SetCamera(Vec3(mid, 4.0f + 0.9f * reach, -0.6f * reach - 4.0f), Vec3(mid, 0.0f, 0.0f));
    const Image img = s.Render();

    // Far out on the lit side, and just beside the wall's foot in its shadow.
    const float lit = Luma(img.Mean(s.ToScreen(Vec3(-0.5f - reach - 3.0f, 0, 0)).x,
                                    s.ToScreen(Vec3(-0.5f - reach - 3.0f, 0, 0)).y, 2));
    const float dark =
        Luma(img.Mean(s.ToScreen(Vec3(-1.2f, 0, 0)).x, s.ToScreen(Vec3(-1.2f, 0, 0)).y, 2));
    ASSERT_GT(lit, dark + 0.04f) << c.name << ": no shadow beside the wall";
    for (float z : {-6.0f, -2.0f, 0.0f, 3.0f, 6.0f}) {
        // From the lit ground well away from the shadow to the wall's foot.
        const auto profile = GroundProfile(s, img, -0.5f - reach - 3.0f, -1.0f, z);
        EXPECT_EQ(Transitions(profile, lit, dark), 1) << c.name << " at z " << z;
        // Lit ground is evenly lit: no acne bands darker than the edge's dead band.
        int streaks = 0;
        for (size_t k = 0; k < profile.size() / 4; ++k)
            streaks += profile[k] < lit - 0.3f * (lit - dark);
        EXPECT_EQ(streaks, 0) << c.name << " at z " << z;
    }
    // Where the ground crosses half shadow, row by row along the wall: a clean edge is a
    // straight line; a stair-stepped one wanders about it by up to a map texel.
    const Vec3 sun = SunDirection(c.elevation);
    const float edgeX = -0.5f + 3.0f * sun.x / -sun.y, shiftZ = 3.0f * sun.z / -sun.y;
    std::vector<float> zs, xs;
    for (float z = 0.5f; z <= 7.5f; z += 0.05f) {
        const float from = edgeX - 1.0f, to = edgeX + 0.8f;
        const auto profile = GroundProfile(s, img, from, to, z + shiftZ);
        const float half = 0.5f * (lit + dark);
        for (size_t k = 1; k < profile.size(); ++k) {
            if (profile[k] >= half) continue;
            const float f = (profile[k - 1] - half) / std::max(profile[k - 1] - profile[k], 1e-6f);
            const float step = (to - from) / float(profile.size() - 1);
            zs.push_back(z);
            xs.push_back(from + step * (float(k - 1) + f));
            break;
        }
    }
    ASSERT_GT(zs.size(), 80u) << c.name;
    double sz = 0, sx = 0, szz = 0, szx = 0;
    const double n = double(zs.size());
    for (size_t k = 0; k < zs.size(); ++k)
        sz += zs[k], sx += xs[k], szz += zs[k] * zs[k], szx += zs[k] * xs[k];
    const double slope = (n * szx - sz * sx) / (n * szz - sz * sz), icpt = (sx - slope * sz) / n;
    double wander = 0;
    for (size_t k = 0; k < zs.size(); ++k)
        wander = std::max(wander, std::fabs(xs[k] - (icpt + slope * zs[k])));
    EXPECT_LT(wander, c.wander) << c.name << ": a stair-stepped edge";
}

INSTANTIATE_TEST_SUITE_P(
    Suns, GlShadowEdge,
    ::testing::Values(SunCase{"HighSoft", 50.0f, LightShadows::Soft, 2, 0.05f},
                      SunCase{"LowSunSoft", 25.0f, LightShadows::Soft, 2, 0.11f},
                      SunCase{"GrazingSoft", 12.0f, LightShadows::Soft, 2, 0.2f},
                      SunCase{"MediumSoft", 50.0f, LightShadows::Soft, 1, 0.055f},
                      SunCase{"Hard", 50.0f, LightShadows::Hard, 1, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
