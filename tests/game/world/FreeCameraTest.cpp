// The free camera: flying speed with and without Shift, the longest frame it takes, the touch
// step that grows with the frame time squared, the world limits of its target, the 99 % ease in
// one lerp time, one zoom routine that ends where it was last sent, and the look at a target.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/widgets/Joystick.h"
#include "game/presentation/CameraController.h"
#include "game/services/CursorLocker.h"
#include "game/world/CameraMoveController.h"
#include "game/world/FreeCamController.h"

namespace {

using engine::Vec3;

// Drives a free-flying camera through a whole engine runtime with chosen frame times and compares
// what moved. The rig has two linked components: one holds the stick and the camera, the other a
// target state and a second state that eases after it. Tests set the stick or the target, run
// frames, then read the target for speed and the eased state for lag. Clock and input are global,
// so they are reset around each test.
class FreeCamera : public ::testing::Test {
protected:
    // The rig stays inactive while its references are assigned, so the components first become
    // active with the stick, the camera and each other in place. The teleport after activation
    // gives a known start at height 10.
    FreeCamera() {
        engine::Time::Reset();
        engine::Input::Reset();
        rt.AddModule(std::make_unique<engine::InputModule>());
        CursorLocker::UnlockCursorDuringGameplay = false;  // desktop flying
        Vexa::CameraController::Sensetivity = 4;
        engine::GameObject* rig = engine::GameObject::Create("Free camera");
        rig->SetActive(false);
        stick =
            engine::GameObject::Create("Stick", rig->transform())->AddComponent<engine::Joystick>();
        engine::GameObject* camObject = engine::GameObject::Create("Camera", rig->transform());
        fcc = rig->AddComponent<FreeCamController>();
        cmc = rig->AddComponent<CameraMoveController>();
        fcc->moveJoystick = stick;
        fcc->_playerCam = camObject;
        fcc->CMC = cmc;
        cmc->FCC = fcc;
        rig->SetActive(true);
        cmc->TeleportToPosition({0.0f, 10.0f, 0.0f});
    }
    ~FreeCamera() override {
        engine::Input::Reset();
        engine::Time::Reset();
        CursorLocker::UnlockCursorDuringGameplay = true;
    }
    // Feeds scripted key events, timed in seconds, into the global input. A failed ASSERT leaves
    // this helper alone; the calling test runs on without the keys.
    void Keys(const char* json) {
        engine::InputTimeline timeline;
        std::string error;
        ASSERT_TRUE(engine::InputTimeline::Parse(json, timeline, error)) << error;
        engine::Input::AddBackend(
            std::make_unique<engine::ScriptedInputBackend>(std::move(timeline), false));
    }
    engine::Runtime rt;
    engine::Joystick* stick = nullptr;
    FreeCamController* fcc = nullptr;
    CameraMoveController* cmc = nullptr;
};

TEST_F(FreeCamera, FliesFortyASecondAndOneEightyWithShift) {
    Keys(R"([{"t": 1.0, "key": "LeftShift", "down": true}])");
    stick->SetPull({0.0f, 1.0f});
    const float z0 = cmc->m_TargetCameraState.z;
    for (int f = 0; f < 25; ++f) rt.Frame(0.02f);  // half a second at 50 frames a second
    EXPECT_NEAR(cmc->m_TargetCameraState.z - z0, 20.0f, 0.01f) << "0.8 a frame, 40 a second";
    // These frames bring the clock to 1.0 s, when Shift goes down, so z1 parts slow from fast
    // flight: the next 50 frames cover 1 s at 40 * 4.5 = 180.
    for (int f = 0; f < 25; ++f) rt.Frame(0.02f);
    const float z1 = cmc->m_TargetCameraState.z;
    for (int f = 0; f < 50; ++f) rt.Frame(0.02f);
    EXPECT_NEAR(cmc->m_TargetCameraState.z - z1, 180.0f, 0.05f) << "Shift: 4.5 times";
}

TEST_F(FreeCamera, ALongFrameCountsAsAFortiethAndTheTouchStepGrowsWithItsSquare) {
    stick->SetPull({0.0f, 1.0f});
    const float z0 = cmc->m_TargetCameraState.z;
    rt.Frame(0.1f);
    // The 0.1 s frame counts as 0.04 s: 1.6 in place of the 4.0 it would give uncapped.
    EXPECT_NEAR(cmc->m_TargetCameraState.z - z0, 0.04f * 8.0f * 5.0f, 1e-3f);

    // Sets the frame time for the direct MoveCam call below; z1 is read after it to leave out the
    // stick's own step.
    rt.Frame(1.0f / 30.0f);
    const float z1 = cmc->m_TargetCameraState.z;
    cmc->MoveCam({0.0f, 1.0f});  // a touch frame at 30 frames a second
    // Dividing by 900 applies the frame time twice, (1/30)^2, giving 4375 / 900 = 4.86. At 60
    // frames a second the step would be a quarter of that.
    EXPECT_NEAR(cmc->m_TargetCameraState.z - z1, 250.0f * 5.0f * 3.5f / 900.0f, 1e-3f);
    EXPECT_NEAR(cmc->m_TargetCameraState.z - z1, 4.86f, 0.01f);
}

TEST_F(FreeCamera, TheTargetStaysInTheWorldAndTheRigCoversNinetyNinePercentInALerpTime) {
    CameraState target, now;
    target.x = 9000.0f;
    target.y = -500.0f;
    target.z = -9000.0f;
    // The call clamps the target it is given in place, so the checks read target, not now.
    now.LerpTowards(target, 0.0f, 0.0f);
    EXPECT_EQ(target.x, 8000.0f);
    EXPECT_EQ(target.y, -100.0f);
    EXPECT_EQ(target.z, -8000.0f);

    stick->SetPull({0.0f, 0.0f});
    // Written straight into the target, from 10 to 110; after one lerp time 1 % of the 100 is
    // left, hence 109.
    cmc->m_TargetCameraState.y = 110.0f;           // a jump of 100
    for (int f = 0; f < 10; ++f) rt.Frame(0.02f);  // 0.2 s, the default lerp time
    EXPECT_NEAR(cmc->m_InterpolatingCameraState.y, 109.0f, 0.05f);
}

TEST_F(FreeCamera, ZoomingInThenOutRunsOneRoutineThatEndsOut) {
    fcc->ZoomIn();
    rt.Frame(0.05f);
    // Sent back while the zoom in is still under way: 2 s later the view must rest at exactly the
    // zoomed-out value, with nothing pulling it in.
    fcc->ZoomOut();
    EXPECT_TRUE(fcc->IsZooming());
    for (int f = 0; f < 120; ++f) rt.Frame(1.0f / 60.0f);
    EXPECT_FALSE(fcc->IsZooming());
    EXPECT_EQ(fcc->GetCameraFOV(), FreeCamController::kZoomedOut);
}

TEST_F(FreeCamera, AFastLookTurnsToTheTargetHoldsThenLetsGo) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({20.0f, 10.0f, 0.0f});
    // Camera and target share height 10, so the look is a plain turn from +z to +x.
    fcc->_playerCam->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    fcc->FastLookAtTarget(target->transform());
    for (int f = 0; f < 9; ++f) rt.Frame(1.0f / 60.0f);
    EXPECT_TRUE(fcc->IsLookingAt());
    EXPECT_EQ(fcc->GetCameraRotation(), engine::Vec2::Zero()) << "no look input meanwhile";
    const Vec3 f = fcc->GetCameraForward();
    EXPECT_GT(f.x, 0.9f) << "turned toward the target";
    for (int i = 0; i < 20; ++i) rt.Frame(1.0f / 60.0f);
    EXPECT_FALSE(fcc->IsLookingAt());
    EXPECT_NEAR(fcc->GetCameraForward().z, 1.0f, 1e-4f) << "world rotation reset at the end";
}

}  // namespace
