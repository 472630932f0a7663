#pragma once
// DamageableObject: anything on a vehicle that has health (a wheel, glass, a lamp, the engine,
// the dashboard). Damage lowers Health; at 0 or below the object is dead: OnDeathAction and
// DoDeath run once, and a dead object ignores further damage until RestoreObject brings it
// back to its initial health. Derived classes show the damage in DoDeath / RestoreObject.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace engine {
class MeshFilter;
}

namespace Vexa {

class DamageableObject : public engine::Behaviour {
    ENGINE_TYPE(DamageableObject, engine::Behaviour)

    float Health = 100.0f;
    // Largest damage one SetDamage call applies.
    float MaxDamage = engine::Mathf::Infinity;
    // The signed change of health: negative for damage, positive for restore.
    engine::Action<float> OnChangeHealthAction;
    engine::Action<> OnDeathAction;

    bool IsInited() const { return isInited_; }
    float InitHealth() const { return initHealth_; }
    // Health / InitHealth in [0, 1].
    float HealthPercent() const { return healthPercent_; }
    // Centre of the object's own mesh in its local space (zero without a mesh).
    const engine::Vec3& LocalCenterPoint() const { return localCenterPoint_; }
    bool IsDead() const { return Health <= 0.0f; }

    // Creation step: InitDamageObject, then the centre point.
    void Awake() override;
    // Takes the initial health once; later calls change nothing.
    virtual void InitDamageObject();
    engine::Vec3 CalculateLocalCenterPoint();
    float GetClampedDamage(float damage) const;
    virtual void SetDamage(float damage);
    // Kills a living object at once.
    void Kill();
    // Death hook; empty here.
    virtual void DoDeath() {}
    // Back to InitHealth (numbers only; derived classes undo their own death effects).
    virtual void RestoreObject();

protected:
    void SetLocalCenterPoint(const engine::Vec3& p) { localCenterPoint_ = p; }
    // The mesh component of this object, looked up again when the cached one is gone.
    engine::MeshFilter* MeshComponent();

private:
    void UpdateHealthPercent();

    bool isInited_ = false;
    float initHealth_ = 0.0f;
    float healthPercent_ = 0.0f;
    bool localCenterPointIsCalculated_ = false;
    engine::Ref<engine::MeshFilter> meshComponent_;
    engine::Vec3 localCenterPoint_;
};

}  // namespace Vexa
