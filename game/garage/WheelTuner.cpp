/*
 * Fits one wheel with a model and applies its size, height and camber to the transforms and the
 * wheel collider. InitializeWheel comes first: it finds the collider and records its unscaled
 * radius, which SetSize then multiplies. Without a collider the visual changes still work and the
 * physics part is skipped.
 */
#include "game/garage/WheelTuner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "game/garage/WheelsSkinsSO.h"

void WheelTuner::Reflect(engine::TypeBuilder<WheelTuner>& t) {
    t.Field("wheelPhysics", &WheelTuner::wheelPhysics)
        .Field("IsFrontWheel", &WheelTuner::IsFrontWheel)
        .Field("IsRightWheel", &WheelTuner::IsRightWheel)
        .Field("skinsSO", &WheelTuner::skinsSO)
        .Field("InitWheelRadius", &WheelTuner::InitWheelRadius);
}

ENGINE_REGISTER(WheelTuner)

int WheelTuner::SkinCount() const {
    return skinsSO ? static_cast<int>(skinsSO->Wheels.size()) : 0;
}

engine::Transform* WheelTuner::Pivot() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->parent() : nullptr;
}

// Level 0 is `t` itself, so depth 4 looks at up to five transforms. The nearest collider wins, and
// running out of parents gives null.
engine::WheelCollider* WheelTuner::FindWheelPhysics(engine::Transform* t, int depth) {
    for (int level = 0; t && level <= depth; ++level, t = t->parent())
        if (auto* collider = t->gameObject()->GetComponent<engine::WheelCollider>())
            return collider;
    return nullptr;
}

void WheelTuner::InitializeWheel(int wheelID) {
    if (!wheelPhysics) wheelPhysics = FindWheelPhysics(transform()->parent(), 4);
    // Recorded only while still 0, so mounting another set after SetSize does not take an already
    // scaled radius as the new base.
    if (wheelPhysics && InitWheelRadius == 0.0f) InitWheelRadius = wheelPhysics->radius;

    const int count = SkinCount();
    if (count == 0) {
        engine::Log::Warning("WheelTuner '{}' has no wheel sets; its model stays",
                             gameObject()->name);
        return;
    }
    if (wheelID < 0 || wheelID >= count) {
        engine::Log::Warning("WheelTuner '{}': wheel set {} outside 0..{}, using the nearest",
                             gameObject()->name, wheelID, count - 1);
        wheelID = std::clamp(wheelID, 0, count - 1);
    }

    // Everything but the car's own first child goes; switched off at once so the categories
    // collected before the end of the frame no longer see it.
    engine::Transform* holder = transform();
    // Counting down keeps the remaining indexes valid whenever a child leaves the list, and
    // stopping at 1 spares the car's own child.
    for (int i = holder->childCount() - 1; i >= 1; --i) {
        engine::GameObject* old = holder->GetChild(i)->gameObject();
        old->SetActive(false);
        engine::Object::Destroy(old);
    }

    const WheeelSetup& setup = skinsSO->Wheels[wheelID];
    // The previous model has already been removed here, so a set without a template leaves just
    // the first child on the holder.
    if (!setup.Template) {
        engine::Log::Warning("WheelTuner '{}': wheel set {} has no template", gameObject()->name,
                             wheelID);
        return;
    }
    engine::GameObject* model =
        engine::Instantiate(setup.Template.Get(), holder->position(), holder->rotation(), holder);
    if (model && setup.BaseScale != 0.0f)
        model->transform()->SetLocalScale(
            engine::Vec3(setup.BaseScale, setup.BaseScale, setup.BaseScale));
}

void WheelTuner::SetHeight(float suspensionDistance) {
    if (wheelPhysics) wheelPhysics->suspensionDistance = suspensionDistance;
}

void WheelTuner::SetRoll(float degrees) {
    engine::Transform* pivot = Pivot();
    if (!pivot) return;
    // Taken in the car's frame (the pivot's parent), so a car that stands tilted when its
    // wheels are set up keeps its wheels square to its body; parked for tuning the car
    // stands level and this is the world rotation.
    const engine::Vec3 e = pivot->localEulerAngles();
    // Only the z angle changes. The sign is mirrored between sides, so 5 degrees becomes 5 on a
    // right wheel and -5 on a left one.
    pivot->SetLocalRotation(
        engine::Quat::Euler(engine::Vec3(e.x, e.y, IsRightWheel ? degrees : -degrees)));
}

void WheelTuner::SetSize(float factor) {
    const float s = factor;
    // Width x grows more slowly than y and z: a factor of 1.21 gives x = (2 - 1.1) * 1.21 = 1.089,
    // and 1 leaves everything at 1. Zero and negative factors take the uniform branch, which keeps
    // sqrt away from negative input.
    if (s > 0.0f)
        transform()->SetLocalScale(engine::Vec3((2.0f - std::sqrt(s)) * s, s, s));
    else
        transform()->SetLocalScale(engine::Vec3(s, s, s));
    if (wheelPhysics && InitWheelRadius != 0.0f) wheelPhysics->radius = InitWheelRadius * s;
}
