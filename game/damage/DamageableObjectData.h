#pragma once
// DamageableObjectData: collects the damage one pass of the damage queue deals to one object
// and applies it once, with the largest of the collected damages (not their sum).
#include "engine/core/Ref.h"
#include "game/damage/DamageableObject.h"

namespace Vexa {

struct DamageableObjectData {
    engine::Ref<Vexa::DamageableObject> DamageableObject;
    float Damage = 0.0f;  // 0 when nothing is pending

    DamageableObjectData() = default;
    explicit DamageableObjectData(Vexa::DamageableObject* damageableObject)
        : DamageableObject(damageableObject) {}

    void TrySetMaxDamage(float damage) {
        if (damage > Damage) Damage = damage;
    }
    void ApplyDamage() {
        if (Damage > 0.0f && DamageableObject) DamageableObject->SetDamage(Damage);
        Damage = 0.0f;
    }
};

}  // namespace Vexa
