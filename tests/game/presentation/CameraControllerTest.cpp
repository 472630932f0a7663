// CameraController in a small headless world: the stored preset index and sensitivity, preset
// switching with its soft move, first-person presets on cars without a driver's seat, field of
// view, acceleration push, car resets and the camera it finds or makes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace cameratest {

// Adds a fixed acceleration along the car's forward axis every physics step.
class CameraTestAccelerator : public engine::Behaviour {
    ENGINE_TYPE(CameraTestAccelerator, engine::Behaviour)
    float acceleration = 0.0f;
    // Needs a Rigidbody on the same object, as the pointer is used unchecked. Velocity is changed
    // directly rather than by a force, so the car's mass does not matter, and whatever else
    // changed the velocity since the last step is kept.
    void FixedUpdate() override {
        auto* rb = GetComponent<engine::Rigidbody>();
        rb->SetVelocity(rb->velocity() +
                        transform()->forward() * (acceleration * engine::Time::fixedDeltaTime()));
    }
};
void CameraTestAccelerator::Reflect(engine::TypeBuilder<CameraTestAccelerator>&) {}

namespace {

using engine::LogLevel;
using engine::Quat;
using engine::Vec3;
using Vexa::CameraController;

// The tests rely on this order: 0 is Near, 1 is Far and 2 is Cockpit, the only one that needs a
// driver's seat.
json ThreePresets() {
    return json::array(
        {ChasePreset("Near"), ChasePreset("Far", 32, 33), FirstPersonPreset("Cockpit")});
}

// Expected holder pose of a chase preset on marker pair 30/31 for a car of this size.
Vec3 NearPose(float size) {
    // Sizes from 5 to 40 map to 0 to 1, and sizes outside are held at the ends. A car of size 12
    // gives t = 0.2 and the pose (0, 3.4, -9.2).
    const float t = std::clamp((size - 5.0f) / 35.0f, 0.0f, 1.0f);
    return Vec3(0, 2, -5) + (Vec3(0, 9, -26) - Vec3(0, 2, -5)) * t;
}
// The same blend as NearPose between the poses of marker pair 32/33. Size 12 gives (0, 4.8,
// -13.2). Both helpers repeat the marker positions as numbers, so they have to change together
// with the markers.
Vec3 FarPose(float size) {
    const float t = std::clamp((size - 5.0f) / 35.0f, 0.0f, 1.0f);
    return Vec3(0, 3, -8) + (Vec3(0, 12, -34) - Vec3(0, 3, -8)) * t;
}

// Each test gets its own world and log. The log is declared second, so it is built after the world
// and destroyed before it.
class CameraControllerTest : public ::testing::Test {
protected:
    World world;
    engine::LogCapture log;
};

// --- The stored preset index ---

struct StoredIndexCase {
    const char* name;
    // False leaves the key unwritten, and the stored value is then ignored.
    bool hasKey;
    int stored;
    // Used for the key as well as for the rig, so the two always belong to the same player.
    int playerIndex;
    int expected;
    bool warns;
};

// The first base is already a gtest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class StoredPresetIndex : public CameraControllerTest,
                          public ::testing::WithParamInterface<StoredIndexCase> {};

TEST_P(StoredPresetIndex, IsCheckedBeforeUse) {
    const StoredIndexCase& c = GetParam();
    // Written before the rig is made, so the value is there whenever the rig reads it.
    if (c.hasKey) engine::Prefs::SetInt(CameraController::CameraIndexKey(c.playerIndex), c.stored);
    // Another player's index must not be read.
    engine::Prefs::SetInt(CameraController::CameraIndexKey(c.playerIndex + 1), 1);
    world.MakeMainCamera();
    auto* car = world.MakeCar();
    auto* rig = world.MakeRig(ThreePresets(), {{"PlayerIndex", c.playerIndex}});
    ASSERT_TRUE(rig->Initialize(car));
    EXPECT_EQ(rig->ActivePresetIndex(), c.expected);
    ASSERT_NE(rig->ActivePreset(), nullptr);
    // Only whether a warning came is compared, not how many.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not a camera preset") > 0, c.warns);
    // A chase view is in place at once (no soft move on binding).
    if (c.expected == 0) {
        // No frame has run since binding, so an exact match shows that the pose was set by
        // Initialize itself.
        EXPECT_EQ(Holder(rig)->localPosition(), NearPose(car->Size()));
    } else if (c.expected == 2) {
        // In the cockpit view the holder has no offset of its own from its parent.
        EXPECT_EQ(Holder(rig)->localPosition(), Vec3::Zero());
    }
}

// With three presets the valid indices are 0 to 2. 3 is the first one too high, and it falls back
// to preset 0 with a warning, just as -1 and 1000000 do. The last argument turns each case's name
// into the test's suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StoredPresetIndex,
                         ::testing::Values(StoredIndexCase{"NoKey", false, 0, 0, 0, false},
                                           StoredIndexCase{"Stored1", true, 1, 0, 1, false},
                                           StoredIndexCase{"StoredCockpit", true, 2, 0, 2, false},
                                           StoredIndexCase{"SecondPlayer", true, 2, 1, 2, false},
                                           StoredIndexCase{"EqualToCount", true, 3, 0, 0, true},
                                           StoredIndexCase{"Negative", true, -1, 0, 0, true},
                                           StoredIndexCase{"Huge", true, 1000000, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Switching presets ---

TEST_F(CameraControllerTest, NextCameraWrapsAndStoresTheIndex) {
    // Starting at 1 rather than 0 shows that cycling goes on from the stored preset: the first
    // switch gives 2, the next wraps to 0.
    engine::Prefs::SetInt("CameraIndex0", 1);
    world.MakeMainCamera();
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(world.MakeCar()));
    for (int expected : {2, 0, 1, 2, 0}) {
        rig->SetNextCamera();
        EXPECT_EQ(rig->ActivePresetIndex(), expected);
        // The default of -1 matches no expected index, so a key that was never written fails here.
        EXPECT_EQ(engine::Prefs::GetInt("CameraIndex0", -1), expected);
    }
}

TEST_F(CameraControllerTest, SoftMoveGlidesToTheNewPresetAndEnds) {
    world.MakeMainCamera();
    auto* car = world.MakeCar();
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(car));
    ASSERT_EQ(Holder(rig)->localPosition(), NearPose(car->Size()));

    rig->SetNextCamera();  // Far
    EXPECT_TRUE(rig->IsSoftMoving());
    const Vec3 target = FarPose(car->Size());
    // Measured before any frame runs, so the first frame must already bring the holder closer than
    // its starting distance.
    float last = (Holder(rig)->localPosition() - target).Magnitude();
    world.Frames(1);
    float now = (Holder(rig)->localPosition() - target).Magnitude();
    EXPECT_LT(now, last);
    EXPECT_GT(now, 0.5f);  // a glide, not a jump
    int frames = 1;
    // The cap of 600 frames ends the loop if the move never arrives; the check on the frame count
    // below then fails.
    while (rig->IsSoftMoving() && frames < 600) {
        world.Frames(1);
        ++frames;
        now = (Holder(rig)->localPosition() - target).Magnitude();
        // The distance may not grow from frame to frame, so the glide cannot overshoot. The small
        // allowance is for float rounding.
        EXPECT_LE(now, last + 1e-5f);
        last = now;
    }
    EXPECT_FALSE(rig->IsSoftMoving());
    EXPECT_LT(frames, 400);
    EXPECT_NEAR(now, 0.0f, 1e-3f);
    // The obstacle ray reaches from the pivot to the new camera place and DistanceToObstacle
    // beyond it, so its length must follow the preset change too.
    EXPECT_NEAR(rig->RayDistance(), target.Magnitude() + rig->DistanceToObstacle, 1e-3f);
}

// A quaternion q and its negation describe the same rotation, but their components differ in sign.
// An arrival check that compares components would see them far apart and the soft move would never
// end.
TEST_F(CameraControllerTest, SoftMoveEndsWhenTheTargetRotationHasTheOtherSign) {
    world.MakeMainCamera();
    auto* rig = world.MakeRig(json::array({ChasePreset("A"), ChasePreset("B")}));
    // B: the same pose as A, its rotation written as the negated quaternion.
    CameraController::CameraPreset& b = rig->CameraPresets[1];
    const Quat q = rig->CameraPresets[0].GetMinLocalRotation;
    // The smallest and largest rotation are made equal, here and for A below, so the car's size
    // has no influence on the pose.
    b.GetMinLocalRotation = b.GetMaxLocalRotation = Quat(-q.x, -q.y, -q.z, -q.w);
    b.GetMaxLocalPosition = b.GetMinLocalPosition;
    rig->CameraPresets[0].GetMaxLocalPosition = rig->CameraPresets[0].GetMinLocalPosition;
    rig->CameraPresets[0].GetMaxLocalRotation = q;
    ASSERT_TRUE(rig->Initialize(world.MakeCar()));
    rig->SetNextCamera();
    // The poses already agree, so there is no distance to cover and a few frames must be enough.
    world.Frames(10);
    EXPECT_FALSE(rig->IsSoftMoving());
}

TEST_F(CameraControllerTest, ZeroChangeSpeedJumpsInsteadOfNeverArriving) {
    world.MakeMainCamera();
    auto* car = world.MakeCar();
    auto* rig = world.MakeRig(ThreePresets(), {{"ChangeCameraSpeed", 0}});
    // The warning is there before Initialize, so the speed is checked when the rig is made.
    EXPECT_EQ(log.Count(LogLevel::Warning, "ChangeCameraSpeed"), 1);
    ASSERT_TRUE(rig->Initialize(car));
    rig->SetNextCamera();
    world.Frames(3);
    EXPECT_FALSE(rig->IsSoftMoving());
    // Exact equality, unlike the tolerance in the gliding test: with no speed the holder is put on
    // the target.
    EXPECT_EQ(Holder(rig)->localPosition(), FarPose(car->Size()));
}

// --- First-person presets on a car without a driver's seat ---

TEST_F(CameraControllerTest, StoredCockpitOnACarWithoutSeatSkipsToTheNextPreset) {
    // In this test's order 1 is the cockpit, between the two chase presets.
    engine::Prefs::SetInt("CameraIndex0", 1);
    world.MakeMainCamera();
    CarShape shape;
    // Takes away the driver's seat, so first-person presets do not fit this car.
    shape.firstPersonPos = false;
    auto* rig = world.MakeRig(json::array(
        {ChasePreset("Near"), FirstPersonPreset("Cockpit"), ChasePreset("Far", 32, 33)}));
    ASSERT_TRUE(rig->Initialize(world.MakeCar(shape)));
    EXPECT_EQ(rig->ActivePresetIndex(), 2);
    // The preset that was skipped to is also stored, in place of the one that did not fit.
    EXPECT_EQ(engine::Prefs::GetInt("CameraIndex0", -1), 2);
    // Cycling from Far passes Near and skips the cockpit again.
    rig->SetNextCamera();
    EXPECT_EQ(rig->ActivePresetIndex(), 0);
    rig->SetNextCamera();
    EXPECT_EQ(rig->ActivePresetIndex(), 2);
}

// With no fitting preset, a search that only moves on to the next one would never stop. It has to
// give up after trying the presets, and binding still succeeds.
TEST_F(CameraControllerTest, OnlyCockpitPresetsOnACarWithoutSeatDoNotLoopForever) {
    world.MakeMainCamera();
    CarShape shape;
    shape.firstPersonPos = false;
    auto* car = world.MakeCar(shape);
    auto* rig = world.MakeRig(json::array({FirstPersonPreset("A"), FirstPersonPreset("B")}));
    ASSERT_TRUE(rig->Initialize(car));
    rig->SetNextCamera();
    world.Frames(30);
    // Binding, switching and 30 frames together report the problem once, not once per attempt or
    // frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "No camera preset fits"), 1);
    // Seen from the car's centre, looking along it.
    EXPECT_LT(Vec3::Distance(rig->transform()->position(),
                             car->transform()->TransformPoint(car->Bounds().center)),
              1e-3f);
}

TEST_F(CameraControllerTest, CockpitViewSitsAtTheDriversSeat) {
    engine::Prefs::SetInt("CameraIndex0", 2);
    world.MakeMainCamera();
    auto* car = world.MakeCar();
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(car));
    world.Frames(5);
    // Read after the frames have run, so the camera is compared with where the seat is now.
    const Vec3 seat = car->FirstPersonCameraPos->position();
    EXPECT_LT(Vec3::Distance(rig->MainCamera->transform()->position(), seat), 1e-3f);
}

