/*
 * Produces the pedal, steering and boost outputs that the car reads through ICarControl. StartUp
 * finds the car and copies the tuning; after that each FixedUpdate either rests the outputs or
 * hands over to PhysicsStep, where derived drivers use the shared steering, speed and stuck rules.
 * Trigger and collision callbacks run beside this, setting the boost and counting touches.
 */
#include "game/ai/BaseAIControl.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIDrivingRules.h"
#include "game/ai/AITrigger.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameSettings.h"
#include "game/vehicle/Settings.h"

namespace Vexa {

void BaseAIControl::Reflect(engine::TypeBuilder<BaseAIControl>& t) {
    t.Field("AIConfigAsset", &BaseAIControl::AIConfigAsset);
}

// At most one pedal is pressed: 0.6 gives throttle 0.6 and brake 0, while -0.4 gives throttle 0
// and brake 0.4.
void BaseAIControl::SetVertical(float v) {
    acceleration_ = std::fmax(v, 0.0f);
    brakeReverse_ = std::fmax(-v, 0.0f);
}

void BaseAIControl::Start() {
    StartUpOnce();
}

void BaseAIControl::StartUpOnce() {
    if (started_) return;
    started_ = true;
    StartUp();
}

void BaseAIControl::StartUp() {
    car_ = GetComponent<CarController>();
    // The car is taken over before the config is checked, so a driver that fails to start still
    // controls it, with its outputs at rest.
    if (CarController* car = car_.Get()) car->SetCarControl(this);
    const GameSettings* settings = B::GameSettings();
    const int layer = settings ? settings->LayerForAiDetection.value : 0;
    aiDetectionMask_ = AIDrivingRules::DetectionMask(layer);
    if (!AIConfigAsset) {
        engine::Log::Error("AIConfigAsset is Null");
        ready_ = false;
        return;
    }
    // The tuning is copied here, so replacing AIConfigAsset later has no effect on the values in
    // use.
    BaseAIConfig = AIConfigAsset->AIConfig;
    ready_ = car_.Get() != nullptr;
    if (!ready_) engine::Log::Error("[AI] '{}' has no CarController", gameObject()->name);
}

void BaseAIControl::FixedUpdate() {
    // PhysicsStep can rely on ready_, which requires a car; the shared rules below use Car()
    // without checking it.
    if (!ready_) {
        OutputsToRest();
        return;
    }
    PhysicsStep();
}

void BaseAIControl::OutputsToRest() {
    acceleration_ = brakeReverse_ = horizontal_ = 0.0f;
    handBrake_ = boost_ = false;
}

void BaseAIControl::OnTriggerEnter(engine::Collider& other) {
    AITrigger* trigger = other.GetComponent<AITrigger>();
    // Another collider of the zone already active is ignored, otherwise the boost chance would be
    // drawn again.
    if (trigger && trigger != activeTrigger_.Get()) SetActiveTrigger(trigger);
}

void BaseAIControl::OnTriggerExit(engine::Collider& other) {
    AITrigger* active = activeTrigger_.Get();
    // Leaving a zone that a newer one has replaced must not clear the newer one.
    if (active && other.gameObject() == active->gameObject()) SetActiveTrigger(nullptr);
}

void BaseAIControl::OnCollisionEnter(const engine::Collision& collision) {
    NoteContact(collision, true);
}

void BaseAIControl::OnCollisionStay(const engine::Collision& collision) {
    NoteContact(collision, false);
}

void BaseAIControl::NoteContact(const engine::Collision& collision, bool begins) {
    engine::Rigidbody* body = collision.rigidbody();
    if (!body || !body->GetComponent<CarController>()) return;
    // One touch is one spell of contact with a car: a car body has several colliders, and
    // scraping along another car begins and ends contacts many times in a second.
    constexpr float kTouchGap = 0.5f;
    const float now = engine::Time::time();
    // With a last contact at 10.4 s, a new one at 10.7 s continues the same touch, while one at
    // 11.0 s counts as another. Stay events only refresh the time, unless the body is not yet
    // known.
    for (auto& c : contacts_) {
        if (c.body.Get() != body) continue;
        if (begins && now - c.last > kTouchGap) {
            ++carContacts_;
            touchTimes_.push_back(now);
        }
        c.last = now;
        return;
    }
    contacts_.push_back({engine::Ref<engine::Rigidbody>(body), now});
    ++carContacts_;
    touchTimes_.push_back(now);
}

void BaseAIControl::SetActiveTrigger(AITrigger* trigger) {
    AITrigger* old = activeTrigger_.Get();
    // The old zone's boost ends before the new zone draws, so a boost doesn't carry over on the
    // old draw.
    if (old && boost_ && old->BoostProbability > 0.0f) boost_ = false;
    activeTrigger_ = trigger;
    if (trigger && trigger->BoostProbability > 0.0f &&
        engine::Random::Value() < trigger->BoostProbability)
        boost_ = true;
}

float BaseAIControl::AngleToPoint(const engine::Vec3& worldPoint) const {
    return AIDrivingRules::AngleToLocalPoint(transform()->InverseTransformPoint(worldPoint));
}

void BaseAIControl::SteerTowards(const engine::Vec3& worldPoint) {
    horizontal_ = AIDrivingRules::Steering(AngleToPoint(worldPoint), Car()->Steer.MaxSteerAngle,
                                           SetSteerAngleMultiplayer());
}

void BaseAIControl::SpeedControl(float targetSpeed) {
    SetVertical(AIDrivingRules::SpeedControl(targetSpeed, Car()->CurrentSpeed()));
}

// Call it after steering and pedals are set for the step, since it reads Vertical() and may
// overwrite the outputs. ReverseTimer serves both the wait and the manoeuvre, so it is zeroed at
// each change between them.
void BaseAIControl::StuckDetection(float reverseThrottle) {
    const float dt = engine::Time::fixedDeltaTime();
    const bool stuck = std::fabs(Car()->CurrentSpeed()) < 1.0f && Vertical() > 0.1f;
    if (!stuck) {
        ReverseTimer = 0.0f;
        return;
    }
    stuckSeconds_ += dt;
    if (ReverseTimer < ReverseWaitTime()) {
        ReverseTimer += dt;
        return;
    }
    // With BetweenReverseTimeForReset at 6 and the last manoeuvre ended at 20 s, a wait that runs
    // out at 27 s starts a new reverse, while one at 24 s resets the car.
    if (engine::Time::time() - LastReverseTime > BetweenReverseTimeForReset()) {
        ReverseTimer = 0.0f;
        acceleration_ = 0.0f;
        brakeReverse_ = reverseThrottle;
        // Backing up with the wheels turned the other way keeps swinging the nose towards the
        // target.
        horizontal_ = -horizontal_;
        Reverse = true;
        ++stuckReverses_;
        return;
    }
    horizontal_ = 0.0f;
    SetVertical(0.0f);
    Car()->ResetVehicle();
    ++stuckResets_;
    ReverseTimer = 0.0f;
}

// Leaves the outputs alone, so the reverse pedal and mirrored steering from StuckDetection hold
// until the time is up. The end time recorded here decides between reverse and reset next time.
void BaseAIControl::ReversingStep() {
    if (ReverseTimer < ReverseTime()) {
        ReverseTimer += engine::Time::fixedDeltaTime();
        return;
    }
    LastReverseTime = engine::Time::time();
    ReverseTimer = 0.0f;
    Reverse = false;
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::BaseAIControl)
