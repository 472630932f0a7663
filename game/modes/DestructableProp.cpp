/*
 * Breaks a prop when a car drives into its trigger. Awake turns the collider into a trigger and
 * prepares a hidden wreck; OnTriggerEnter looks for the car behind the touching collider and calls
 * Break, which shows the wreck, removes or flattens the prop, and scores if the player did it.
 */
#include "game/modes/DestructableProp.h"

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/modes/ChaosManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

void DestructableProp::Reflect(engine::TypeBuilder<DestructableProp>& t) {
    t.Field("_scoreReward", &DestructableProp::_scoreReward)
        .Field("_destroyedTemplate", &DestructableProp::_destroyedTemplate)
        .Field("splush", &DestructableProp::splush)
        .Field("MaxSearchDepth", &DestructableProp::MaxSearchDepth);
}

void DestructableProp::Awake() {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
    if (!_destroyedTemplate) return;
    engine::Transform* tr = transform();
    // Built ahead so that Break only has to activate it; without a template the prop breaks and
    // leaves no wreck.
    engine::GameObject* copy =
        engine::Instantiate(_destroyedTemplate.Get(), tr->position(), tr->rotation(), tr->parent());
    if (!copy) return;
    destroyedGO = copy;
    copy->SetActive(false);
    copy->transform()->SetLocalScale(copy->transform()->localScale() *
                                     tr->localScale().Magnitude());
}

void DestructableProp::OnTriggerEnter(engine::Collider& other) {
    if (destroyed || engine::Time::time() < 1.0f || MaxSearchDepth < 1) return;
    const Vexa::CarController* car = nullptr;
    int depth = 0;
    // The climb starts at the collider itself: a MaxSearchDepth of 1 checks that object alone, 3
    // also reaches its parent and grandparent.
    for (engine::Transform* t = other.transform(); t && depth < MaxSearchDepth && !car;
         t = t->parent(), ++depth)
        car = t->GetComponent<Vexa::CarController>();
    if (!car) return;
    const Vexa::GameController* controller = Vexa::GameController::Instance.Get();
    // Other cars break the prop too, but without a score.
    Break(controller && controller->PlayerCar1() == car);
}

void DestructableProp::Break(bool byPlayer) {
    if (destroyed) return;
    // Keeps a second collider of the same car from breaking and scoring the prop again.
    destroyed = true;
    ChaosManager* chaos = ChaosManager::Instance.Get();
    if (byPlayer && chaos) {
        chaos->IncreaseChaos(_scoreReward);
        chaos->CountDestroyed();
    }
    if (destroyedGO) destroyedGO->SetActive(true);
    if (splush) {
        engine::Vec3 scale = transform()->localScale();
        // Flattened instead of removed: a vertical scale of 2 becomes 0.1. The collider and this
        // component go, the object stays.
        scale.y *= 0.05f;
        transform()->SetLocalScale(scale);
        if (auto* collider = GetComponent<engine::Collider>()) engine::Object::Destroy(collider);
        engine::Object::Destroy(this);
    } else {
        engine::Object::Destroy(gameObject());
    }
}

ENGINE_REGISTER(DestructableProp)