// --- Sensitivity ---

struct SensetivityCase {
    bool hasKey;
    int stored;
    int expected;
    bool warns;
};

class StoredSensetivity : public CameraControllerTest,
                          public ::testing::WithParamInterface<SensetivityCase> {};

// No car and no Initialize are needed, since making the rig is what reads the value. The
// preference must therefore be written first.
TEST_P(StoredSensetivity, ReadAtCreationInsideOneToTen) {
    const SensetivityCase& c = GetParam();
    if (c.hasKey) engine::Prefs::SetInt("Sensetivity", c.stored);
    world.MakeRig(ThreePresets());
    // A static shared by all rigs, which keeps its value from one case to the next until a new rig
    // sets it.
    EXPECT_EQ(CameraController::Sensetivity, c.expected);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sensetivity") > 0, c.warns);
}

// Without a key the value is 4. The limits 1 and 10 are taken without a warning, while 0 and -3
// are raised to 1 and 99 is lowered to 10, each with one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSensetivity,
    ::testing::Values(SensetivityCase{false, 0, 4, false}, SensetivityCase{true, 6, 6, false},
                      SensetivityCase{true, 1, 1, false}, SensetivityCase{true, 10, 10, false},
                      SensetivityCase{true, 0, 1, true}, SensetivityCase{true, -3, 1, true},
                      SensetivityCase{true, 99, 10, true}));

