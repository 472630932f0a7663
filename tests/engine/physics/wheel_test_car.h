#pragma once
// A headless test car for the wheel tests: a 1,400 kg box body on four WheelColliders on a
// static ground box, stepped at the game's 0.013 s fixed step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace wheeltest {

constexpr float kDt = 0.013f;
constexpr float kMass = 1400.0f;
constexpr float kRadius = 0.34f;
constexpr float kHalfTrack = 0.8f;
constexpr float kHalfBase = 1.3f;

// Wheel order: front left, front right, rear left, rear right.
enum { FL, FR, RL, RR };

struct Car {
    engine::Rigidbody* body = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};

    engine::Transform* transform() const { return body->transform(); }
    engine::Vec3 position() const { return body->position(); }
    engine::Vec3 forward() const { return body->transform()->forward(); }
    float ForwardSpeed() const { return engine::Vec3::Dot(body->velocity(), forward()); }
    void Motor(float torque, std::initializer_list<int> which) {
        for (int i : which) wheels[i]->motorTorque = torque;
    }
    void Brake(float torque, std::initializer_list<int> which) {
        for (int i : which) wheels[i]->brakeTorque = torque;
    }
    void Steer(float degrees) { wheels[FL]->steerAngle = wheels[FR]->steerAngle = degrees; }
};

class WheelWorldTest : public ::testing::Test {
protected:
    WheelWorldTest() {
        engine::Time::SetFixedDeltaTime(kDt);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
    }

    // n frames of one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kDt);
    }
    static int StepsFor(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

    // A static ground box whose top face passes through `origin`, tilted by `pitchDegrees`
    // about +X (positive tips the +Z side down).
    engine::GameObject* Ground(float pitchDegrees = 0.0f, engine::Vec3 origin = {}) {
        auto* go = engine::GameObject::Create("Ground");
        const engine::Quat tilt = engine::Quat::AngleAxis(pitchDegrees, engine::Vec3::Right());
        go->transform()->SetPositionAndRotation(origin + tilt * engine::Vec3(0.0f, -0.5f, 0.0f),
                                                tilt);
        go->AddComponent<engine::BoxCollider>()->SetSize({2000.0f, 1.0f, 2000.0f});
        return go;
    }

    // The car resting (roughly) on a ground plane through `origin`, turned by `rotation`.
    // The body box spans 1.8 x 0.8 x 4.2 m above the wheel tops; wheel tops sit 0.49 m above
    // the ground at half compression.
    Car MakeCar(engine::Vec3 origin = {}, engine::Quat rotation = engine::Quat::Identity(),
                float height = 0.5f) {
        Car car;
        auto* go = engine::GameObject::Create("Car");
        go->transform()->SetPositionAndRotation(origin + rotation * engine::Vec3(0, height, 0),
                                                rotation);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({1.8f, 0.8f, 4.2f});
        box->SetCenter({0.0f, 0.4f, 0.0f});
        car.body = go->AddComponent<engine::Rigidbody>();
        car.body->SetMass(kMass);
        // Centre of mass 0.59 m above the road, as in a real car (the box's own centre would
        // put it at 0.89 m, and the box would roll over at about 0.9 g).
        car.body->SetCenterOfMass({0.0f, 0.1f, 0.0f});
        const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
        const engine::Vec3 at[4] = {{-kHalfTrack, 0.0f, kHalfBase},
                                    {kHalfTrack, 0.0f, kHalfBase},
                                    {-kHalfTrack, 0.0f, -kHalfBase},
                                    {kHalfTrack, 0.0f, -kHalfBase}};
        for (int i = 0; i < 4; ++i) {
            auto* w = engine::GameObject::Create(names[i], go->transform());
            w->transform()->SetLocalPosition(at[i]);
            auto* wc = w->AddComponent<engine::WheelCollider>();
            wc->radius = kRadius;
            wc->mass = 20.0f;
            wc->suspensionDistance = 0.3f;
            wc->suspensionSpring = {35000.0f, 4500.0f, 0.5f};
            car.wheels[i] = wc;
        }
        return car;
    }

    engine::Runtime rt;
};

}  // namespace wheeltest
