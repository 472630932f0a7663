/*
 * Keeps an object's health, its share of the starting health, and the events raised when it
 * changes. Awake records the starting health and the mesh centre; SetDamage and Kill lower health,
 * and RestoreObject returns it to the recorded value. InitDamageObject has to run before the
 * others, since the percentage and the restore both depend on that record.
 */
#include "game/damage/DamageableObject.h"

#include "engine/core/Reflect.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/data/Mesh.h"

namespace Vexa {

void DamageableObject::Reflect(engine::TypeBuilder<DamageableObject>& t) {
    t.Field("Health", &DamageableObject::Health).Field("MaxDamage", &DamageableObject::MaxDamage);
}

void DamageableObject::Awake() {
    InitDamageObject();
    SetLocalCenterPoint(CalculateLocalCenterPoint());
}

void DamageableObject::InitDamageObject() {
    if (isInited_) return;
    isInited_ = true;
    initHealth_ = Health;
    // An object placed without health is dead from the start, not at full health.
    healthPercent_ = initHealth_ > 0.0f ? 1.0f : 0.0f;
}

void DamageableObject::UpdateHealthPercent() {
    // An object created without health has nothing to be a percentage of.
    healthPercent_ = initHealth_ > 0.0f ? engine::Mathf::Clamp01(Health / initHealth_) : 0.0f;
}

engine::MeshFilter* DamageableObject::MeshComponent() {
    if (!meshComponent_) meshComponent_ = GetComponent<engine::MeshFilter>();
    return meshComponent_.Get();
}

engine::Vec3 DamageableObject::CalculateLocalCenterPoint() {
    // The result is not stored here: the caller passes it to SetLocalCenterPoint, as Awake does,
    // and later calls return that stored point.
    if (localCenterPointIsCalculated_) return localCenterPoint_;
    localCenterPointIsCalculated_ = true;
    engine::MeshFilter* filter = MeshComponent();
    const engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || mesh->vertexCount() == 0) return engine::Vec3::Zero();
    engine::Vec3 sum;
    for (const engine::Vec3& v : mesh->vertices()) sum += v;
    // This is the average of the vertices, not the middle of the bounds, so densely modelled areas
    // pull it towards them.
    return sum / static_cast<float>(mesh->vertexCount());
}

float DamageableObject::GetClampedDamage(float damage) const {
    // The lower bound of 0 stops negative damage from healing.
    return engine::Mathf::Clamp(damage, 0.0f, MaxDamage);
}

void DamageableObject::SetDamage(float damage) {
    damage = GetClampedDamage(damage);
    if (Health <= 0.0f) return;
    Health -= damage;
    UpdateHealthPercent();
    // Reports the whole clamped damage even past zero: 50 damage at 30 health leaves -20 and
    // reports -50.
    OnChangeHealthAction.SafeInvoke(-damage);
    // Health is read again after the listeners ran, so one that restores it prevents the death.
    if (Health <= 0.0f) {
        OnDeathAction.SafeInvoke();
        DoDeath();
    }
}

void DamageableObject::Kill() {
    if (Health <= 0.0f) return;
    // Raised before Health is cleared, because the amount reported is the health still left.
    OnChangeHealthAction.SafeInvoke(-Health);
    healthPercent_ = 0.0f;
    Health = 0.0f;
    OnDeathAction.SafeInvoke();
    DoDeath();
}

void DamageableObject::RestoreObject() {
    const float diff = initHealth_ - Health;
    if (diff == 0.0f) return;
    Health = initHealth_;
    healthPercent_ = 1.0f;
    OnChangeHealthAction.SafeInvoke(diff);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::DamageableObject)
