#pragma once
// What a joint type asks of each axis of its frame; the world turns it into constraint limits,
// springs and motors.
namespace engine::phys {

// Settings of one of the six joint axes (0..2 linear X, Y, Z; 3..5 angular).
struct AxisSettings {
    enum Motion { Locked, Limited, Free } motion = Locked;
    float low = 0.0f, high = 0.0f;  // metres or radians
    float bounce = 0.0f;
    float limitSpring = 0.0f, limitDamper = 0.0f;
    bool spring = false;
    float stiffness = 0.0f, damping = 0.0f, target = 0.0f;
    bool motor = false;
    float motorVelocity = 0.0f, motorForce = 0.0f;
};

struct JointAxes {
    AxisSettings axis[6];
};

}  // namespace engine::phys
