// Collider members that read the Bullet shape.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/Queries.h"
#include "engine/physics/bullet/States.h"

namespace engine {
namespace {
// Gate for the three shape queries below. Pending changes are flushed before inWorld is asked,
// because they can decide the answer; without a world, a registered state or a live shape the
// result is null and each query takes its fallback.
const phys::ColliderState* Live(const std::unique_ptr<phys::ColliderState>& s) {
    if (auto* w = phys::PhysicsWorld::Find(); w && s && s->registered) {
        w->Flush();
        return s->inWorld() ? s.get() : nullptr;
    }
    return nullptr;
}
}  // namespace

Collider::Collider() = default;
Collider::~Collider() {
    if (state_ && state_->registered)
        if (auto* w = phys::PhysicsWorld::Find()) w->RemoveCollider(*this);
}

Bounds Collider::bounds() const {
    const phys::ColliderState* s = Live(state_);
    // A collider that is not simulated reports a zero-size box at its object's position, not at
    // its center.
    if (!s) return Bounds(transform()->position(), Vec3::Zero());
    btVector3 lo, hi;
    s->shape.shape->getAabb(s->ShapeWorldTransform(), lo, hi);
    Bounds b;
    b.SetMinMax(phys::ToVec3(lo), phys::ToVec3(hi));
    return b;
}

Vec3 Collider::ClosestPoint(const Vec3& position) const {
    const phys::ColliderState* s = Live(state_);
    if (!s) return position;
    btVector3 out;
    if (!phys::ClosestPointOnCollider(*s, s->ShapeWorldTransform(), phys::ToBt(position), out)) {
        Log::Warning("{} on '{}': ClosestPoint needs a convex shape", GetType().name,
                     gameObject()->name);
        return position;
    }
    return phys::ToVec3(out);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const phys::ColliderState* s = Live(state_);
    // Written as a negated comparison so that a NaN distance is rejected along with zero and
    // negative ones.
    if (!s || ray.direction == Vec3::Zero() || !(maxDistance > 0.0f)) return false;
    // Caps an infinite or huge distance at 1e6, which keeps the ray's end point finite.
    const float length = std::min(maxDistance, 1e6f);
    float distance;
    btVector3 normal;
    if (!phys::RayTestCollider(*s, s->ShapeWorldTransform(), phys::ToBt(ray.origin),
                               phys::ToBt(ray.direction), length, distance, normal))
        return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = phys::ToVec3(normal);
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = s->body ? s->body->owner : nullptr;
    // A collider on a child object reports the body's transform when it has a body, and its own
    // otherwise.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : transform();
    return true;
}

}  // namespace engine
