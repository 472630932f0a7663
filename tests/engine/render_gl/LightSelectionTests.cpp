// Which lamps a surface gets and where on screen a lamp can reach (no GL needed).
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quat.h"
#include "engine/render/RenderView.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/gl/LightSelection.h"

namespace engine {
namespace {

ViewLight Spot(Vec3 at, Vec3 direction) {
    ViewLight l;
    l.type = LightType::Spot;
    l.position = at;
    l.direction = direction.Normalized();
    l.intensity = 2.0f;
    l.range = 20.0f;
    l.spotAngle = 50.0f;
    return l;
}

TEST(LightSelection, SpotLampOnlyLightsWhatIsInItsCone) {
    // A head lamp at the front of a car shining forward: the road ahead is lit, the car's own
    // rear and a box off to the side are not.
    const std::vector<ViewLight> lights = {Spot(Vec3(0, 0.7f, 2.2f), Vec3(0, -0.1f, 1))};
    int out[4];
    EXPECT_EQ(SelectLights(lights, -1, Bounds(Vec3(0, 0, 10), Vec3(4, 0.1f, 8)), 0, out, 4), 1);
    EXPECT_EQ(SelectLights(lights, -1, Bounds(Vec3(0, 0.6f, -1.5f), Vec3(1.8f, 1, 1)), 0, out, 4),
              0);
    EXPECT_EQ(SelectLights(lights, -1, Bounds(Vec3(15, 0.5f, 3), Vec3(1, 1, 1)), 0, out, 4), 0);
    // A box the lamp sits in is always lit.
    EXPECT_EQ(SelectLights(lights, -1, Bounds(Vec3(0, 0.7f, 2), Vec3(2, 2, 2)), 0, out, 4), 1);
}

TEST(LightSelection, ScreenRectOfBoxesInFrontOfTheCamera) {
    CameraParams cam;
    cam.position = Vec3(0, 1, -10);
    cam.rotation = Quat::LookRotation(Vec3::Forward());
    cam.pixelRect = Rect(0, 0, 320, 180);
    const Mat4 viewProjection =
        CameraProjectionMatrix(cam) * CameraViewMatrix(cam.position, cam.rotation);
    const int viewport[4] = {0, 0, 320, 180};
    int rect[4];
    // A 2 m box straight ahead: a rectangle around the middle of the view, well inside it.
    ASSERT_TRUE(ScreenRect(Bounds(Vec3(0, 1, 0), Vec3(2, 2, 2)), viewProjection, viewport, rect));
    EXPECT_LT(rect[0], 160);
    EXPECT_GT(rect[0] + rect[2], 160);
    EXPECT_LT(rect[1], 90);
    EXPECT_GT(rect[1] + rect[3], 90);
    EXPECT_LT(rect[2], 100);
    // Off to the side of the view: nothing; reaching behind the camera: cannot be bounded.
    ASSERT_TRUE(ScreenRect(Bounds(Vec3(60, 1, 0), Vec3(2, 2, 2)), viewProjection, viewport, rect));
    EXPECT_EQ(rect[2] * rect[3], 0);
    EXPECT_FALSE(
        ScreenRect(Bounds(Vec3(0, 1, -10), Vec3(2, 2, 2)), viewProjection, viewport, rect));

    // A point lamp's reach is its range all round; a directional light has none.
    ViewLight lamp;
    lamp.type = LightType::Point;
    lamp.position = Vec3(1, 2, 3);
    lamp.range = 4.0f;
    Bounds reach;
    ASSERT_TRUE(LightBox(lamp, reach));
    EXPECT_EQ(reach.Min(), Vec3(-3, -2, -1));
    EXPECT_EQ(reach.Max(), Vec3(5, 6, 7));
    lamp.type = LightType::Directional;
    EXPECT_FALSE(LightBox(lamp, reach));
}

}  // namespace
}  // namespace engine
