#pragma once
// Pixel probes of the box-on-plane scene (TestScene::BuildBoxOnPlane, or the same scene made
// of components) and the checks every way of drawing it must pass.
#include <gtest/gtest.h>

#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {

struct Probes {
    Color litFace;   // the box's +X face, facing the sun
    Color darkFace;  // the box's -Z face, turned away from it
    Color sky;       // top centre of the frame
    Color shadowedGround;
    Color litGround;
    Color farGround;  // ground deep in the fog
};

// `toScreen` maps a world point to window pixels the way the frame's camera sees it.
template <class ToScreen>
Probes Probe(ToScreen toScreen, const Image& img) {
    auto at = [&](Vec3 world) {
        const Vec3 p = toScreen(world);
        return img.Mean(p.x, p.y, 2);
    };
    Probes p;
    p.litFace = at(Vec3(0.5f, 0.5f, 0.0f));
    p.darkFace = at(Vec3(0.0f, 0.5f, -0.5f));
    p.sky = img.Mean(img.width * 0.5f, img.height - 3.0f, 2);
    p.shadowedGround = at(Vec3(-1.0f, 0.0f, -0.5f));
    p.litGround = at(Vec3(1.8f, 0.0f, -1.2f));
    p.farGround = at(Vec3(-4.0f, 0.0f, 17.0f));
    return p;
}

inline Probes Probe(const TestScene& s, const Image& img) {
    return Probe([&](Vec3 w) { return s.ToScreen(w); }, img);
}

inline void ExpectLitShadowedAndFogged(const Probes& p, const Color& fog) {
    EXPECT_GT(Luma(p.litFace), Luma(p.darkFace) + 0.2f) << "sunlit face should be brighter";
    EXPECT_LT(Distance(p.sky, fog), 2.5f / 255.0f) << "the sky is cleared to the fog colour";
    EXPECT_LT(Luma(p.shadowedGround), Luma(p.litGround) - 0.2f)
        << "the ground is darker in the box's shadow";
    EXPECT_GT(Luma(p.shadowedGround), 0.05f) << "ambient light still reaches the shadow";
    EXPECT_LT(Distance(p.farGround, fog), Distance(p.litGround, fog))
        << "distant ground fades towards the fog colour";
}

}  // namespace engine::test
