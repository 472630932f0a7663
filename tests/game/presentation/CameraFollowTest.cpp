// End to end, headless: the shipped road car on a ground with a wall right behind it, the
// shipped camera rig bound to it. The camera must never be inside the wall and must always
// see the car, while the car stands with its tail at the wall, drives away, and reverses.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/components/Camera.h"
#include "game/presentation/CameraController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/ICarControl.h"
#include "game/vehicle/ObjectGroundEntity.h"
#include "game/vehicle/Settings.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace cameratest {

// The input record the test writes for the car.
class CameraTestDriver : public engine::Behaviour, public Vexa::ICarControl {
    ENGINE_TYPE(CameraTestDriver, engine::Behaviour)
    float acceleration = 0.0f;
    float brakeReverse = 0.0f;
    float Acceleration() const override { return acceleration; }
    float BrakeReverse() const override { return brakeReverse; }
    float Horizontal() const override { return 0.0f; }
    float Pitch() const override { return 0.0f; }
    bool HandBrake() const override { return false; }
    bool Boost() const override { return false; }
};
void CameraTestDriver::Reflect(engine::TypeBuilder<CameraTestDriver>&) {}

namespace {

using engine::Vec3;

class CameraFollow : public ::testing::Test {
protected:
    CameraFollow() {
        engine::Log::SetEcho(false);
        engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
        engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        Vexa::CameraController::Sensetivity = 4;

        auto* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(engine::Layers::NameToLayer("Ground"));
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        ground->AddComponent<Vexa::ObjectGroundEntity>()->GroundType = Vexa::GroundType::Asphalt;
        engine::Instantiate(engine::Assets::LoadTemplate("DefaultGroundDetection"));

        // 20 m wide, 4 m high, its face 0.8 m behind the car's tail.
        auto* wallGo = engine::GameObject::Create("Wall");
        wallGo->transform()->SetPosition({0.0f, 2.0f, -3.5f});
        wall = wallGo->AddComponent<engine::BoxCollider>();
        wall->SetSize({20.0f, 4.0f, 1.0f});

        engine::GameObject* carGo = engine::Instantiate(engine::Assets::LoadTemplate("car_road"),
                                                        Vec3(0.0f, 0.05f, 0.0f), engine::Quat());
        car = carGo->GetComponent<Vexa::CarController>();
        driver = carGo->AddComponent<CameraTestDriver>();
        car->SetCarControl(driver);

        auto* resources = Vexa::B::ResourcesSettings();
        savedCameraTemplate_ = resources->RovoMainCamera;
        resources->RovoMainCamera = engine::Assets::LoadTemplate("RovoMainCamera");
        engine::GameObject* rigGo =
            engine::Instantiate(engine::Assets::LoadTemplate("VehicleCamera"));
        rig = rigGo->GetComponent<Vexa::CameraController>();
    }
    ~CameraFollow() override {
        Vexa::B::ResourcesSettings()->RovoMainCamera = savedCameraTemplate_;
    }

    Vec3 CarCentre() const { return car->transform()->TransformPoint(car->Bounds().center); }
    Vec3 CameraPos() const { return rig->MainCamera->transform()->position(); }

    // One frame, then the two promises: outside the wall, and a clear view of the car.
    void FrameAndCheck() {
        rt.Frame(1.0f / 60.0f);
        const Vec3 cam = CameraPos();
        const Vec3 closest = wall->ClosestPoint(cam);
        ASSERT_GT(Vec3::Distance(closest, cam), 0.02f)
            << "camera in or touching the wall at t=" << engine::Time::time();
        engine::RaycastHit hit;
        const int sceneryMask = engine::Layers::GetMask({"Default", "Ground", "Prop"});
        ASSERT_FALSE(engine::Physics::Linecast(cam, CarCentre(), hit, sceneryMask))
            << "view of the car blocked by '"
            << (hit.collider ? hit.collider->gameObject()->name : "")
            << "' at t=" << engine::Time::time();
    }
    void RunChecked(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            FrameAndCheck();
            if (HasFatalFailure()) return;
        }
    }
    // Where the camera is relative to the car, along the car's forward axis.
    float CameraAlongCar() const {
        return Vec3::Dot(CameraPos() - CarCentre(), car->transform()->forward());
    }

    PrefsSandbox prefs;
    engine::Runtime rt;
    engine::BoxCollider* wall = nullptr;
    Vexa::CarController* car = nullptr;
    CameraTestDriver* driver = nullptr;
    Vexa::CameraController* rig = nullptr;

private:
    engine::Ref<engine::Template> savedCameraTemplate_;
};

TEST_F(CameraFollow, KeepsClearOfTheWallAndFollowsTheCar) {
    ASSERT_NE(car, nullptr);
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->Initialize(car));
    ASSERT_EQ(rig->ActivePreset()->PresetName, "Near");
    ASSERT_TRUE(rig->MainCamera);

    // Parked with the tail at the wall: the free chase position (about 5.5 m behind) is behind
    // the wall, so the camera is held in front of it.
    RunChecked(1.5f);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(rig->Hit().collider, wall);
    EXPECT_LT(Vec3::Distance(CameraPos(), CarCentre()), 3.5f);
    EXPECT_GT(CameraPos().z, -3.0f);  // on the car's side of the wall's face

    // Drive away: the camera follows, stays behind the car and goes back to its free place.
    driver->acceleration = 1.0f;
    RunChecked(4.0f);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(car->CurrentSpeed(), 8.0f);
    EXPECT_GT(car->transform()->position().z, 15.0f);
    EXPECT_EQ(rig->Hit().collider, nullptr);
    const float distance = Vec3::Distance(CameraPos(), CarCentre());
    EXPECT_GT(distance, 4.0f);
    EXPECT_LT(distance, 9.0f);
    EXPECT_LT(CameraAlongCar(), -3.0f);

    // Brake, then reverse back toward the wall: the chase view turns to look backwards.
    driver->acceleration = 0.0f;
    driver->brakeReverse = 1.0f;
    RunChecked(6.0f);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LT(car->CurrentGear(), 0);
    EXPECT_FLOAT_EQ(rig->TargetHorizontalRotation(), 180.0f);
    EXPECT_GT(CameraAlongCar(), 3.0f);  // now ahead of the car, looking back over it
}

}  // namespace
}  // namespace cameratest

ENGINE_REGISTER(cameratest::CameraTestDriver)