// --- Following: field of view, acceleration push ---

TEST_F(CameraControllerTest, FieldOfViewWidensWithSpeedAndIsRestoredOnUnbinding) {
    // 50 differs from the 60 the rig settles on at standstill, so the restored value cannot be
    // mistaken for the rig's own.
    engine::Camera* cam = world.MakeMainCamera(50.0f);
    auto* car = world.MakeCar();
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(car));
    EXPECT_FLOAT_EQ(rig->PreInitializedFOV(), 50.0f);
    // The view eases toward its value, so it gets time to settle before it is compared, here and
    // after the speed change.
    world.Frames(120);
    EXPECT_NEAR(cam->fieldOfView, 60.0f, 0.1f);

    car->RB()->SetVelocity({0.0f, 0.0f, 50.0f});
    world.Frames(180);
    EXPECT_NEAR(cam->fieldOfView, 75.0f, 0.3f);  // 60 + 0.5 x 30
    // The rig keeps up with the car's centre.
    EXPECT_LT(Vec3::Distance(rig->transform()->position(),
                             car->transform()->TransformPoint(car->Bounds().center)),
              0.01f);

    rig->Uninitialize();
    // No frame runs after unbinding, so the old value must be back at once.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50.0f);
}

TEST_F(CameraControllerTest, UnbindingBeforeAnyBindingLeavesTheCameraAlone) {
    engine::Camera* cam = world.MakeMainCamera(70.0f);
    auto* rig = world.MakeRig(ThreePresets());
    // The camera is assigned by hand and Initialize never runs, so the rig has saved no field of
    // view. Restoring one anyway would overwrite the 70.
    rig->MainCamera = cam;
    rig->Uninitialize();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70.0f);
}

