// What a marked occluder (a building) hides is not drawn, and nothing that shows goes
// missing: a box behind a wall is left out, one peeking past its edge by a few pixels is
// drawn, and a wall running past the camera (cut by the near plane) still hides.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/render/mesh/Primitives.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

struct OcclusionCase {
    const char* name;
    Vec3 wallCenter, wallSize;
    Vec3 boxCenter;  // a 1 m cube
    bool hidden;
};

class GlOcclusion : public ::testing::TestWithParam<OcclusionCase> {};

TEST_P(GlOcclusion, WhatTheOccludersHideIsLeftOutAndTheLookIsKept) {
    REQUIRE_GL();
    const OcclusionCase c = GetParam();
    GlBackend& backend = *GlHarness::Get().backend;
    TestScene s;
    s.view.environment.fog = false;
    s.AddDirectionalLight(Vec3(0.3f, -1.0f, 0.5f), 1.0f, LightShadows::None);
    const Material& wall = s.AddMaterial("Wall", Color(0.5f, 0.5f, 0.55f, 1.0f));
    const Material& red = s.AddMaterial("Red", Color(1.0f, 0.1f, 0.1f, 1.0f), "Unlit");
    s.AddRenderer(s.AddMesh(BuildBox(BoxOptions{c.wallSize})), Mat4::Translate(c.wallCenter),
                  {&wall});
    const std::vector<Vec3> centers = {Vec3::Zero()}, sizes = {c.wallSize};
    s.view.occluders.push_back(
        {Mat4::Translate(c.wallCenter), std::span(centers), std::span(sizes)});
    s.SetCamera(Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f, 2.0f, 10.0f));

    GlDrawOptions options;
    backend.SetDrawOptions(options);
    const Image wallOnly = s.Render();
    s.AddRenderer(s.AddMesh(BuildBox(BoxOptions{})), Mat4::Translate(c.boxCenter), {&red});
    const Image culled = s.Render();
    const GlFrameStats on = backend.lastFrame();
    options.occlusionCulling = false;
    backend.SetDrawOptions(options);
    const Image whole = s.Render();
    const GlFrameStats off = backend.lastFrame();
    backend.SetDrawOptions(GlDrawOptions());

    EXPECT_EQ(on.occludedRenderers, c.hidden ? 1 : 0) << c.name;
    EXPECT_EQ(off.occludedRenderers, 0) << c.name;
    auto differing = [](const Image& a, const Image& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (Distance(a.At(x, y), b.At(x, y)) > 2.0f / 255.0f) ++n;
        return n;
    };
    EXPECT_EQ(differing(culled, whole), 0) << c.name;
    // The cube shows exactly when it is not hidden (a sliver of it when it peeks out).
    const int shown = differing(whole, wallOnly);
    if (c.hidden)
        EXPECT_EQ(shown, 0) << c.name;
    else
        EXPECT_GT(shown, 0) << c.name;
}

// The camera is at (0, 2, 0) looking down +z, 320 x 180 pixels; the cube's left edge in the
// peeking case is about 3 pixels left of the wall's.
INSTANTIATE_TEST_SUITE_P(
    Walls, GlOcclusion,
    ::testing::Values(OcclusionCase{"BehindTheWall", Vec3(0.0f, 2.0f, 10.0f),
                                    Vec3(8.0f, 6.0f, 0.5f), Vec3(0.0f, 2.0f, 20.0f), true},
                      OcclusionCase{"PeekingPastItsEdge", Vec3(0.0f, 2.0f, 10.0f),
                                    Vec3(8.0f, 6.0f, 0.5f), Vec3(-7.88f, 2.0f, 20.0f), false},
                      OcclusionCase{"BehindAWallRunningPastTheCamera", Vec3(4.0f, 2.0f, 10.0f),
                                    Vec3(0.5f, 6.0f, 40.0f), Vec3(10.0f, 2.0f, 12.0f), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
