// PhysicsWorld: one fixed step, and the interpolated poses shown between steps.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IPhysicsStepListener.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ContactReports.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/States.h"

namespace engine::phys {
namespace {

// Runs one fixed simulation step and, between steps, writes smoothed poses to the transforms for
// display. Step drives the rest in a fixed order: queued changes are flushed, scene edits are
// pulled in, listeners run, pushes go to Bullet, the world advances, and results come back through
// WriteBack. World stamps tie both directions together: WritePose records the stamp it leaves
// behind, so SyncFromScene can tell a physics write from a move made by game code. BeginFrame
// works from the stepped poses that WriteBack keeps, so displayed poses don't feed back into the
// simulation.
btTransform PoseOf(const Transform* t) {
    return ToBt(t->position(), t->rotation());
}

// Positions match within 1e-6 (1e-12 squared). The absolute value of the dot product is used
// because q and -q are the same rotation.
bool Near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// The tolerance is relative above 1 and absolute below it: at a scale of 100 a change must exceed
// 0.0001, at 0.01 it must exceed 0.000001.
bool ScaleChanged(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) > 1e-6f * std::max(1.0f, std::fabs(a.x)) ||
           std::fabs(a.y - b.y) > 1e-6f * std::max(1.0f, std::fabs(a.y)) ||
           std::fabs(a.z - b.z) > 1e-6f * std::max(1.0f, std::fabs(a.z));
}

void WritePose(BodyState* b, const Vec3& p, const Quat& q) {
    Transform* t = b->owner->transform();
    t->SetPositionAndRotation(p, q);
    b->writtenStamp = t->WorldStamp();
}

}  // namespace

// Pushes transform changes made by game code into the world.
void PhysicsWorld::SyncFromScene() {
    if (!bt_) return;
    btDiscreteDynamicsWorld* world = bt_->world.get();
    for (ColliderState* c : colliders_) {
        // Colliders without a shape (wheels) have nothing in the world to move or re-filter;
        // their layer is read when they get one.
        if (!c->inWorld() && !c->shape.shape) continue;
        const Transform* t = c->owner->transform();
        const int layer = c->owner->gameObject()->layer();
        if (layer != c->layer) {
            c->layer = layer;
            Readd(c);
        }
        const uint64_t stamp = t->WorldStamp();
        if (stamp == c->syncedStamp) continue;
        c->syncedStamp = stamp;
        // A collider on the body's own transform moves with the body: nothing to do unless
        // something other than the physics write moved it.
        if (c->body && t == c->body->owner->transform() && stamp == c->body->writtenStamp) continue;
        if (ResolveBody(c) != c->body) {
            QueueCollider(c);
            continue;
        }
        const Vec3 scale = t->lossyScale();
        if (c->shape.dependsOnScale &&
            ScaleChanged(Vec3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)),
                         c->builtScale)) {
            c->shapeDirty = true;
            QueueCollider(c);
            continue;
        }
        const btTransform frame = ToBt(t->TransformPoint(c->owner->center()), t->rotation());
        if (BodyState* b = c->body) {
            // Both poses come from transforms, so an interpolated body pose cancels out and only a
            // real change of offset from the body remains.
            const btTransform local = PoseOf(b->owner->transform()).inverse() * frame;
            if (Near(local, c->localPose)) continue;
            c->localPose = local;
            // A trigger needs no rebuild: it adds no mass, and the body loop below places its
            // object from localPose.
            if (!c->trigger) QueueBodyRebuild(b);  // moves the child and the centre of mass
        } else if (c->object) {
            c->object->setWorldTransform(frame * c->shape.offset);
            world->updateSingleAabb(c->object.get());
        }
    }
    for (BodyState* b : bodies_) {
        if (!b->body) continue;
        const Transform* t = b->owner->transform();
        const uint64_t stamp = t->WorldStamp();
        if (stamp != b->writtenStamp) {
            b->writtenStamp = stamp;
            const btTransform pose = PoseOf(t);
            if (b->owner->isKinematic()) {
                // A move target that was already requested wins over the pose read from the
                // transform.
                if (!b->hasMoveTarget) {
                    b->moveTarget = pose;
                    b->hasMoveTarget = true;
                }
            } else {
                const btTransform w = pose * b->com;
                b->body->setWorldTransform(w);
                b->body->setInterpolationWorldTransform(w);
                // Current and previous pose are both set, so interpolation doesn't sweep from the
                // old place to the new one.
                b->position = b->prevPosition = t->position();
                b->rotation = b->prevRotation = t->rotation();
                b->body->activate(true);
                world->updateSingleAabb(b->body.get());
            }
        }
        if (b->hasMoveTarget && b->owner->isKinematic()) {
            // Bullet derives the kinematic velocity from the last pose to this one.
            b->body->setWorldTransform(b->moveTarget * b->com);
            world->updateSingleAabb(b->body.get());
        }
        b->hasMoveTarget = false;
        for (ColliderState* c : b->triggers) {
            if (!c->object) continue;
            // Triggers have their own objects that Bullet doesn't carry along. They are placed
            // from the simulated body frame, not from the transform, which may show an
            // interpolated pose.
            c->object->setWorldTransform(b->BodyFrame() * c->localPose * c->shape.offset);
            world->updateSingleAabb(c->object.get());
        }
    }
}

