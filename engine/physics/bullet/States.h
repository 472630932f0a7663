#pragma once
// Per-component simulation state. Owned by the components (through unique_ptr), listed by the
// PhysicsWorld while registered. Bullet objects exist only while a Bullet world does.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/bullet/JointAxes.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
}  // namespace engine

namespace engine::phys {

struct BodyState;

// What the user index of a btCollisionObject says its user pointer is.
enum ObjectKind : int { kNoKind = 0, kColliderObject = 1, kBodyObject = 2 };

enum class ShapeKind { None, Box, Sphere, Capsule, Hull, Mesh, Heightfield };

struct ShapeData {
    ShapeKind kind = ShapeKind::None;
    std::unique_ptr<btCollisionShape> shape;
    // Storage the shape points into.
    std::vector<btScalar> vertexData;
    std::vector<int> indexData;
    std::vector<float> heightData;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    // The shape's frame inside the collider frame (heightfields are centred by Bullet).
    btTransform offset = btTransform::getIdentity();
    // Mass properties per unit density / mass, in the shape frame.
    float volume = 0.0f;
    btVector3 inertiaPerMass = btVector3(0, 0, 0);
    btVector3 centroid = btVector3(0, 0, 0);
    // Scaled primitive dimensions for exact queries.
    btVector3 halfExtents = btVector3(0, 0, 0);
    float radius = 0.0f;
    float halfHeight = 0.0f;  // capsule: half the length of the straight part
    int axis = 1;
    bool dependsOnScale = true;
};

struct ColliderState {
    explicit ColliderState(Collider* c) : owner(c) {}
    // What the scene sync reads first for every collider, kept together at the front (most
    // colliders are skipped on these alone).
    Collider* owner;
    bool registered = false;
    bool queued = false;
    bool shapeDirty = true;
    bool attachDirty = true;
    int childIndex = -1;
    std::unique_ptr<btCollisionObject> object;
    ShapeData shape;
    Vec3 builtScale = Vec3::One();
    bool builtForDynamic = false;
    // Attached body (null: static), and how: a child of its compound, or (triggers) an own
    // object following it.
    BodyState* body = nullptr;
    bool trigger = false;
    // Collider frame relative to the body frame (the body transform's unscaled pose).
    btTransform localPose = btTransform::getIdentity();
    uint64_t syncedStamp = 0;
    int layer = 0;

    bool inWorld() const { return object != nullptr || childIndex >= 0; }
    // World transform of the shape (offset included).
    btTransform ShapeWorldTransform() const;
};

struct BodyState {
    explicit BodyState(Rigidbody* rb) : owner(rb) {}
    // What the per-step walks over every body read first, kept together at the front.
    Rigidbody* owner;
    bool registered = false;
    bool queued = false;
    bool hasMoveTarget = false;
    bool showsStepped = true;  // the transform shows the stepped pose, not an interpolated one
    std::unique_ptr<btRigidBody> body;
    uint64_t writtenStamp = 0;
    std::vector<ColliderState*> triggers;  // trigger colliders following the body
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderState*> solids;            // compound children, in child order
    btTransform com = btTransform::getIdentity();  // principal frame in the body frame
    Vec3 computedCom;
    btVector3 inertia = btVector3(1, 1, 1);
    bool settingsDirty = true;

    // Accumulated until the next step (world space).
    btVector3 force{0, 0, 0}, torque{0, 0, 0}, impulse{0, 0, 0}, angularImpulse{0, 0, 0};
    btVector3 acceleration{0, 0, 0}, angularAcceleration{0, 0, 0};
    btVector3 velocityChange{0, 0, 0}, angularVelocityChange{0, 0, 0};

    btTransform moveTarget = btTransform::getIdentity();  // body frame

    // Last two stepped poses of the body frame, for interpolation.
    Vec3 prevPosition, position;
    Quat prevRotation, rotation;
    btVector3 preStepVelocity{0, 0, 0};

    bool dynamic() const;
    // Forces, impulses or velocity changes waiting for the next step.
    bool HasPendingPush() const {
        return !force.isZero() || !torque.isZero() || !impulse.isZero() ||
               !angularImpulse.isZero() || !acceleration.isZero() ||
               !angularAcceleration.isZero() || !velocityChange.isZero() ||
               !angularVelocityChange.isZero();
    }
    btTransform BodyFrame() const { return body->getWorldTransform() * com.inverse(); }
    void ClearForces();
};

struct JointState {
    explicit JointState(Joint* j) : owner(j) {}
    Joint* owner;
    bool registered = false;
    bool queued = false;
    bool broken = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    BodyState* self = nullptr;       // Bullet body B
    BodyState* connected = nullptr;  // Bullet body A (null: the world)
    // Joint frame in each body frame (transform space, independent of the centre of mass);
    // for the world, in world space.
    btTransform frameSelf = btTransform::getIdentity();
    btTransform frameConnected = btTransform::getIdentity();
    // What the frames were made from, to notice changes.
    const Rigidbody* builtConnected = nullptr;
    Vec3 builtAnchor, builtAxis, builtSecondary, builtConnectedAnchor;
    bool builtAuto = true;
    bool hasFrames = false;
    bool builtCollision = false;
    Vec3 lastForce, lastTorque;
};

}  // namespace engine::phys
