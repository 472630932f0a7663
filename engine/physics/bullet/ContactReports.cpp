/*
 * Turns Bullet's contact manifolds into Enter, Stay and Exit callbacks. Update gathers the
 * touching collider pairs into a fresh map, compares it with touching_ from the previous step,
 * stores the new map and only then dispatches the events. Dispatch builds a view of the contact
 * for each side, and Deliver calls the components. Callbacks may destroy colliders or re-enter
 * through ColliderRemoved, so events hold Refs and are checked again before use.
 */
#include "engine/physics/bullet/ContactReports.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/States.h"

namespace engine::phys {
namespace {

// A dynamic body gives the velocity saved before the step, because by report time its current one
// already contains the solver's response to the hit. A collider without a body counts as standing
// still.
Vec3 VelocityOf(const ColliderState* c) {
    if (!c->body || !c->body->body) return Vec3::Zero();
    if (c->body->dynamic()) return ToVec3(c->body->preStepVelocity);
    return ToVec3(c->body->body->getLinearVelocity());
}

// Takes a snapshot of Refs instead of calling components directly, since a callback may add or
// destroy components while the list is walked. When the collider sits on the body's own object,
// the second entry is dropped so that nothing is called twice.
void CollectReceivers(const ColliderState* c, std::vector<Ref<Component>>& out) {
    GameObject* objects[2] = {c->owner->gameObject(),
                              c->body ? c->body->owner->gameObject() : nullptr};
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (GameObject* go : objects) {
        if (!go || !go->IsAlive() || go->IsDestroying() || !go->activeInHierarchy()) continue;
        for (const auto& comp : go->components())
            if (comp->IsAlive() && &comp->GetType() != &Transform::StaticType())
                out.emplace_back(comp.get());
    }
}

// Whether anything on the collider's or its body's object may want reports (the physics
// components themselves never do).
bool Listens(const ColliderState* c) {
    const GameObject* objects[2] = {c->owner->gameObject(),
                                    c->body ? c->body->owner->gameObject() : nullptr};
    for (const GameObject* go : objects) {
        if (!go) continue;
        for (const auto& comp : go->components()) {
            const TypeInfo& t = comp->GetType();
            if (&t == &Transform::StaticType() || t.IsA(Collider::StaticType()) ||
                t.IsA(Rigidbody::StaticType()))
                continue;
            return true;
        }
    }
    return false;
}

}  // namespace

// A collider without a body is never awake, so a pair with static ground depends on the other side
// alone.
bool ContactReports::Awake(const ColliderState* c) {
    return c->body && c->body->body && c->body->body->isActive();
}

void ContactReports::Update(btDispatcher& dispatcher) {
    std::unordered_map<Key, Pair, KeyHash> now;
    const float offset = std::max(0.0f, Physics::defaultContactOffset);
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderState* c0 = ColliderAt(m->getBody0(), pt.m_index0);
            ColliderState* c1 = ColliderAt(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->registered || !c1->registered) continue;
            const bool trigger = c0->trigger || c1->trigger;
            // Solid pairs count as touching while still within the contact offset, triggers only
            // at zero distance or overlap. With an offset of 0.01, a gap of 0.005 reports a solid
            // pair but not a trigger.
            if (pt.getDistance() > (trigger ? 0.0f : offset)) continue;
            if (!world_.LayersCollide(c0->layer, c1->layer) || world_.PairIgnored(c0, c1)) continue;
            // Ordering by address gives a pair the same key whichever way round Bullet lists it,
            // so (A, B) in one step and (B, A) in the next stay one pair.
            const bool swap = c1 < c0;
            Key key{swap ? c1 : c0, swap ? c0 : c1};
            // Two colliders can meet in several points, so later ones find the existing entry and
            // add their contacts to it. The trigger and listener flags are worked out only for the
            // first.
            auto [it, fresh] = now.try_emplace(key);
            Pair& p = it->second;
            if (fresh) {
                p.trigger = trigger;
                p.listened = Listens(key.a) || Listens(key.b);
            }
            if (trigger || !p.listened) continue;  // only overlap matters
            // normalWorldOnB points from body1 into body0.
            const btVector3 n0 = pt.m_normalWorldOnB;
            // The stored normal must point into key.a. Without a swap that is body0's collider and
            // n0 already fits; with a swap key.a is body1's collider, so n0 is negated. The point
            // is the midpoint between the two surfaces.
            p.contacts.push_back({(pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f,
                                  swap ? -n0 : n0, pt.getDistance(), pt.getAppliedImpulse()});
        }
    }

