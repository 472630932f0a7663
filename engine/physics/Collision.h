#pragma once
// What a collision report tells the receiving side. Directions are seen from the receiver:
// contact normals point into the receiver (away from the other collider), impulse is the
// impulse the receiver got from the contact, relativeVelocity is the other's velocity minus
// the receiver's, both taken at the start of the step. A car driving +Z into a wall at v gets
// relativeVelocity (0, 0, -v), normals (0, 0, -1) and an impulse along -Z.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {

class Collider;
class GameObject;
namespace phys {
class ContactReports;
}
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;               // world point, midway between the two surfaces
    Vec3 normal;              // unit, into thisCollider
    float separation = 0.0f;  // negative while the surfaces overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
    Vec3 impulse;  // impulse thisCollider's body got at this point
};

class Collision {
public:
    // The other side.
    Collider* collider() const { return collider_.Get(); }
    Rigidbody* rigidbody() const { return rigidbody_.Get(); }
    // The other body's object and transform, or the other collider's when it has no body.
    GameObject* gameObject() const;
    Transform* transform() const;

    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // Index 0..contactCount()-1; out of range is logged and returns a default point.
    const ContactPoint& GetContact(int index) const;
    // Copies the contacts into `out` (reusing its storage); returns how many there are.
    int GetContacts(std::vector<ContactPoint>& out) const {
        out = contacts_;
        return contactCount();
    }

    Vec3 impulse() const { return impulse_; }
    Vec3 relativeVelocity() const { return relativeVelocity_; }

private:
    friend class phys::ContactReports;
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
    std::vector<ContactPoint> contacts_;
    Vec3 impulse_;
    Vec3 relativeVelocity_;
};

}  // namespace engine
