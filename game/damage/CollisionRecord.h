#pragma once
// CollisionRecord: what the damage controller reads of one collision report, as plain values,
// so a hit can also be described without the physics engine (tools, tests).
#include <vector>

#include "engine/math/Vec3.h"

namespace Vexa {

struct CollisionRecord {
    struct Contact {
        engine::Vec3 point;   // world
        engine::Vec3 normal;  // into the vehicle
    };
    std::vector<Contact> contacts;
    engine::Vec3 impulse;           // the vehicle's impulse from the contact
    engine::Vec3 relativeVelocity;  // the other's velocity minus the vehicle's
    bool otherHasBody = false;      // a non-kinematic rigid body
    float otherMass = 0.0f;
};

}  // namespace Vexa
