/*
 * Ties a collider's settings and enabled state to the physics world. Enabling adds the collider
 * and disabling removes it, while accepted trigger and center changes are reported through
 * MarkShapeChanged. Each world call is skipped when the lookup yields null.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Field("center", &Collider::center_)
        .Field("material", &Collider::material_)
        .ExecutionOrder(order::kCollider);
}
ENGINE_REGISTER(Collider)

void Collider::SetIsTrigger(bool trigger) {
    // Setting the current value again stops here, so it reports no shape change.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    // One NaN or infinite component rejects the whole vector: (1, NaN, 0) keeps the old center and
    // the world isn't notified.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("{} on '{}': refused a non-finite center", GetType().name, gameObject()->name);
        return;
    }
    center_ = center;
    MarkShapeChanged();
}

void Collider::SetMaterial(PhysicMaterial* material) {
    material_ = material;
}

Rigidbody* Collider::attachedRigidbody() const {
    // A collider without a game object gets null, just like a static one.
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::MarkShapeChanged() {
    if (auto* w = phys::PhysicsWorld::Find()) w->ColliderShapeChanged(*this);
}

void Collider::OnEnable() {
    if (auto* w = phys::PhysicsWorld::Get()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = phys::PhysicsWorld::Find()) w->RemoveCollider(*this);
}

}  // namespace engine
