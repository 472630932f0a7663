// Which obstacles push the camera: a static collider on an obstacle layer does; triggers,
// moving bodies and layers outside the mask do not. A car parked with its tail 0.75 m from a
// wall face at z = -3; its chase camera would be at z = -5 without the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace cameratest {
namespace {

using engine::Vec3;

struct ObstacleCase {
    const char* name;
    const char* layer;
    bool trigger;
    bool body;
    bool presetChecks;
    float gap;
    bool pushed;
};

class CameraObstacle : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(CameraObstacle, PushesOnlyForStaticScenery) {
    const ObstacleCase& c = GetParam();
    World world;
    world.MakeMainCamera();
    auto* car = world.MakeCar();  // 4.5 m, centre at (0, 1, 0)
    auto* wallGo = engine::GameObject::Create("Wall");
    wallGo->SetLayer(engine::Layers::NameToLayer(c.layer));
    wallGo->transform()->SetPosition({0.0f, 4.0f, -3.5f});
    if (c.body) wallGo->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* wall = wallGo->AddComponent<engine::BoxCollider>();
    wall->SetSize({20.0f, 8.0f, 1.0f});
    wall->SetIsTrigger(c.trigger);

    json preset = ChasePreset("Near");
    preset["CheckObstacles"] = c.presetChecks;
    auto* rig = world.MakeRig(json::array({preset}), {{"DistanceToObstacle", c.gap}});
    ASSERT_TRUE(rig->Initialize(car));
    world.Frames(10);

    const Vec3 cam = rig->MainCamera->transform()->position();
    if (c.pushed) {
        EXPECT_EQ(rig->Hit().collider, wall);
        // The gap is kept along the line from the car's centre (0, 1, 0) toward (0, 3, -5),
        // which meets the face at 5 / |(0, 2, -5)| of its length per metre of z.
        const float gap = std::max(c.gap, 0.0f);
        const float along = 5.0f / std::sqrt(29.0f);
        EXPECT_GE(cam.z, -3.0f - 1e-4f);  // never past the wall's face
        EXPECT_NEAR(cam.z, -3.0f + gap * along, 0.01f);
        EXPECT_NEAR(Vec3::Distance(cam, wall->ClosestPoint(cam)), gap * along, 0.01f);
        // On the line from the car to where the camera would be.
        EXPECT_NEAR(Vec3::Cross((cam - Vec3(0, 1, 0)).Normalized(), Vec3(0, 2, -5).Normalized())
                        .Magnitude(),
                    0.0f, 1e-3f);
    } else {
        EXPECT_EQ(rig->Hit().collider, nullptr);
        EXPECT_EQ(Holder(rig)->localPosition(), rig->LocalCameraPos());
        EXPECT_NEAR(cam.z, -5.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraObstacle,
    ::testing::Values(ObstacleCase{"StaticWall", "Default", false, false, true, 0.1f, true},
                      ObstacleCase{"GroundLayer", "Ground", false, false, true, 0.1f, true},
                      ObstacleCase{"WiderGap", "Default", false, false, true, 0.5f, true},
                      // A negative gap is taken as 0: at the face, not behind it.
                      ObstacleCase{"NegativeGap", "Default", false, false, true, -1.0f, true},
                      ObstacleCase{"Trigger", "Default", true, false, true, 0.1f, false},
                      ObstacleCase{"MovingBody", "Default", false, true, true, 0.1f, false},
                      ObstacleCase{"LayerNotInMask", "Vehicle", false, false, true, 0.1f, false},
                      ObstacleCase{"PresetWithoutCheck", "Default", false, false, false, 0.1f,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cameratest
