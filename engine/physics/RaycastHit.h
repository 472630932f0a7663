#pragma once
// What a ray or shape cast reports about one hit.
#include "engine/math/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point;             // world point of the hit (on the surface)
    Vec3 normal;            // surface normal at the hit, pointing back towards the caster
    float distance = 0.0f;  // along the ray (or the distance the shape travelled)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, may be null
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace engine