// Hands the pushes gathered since the last step to Bullet, then applies drag. Kinematic bodies
// drop theirs, since poses drive them.
void PhysicsWorld::ApplyForces(float dt) {
    for (BodyState* b : bodies_) {
        btRigidBody* body = b->body.get();
        if (!body) continue;
        Rigidbody* rb = b->owner;
        if (rb->isKinematic()) {
            b->ClearForces();
            b->preStepVelocity = body->getLinearVelocity();
            continue;
        }
        const bool pushed = b->HasPendingPush();
        if (pushed) {
            body->activate(true);
            const float mass = rb->mass();
            // Bullet divides by mass, so an acceleration is scaled up first: 3 on a mass of 2
            // becomes a force of 6.
            body->applyCentralForce(b->force + b->acceleration * mass);
            body->applyTorque(b->torque);
            if (!b->angularAcceleration.isZero()) {
                // Angular acceleration regardless of inertia: torque = I * alpha.
                const btMatrix3x3& r = body->getWorldTransform().getBasis();
                // The moments in inertia lie along the principal axes, so the multiply happens
                // there and the result is turned back: moments (1, 2, 4) with a local alpha of (0,
                // 0, 3) give a local torque of (0, 0, 12).
                const btVector3 local = r.transpose() * b->angularAcceleration;
                body->applyTorque(r * (local * b->inertia));
            }
            // Impulses change the velocity at once, so the drag below already acts on them, while
            // forces wait for stepSimulation.
            body->applyCentralImpulse(b->impulse + b->velocityChange * mass);
            body->applyTorqueImpulse(b->angularImpulse);
            // Setting the velocity directly bypasses the frozen rotation axes, so the angular
            // factor is applied by hand.
            if (!b->angularVelocityChange.isZero())
                body->setAngularVelocity(body->getAngularVelocity() +
                                         b->angularVelocityChange * body->getAngularFactor());
            b->ClearForces();
        }
        if (body->isActive()) {
            // Drag: v *= 1 / (1 + drag * dt).
            if (rb->drag() > 0.0f)
                body->setLinearVelocity(body->getLinearVelocity() / (1.0f + rb->drag() * dt));
            if (rb->angularDrag() > 0.0f)
                body->setAngularVelocity(body->getAngularVelocity() /
                                         (1.0f + rb->angularDrag() * dt));
        }
        b->preStepVelocity = body->getLinearVelocity();
    }
}

void PhysicsWorld::WriteBack() {
    for (BodyState* b : bodies_) {
        btRigidBody* body = b->body.get();
        if (!body) continue;
        // Shifted for sleeping bodies too, so both poses become equal and blending between them
        // stands still.
        b->prevPosition = b->position;
        b->prevRotation = b->rotation;
        if (!body->isActive() && !b->owner->isKinematic()) continue;
        const btTransform& w = body->getWorldTransform();
        if (!std::isfinite(w.getOrigin().x()) || !std::isfinite(w.getOrigin().y()) ||
            !std::isfinite(w.getOrigin().z()) || !std::isfinite(w.getRotation().w())) {
            Log::Error(
                "Rigidbody '{}': the simulation produced a non-finite pose; reset to the "
                "last good one",
                b->owner->gameObject()->name);
            // position and rotation still hold the pose from before this step, since they are
            // replaced only further down.
            const btTransform good = ToBt(b->position, b->rotation) * b->com;
            body->setWorldTransform(good);
            body->setInterpolationWorldTransform(good);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        const btTransform frame = b->BodyFrame();
        const Vec3 p = PositionOf(frame);
        const Quat q = RotationOf(frame).Normalized();
        if (b->owner->isKinematic() && p == b->position && Quat::Dot(q, b->rotation) > 1.0f - 1e-9f)
            continue;
        b->position = p;
        b->rotation = q;
        WritePose(b, p, q);
        b->showsStepped = true;
    }
}

// Listeners removed while the list is walked leave an empty slot (so the walk stays linear);
// listeners added meanwhile wait for the next walk.
void PhysicsWorld::CallListeners(float dt, bool afterStep) {
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        IPhysicsStepListener* l = listeners_[i];
        if (!l) continue;
        if (afterStep)
            l->OnAfterPhysicsStep(dt);
        else
            l->OnPhysicsStep(dt);
    }
    std::erase(listeners_, nullptr);
}