    std::vector<Event> events;
    events.reserve(now.size() + touching_.size());
    for (auto& [key, pair] : now) {
        if (!pair.listened) continue;  // tracked, nobody to tell
        auto it = touching_.find(key);
        if (it == touching_.end()) {
            events.push_back({Phase::Enter, key, key.a->owner, key.b->owner, pair});
        } else if (!pair.trigger && (Awake(key.a) || Awake(key.b))) {
            // Stay goes only to solid pairs with at least one active body. A sleeping pair remains
            // in the map silently, so falling asleep causes neither an Exit nor a new Enter on
            // waking.
            events.push_back({Phase::Stay, key, key.a->owner, key.b->owner, pair});
        }
    }
    for (auto& [key, pair] : touching_)
        if (pair.listened && !now.count(key))
            events.push_back(
                {Phase::Exit, key, key.a->owner, key.b->owner, Pair{pair.trigger, true, {}}});
    // The new map is stored before any callback runs. ColliderRemoved may then edit touching_
    // during dispatch, and Dispatch can use it to see whether a queued pair still exists.
    touching_ = std::move(now);
    for (const Event& e : events) Dispatch(e);
}

// Matching pairs are erased before their Exits are sent, so a callback that re-enters here cannot
// report the same pair twice. The state must still be alive, because Dispatch reads both keys.
void ContactReports::ColliderRemoved(ColliderState* c) {
    std::vector<Event> events;
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.a == c || it->first.b == c) {
            if (it->second.listened)
                events.push_back({Phase::Exit, it->first, it->first.a->owner, it->first.b->owner,
                                  Pair{it->second.trigger, true, {}}});
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Event& e : events) Dispatch(e);
}

void ContactReports::Dispatch(const Event& e) {
    // Either side may have gone (or this pair ended early) during earlier callbacks.
    if (!e.a || !e.b) return;
    // An Exit pair has already left the map, so only Enter and Stay are checked against it. This
    // follows the Ref test because the raw keys may only be dereferenced while both owners exist.
    if (e.phase != Phase::Exit && !touching_.count(e.key)) return;
    ColliderState* a = e.key.a;
    ColliderState* b = e.key.b;
    if (e.pair.trigger) {
        Deliver(a, e.phase, nullptr, b->owner);
        if (e.a && e.b) Deliver(b, e.phase, nullptr, a->owner);
        return;
    }
    // Both views are built before either side is told, so velocity changes made by a's callbacks
    // do not show in what b receives.
    Collision forA = Build(a, b, e.pair, false);
    Collision forB = Build(b, a, e.pair, true);
    Deliver(a, e.phase, &forA, nullptr);
    if (e.a && e.b) Deliver(b, e.phase, &forB, nullptr);
}

// Contacts are stored from a's side, and flip negates the normal for b. A normal of (0, 1, 0) with
// impulse 5 gives a (0, 5, 0) and b (0, -5, 0). Relative velocity is the other side's minus
// self's. Exit events carry no contacts, so their list is empty.
Collision ContactReports::Build(ColliderState* self, ColliderState* other, const Pair& pair,
                                bool flip) const {
    Collision c;
    c.collider_ = other->owner;
    c.rigidbody_ = other->body ? other->body->owner : nullptr;
    c.relativeVelocity_ = VelocityOf(other) - VelocityOf(self);
    c.contacts_.reserve(pair.contacts.size());
    Vec3 total;
    for (const RawContact& rc : pair.contacts) {
        ContactPoint p;
        p.point = ToVec3(rc.point);
        p.normal = ToVec3(flip ? -rc.normal : rc.normal);
        p.separation = rc.separation;
        p.thisCollider = self->owner;
        p.otherCollider = other->owner;
        p.impulse = p.normal * rc.impulse;
        total += p.impulse;
        c.contacts_.push_back(std::move(p));
    }
    c.impulse_ = total;
    return c;
}

void ContactReports::Deliver(ColliderState* receiver, Phase phase, const Collision* collision,
                             Collider* otherCollider) const {
    std::vector<Ref<Component>> targets;
    CollectReceivers(receiver, targets);
    Ref<Collider> other(otherCollider);
    for (const Ref<Component>& ref : targets) {
        Component* comp = ref.Get();
        if (!comp) continue;
        if (collision) {
            switch (phase) {
                case Phase::Enter:
                    comp->OnCollisionEnter(*collision);
                    break;
                case Phase::Stay:
                    comp->OnCollisionStay(*collision);
                    break;
                case Phase::Exit:
                    comp->OnCollisionExit(*collision);
                    break;
            }
        } else {
            // Resolved again for each target, because an earlier trigger callback may have
            // destroyed the other collider; the remaining targets are then skipped.
            Collider* o = other.Get();
            if (!o) return;
            if (phase == Phase::Enter)
                comp->OnTriggerEnter(*o);
            else if (phase == Phase::Exit)
                comp->OnTriggerExit(*o);
        }
    }
}

}  // namespace engine::phys
