/*
 * Reacts to cars entering a bush's trigger, with IsCarCollider as the shared test.
 * BushDestructable prepares a hidden broken copy in Awake and swaps it in on the first hit,
 * destroying itself. BushSplush squashes its own object, adds chaos and plays an effect, then
 * removes only its component so the flat bush stays.
 */
#include "game/world/Bushes.h"

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/modes/ChaosManager.h"
#include "game/vehicle/CarController.h"
#include "game/world/VFXManager.h"
#include "game/world/WorldReport.h"

bool IsCarCollider(engine::Collider& collider, int maxDepth) {
    if (maxDepth < 1) return false;
    engine::Transform* t = collider.transform();
    // Depth 0 is the collider's own object, so a maxDepth of 1 looks at two objects: that one and
    // its parent.
    for (int depth = 0; t && depth <= maxDepth; ++depth, t = t->parent())
        if (t->gameObject()->GetComponent<Vexa::CarController>()) return true;
    return false;
}

void BushDestructable::Reflect(engine::TypeBuilder<BushDestructable>& t) {
    t.Field("brokenTemplate", &BushDestructable::brokenTemplate)
        .Field("MaxSearchDepth", &BushDestructable::MaxSearchDepth);
}

void BushDestructable::Awake() {
    WorldReport::Register();
    if (!brokenTemplate) {
        engine::Object::Destroy(this);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(brokenTemplate.Get(), transform());
    if (copy) copy->SetActive(false);
    destroyedObject = copy;
}

void BushDestructable::OnTriggerEnter(engine::Collider& other) {
    if (!destroyedObject || !IsCarCollider(other, MaxSearchDepth)) return;
    // The copy was created under the bush, so it must move to the bush's parent first or it would
    // be destroyed along with the bush.
    destroyedObject->transform()->SetParent(transform()->parent());
    destroyedObject->SetActive(true);
    // Clearing the reference makes a further trigger return at the first test, so one bush is
    // counted once.
    destroyedObject = nullptr;
    ++broken_;
    engine::Object::Destroy(gameObject());
}

void BushSplush::Reflect(engine::TypeBuilder<BushSplush>& t) {
    t.Field("scoreReward", &BushSplush::scoreReward)
        .Field("MaxSearchDepth", &BushSplush::MaxSearchDepth);
}

void BushSplush::Awake() {
    WorldReport::Register();
    if (auto* c = GetComponent<engine::Collider>()) c->SetIsTrigger(true);
}

void BushSplush::OnTriggerEnter(engine::Collider& other) {
    if (destroyed || engine::Time::timeSinceLevelLoad() < kGraceS ||
        !IsCarCollider(other, MaxSearchDepth))
        return;
    destroyed = true;
    ++flattened_;
    engine::Vec3 s = transform()->localScale();
    // Only the height shrinks: a y scale of 2 becomes 0.3.
    s.y *= 0.15f;
    transform()->SetLocalScale(s);
    if (ChaosManager* chaos = ChaosManager::Instance.Get()) chaos->IncreaseChaos(scoreReward);
    if (ResourceManager* resources = ResourceManager::Instance.Get())
        if (resources->BushExplosionPS)
            if (engine::GameObject* fx =
                    engine::Instantiate(resources->BushExplosionPS.Get(),
                                        transform()->position() + engine::Vec3(0.0f, 1.0f, 0.0f),
                                        transform()->rotation()))
                engine::Object::Destroy(fx, 2.0f);
    engine::Object::Destroy(this);
}

ENGINE_REGISTER(BushDestructable)
ENGINE_REGISTER(BushSplush)