void PhysicsWorld::Step(float dt) {
    // The negated comparison also rejects NaN. stepping_ stops a listener or callback from
    // starting a step inside this one.
    if (!(dt > 0.0f) || !std::isfinite(dt) || stepping_) return;
    stepping_ = true;
    BulletWorld& bt = EnsureBullet();
    // Each of the three flushes serves the next stage: objects must exist before poses are synced,
    // syncing queues rebuilds, and listeners may queue more before forces are applied.
    Flush();
    SyncFromScene();
    Flush();
    CallListeners(dt, false);
    Flush();
    ApplyForces(dt);
    for (JointState* j : joints_) UpdateJointSettings(j);
    // Zero substeps makes Bullet advance once by exactly dt, without its own accumulator.
    bt.world->stepSimulation(dt, 0, dt);
    CheckJointBreaks(dt);
    WriteBack();
    CallListeners(dt, true);
    reports_->Update(bt.dispatcher);
    auto broken = std::move(brokenJoints_);
    brokenJoints_.clear();
    for (BrokenJoint& bj : broken) {
        Joint* j = bj.joint.Get();
        if (!j) continue;
        // Callbacks may add or destroy components, so the receivers are collected first and each
        // reference is checked again just before its call.
        std::vector<Ref<Component>> targets;
        for (const auto& comp : j->gameObject()->components())
            if (comp->IsAlive()) targets.emplace_back(comp.get());
        for (auto& t : targets)
            if (Component* c = t.Get()) c->OnJointBreak(bj.breakForce);
        Object::Destroy(bj.joint.Get());
    }
    stepping_ = false;
}

void PhysicsWorld::BeginFrame() {
    if (!bt_) return;
    const float dt = Time::fixedDeltaTime();
    const float ahead =
        static_cast<float>(Time::timeAsDouble() - static_cast<double>(Time::fixedTime()));
    // Share of the current step that has elapsed: a time of 1.005 with fixedTime 1.00 and a step
    // of 0.02 gives 0.25. With no step length the latest pose is shown.
    const float alpha = dt > 0.0f ? std::clamp(ahead / dt, 0.0f, 1.0f) : 1.0f;
    for (BodyState* b : bodies_) {
        const RigidbodyInterpolation mode = b->owner->interpolation();
        if (mode == RigidbodyInterpolation::None || !b->body) continue;
        if (!b->body->isActive() && !b->owner->isKinematic()) {
            // Fell asleep: settle the transform on the last stepped pose once.
            if (!b->showsStepped) WritePose(b, b->position, b->rotation);
            b->showsStepped = true;
            continue;
        }
        b->showsStepped = false;
        if (mode == RigidbodyInterpolation::Interpolate) {
            // Runs between the last two steps, so the display trails the simulation by up to one
            // step: x going from 2 to 4 at alpha 0.25 shows 2.5.
            WritePose(b, Vec3::LerpUnclamped(b->prevPosition, b->position, alpha),
                      Quat::SlerpUnclamped(b->prevRotation, b->rotation, alpha));
        } else {
            // Extrapolation starts at the latest pose and carries the velocity forward: x = 4 at
            // speed 100 for 0.005 s shows 4.5.
            const float t = alpha * dt;
            const Vec3 v = ToVec3(b->body->getLinearVelocity());
            const Vec3 w = ToVec3(b->body->getAngularVelocity());
            const float angle = w.Magnitude() * t * Mathf::Rad2Deg;
            WritePose(b, b->position + v * t,
                      angle > 0.0f ? Quat::AngleAxis(angle, w) * b->rotation : b->rotation);
        }
    }
}

}  // namespace engine::phys
