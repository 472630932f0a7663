// Placement of the shadow map and the choice of lights per renderer (plain maths, no GL).
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quat.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/LightSelection.h"
#include "engine/render/gl/ShadowFit.h"

namespace engine {
namespace {

ViewCamera Camera(Vec3 position, Vec3 forward) {
    ViewCamera c;
    c.position = position;
    c.rotation = Quat::LookRotation(forward);
    c.pixelRect = Rect(0, 0, 1280, 720);
    c.fieldOfView = 60.0f;
    c.nearClipPlane = 0.3f;
    c.farClipPlane = 1000.0f;
    return c;
}

bool InsideClip(const Mat4& m, Vec3 p) {
    const Vec3 c = m.MultiplyPoint(p);
    return c.x > -1 && c.x < 1 && c.y > -1 && c.y < 1 && c.z > -1 && c.z < 1;
}

TEST(ShadowFit, CoversTheViewUpToTheShadowDistanceAndTheCastersTowardsTheLight) {
    const ViewCamera cam = Camera(Vec3(10, 2, -5), Vec3(1, -0.2f, 1));
    const Vec3 sun = Vec3(-0.3f, -1.0f, 0.5f).Normalized();
    // A tall caster off to the side towards the sun, 60 m up the light ray from the view.
    const Vec3 seen = cam.position + cam.rotation * Vec3(3, -1, 20);
    const Bounds tower(seen - sun * 60.0f, Vec3(2, 2, 2));
    const std::vector<Bounds> casters = {tower};
    const ShadowFit fit = FitDirectionalShadow(cam, sun, 40.0f, 2048, casters);

    for (float z : {0.5f, 10.0f, 39.0f})
        for (Vec3 offset : {Vec3(-0.5f, -0.5f, 1), Vec3(0.5f, 0.5f, 1), Vec3(0.5f, -0.5f, 1)}) {
            const Vec3 p = cam.position + cam.rotation * (offset * z);
            EXPECT_TRUE(InsideClip(fit.viewProjection, p)) << "view point at depth " << z;
        }
    EXPECT_TRUE(InsideClip(fit.viewProjection, tower.center)) << "caster up the light ray";
    EXPECT_FALSE(InsideClip(fit.viewProjection, cam.position + cam.rotation * Vec3(0, 0, 90)))
        << "beyond the shadow distance";
    EXPECT_NEAR(fit.texelSize, 2.0f * fit.radius / 2048.0f, 1e-6f);
    EXPECT_FLOAT_EQ(fit.shadowDistance, 40.0f);
}

TEST(ShadowFit, MovesInWholeTexelsSoEdgesDoNotCrawl) {
    const Vec3 sun = Vec3(0.4f, -1.0f, 0.3f).Normalized();
    const ShadowFit a =
        FitDirectionalShadow(Camera(Vec3(0, 2, 0), Vec3::Forward()), sun, 30, 1024, {});
    const ShadowFit b =
        FitDirectionalShadow(Camera(Vec3(0.013f, 2, 0.007f), Vec3::Forward()), sun, 30, 1024, {});
    ASSERT_FLOAT_EQ(a.radius, b.radius);
    // A fixed world point lands on the same sub-texel position in both maps.
    const Vec3 p(3.3f, 0.0f, 12.1f);
    const Vec3 ca = a.viewProjection.MultiplyPoint(p), cb = b.viewProjection.MultiplyPoint(p);
    const float texelsX = (ca.x - cb.x) * 0.5f * 1024.0f, texelsY = (ca.y - cb.y) * 0.5f * 1024.0f;
    EXPECT_NEAR(texelsX, std::round(texelsX), 1e-2f);
    EXPECT_NEAR(texelsY, std::round(texelsY), 1e-2f);
}

ViewLight Lamp(LightType type, Vec3 position, float intensity, float range = 10.0f) {
    ViewLight l;
    l.type = type;
    l.position = position;
    l.intensity = intensity;
    l.range = range;
    return l;
}

TEST(LightSelection, MainLightIsTheBrightestDirectional) {
    std::vector<ViewLight> lights = {Lamp(LightType::Point, Vec3(), 9.0f),
                                     Lamp(LightType::Directional, Vec3(), 0.5f),
                                     Lamp(LightType::Directional, Vec3(), 1.2f)};
    EXPECT_EQ(FindMainLight(lights), 2);
    lights.erase(lights.begin() + 1, lights.end());
    EXPECT_EQ(FindMainLight(lights), -1);
}

TEST(LightSelection, KeepsTheStrongestLightsInReachOfTheRenderer) {
    const Bounds car(Vec3(0, 0.5f, 0), Vec3(2, 1, 4));
    std::vector<ViewLight> lights = {
        Lamp(LightType::Directional, Vec3(), 1.0f),            // 0: main light, never listed
        Lamp(LightType::Point, Vec3(0, 1, 3), 1.0f, 4.0f),     // 1: headlamp, in reach
        Lamp(LightType::Point, Vec3(0, 1, 30), 50.0f, 4.0f),   // 2: far away, out of range
        Lamp(LightType::Spot, Vec3(0, 1, -2.5f), 3.0f, 4.0f),  // 3: brake lamp, strongest
        Lamp(LightType::Point, Vec3(1, 1, 0), 0.5f, 4.0f),     // 4: weak, dropped when full
    };
    lights[4].cullingMask = ~0;
    int out[8];
    ASSERT_EQ(SelectLights(lights, 0, car, 0, out, 8), 3);
    EXPECT_EQ(out[0], 3);
    ASSERT_EQ(SelectLights(lights, 0, car, 0, out, 2), 2);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 1);
    // A lamp whose culling mask leaves out the renderer's layer does not light it.
    lights[3].cullingMask = ~(1 << 9);
    ASSERT_EQ(SelectLights(lights, 0, car, 9, out, 8), 2);
    EXPECT_EQ(out[0], 1);
}

}  // namespace
}  // namespace engine
