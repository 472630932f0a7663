#pragma once
// Shared fixture for the physics tests: a runtime with the physics module and a fixed step of
// 0.02 s, one fixed step per frame, and helpers that build common bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace phystest {

constexpr float kStep = 0.02f;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        engine::Time::SetFixedDeltaTime(kStep);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
    }

    // n frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kStep);
    }

    // A static box collider with its top face at y = top.
    engine::GameObject* Ground(float top = 0.0f, engine::Vec3 size = {100.0f, 1.0f, 100.0f}) {
        auto* go = engine::GameObject::Create("Ground");
        go->transform()->SetPosition({0.0f, top - size.y * 0.5f, 0.0f});
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    engine::Rigidbody* DynamicBox(const std::string& name, engine::Vec3 position,
                                  engine::Vec3 size = engine::Vec3::One(), float mass = 1.0f) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    engine::Runtime rt;
};

// Counts every report a component on the receiving object gets.
class ReportCounter : public engine::Behaviour {
    ENGINE_TYPE(ReportCounter, engine::Behaviour)
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerExits = 0;
    int jointBreaks = 0;
    float lastBreakForce = 0.0f;
    std::vector<engine::Collision> enterReports;
    std::vector<engine::Collider*> triggerOthers;
    void OnCollisionEnter(const engine::Collision& c) override {
        ++enters;
        enterReports.push_back(c);
    }
    void OnCollisionStay(const engine::Collision&) override { ++stays; }
    void OnCollisionExit(const engine::Collision&) override { ++exits; }
    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEnters;
        triggerOthers.push_back(&other);
    }
    void OnTriggerExit(engine::Collider&) override { ++triggerExits; }
    void OnJointBreak(float force) override {
        ++jointBreaks;
        lastBreakForce = force;
    }
};

}  // namespace phystest
