#pragma once
// Bullet handles for code inside engine/physics that needs more than the component API
// (vehicle wheels). Includes Bullet: only for sources under engine/physics.
#include <btBulletDynamicsCommon.h>

namespace engine {
class Rigidbody;
}

namespace engine::phys {

// The body's Bullet rigid body after building pending changes; null while it is not simulated.
// Its world transform is the centre-of-mass frame (see Rigidbody::position for the body's).
btRigidBody* BulletBody(Rigidbody& rb);
// The current Bullet world (made when missing); null without a runtime.
btDiscreteDynamicsWorld* BulletDynamicsWorld();

}  // namespace engine::phys
