#pragma once
// Capsule along local axis `direction` (0 = X, 1 = Y, 2 = Z). `height` is the full length
// including both caps; a height below 2 * radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider)
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // 0..2, else logged and refused

protected:
    void BuildShape(phys::ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
