#pragma once
// A shipped level loaded headless and in process, stepped at a chosen frame time: the yard or
// the race level with their broken-car screen, pickups, play zone and parking spot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/Wheel.h"

namespace leveltest {

class LevelRig : public ::testing::Test {
protected:
    void Load(const std::string& scene) {
        engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
        engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
        engine::Prefs::DeleteAll();
        GlobalVolumeManager::Reset();
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        ASSERT_TRUE(engine::SceneManager::LoadBuildList());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        Step();  // first frame: the player binding
        FindCar();
    }

    void FindCar() {
        const auto* gc = Vexa::GameController::Instance.Get();
        car = gc ? gc->PlayerCar1() : nullptr;
        ASSERT_NE(car, nullptr);
    }

    void Step(float dt = 1.0f / 60.0f) { rt.Frame(dt); }
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        const float end = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < end - 1e-4f) Step(dt);
    }

    Vexa::Wheel* WheelNamed(const char* name) const {
        for (const auto& w : car->Wheels)
            if (w && w->gameObject()->name == name) return w.Get();
        return nullptr;
    }
    void Kill(const char* wheel) {
        Vexa::Wheel* w = WheelNamed(wheel);
        ASSERT_NE(w, nullptr) << wheel;
        w->Kill();
    }
    // The car put at rest at `p`, facing `yaw` degrees.
    void Place(const engine::Vec3& p, float yaw = 0.0f) {
        engine::Rigidbody* rb = car->RB();
        const engine::Quat q = engine::Quat::Euler(0.0f, yaw, 0.0f);
        car->transform()->SetPositionAndRotation(p, q);
        rb->SetPosition(p);
        rb->SetRotation(q);
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }

    engine::Runtime rt;
    Vexa::CarController* car = nullptr;
};

}  // namespace leveltest
