/*
 * Looks up the current physics world to hand raw Bullet pointers to engine code.
 */
#include "engine/physics/bullet/BulletAccess.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/States.h"

namespace engine::phys {

btRigidBody* BulletBody(Rigidbody& rb) {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return nullptr;
    BodyState* b = w->BodyOf(rb);
    if (!b) return nullptr;
    // Flush comes before the pointer is read, since building pending changes may create or replace
    // the body.
    w->Flush();
    return b->body.get();
}

btDiscreteDynamicsWorld* BulletDynamicsWorld() {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->EnsureBullet().world.get() : nullptr;
}

}  // namespace engine::phys