TEST_F(CameraControllerTest, AccelerationPushesTheCameraBackAndBrakingForward) {
    world.MakeMainCamera();
    auto* car = world.MakeCar();
    auto* accelerator = car->gameObject()->AddComponent<CameraTestAccelerator>();
    json preset = ChasePreset("Near");
    preset["EnableGForceOffset"] = true;
    // Obstacle checks and shake also move the camera. With both off, the push is the only thing
    // that shifts the holder from its rest place.
    preset["CheckObstacles"] = false;
    preset["EnableShake"] = false;
    auto* rig = world.MakeRig(json::array({preset}));
    ASSERT_TRUE(rig->Initialize(car));
    // Taken before any acceleration, as the place both pushes are measured from.
    const float restZ = rig->LocalCameraPos().z;

    accelerator->acceleration = 5.0f;  // 0.065 m/s per step
    world.Frames(300);
    EXPECT_NEAR(rig->CarSpeedDelta(), 0.065f, 0.003f);
    // Speeding up moves the camera back by 20 times the speed change: 20 x 0.065 = 1.3 m.
    EXPECT_NEAR(Holder(rig)->localPosition().z, restZ - 20.0f * rig->CarSpeedDelta(), 1e-3f);

    accelerator->acceleration = -5.0f;
    world.Frames(290);  // not past standstill (speed is a magnitude)
    EXPECT_NEAR(rig->CarSpeedDelta(), -0.065f, 0.005f);
    // Braking uses the smaller factor 10. The speed change is negative, so the camera goes forward
    // by about 10 x 0.065 = 0.65 m.
    EXPECT_NEAR(Holder(rig)->localPosition().z, restZ - 10.0f * rig->CarSpeedDelta(), 1e-3f);
    EXPECT_GT(Holder(rig)->localPosition().z, restZ);
}

