#pragma once
// Single-collider ray tests, shared by the scene queries and Collider::Raycast.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/States.h"

namespace engine::phys {

// Ray from `from` along unit `dir` for `length`; on a hit sets fraction-free distance and the
// world normal. Rays starting inside the shape do not hit it.
bool RayTestCollider(const ColliderState& c, const btTransform& shapeWorld, const btVector3& from,
                     const btVector3& dir, float length, float& distance, btVector3& normal);

// The point of a convex collider nearest to p (p itself inside); false for shapes that cannot
// answer (meshes, height fields).
bool ClosestPointOnCollider(const ColliderState& c, const btTransform& shapeWorld,
                            const btVector3& p, btVector3& out);

}  // namespace engine::phys
