#pragma once
// Sphere of `radius` around `center`; scaled by the largest axis of the transform's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_TYPE(SphereCollider, Collider)
    float radius() const { return radius_; }
    void SetRadius(float radius);  // negative or NaN is logged and refused

protected:
    void BuildShape(phys::ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