TEST_F(CameraControllerTest, ANewCarDoesNotInheritTheOldCarsSpeedChange) {
    world.MakeMainCamera();
    auto* fast = world.MakeCar();
    fast->RB()->SetVelocity({0.0f, 0.0f, 40.0f});
    CarShape other;
    // Set 30 m to the side, so the two cars do not touch.
    other.position = {30.0f, 1.0f, 0.0f};
    auto* parked = world.MakeCar(other);
    auto* rig = world.MakeRig(json::array({ChasePreset("Near")}));
    ASSERT_TRUE(rig->Initialize(fast));
    world.Frames(60);
    // Bound to the second car without unbinding first. If the last speed were kept, the first
    // frame would see a drop from about 40 to 0 and take it for hard braking.
    ASSERT_TRUE(rig->Initialize(parked));
    world.Frames(1);
    EXPECT_NEAR(rig->CarSpeedDelta(), 0.0f, 1e-4f);
}

// --- Resets and the target point ---

TEST_F(CameraControllerTest, ResetPutsTheRigOnTheCarAtOnce) {
    world.MakeMainCamera();
    auto* car = world.MakeCar();
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(car));
    world.Frames(3);
    // The car jumps after this frame's target point was taken.
    car->transform()->SetPosition({100.0f, 1.0f, 40.0f});
    // Raised by hand with no frame after it, so the rig's listener alone has to bring it to the
    // new place. Otherwise the camera would be left behind near the old position.
    car->AfterResetVehicleAction.Invoke();
    EXPECT_LT(Vec3::Distance(rig->transform()->position(),
                             car->transform()->TransformPoint(car->Bounds().center)),
              1e-3f);
}

TEST_F(CameraControllerTest, UnbindingStopsListeningToTheCar) {
    world.MakeMainCamera();
    auto* car = world.MakeCar();
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(car));
    // Counted while bound, so both numbers include the rig's own listener and unbinding must lower
    // each by one.
    const int trailerListeners = car->OnConnectTrailer.size();
    const int resetListeners = car->AfterResetVehicleAction.size();
    rig->Uninitialize();
    EXPECT_EQ(car->OnConnectTrailer.size(), trailerListeners - 1);
    EXPECT_EQ(car->AfterResetVehicleAction.size(), resetListeners - 1);
    // Binding again does not listen twice.
    ASSERT_TRUE(rig->Initialize(car));
    // The second call meets a rig that is already bound. A listener added twice would show as one
    // more than the first count.
    ASSERT_TRUE(rig->Initialize(car));
    EXPECT_EQ(car->OnConnectTrailer.size(), trailerListeners);
}

TEST_F(CameraControllerTest, AVehicleThatIsNotACarBindsWithoutFollowing) {
    world.MakeMainCamera();
    // A bare VehicleController instead of a CarController, with the least it is given here: a
    // rigid body, a centre-of-mass child that the COM field names by its id 2, and a box mesh as
    // its body.
    auto* go = engine::SceneSerializer::Build(
        json{{"name", "Cart"},
             {"id", 1},
             {"components", json::array({{{"type", "Rigidbody"}, {"useGravity", false}},
                                         {{"type", "VehicleController"}, {"COM", 2}}})},
             {"children",
              json::array({{{"name", "COM"}, {"id", 2}},
                           {{"name", "Body"},
                            {"components",
                             json::array({{{"type", "MeshFilter"}, {"mesh", {{"builder", "box"}}}},
                                          {{"type", "MeshRenderer"}}})}}})}},
        nullptr, "cart");
    auto* rig = world.MakeRig(ThreePresets());
    EXPECT_TRUE(rig->Initialize(go->GetComponent<Vexa::VehicleController>()));
    world.Frames(5);  // nothing to follow, nothing breaks
    // Binding reports success, yet there is no car, so code that uses Car() must allow for null
    // even after Initialize returned true.
    EXPECT_EQ(rig->Car(), nullptr);
}

