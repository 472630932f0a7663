/*
 * Sets up a breakable prop at Awake and reacts when its joint snaps. Awake scales the mass first,
 * because the new body's weight, the joint's strength and the later chaos score are all derived
 * from it. OnJointBreak then marks the prop broken, plays the sound and scores the hit.
 */
#include "game/world/PhysicsJointSetup.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/modes/ChaosManager.h"
#include "game/settings/QualitySetters.h"
#include "game/world/WorldReport.h"

void PhysicsJointSetup::Reflect(engine::TypeBuilder<PhysicsJointSetup>& t) {
    t.Field("mass", &PhysicsJointSetup::mass).Field("angleLimit", &PhysicsJointSetup::angleLimit);
}

void PhysicsJointSetup::Awake() {
    WorldReport::Register();
    // A prop scaled up or down weighs in proportion (by the length of its scale: an unscaled
    // prop counts as sqrt(3) of its mass).
    const float s = transform()->localScale().Magnitude();
    // A mass of 100 at scale (1, 1, 1) becomes about 173; a scale length outside this range leaves
    // the mass as set.
    if (s > 0.1f && s < 2.0f) mass = s * mass;
    rb = GetComponent<engine::Rigidbody>();
    // A body already on the prop keeps its own mass and drag; `mass` then still sets the joint's
    // strength and the score.
    if (!rb) {
        engine::Rigidbody* body = gameObject()->AddComponent<engine::Rigidbody>();
        body->SetMass(mass);
        body->SetDrag(0.1f);
        body->SetAngularDrag(0.2f);
        rb = body;
    }
    // A joint already on the prop is left as it is, and Joint() stays null.
    if (GetComponent<engine::ConfigurableJoint>()) return;
    auto* j = gameObject()->AddComponent<engine::ConfigurableJoint>();
    using M = engine::ConfigurableJointMotion;
    // An angleLimit of 0 locks rotation entirely; 15 lets the prop lean up to 15 degrees either
    // way on each axis, held by the springs below.
    const M angular = angleLimit != 0 ? M::Limited : M::Locked;
    j->angularXMotion = j->angularYMotion = j->angularZMotion = angular;
    if (angleLimit != 0) {
        const float limit = static_cast<float>(angleLimit);
        j->lowAngularXLimit = {-limit, 0.1f};
        j->highAngularXLimit = {limit, 0.1f};
        j->angularYLimit = {limit, 0.1f};
        j->angularZLimit = {limit, 0.1f};
        j->angularXLimitSpring = {100000.0f, 1.0f};
        j->angularYZLimitSpring = {100000.0f, 1.0f};
    }
    j->xMotion = j->yMotion = j->zMotion = M::Locked;
    j->anchor = engine::Vec3();
    // The scaled mass counts here: 173.2 gives a break force of about 51960.
    j->breakForce = mass * kBreakPerKg;
    j->breakTorque = mass * kBreakPerKg;
    joint = j;
}

void PhysicsJointSetup::OnJointBreak(float) {
    broken_ = true;
    if (SoundManager* sounds = SoundManager::Instance.Get())
        sounds->PlayMetalBreakSound(transform()->position());
    if (ChaosManager* chaos = ChaosManager::Instance.Get()) {
        // The cast drops the fraction before 10 is added: a mass of 173.2 gives 21 + 10 = 31
        // points.
        chaos->IncreaseScoreIfNear(static_cast<int>(mass * 0.125f) + 10, transform()->position());
        if (rb) rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    }
    if (auto* shadows = GetComponent<CarShadowOptimizer>()) engine::Object::Destroy(shadows);
}

ENGINE_REGISTER(PhysicsJointSetup)
