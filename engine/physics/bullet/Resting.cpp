// What a body resting on its wheels asks of the world while it sleeps: which bodies move near
// it, its own box, and whether anything is about to push it.
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/States.h"

namespace engine::phys {

namespace {

// Below these a body counts as still (m/s, rad/s).
constexpr float kStillSpeed = 0.01f;
constexpr float kStillSpin = 0.01f;

}  // namespace

// Refills `out` from scratch with one entry per body that is moving or about to move, each with a
// box covering its path. Inactive bodies are skipped, as are bodies without a broadphase proxy,
// since the box is taken from that proxy.
void PhysicsWorld::MovingBodies(float dt, std::vector<MovingBody>& out) const {
    out.clear();
    for (const BodyState* b : bodies_) {
        const btRigidBody* body = b->body.get();
        if (!body || !body->isActive() || !body->getBroadphaseHandle()) continue;
        const btVector3& v = body->getLinearVelocity();
        // Squared lengths are compared with squared limits, so no root is needed. A body at zero
        // velocity still counts while a move target or a pending push waits, because the next step
        // may set it going.
        const bool moving = v.length2() > kStillSpeed * kStillSpeed ||
                            body->getAngularVelocity().length2() > kStillSpin * kStillSpin ||
                            b->hasMoveTarget || b->HasPendingPush();
        if (!moving) continue;
        const btBroadphaseProxy* proxy = body->getBroadphaseHandle();
        btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
        // Where it can be by the end of the next two steps.
        const btVector3 reach = v * (2.0f * dt);
        // Joins the present box with the same box shifted by `reach`, so it can only grow. With dt
        // 0.02 and v = (10, 0, 0), reach is 0.4 in x, and a box spanning 0 to 1 becomes 0 to 1.4.
        lo.setMin(proxy->m_aabbMin + reach);
        hi.setMax(proxy->m_aabbMax + reach);
        out.push_back({b->owner, ToVec3(lo), ToVec3(hi)});
    }
}

// Returns the box the broadphase currently holds. On false, `min` and `max` are left untouched.
bool PhysicsWorld::BodyBounds(const Rigidbody& rb, Vec3& min, Vec3& max) const {
    const BodyState* b = BodyOf(rb);
    if (!b || !b->body || !b->body->getBroadphaseHandle()) return false;
    min = ToVec3(b->body->getBroadphaseHandle()->m_aabbMin);
    max = ToVec3(b->body->getBroadphaseHandle()->m_aabbMax);
    return true;
}

// True means nothing is left that should disturb the rest: either no push was pending, or it was
// small and is dropped here. Only plain force and torque can be small, strictly below their
// limits; a nonzero impulse, acceleration or velocity change makes this false. On false the push
// stays queued for the next step.
bool PhysicsWorld::AbsorbSmallPush(const Rigidbody& rb, float forceLimit, float torqueLimit) {
    BodyState* b = BodyOf(rb);
    if (!b || !b->HasPendingPush()) return true;
    const bool small = b->impulse.isZero() && b->angularImpulse.isZero() &&
                       b->acceleration.isZero() && b->angularAcceleration.isZero() &&
                       b->velocityChange.isZero() && b->angularVelocityChange.isZero() &&
                       b->force.length() < forceLimit && b->torque.length() < torqueLimit;
    if (small) b->ClearForces();
    return small;
}

// Entries beyond the listed addresses, and all of them when there is no Bullet body, are null.
// Only addresses are formed here; they must not outlive the body or its state.
void PhysicsWorld::BodyLines(const Rigidbody& rb, std::span<const void*> out) const {
    std::fill(out.begin(), out.end(), nullptr);
    const BodyState* b = BodyOf(rb);
    if (!b || !b->body) return;
    const void* lines[] = {b,
                           &b->force,
                           &b->angularVelocityChange,
                           b->body.get(),
                           reinterpret_cast<const char*>(b->body.get()) + 64,
                           reinterpret_cast<const char*>(b->body.get()) + 128};
    for (size_t i = 0; i < out.size() && i < std::size(lines); ++i) out[i] = lines[i];
}

}  // namespace engine::phys