// --- Rig set-up ---

TEST_F(CameraControllerTest, WithoutPresetsTheRigStillFollowsTheCar) {
    world.MakeMainCamera();
    auto* car = world.MakeCar();
    auto* rig = world.MakeRig(json::array());
    EXPECT_EQ(log.Count(LogLevel::Error, "has no camera presets"), 1);
    ASSERT_TRUE(rig->Initialize(car));
    // With no presets there is no next index to wrap to, so the call must do nothing and not
    // divide by a count of zero.
    rig->SetNextCamera();
    car->RB()->SetVelocity({0.0f, 0.0f, 10.0f});
    world.Frames(30);
    EXPECT_EQ(rig->ActivePreset(), nullptr);
    EXPECT_LT(Vec3::Distance(rig->transform()->position(),
                             car->transform()->TransformPoint(car->Bounds().center)),
              1e-3f);
}

TEST_F(CameraControllerTest, MissingPivotsAreMade) {
    auto* go = engine::GameObject::Create("BareRig");
    auto* rig = go->AddComponent<CameraController>();
    // One warning for each of the three pivots checked below.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not set; one is made"), 3);
    // A fatal check, because the lines below dereference the pivot. They expect the chain rig,
    // horizontal, vertical, camera parent, so each turn carries the pivots under it.
    ASSERT_TRUE(rig->CameraParentTransform);
    EXPECT_EQ(rig->CameraParentTransform->parent(), rig->VerticalRotation.Get());
    EXPECT_EQ(rig->VerticalRotation->parent(), rig->HorizontalRotation.Get());
    EXPECT_EQ(rig->HorizontalRotation->parent(), rig->transform());
}

TEST_F(CameraControllerTest, SpawnsTheCameraTemplateWhenTheSceneHasNone) {
    auto* resources = Vexa::B::ResourcesSettings();
    // The settings object outlives this test, so its template is kept here and put back for the
    // tests that follow.
    engine::Ref<engine::Template> saved = resources->RovoMainCamera;
    resources->RovoMainCamera = engine::Assets::LoadTemplate("RovoMainCamera");
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(world.MakeCar()));
    resources->RovoMainCamera = saved;
    ASSERT_TRUE(rig->MainCamera);
    EXPECT_EQ(rig->MainCamera->gameObject()->tag, "MainCamera");
    EXPECT_EQ(rig->MainCamera->transform()->parent(), Holder(rig));
    // The camera sits on the holder with no offset of its own, so the holder's pose alone decides
    // the view.
    EXPECT_EQ(rig->MainCamera->transform()->localPosition(), Vec3::Zero());
    // (The wheel-less test car logs its own complaint; nothing about the camera.)
    EXPECT_EQ(log.Count(LogLevel::Error, "camera"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Camera"), 0);
}

TEST_F(CameraControllerTest, WithoutTemplateAPlainCameraIsMade) {
    auto* resources = Vexa::B::ResourcesSettings();
    engine::Ref<engine::Template> saved = resources->RovoMainCamera;
    // With neither a camera in the scene nor a template, the rig has to build one itself and log
    // an error once.
    resources->RovoMainCamera = nullptr;
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(world.MakeCar()));
    resources->RovoMainCamera = saved;
    EXPECT_EQ(log.Count(LogLevel::Error, "no camera template"), 1);
    ASSERT_TRUE(rig->MainCamera);
    // The camera that was made must also be the one other code finds as the main camera.
    EXPECT_EQ(engine::Camera::main(), rig->MainCamera.Get());
}

TEST_F(CameraControllerTest, TakesAnInactiveCameraTaggedMainCamera) {
    engine::Camera* cam = world.MakeMainCamera();
    // Switched off before binding. The rig must still find it, use it instead of making a second
    // camera, and switch it on again.
    cam->gameObject()->SetActive(false);
    auto* rig = world.MakeRig(ThreePresets());
    ASSERT_TRUE(rig->Initialize(world.MakeCar()));
    EXPECT_EQ(rig->MainCamera.Get(), cam);
    EXPECT_TRUE(cam->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace cameratest

ENGINE_REGISTER(cameratest::CameraTestAccelerator)
