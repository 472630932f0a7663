#pragma once
// What a WheelCollider keeps between physics steps.
#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/wheel/WheelSettings.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::wheel {

struct SubstepConfig {
    float speedThreshold = 5.0f;
    int stepsBelow = 5;
    int stepsAbove = 1;
    uint64_t serial = 0;  // 0: never configured on this wheel; newer configurations win
};

struct WheelState {
    // Read every step while the vehicle sleeps, so kept together at the front, next to the
    // wheel's designer fields: the designer fields from radius to steerAngle as they lay in
    // memory when `seen` was taken (one compare tells whether any of them changed), the
    // centre then, the wheel's local pose and the world stamp of its ground when it fell
    // asleep.
    static constexpr size_t kSeenImageBytes = 21 * sizeof(float);
    std::array<unsigned char, kSeenImageBytes> seenImage{};
    Vec3 seenCenter;
    Vec3 sleptPosition;
    Quat sleptRotation;
    uint64_t groundStamp = 0;
    const Transform* sleptTransform = nullptr;  // the wheel's own
    Ref<Collider> collider;
    float angularVelocity = 0.0f;  // rad/s
    float spinAngle = 0.0f;        // degrees about the axle, [0, 360)
    float sprungMass = 0.0f;
    float compression = 0.0f;  // 0 fully extended .. 1 fully compressed
    float travel = 0.0f;       // wheel centre below the top of the travel, m (last step)
    bool grounded = false;
    bool wasGrounded = false;
    Vec3 point, normal, forwardDir, sidewaysDir;
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    uint64_t reported = 0;  // bad designer fields already logged
    // The designer values last seen and their checked copy, so unchanged values are not
    // checked again every step.
    WheelSettings seen;
    WheelSettings checked;
    bool hasChecked = false;
    SubstepConfig substeps;
    // The wheel's attached body as last looked up, with the transforms from the wheel up to
    // the body's (or to the root without one) and Rigidbody::LifeSerial() at the time: while
    // the chain and the serial are unchanged, so is the answer.
    static constexpr size_t kBodyChain = 8;
    Rigidbody* body = nullptr;
    std::array<const Transform*, kBodyChain> bodyChain{};
    size_t bodyChainLength = 0;  // 0: nothing cached
    uint64_t bodySerial = 0;
};

}  // namespace engine::wheel
