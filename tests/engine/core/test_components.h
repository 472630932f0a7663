#pragma once
// Small components for the core tests: one records every lifecycle call, one holds
// references of each kind so copies and file round trips can be checked.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"

namespace coretest {

// Every call as "<object>.<Step>", in order.
std::vector<std::string>& Journal();

class Recorder : public engine::Behaviour {
    ENGINE_TYPE(Recorder, engine::Behaviour)
    std::string label;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* step) {
        Journal().push_back((label.empty() ? gameObject()->name : label) + "." + step);
    }
};

// Runs before Recorder in every phase.
class EarlyRecorder : public Recorder {
    ENGINE_TYPE(EarlyRecorder, Recorder)
};

class Partner : public engine::Behaviour {
    ENGINE_TYPE(Partner, engine::Behaviour)
    enum class Mood { Calm, Angry };
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    std::string title;
    engine::Vec3 offset;
    engine::Quat turn;
    engine::Color tint = engine::Color::White();
    Mood mood = Mood::Calm;
    engine::LayerMask mask;
    std::vector<float> weights;
    engine::AnimationCurve torque;
    engine::Ref<Partner> other;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::BoundEvent onPoke;

    // What Awake saw of the partner reference (spawned copies must already be wired).
    engine::Ref<Partner> otherAtAwake;
    int pokes = 0;
    void Awake() override { otherAtAwake = other; }
    void Poke() { ++pokes; }
    void Add(int n) { count += n; }
};

}  // namespace coretest

ENGINE_ENUM_NAMES(coretest::Partner::Mood, "Calm", "Angry")
