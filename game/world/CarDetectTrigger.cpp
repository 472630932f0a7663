/*
 * Finds the car above an entering collider and hands its body to the designer event, then to the
 * code event. The body must sit on the same object as the CarController.
 */
#include "game/world/CarDetectTrigger.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarController.h"

void CarDetectTrigger::Reflect(engine::TypeBuilder<CarDetectTrigger>& t) {
    t.Field("onTirggetEnter", &CarDetectTrigger::onTirggetEnter);
}

void CarDetectTrigger::OnTriggerEnter(engine::Collider& other) {
    const float now = engine::Time::time();
    if (lastEnterTime >= 0.0f && now - lastEnterTime < kRepeatS) return;
    auto* car = other.gameObject()->GetComponentInParent<Vexa::CarController>();
    if (!car) return;
    auto* body = car->GetComponent<engine::Rigidbody>();
    if (!body) return;
    // The timer starts only for a car with a body, so other colliders don't use up the interval.
    lastEnterTime = now;
    engine::BoundArgument arg;
    arg.kind = engine::BoundArgument::Kind::Object;
    arg.object = body;
    onTirggetEnter.Invoke(arg);
    onCarEnter.Invoke(body);
}

ENGINE_REGISTER(CarDetectTrigger)
