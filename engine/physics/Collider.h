#pragma once
// Collider: a shape taking part in collisions, triggers and queries. Colliders under a
// Rigidbody (on its object or its children) move with it and make up its shape; others are
// static. Subclasses describe their shape in BuildShape and call MarkShapeChanged when a
// setting changes; the world rebuilds only that shape (and its body's mass properties) before
// the next step or query.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicMaterial;
class Rigidbody;

namespace phys {
struct ColliderState;
class PhysicsWorld;
class ShapeBuilder;
}  // namespace phys

class Collider : public Behaviour {
    ENGINE_TYPE(Collider, Behaviour)
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the collider's local space (scaled with the transform).
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);
    // Null means the default material (friction 0.6, no bounce, averaged).
    PhysicMaterial* material() const { return material_; }
    void SetMaterial(PhysicMaterial* material);

    // The nearest active Rigidbody on this object or up its parents; null for a static
    // collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty (zero size at the transform) while disabled.
    Bounds bounds() const;
    // The point of the shape nearest to `position` (the position itself when inside). Only
    // convex shapes; mesh and terrain colliders return `position` with a logged warning.
    Vec3 ClosestPoint(const Vec3& position) const;
    // Ray test against this collider only (ignores layers and the trigger flag).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // Internal: the physics layer's state of this collider.
    phys::ColliderState* physicsState() const { return state_.get(); }

protected:
    // Describe the shape in local space, before the transform's scale (the builder applies
    // the scale). Describing nothing leaves the collider out of the simulation.
    virtual void BuildShape(phys::ShapeBuilder& builder) const = 0;
    // Call after changing anything BuildShape reads.
    void MarkShapeChanged();

private:
    friend class phys::PhysicsWorld;
    bool isTrigger_ = false;
    Vec3 center_;
    PhysicMaterial* material_ = nullptr;
    std::unique_ptr<phys::ColliderState> state_;
};

}  // namespace engine
