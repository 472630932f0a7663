// The shipped camera content: the rig template, its place in the player templates and the
// camera template load cleanly and hold a working set of presets.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Spawn.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace cameratest {
namespace {

using engine::LogLevel;
using engine::Vec3;
using Vexa::CameraController;

class CameraContent : public ::testing::Test {
protected:
    // Members are built in order, so the capture starts once the world is up and ends before the
    // world is torn down.
    World world;
    engine::LogCapture log;
};

TEST_F(CameraContent, RigTemplateHoldsFourPresetsAndNoMarkersAfterCreation) {
    engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate("VehicleCamera"));
    ASSERT_NE(go, nullptr);
    auto* rig = go->GetComponent<CameraController>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // This has to stop the test on failure, because the loop below indexes four presets.
    ASSERT_EQ(rig->CameraPresets.size(), 4u);
    const char* names[] = {"Near", "Far", "Cockpit", "Top"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(rig->CameraPresets[i].PresetName, names[i]);
    for (const auto& p : rig->CameraPresets) {
        // A first-person view takes its place from the driver's seat, so the chase distances say
        // nothing about it.
        if (p.IsFirstPerson) continue;
        // Behind and above the car, farther for bigger cars.
        EXPECT_LT(p.GetMinLocalPosition.z, -4.0f) << p.PresetName;
        EXPECT_GT(p.GetMinLocalPosition.y, 1.0f) << p.PresetName;
        // The Min pose serves the smallest cars and the Max pose the biggest, so Max must lie
        // farther out.
        EXPECT_GT(p.GetMaxLocalPosition.Magnitude(), p.GetMinLocalPosition.Magnitude())
            << p.PresetName;
    }
    // The cars and the scenery layers: the camera keeps out of scenery only.
    EXPECT_TRUE(rig->ObstacleMask.Contains(engine::Layers::NameToLayer("Ground")));
    EXPECT_TRUE(rig->ObstacleMask.Contains(0));
    // With vehicles in the mask, the followed car's own colliders could count as obstacles to its
    // camera.
    EXPECT_FALSE(rig->ObstacleMask.Contains(engine::Layers::NameToLayer("Vehicle")));

    // The markers are gone only after a frame has run, so the children are counted after it.
    world.Frames(1);
    EXPECT_EQ(rig->VerticalRotation->childCount(), 1);  // only the camera holder is left
    EXPECT_EQ(rig->VerticalRotation->GetChild(0), rig->CameraParentTransform.Get());
}

TEST_F(CameraContent, PlayerTemplatesBindTheRigWithTheirInput) {
    auto* resources = Vexa::B::ResourcesSettings();
    // The settings object is shared beyond this test, so its template is kept here and put back at
    // the end.
    engine::Ref<engine::Template> saved = resources->RovoMainCamera;
    resources->RovoMainCamera = engine::Assets::LoadTemplate("RovoMainCamera");
    auto* car = world.MakeCar();
    for (const char* name : {"PlayerController", "PlayerController_ForMobile"}) {
        SCOPED_TRACE(name);
        engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate(name));
        ASSERT_NE(go, nullptr);
        auto* player = go->GetComponent<Vexa::PlayerController>();
        // The flag makes the search include inactive children.
        auto* rig = go->GetComponentInChildren<CameraController>(true);
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->UserControl.Get(), go->GetComponent<Vexa::CarControllerInput>());
        EXPECT_EQ(rig->CameraPresets.size(), 4u);
        bool listed = false;
        // Only the player is initialized below, and the rig must get bound through it, so the rig
        // has to be in the player's list.
        for (const auto& entry : player->InitializeObjects) listed = listed || entry.Get() == rig;
        EXPECT_TRUE(listed);

        ASSERT_TRUE(player->Initialize(car));
        EXPECT_TRUE(rig->IsInitialized());
        ASSERT_TRUE(rig->MainCamera);
        EXPECT_EQ(rig->MainCamera->transform()->parent(), rig->CameraParentTransform.Get());
        world.Frames(2);
        // The change-view key reaches the camera.
        const int before = rig->ActivePresetIndex();
        go->GetComponent<Vexa::CarControllerInput>()->ChangeView();
        // The remainder covers a start on the last preset: from 3 the next index is (3 + 1) % 4 =
        // 0.
        EXPECT_EQ(rig->ActivePresetIndex(), (before + 1) % 4);
        // Both templates use the same car, so the first player lets go of it and is destroyed,
        // with a frame to finish that, before the second one binds.
        player->Uninitialize();
        engine::Object::Destroy(go);
        world.Frames(1);
    }
    resources->RovoMainCamera = saved;
    // Leaving out the first letter matches both "Camera" and "camera".
    EXPECT_EQ(log.Count(LogLevel::Error, "amera"), 0);
}

TEST_F(CameraContent, CameraTemplateIsATaggedCamera) {
    engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate("RovoMainCamera"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag, "MainCamera");
    auto* cam = go->GetComponent<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(engine::Camera::main(), cam);
    EXPECT_LE(cam->nearClipPlane, 0.1f);  // the camera may sit 0.1 m from a wall
}

}  // namespace
}  // namespace cameratest
